#pragma once
// The physical disk behind a path and its serial number, as the copy-method speed test names
// the disks it measures. The disk is found from the mount table (/proc/self/mountinfo) and the
// block devices in sysfs (/sys/dev/block); the serial comes from the disk's ATA identify data
// where this process may ask the disk (a privileged SG_IO request), else from udev's database.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace z_Drive {

// Where the system's facts are read; tests point them at folders of their own.
struct Systemquellen {
    std::string MountInfo = "/proc/self/mountinfo";
    std::string Sys = "/sys";
    std::string UdevDaten = "/run/udev/data";
    std::string Dev = "/dev";
};

struct Datentraeger {
    std::string Geraet; // the disk's device node, e.g. "/dev/sda" or "/dev/nvme0n1"
    std::string Nummer; // its device number, e.g. "8:0"
};

// The disk that holds the volume of `pfad`: the volume's block device (the mount's device
// number, or for a file system with an anonymous one such as btrfs its source device), then a
// partition's disk, a mapped device's only underlying device. Nothing for volumes without a
// disk (network, memory) or a mapped device over several disks.
std::optional<Datentraeger> DatentraegerVon(const std::string& pfad, const Systemquellen& q = {});

// The device number of that disk (major << 20 | minor); -1 when there is none.
int32_t GetHDnumberFromLetter(const std::string& pfad);
// The serial number of that disk; "" when there is no disk or it cannot be read.
std::string xGetHDserial(const std::string& pfad, const Systemquellen& q = {});

// The serial number in ATA IDENTIFY DEVICE data (512 bytes as the disk sends them): words 10
// to 19, the first character of each word in its high byte, up to the first zero byte, blanks
// trimmed at both ends. "" when the data is shorter.
std::string SeriennummerAusIdentify(const unsigned char* daten, size_t laenge);
// ID_SERIAL_SHORT of a udev database entry ("E:ID_SERIAL_SHORT=…" lines); "" when none.
std::string SeriennummerAusUdev(const std::string& eintrag);

} // namespace z_Drive

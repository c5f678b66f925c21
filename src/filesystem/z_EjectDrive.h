#pragma once
// Safe removal of a drive: the volumes of the disk that holds a path are unmounted and the disk
// is powered off through udisks (udisksctl), so that it can be unplugged. Only a removable disk
// (its removable flag, or a disk on a USB bus) or an optical drive is ever removed; a fixed disk
// is refused. Tests install a backend of their own.
#include <cstdint>
#include <memory>
#include <string>

namespace z_EjectDrive {

class Backend {
public:
    virtual ~Backend() = default;
    // "" on success, else the reason (the tool's message).
    virtual std::string Unmount(const std::string& device) = 0;
    virtual std::string PowerOff(const std::string& disk) = 0;
    virtual void Wait(int milliseconds) = 0;
    // The disk that holds a block device (/dev/sdb1 gives /dev/sdb).
    virtual std::string DiskOf(const std::string& device) = 0;
};

Backend& Current();
void SetBackend(std::shared_ptr<Backend> backend); // nullptr restores udisksctl

// Removes the drive that holds `path`: up to four tries 500 ms apart. True when removed; false
// with `reason` set otherwise (the reason is left alone on success).
bool xEjectDrive(const std::string& path, std::string& reason);

// Drive type of the volume that holds the path (2 removable, 3 fixed, 4 remote, 5 CD/DVD, ...); a
// disk with the removable flag or on a USB bus counts as removable.
int32_t xGetDriveType(const std::string& path);

} // namespace z_EjectDrive

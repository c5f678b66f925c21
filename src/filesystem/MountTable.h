#pragma once
// The mount table: which mounted volume holds a path, with its type, label, file system and
// whether its disk is removable. This is what the program calls a "drive" on this system. The
// table is read from /proc/self/mountinfo, labels from /dev/disk/by-label, the removable flag
// from sysfs (the disk's "removable" flag, or a disk that hangs on a USB bus). Tests install a
// table of their own with SetMountTable.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace z_MountTable {

// Drive types as the program numbers them.
enum DriveType : int32_t {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6,
};

struct MountEntry {
    std::string MountPoint; // without closing "/" (except the root)
    std::string Device;     // the mount source, e.g. /dev/sdb1 or //server/share
    std::string FsType;     // ext4, vfat, btrfs, nfs4, ...
    std::string Label;      // "" when the volume has none
    bool Removable = false; // the disk is removable or on a USB bus
    int32_t Type = DRIVE_UNKNOWN;
    std::string MajorMinor = {}; // the device number of the mount, e.g. "8:1"
};

class MountTable {
public:
    virtual ~MountTable() = default;
    // The mounted volumes in mount order.
    virtual std::vector<MountEntry> Entries() const = 0;
};

// The table in use (the system's unless a test installed another); nullptr restores it.
const MountTable& Current();
void SetMountTable(std::shared_ptr<MountTable> table);

// The volume that holds `path` (the longest mount point that contains the resolved path, or the
// nearest existing parent's); nothing when no mount point matches.
std::optional<MountEntry> VolumeOf(const std::string& path);
// The same among these entries.
std::optional<MountEntry> VolumeOf(const std::string& path, const std::vector<MountEntry>& entries);

// Drive-label placeholders ("%X:label%" in a path): the token is a letter, ":" and a volume
// label (the letter of a stored Windows path counts for nothing here). It stands for the mount
// point of the first mounted volume with exactly that label; nothing when the token is no such
// placeholder or no mounted volume has the label. The placeholder layer resolves these tokens
// through this function.
std::optional<std::string> LabelPlaceholderTarget(const std::string& token);

// Type of a volume from its file system, source and removable flag.
int32_t ClassifyType(const std::string& fsType, const std::string& device, bool removable);

// sysfs lookups under `sysRoot` (tests pass a folder of their own).
// The disk that holds a block device (/dev/sdb1 gives /dev/sdb; a whole disk gives itself).
std::string DiskOf(const std::string& device, const std::string& sysRoot = "/sys");
// True when the disk of a block device is marked removable or sits on a USB bus.
bool IsRemovableDevice(const std::string& device, const std::string& sysRoot = "/sys");

// The mount points that fstab names (swap and the root left out). Tests set a file of their own
// with SetFstabPath ("" restores /etc/fstab).
std::vector<std::string> FstabMountPoints();
void SetFstabPath(const std::string& path);

// The mount points of the table in use that lie below `path` (not `path` itself).
std::vector<std::string> MountPointsBelow(const std::string& path);

// A path whose volume is not mounted: the mount point (from fstab, or the folder below /mnt,
// /media or /run/media) that would hold `path` when its volume is there, while now the volume
// of the folder above it holds it. Nothing for a path on a mounted volume.
std::optional<std::string> AbsentVolume(const std::string& path);
// The program's text of a drive that is not ready ("#21 - …") when `path` lies on such a volume,
// else "": for the messages of whatever was to be read or made there.
std::string AbsentVolumeText(const std::string& path);

// The lines of the system's mount table (/proc/self/mountinfo, not a table a test installed) of
// the mounts that bear on the folders `paths`: mounted on one of them, on a folder above one, or
// anywhere below one (the paths resolved first). The same text read again later means that
// nothing was mounted, unmounted, moved or changed there in between. Nothing when a path cannot
// be resolved or the table cannot be read.
std::optional<std::string> MountsAround(const std::vector<std::string>& paths);
// The same from a mountinfo text, for paths already resolved (exposed for tests).
std::string MountsAround(const std::string& mountinfo, const std::vector<std::string>& resolved);

// Reads a mountinfo text (exposed for tests).
std::vector<MountEntry> ParseMountInfo(const std::string& text);

} // namespace z_MountTable

/*
 * Turns the kernel's mount text into volume entries and uses them to tell which volume holds a
 * path, which mounts lie below it and whether its volume is absent. Data runs from MountInfoText
 * through ParseMountInfo into SystemMountTable, which adds label, removable flag and type and
 * keeps its answer until the mount text or the label folder changes. Path questions take their
 * entries from Current(), so an installed table replaces the system's there, while MountsAround
 * for a list of paths reads the kernel's text directly. Comparisons work on resolved paths and at
 * whole path components.
 */
#include "filesystem/MountTable.h"
#include "platform/Austauschbar.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace z_MountTable {
namespace {

// Both forms take four characters: "\040" is read as octal 40 = 32, a blank, and "\x20" as
// hexadecimal 20, the same blank. A backslash that starts neither form, or stands too near the
// end, is copied as it is.
std::string Unescape(const std::string& s) {
    // mountinfo writes blanks and the like as \040; by-label names as \x20.
    auto oct = [](char c) { return c >= '0' && c <= '7'; };
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()) {
            if (s[i + 1] == 'x' && hex(s[i + 2]) && hex(s[i + 3])) {
                out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
                i += 3;
                continue;
            }
            if (oct(s[i + 1]) && oct(s[i + 2]) && oct(s[i + 3])) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// realpath needs the whole path to exist, so "" means that some part is missing or cannot be
// reached. Callers rely on this to climb to a parent or to fall back to the text they were given.
std::string RealPath(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// An unreadable file gives "", the same as an empty first line.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The key is the resolved device, because the links point at it: a link DATA that leads to
// /dev/sdb1 gives labels["/dev/sdb1"] = "DATA". Without the folder the map is empty, and volumes
// simply have no label.
std::map<std::string, std::string> LabelsByDevice() {
    std::map<std::string, std::string> labels;
    const std::string folder = "/dev/disk/by-label";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return labels;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        const std::string dev = RealPath(folder + "/" + e->d_name);
        if (!dev.empty()) labels[dev] = Unescape(e->d_name);
    }
    ::closedir(dir);
    return labels;
}

// The system's mount table as the kernel gives it (nothing when it cannot be read). A run asks
// for it many times: it is read again only when the kernel marked a change. The table is kept
// open, and the kernel marks an open table once anything was mounted, unmounted or moved since
// it was last looked at (POLLPRI): looked at before it is read, a change while it is read is
// seen at the next look.
std::optional<std::string> MountInfoText() {
    static std::mutex m;
    static int fd = -1;
    static pid_t eigner = 0;
    static std::optional<std::string> gelesen;
    // Held over look and read together: a look uses up the kernel's mark and the reads move the
    // one shared file position, so two threads in here at once could miss a change or each get
    // half a text.
    std::lock_guard lock(m);
    const pid_t pid = ::getpid();
    if (fd >= 0 && eigner != pid) {
        // A process made by fork shares the open table with its parent, and a look here would
        // take the parent's mark: it opens its own.
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        // The marks of a newly opened table say nothing about a text read through an earlier
        // descriptor, so that text must not be reused.
        gelesen.reset();
        // The kernel's own file of this process: no link to follow (O_NOFOLLOW refuses one).
        fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return std::nullopt;
        eigner = pid;
    }
    pollfd w{fd, POLLPRI, 0};
    // Timeout 0 asks without waiting. A failed poll counts as a change, which costs one more read
    // but never returns an outdated text.
    const bool geaendert = ::poll(&w, 1, 0) < 0 || (w.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0;
    if (gelesen && !geaendert) return gelesen;
    // Dropped before reading, as the look above has already used up the mark: if the read fails
    // half way, the next call finds no stored text and reads again instead of returning the old
    // one.
    gelesen.reset();
    std::string text;
    char puffer[16384];
    // The previous read left the position at the end of the file.
    if (::lseek(fd, 0, SEEK_SET) != 0) return std::nullopt;
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        text.append(puffer, static_cast<size_t>(n));
    }
    gelesen = text;
    return text;
}

class SystemMountTable : public MountTable {
public:
    // An unreadable mount table is treated as an empty text and so gives no entries rather than an
    // error.
    std::vector<MountEntry> Entries() const override {
        std::string text = MountInfoText().value_or(std::string());
        // Labels and the removable flag cost a look at every device; a run asks for the table
        // many times. The last answer holds while neither the mounts nor the label folder
        // (a relabelled volume changes its link there) changed.
        const Zeitstempel labelStamp = LabelFolderStamp();
        {
            std::lock_guard lock(m_mutex);
            if (m_valid && text == m_text && labelStamp == m_labelStamp) return m_entries;
        }
        // The scan runs without the lock, so slow device lookups do not hold up other callers. Two
        // threads may then scan at the same time; each returns its own result and the later one is
        // kept.
        std::vector<MountEntry> entries = ParseMountInfo(text);
        const auto labels = LabelsByDevice();
        for (auto& e : entries) {
            // Sources such as "server:/share" or "tmpfs" have no device node, so they keep an
            // empty label and Removable = false.
            if (e.Device.rfind("/dev/", 0) == 0) {
                const std::string dev = RealPath(e.Device);
                // The mount source may itself be a link (/dev/mapper/... leads to /dev/dm-0),
                // while the map holds resolved names. If it cannot be resolved, the source is
                // looked up as written.
                const auto it = labels.find(dev.empty() ? e.Device : dev);
                if (it != labels.end()) e.Label = it->second;
                e.Removable = IsRemovableDevice(e.Device);
            }
            // Must follow the lookup above, since the removable flag decides between
            // DRIVE_REMOVABLE and DRIVE_FIXED.
            e.Type = ClassifyType(e.FsType, e.Device, e.Removable);
        }
        std::lock_guard lock(m_mutex);
        m_text = std::move(text);
        m_labelStamp = labelStamp;
        m_entries = entries;
        m_valid = true;
        return entries;
    }

private:
    // Identity and change time of the label folder. Device and inode reveal a folder that was
    // removed and created anew, the time a link added or removed in it; `vorhanden` keeps a
    // missing folder distinct from an existing one.
    struct Zeitstempel {
        bool vorhanden = false;
        dev_t geraet = 0;
        ino_t inode = 0;
        long sekunden = 0;
        long nanosekunden = 0;
        bool operator==(const Zeitstempel&) const = default;
    };
    static Zeitstempel LabelFolderStamp() {
        struct stat st{};
        if (::stat("/dev/disk/by-label", &st) != 0) return {};
        return {true, st.st_dev, st.st_ino, static_cast<long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
    }

    // Guards the four members below, which belong together: m_entries is the result for exactly
    // m_text and m_labelStamp. They are mutable because Entries() is const.
    mutable std::mutex m_mutex;
    // Needed for the first call: an empty mount text and a missing label folder would otherwise
    // equal the initial values and pass for a stored answer.
    mutable bool m_valid = false;
    mutable std::string m_text;
    mutable Zeitstempel m_labelStamp;
    mutable std::vector<MountEntry> m_entries;
};

// Guards g_fstab further down; the stored mount entries have a mutex of their own.
std::mutex g_mutex;
Austauschbar<MountTable> g_table{&Herstellen<SystemMountTable, MountTable>};

} // namespace

// Fields are split at blanks first and unescaped afterwards, so a mount point "/mnt/my\040disk"
// stays one field and becomes "/mnt/my disk" only at the end.
std::vector<MountEntry> ParseMountInfo(const std::string& text) {
    std::vector<MountEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::vector<std::string> fields;
        std::string w;
        while (f >> w) fields.push_back(w);
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        size_t dash = 0;
        // The number of optional fields varies, so the "-" is searched from index 6. In "25 1 8:1
        // / /data rw shared:1 - ext4 /dev/sda1 rw" it stands at 7, which makes 8 the file system
        // and 9 the source.
        for (size_t i = 6; i < fields.size(); ++i)
            if (fields[i] == "-") {
                dash = i;
                break;
            }
        // dash stays 0 when no separator was found; such a line, or one without a source behind
        // it, is left out.
        if (dash == 0 || dash + 2 >= fields.size()) continue;
        MountEntry e;
        e.MajorMinor = fields[2];
        e.MountPoint = Unescape(fields[4]);
        e.FsType = fields[dash + 1];
        e.Device = Unescape(fields[dash + 2]);
        entries.push_back(e);
    }
    return entries;
}

// The order decides: file system names come before the removable flag, so an iso9660 image on a
// USB stick is DRIVE_CDROM and not DRIVE_REMOVABLE. A name in none of the lists ends as removable
// or fixed.
int32_t ClassifyType(const std::string& fsType, const std::string& device, bool removable) {
    static const std::set<std::string> remote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph",
                                                 "glusterfs", "davfs", "fuse.sshfs", "fuse.gvfsd-fuse",
                                                 "fuse.rclone", "9p"};
    static const std::set<std::string> pseudo = {
        "proc",  "sysfs",   "devtmpfs",  "devpts",  "cgroup",   "cgroup2",  "securityfs", "pstore", "bpf",
        "debugfs", "tracefs", "mqueue", "hugetlbfs", "fusectl", "configfs", "autofs", "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs", "selinuxfs", "ramfs"};
    if (remote.count(fsType)) return DRIVE_REMOTE;
    if (fsType == "iso9660" || fsType == "udf") return DRIVE_CDROM;
    if (fsType == "tmpfs") return DRIVE_RAMDISK;
    if (pseudo.count(fsType)) return DRIVE_NO_ROOT_DIR;
    if (removable) return DRIVE_REMOVABLE;
    (void)device;
    return DRIVE_FIXED;
}

const MountTable& Current() {
    return *g_table.Holen();
}

void SetMountTable(std::shared_ptr<MountTable> table) {
    g_table.Setzen(std::move(table));
}

std::optional<MountEntry> VolumeOf(const std::string& path) {
    // An empty path is answered without asking for the table.
    return path.empty() ? std::nullopt : VolumeOf(path, Current().Entries());
}

std::optional<MountEntry> VolumeOf(const std::string& path, const std::vector<MountEntry>& entries) {
    if (path.empty()) return std::nullopt;
    std::string probe = path;
    std::string real = RealPath(probe);
    // A path that does not exist yet belongs to the volume of its nearest existing parent, so the
    // last component is cut off until realpath succeeds. A name without any "/" ends the climb.
    while (real.empty() && probe.size() > 1) {
        const auto pos = probe.find_last_of('/');
        if (pos == std::string::npos) break;
        probe = pos == 0 ? "/" : probe.substr(0, pos);
        real = RealPath(probe);
    }
    if (real.empty()) real = path;
    std::optional<MountEntry> best;
    size_t bestLen = 0;
    for (const auto& e : entries) {
        const std::string& mp = e.MountPoint;
        // The added "/" keeps the match at component borders: "/mnt/usb" holds "/mnt/usb/a" but
        // not "/mnt/usb2".
        const bool contains = mp == "/" || real == mp || real.compare(0, mp.size() + 1, mp + "/") == 0;
        // ">=" rather than ">": of several mounts on the same folder the last one wins, as it
        // covers the earlier ones.
        if (contains && mp.size() >= bestLen) {
            best = e;
            bestLen = mp.size();
        }
    }
    return best;
}

std::optional<std::string> LabelPlaceholderTarget(const std::string& token) {
    // At least one character must follow the colon, so the label searched for is never empty and
    // cannot match volumes without a label.
    if (token.size() < 3 || !std::isalpha(static_cast<unsigned char>(token[0])) || token[1] != ':') return std::nullopt;
    const std::string label = token.substr(2);
    for (const auto& e : Current().Entries())
        if (e.Label == label) return e.MountPoint;
    return std::nullopt;
}

namespace {
// "%X:label%" in every path the placeholder layer expands, in every program that has volumes.
const bool g_labelPlaceholder = [] {
    // Runs during static initialisation; the bool only gives the call a place. Just the function
    // is handed over here, and the mount table is first read when a token is resolved.
    z_System::AddPlaceholderResolver("Laufwerksname", LabelPlaceholderTarget);
    return true;
}();

// The sysfs folder of a block device's disk ("" when not a block device).
std::string DiskFolder(const std::string& device, const std::string& sysRoot) {
    if (device.rfind("/dev/", 0) != 0) return "";
    std::string dev = RealPath(device);
    // With a sysfs root other than /sys the device name is taken literally, so that links in this
    // machine's /dev do not influence the lookup.
    if (dev.empty() || sysRoot != "/sys") dev = device;
    const std::string name = dev.substr(dev.find_last_of('/') + 1);
    std::string folder = RealPath(sysRoot + "/class/block/" + name);
    if (folder.empty()) return "";
    struct stat st{};
    // Only partitions have a "partition" file, and their folder lies inside that of the disk:
    // .../block/sdb/sdb1 becomes .../block/sdb. A whole disk keeps its folder.
    if (::stat((folder + "/partition").c_str(), &st) == 0) folder = folder.substr(0, folder.find_last_of('/'));
    return folder;
}
} // namespace

std::string DiskOf(const std::string& device, const std::string& sysRoot) {
    const std::string folder = DiskFolder(device, sysRoot);
    if (folder.empty()) return "";
    return "/dev/" + folder.substr(folder.find_last_of('/') + 1);
}

bool IsRemovableDevice(const std::string& device, const std::string& sysRoot) {
    const std::string folder = DiskFolder(device, sysRoot);
    if (folder.empty()) return false;
    if (ReadFirstLine(folder + "/removable") == "1") return true;
    // USB hard disks commonly report 0 in "removable". The resolved sysfs path runs through the
    // bus, with a component such as "usb2", and gives them away.
    return folder.find("/usb") != std::string::npos;
}

namespace {

std::string g_fstab = "/etc/fstab";

bool Contains(const std::string& folder, const std::string& path) {
    return folder == "/" || path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0;
}

// `path` made absolute without "." and ".." parts, and with the links of its existing part
// resolved (the rest may not exist).
std::string Resolved(const std::string& path) {
    std::string probe = path, rest;
    while (probe.size() > 1 && probe.back() == '/') probe.pop_back();
    for (;;) {
        const std::string real = RealPath(probe);
        // When only /mnt exists, "/mnt/usb/a" is cut twice, rest grows to "/usb/a" and the result
        // is "/mnt" + "/usb/a". A real of "/" is left out, since it would double the slash.
        if (!real.empty()) return real == "/" ? (rest.empty() ? "/" : rest) : real + rest;
        const auto pos = probe.find_last_of('/');
        if (pos == std::string::npos || probe == "/") return path;
        rest = probe.substr(pos) + rest;
        probe = pos == 0 ? "/" : probe.substr(0, pos);
    }
}

} // namespace

void SetFstabPath(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_fstab = path.empty() ? "/etc/fstab" : path;
}

std::vector<std::string> FstabMountPoints() {
    std::string file;
    {
        // Only the name is copied under the lock; the file is read after its release.
        std::lock_guard lock(g_mutex);
        file = g_fstab;
    }
    std::vector<std::string> points;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        // Blank lines and lines with fewer than three fields fail the extraction and are skipped
        // together with comments.
        if (!(fields >> device >> point >> type) || device.empty() || device[0] == '#') continue;
        point = Unescape(point);
        // The test for a leading "/" also drops entries whose mount point is a word such as
        // "none".
        if (point.empty() || point[0] != '/' || point == "/" || type == "swap") continue;
        while (point.size() > 1 && point.back() == '/') point.pop_back();
        points.push_back(point);
    }
    return points;
}

// For "/data/a" the lines of "/", "/data" and "/data/a/sub" are kept and that of "/data/b" is not.
// Lines are kept whole and in order, so a changed mount option also alters the text.
std::string MountsAround(const std::string& mountinfo, const std::vector<std::string>& resolved) {
    std::string bild;
    std::istringstream lines(mountinfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mountpoint ...: the fifth field
        std::istringstream f(line);
        std::string point;
        for (int i = 0; i < 5 && f >> point; ++i) {
        }
        if (point.empty()) continue;
        point = Unescape(point);
        if (std::any_of(resolved.begin(), resolved.end(), [&](const std::string& pfad) {
                return Contains(pfad, point) || Contains(point, pfad);
            }))
            bild.append(line).push_back('\n');
    }
    return bild;
}

std::optional<std::string> MountsAround(const std::vector<std::string>& paths) {
    std::vector<std::string> resolved;
    for (const auto& p : paths) {
        std::string probe = p;
        while (probe.size() > 1 && probe.back() == '/') probe.pop_back();
        resolved.push_back(RealPath(probe));
        // One unresolved path voids the whole answer; a text for the remaining paths would look
        // complete to a caller that compares it later.
        if (resolved.back().empty()) return std::nullopt;
    }
    const auto text = MountInfoText();
    if (!text) return std::nullopt;
    return MountsAround(*text, resolved);
}

std::vector<std::string> MountPointsBelow(const std::string& path) {
    // Resolved instead of RealPath, so a path that does not exist still gives a usable prefix.
    const std::string real = Resolved(path);
    std::vector<std::string> below;
    for (const auto& e : Current().Entries())
        if (e.MountPoint != real && e.MountPoint != "/" && Contains(real, e.MountPoint)) below.push_back(e.MountPoint);
    return below;
}

std::optional<std::string> AbsentVolume(const std::string& path) {
    if (path.empty() || path[0] != '/') return std::nullopt;
    const std::string real = Resolved(path);
    // One snapshot serves both the fstab check and VolumeOf below, so the two cannot contradict
    // each other when a mount changes in between.
    const auto entries = Current().Entries();
    auto mounted = [&](const std::string& point) {
        for (const auto& e : entries)
            if (e.MountPoint == point) return true;
        return false;
    };
    for (const std::string& point : FstabMountPoints()) {
        // The mount table lists resolved mount points, so links in the fstab entry are followed
        // first. If the folder does not exist, the fstab text is used.
        const std::string p = RealPath(point).empty() ? point : RealPath(point);
        if (Contains(p, real) && !mounted(p)) return p;
    }
    // Below these folders each volume has a mount point of its own (/mnt/usb, /media/stick,
    // /media/<user>/<label>, /run/media/<user>/<label>): a path there that the volume of the
    // folder itself holds lies on a volume that is not mounted.
    const auto volume = VolumeOf(real, entries);
    const std::string holder = volume ? volume->MountPoint : "/";
    for (const std::string base : {"/mnt", "/media", "/run/media"}) {
        if (real.compare(0, base.size() + 1, base + "/") != 0 || real.size() == base.size() + 1) continue;
        // The length test excludes a volume mounted on the base folder itself: with /media
        // mounted, a path in /media/stick still counts as absent, while a holder /media/stick ends
        // the matter for this base.
        if (holder.size() > base.size() && Contains(base, holder)) continue; // a volume below the folder
        // For "/media/stick/a.txt" held by "/" the search starts at 7, behind "/media/", finds the
        // slash at 12 and returns "/media/stick".
        const auto end = real.find('/', base.size() + 1);
        return end == std::string::npos ? real : real.substr(0, end);
    }
    return std::nullopt;
}

std::string AbsentVolumeText(const std::string& path) {
    if (!AbsentVolume(path)) return "";
    // The text is made from the error number alone; the mount point found is not part of it.
    return z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::ERROR_NOT_READY);
}

} // namespace z_MountTable

/*
 * Finds the mounted volume that holds a path by matching the path's text against the kernel's
 * mount table, then derives the drive type or the btrfs subvolume from it. The overloads without a
 * table read /proc/self/mountinfo afresh at each call; the others work on the table they are
 * given. Paths are first brought to a normal form without a trailing slash, because the prefix
 * comparison depends on it.
 */
#include "snapshotclient/Datentraeger.h"

#include <sys/stat.h>
#include <sys/statfs.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace Datentraeger {
namespace {

// Octal escapes (\040 for a blank) as the kernel writes them.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Three octal digits, the first at most 3, so the value fits a byte: \040 is 0*64 + 4*8 +
        // 0 = 32, a blank. Any other backslash is kept as it stands.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' && s[i + 2] >= '0' &&
            s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Normal(const std::string& path) {
    std::string n = fs::path(path).lexically_normal().string();
    // lexically_normal keeps a trailing slash: "/data/x/../" becomes "/data/" and only here
    // "/data".
    while (n.size() > 1 && n.back() == '/')
        n.pop_back();
    return n;
}

bool LiegtUnter(const std::string& path, const std::string& mount) {
    if (mount == "/") return true;
    // The character after the prefix must be a slash, otherwise "/database" would count as lying
    // under "/data".
    return path.compare(0, mount.size(), mount) == 0 &&
           (path.size() == mount.size() || path[mount.size()] == '/');
}

// The result points into `tabelle` and is valid only as long as the table is; nullptr for relative
// paths and for those beginning with "//".
const Einhaengepunkt* Eintrag(const std::string& path, const std::vector<Einhaengepunkt>& tabelle) {
    if (path.empty() || path[0] != '/' || path.rfind("//", 0) == 0) return nullptr;
    const std::string p = Normal(path);
    const Einhaengepunkt* best = nullptr;
    // The longest mount point wins; of equal ones the last mounted, which hides the others.
    for (const auto& e : tabelle)
        if (LiegtUnter(p, e.Pfad) && (!best || e.Pfad.size() >= best->Pfad.size())) best = &e;
    return best;
}

std::vector<Einhaengepunkt> Tabelle() {
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream s;
    s << in.rdbuf();
    return Einhaengepunkte(s.str());
}

bool Wechselmedium(const Einhaengepunkt& e) {
    if (LiegtUnter(e.Pfad, "/media") || LiegtUnter(e.Pfad, "/run/media")) return true;
    std::error_code ec;
    // For device 8:1 this resolves the link to the partition's folder in sysfs. A file system
    // without a block device has no such entry and counts as not removable.
    const fs::path dev = fs::canonical("/sys/dev/block/" + e.Geraet, ec);
    if (ec) return false;
    // A partition has its disk's "removable" one folder up.
    for (const fs::path& p : {dev, dev.parent_path()}) {
        std::ifstream f(p / "removable");
        char c = 0;
        if (f.get(c)) return c == '1';
    }
    return false;
}

} // namespace

std::vector<Einhaengepunkt> Einhaengepunkte(const std::string& mountinfo) {
    std::vector<Einhaengepunkt> out;
    std::istringstream in(mountinfo);
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::string id, parent, geraet, root, mount, field;
        // The line is split before the escapes are undone, since a blank inside a mount point
        // would otherwise shift the fields. "36 35 98:0 / /mnt/a\040b rw shared:1 - ext4 ..."
        // gives "/mnt/a b", "ext4" and "98:0"; the mount options are skipped along with the
        // optional fields.
        if (!(f >> id >> parent >> geraet >> root >> mount)) continue;
        // Optional fields end with "-", then the type.
        while (f >> field && field != "-") {
        }
        std::string typ;
        if (!(f >> typ)) continue;
        out.push_back({Unescape(mount), typ, geraet});
    }
    return out;
}

std::string Laufwerk(const std::string& path, const std::vector<Einhaengepunkt>& tabelle) {
    const Einhaengepunkt* e = Eintrag(path, tabelle);
    return e ? e->Pfad : "";
}

std::string Laufwerk(const std::string& path) {
    return Laufwerk(path, Tabelle());
}

std::string Snapshotvolume(const std::string& path, const std::string& laufwerk) {
    // The root folder of a btrfs subvolume has this inode number.
    constexpr ino_t kSubvolumewurzel = 256;
    constexpr long kBtrfs = 0x9123683E;
    if (laufwerk.empty() || path.empty() || path[0] != '/') return laufwerk;
    struct statfs sf {};
    if (::statfs(laufwerk.c_str(), &sf) != 0 || static_cast<long>(sf.f_type) != kBtrfs) return laufwerk;
    // Climbs from the path to the nearest subvolume root: for /data/home/a/x.txt with a subvolume
    // at /data/home it returns /data/home. Parts that do not exist are climbed past, and reaching
    // the mount point returns `laufwerk` as given.
    for (std::string p = Normal(path); LiegtUnter(p, laufwerk) && p != Normal(laufwerk);) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_ino == kSubvolumewurzel) return p;
        const size_t slash = p.rfind('/');
        if (slash == std::string::npos) break;
        p = slash == 0 ? "/" : p.substr(0, slash);
    }
    return laufwerk;
}

int Laufwerkstyp(const std::string& path, const std::vector<Einhaengepunkt>& tabelle) {
    if (path.rfind("//", 0) == 0) return kNetzwerk;
    const Einhaengepunkt* e = Eintrag(path, tabelle);
    if (!e) return kUnbekannt;
    static const std::set<std::string> netz = {
        "nfs",  "nfs4",      "cifs",  "smb3",       "smbfs",          "ncpfs",       "afs",        "9p",
        "ceph", "glusterfs", "davfs", "fuse.sshfs", "fuse.glusterfs", "fuse.davfs2", "fuse.rclone"};
    // Asked before the removable test, so a network mount under /media counts as network.
    if (netz.count(e->Typ)) return kNetzwerk;
    return Wechselmedium(*e) ? kWechselmedium : kFest;
}

int Laufwerkstyp(const std::string& path) {
    return Laufwerkstyp(path, Tabelle());
}

} // namespace Datentraeger

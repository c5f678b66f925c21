/*
 * Holds what both ends of the agent's socket must agree on: where the socket and the snapshots
 * lie, and how requests and replies are laid out in bytes. The socket path rests on a runtime
 * folder that is checked again at each call. The snapshot area is found by climbing from the
 * volume through its btrfs file system. Reply text is UTF-8 inside the program and UTF-16LE on the
 * wire, so encoding and decoding pass through the two converters here.
 */
#include "snapshot_agent/VSSPipe.h"
#include "platform/Utf8.h"
#include "platform/Trim.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/btrfs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VSSPipe {

std::string Laufzeitordner() {
    std::string folder;
    // An unset, empty or relative value falls through to the folder under /tmp.
    if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x == '/')
        folder = std::string(x) + "/tolvane";
    else
        folder = "/tmp/tolvane-" + std::to_string(::geteuid());
    // Makes one level only, so a missing parent gives "" with errno from mkdir. An existing folder
    // goes on to the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
    struct stat st {};
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test.
    if (::lstat(folder.c_str(), &st) != 0) return "";
    // Under /tmp anybody could have made the folder first: only our own real folder will do.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        // No call has failed here, so errno is set by hand: Transaktion builds its error code from
        // it.
        errno = EACCES;
        return "";
    }
    // Rights for group or others on our own folder are taken away; it is refused only when that
    // fails.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return "";
    return folder;
}

namespace {

// The id of the btrfs file system that holds `pfad` (the same for all its subvolumes); false on
// another file system.
bool BtrfsId(const std::string& pfad, std::string& id) {
    struct statfs sf {};
    if (::statfs(pfad.c_str(), &sf) != 0 || static_cast<unsigned long>(sf.f_type) != BTRFS_SUPER_MAGIC) return false;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    btrfs_ioctl_fs_info_args info{};
    const bool ok = ::ioctl(fd, BTRFS_IOC_FS_INFO, &info) == 0;
    ::close(fd);
    // The id is raw bytes and may contain zeros, hence the explicit length.
    if (ok) id.assign(reinterpret_cast<const char*>(info.fsid), sizeof info.fsid);
    return ok;
}

// The mount a path lies in (0 where the kernel does not tell).
uint64_t MountId(const std::string& pfad) {
    struct statx sx {};
    if (::statx(AT_FDCWD, pfad.c_str(), 0, STATX_MNT_ID, &sx) != 0 || !(sx.stx_mask & STATX_MNT_ID)) return 0;
    return sx.stx_mnt_id;
}

} // namespace

std::string SnapshotBereichFuer(const std::string& volume) {
    std::string v = volume;
    while (v.size() > 1 && v.back() == '/')
        v.pop_back();
    std::string id;
    if (v.empty() || v[0] != '/' || !BtrfsId(v, id)) return SnapshotBereich(volume);
    // Up as far as the folders lie on the same file system, within the volume's mount.
    const uint64_t mount = MountId(v);
    std::string oben = v;
    while (oben != "/") {
        const size_t slash = oben.rfind('/');
        const std::string eltern = slash == 0 ? "/" : oben.substr(0, slash);
        std::string eid;
        // A parent that cannot be opened or queried also ends the climb; the last good folder is
        // kept.
        if (!BtrfsId(eltern, eid) || eid != id || MountId(eltern) != mount) break;
        oben = eltern;
    }
    return SnapshotBereich(oben);
}

std::string SocketPfad() {
    const std::string folder = Laufzeitordner();
    return folder.empty() ? "" : folder + "/" + kSocketName;
}

std::string SnapshotBereich(const std::string& volume) {
    std::string v = volume;
    while (v.size() > 1 && v.back() == '/')
        v.pop_back();
    // The root becomes "" so that the result is not "//.tolvane-snapshots".
    return (v == "/" ? "" : v) + "/" + kSnapshotFolder;
}

std::string StartAnfrage(const std::string& volume) {
    std::string s = std::string(kStartDrive) + volume;
    s.push_back('\0');
    return s;
}

std::string FreigabeAnfrage() {
    std::string s = kFreeVss;
    s.push_back('\0');
    s.push_back('\0');
    return s;
}

std::string NachrichtText(const char* data, size_t length) {
    const void* nul = std::memchr(data, '\0', length);
    return std::string(data, nul ? static_cast<const char*>(nul) - data : length);
}

std::string VolumeAusAnfrage(const std::string& text) {
    const auto at = text.find(kStartDrive);
    if (at == std::string::npos) return "";
    return text.substr(at + std::strlen(kStartDrive));
}

std::u16string Utf8ToUtf16(const std::string& s) {
    // A byte that does not begin a well-formed character becomes U+FFFD on its own, so that no
    // stray byte can turn into a NUL or half a pair.
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t n = Utf8::Zeichen(s, i, cp);
        if (n == 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // A surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDC00 +
            // 0x200 = 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Only a high half directly followed by a low half is joined; a lone half becomes U+FFFD
        // below.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        Utf8::Anhaengen(out, cp);
    }
    return out;
}

std::string EncodeReply(int32_t status, const std::string& textUtf8) {
    std::string out(4, '\0');
    const auto u = static_cast<uint32_t>(status);
    // Shifting fixes the byte order whatever the machine's own: 0x80042301 goes out as 01 23 04
    // 80.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    for (char16_t c : Utf8ToUtf16(textUtf8)) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

SnapshotReply DecodeReply(const std::string& bytes) {
    SnapshotReply r;
    if (bytes.size() < 4) return r;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    r.status = static_cast<int32_t>(u);
    std::u16string text;
    // A single byte left over at the end is ignored.
    for (size_t i = 4; i + 1 < bytes.size(); i += 2) {
        const auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    r.text = Trimmen::Leerzeichen::Trim(Utf16ToUtf8(text));
    return r;
}

bool PeerUid(int fd, uid_t& uid) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    // The kernel supplies these credentials, not the peer's message.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
    uid = cred.uid;
    return true;
}

} // namespace VSSPipe

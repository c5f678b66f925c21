#include "filesystem/modCopyFilePerms.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/FsDetail.h"
#include "platform/Programmlog.h"

#include <acl/libacl.h>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace modCopyFilePerms {
namespace {
using z_Filesystem::detail::ErrText;

std::string Step(int err, const char* step) { return ErrText(err) + " [" + step + "]"; }

struct Acl {
    acl_t acl = nullptr;
    ~Acl() {
        if (acl) acl_free(acl);
    }
};

const std::string kNoMapping = "#1332 - No mapping between account names and security IDs was done.";

bool NotSupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// Copies one list kind. A target without list support takes the permission bits when the list
// is nothing more than them.
std::string CopyList(const std::string& source, const std::string& target, acl_type_t type, mode_t srcMode) {
    Acl list;
    list.acl = acl_get_file(source.c_str(), type);
    if (!list.acl) {
        if (!NotSupported(errno)) return Step(errno, "acl_get_file");
        if (type == ACL_TYPE_DEFAULT) return "";
        list.acl = acl_from_mode(srcMode);
        if (!list.acl) return Step(errno, "acl_from_mode");
    }
    if (type == ACL_TYPE_DEFAULT && acl_entries(list.acl) == 0) {
        if (acl_delete_def_file(target.c_str()) != 0 && !NotSupported(errno)) return Step(errno, "acl_delete_def_file");
        return "";
    }
    if (acl_set_file(target.c_str(), type, list.acl) == 0) return "";
    const int err = errno;
    mode_t mode = 0;
    if (NotSupported(err) && type == ACL_TYPE_ACCESS && acl_equiv_mode(list.acl, &mode) == 0) {
        struct stat st{};
        if (z_Baum::Stat(target, st) != 0) return Step(errno, "stat");
        if (z_Baum::Chmod(target, (st.st_mode & ~0777) | (mode & 0777)) != 0) return Step(errno, "chmod");
        return "";
    }
    return Step(err, "acl_set_file");
}

// The extended attributes of the user namespace; a target that keeps none takes none.
std::string CopyUserXattrs(const std::string& source, const std::string& target) {
    std::vector<char> names(1024);
    ssize_t n;
    while ((n = ::llistxattr(source.c_str(), names.data(), names.size())) < 0 && errno == ERANGE)
        names.resize(names.size() * 4);
    if (n < 0) return NotSupported(errno) ? "" : Step(errno, "listxattr");
    std::vector<char> value;
    for (ssize_t i = 0; i < n; i += static_cast<ssize_t>(std::strlen(names.data() + i)) + 1) {
        const char* name = names.data() + i;
        if (std::strncmp(name, "user.", 5) != 0) continue;
        ssize_t len = ::lgetxattr(source.c_str(), name, nullptr, 0);
        if (len < 0) return Step(errno, "getxattr");
        value.resize(static_cast<size_t>(len) + 1);
        len = ::lgetxattr(source.c_str(), name, value.data(), value.size());
        if (len < 0) return Step(errno, "getxattr");
        if (::lsetxattr(target.c_str(), name, value.data(), static_cast<size_t>(len), 0) != 0)
            return NotSupported(errno) ? "" : Step(errno, "setxattr");
    }
    return "";
}

} // namespace

std::string GetFileOwner(const std::string& path, std::string& errorText) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) {
        errorText = ErrText(errno) + " {stat}";
        return "";
    }
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    const int rc = ::getpwuid_r(st.st_uid, &pw, buf.data(), buf.size(), &found);
    if (rc != 0 || !found) {
        errorText = (rc ? ErrText(rc) : kNoMapping) + " {getpwuid}";
        return "";
    }
    return found->pw_name;
}

std::string CopyAcl(const std::string& source, const std::string& target, bool sourceAsIs, const OwnerOptions& owner) {
    (void)sourceAsIs;
    try {
        struct stat sst{};
        if (z_Baum::Lstat(source, sst) != 0) return Step(errno, "stat");
        if (S_ISLNK(sst.st_mode)) return "";
        struct stat tst{};
        if (z_Baum::Stat(target, tst) != 0) return Step(errno, "stat2");
        if (S_ISLNK(tst.st_mode)) return Step(ELOOP, "stat2");
        std::string err = CopyList(source, target, ACL_TYPE_ACCESS, sst.st_mode);
        if (!err.empty()) return err;
        if (S_ISDIR(sst.st_mode) && S_ISDIR(tst.st_mode)) {
            err = CopyList(source, target, ACL_TYPE_DEFAULT, sst.st_mode);
            if (!err.empty()) return err;
        }
        err = CopyUserXattrs(source, target);
        if (!err.empty()) return err;
        if (!owner.Besitzer) return "";
        std::string ownerError;
        const std::string name = GetFileOwner(source, ownerError);
        if (name.empty()) return owner.BesitzerShowNoError ? "" : ownerError;
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        const int rc = ::getpwnam_r(name.c_str(), &pw, buf.data(), buf.size(), &found);
        if (rc != 0 || !found) return (rc ? ErrText(rc) : kNoMapping) + " [getpwnam]";
        // The group goes along by its name where this system knows it.
        gid_t gid = static_cast<gid_t>(-1);
        group gr{};
        group* grFound = nullptr;
        std::vector<char> grBuf(16384);
        if (::getgrgid_r(sst.st_gid, &gr, grBuf.data(), grBuf.size(), &grFound) == 0 && grFound) {
            const std::string groupName = grFound->gr_name;
            if (::getgrnam_r(groupName.c_str(), &gr, grBuf.data(), grBuf.size(), &grFound) == 0 && grFound)
                gid = grFound->gr_gid;
        }
        if (tst.st_uid == found->pw_uid && (gid == static_cast<gid_t>(-1) || tst.st_gid == gid)) return "";
        if (z_Baum::Lchown(target, found->pw_uid, gid) != 0) return Step(errno, "chown");
        return "";
    } catch (const std::exception& e) {
        modMain::FehlerReport("CopyAcl", "modCopyFilePerms", e, {source, target});
        return "";
    }
}

std::string CopyPermissions(const std::string& source, const std::string& target) {
    struct stat st{};
    if (z_Baum::Lstat(source, st) != 0) return Step(errno, "stat");
    if (S_ISLNK(st.st_mode)) return "";
    if (z_Baum::Chmod(target, st.st_mode & 07777) != 0) return Step(errno, "chmod");
    std::string err = CopyAcl(source, target);
    if (::geteuid() == 0 && z_Baum::Lchown(target, st.st_uid, st.st_gid) != 0 && err.empty())
        err = Step(errno, "chown");
    return err;
}

} // namespace modCopyFilePerms

#include "filesystem/modCopyFilePerms.h"
#include "filesystem/FsDetail.h"
#include "platform/Programmlog.h"

#include <acl/libacl.h>
#include <cerrno>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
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
        if (::stat(target.c_str(), &st) != 0) return Step(errno, "stat");
        if (::chmod(target.c_str(), (st.st_mode & ~0777) | (mode & 0777)) != 0) return Step(errno, "chmod");
        return "";
    }
    return Step(err, "acl_set_file");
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
        if (::lstat(source.c_str(), &sst) != 0) return Step(errno, "stat");
        if (S_ISLNK(sst.st_mode)) return "";
        struct stat tst{};
        if (::stat(target.c_str(), &tst) != 0) return Step(errno, "stat2");
        std::string err = CopyList(source, target, ACL_TYPE_ACCESS, sst.st_mode);
        if (!err.empty()) return err;
        if (S_ISDIR(sst.st_mode) && S_ISDIR(tst.st_mode)) {
            err = CopyList(source, target, ACL_TYPE_DEFAULT, sst.st_mode);
            if (!err.empty()) return err;
        }
        if (!owner.Besitzer) return "";
        std::string ownerError;
        const std::string name = GetFileOwner(source, ownerError);
        if (name.empty()) return owner.BesitzerShowNoError ? "" : ownerError;
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        const int rc = ::getpwnam_r(name.c_str(), &pw, buf.data(), buf.size(), &found);
        if (rc != 0 || !found) return (rc ? ErrText(rc) : kNoMapping) + " [getpwnam]";
        if (tst.st_uid == found->pw_uid) return "";
        if (::lchown(target.c_str(), found->pw_uid, static_cast<gid_t>(-1)) != 0) return Step(errno, "chown");
        return "";
    } catch (const std::exception& e) {
        modMain::FehlerReport("CopyAcl", "modCopyFilePerms", e, {source, target});
        return "";
    }
}

std::string CopyPermissions(const std::string& source, const std::string& target) {
    struct stat st{};
    if (::lstat(source.c_str(), &st) != 0) return Step(errno, "stat");
    if (S_ISLNK(st.st_mode)) return "";
    if (::chmod(target.c_str(), st.st_mode & 07777) != 0) return Step(errno, "chmod");
    std::string err = CopyAcl(source, target);
    if (::geteuid() == 0 && ::lchown(target.c_str(), st.st_uid, st.st_gid) != 0 && err.empty())
        err = Step(errno, "chown");
    return err;
}

} // namespace modCopyFilePerms

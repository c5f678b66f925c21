// Permission copy: access lists, default lists of folders, and the owner.
#include "filesystem/modCopyFilePerms.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/DosAttrib.h"
#include "filesystem/z_Filesystem.h"
#include "TestSupport.h"

#include <acl/libacl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using modCopyFilePerms::CopyAcl;
using modCopyFilePerms::OwnerOptions;
using testsupport::MakeDirs;
using testsupport::WriteFile;

namespace {
std::string AclText(const std::string& path, acl_type_t type) {
    acl_t acl = acl_get_file(path.c_str(), type);
    if (!acl) return "<none>";
    char* text = acl_to_any_text(acl, nullptr, ',', 0);
    std::string out = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return out;
}

bool SetAcl(const std::string& path, acl_type_t type, const char* text) {
    acl_t acl = acl_from_text(text);
    if (!acl) return false;
    const bool ok = acl_set_file(path.c_str(), type, acl) == 0;
    acl_free(acl);
    return ok;
}

uid_t OwnerOf(const std::string& path) {
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st.st_uid;
}
} // namespace

class Perms : public testsupport::DataFolderTest {
protected:
    testsupport::TempDir dir;
};

TEST_F(Perms, UnreadableSourceIsAnErrorAndChangesNothing) {
    WriteFile(dir / "dst", "x");
    ::chmod((dir / "dst").c_str(), 0640);
    const std::string err = CopyAcl(dir / "missing", dir / "dst");
    EXPECT_EQ(err.rfind("#2 - ", 0), 0u) << err;
    EXPECT_NE(err.find("[stat]"), std::string::npos);
    EXPECT_EQ(AclText(dir / "dst", ACL_TYPE_ACCESS), "user::rw-,group::r--,other::---");
}

TEST_F(Perms, AccessAndDefaultListsAreCopiedEntryForEntry) {
    WriteFile(dir / "src", "x");
    WriteFile(dir / "dst", "y");
    if (!SetAcl(dir / "src", ACL_TYPE_ACCESS, "u::rw-,u:nobody:r--,g::r--,g:nogroup:rw-,m::rw-,o::---"))
        GTEST_SKIP() << "no access lists on this file system";
    EXPECT_EQ(CopyAcl(dir / "src", dir / "dst"), "");
    EXPECT_EQ(AclText(dir / "dst", ACL_TYPE_ACCESS), AclText(dir / "src", ACL_TYPE_ACCESS));

    MakeDirs(dir / "srcDir");
    MakeDirs(dir / "dstDir");
    ASSERT_TRUE(SetAcl(dir / "srcDir", ACL_TYPE_DEFAULT, "u::rwx,u:nobody:r-x,g::r-x,m::r-x,o::---"));
    ASSERT_TRUE(SetAcl(dir / "dstDir", ACL_TYPE_DEFAULT, "u::rwx,u:nobody:rwx,g::rwx,m::rwx,o::rwx"));
    EXPECT_EQ(CopyAcl(dir / "srcDir", dir / "dstDir"), "");
    EXPECT_EQ(AclText(dir / "dstDir", ACL_TYPE_DEFAULT), AclText(dir / "srcDir", ACL_TYPE_DEFAULT));

    // A source folder without a default list leaves none on the target.
    MakeDirs(dir / "plainDir");
    EXPECT_EQ(CopyAcl(dir / "plainDir", dir / "dstDir"), "");
    EXPECT_EQ(AclText(dir / "dstDir", ACL_TYPE_DEFAULT), "");

    // A link carries no permissions of its own.
    ::symlink("src", (dir / "link").c_str());
    EXPECT_EQ(CopyAcl(dir / "link", dir / "dst"), "");
}

TEST_F(Perms, OwnerOnlyWhenAskedAndByName) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing owners needs the privilege";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uid_t nobodyUid = nobody->pw_uid;
    WriteFile(dir / "src", "x");
    WriteFile(dir / "dst", "y");
    ASSERT_EQ(::chown((dir / "src").c_str(), nobodyUid, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(CopyAcl(dir / "src", dir / "dst", true, OwnerOptions{false, false}), "");
    EXPECT_EQ(OwnerOf(dir / "dst"), 0u);
    EXPECT_EQ(CopyAcl(dir / "src", dir / "dst", true, OwnerOptions{true, false}), "");
    EXPECT_EQ(OwnerOf(dir / "dst"), nobodyUid);

    // An owner without an account: an error unless the profile says to pass it over.
    WriteFile(dir / "orphan", "x");
    ASSERT_EQ(::chown((dir / "orphan").c_str(), 54321, static_cast<gid_t>(-1)), 0);
    const std::string err = CopyAcl(dir / "orphan", dir / "dst", true, OwnerOptions{true, false});
    EXPECT_EQ(err.substr(err.size() - 11), " {getpwuid}") << err;
    EXPECT_EQ(CopyAcl(dir / "orphan", dir / "dst", true, OwnerOptions{true, true}), "");
    EXPECT_EQ(OwnerOf(dir / "dst"), nobodyUid);
}

// Below a root, a target (or the folder that holds it) replaced by a link after its copy never
// passes the permissions, user attributes or stored attributes on to what the link leads to: the
// list copy fails, the attribute write leaves the link alone, the file outside keeps what it had.
TEST_F(Perms, ATargetReplacedByALinkNeverPassesAnythingOnThroughIt) {
    const std::string baum = dir / "baum", aussen = dir / "aussen";
    WriteFile(baum + "/src", "x");
    if (!SetAcl(baum + "/src", ACL_TYPE_ACCESS, "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---") ||
        ::setxattr((baum + "/src").c_str(), "user.marke", "Q", 1, 0) != 0)
        GTEST_SKIP() << "no access lists or user attributes on this file system";
    const z_Baum::Wurzel wurzel(baum);
    struct Fall {
        const char* name;
        bool ordner;     // the target's folder is replaced, else the target itself
        bool attribute;  // stored attributes are written, else the permissions copied
    };
    for (const Fall f : {Fall{"datei", false, false}, Fall{"ordner", true, false}, Fall{"dateiAttr", false, true},
                         Fall{"ordnerAttr", true, true}}) {
        const std::string z = baum + "/" + f.name, o = aussen + "/" + f.name;
        WriteFile(z + "/dst", "y");
        WriteFile(o + "/dst", "draussen");
        ::chmod((o + "/dst").c_str(), 0600);
        const std::string vorher = AclText(o + "/dst", ACL_TYPE_ACCESS);
        if (f.ordner) {
            std::filesystem::rename(z, z + ".weg");
            std::filesystem::create_directory_symlink(o, z);
        } else {
            std::filesystem::remove(z + "/dst");
            std::filesystem::create_symlink(o + "/dst", z + "/dst");
        }
        if (f.attribute) {
            z_DosAttrib::Write(z + "/dst", z_Filesystem::FILE_ATTRIBUTE_ARCHIVE | z_Filesystem::FILE_ATTRIBUTE_SYSTEM);
        } else {
            EXPECT_NE(CopyAcl(baum + "/src", z + "/dst"), "") << f.name;
        }
        EXPECT_EQ(AclText(o + "/dst", ACL_TYPE_ACCESS), vorher) << f.name;
        char puffer[64];
        EXPECT_LT(::getxattr((o + "/dst").c_str(), "user.marke", puffer, sizeof puffer), 0) << f.name;
        EXPECT_EQ(z_DosAttrib::Read(o + "/dst"), 0u) << f.name;
    }
    // Where nothing was replaced, both still arrive.
    WriteFile(baum + "/dst", "y");
    EXPECT_EQ(CopyAcl(baum + "/src", baum + "/dst"), "");
    EXPECT_EQ(AclText(baum + "/dst", ACL_TYPE_ACCESS), AclText(baum + "/src", ACL_TYPE_ACCESS));
    char puffer[8];
    EXPECT_EQ(::getxattr((baum + "/dst").c_str(), "user.marke", puffer, sizeof puffer), 1);
    EXPECT_EQ(z_DosAttrib::Write(baum + "/dst", z_Filesystem::FILE_ATTRIBUTE_SYSTEM), 0);
    EXPECT_EQ(z_DosAttrib::Read(baum + "/dst"), z_Filesystem::FILE_ATTRIBUTE_SYSTEM);
}

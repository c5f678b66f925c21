// Operations below a root of the run's trees never go through a link, with openat2 and step by
// step; a root itself may be a link, and paths below no root are used as they stand.
#include "../support/TestSupport.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

class Baumzugriff : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        z_Baum::OhneOpenat2(GetParam());
        aussen = tmp / "aussen";
        WriteFile(aussen + "/x.txt", "draussen");
        WriteFile(aussen + "/unter/y.txt", "draussen");
        WriteFile(tmp / "echt/a/b/datei.txt", "drin");
        // The root is reached through a link, as a profile may name it.
        fs::create_symlink(tmp / "echt", tmp / "wurzel");
        wurzel = tmp / "wurzel";
        fs::create_symlink(aussen, wurzel + "/a/link");             // a link to a folder outside
        fs::create_symlink(aussen + "/x.txt", wurzel + "/a/datei"); // a link to a file outside
    }
    void TearDown() override { z_Baum::OhneOpenat2(false); }
    std::map<std::string, std::string> Aussen() const {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::recursive_directory_iterator(aussen))
            m[e.path().string()] = e.is_regular_file() ? ReadFile(e.path().string()) : "/";
        return m;
    }
    testsupport::TempDir tmp;
    std::string aussen, wurzel;
};

TEST_P(Baumzugriff, NoOperationBelowARootGoesThroughALink) {
    const auto vorher = Aussen();
    const z_Baum::Wurzel w(wurzel + "/");
    const std::string l = wurzel + "/a/link/";
    struct stat st {};
    errno = 0;
    EXPECT_EQ(z_Baum::OpenFolder(l), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(z_Baum::Open(l + "x.txt", O_RDONLY), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(z_Baum::Open(l + "neu.txt", O_WRONLY | O_CREAT | O_EXCL, 0600), -1);
    EXPECT_EQ(z_Baum::Open(wurzel + "/a/datei", O_RDONLY), -1) << "the last name is never followed";
    EXPECT_EQ(errno, ELOOP);
    // A folder opened to be read: a link on the way fails as above, a link at its end as a name
    // that is no folder (a walk takes such a counterpart for missing, and acts on it through the
    // calls here, which refuse the link).
    EXPECT_EQ(z_Baum::Open(l + "unter", O_RDONLY | O_DIRECTORY), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(z_Baum::Open(wurzel + "/a/link", O_RDONLY | O_DIRECTORY), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(z_Baum::Open(wurzel + "/a/link/", O_RDONLY | O_DIRECTORY), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(z_Baum::Unlink(l + "x.txt"), -1);
    EXPECT_EQ(z_Baum::Mkdir(l + "neu", 0700), -1);
    EXPECT_EQ(z_Baum::Rmdir(l + "unter"), -1);
    EXPECT_EQ(z_Baum::Rename(wurzel + "/a/b/datei.txt", l + "x.txt"), -1);
    EXPECT_EQ(z_Baum::Rename(l + "x.txt", wurzel + "/a/b/weg.txt"), -1);
    EXPECT_EQ(z_Baum::Symlink("ziel", l + "neuer"), -1);
    EXPECT_EQ(z_Baum::Chmod(wurzel + "/a/datei", 0777), -1);
    EXPECT_EQ(z_Baum::Lstat(l + "x.txt", st), -1);
    EXPECT_EQ(z_Baum::Stat(wurzel + "/a/link", st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "a link below a root is never taken for what it points to";
    const timespec t[2] = {{1, 0}, {1, 0}};
    EXPECT_EQ(z_Baum::Utimens(l + "x.txt", t), -1);
    // The toolbox's own operations go through the same gate.
    EXPECT_NE(z_Filesystem::xDeleteEntry(l + "x.txt"), "");
    EXPECT_NE(z_Filesystem::xCopyFileSafe(wurzel + "/a/b/datei.txt", l + "x.txt"), "");
    std::string f;
    EXPECT_FALSE(z_Filesystem::xDeleteFolder_W(l + "unter", f));
    EXPECT_EQ(z_Filesystem::xCreatePath(l + "neu/tief", f), 0);
    EXPECT_NE(z_Filesystem::xMoveEntry(l + "x.txt", wurzel + "/weg.txt"), "");
    EXPECT_EQ(Aussen(), vorher);
    // The text of such an error says what happened.
    EXPECT_NE(z_Filesystem::xErrnoText(ELOOP).find("während des Vorgangs verändert"), std::string::npos);
    // Unlink and rename take the link itself.
    EXPECT_EQ(z_Baum::Unlink(wurzel + "/a/datei"), 0);
    EXPECT_EQ(Aussen(), vorher);
}

TEST_P(Baumzugriff, EverythingElseWorksBelowTheRootAndOutsideIt) {
    const z_Baum::Wurzel w(wurzel);
    const std::string b = wurzel + "/a/b/";
    EXPECT_EQ(ReadFile(b + "datei.txt"), "drin");
    const int fd = z_Baum::Open(b + "neu.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "neu", 3), 3);
    ::close(fd);
    EXPECT_EQ(ReadFile(tmp / "echt/a/b/neu.txt"), "neu");
    EXPECT_EQ(z_Baum::Mkdir(b + "c", 0755), 0);
    EXPECT_EQ(z_Baum::Rename(b + "neu.txt", b + "c/neu.txt", RENAME_NOREPLACE), 0);
    EXPECT_EQ(z_Baum::Symlink("neu.txt", b + "c/verweis"), 0);
    char puffer[32] = {};
    EXPECT_EQ(z_Baum::Readlink(b + "c/verweis", puffer, sizeof puffer), 7);
    EXPECT_EQ(z_Filesystem::xCopyFileSafe(b + "c/neu.txt", b + "kopie.txt"), "");
    EXPECT_EQ(ReadFile(b + "kopie.txt"), "neu");
    for (const std::string& lesen : {b, wurzel + "/a", wurzel + "//a/./b", wurzel + "/", wurzel}) {
        const int fd = z_Baum::Open(lesen, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(fd, 0) << lesen;
        if (fd >= 0) ::close(fd);
    }
    const int ordner = z_Baum::OpenFolder(wurzel); // the root itself, reached through its link
    EXPECT_GE(ordner, 0);
    if (ordner >= 0) ::close(ordner);
    std::string f;
    EXPECT_EQ(z_Filesystem::xCreatePath(b + "x/y/z", f), 1) << f;
    EXPECT_TRUE(z_Filesystem::xDeleteFolder_W(b + "c", f)) << f;
    EXPECT_FALSE(Exists(b + "c"));
    // Outside every root a path is what it names, links and all.
    const int draussen = z_Baum::OpenFolder(tmp / "echt/a/link");
    EXPECT_GE(draussen, 0);
    if (draussen >= 0) ::close(draussen);
}

INSTANTIATE_TEST_SUITE_P(Aufloesung, Baumzugriff, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "SchrittFuerSchritt" : "Openat2"; });

} // namespace

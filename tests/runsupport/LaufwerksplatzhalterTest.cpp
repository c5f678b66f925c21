// The drive-label form of a path, against a mount table of the test's own.
#include "TestSupport.h"
#include "filesystem/MountTable.h"
#include "platform/z_System.h"
#include "runsupport/Laufwerksplatzhalter.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class Tabelle : public z_MountTable::MountTable {
  public:
    std::vector<z_MountTable::MountEntry> entries;
    std::vector<z_MountTable::MountEntry> Entries() const override { return entries; }
};

class LaufwerksplatzhalterTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* o : {"backup/Daten", "ohne", "zweites"}) MakeDirs(Pfad(o));
        tabelle_->entries = {Eintrag("/", "System"), Eintrag(Pfad("backup"), "Backup"), Eintrag(Pfad("ohne"), ""),
                             Eintrag(Pfad("zweites"), "Backup")};
        z_MountTable::SetMountTable(tabelle_);
    }
    void TearDown() override {
        z_MountTable::SetMountTable(nullptr);
        DataFolderTest::TearDown();
    }
    static z_MountTable::MountEntry Eintrag(const std::string& mp, const std::string& label) {
        z_MountTable::MountEntry e;
        e.MountPoint = mp;
        e.Label = label;
        return e;
    }
    // Below the temporary folder as the system names it (no link on the way).
    std::string Pfad(const std::string& name) const {
        return std::filesystem::canonical(wurzel_.path()).string() + "/" + name;
    }
    TempDir wurzel_;
    std::shared_ptr<Tabelle> tabelle_ = std::make_shared<Tabelle>();
};

} // namespace

TEST_F(LaufwerksplatzhalterTest, ConvertsBothWays) {
    const std::string backup = Pfad("backup");
    struct Fall {
        std::string pfad, form;
    };
    const Fall hinUndZurueck[] = {
        {backup + "/Daten", "%X:Backup%/Daten"},
        {backup + "/Daten/", "%X:Backup%/Daten/"},
        {backup + "/noch/nicht/da", "%X:Backup%/noch/nicht/da"},
        {backup, "%X:Backup%"},
        {"/usr", "%X:System%usr"},
    };
    for (const Fall& f : hinUndZurueck) {
        EXPECT_EQ(modVorgang::ConvertPathToLWBandBack(f.pfad), f.form) << f.pfad;
        EXPECT_EQ(modVorgang::ConvertPathToLWBandBack(f.form), f.pfad) << f.form;
        // The placeholder layer reads the form as the same path.
        EXPECT_EQ(z_System::ReplaceSystemvariablen(f.form), f.pfad) << f.form;
    }
    // A stored Windows form names a letter, which counts for nothing.
    EXPECT_EQ(modVorgang::ConvertPathToLWBandBack("%D:Backup%/Daten"), backup + "/Daten");
}

TEST_F(LaufwerksplatzhalterTest, WhatCannotBeConvertedStaysAsItIs) {
    for (const std::string& text :
         {std::string(), std::string("relativ/Daten"), std::string("//server/freigabe/x"), Pfad("ohne/x"), Pfad("zweites/x"), std::string("%X:Fehlt%/a"), std::string("%SystemDrive%/x"), std::string("%MDL:1%/x"),
          std::string("%X:Backup"), std::string("%:Backup%/x")})
        EXPECT_EQ(modVorgang::ConvertPathToLWBandBack(text), text) << text;
    // A label with "%" in it cannot be written as a placeholder.
    tabelle_->entries[1].Label = "50%";
    EXPECT_EQ(modVorgang::ConvertPathToLWBandBack(Pfad("backup/Daten")), Pfad("backup/Daten"));
}

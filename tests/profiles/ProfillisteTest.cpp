// The list of profile files built from the quoted items of a command line.
#include "profiles/Profilliste.h"

#include "TestSupport.h"
#include "platform/LogFile.h"
#include "platform/RunContext.h"

#include <filesystem>
#include <unistd.h>

using namespace testsupport;

namespace {

// Runs modVorgang::Profilliste_KZ_zusammenstellen on items placed in the run context, then
// compares the resulting list and the errors it logged.
class ProfillisteTest : public DataFolderTest {
  protected:
    std::string P(const std::string& rel) const { return Ctx().ProfilOrdner + rel; }
    void Profile(const std::string& rel) { WriteFile(P(rel), "[Allgemein]\n"); }

    // Hands the items over through the run context and returns the resulting list in order. Each
    // entry must also carry an empty key and the tag 0.
    std::vector<std::string> Build(const std::vector<std::string>& items) {
        Ctx().Kommando.KommandozeilenProfile = items;
        // Slot 0 carries the number of items in a uint8_t, so a test can pass at most 255. The
        // count includes empty items.
        Ctx().Kommando.KommandozeilenAktion[0] = static_cast<uint8_t>(items.size());
        CStringCollection list;
        modVorgang::Profilliste_KZ_zusammenstellen(list);
        std::vector<std::string> out;
        // The collection counts from 1, so the last valid index is Count() itself.
        for (long i = 1; i <= list.Count(); ++i) {
            EXPECT_EQ(list.Key(i), "");
            EXPECT_EQ(list.Tag(i), 0);
            out.push_back(list.Item(i));
        }
        return out;
    }

    // Returns the message part of each error in the log, in the order written. It reads the whole
    // file, so errors of several Build calls in one test add up.
    std::vector<std::string> ErrorLines() {
        LogFile::CloseAll();
        std::vector<std::string> errors;
        for (const std::string& l : ReadLines(Ctx().LogOrdner + "/protokoll.log")) {
            const auto p = l.find("ERROR: ");
            // "ERROR: " is 7 characters long, so p + 7 is where the message starts; whatever
            // stands before the marker is dropped.
            if (p != std::string::npos) errors.push_back(l.substr(p + 7));
        }
        return errors;
    }
};

TEST_F(ProfillisteTest, ProfileItemsKeepOrderCaseAndDuplicates) {
    Profile("a.pas");
    Profile("Gruppe/B.Pas");
    EXPECT_EQ(Build({P("a.pas"), P("Gruppe/B.Pas"), P("a.pas")}),
              (std::vector<std::string>{P("a.pas"), P("Gruppe/B.Pas"), P("a.pas")}));
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ProfillisteTest, BadItemsAreLoggedAndSkipped) {
    TempDir outside;
    WriteFile(outside / "fremd.PAS", "x");
    Profile("g/ok.pas");
    Profile("ok.pas");
    // This path begins with the profile folder as text but leaves it once ".." is resolved:
    // "g/../../" climbs to the parent of the profile folder, and the relative part leads from
    // there into the outside folder. A plain prefix comparison would accept it.
    const std::string escape =
        P("g/../../" + std::filesystem::path(outside.path()).lexically_relative(Ctx().Datapath).string() +
          "/fremd.PAS");
    // Six bad items stand before the one good item, so the test also shows that an error does not
    // end the processing. The errors are checked below in this same order.
    const auto list = Build({P("fehlt.pas"), outside / "fremd.PAS", escape, P("nichtda/"),
                             outside.path() + "/", P("g/../../"), P("ok.pas")});
    EXPECT_EQ(list, std::vector<std::string>{P("ok.pas")});
    const auto errors = ErrorLines();
    // An assertion that ends the test here keeps the indexing below within the vector.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "Das Profil '" + P("fehlt.pas") + "' konnte nicht gefunden werden.");
    EXPECT_EQ(errors[1], "Das Profil '" + outside / "fremd.PAS" + "' muss sich in dem Profilordner '" +
                             Ctx().ProfilOrdner + "' befinden!");
    EXPECT_EQ(errors[2], "Das Profil '" + escape + "' muss sich in dem Profilordner '" + Ctx().ProfilOrdner +
                             "' befinden!");
    EXPECT_EQ(errors[3], "Der Profilorder '" + P("nichtda/") + "' konnte nicht gefunden werden.");
    EXPECT_EQ(errors[4], "Der Ordner '" + outside.path() + "/' muss sich in dem Profilordner '" +
                             Ctx().ProfilOrdner + "' befinden!");
    EXPECT_EQ(errors[5], "Der Ordner '" + P("g/../../") + "' muss sich in dem Profilordner '" +
                             Ctx().ProfilOrdner + "' befinden!");
}

TEST_F(ProfillisteTest, DotDotThatStaysInsideIsAcceptedAndWrittenPlainly) {
    Profile("g/a.pas");
    // The file item and the folder item both lead to g/a.pas, which is therefore listed twice:
    // normalising a path does not remove duplicates.
    EXPECT_EQ(Build({P("g/../g/a.pas"), P("g/../g/")}),
              (std::vector<std::string>{P("g/a.pas"), P("g/a.pas")}));
}

TEST_F(ProfillisteTest, EmptyItemIsSkippedAndTheItemsAfterItStillCount) {
    Profile("a.pas");
    Profile("c.pas");
    // The count handed over is 3 here. Ending at the first empty item would lose c.pas, and
    // counting only filled items would cut it off.
    EXPECT_EQ(Build({P("a.pas"), "", P("c.pas")}), (std::vector<std::string>{P("a.pas"), P("c.pas")}));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Das Profil '' konnte nicht gefunden werden."});
}

TEST_F(ProfillisteTest, FolderItemsWithAndWithoutSubfolders) {
    Profile("g/b.pas");
    Profile("g/a.PAS");
    Profile("g/h/c.pas");
    Profile("g/h/k/d.pas");
    Profile("g/z.pas");
    WriteFile(P("g/e.pas.bak"), "x");
    WriteFile(P("g/notiz.txt"), "x");
    // A folder whose name ends in .pas must not be listed as a profile, even though its name
    // matches.
    MakeDirs(P("g/ordner.pas"));
    Profile("top.pas");
    // The files were created in another order than they are expected, so the result is sorted by
    // name. The extension matches in either case, while .pas.bak and .txt are left out.
    EXPECT_EQ(Build({P("g/")}), (std::vector<std::string>{P("g/a.PAS"), P("g/b.pas"), P("g/z.pas")}));
    // Depth first: a subfolder's profiles stand where the subfolder was met.
    EXPECT_EQ(Build({P("g/*")}), (std::vector<std::string>{P("g/a.PAS"), P("g/b.pas"), P("g/h/c.pas"),
                                                           P("g/h/k/d.pas"), P("g/z.pas")}));
    // The profile folder itself as an item.
    EXPECT_EQ(Build({Ctx().ProfilOrdner}), std::vector<std::string>{P("top.pas")});
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ProfillisteTest, FolderWalkSurvivesLinkLoopsAndStaysInsideTheProfileFolder) {
    TempDir outside;
    WriteFile(outside / "fremd.pas", "x");
    Profile("g/a.pas");
    Profile("other/o.pas");
    // A relative link target is resolved from the folder holding the link, so ".." in g means the
    // profile folder.
    ASSERT_EQ(::symlink("..", P("g/schleife").c_str()), 0);               // back up to the profile folder
    ASSERT_EQ(::symlink(P("other").c_str(), P("g/link").c_str()), 0);     // inside: followed
    ASSERT_EQ(::symlink(outside.path().c_str(), P("g/raus").c_str()), 0); // outside: not followed
    ASSERT_EQ(::symlink((outside / "fremd.pas").c_str(), P("g/fremd.pas").c_str()), 0);
    // The profile o.pas is expected twice, under two paths. The guard against loops therefore
    // concerns folders still being walked, not those already finished: other is done when the walk
    // reaches it again through schleife.
    const auto list = Build({P("g/*")});
    // g → link → o; g → schleife (the profile folder) → g is already being listed, other is not.
    EXPECT_EQ(list, (std::vector<std::string>{P("g/a.pas"), P("g/link/o.pas"), P("g/schleife/other/o.pas")}));
}

TEST_F(ProfillisteTest, ProfileLinkPointingOutsideIsRefused) {
    TempDir outside;
    WriteFile(outside / "fremd.pas", "x");
    ASSERT_EQ(::symlink((outside / "fremd.pas").c_str(), P("link.pas").c_str()), 0);
    // The link itself lies in the profile folder, so its target must decide. The refusal logs
    // exactly one error.
    EXPECT_TRUE(Build({P("link.pas")}).empty());
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(ProfillisteTest, AllRejectedLeavesTheListEmpty) {
    MakeDirs(P("ordner.pas")); // a folder is no profile, whatever its name
    // Without a trailing "/" an item is taken as a profile file, so the existing folder ordner.pas
    // is reported as a profile not found, not as a folder.
    EXPECT_TRUE(Build({P("x.pas"), P("y/"), P("ordner.pas")}).empty());
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2], "Das Profil '" + P("ordner.pas") + "' konnte nicht gefunden werden.");
}

} // namespace

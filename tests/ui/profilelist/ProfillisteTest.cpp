// The profile list in the main window, offscreen: the rows built from the profile folder, their
// columns, and the open groups and ticks that survive a restart.
#include "WindowTest.h"
#include "TestSupport.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Laufhost.h"
#include "ui/common/Qtsprache.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>

using namespace testsupport;

namespace {

// Fixture for the profile list tests. A test writes its profiles and settings first, then calls
// Laden(), which builds the real main window over them, and reads the rows back through Model()
// and Texte(). The window, its view and its model live in fenster, so any item or index pointer is
// valid only until the next Laden().
class ProfillisteTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1"); // not the first start
        ordner = Ctx().ProfilOrdner;
        std::filesystem::create_directories(ordner);
    }
    // The window goes first, while the base fixture's data folder is still set up.
    void TearDown() override {
        fenster.reset();
        DataFolderTest::TearDown();
    }
    // Can be called again in one test to play a restart. The new window is constructed before the
    // assignment destroys the old one, so both exist for a moment.
    frmMain& Laden() {
        fenster = std::make_unique<frmMain>(std::make_shared<Hauptfensterdienste>());
        fenster->Form_Load();
        return *fenster;
    }
    // Needs a prior Laden(), as fenster is null until then. The unchecked cast relies on the view
    // holding the ProfillisteModel directly, with no proxy model between.
    ProfillisteModel* Model() const { return static_cast<ProfillisteModel*>(fenster->tvwPL->model()); }
    // The row texts of column `spalte` in index order.
    QStringList Texte(int spalte = 0) const {
        QStringList t;
        for (QStandardItem* z : Model()->AlleZeilen()) {
            // A top-level QStandardItem returns null from parent(), so its siblings in the other
            // columns are reached through the invisible root.
            QStandardItem* eltern = z->parent() ? z->parent() : Model()->invisibleRootItem();
            t << eltern->child(z->row(), spalte)->text();
        }
        return t;
    }
    // No separator is inserted, so ordner has to end in one. `allgemein` holds complete lines,
    // each with its own line break.
    void Profil(const std::string& rel, const std::string& allgemein = "") {
        WriteFile(ordner + rel, "[Allgemein]\n" + allgemein);
    }
    std::string ordner;
    std::unique_ptr<frmMain> fenster;
};

TEST_F(ProfillisteTest, GroupsComeFirstThenProfilesByTextAndOnlyPasFilesAreRows) {
    std::filesystem::create_directories(ordner + "Zeta");
    // Arbeit.PAS counts in spite of its capitals, Arbeit.pas.bak does not, and the bare ".pas"
    // gives a row with empty text. That empty text sorts ahead of alpha, and Arbeit falls between
    // alpha and Beta because case is ignored.
    for (const char* f : {"alpha.pas", "Beta.pas", "Arbeit.PAS", "Arbeit.pas.bak", ".pas"}) Profil(f);
    Laden();
    QStringList t = Texte();
    EXPECT_EQ(t, (QStringList{"Profile:", "Zeta", "", "alpha", "Arbeit", "Beta"}));
    QStandardItem* arbeit = Model()->Zeile(4);
    EXPECT_EQ(ProfillisteModel::Pfad(arbeit), ordner + "Arbeit.PAS");
    EXPECT_EQ(ProfillisteModel::Fo(arbeit), 2);
    EXPECT_EQ(arbeit->data(ProfillisteModel::AktionRole).toInt(), 8);
    EXPECT_EQ(ProfillisteModel::Pfad(Model()->Zeile(1)), ordner + "Zeta/");
    EXPECT_EQ(Model()->Zeilenindex(arbeit), 4);
}

TEST_F(ProfillisteTest, ColumnsShowCopyModeLastStartAndFirstNoteLine) {
    // The separators and signs of the C locale.
    testsupport::Gebietsschema ort("C.UTF-8");
    struct Fall {
        const char* datei;
        const char* allgemein;
        const char* modus;
        const char* start;
        const char* notiz;
    } faelle[] = {
        {"a.pas", "Kopiermodus=7\nLastStart=0\nBeschreibung=Zeile1°^Zeile2\n", "", "-", "Zeile1"},
        {"b.pas", "Kopiermodus=3\nBeschreibung=ganz\n", "Synchronisieren", "-", "ganz"},
        // No number: the row's defaults, and the rows after it are still there.
        {"c.pas", "Kopiermodus=x\nLastStart=abc\n", "1:1 Kopie", "-", ""},
        {"d.pas", "Kopiermodus=5\nLastStart=453000000000000\n", "Sicherung", "09/01/2024 00:00:00", ""},
    };
    // The names sort in table order, so case i stands in row i + 1, below the root row "Profile:".
    for (const auto& f : faelle) Profil(f.datei, f.allgemein);
    Ctx().Options.Format.DatumZeit = "dd/mm/yyyy hh:nn:ss";
    for (const char* o : {"PL_Kopiermodus", "PL_Lstart", "PL_Beschreibung"}) modMainAll::StoreSettings("Optionen", o, "1");
    Laden();
    EXPECT_FALSE(fenster->tvwPL->isColumnHidden(ProfillisteModel::SpalteNotizen));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(faelle[i].datei);
        EXPECT_EQ(Texte(1)[i + 1], faelle[i].modus);
        EXPECT_EQ(Texte(2)[i + 1], faelle[i].start);
        EXPECT_EQ(Texte(3)[i + 1], faelle[i].notiz);
    }
    // The copy run's refresh by path.
    Profil("a.pas", "Kopiermodus=1\n");
    // The rows are not rebuilt here: the rewritten file must change the mode of the existing row
    // from empty to "Aktualisieren".
    fenster->Lauf().Profilliste_ShowProfilInfos(ordner + "a.pas");
    EXPECT_EQ(Texte(1)[1], "Aktualisieren");
    fenster->resize(900, 600);
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    QCoreApplication::processEvents();
    if (!fenster->tvwPL->isVisible()) fenster->Show_Profilliste();
    fenster->tvwPL->expandAll();
    EXPECT_TRUE(fenster->tvwPL->isVisible());
    Screenshot(fenster.get(), "frmMain-profilliste");
}

TEST_F(ProfillisteTest, LastStartShownInTheProgramLanguagesFormAndTheProfileUntouched) {
    // A German desktop: its date separators.
    testsupport::Gebietsschema ort("de_DE.UTF-8");
    ASSERT_TRUE(ort.ok());
    ASSERT_TRUE(Qtsprache::Anwenden(7));
    Profil("d.pas", "Kopiermodus=5\nLastStart=453000000000000\n");
    const std::string vorher = ReadFile(ordner + "d.pas");
    Ctx().Options.Format.DatumZeit = "dd/mm/yyyy hh:nn:ss";
    modMainAll::StoreSettings("Optionen", "PL_Lstart", "1");
    Laden();
    // The "/" in the format stands for the locale's date separator, so the value that gives
    // 09/01/2024 under the C locale gives 09.01.2024 here.
    EXPECT_EQ(Texte(2)[1], "09.01.2024 00:00:00");
    EXPECT_EQ(ReadFile(ordner + "d.pas"), vorher);
}

TEST_F(ProfillisteTest, OpenGroupsAndTicksSurviveARestart) {
    modMainAll::StoreSettings("Optionen", "ProfilAktiviertMerken", "1");
    // Has to be created by hand since no profile is written into it. An expanded group without
    // rows must not be remembered as open.
    std::filesystem::create_directories(ordner + "leer");
    Profil("g/h/x.pas");
    Profil("g/y.pas");
    Profil("z.pas");
    Laden();
    QTreeView* v = fenster->tvwPL;
    ProfillisteModel* m = Model();
    Modelltester pruefer(m);
    QStandardItem* g = m->ZeileVonPfad(ordner + "g/");
    QStandardItem* h = m->ZeileVonPfad(ordner + "g/h/");
    QStandardItem* leer = m->ZeileVonPfad(ordner + "leer/");
    v->expand(g->index());
    v->expand(leer->index());
    h->setCheckState(Qt::Checked);
    m->ZeileVonPfad(ordner + "g/y.pas")->setCheckState(Qt::Checked);
    // Plays the program's end. The settings are checked after it, and the second Laden() starts
    // from them.
    fenster->Init_Exit_Tolvane();
    EXPECT_EQ(modMainAll::GetSettings("Pliste", ordner + "g/"), "-1");
    // The fallback "nichts" comes back only when there is no entry, which tells a missing entry
    // from a stored empty or 0 value.
    EXPECT_EQ(modMainAll::GetSettings("Pliste", ordner + "leer/", "nichts"), "nichts");
    EXPECT_EQ(modMainAll::GetSettings("Pliste", ordner + "g/h/", "nichts"), "nichts");
    EXPECT_EQ(modMainAll::GetSettings("PlisteChecked", ordner + "g/h/"), "-1");
    EXPECT_EQ(modMainAll::GetSettings("PlistePaktiv", ordner + "g/y.pas"), "-1");
    EXPECT_EQ(modMainAll::GetSettings("PlistePaktiv", ordner + "z.pas", "nichts"), "nichts");

    // "1" ticks no profile, while a group takes any number other than 0.
    modMainAll::StoreSettings("PlistePaktiv", ordner + "z.pas", "1");
    modMainAll::StoreSettings("PlisteChecked", ordner + "leer/", "1");
    Laden();
    // The second Laden() destroyed the first window, so the view and model have to be fetched
    // again.
    m = Model();
    v = fenster->tvwPL;
    EXPECT_TRUE(v->isExpanded(m->ZeileVonPfad(ordner + "g/")->index()));
    EXPECT_FALSE(v->isExpanded(m->ZeileVonPfad(ordner + "leer/")->index()));
    EXPECT_TRUE(ProfillisteModel::Angehakt(m->ZeileVonPfad(ordner + "g/h/")));
    EXPECT_TRUE(ProfillisteModel::Angehakt(m->ZeileVonPfad(ordner + "leer/")));
    EXPECT_TRUE(ProfillisteModel::Angehakt(m->ZeileVonPfad(ordner + "g/y.pas")));
    EXPECT_FALSE(ProfillisteModel::Angehakt(m->ZeileVonPfad(ordner + "z.pas")));

    // Opening the groups of ticked rows opens every ancestor.
    m->ZeileVonPfad(ordner + "g/h/x.pas")->setCheckState(Qt::Checked);
    modProfilliste::Profilliste_ShowAlleAktivierteProfile(v, m);
    // Group g was already open after the restart, whereas h had no stored open state, so h is the
    // row that shows the call at work.
    EXPECT_TRUE(v->isExpanded(m->ZeileVonPfad(ordner + "g/h/")->index()));
    EXPECT_TRUE(v->isExpanded(m->ZeileVonPfad(ordner + "g/")->index()));
}

TEST_F(ProfillisteTest, ReloadKeepsTheSelectedProfileByPath) {
    Profil("b.pas");
    Profil("c.pas");
    Laden();
    QTreeView* v = fenster->tvwPL;
    v->setCurrentIndex(Model()->ZeileVonPfad(ordner + "c.pas")->index());
    // The new file sorts first and moves c.pas from row 2 to row 3. A selection kept by row number
    // would land on b.pas.
    Profil("a.pas");
    modProfilliste::Profilliste_Neu_Laden(v, Model());
    EXPECT_EQ(v->currentIndex().data(ProfillisteModel::PfadRole).toString().toStdString(), ordner + "c.pas");
    // The root row plus three profiles.
    EXPECT_EQ(Texte().size(), 4);
}

TEST_F(ProfillisteTest, AMissingFolderGivesTheRootRowAlone) {
    // SetUp() created the folder, so it is removed again before the window loads.
    std::filesystem::remove_all(ordner);
    Laden();
    EXPECT_EQ(Texte(), QStringList{"Profile:"});
}

} // namespace

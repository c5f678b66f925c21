// The profile editor as the main window opens it with its own services: a new profile made and
// filled in the editor and previewed, every way to the editor on the selected row (never a
// second editor), the previous and next profile of the list, the template, the QuickSync
// profile and a profile that cannot be read.
#include "TestSupport.h"
#include "WindowTest.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "ui/report/ReportModel.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/mainwindow/HauptmenueBefehle.h"
#include "ui/mainwindow/Hauptmenueseite.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/report/ReportFenster.h"
#include "ui/profileeditor/FilterOrdnerModel.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmFilter.h"
#include "ui/profileeditor/frmFilterHinzufuegen.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace testsupport;
namespace P = ProfilBefehl;

namespace {

// The watchers of a test; they go with it.
QObject*& Waechter() {
    // Handed out by reference, so that SetUp and TearDown can replace the one pointer; between
    // tests it is null.
    static QObject* w = nullptr;
    return w;
}

// Looks through the whole tree below eltern, one level per call, and stops at the first row whose
// name equals the text in full. Children hang on column 0, so the name's index is moved there with
// siblingAtColumn before the search goes down. For "bericht.txt" in a folder under a top row, the
// third call finds it and true passes back up.
bool Enthaelt(const QAbstractItemModel* m, const QModelIndex& eltern, const QString& text) {
    for (int r = 0; r < m->rowCount(eltern); ++r) {
        const QModelIndex i = m->index(r, ReportModel::SpalteName, eltern);
        if (i.data().toString() == text || Enthaelt(m, i.siblingAtColumn(0), text)) return true;
    }
    return false;
}

// Holds the window, the messages shown so far and a temporary tree for source and target folders.
// A test first writes its profiles, then calls Zeigen, since Form_Load fills the list; a file
// written later needs Init_Profilliste.
class ProfileditorRahmenHauptfenster : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Waechter() = new QObject;
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        MakeDirs(Ctx().ProfilOrdner);
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
        // Each new profile is therefore named "Daten" and is looked for as Daten.pas.
        Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string("Daten"); });
    }
    void TearDown() override {
        // Watchers first, so that no callback meets a window being taken down; the window next,
        // while the handlers can still answer it; then the handlers, which refer to this fixture.
        delete Waechter();
        Waechter() = nullptr;
        fenster.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        Unicode::SetInputBoxHandler(nullptr);
        DataFolderTest::TearDown();
    }
    frmMain& Zeigen() {
        fenster = std::make_unique<frmMain>(std::make_shared<Hauptfensterdienste>());
        fenster->Form_Load();
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        return *fenster;
    }
    // Takes a path relative to the profile folder, "" being the folder's own row, and returns null
    // if there is no such row. This helper does not fold case, hence the callers that try two
    // spellings.
    QStandardItem* Zeile(const std::string& rel) const {
        return fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + rel);
    }
    void Waehlen(const std::string& rel) {
        QStandardItem* z = Zeile(rel);
        ASSERT_TRUE(z) << rel;
        fenster->tvwPL->setCurrentIndex(z->index());
        fenster->tvwPL->selectionModel()->select(z->index(), QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    }
    // Chooses `ordner` in the folder chooser through its path box.
    static void Waehle(frmFileFolderDialog* d, const std::string& ordner) {
        d->findChild<QLineEdit*>("txtPfad")->setText(QString::fromStdString(ordner));
        QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    }
    std::unique_ptr<frmMain> fenster;
    std::vector<std::string> meldungen;
    TempDir baum;
};

TEST_F(ProfileditorRahmenHauptfenster, NeuesProfilImEditorFuellenUndVorschauen) {
    WriteFile(baum / "quelle/bericht.txt", "inhalt");
    MakeDirs(baum / "ziel");
    // Straight into the editor: the new-profile wizard switched off.
    modMainAll::StoreSettings("Optionen", "Profilassistent", "0");
    frmMain& w = Zeigen();
    Waehlen("");
    bool ok = false;
    // The steps form a chain: the editor opens, the first chooser takes the source, the second the
    // target, then the rows are counted and OK is clicked. A step arms the watcher for the next
    // dialog and opens that dialog through a zero timer, so the callback returns before another
    // modal dialog comes up.
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        EXPECT_EQ(pe->m_sProfilname, "Daten");
        pe->Steuer<QRadioButton>("optKopierModus(3)")->click();
        // pe is copied into the capture because the outer callback, whose parameter it is, has
        // returned by the time this one runs.
        BeimOeffnen<frmFileFolderDialog>(Waechter(), [&, pe](frmFileFolderDialog* d) {
            Waehle(d, baum / "quelle");
            // Armed after the first chooser has been answered, because both choosers are of the
            // same type.
            BeimOeffnen<frmFileFolderDialog>(Waechter(), [&, pe](frmFileFolderDialog* d2) {
                Waehle(d2, baum / "ziel");
                // Deferred so that the second chooser has closed and its folder is in the list
                // before the rows are counted.
                QTimer::singleShot(0, pe, [&, pe] {
                    ok = pe->m_Ordnerseite->m_Ordner[0]->rowCount() == 1 && pe->m_Ordnerseite->m_Ordner[1]->rowCount() == 1;
                    pe->cmdMain[0]->click();
                });
                return true;
            });
            QTimer::singleShot(0, pe, [pe] { pe->m_Ordnerseite->cbrOrdner2->Ausloesen(1); });
            return true;
        });
        QTimer::singleShot(0, pe, [pe] { pe->m_Ordnerseite->cbrOrdner1->Ausloesen(1); });
        return true;
    });
    w.cbrProfil_Execute(P::NeuesProfil);
    // Set in the last step of the chain, so it also stays false when an earlier step never
    // happened.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
    EXPECT_FALSE(w.findChild<frmPE*>());
    const std::string datei = Ctx().ProfilOrdner + "Daten.pas";
    EXPECT_EQ(z_INI::ProfileGetItemW("Allgemein", "Kopiermodus", "", datei), "3");
    EXPECT_EQ(z_INI::ProfileGetItemW("Quellordner", "Q0", "", datei), baum / "quelle/");
    EXPECT_EQ(z_INI::ProfileGetItemW("Quellordner", "Q0Check", "", datei), "-1"); // the file's "true"
    EXPECT_EQ(z_INI::ProfileGetItemW("Zielordner", "Z0", "", datei), baum / "ziel/");
    EXPECT_EQ(z_INI::ProfileGetItemW("Zielordner", "Z0Check", "", datei), "-1");
    QStandardItem* z = Zeile("daten.pas") ? Zeile("daten.pas") : Zeile("Daten.pas");
    ASSERT_TRUE(z);
    EXPECT_EQ(ProfillisteModel::Zelle(z, 1)->text(), "Synchronisieren");

    // Cutting the profile folder off the row's path gives a relative path in the spelling the list
    // uses: "/p/daten.pas" with the folder "/p/" gives "daten.pas".
    Waehlen(ProfillisteModel::Pfad(z).substr(Ctx().ProfilOrdner.size()));
    w.cbrProfil_Execute(P::Kopiervorschau);
    // The run outlives the command, so events are handled for up to 20 seconds until it ends;
    // reading the report earlier could miss rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.LaufAktiv(); }, 20000));
    EXPECT_TRUE(Enthaelt(w.m_Report->tvwR[0]->model(), {}, "bericht.txt"));
}

TEST_F(ProfileditorRahmenHauptfenster, JederWegOeffnetDieAuswahlNurEinmal) {
    for (const char* p : {"Eins", "Zwei"})
        WriteFile(Ctx().ProfilOrdner + p + ".pas",
                  "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=/q/\nQ0Check=1\n"
                  "[Zielordner]\nZ0=/z/\nZ0Check=1\n");
    frmMain& w = Zeigen();
    Waehlen("Zwei.pas");
    std::vector<std::string> geoeffnet;
    int seite = -1;
    // Arms one watcher and is called again before each way to the editor. The callback notes name
    // and page, tries to open a second editor from inside the first, then cancels.
    auto schliessen = [&] {
        BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
            geoeffnet.push_back(pe->m_sProfilname);
            seite = pe->m_EigenschaftNr;
            // A second way to the editor while it is open does nothing.
            int zeile = -1;
            w.Profil_ShowPE(false, zeile, 0, -1);
            w.Profil_VorgabeBearbeiten();
            EXPECT_EQ(w.findChildren<frmPE*>().size(), 1u);
            pe->cmdMain[1]->click();
            return true;
        });
    };
    schliessen();
    w.cbrProfil_Execute(P::Profileigenschaften);
    schliessen();
    w.m_ProfillisteBefehle->tvwPL_ItemDblClick(Zeile("Zwei.pas") ? Zeile("Zwei.pas")->index()
                                                                 : Zeile("zwei.pas")->index());
    schliessen();
    w.Hauptfenster_Menu(18);
    // The loop gives 200 and 219, then stops at 238.
    for (int id = 200; id <= 219; id += 19) {
        schliessen();
        w.cbrProfil_Execute(id);
    }
    // Command, double click, menu and the two ids make five openings, and each has to show the
    // selected "Zwei", not "Eins".
    EXPECT_EQ(geoeffnet, std::vector<std::string>(5, "Zwei"));
    // A page the tree does not hold opens on the tree's first page node.
    schliessen();
    int zeile = -1;
    w.Profil_ShowPE(false, zeile, 0, 17);
    EXPECT_EQ(seite, 2);
    EXPECT_GT(zeile, 0);
    EXPECT_FALSE(w.findChild<frmPE*>());
}

// The profile folder's row and a group row have no properties: the main menu's entry and the
// profile bar's command do nothing for them (no editor, no message); a profile row opens.
TEST_F(ProfileditorRahmenHauptfenster, EigenschaftenNurFuerEinProfil) {
    // The subfolder gives the list a group row besides the folder's own row.
    WriteFile(Ctx().ProfilOrdner + "Gruppe/Eins.pas",
              "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=/q/\nQ0Check=1\n[Zielordner]\nZ0=/z/\nZ0Check=1\n");
    frmMain& w = Zeigen();
    QLabel* eintrag = w.Menueseite().lblHauptmenu(HauptmenueEintrag::Profileigenschaften);
    ASSERT_TRUE(eintrag);
    // Only a release is sent, to the label itself. sendEvent delivers it at once, so the label has
    // handled it when klicken returns.
    const auto klicken = [&] {
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), eintrag->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(eintrag, &los);
    };
    std::vector<std::string> geoeffnet;
    for (const std::string& zeile : {std::string(""), std::string("gruppe/")}) {
        SCOPED_TRACE(zeile);
        Waehlen(Zeile(zeile) ? zeile : "Gruppe/");
        // No editor is expected in this loop. The watcher is armed all the same, so that one
        // opened by mistake is noted and closed instead of holding the test up.
        BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
            geoeffnet.push_back(pe->m_sProfilname);
            pe->cmdMain[1]->click();
            return true;
        });
        ASSERT_TRUE(eintrag->isEnabled());
        klicken();
        w.cbrProfil_Execute(P::Profileigenschaften);
        // Gives an editor opened through a queued event the chance to appear before the checks.
        QCoreApplication::processEvents();
        EXPECT_TRUE(geoeffnet.empty()) << testing::PrintToString(geoeffnet);
        EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
    }
    // A profile row opens it.
    Waehlen(Zeile("Gruppe/Eins.pas") ? "Gruppe/Eins.pas" : "gruppe/eins.pas");
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        geoeffnet.push_back(pe->m_sProfilname);
        pe->cmdMain[1]->click();
        return true;
    });
    klicken();
    EXPECT_EQ(geoeffnet, std::vector<std::string>{"Eins"});
}

TEST_F(ProfileditorRahmenHauptfenster, VorherigesUndNaechstesProfilDerListe) {
    for (const char* p : {"G1/a", "G2/b", "c", "d"})
        WriteFile(Ctx().ProfilOrdner + p + ".pas",
                  "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=/q/\nQ0Check=1\n"
                  "[Zielordner]\nZ0=/z/\nZ0Check=1\n");
    frmMain& w = Zeigen();
    auto zeile = [&](const char* rel) {
        return fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + rel);
    };
    // With G1 open and G2 closed the displayed profiles are a, c and d; b is in the list but
    // hidden.
    w.tvwPL->expand(zeile("G1/")->index());
    w.tvwPL->collapse(zeile("G2/")->index());
    Waehlen("G1/a.pas");
    std::vector<std::string> namen;
    std::string fortschritt;
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        pe->cmdUpDown_Click(0); // the first displayed profile: nothing
        namen.push_back(pe->m_sProfilname);
        pe->cmdUpDown_Click(1); // passes over the collapsed group
        namen.push_back(pe->m_sProfilname);
        // Ticked: a change is saved before the switch.
        pe->chkProfilwechselSpeichern->setChecked(true);
        // The click turns the option over, whatever it was, and the new state is kept as the text
        // the file should hold: "1" or "0".
        pe->Steuer<QCheckBox>("chkOptStandard(3)")->click();
        EXPECT_TRUE(pe->Geaendert());
        fortschritt = pe->Steuer<QCheckBox>("chkOptStandard(3)")->isChecked() ? "1" : "0";
        pe->cmdUpDown_Click(1);
        namen.push_back(pe->m_sProfilname);
        pe->cmdUpDown_Click(1); // the last one: no wrap-around
        namen.push_back(pe->m_sProfilname);
        pe->cmdUpDown_Click(0);
        pe->cmdUpDown_Click(0);
        namen.push_back(pe->m_sProfilname);
        pe->cmdMain[1]->click();
        return true;
    });
    int z = -1;
    w.Profil_ShowPE(false, z, 0, -1);
    // Traced: up from a stays on a, down gives c, down saves c and gives d, down again stays on d,
    // two steps up end on a.
    EXPECT_EQ(namen, (std::vector<std::string>{"a", "c", "d", "d", "a"}));
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "Fortschrittsanzeige", "", Ctx().ProfilOrdner + "c.pas"),
              fortschritt);
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "Fortschrittsanzeige", "", Ctx().ProfilOrdner + "d.pas"),
              "");
    EXPECT_EQ(ProfillisteModel::Pfad(w.m_ProfillisteBefehle->Auswahl()), Ctx().ProfilOrdner + "G1/a.pas");
}

TEST_F(ProfileditorRahmenHauptfenster, VorlageQuickSyncUndUnlesbaresProfil) {
    frmMain& w = Zeigen();
    std::string titel;
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        titel = pe->windowTitle().toStdString();
        pe->cmdMain[0]->click();
        return true;
    });
    w.cbrProfil_Execute(P::Vorlage);
    EXPECT_EQ(titel, "Vorlage für neue Profile");
    EXPECT_TRUE(meldungen.empty()); // no folder notice for the template
    EXPECT_FALSE(w.m_PE_AssiNichtVerwenden);
    const std::string t = Ctx().Datapath + "/template.pas";
    // A line counts when it holds "=", so section headings are left out and only the keys are
    // counted.
    int keys = 0;
    for (const std::string& l : ReadLines(t))
        keys += l.find('=') != std::string::npos;
    EXPECT_EQ(keys, 4);
    EXPECT_EQ(z_INI::ProfileGetItemW("Allgemein", "Kopiermodus", "", t), "0");
    // The default "-" tells two cases apart: a missing key would give "-", while "" means the key
    // is there with an empty value.
    EXPECT_EQ(z_INI::ProfileGetItemW("Zielordner", "Z0", "-", t), "");

    WriteFile(Ctx().QuickSyncProfil, "[Allgemein]\nKopiermodus=1\n");
    bool gezeigt = false;
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        gezeigt = pe->m_sProfilname == "QuickSync";
        pe->cmdMain[1]->click();
        return true;
    });
    EXPECT_TRUE(w.Dienste()->QuickSyncProfilEditieren());
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);

    // A profile that cannot be read: the message, and no window is left.
    WriteFile(Ctx().ProfilOrdner + "Kaputt.pas", "[Allgemein]\nKopiermodus=1\n");
    // The window was loaded before this file was written, so the list is read again to get a row
    // for it.
    w.m_Profilliste->Init_Profilliste(Ctx().ProfilOrdner, false);
    Waehlen("Kaputt.pas");
    // Removed only after its row is selected: the list still offers the profile while the editor
    // finds no file to load.
    std::remove((Ctx().ProfilOrdner + "Kaputt.pas").c_str());
    // Emptied so that the comparison below proves exactly one message from this command.
    meldungen.clear();
    w.cbrProfil_Execute(P::Profileigenschaften);
    EXPECT_EQ(meldungen,
              std::vector<std::string>{
                  "Es ist ein Fehler beim Laden des Profils aufgetreten. Der Vorgang wird abgebrochen"});
    EXPECT_FALSE(w.findChild<frmPE*>());
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the filter tests a suite name of their own while they
// share its set-up and helpers.
class ProfileditorFilterHauptfenster : public ProfileditorRahmenHauptfenster {};

// A double click opens the editor; page 6 "Texteingabe" takes "*.tmp" into the file filters and the
// history, OK saves it, and the preview of the profile filters the file.
TEST_F(ProfileditorFilterHauptfenster, TexteingabeFiltertDieVorschau) {
    WriteFile(baum / "quelle/a.tmp", "weg");
    WriteFile(baum / "quelle/b.txt", "bleibt");
    MakeDirs(baum / "ziel");
    const std::string datei = Ctx().ProfilOrdner + "Daten.pas";
    // "/" binds tighter than "+", so each path is put together before it is joined to the text.
    // The file must be there before Zeigen fills the list.
    WriteFile(datei, "[Allgemein]\nKopiermodus=0\n[Quellordner]\nQ0=" + baum / "quelle/" +
                         "\nQ0Check=-1\n[Zielordner]\nZ0=" + baum / "ziel/" + "\nZ0Check=-1\n");
    frmMain& w = Zeigen();
    QStandardItem* z = Zeile("Daten.pas") ? Zeile("Daten.pas") : Zeile("daten.pas");
    ASSERT_TRUE(z);
    bool eingegeben = false;
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        pe->chkExpertenmodus->setChecked(true);
        pe->GeheZuSeite(6);
        BeimOeffnen<frmFilterHinzufuegen>(Waechter(), [&, pe](frmFilterHinzufuegen* d) {
            d->txtFilter->clear();
            QTest::keyClicks(d->txtFilter, "*.tmp");
            QTest::mouseClick(d->cmdHinzufuegen, Qt::LeftButton);
            // Read while the dialog is still open: the editor behind it must still be on page 6.
            eingegeben = pe->m_EigenschaftNr == 6;
            // Rejecting does not take the filter back; cmdHinzufuegen has already handed it over,
            // as the saved F0 shows.
            d->reject();
            QTimer::singleShot(0, pe, [pe] { pe->cmdMain[0]->click(); });
            return true;
        });
        QTimer::singleShot(
            0, pe, [pe] { qobject_cast<QPushButton*>(pe->Steuerelement("cmdFilterPhraseNEU(0)"))->click(); });
        return true;
    });
    w.m_ProfillisteBefehle->tvwPL_ItemDblClick(z->index());
    EXPECT_TRUE(eingegeben);
    EXPECT_FALSE(w.findChild<frmPE*>());
    EXPECT_EQ(z_INI::ProfileGetItemW("FilterDateien", "F0", "", datei), "*.tmp");
    EXPECT_EQ(z_INI::ProfileGetItemW("FilterDateien", "F0Check", "", datei), "-1"); // the file's "true"
    EXPECT_EQ(frmFilterHinzufuegen::Lesen().at(0), "*.tmp");

    z = Zeile("Daten.pas") ? Zeile("Daten.pas") : Zeile("daten.pas");
    ASSERT_TRUE(z);
    Waehlen(ProfillisteModel::Pfad(z).substr(Ctx().ProfilOrdner.size()));
    w.cbrProfil_Execute(P::Kopiervorschau);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.LaufAktiv(); }, 20000));
    EXPECT_TRUE(Enthaelt(w.m_Report->tvwR[0]->model(), {}, "b.txt"));
    // The report lists a filtered file as such ("Datei gefiltert") and counts it.
    EXPECT_TRUE(Enthaelt(w.m_Report->tvwR[0]->model(), {}, "Dateien gefiltert: 1"));
}

// Page 7 "Filterwizard": the folder "Alt/Archiv" marked in the source tree and taken over becomes
// the profile's folder filter when the editor is closed with OK.
TEST_F(ProfileditorFilterHauptfenster, FilterwizardMarkiertEinenOrdner) {
    // Only Archiv is to be marked; its parent Alt and the folder Neu beside that must not end up
    // as filters.
    MakeDirs(baum / "quelle/Alt/Archiv");
    MakeDirs(baum / "quelle/Neu");
    MakeDirs(baum / "ziel");
    const std::string datei = Ctx().ProfilOrdner + "Daten.pas";
    WriteFile(datei, "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=" + baum / "quelle/" +
                         "\nQ0Check=-1\n[Zielordner]\nZ0=" + baum / "ziel/" + "\nZ0Check=-1\n");
    frmMain& w = Zeigen();
    QStandardItem* z = Zeile("Daten.pas") ? Zeile("Daten.pas") : Zeile("daten.pas");
    ASSERT_TRUE(z);
    bool markiert = false;
    BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
        pe->chkExpertenmodus->setChecked(true);
        pe->GeheZuSeite(7);
        BeimOeffnen<frmFilter>(Waechter(), [&, pe](frmFilter* d) {
            // Gives up with false, leaving the dialog untouched, while the scan runs or the source
            // tree is still empty; item(0) below relies on a row being there.
            if (d->ScanLaeuft() || d->Model(0)->rowCount() == 0) return false;
            FilterOrdnerModel* m = d->Model(0);
            QStandardItem* alt = nullptr;
            // item(0) is the source folder's row; its children are compared by text, so their
            // order does not matter.
            for (int r = 0; r < m->item(0)->rowCount(); ++r)
                if (m->item(0)->child(r)->text() == "Alt") alt = m->item(0)->child(r);
            if (!alt) return false;
            // Opened from the top down, since a row under a closed parent has an empty visualRect
            // and could not be clicked.
            d->tvwR[0]->expand(m->indexFromItem(m->item(0)));
            d->tvwR[0]->expand(alt->index());
            QStandardItem* archiv = nullptr;
            for (int r = 0; r < alt->rowCount(); ++r)
                if (alt->child(r)->text() == "Archiv") archiv = alt->child(r);
            if (!archiv) return false;
            // The user's mark: a right click on the folder.
            d->tvwR[0]->scrollTo(archiv->index());
            // Taken after scrollTo because the rectangle is in viewport coordinates and moves with
            // scrolling; the click goes to the viewport for the same reason.
            const QRect rect = d->tvwR[0]->visualRect(archiv->index());
            QTest::mouseClick(d->tvwR[0]->viewport(), Qt::RightButton, {}, rect.center());
            // Read before cmdOK, because the model may not outlive the dialog.
            markiert = FilterOrdnerModel::Markiert(archiv);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            QTimer::singleShot(0, pe, [pe] { pe->cmdMain[0]->click(); });
            return true;
        });
        QTimer::singleShot(0, pe, [pe] { qobject_cast<QPushButton*>(pe->Steuerelement("cmdfilterwizard"))->click(); });
        return true;
    });
    w.m_ProfillisteBefehle->tvwPL_ItemDblClick(z->index());
    EXPECT_TRUE(markiert);
    EXPECT_FALSE(w.findChild<frmPE*>());
    const std::string f0 = z_INI::ProfileGetItemW("FilterOrdner", "F0", "", datei);
    EXPECT_TRUE(f0 == baum / "quelle/Alt/Archiv" || f0 == baum / "quelle/Alt/Archiv/") << f0;
    EXPECT_EQ(z_INI::ProfileGetItemW("FilterOrdner", "F1", "", datei), "");
}

} // namespace

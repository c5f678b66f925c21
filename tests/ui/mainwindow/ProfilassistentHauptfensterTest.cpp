// The new-profile wizard as the main window opens it: a new profile made through the wizard's
// eight pages, handed to the editor, saved, listed and previewed; cancelling still opens the
// editor, and with the wizard switched off the editor opens directly.
#include "TestSupport.h"
#include "WindowTest.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "ui/common/Unicode.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/report/ReportFenster.h"
#include "ui/profileeditor/PAOrdnerbaum.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmPA.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"
#include "ui/report/ReportModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace testsupport;
namespace P = ProfilBefehl;

namespace {

// Drives the new-profile wizard through the real main window and checks which dialogs open, what
// the saved profile file holds and what the preview lists. Each test arms callbacks with
// BeimOeffnen before it runs the command that opens the dialog; the callbacks operate the dialog
// while that command is still running and leave their findings in the test's local variables.
// Message and input boxes are answered by handlers of the fixture. The QObject held here is handed
// to BeimOeffnen with each callback and lives from SetUp to TearDown, so it has to exist before a
// callback is armed.
QObject*& Waechter() {
    static QObject* w = nullptr;
    return w;
}

// Searches depth first for a row whose name cell equals the text exactly. The text is read in
// SpalteName, but the search goes down through column 0, because tree models hang their children
// there. An invalid parent means the top level; a parent without rows gives false.
bool Enthaelt(const QAbstractItemModel* m, const QModelIndex& eltern, const QString& text) {
    for (int r = 0; r < m->rowCount(eltern); ++r) {
        const QModelIndex i = m->index(r, ReportModel::SpalteName, eltern);
        if (i.data().toString() == text || Enthaelt(m, i.siblingAtColumn(0), text)) return true;
    }
    return false;
}

class ProfilassistentHauptfenster : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Waechter() = new QObject;
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        MakeDirs(Ctx().ProfilOrdner);
        // A message box turns into an entry in meldungen and is answered with OK, so nothing waits
        // for a user and a test can demand that none came.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
        // The name is read when the box is asked, so a test sets it just before the command.
        Unicode::SetInputBoxHandler([this](const Unicode::InputBoxAufruf&) { return name; });
        quelle = Ctx().Datapath + "/quelle";
        ziel = Ctx().Datapath + "/ziel";
        WriteFile(quelle + "/bericht.txt", "inhalt");
        MakeDirs(ziel);
    }
    void TearDown() override {
        // The window goes while the handlers are still set, because they answer for it; they
        // capture this fixture, so they are removed before the fixture itself ends.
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
    void Waehlen(QStandardItem* z) {
        fenster->tvwPL->setCurrentIndex(z->index());
        fenster->tvwPL->selectionModel()->select(z->index(), QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    }
    // Tries the name as given, then in lower case: "Neu.pas", then "neu.pas". Only the name is
    // folded, not the folder. The result is null when neither has a row, and Waehlen must not get
    // null.
    QStandardItem* Zeile(const std::string& datei) const {
        QStandardItem* z = fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + datei);
        if (!z) {
            std::string klein = datei;
            for (char& c : klein)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            z = fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + klein);
        }
        return z;
    }
    // The user ticks the node of `pfad`: selects it with a click in its list, then the space key.
    static void Ankreuzen(PAOrdnerbaum* b, const std::string& pfad) {
        // A failed ASSERT leaves this helper only; the calling callback goes on.
        ASSERT_TRUE(b->SelectNode(QString::fromStdString(pfad)));
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    std::unique_ptr<frmMain> fenster;
    std::vector<std::string> meldungen;
    std::string name = "Neu", quelle, ziel;
};

TEST_F(ProfilassistentHauptfenster, NeuesProfilDurchAlleSchritteBisZurVorschau) {
    frmMain& w = Zeigen();
    Waehlen(fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner));
    bool editorVerborgen = false, uebernommen = false;
    // A row count is never negative, so -1 after the run tells that the editor was not reached.
    int quellen = -1, ziele = -1;
    BeimOeffnen<frmPA>(Waechter(), [&](frmPA* pa) {
        // The editor already exists as a child of the main window but has to stay hidden while the
        // wizard is up; without an editor the flag is false.
        frmPE* pe = w.findChild<frmPE*>();
        editorVerborgen = pe && !pe->isVisible();
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(pa->Schritt(), n);
            if (n == 2) {
                // "1:1 Kopie" chosen with the mouse.
                QTreeWidget* vorlagen = pa->tvwKopiermodus[0];
                EXPECT_EQ(vorlagen->topLevelItemCount(), 14);
                QTreeWidgetItem* k1 = vorlagen->topLevelItem(0);
                EXPECT_EQ(k1->data(0, Qt::UserRole).toString(), "k1");
                // The click on row 2 moves the current item away, so the next click has to bring
                // it back to k1.
                QTest::mouseClick(vorlagen->viewport(), Qt::LeftButton, {},
                                  vorlagen->visualItemRect(vorlagen->topLevelItem(2)).center());
                QTest::mouseClick(vorlagen->viewport(), Qt::LeftButton, {},
                                  vorlagen->visualItemRect(k1).center());
                EXPECT_EQ(vorlagen->currentItem(), k1);
            }
            if (n == 4 || n == 5) {
                // Page 4 takes tree 0 and the source folder, page 5 tree 1 and the target.
                PAOrdnerbaum* baum = pa->fvwOrdner[n - 4];
                Ankreuzen(baum, n == 4 ? quelle : ziel);
                // The folder around it has been read before the picture.
                const QModelIndex eltern = baum->GetNode(QString::fromStdString(Ctx().Datapath));
                EXPECT_TRUE(QTest::qWaitFor([&] { return baum->model()->rowCount(eltern) >= 2; }));
                EXPECT_EQ((n == 4 ? pa->lvwQ : pa->lvwZ)->count(), 1);
            }
            Screenshot(pa, QString("frmPA-step%1").arg(n));
            if (n < 8) QTest::mouseClick(pa->cmdForward, Qt::LeftButton);
        }
        // Armed before cmdSave is clicked, as that click brings up the editor.
        BeimOeffnen<frmPE>(Waechter(), [&](frmPE* e) {
            quellen = e->m_Ordnerseite->m_Ordner[0]->rowCount();
            ziele = e->m_Ordnerseite->m_Ordner[1]->rowCount();
            QTest::mouseClick(e->cmdMain[0], Qt::LeftButton);
            return true;
        });
        EXPECT_TRUE(pa->cmdSave->isEnabled());
        QTest::mouseClick(pa->cmdSave, Qt::LeftButton);
        uebernommen = !pa->isVisible();
        return true;
    });
    w.cbrProfil_Execute(P::NeuesProfilAssistent);
    EXPECT_TRUE(editorVerborgen);
    EXPECT_TRUE(uebernommen);
    EXPECT_EQ(quellen, 1);
    EXPECT_EQ(ziele, 1);
    EXPECT_FALSE(w.findChild<frmPE*>());
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);

    const std::string datei = Ctx().ProfilOrdner + "Neu.pas";
    // Drops trailing slashes so that the comparison holds for either spelling: "/d/quelle/"
    // becomes "/d/quelle". A lone "/" stays, because the size must exceed 1.
    auto ohneStrich = [](std::string s) {
        while (s.size() > 1 && s.back() == '/')
            s.pop_back();
        return s;
    };
    EXPECT_EQ(z_INI::ProfileGetItemW("Allgemein", "Kopiermodus", "", datei), "0");
    EXPECT_EQ(ohneStrich(z_INI::ProfileGetItemW("Quellordner", "Q0", "", datei)), quelle);
    EXPECT_EQ(z_INI::ProfileGetItemW("Quellordner", "Q0Check", "", datei), "-1"); // the file's "true"
    EXPECT_EQ(ohneStrich(z_INI::ProfileGetItemW("Zielordner", "Z0", "", datei)), ziel);
    EXPECT_EQ(z_INI::ProfileGetItemW("Zielordner", "Z0Check", "", datei), "-1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Quellordner", "Q1", "", datei), "");
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "KopierroutineAUTO", "", datei), "1");
    QStandardItem* z = Zeile("Neu.pas");
    ASSERT_TRUE(z);
    EXPECT_EQ(ProfillisteModel::Zelle(z, 1)->text(), "1:1 Kopie");

    Waehlen(z);
    w.cbrProfil_Execute(P::Kopiervorschau);
    // The preview goes on after the command returns; qWaitFor handles events meanwhile, and the
    // report is read only once the run has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.LaufAktiv(); }, 20000));
    EXPECT_TRUE(Enthaelt(w.m_Report->tvwR[0]->model(), {}, "bericht.txt"));
}

TEST_F(ProfilassistentHauptfenster, AbbrechenOeffnetDenEditorAusgeschaltetKommtErDirekt) {
    frmMain& w = Zeigen();
    std::vector<std::string> fensterfolge;
    int zeilen = -1;
    BeimOeffnen<frmPA>(Waechter(), [&](frmPA* pa) {
        fensterfolge.push_back("frmPA");
        // Switched off for the future, and cancelled: the editor comes as loaded.
        QTest::mouseClick(pa->chkNichtMehr, Qt::LeftButton, {}, QPoint(6, pa->chkNichtMehr->height() / 2));
        BeimOeffnen<frmPE>(Waechter(), [&](frmPE* pe) {
            fensterfolge.push_back("frmPE");
            // Both lists are counted together; 0 shows that the cancelled wizard handed over no
            // folders.
            zeilen = pe->m_Ordnerseite->m_Ordner[0]->rowCount() + pe->m_Ordnerseite->m_Ordner[1]->rowCount();
            QTest::mouseClick(pe->cmdMain[1], Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(pa->cmdCancel, Qt::LeftButton);
        return true;
    });
    Waehlen(fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner));
    name = "Eins";
    w.cbrProfil_Execute(P::NeuesProfil);
    EXPECT_EQ(fensterfolge, (std::vector<std::string>{"frmPA", "frmPE"}));
    EXPECT_EQ(zeilen, 0);
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "Profilassistent", ""), "0");

    // Now the editor opens at once for a new profile, and for one without folders.
    fensterfolge.clear();
    // Arms one watcher for the next dialog of any kind. Watching QDialog rather than frmPE lets a
    // wizard that comes up by mistake show in fensterfolge, and reject() closes it so that the
    // command can return.
    auto editor = [&] {
        BeimOeffnen<QDialog>(Waechter(), [&](QDialog* d) {
            fensterfolge.push_back(d->metaObject()->className());
            if (auto* pe = qobject_cast<frmPE*>(d))
                QTest::mouseClick(pe->cmdMain[1], Qt::LeftButton);
            else
                d->reject();
            return true;
        });
    };
    editor();
    Waehlen(fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner));
    name = "Zwei";
    w.cbrProfil_Execute(P::NeuesProfil);
    editor();
    // "Eins" was cancelled in both dialogs, yet its row has to be there; it has no folders.
    Waehlen(Zeile("Eins.pas"));
    w.cbrProfil_Execute(P::Profileigenschaften);
    EXPECT_EQ(fensterfolge, (std::vector<std::string>{"frmPE", "frmPE"}));
    // Command 197 asks for the wizard whatever the option says.
    fensterfolge.clear();
    BeimOeffnen<frmPA>(Waechter(), [&](frmPA* pa) {
        fensterfolge.push_back("frmPA");
        // Closing the wizard leads to the editor just as cmdCancel does, so the watcher is armed
        // first.
        editor();
        pa->close();
        return true;
    });
    Waehlen(fenster->m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner));
    name = "Drei";
    w.cbrProfil_Execute(P::NeuesProfilAssistent);
    EXPECT_EQ(fensterfolge, (std::vector<std::string>{"frmPA", "frmPE"}));
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
}

} // namespace

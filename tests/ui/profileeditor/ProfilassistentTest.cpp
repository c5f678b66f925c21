// The new-profile wizard over a loaded editor: its folder trees over the chooser's model, the
// steps and their buttons, the folder and file choice, and the hand-over into the editor.
#include "TestSupport.h"
#include "WindowTest.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/common/FileFolderModel.h"
#include "ui/common/Twips.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/profileeditor/PAOrdnerbaum.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmPA.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QContextMenuEvent>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>

using namespace testsupport;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The user ticks or unticks the node of `pfad` (selected, then the space key).
void Umschalten(PAOrdnerbaum* b, const std::string& pfad) {
    ASSERT_TRUE(b->SelectNode(Q(pfad))) << pfad;
    QTest::keyClick(b, Qt::Key_Space);
}

// The names shown below the node of `pfad` once its folder has been read (all its entries are
// rows of the tree, shown or hidden).
QStringList Sichtbar(PAOrdnerbaum* b, const std::string& pfad) {
    const QModelIndex k = b->GetNode(Q(pfad));
    b->expand(k);
    if (b->model()->canFetchMore(k)) b->model()->fetchMore(k);
    QDir::Filters f = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::System;
    if (b->ShowFiles()) f |= QDir::Files;
    const int alle = static_cast<int>(QDir(Q(pfad)).entryList(f).size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->model()->rowCount(k) == alle; })) << pfad;
    QStringList namen;
    for (int r = 0; r < b->model()->rowCount(k); ++r)
        if (!b->isRowHidden(r, k)) namen << b->model()->index(r, 0, k).data().toString();
    namen.sort();
    return namen;
}

QStringList Eintraege(QListWidget* l, bool nurAngekreuzt = false) {
    QStringList t;
    for (int r = 0; r < l->count(); ++r)
        if (!nurAngekreuzt || l->item(r)->checkState() == Qt::Checked) t << l->item(r)->text();
    return t;
}

QStringList Filter(frmPE& pe, const char* liste) {
    QStringList t;
    auto* l = pe.Steuer<QListWidget>(liste);
    for (int r = 0; l && r < l->count(); ++r)
        if (l->item(r)->checkState() == Qt::Checked) t << l->item(r)->text();
    t.sort(); // the editor keeps its filter lists sorted
    return t;
}

class Profilassistent : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        MakeDirs(Ctx().ProfilOrdner);
        // The help pages beside the program.
        Ctx().ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
        pfad = Ctx().ProfilOrdner + "Neu.pas";
        WriteFile(pfad, "[Allgemein]\nKopiermodus=1\n");
        wurzel = Ctx().Datapath + "/baum";
        for (const char* d : {"daten/a", "daten2", "ziel", "dokumente"})
            MakeDirs(wurzel + "/" + d);
        WriteFile(wurzel + "/daten/eins.txt", "1");
        WriteFile(wurzel + "/daten/a/zwei.txt", "2");
        WriteFile(wurzel + "/daten2/drei.txt", "3");
        // The documents folder of this user is a folder template.
        WriteFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs",
                  "XDG_DOCUMENTS_DIR=\"" + wurzel + "/dokumente\"\n");
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            hilfe.push_back(url.substr(url.rfind('/') + 1));
            return true;
        });
    }
    void TearDown() override {
        Unicode::SetMsgBoxHandler(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        DataFolderTest::TearDown();
    }
    std::string pfad, wurzel;
    std::vector<std::string> meldungen, hilfe;
};

TEST_F(Profilassistent, BaumUeberDemDateimodellImModelltester) {
    // The chooser's model on its own: ticks stand for their subtree.
    {
        FileFolderModel m;
        // The tester walks every folder it can reach: only the way to the fixture is shown.
        QStringList namen = Q(wurzel).split('/', Qt::SkipEmptyParts);
        namen << "daten"
              << "a"
              << "neu"
              << "eins.txt";
        m.Dateisystem()->setFilter(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
        m.Dateisystem()->setNameFilters(namen);
        m.Dateisystem()->setNameFilterDisables(false);
        Modelltester t(&m);
        m.SetCheckboxes(true);
        m.Dateisystem()->setRootPath(Q(wurzel));
        const QModelIndex daten = m.IndexVon(Q(wurzel + "/daten"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.rowCount(daten) == 2; }));
        EXPECT_TRUE(m.setData(daten, Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(m.IndexVon(Q(wurzel + "/daten/a")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_FALSE(m.Ankreuzen(Q(wurzel + "/daten/a"), false));
        MakeDirs(wurzel + "/daten/neu");
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.rowCount(daten) == 3; }));
    }
    // The wizard's tree: "Computer" without a path above "/" and the home folder; single ticks.
    PAOrdnerbaum b;
    PAOrdnerbaumModel* m = b.Model();
    const QModelIndex computer = m->index(0, 0);
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(computer.data().toString(), "Computer");
    EXPECT_TRUE(m->Pfad(computer).isEmpty());
    EXPECT_FALSE(m->flags(computer) & Qt::ItemIsUserCheckable);
    ASSERT_GE(m->rowCount(computer), 1);
    EXPECT_EQ(m->Pfad(m->index(0, 0, computer)), "/");
    bool heim = false;
    for (int r = 0; r < m->rowCount(computer); ++r)
        heim |= m->Pfad(m->index(r, 0, computer)) == QDir::homePath();
    EXPECT_TRUE(heim || QDir::homePath() == "/");
    // The tester walks every folder it can reach: the fixture twice below "Computer", once
    // whole and once from one of its folders.
    m->SetEintraege({{"baum", Q(wurzel)}, {"daten", Q(wurzel + "/daten")}});
    Modelltester t(m);
    EXPECT_EQ(m->rowCount(computer), 2);
    EXPECT_EQ(m->IndexVon(Q(wurzel + "/daten/a")).parent().parent(), computer);

    std::vector<QString> getickt;
    QObject::connect(&b, &PAOrdnerbaum::NodeChecked, [&](const QString& p, bool an) {
        if (an) getickt.push_back(p);
    });
    Umschalten(&b, wurzel + "/daten");
    Umschalten(&b, wurzel + "/daten/a");
    EXPECT_EQ(getickt, (std::vector<QString>{Q(wurzel + "/daten"), Q(wurzel + "/daten/a")}));
    EXPECT_EQ(b.CheckedNodes(), (QStringList{Q(wurzel + "/daten"), Q(wurzel + "/daten/a")}));
    // The program's tick raises nothing; a tick below stays when the folder above goes.
    b.SetChecked(Q(wurzel + "/daten"), false);
    EXPECT_EQ(getickt.size(), 2u);
    EXPECT_EQ(b.CheckedNodes(), QStringList{Q(wurzel + "/daten/a")});
    EXPECT_EQ(b.GetNode(Q(wurzel + "/daten/a")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Folders come and go while the tree is open; files stay out unless shown.
    EXPECT_EQ(Sichtbar(&b, wurzel + "/daten"), (QStringList{"a", "neu"}));
    b.SetShowFiles(true);
    b.DateiZeigen = [](const QString& p) { return p.endsWith("eins.txt"); };
    b.DateienPruefen();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Sichtbar(&b, wurzel + "/daten") == QStringList({"a", "eins.txt", "neu"});
    }));
    ASSERT_TRUE(b.SelectNode(Q(wurzel + "/daten")));
    EXPECT_TRUE(b.CreateNewFolder("Neuer Ordner", false));
    EXPECT_EQ(b.SelectedPath(), Q(wurzel + "/daten/Neuer Ordner"));
    // A folder that one entry shows gets rows inserted and removed, one that both show a new layout.
    MakeDirs(wurzel + "/extra");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Sichtbar(&b, wurzel).contains("extra"); }, 8000));
    QDir(Q(wurzel + "/extra")).removeRecursively();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Sichtbar(&b, wurzel).contains("extra"); }, 8000));
    QDir(Q(wurzel + "/daten/a")).removeRecursively();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !b.GetNode(Q(wurzel + "/daten/a")).isValid(); }, 8000));
    b.ResetToDesktop();
    EXPECT_EQ(b.currentIndex(), computer);
}

TEST_F(Profilassistent, SchritteKnoepfeHilfeUndNichtMehr) {
    frmPE pe("Neu", pfad, nullptr);
    frmPA pa(pe);
    pa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pa));
    const std::vector<std::pair<QString, QString>> kopf = {
        {"Schritt 1 von 8", "Informationen"},
        {"Schritt 2 von 8", "Kopiermodus festlegen"},
        {"Schritt 3 von 8", "Ordnervorlage für den Quellordner auswählen (Optional)"},
        {"Schritt 4 von 8", "Quellordner auswählen"},
        {"Schritt 5 von 8", "Zielordner auswählen"},
        {"Schritt 6 von 8", "Ordner ausschließen (Optional)"},
        {"Schritt 7 von 8", "Dateien filtern (Optional)"},
        {"Schritt 8 von 8", "Optionen auswählen (Optional)"},
    };
    const char* themen[8] = {"#p", "#p2", "#p1", "#pq", "#pz", "#p3", "#pf", "#po"};
    EXPECT_EQ(pa.Schritt(), 1);
    EXPECT_FALSE(pa.cmdBack->isEnabled());
    EXPECT_FALSE(pa.cmdSave->isEnabled());
    // The list names the steps that follow by their numbers in the header.
    EXPECT_EQ(pa.tvwKopiermodus[1]->topLevelItem(0)->text(0), "2. Kopiermodus festlegen");
    EXPECT_EQ(pa.tvwKopiermodus[1]->topLevelItem(6)->text(0), "8. Optionen auswählen (Optional)");
    // The wizard is switched off at once, and on again.
    QTest::mouseClick(pa.chkNichtMehr, Qt::LeftButton, {}, QPoint(6, pa.chkNichtMehr->height() / 2));
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "Profilassistent", ""), "0");
    QTest::mouseClick(pa.chkNichtMehr, Qt::LeftButton, {}, QPoint(6, pa.chkNichtMehr->height() / 2));
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "Profilassistent", ""), "1");
    for (uint8_t n = 1; n <= 8; ++n) {
        if (n > 1 && pa.cmdForward->isEnabled()) QTest::mouseClick(pa.cmdForward, Qt::LeftButton);
        if (n == 4) {
            // Sources first: "Weiter >>" waits for a ticked source, and comes back unticked.
            EXPECT_FALSE(pa.cmdForward->isEnabled());
            EXPECT_TRUE(pa.cmdNewFolder->isEnabled());
            Umschalten(pa.fvwOrdner[0], wurzel + "/daten");
            EXPECT_TRUE(pa.cmdForward->isEnabled());
            Umschalten(pa.fvwOrdner[0], wurzel + "/daten");
            EXPECT_FALSE(pa.cmdForward->isEnabled());
            EXPECT_TRUE(Eintraege(pa.lvwQ).isEmpty());
            Umschalten(pa.fvwOrdner[0], wurzel + "/daten");
            EXPECT_FALSE(pa.cmdSave->isEnabled());
        }
        if (n == 5) {
            EXPECT_FALSE(pa.cmdForward->isEnabled());
            Umschalten(pa.fvwOrdner[1], wurzel + "/ziel");
            EXPECT_TRUE(pa.cmdForward->isEnabled());
            EXPECT_TRUE(pa.cmdSave->isEnabled());
        }
        EXPECT_EQ(pa.Schritt(), n);
        EXPECT_EQ(pa.lblStep->text(), kopf[n - 1].first);
        EXPECT_EQ(pa.lblStepInfo->text(), kopf[n - 1].second);
        EXPECT_EQ(pa.cmdNewFolder->isEnabled(), n == 4 || n == 5) << int(n);
        QTest::mouseClick(pa.cmdHelp, Qt::LeftButton);
        ASSERT_FALSE(hilfe.empty());
        EXPECT_EQ(hilfe.back(), std::string("b_profilassistent.htm") + themen[n - 1]) << int(n);
    }
    EXPECT_FALSE(pa.cmdForward->isEnabled());
    // The options page: keeping data chooses the backup folder, unticked both choices rest.
    EXPECT_TRUE(pa.optDatenLoeschen[0]->isChecked());
    QTest::mouseClick(pa.chkPassiOptionen[1], Qt::LeftButton, {},
                      QPoint(6, pa.chkPassiOptionen[1]->height() / 2));
    EXPECT_TRUE(pa.optDatenLoeschen[1]->isChecked());
    QTest::mouseClick(pa.chkPassiOptionen[3], Qt::LeftButton, {},
                      QPoint(6, pa.chkPassiOptionen[3]->height() / 2));
    EXPECT_FALSE(pa.optDatenLoeschen[0]->isEnabled());
    EXPECT_TRUE(pa.optDatenLoeschen[1]->isChecked());

    // Unticking the only source in its list leaves the buttons until the next evaluation.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(pa.cmdBack, Qt::LeftButton);
    EXPECT_EQ(pa.Schritt(), 4);
    pa.lvwQ->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(pa.fvwOrdner[0]->IsChecked(Q(wurzel + "/daten")));
    EXPECT_TRUE(pa.cmdSave->isEnabled());
    QTest::mouseClick(pa.cmdForward, Qt::LeftButton);
    EXPECT_FALSE(pa.cmdForward->isEnabled());
    EXPECT_FALSE(pa.cmdSave->isEnabled());

    // A new folder takes the first free name below the selected one and is not ticked.
    MakeDirs(wurzel + "/ziel/Neuer Ordner");
    MakeDirs(wurzel + "/ziel/Neuer Ordner (1)");
    ASSERT_TRUE(pa.fvwOrdner[1]->SelectNode(Q(wurzel + "/ziel")));
    QTest::mouseClick(pa.cmdNewFolder, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(Q(wurzel + "/ziel/Neuer Ordner (2)")).isDir());
    EXPECT_EQ(pa.fvwOrdner[1]->SelectedPath(), Q(wurzel + "/ziel/Neuer Ordner (2)"));
    EXPECT_FALSE(pa.fvwOrdner[1]->IsChecked(Q(wurzel + "/ziel/Neuer Ordner (2)")));
    QTest::keyClick(pa.fvwOrdner[1]->focusWidget() ? pa.fvwOrdner[1]->focusWidget() : pa.fvwOrdner[1],
                    Qt::Key_Escape);
    EXPECT_TRUE(pa.isVisible());
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
    QTest::mouseClick(pa.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(pa.isVisible());
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 0);
}

TEST_F(Profilassistent, VorlagenQuellenUndFilterbaeume) {
    frmPE pe("Neu", pfad, nullptr);
    frmPA pa(pe);
    pa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pa));
    const std::string daten = wurzel + "/daten", dok = wurzel + "/dokumente";
    QTreeWidgetItem* vorlage = nullptr;
    for (int r = 0; r < pa.lvwVorlage->topLevelItemCount(); ++r)
        if (pa.lvwVorlage->topLevelItem(r)->text(1) == Q(dok)) vorlage = pa.lvwVorlage->topLevelItem(r);
    ASSERT_TRUE(vorlage);
    EXPECT_TRUE(vorlage->data(0, Qt::UserRole).toString().startsWith("K"));

    // A folder ticked by hand and then as a template has one entry.
    Umschalten(pa.fvwOrdner[0], dok);
    Umschalten(pa.fvwOrdner[0], daten);
    vorlage->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(pa.fvwOrdner[0]->IsChecked(Q(dok)));
    EXPECT_EQ(Eintraege(pa.lvwQ), (QStringList{Q(dok), Q(daten)}));
    // Unticking the last template takes only what the template brought: not what the user
    // ticked as well or alone.
    vorlage->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Eintraege(pa.lvwQ), (QStringList{Q(dok), Q(daten)}));
    EXPECT_TRUE(pa.fvwOrdner[0]->IsChecked(Q(dok)));
    Umschalten(pa.fvwOrdner[0], dok);
    EXPECT_EQ(Eintraege(pa.lvwQ), QStringList{Q(daten)});
    vorlage->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Eintraege(pa.lvwQ), (QStringList{Q(daten), Q(dok)}));
    vorlage->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Eintraege(pa.lvwQ), QStringList{Q(daten)});
    EXPECT_TRUE(pa.fvwOrdner[0]->IsChecked(Q(daten)));
    EXPECT_FALSE(pa.fvwOrdner[0]->IsChecked(Q(dok)));
    // Unticked in the tree, a template's folder leaves its template too.
    vorlage->setCheckState(0, Qt::Checked);
    Umschalten(pa.fvwOrdner[0], dok);
    EXPECT_EQ(vorlage->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Eintraege(pa.lvwQ), QStringList{Q(daten)});

    // The file tree shows files inside a ticked source only: not those of "daten2".
    PAOrdnerbaum* dateien = pa.fvwFilter[1];
    EXPECT_TRUE(dateien->ShowFiles());
    EXPECT_EQ(Sichtbar(dateien, daten), (QStringList{"a", "eins.txt"}));
    EXPECT_EQ(Sichtbar(dateien, daten + "/a"), QStringList{"zwei.txt"});
    EXPECT_EQ(Sichtbar(dateien, wurzel + "/daten2"), QStringList{});
    // A folder cannot be chosen there; a file chooses "ausgewählte Dateien ausschließen", and
    // "nur ausgewählte Dateien bearbeiten" stays chosen.
    Umschalten(dateien, daten + "/a");
    EXPECT_FALSE(dateien->IsChecked(Q(daten + "/a")));
    EXPECT_TRUE(Eintraege(pa.lvwFD).isEmpty());
    Umschalten(dateien, daten + "/eins.txt");
    EXPECT_TRUE(pa.optDateiInkEx[1]->isChecked());
    pa.optDateiInkEx[2]->setChecked(true);
    Umschalten(dateien, daten + "/a/zwei.txt");
    EXPECT_TRUE(pa.optDateiInkEx[2]->isChecked());
    EXPECT_EQ(Eintraege(pa.lvwFD), (QStringList{Q(daten + "/eins.txt"), Q(daten + "/a/zwei.txt")}));
    // A folder to leave out chooses "ausgewählte Ordner ausschließen"; unticking leaves it.
    Umschalten(pa.fvwFilter[0], daten + "/a");
    EXPECT_TRUE(pa.optOrdnerInkEx[1]->isChecked());
    EXPECT_EQ(Eintraege(pa.lvwFO), QStringList{Q(daten + "/a")});
    // The source goes: what was chosen inside it goes from both filter trees and lists.
    Umschalten(pa.fvwOrdner[0], daten);
    EXPECT_TRUE(Eintraege(pa.lvwQ).isEmpty());
    EXPECT_TRUE(pa.fvwFilter[0]->CheckedNodes().isEmpty());
    EXPECT_TRUE(dateien->CheckedNodes().isEmpty());
    EXPECT_TRUE(Eintraege(pa.lvwFO).isEmpty());
    EXPECT_TRUE(Eintraege(pa.lvwFD).isEmpty());
    EXPECT_EQ(Sichtbar(dateien, daten), QStringList{"a"});
    EXPECT_TRUE(pa.optOrdnerInkEx[1]->isChecked());
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
}

TEST_F(Profilassistent, UebergabeFuelltDenEditor) {
    modMainAll::StoreSettings("PE", "Expertenmodus", "0");
    const std::string q1 = wurzel + "/daten", q2 = wurzel + "/daten2", z = wurzel + "/ziel",
                      z2 = wurzel + "/dokumente";
    const struct Fall {
        const char* name;
        int dateimodus; // wizard's optDateiInkEx
        bool ordner, system, sichern, papierkorb, erreichbar;
        QStringList ordnerfilter, dateifilter;
        const char *dateiInkEx, *datenLoeschen;
        bool experte;
    } faelle[] = {
        {"nichts gewählt", 0, false, false, true, true, false, {}, {}, nullptr, "optDatenLoeschen(1)", false},
        {"Ordner, Dateien ausschließen, Systemdaten",
         1,
         true,
         true,
         true,
         false,
         true,
         {Q(q1 + "/a"), ".Trash-*", ".Trash", "lost+found"},
         {Q(q1 + "/eins.txt"), "swapfile"},
         "optDateiInkEx(1)",
         "optDatenLoeschen(2)",
         true},
        // Only the chosen files are processed: they stay inclusive, and no system file filter
        // turns them into files to leave out.
        {"nur ausgewählte Dateien mit Systemdaten",
         2,
         false,
         true,
         false,
         true,
         false,
         {".Trash-*", ".Trash", "lost+found"},
         {Q(q1 + "/eins.txt")},
         "optDateiInkEx(0)",
         "optDatenLoeschen(0)",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        modMainAll::StoreSettings("PE", "Expertenmodus", "0");
        WriteFile(pfad, "[Allgemein]\nKopiermodus=1\n");
        frmPE pe("Neu", pfad, nullptr);
        if (auto* rahmen = pe.Steuer<qxFrame>("qxFrame1(81)")) rahmen->SetValue(0);
        pe.Steuer<QCheckBox>("chkOptStandard(9)")->setChecked(false);
        frmPA pa(pe);
        pa.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pa));
        // Template "k1" stays chosen; the sources and targets in the order they were ticked.
        Umschalten(pa.fvwOrdner[0], q2);
        Umschalten(pa.fvwOrdner[0], q1);
        Umschalten(pa.fvwOrdner[1], z);
        Umschalten(pa.fvwOrdner[1], z2);
        pa.lvwZ->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(pa.fvwOrdner[1]->IsChecked(Q(z2)));
        pa.CheckValues();
        ASSERT_TRUE(pa.cmdSave->isEnabled());
        if (f.ordner) {
            pa.optOrdnerInkEx[1]->setChecked(true);
            Umschalten(pa.fvwFilter[0], q1 + "/a");
        }
        pa.optDateiInkEx[f.dateimodus]->setChecked(true);
        if (f.dateimodus != 0) {
            Sichtbar(pa.fvwFilter[1], q1);
            Umschalten(pa.fvwFilter[1], q1 + "/eins.txt");
        }
        pa.chkPassiOptionen[1]->setChecked(f.erreichbar);
        pa.chkPassiOptionen[2]->setChecked(f.system);
        pa.chkPassiOptionen[3]->setChecked(f.sichern);
        pa.optDatenLoeschen[f.papierkorb ? 0 : 1]->setChecked(true);
        QTest::mouseClick(pa.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(pa.isVisible());

        EXPECT_TRUE(pe.Steuer<QRadioButton>("optKopierModus(0)")->isChecked());
        ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 2);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->item(0)->text(), Q(q2));
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->item(1)->text(), Q(q1));
        ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[1]->rowCount(), 1);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[1]->item(0)->text(), Q(z));
        QStringList ordnerfilter = f.ordnerfilter, dateifilter = f.dateifilter;
        ordnerfilter.sort();
        dateifilter.sort();
        EXPECT_EQ(Filter(pe, "lstFilterOrdner"), ordnerfilter);
        EXPECT_EQ(Filter(pe, "lstFilterDateien"), dateifilter);
        if (!f.ordnerfilter.isEmpty()) {
            EXPECT_TRUE(pe.Steuer<QRadioButton>("optOrdnerInkEx(1)")->isChecked());
        }
        if (f.dateiInkEx) {
            EXPECT_TRUE(pe.Steuer<QRadioButton>(f.dateiInkEx)->isChecked());
        }
        EXPECT_TRUE(pe.Steuer<QCheckBox>("chkOptStandard(9)")->isChecked());
        EXPECT_EQ(pe.Steuer<qxFrame>("qxFrame1(81)")->Value(), f.erreichbar ? 1 : 0);
        EXPECT_TRUE(pe.Steuer<QRadioButton>(f.datenLoeschen)->isChecked());
        EXPECT_EQ(pe.chkExpertenmodus->isChecked(), f.experte);
        // Nothing reached the file: the editor saves it.
        EXPECT_EQ(ReadFile(pfad), "[Allgemein]\nKopiermodus=1\n");
    }
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
}

} // namespace

namespace {

// The menu a right click on the tree's viewport at `punkt` shows (its entries' texts; empty when
// none comes up).
QStringList Rechtsklick(QTreeView* b, const QPoint& punkt) {
    QStringList texte;
    // The timer ends with the call: one that has not fired (no menu came up) never writes later.
    QTimer zeit;
    zeit.setSingleShot(true);
    QObject::connect(&zeit, &QTimer::timeout, [&texte] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : m->actions())
                if (!a->isSeparator()) texte << a->text();
            m->close();
        }
    });
    zeit.start(50);
    QTest::mousePress(b->viewport(), Qt::RightButton, {}, punkt);
    QTest::mouseRelease(b->viewport(), Qt::RightButton, {}, punkt);
    QContextMenuEvent e(QContextMenuEvent::Mouse, punkt, b->viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(b->viewport(), &e);
    QTest::qWait(100); // no menu may come up: the timer above must have run
    return texte;
}

} // namespace

TEST_F(Profilassistent, RechtsklickZeigtDasDateimanagermenueDerOrdner) {
    frmPE pe("Neu", pfad, nullptr);
    frmPA pa(pe);
    pa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pa));
    while (pa.Schritt() < 4 && pa.cmdForward->isEnabled())
        QTest::mouseClick(pa.cmdForward, Qt::LeftButton);
    ASSERT_EQ(pa.Schritt(), 4);
    PAOrdnerbaum* quellen = pa.fvwOrdner[0];
    const QString daten = Q(wurzel + "/daten"), ziel = Q(wurzel + "/ziel");
    // The node under the pointer is chosen first, so the menu is the one of that folder.
    ASSERT_TRUE(quellen->SelectNode(ziel));
    const QModelIndex k = quellen->GetNode(daten);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quellen->visualRect(k).height() > 0; }));
    const QStringList menue = Rechtsklick(quellen, quellen->visualRect(k).center());
    ASSERT_FALSE(menue.isEmpty());
    EXPECT_EQ(menue.last(), "Eigenschaften");
    EXPECT_EQ(quellen->SelectedPath(), daten);
    EXPECT_FALSE(quellen->IsChecked(daten)); // a right click ticks nothing
    // "Computer" stands for no folder: no menu.
    const QModelIndex computer = quellen->model()->index(0, 0);
    quellen->scrollTo(computer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quellen->visualRect(computer).height() > 0; }));
    EXPECT_TRUE(Rechtsklick(quellen, quellen->visualRect(computer).center()).isEmpty());
    // The target tree offers the menu too, the filter trees do not (the right press on "Computer"
    // selected it: the source is chosen again).
    ASSERT_TRUE(quellen->SelectNode(daten));
    QTest::keyClick(quellen, Qt::Key_Space);
    ASSERT_TRUE(quellen->IsChecked(daten));
    QTest::mouseClick(pa.cmdForward, Qt::LeftButton);
    ASSERT_EQ(pa.Schritt(), 5);
    PAOrdnerbaum* ziele = pa.fvwOrdner[1];
    ASSERT_TRUE(ziele->SelectNode(ziel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ziele->visualRect(ziele->currentIndex()).height() > 0; }));
    EXPECT_FALSE(Rechtsklick(ziele, ziele->visualRect(ziele->currentIndex()).center()).isEmpty());
    QTest::keyClick(ziele, Qt::Key_Space);
    QTest::mouseClick(pa.cmdForward, Qt::LeftButton);
    ASSERT_EQ(pa.Schritt(), 6);
    PAOrdnerbaum* filter = pa.fvwFilter[0];
    ASSERT_TRUE(filter->SelectNode(daten));
    ASSERT_TRUE(QTest::qWaitFor([&] { return filter->visualRect(filter->currentIndex()).height() > 0; }));
    EXPECT_TRUE(Rechtsklick(filter, filter->visualRect(filter->currentIndex()).center()).isEmpty());
    QTest::mouseClick(pa.cmdCancel, Qt::LeftButton);
}

namespace {

// The wizard opens where the profile editor was left (LeftPE/TopPE, twips) with its own size;
// a place on no screen gives 0, 0; the wizard writes no place.
TEST_F(Profilassistent, OeffnetAmOrtDesEditors) {
    modMainAll::StoreSettings("Form", "LeftPE", "1500");
    modMainAll::StoreSettings("Form", "TopPE", "750");
    frmPE pe("Neu", pfad, nullptr);
    {
        frmPA pa(pe);
        const QSize groesse = pa.size();
        pa.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pa));
        EXPECT_EQ(pa.pos(), QPoint(Twips::ZuPixelX(1500, &pa), Twips::ZuPixelY(750, &pa)));
        EXPECT_EQ(pa.size(), groesse);
        pa.move(40, 40);
        pa.close();
    }
    EXPECT_EQ(modMainAll::GetSettings("Form", "LeftPE", ""), "1500");
    modMainAll::StoreSettings("Form", "LeftPE", "-90000000");
    frmPA pa(pe);
    EXPECT_EQ(pa.pos(), QPoint(0, 0));
}

} // namespace

// Folders that come while the user ticks: the press on a check box ticks the row under the
// pointer, and the rows in view stay where they are.
TEST_F(Profilassistent, KlickAufsKaestchenTrifftDieZeileUnterDemZeigerWaehrendOrdnerKommen) {
    const std::string viele = wurzel + "/viele";
    for (int i = 0; i < 60; ++i) MakeDirs(viele + "/d" + std::to_string(100 + i));
    PAOrdnerbaum b;
    b.resize(300, 400);
    b.Model()->SetEintraege({{"viele", Q(viele)}});
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    ASSERT_TRUE(b.SelectNode(Q(viele + "/d100")));
    const QModelIndex eltern = b.GetNode(Q(viele));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.model()->rowCount(eltern) == 60; }));
    std::vector<QString> getickt;
    QObject::connect(&b, &PAOrdnerbaum::NodeChecked, [&](const QString& p, bool an) {
        if (an) getickt.push_back(p);
    });
    QWidget* feld = b.viewport();
    b.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    const auto oben = [&] { return b.Pfad(b.indexAt(QPoint(4, 2))); };
    const QString vorher = oben();
    const QModelIndex ziel = b.indexAt(QPoint(4, feld->height() / 2));
    const QString zielPfad = b.Pfad(ziel);
    const QPoint punkt = Kaestchen(&b, ziel);
    QTest::mousePress(feld, Qt::LeftButton, {}, punkt);
    for (int i = 0; i < 10; ++i) MakeDirs(viele + "/a" + std::to_string(10 + i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.model()->rowCount(eltern) == 70; }, 8000));
    QTest::qWait(50);
    QTest::mouseRelease(feld, Qt::LeftButton, {}, punkt);
    EXPECT_EQ(getickt, std::vector<QString>{zielPfad});
    EXPECT_EQ(b.CheckedNodes(), QStringList{zielPfad});
    EXPECT_EQ(oben(), vorher);
}

// The folder trees read as a file manager shows them: in the order of the language's collation
// (umlauts beside their letters, case ignored), hidden folders left out.
TEST_F(Profilassistent, OrdnerbaeumeSortierenWieDieSpracheUndZeigenKeineVersteckten) {
    for (const char* d : {"Urlaub Öland", "Ärger & Spaß", "apfel", "Zebra", ".versteckt", "Öl", "ober"})
        MakeDirs(wurzel + "/sortiert/" + d);
    // The language's locale, as the program sets it at its start.
    const QLocale vorher;
    QLocale::setDefault(QLocale("de_DE"));
    struct Zurueck {
        QLocale l;
        ~Zurueck() { QLocale::setDefault(l); }
    } zurueck{vorher};
    PAOrdnerbaum b;
    // The folder below two nodes, as the home folder's folders are (below "/" and the home folder).
    b.Model()->SetEintraege({{"baum", Q(wurzel)}, {"sortiert", Q(wurzel + "/sortiert")}});
    const QModelIndex k = b.GetNode(Q(wurzel + "/sortiert"));
    ASSERT_TRUE(k.isValid());
    b.expand(k);
    if (b.model()->canFetchMore(k)) b.model()->fetchMore(k);
    const auto gezeigt = [&] {
        QStringList namen;
        for (int r = 0; r < b.model()->rowCount(k); ++r)
            if (!b.isRowHidden(r, k)) namen << b.model()->index(r, 0, k).data().toString();
        return namen;
    };
    const QStringList erwartet{"apfel", "Ärger & Spaß", "ober", "Öl", "Urlaub Öland", "Zebra"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return gezeigt() == erwartet; }))
        << gezeigt().join(" | ").toStdString();
}

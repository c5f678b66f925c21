// The folder page: the overlap check and the pair preview on plain lists, the folder entry
// dialog, and the page driven through its bars with the keys it leaves in the profile file.
#include "TestSupport.h"
#include "WindowTest.h"

#include "backup/BackupNamen.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/PEOrdnerpruefung.h"
#include "ui/profileeditor/frmOrdner.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

using namespace testsupport;
using PEOrdnerpruefung::Lage;
using PEOrdnerpruefung::OrdnerZeile;

namespace {

const std::string kKopf =
    "Folgende Ordner wurden deaktiviert, da sie sich mit einem anderen Ordner überschneiden:\n\n";

std::vector<OrdnerZeile> Aktiv(std::initializer_list<const char*> pfade) {
    std::vector<OrdnerZeile> z;
    for (const char* p : pfade)
        z.push_back({p, true});
    return z;
}

std::string Haken(const std::vector<OrdnerZeile>& z) {
    std::string s;
    for (const auto& e : z)
        s += e.Check ? '1' : '0';
    return s;
}

TEST(ProfileditorOrdnerPruefung, UeberlappenNachKomponenten) {
    ::setenv("TOLVANE_ORDNERTEST", "/daten", 1);
    const struct {
        const char *a, *b;
        bool ueberlappt;
    } faelle[] = {
        {"/daten", "/daten/bilder", true},
        {"/daten/", "/daten/bilder", true}, // a trailing separator hides no subfolder
        {"/daten/", "/daten", true},
        {"/daten", "/daten2", false},
        {"/", "/daten2", true},
        {"/Daten", "/daten/x", false}, // letter case counts
        {"%TOLVANE_ORDNERTEST%/bilder", "/daten", true},
        {"/daten/./bilder/..", "/daten", true},
        {"/a/b", "/a/c", false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(PEOrdnerpruefung::Ueberlappen(f.a, f.b), f.ueberlappt) << f.a << " " << f.b;
        EXPECT_EQ(PEOrdnerpruefung::Ueberlappen(f.b, f.a), f.ueberlappt) << f.b << " " << f.a;
    }
}

TEST(ProfileditorOrdnerPruefung, OhneEinsZuEinsZielImQuellordnerWirdAbgeschaltet) {
    ::setenv("TOLVANE_ORDNERTEST", "/daten", 1);
    const struct {
        std::vector<OrdnerZeile> q, z;
        int modus;
        std::string quellen, ziele, bericht;
    } faelle[] = {
        // Sources among themselves: the upper one goes.
        {Aktiv({"/daten", "/daten/bilder"}), {}, 0, "01", "", "/daten  -->>  /daten/bilder\r\n"},
        {Aktiv({"/daten/bilder", "/daten"}), {}, 0, "01", "", "/daten/bilder  -->>  /daten\r\n"},
        // A target inside its source, also written with a trailing separator or a placeholder.
        {Aktiv({"/daten"}), Aktiv({"/daten/sicherung"}), 0, "1", "0", "/daten/sicherung  -->>  /daten\r\n"},
        {Aktiv({"/daten/"}), Aktiv({"/daten/sicherung"}), 0, "1", "0", "/daten/sicherung  -->>  /daten/\r\n"},
        {Aktiv({"%TOLVANE_ORDNERTEST%"}), Aktiv({"/daten/ziel"}), 0, "1", "0",
         "/daten/ziel  -->>  %TOLVANE_ORDNERTEST%\r\n"},
        // A target equal to a source at another position; the source stays.
        {Aktiv({"/a", "/b"}), Aktiv({"/x", "/y", "/a"}), 0, "11", "110", "/a  -->>  /a\r\n"},
        // Synchronising keeps one active target, without a line.
        {Aktiv({"/a"}), Aktiv({"/x", "/y"}), 3, "1", "10", ""},
        {Aktiv({"/a"}), Aktiv({"/x", "/y"}), 0, "1", "11", ""},
        {Aktiv({"/a"}), Aktiv({"/b"}), 0, "1", "1", ""},
    };
    for (auto f : faelle) {
        Lage l{f.q, f.z, false, f.modus};
        const auto folgen = PEOrdnerpruefung::Pruefen(l);
        EXPECT_EQ(Haken(l.Quellen), f.quellen) << f.bericht;
        EXPECT_EQ(Haken(l.Ziele), f.ziele) << f.bericht;
        EXPECT_EQ(folgen.Bericht, f.bericht);
    }
    // Synchronising two sources forces source-in-target on and disables it.
    Lage l{Aktiv({"/a", "/b"}), Aktiv({"/x"}), false, 3};
    auto f = PEOrdnerpruefung::Pruefen(l);
    EXPECT_TRUE(f.QuelleImZielSetzen);
    EXPECT_EQ(f.QuelleImZielFreigabe, 0);
    // The delete rule with two sources checks it in every mode.
    l = Lage{Aktiv({"/a", "/b"}), Aktiv({"/x"}), false, 0, false, true};
    f = PEOrdnerpruefung::Pruefen(l);
    EXPECT_TRUE(f.QuelleImZielSetzen);
    EXPECT_EQ(f.QuelleImZielFreigabe, -1);
}

TEST(ProfileditorOrdnerPruefung, EinsZuEinsNurPaareUndDerenUeberlappung) {
    // Three sources, two targets: source 3 goes without a line; source 1 inactive with its
    // target active comes on.
    Lage l{{{"/a", false}, {"/b", true}, {"/c", true}}, Aktiv({"/x", "/y"}), true};
    auto f = PEOrdnerpruefung::Pruefen(l);
    EXPECT_EQ(Haken(l.Quellen), "110");
    EXPECT_EQ(Haken(l.Ziele), "11");
    EXPECT_EQ(f.Bericht, "");
    EXPECT_EQ(f.QuelleImZielFreigabe, 1);
    // A target inside its own source: both off, the target named first; other pairs are not
    // compared with each other.
    l = Lage{Aktiv({"/daten/", "/x"}), Aktiv({"/daten/ziel", "/daten"}), true};
    f = PEOrdnerpruefung::Pruefen(l);
    EXPECT_EQ(Haken(l.Quellen), "01");
    EXPECT_EQ(Haken(l.Ziele), "01");
    EXPECT_EQ(f.Bericht, "/daten/ziel  -->>  /daten/\r\n");
    // Targets beyond the sources are switched off.
    l = Lage{Aktiv({"/a"}), Aktiv({"/x", "/y"}), true};
    PEOrdnerpruefung::Pruefen(l);
    EXPECT_EQ(Haken(l.Ziele), "10");
}

TEST(ProfileditorOrdnerPruefung, PaarvorschauWieDerLauf) {
    using PEOrdnerpruefung::Vorschauoptionen;
    const auto ziel = Aktiv({"/backup"});
    const struct {
        const char* quelle;
        int wie;
        bool lw;
        const char* erwartet;
    } teile[] = {
        {"/daten/projekte", 0, false, "/backup/projekte"},
        {"/daten/projekte", 1, false, "/backup/daten/projekte"},
        {"/daten/projekte", 1, true, "/backup/daten/projekte"},
        {"/", 0, false, "/backup"},
        {"/", 1, true, "/backup"},
    };
    for (const auto& t : teile) {
        Vorschauoptionen o;
        o.QuelleImZiel = true;
        o.QuelleImZielWie = t.wie;
        o.InklusiveLW = t.lw;
        const auto p = PEOrdnerpruefung::Paare(Aktiv({t.quelle}), ziel, o);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].first, t.quelle);
        EXPECT_EQ(p[0].second, t.erwartet) << t.quelle << " " << t.wie;
    }
    Vorschauoptionen o;
    EXPECT_EQ(PEOrdnerpruefung::Paare(Aktiv({"/daten/projekte"}), Aktiv({"/backup/"}), o)[0].second,
              "/backup");

    // The backup folder in mode 5 follows the order option; in another mode the run makes none.
    o.QuelleImZiel = true;
    o.SicherungOrdner = true;
    o.SicherungName = "%S%";
    o.Kopiermodus = 5;
    const std::string n = modGlobalFunctions::BuildSicherungsnamen("%S%", "", "/daten/projekte/", 0);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(PEOrdnerpruefung::Paare(Aktiv({"/daten/projekte"}), ziel, o)[0].second,
              "/backup/projekte/" + n);
    o.Reihenfolge = 1;
    EXPECT_EQ(PEOrdnerpruefung::Paare(Aktiv({"/daten/projekte"}), ziel, o)[0].second,
              "/backup/" + n + "/projekte");
    o.Kopiermodus = 0;
    EXPECT_EQ(PEOrdnerpruefung::Paare(Aktiv({"/daten/projekte"}), ziel, o)[0].second, "/backup/projekte");

    // One name for all pairs unless one per source.
    o.Kopiermodus = 5;
    o.Reihenfolge = 0;
    o.QuelleImZiel = false;
    auto p = PEOrdnerpruefung::Paare(Aktiv({"/a/eins", "/a/zwei"}), ziel, o);
    EXPECT_EQ(p[1].second, p[0].second);
    o.OrdnerProQuelleNeu = true;
    p = PEOrdnerpruefung::Paare(Aktiv({"/a/eins", "/a/zwei"}), ziel, o);
    EXPECT_NE(p[1].second, p[0].second);

    // All with all, or 1:1 with empty targets for the rest; inactive entries are left out.
    Vorschauoptionen a;
    p = PEOrdnerpruefung::Paare(Aktiv({"/s1", "/s2"}), Aktiv({"/t1", "/t2"}), a);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1], std::make_pair(std::string("/s1"), std::string("/t2")));
    EXPECT_EQ(p[2], std::make_pair(std::string("/s2"), std::string("/t1")));
    a.EinsZuEins = true;
    p = PEOrdnerpruefung::Paare({{"/s1", true}, {"/aus", false}, {"/s2", true}, {"/s3", true}},
                                Aktiv({"/t1"}), a);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].second, "/t1");
    EXPECT_EQ(p[1].first, "/s2");
    EXPECT_EQ(p[1].second, "");
}

// ------------------------------------------------------------------------------------------------

QObject*& Waechter() {
    static QObject* w = nullptr;
    return w;
}

class ProfileditorOrdner : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Waechter() = new QObject;
        MakeDirs(Ctx().ProfilOrdner);
        pfad = Ctx().ProfilOrdner + "Daten.pas";
        // The help pages beside the program.
        Ctx().ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
        quelle = Ctx().Datapath + "/quelle";
        MakeDirs(quelle);
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            hilfe.push_back(url.substr(url.rfind('/') + 1));
            return true;
        });
        WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n");
    }
    void TearDown() override {
        delete Waechter();
        Waechter() = nullptr;
        Unicode::SetMsgBoxHandler(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        DataFolderTest::TearDown();
    }
    std::string Schluessel(const char* abschnitt, const std::string& key) {
        return z_INI::ProfileGetItemW(abschnitt, key, "<fehlt>", pfad);
    }
    // Fills the next folder entry dialog and presses OK.
    void Eintragen(const std::string& ordner, const std::string& user, const std::string& pw, bool uv = false,
                   bool dateien = false) {
        BeimOeffnen<frmOrdner>(Waechter(), [=](frmOrdner* d) {
            d->txtOrdner->setText(QString::fromStdString(ordner));
            d->txtLogin->setText(QString::fromStdString(user));
            d->txtPW->setText(QString::fromStdString(pw));
            if (d->qxFrame1->Enabled()) {
                d->chkOptKeineUVkopieren->setChecked(uv);
                d->chkOptQuelleDateienFiltern->setChecked(dateien);
            }
            d->cmdOK->click();
            return true;
        });
    }
    std::string pfad, quelle;
    std::vector<std::string> meldungen, hilfe;
};

TEST_F(ProfileditorOrdner, EintragsdialogPruefungUmwandlungUndTippfilter) {
    frmOrdner d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.qxFrame1->Enabled());
    EXPECT_FALSE(d.chkOptKeineUVkopieren->isEnabled());
    d.txtLogin->setText("anna");
    d.txtPW->setText("geheim");
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Es ist kein Ordner festgelegt.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.SPEICHERN);
    d.txtLogin->clear();
    QTest::keyClicks(d.txtOrdner, "/da<te\"n|>");
    EXPECT_EQ(d.txtOrdner->text(), "/daten");
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1], "Es ist kein Benutzername festgelegt.");
    EXPECT_TRUE(d.isVisible());
    // The password shows in plain text on request.
    EXPECT_EQ(d.txtPW->echoMode(), QLineEdit::Password);
    d.chkPasswortKlartext->click();
    EXPECT_EQ(d.txtPW->echoMode(), QLineEdit::Normal);
    // Converting a path on no labelled volume, a network path or an empty field changes nothing;
    // a drive-label placeholder of a volume not mounted here stays too.
    for (const char* t : {"", "//server/share/x", "%SystemDrive%/x", "%D:NIRGENDS_ZZ%/Daten"}) {
        d.txtOrdner->setText(t);
        QTest::mouseClick(d.cmdOrdnerConvert, Qt::LeftButton);
        EXPECT_EQ(d.txtOrdner->text(), t);
    }
    d.qxFrame1->SetEnabled(true);
    EXPECT_TRUE(d.chkOptKeineUVkopieren->isEnabled());
    d.setWindowTitle("Ordner hinzufügen");
    d.txtOrdner->setText("/daten/projekte");
    Screenshot(&d, "frmOrdner");
    QTest::keyClick(&d, Qt::Key_F1);
    ASSERT_EQ(hilfe.size(), 1u);
    EXPECT_EQ(hilfe[0], "f_ordner.htm#o3");
    d.txtLogin->setText("anna");
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(d.SPEICHERN);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ProfileditorOrdner, PlaintextAbgeschaltetBleibtMaskiert) {
    Ctx().Options.Passwortschutz.SPWD = 1;
    frmOrdner d;
    EXPECT_FALSE(d.chkPasswortKlartext->isEnabled());
    EXPECT_FALSE(d.chkPasswortKlartext->isChecked());
    EXPECT_EQ(d.txtPW->echoMode(), QLineEdit::Password);
    Ctx().Options.Passwortschutz.SPWD = 0;
}

TEST_F(ProfileditorOrdner, SeiteFuenfBefehleUndGespeicherteSchluessel) {
    {
        frmPE pe("Daten", pfad, nullptr);
        ASSERT_FALSE(pe.Ladefehler());
        QAbstractItemModelTester pruefer(pe.m_Ordnerseite->m_Ordner[0],
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
        pe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pe));
        pe.GeheZuSeite(5);
        // The options below the grids say what they do.
        EXPECT_EQ(pe.Steuer<QCheckBox>("chkOptStandard(1)")->text(), "Quellordner im Zielordner erstellen");
        EXPECT_EQ(pe.Steuer<QRadioButton>("optQuelleInZielErstellen(1)")->text(), "den kompletten Quellordnerpfad");
        // Every bar carries ids 1-13 without 4; id 1 lists the special folders.
        for (cCommandBars* set : {pe.m_Ordnerseite->cbrOrdner1, pe.m_Ordnerseite->cbrOrdner2}) {
            for (int id : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                EXPECT_NE(set->FindControl(id), nullptr) << id;
            EXPECT_EQ(set->FindControl(4), nullptr);
            ASSERT_NE(set->FindControl(1)->menu(), nullptr);
        }
        EXPECT_FALSE(pe.m_Ordnerseite->splOrdner0->Control2Visible());

        // Id 2 through the entry dialog: a source with user, password and both exclusions.
        Eintragen(quelle, "anna", "abc", true, true);
        pe.m_Ordnerseite->cbrOrdner1->Ausloesen(2);
        ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 1);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->item(0, 4)->text(), "***");
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->item(0, 3)->text(), "anna");
        // A target inside the source, written with a trailing "/": switched off with 3202.
        MakeDirs(quelle + "/ziel");
        Eintragen(quelle + "/ziel/", "", "");
        pe.m_Ordnerseite->cbrOrdner2->Ausloesen(2);
        ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[1]->rowCount(), 1);
        EXPECT_FALSE(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Aktiv);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], kKopf + quelle + "/ziel/  -->>  " + quelle + "\r\n");
        EXPECT_EQ(Schluessel("Zielordner", "Z0"), "<fehlt>"); // nothing saved before OK

        // Id 3 edits the only target; id 13 shows the preview.
        const std::string ziel = Ctx().Datapath + "/ziel";
        MakeDirs(ziel);
        Eintragen(ziel, "bert", "");
        pe.m_Ordnerseite->cbrOrdner2->Ausloesen(3);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Pfad, ziel);
        pe.m_Ordnerseite->Ordnerliste_ChangeCheckboxStatus(1, 0);
        EXPECT_TRUE(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Aktiv);
        pe.m_Ordnerseite->cbrOrdner1->Ausloesen(13);
        EXPECT_TRUE(pe.m_Ordnerseite->splOrdner0->Control2Visible());
        EXPECT_TRUE(pe.m_Ordnerseite->cbrOrdner1->FindControl(13)->isChecked());
        auto* vorschau = pe.findChild<QTreeWidget*>("lvwOrdner(2)");
        ASSERT_EQ(vorschau->topLevelItemCount(), 1);
        EXPECT_EQ(vorschau->topLevelItem(0)->text(1).toStdString(), ziel);
        pe.Steuer<QCheckBox>("chkOptStandard(1)")->setChecked(true);
        EXPECT_EQ(vorschau->topLevelItem(0)->text(1).toStdString(), ziel + "/quelle");
        pe.Steuer<QCheckBox>("chkOptStandard(1)")->setChecked(false);
        Screenshot(&pe, "frmPE-page5");

        // Id 11 switches the arrangement, id 12 opens help.
        pe.m_Ordnerseite->cbrOrdner1->Ausloesen(11);
        EXPECT_EQ(pe.m_Ordnerseite->splOrdner1->SplitterOrientation(), 1);
        pe.m_Ordnerseite->cbrOrdner2->Ausloesen(11);
        EXPECT_EQ(pe.m_Ordnerseite->splOrdner1->SplitterOrientation(), 2);
        pe.m_Ordnerseite->cbrOrdner2->Ausloesen(12);
        EXPECT_EQ(hilfe.back(), "f_ordner.htm");

        // A special folder of the drop-down adds its path; id 9 and 8 move it; id 5 deletes it.
        QMenu* spezial = pe.m_Ordnerseite->cbrOrdner1->FindControl(1)->menu();
        ASSERT_FALSE(spezial->actions().isEmpty());
        QAction* erste = spezial->actions().first();
        const int vorher = pe.m_Ordnerseite->m_Ordner[0]->rowCount();
        erste->trigger();
        ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), vorher + 1);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->Zeile(vorher).Pfad + "", erste->toolTip().toStdString());
        pe.m_Ordnerseite->lvwOrdner[0]->selectionModel()->clearSelection();
        pe.m_Ordnerseite->lvwOrdner[0]->setCurrentIndex(pe.m_Ordnerseite->m_Ordner[0]->index(1, 0));
        pe.m_Ordnerseite->cbrOrdner1->Ausloesen(8);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->Zeile(0).Pfad, erste->toolTip().toStdString());
        pe.m_Ordnerseite->cbrOrdner1->Ausloesen(9);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->Zeile(1).Pfad, erste->toolTip().toStdString());
        pe.m_Ordnerseite->cbrOrdner1->Ausloesen(5);
        ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 1);
        EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->Zeile(0).Pfad, quelle);

        pe.cmdMain_Click(2); // "Übernehmen"
        EXPECT_FALSE(pe.cmdMain[2]->isEnabled());
    }
    EXPECT_EQ(Schluessel("Quellordner", "Q0"), quelle);
    EXPECT_EQ(Schluessel("Quellordner", "Q0QUK"), "3");
    EXPECT_EQ(Schluessel("Quellordner", "L0"), "anna");
    const std::string p0 = Schluessel("Quellordner", "P0");
    EXPECT_NE(p0, "abc");
    EXPECT_FALSE(p0.empty());
    EXPECT_EQ(Schluessel("Quellordner", "Q1"), "<fehlt>");
    EXPECT_EQ(Schluessel("Zielordner", "Z0"), Ctx().Datapath + "/ziel");
    EXPECT_EQ(Schluessel("Zielordner", "L0"), "bert");
    EXPECT_NE(Schluessel("Zielordner", "Z0Check"), "0");

    // Reopened: the same rows; id 10 swaps, all inactive.
    frmPE pe("Daten", pfad, nullptr);
    ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 1);
    const auto e = pe.m_Ordnerseite->m_Ordner[0]->Zeile(0);
    EXPECT_EQ(e.Passwort, "abc");
    EXPECT_TRUE(e.OhneUnterordner && e.OhneDateien && e.Aktiv);
    pe.m_Ordnerseite->cbrOrdner1->Ausloesen(10);
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Pfad, quelle);
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Passwort, "abc");
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[1]->item(0, 2)->text(), "***");
    EXPECT_FALSE(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Aktiv);
    EXPECT_FALSE(pe.m_Ordnerseite->m_Ordner[0]->Zeile(0).Aktiv);
}

TEST_F(ProfileditorOrdner, PlatzhalterZielImQuellordnerUndKontextmenue) {
    ::setenv("TOLVANE_ORDNERTEST", quelle.c_str(), 1);
    frmPE pe("Daten", pfad, nullptr);
    pe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pe));
    pe.GeheZuSeite(5);
    pe.Ordnerhinzufuegen(quelle, 0);
    pe.Ordnerhinzufuegen("%TOLVANE_ORDNERTEST%/unten", 1);
    EXPECT_FALSE(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Aktiv);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("%TOLVANE_ORDNERTEST%/unten  -->>  " + quelle), std::string::npos);
    // Ticking it again through the grid is undone at once.
    pe.m_Ordnerseite->m_Ordner[1]->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(pe.m_Ordnerseite->m_Ordner[1]->Zeile(0).Aktiv);
    EXPECT_EQ(meldungen.size(), 2u);

    // The context menu on a row offers commands 1-9 without 10-13; below the rows only 1 and 2.
    std::vector<int> ids;
    auto lesen = [&ids] {
        QTimer::singleShot(50, [&ids] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                EXPECT_EQ(m->objectName(), "Foldermenu");
                for (QAction* a : m->actions())
                    if (!a->isSeparator()) ids.push_back(a->property("Id").toInt());
                m->close();
            }
        });
    };
    QTreeView* v = pe.m_Ordnerseite->lvwOrdner[0];
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->visualRect(pe.m_Ordnerseite->m_Ordner[0]->index(0, 0)).height() > 0; }))
        << v->isVisible() << " " << v->viewport()->height();
    lesen();
    emit v->customContextMenuRequested(v->visualRect(pe.m_Ordnerseite->m_Ordner[0]->index(0, 0)).center());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9}));
    ids.clear();
    pe.m_Ordnerseite->lvwOrdner[1]->setCurrentIndex({});
    lesen();
    emit pe.m_Ordnerseite->lvwOrdner[1]->customContextMenuRequested(QPoint(5, pe.m_Ordnerseite->lvwOrdner[1]->viewport()->height() - 3));
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));

    // Space switches the selected row, Delete removes it.
    pe.m_Ordnerseite->lvwOrdner[0]->setFocus();
    pe.m_Ordnerseite->lvwOrdner[0]->setCurrentIndex(pe.m_Ordnerseite->m_Ordner[0]->index(0, 0));
    QTest::keyClick(pe.m_Ordnerseite->lvwOrdner[0], Qt::Key_Space);
    EXPECT_FALSE(pe.m_Ordnerseite->m_Ordner[0]->Zeile(0).Aktiv);
    QTest::keyClick(pe.m_Ordnerseite->lvwOrdner[0], Qt::Key_Delete);
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 0);

    // A drop of two folders and a file adds the two folders.
    MakeDirs(Ctx().Datapath + "/a");
    MakeDirs(Ctx().Datapath + "/b");
    WriteFile(Ctx().Datapath + "/datei.txt", "x");
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(QString::fromStdString(Ctx().Datapath + "/a")),
                   QUrl::fromLocalFile(QString::fromStdString(Ctx().Datapath + "/datei.txt")),
                   QUrl::fromLocalFile(QString::fromStdString(Ctx().Datapath + "/b"))});
    QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pe.m_Ordnerseite->lvwOrdner[0]->viewport(), &hinein);
    EXPECT_TRUE(hinein.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pe.m_Ordnerseite->lvwOrdner[0]->viewport(), &drop);
    ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 2);
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->Zeile(0).Pfad, Ctx().Datapath + "/a");
    EXPECT_EQ(pe.m_Ordnerseite->m_Ordner[0]->Zeile(1).Pfad, Ctx().Datapath + "/b");
    EXPECT_TRUE(pe.m_Ordnerseite->m_Ordner[0]->Zeile(1).Aktiv);
}

} // namespace

// A long folder path is never cut: its column is as wide as the path; the grid scrolls sideways.
TEST_F(ProfileditorOrdner, LangerPfadWirdGanzGezeigt) {
    const std::string lang = quelle + "/Familienfotos aus den Jahren zweitausend bis heute/Urlaub";
    MakeDirs(lang);
    WriteFile(pfad, "[Allgemein]\nKopiermodus=3\n[Quellordner]\nQ0=" + lang + "\nQ0Check=-1\n[Zielordner]\nZ0=" +
                        quelle + "\nZ0Check=-1\n");
    frmPE pe("Daten", pfad, nullptr);
    ASSERT_FALSE(pe.Ladefehler());
    pe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pe));
    pe.GeheZuSeite(5);
    ASSERT_EQ(pe.m_Ordnerseite->m_Ordner[0]->rowCount(), 1);
    QTreeView* v = pe.m_Ordnerseite->lvwOrdner[0];
    const QModelIndex zelle = pe.m_Ordnerseite->m_Ordner[0]->index(0, 0);
    EXPECT_EQ(zelle.data().toString().toStdString(), lang);
    EXPECT_GE(v->columnWidth(0), v->sizeHintForIndex(zelle).width());
    EXPECT_GE(v->columnWidth(0), v->fontMetrics().horizontalAdvance(QString::fromStdString(lang)));
    Screenshot(&pe, "frmPE-page5-langer-pfad");
}

// The folder page's pair preview and the backup page's overlap check take what the other pages
// show now, before anything is saved: the copy mode and the backup set of the backup pages, the
// folders and "Quellordner im Zielordner erstellen" of the folder page.
TEST_F(ProfileditorOrdner, SeitenSehenDenStandDerAnderenSeiten) {
    const std::string ziel = Ctx().Datapath + "/ziel";
    MakeDirs(ziel);
    WriteFile(pfad, "[Allgemein]\nKopiermodus=0\n[Quellordner]\nQ0=" + quelle + "\nQ0Check=-1\n[Zielordner]\nZ0=" +
                        ziel + "\nZ0Check=-1\n");
    frmPE pe("Daten", pfad, nullptr);
    ASSERT_FALSE(pe.Ladefehler());
    pe.GeheZuSeite(5);
    pe.m_Ordnerseite->cbrOrdner1->Ausloesen(13);
    auto* vorschau = pe.findChild<QTreeWidget*>("lvwOrdner(2)");
    ASSERT_EQ(vorschau->topLevelItemCount(), 1);
    EXPECT_EQ(vorschau->topLevelItem(0)->text(1).toStdString(), ziel);
    // A backup into a set folder named after the profile, chosen on the other pages.
    pe.Steuer<QRadioButton>("optKopierModus(5)")->setChecked(true);
    ASSERT_TRUE(pe.Steuer<qxFrame>("qxFrame1(73)")->SetValue(1));
    pe.Steuer<QComboBox>("cboSicherungNameOrdner")->setCurrentText("%P%");
    pe.m_Ordnerseite->Create_Folder_Preview();
    const std::string satz = modGlobalFunctions::BuildSicherungsnamen("%P%", "Daten", quelle + "/", 0);
    ASSERT_EQ(satz, "Daten");
    EXPECT_EQ(vorschau->topLevelItem(0)->text(1).toStdString(), ziel + "/" + satz);
    pe.Steuer<QRadioButton>("optKopierModus(0)")->setChecked(true);
    pe.m_Ordnerseite->Create_Folder_Preview();
    EXPECT_EQ(vorschau->topLevelItem(0)->text(1).toStdString(), ziel);

    // A backup folder inside the target overlaps it; with the source's folder made inside the
    // target, ticked just now, it does not.
    pe.Steuer<QRadioButton>("optDatenLoeschen(2)")->setChecked(true);
    pe.Steuer<QLineEdit>("txtBackupordner")->setText(QString::fromStdString(ziel + "/bak"));
    pe.cmdMain_Click(2);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("überschneidet sich mit dem Quell- oder Zielordner '" + ziel), std::string::npos)
        << meldungen[0];
    pe.Steuer<QCheckBox>("chkOptStandard(1)")->setChecked(true);
    pe.cmdMain_Click(2);
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(Schluessel("Optionen", "Backupordner"), ziel + "/bak");
}

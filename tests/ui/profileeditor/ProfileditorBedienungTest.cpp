// Handling the editor as a new user does: the mouse wheel over a page's lists, a profile made
// from the bare defaults, the page tree's rows in the desktop's font and the Tab key on the data
// safety page.
#include "TestSupport.h"
#include "WindowTest.h"

#include "controls/input/qxDateTimePicker2/DateTimerPicker.h"
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/z_INI.h"
#include "profiles/AktuellesProfil.h"
#include "profiles/ProfilDatei.h"
#include "ui/common/Unicode.h"
#include "ui/profileeditor/frmPE.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>
#include <set>

using namespace testsupport;

namespace {

class ProfileditorBedienungTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        MakeDirs(Ctx().ProfilOrdner);
        pfad = Ctx().ProfilOrdner + "Bedienung.pas";
        Unicode::SetMsgBoxHandler([](const Unicode::MsgBoxAufruf&) { return Unicode::vbOK; });
        WriteFile(pfad, "[Allgemein]\nKopiermodus=5\n[Quellordner]\nQ0=/q/\nQ0Check=1\n[Zielordner]\nZ0=/z/\n"
                        "Z0Check=1\n[Optionen]\nZipSichern=1\n");
    }
    void TearDown() override {
        Unicode::SetMsgBoxHandler(nullptr);
        DataFolderTest::TearDown();
    }
    // Turns the wheel one notch towards the user over the middle of `w`, as the desktop delivers
    // it (an ignored turn travels on to the widgets that hold `w`).
    static void Rad(QWidget* w) {
        const QPoint mitte = w->rect().center();
        QWheelEvent e(QPointF(mitte), QPointF(w->mapToGlobal(mitte)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(w, &e);
    }
    std::string pfad;
};

TEST_F(ProfileditorBedienungTest, RadBlaettertDieSeiteUndAendertNurDasFokussierteFeld) {
    frmPE pe("Bedienung", pfad, nullptr);
    pe.chkExpertenmodus->setChecked(true);
    pe.resize(900, 420); // low enough that the backup page scrolls
    pe.show();
    pe.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pe));
    pe.GeheZuSeite(3);
    auto* zip = pe.Steuer<QComboBox>("cboSicherungZipPfad");
    ASSERT_TRUE(zip && zip->isEnabled());
    ASSERT_EQ(zip->currentIndex(), 0);
    ASSERT_EQ(zip->currentText().toStdString(), "kompletten Pfad speichern");
    QScrollBar* bar = pe.picMain->VScroll();
    ASSERT_TRUE(bar->isVisible() && bar->maximum() > 0);
    bar->setValue(bar->minimum());
    pe.picMain->setFocus();
    const int vorher = bar->value();

    // Without the focus the wheel scrolls the page; the list and the date field keep their value.
    for (int i = 0; i < 3; ++i) {
        Rad(zip);
        Rad(zip->lineEdit() ? static_cast<QWidget*>(zip->lineEdit()) : zip);
    }
    EXPECT_EQ(zip->currentIndex(), 0);
    EXPECT_FALSE(zip->hasFocus());
    EXPECT_GT(bar->value(), vorher);
    EXPECT_FALSE(pe.Geaendert());
    pe.GeheZuSeite(17);
    auto* datum = pe.Steuer<DateTimerPicker>("dtpAlle(2)");
    ASSERT_TRUE(datum);
    const double tag = std::floor(datum->Value().toDouble());
    for (QDateTimeEdit* feld : datum->findChildren<QDateTimeEdit*>())
        if (feld->isEnabled()) Rad(feld);
    EXPECT_EQ(std::floor(datum->Value().toDouble()), tag);
    EXPECT_FALSE(pe.Geaendert());

    // With the focus the wheel chooses, as the desktop's lists do.
    pe.GeheZuSeite(3);
    zip->setFocus();
    ASSERT_TRUE(zip->hasFocus());
    Rad(zip);
    EXPECT_EQ(zip->currentIndex(), 1);
    EXPECT_TRUE(pe.Geaendert());
    Screenshot(&pe, "frmPE-mausrad");
}

// A profile written from the bare defaults (no template for new profiles) holds no dates: the
// period rules show the present moment and OK stores it, never the last day of 1899.
TEST_F(ProfileditorBedienungTest, NeuesProfilZeigtHeuteImZeitraum) {
    profiles::ProfilEinstellungen vorgaben;
    modGlobalFunctions::ProfilLadenUeberpruefen(vorgaben);
    ASSERT_EQ(modGlobalFunctions::ProfilDateiSchreibenAus(pfad, vorgaben), "");
    const double heute = std::floor(DateSerial::Now());
    {
        frmPE pe("Bedienung", pfad, nullptr);
        pe.chkExpertenmodus->setChecked(true);
        pe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pe));
        pe.GeheZuSeite(17);
        for (const char* n : {"dtpAlle(2)", "dtpAlle(3)", "dtpAlle(4)", "dtpAlle(5)"}) {
            auto* d = pe.Steuer<DateTimerPicker>(n);
            ASSERT_TRUE(d) << n;
            EXPECT_EQ(std::floor(d->Value().toDouble()), heute) << n;
            for (QDateTimeEdit* feld : d->findChildren<QDateTimeEdit*>())
                EXPECT_FALSE(feld->text().contains("99")) << n << " " << feld->text().toStdString();
        }
        Screenshot(&pe, "frmPE-neu-eigenschaften");
        pe.ProfilGeaendert();
        pe.cmdMain[0]->click();
    }
    profiles::ProfilEinstellungen gelesen;
    ASSERT_EQ(modGlobalFunctions::ProfilDateiLesenIn(pfad, gelesen), "");
    for (double d : {gelesen.FilterDateien.Zeitraum.Datum1, gelesen.FilterDateien.Zeitraum.Datum2,
                     gelesen.FilterOrdner.Zeitraum.Datum1, gelesen.FilterOrdner.Zeitraum.Datum2})
        EXPECT_EQ(std::floor(d), heute);
}

// The editor works on a record of its own: loading, Apply and OK leave the process's current
// profile (the one a run or the preview may be using) as it was; the saved file and the editor's
// record hold the change.
TEST_F(ProfileditorBedienungTest, BearbeitetEigenenDatensatz) {
    profiles::ProfilEinstellungen datei;
    modGlobalFunctions::ProfilLadenUeberpruefen(datei);
    datei.Beschreibung = "aus der Datei";
    ASSERT_EQ(modGlobalFunctions::ProfilDateiSchreibenAus(pfad, datei), "");
    auto& laufend = profiles::AktuellesProfil();
    laufend = {};
    laufend.Beschreibung = "laufendes Profil";
    laufend.Quellordner.Pfad = {"/laufend"};
    {
        frmPE pe("Bedienung", pfad, nullptr);
        ASSERT_FALSE(pe.Ladefehler());
        EXPECT_EQ(pe.Profil().Beschreibung, "aus der Datei");
        EXPECT_EQ(laufend.Beschreibung, "laufendes Profil");
        pe.Steuer<QTextEdit>("txtBeschreibung")->setPlainText("geändert");
        pe.ProfilGeaendert();
        pe.cmdMain[2]->click();
        EXPECT_EQ(pe.Profil().Beschreibung, "geändert");
        pe.cmdMain[0]->click();
    }
    EXPECT_EQ(laufend.Beschreibung, "laufendes Profil");
    EXPECT_EQ(laufend.Quellordner.Pfad, std::vector<std::string>{"/laufend"});
    profiles::ProfilEinstellungen gelesen;
    ASSERT_EQ(modGlobalFunctions::ProfilDateiLesenIn(pfad, gelesen), "");
    EXPECT_EQ(gelesen.Beschreibung, "geändert");
    laufend = {};
}

// Every row of the page tree is as tall as the font's capitals with their marks ("DFÜ", "Ö").
TEST_F(ProfileditorBedienungTest, BaumzeilenHabenPlatzFuerUmlaute) {
    frmPE pe("Bedienung", pfad, nullptr);
    pe.chkExpertenmodus->setChecked(true);
    pe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pe));
    QTreeWidget* baum = pe.tvwPE;
    baum->expandAll();
    const QFontMetrics fm(baum->font());
    const int noetig = std::max(fm.height(), fm.boundingRect("ÜÖÄ").height());
    int zeilen = 0;
    for (QTreeWidgetItemIterator it(baum); *it; ++it, ++zeilen) {
        const QRect r = baum->visualItemRect(*it);
        EXPECT_GE(r.height(), noetig + 2) << (*it)->text(0).toStdString();
    }
    EXPECT_GT(zeilen, 15);
    Screenshot(baum, "frmPE-seitenbaum");
}

// The Tab key walks the data safety page as it is read, and every stop shows where it is.
TEST_F(ProfileditorBedienungTest, TabfolgeDerDatensicherheit) {
    frmPE pe("Bedienung", pfad, nullptr);
    pe.chkExpertenmodus->setChecked(true);
    pe.resize(1000, 900);
    pe.show();
    pe.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pe));
    pe.GeheZuSeite(9);
    QWidget* seite = pe.picPE[9];
    // Every frame switched on, so that every control of the page is a stop.
    for (const char* n : {"qxFrame1(69)", "qxFrame1(70)"}) {
        auto* f = pe.Steuerelement(n);
        ASSERT_TRUE(f) << n;
        QTest::mouseClick(f->findChild<QCheckBox*>("chkFrameControl"), Qt::LeftButton);
    }
    // The first stop of the page, reached by Tab from the page tree: its three choices (one stop,
    // the arrow keys move between them).
    pe.tvwPE->setFocus();
    QTest::keyClick(pe.tvwPE, Qt::Key_Tab);
    ASSERT_TRUE(QApplication::focusWidget()->objectName().startsWith("optDatenLoeschen("))
        << QApplication::focusWidget()->objectName().toStdString();
    std::vector<QWidget*> stopps;
    std::set<QWidget*> gesehen;
    for (int i = 0; i < 60; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || !seite->isAncestorOf(f) || !gesehen.insert(f).second) break;
        stopps.push_back(f);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    ASSERT_GT(stopps.size(), 8u);
    // Reading order: down the page; within one line from left to right.
    for (size_t i = 1; i < stopps.size(); ++i) {
        const QRect a(stopps[i - 1]->mapTo(seite, QPoint()), stopps[i - 1]->size());
        const QRect b(stopps[i]->mapTo(seite, QPoint()), stopps[i]->size());
        const bool selbeZeile = b.top() < a.bottom() && a.top() < b.bottom();
        EXPECT_TRUE(selbeZeile ? b.left() > a.left() : b.top() >= a.top())
            << stopps[i - 1]->objectName().toStdString() << " -> " << stopps[i]->objectName().toStdString();
    }
    // Every stop is there, once: the backup folder's controls, the frames' switches, the choices.
    std::set<std::string> namen;
    for (QWidget* w : stopps)
        namen.insert(w->objectName().toStdString());
    for (const char* n : {"txtBackupordner", "cmdBackupOrdner", "cmdBackupordnerExplorer", "txtLogin", "txtPW",
                          "chkPasswortKlartext(2)", "cboBackupordnerUnterordner", "cboBackupordnerZipdatei",
                          "optBackupGenerationen(0)", "chkDatensicherheitWelcheSichern(3)"})
        EXPECT_TRUE(namen.count(n)) << n;
    // The choice without caption of its own shows a frame around it while it has the focus.
    QWidget* generationen = pe.Steuerelement("optBackupGenerationen(0)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (int i = 0; i < 60 && QApplication::focusWidget() != generationen; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), generationen);
    auto sichtbar = [&] {
        for (QFocusFrame* r : seite->findChildren<QFocusFrame*>())
            if (r->isVisible() && r->widget() == generationen) return true;
        return false;
    };
    EXPECT_TRUE(sichtbar());
    Screenshot(&pe, "frmPE-datensicherheit-tab");
    QTest::keyClick(generationen, Qt::Key_Tab);
    EXPECT_FALSE(sichtbar());
}

} // namespace

// "Ordner öffnen" on a backup folder the first run has not made yet says so.
TEST_F(ProfileditorBedienungTest, OrdnerOeffnenSagtWennDerBackupordnerFehlt) {
    std::vector<std::string> meldungen;
    Unicode::SetMsgBoxHandler([&](const Unicode::MsgBoxAufruf& a) {
        meldungen.push_back(a.Text);
        return Unicode::vbOK;
    });
    frmPE pe("Bedienung", pfad, nullptr);
    pe.chkExpertenmodus->setChecked(true);
    pe.show();
    pe.GeheZuSeite(9);
    const std::string fehlt = Ctx().Datapath + "/noch-nicht-da";
    pe.Steuer<QLineEdit>("txtBackupordner")->setText(QString::fromStdString(fehlt));
    QTest::mouseClick(pe.Steuer<QPushButton>("cmdBackupordnerExplorer"), Qt::LeftButton);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Der Ordner '" + fehlt + "' ist nicht vorhanden."});
}

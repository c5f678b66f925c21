// The program options window driven offscreen: its pages, what it loads and what lands in the
// settings files, its refusals, the test mail to a local SMTP server, and the way from the main
// window's commands to the window and back; the window in English.
#include "Englisch.h"
#include "SmtpServer.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_Sound.h"
#include "preview/Report.h"
#include "startup/Programmstart.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtsprache.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Unicode.h"
#include "ui/common/cCommonDialog.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/options/OptionenHost.h"
#include "ui/options/frmOptionenTolvane.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"
#include "ui/report/ReportBefehle.h"
#include "ui/report/ReportFenster.h"
#include "ui/reporting/Protokollfenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// Stands in for the main window: reloads the options as the main window does and records.
class Host : public OptionenHost {
  public:
    int angewendet = 0;
    std::vector<int> themen;
    void OptionenAnwenden() override {
        modGlobalFunctions::OptionenLaden();
        ++angewendet;
    }
    void ThemeVorschau(int theme) override { themen.push_back(theme); }
    QIcon Bild32(int nummer) const override { return Bilder::Icon(Bilder::Liste::Haupt32, nummer); }
};

std::string Datei(const std::string& pfad) {
    return fs::exists(pfad) ? ReadFile(pfad) : std::string("<none>");
}

std::string Ini(const std::string& section, const std::string& key) {
    return z_INI::ProfileGetItemW(section, key, "<missing>", Ctx().IniDatei);
}

class frmOptionenTolvaneTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Ctx().ProgramFolder = testsupport::Programmordner();
        modGlobalFunctions::OptionenLaden();
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return antwort;
        });
        Unicode::SetInputBoxHandler([this](const Unicode::InputBoxAufruf& a) {
            eingaben.push_back(a.Prompt + "|" + a.Default);
            return eingabe;
        });
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            hilfe.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        dlg.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        Unicode::SetInputBoxHandler(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        cCommonDialog::SetFarbDialogHandler(nullptr);
        cCommonDialog::SetSchriftDialogHandler(nullptr);
        DataFolderTest::TearDown();
    }
    frmOptionenTolvane& Oeffnen(int seite = 0) {
        dlg = std::make_unique<frmOptionenTolvane>(host);
        dlg->m_OptionsNr = static_cast<uint8_t>(seite);
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        return *dlg;
    }
    template <class W> W* C(const char* name) {
        W* w = dlg->findChild<W*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    void Klick(const char* name) { QTest::mouseClick(C<QPushButton>(name), Qt::LeftButton); }
    void Tippen(const char* name, const QString& text) {
        QLineEdit* e = C<QLineEdit>(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }

    Host host;
    std::unique_ptr<frmOptionenTolvane> dlg;
    std::vector<std::string> meldungen, eingaben, hilfe;
    int antwort = Unicode::vbOK;
    std::string eingabe;
};

} // namespace

// A settings file without section [Optionen] shows the defaults (the three switches the program
// takes as on show as on); OK on the unchanged window writes nothing. One screenshot per page.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneOhneAbschnittZeigtVorgabenUndOKSchreibtNichts) {
    modMainAll::StoreSettings("Andere", "Schluessel", "1");
    const std::string vorher = Datei(Ctx().IniDatei), global = Datei(Ctx().GlobalIniDatei);
    Oeffnen();
    EXPECT_FALSE(dlg->cmdSpeichern->isEnabled());
    EXPECT_EQ(dlg->m_OptionsNr, 0);
    EXPECT_TRUE(dlg->picOptionen[0]->isVisible());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(C<QCheckBox>("chkDateigroesseAnzeigen")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chkOrdnerOeffnenAktionen")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chkOptProtokollEintraegeLoeschen")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chkZeilenumbruchProtokoll")->isChecked());
    EXPECT_EQ(dlg->oberflaeche.cboTheme->currentIndex(), 14);
    EXPECT_EQ(dlg->oberflaeche.cboTheme->count(), 22);
    EXPECT_EQ(dlg->report.HScroll1->value(), 290);
    EXPECT_EQ(dlg->oberflaeche.txtZipordner->text(), "%TMPDIR%");
    EXPECT_EQ(dlg->schalter.txtAnzahlFehler->Text(), "10");
    EXPECT_FALSE(dlg->schalter.txtAnzahlFehler->isEnabled());
    EXPECT_EQ(dlg->vorschau.txtPrgVergleichWord->text(), "doc,docx,rtf");
    EXPECT_EQ(dlg->email.txtEmailBetreff->text(), "Tolvane Scheduler (%1)");
    EXPECT_EQ(dlg->email.txtPortSMTP->text(), "25");
    EXPECT_TRUE(dlg->zeitformat.optDatumZeitFormat[1]->isChecked());
    EXPECT_TRUE(dlg->zeitformat.optSystemDatum[2]->isChecked());
    EXPECT_EQ(dlg->allgemein.txtBenutzerSpeicherort->text().toStdString(), Ctx().GemeinsamerOrdner);
    EXPECT_EQ(dlg->sicherheit.lstPW->count(), 8);
    EXPECT_EQ(dlg->farben.tvwReport->topLevelItemCount(), 26);
    EXPECT_EQ(dlg->tvwOptionen->topLevelItemCount(), 15);

    // Every page by its node; the pages switch without marking the window changed.
    for (int i = 0; i < dlg->tvwOptionen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* knoten = dlg->tvwOptionen->topLevelItem(i);
        const QRect r = dlg->tvwOptionen->visualItemRect(knoten);
        QTest::mouseClick(dlg->tvwOptionen->viewport(), Qt::LeftButton, {}, r.center());
        const QString key = knoten->data(0, Qt::UserRole).toString();
        const int n = key.mid(1).toInt();
        EXPECT_EQ(dlg->m_OptionsNr, n) << key.toStdString();
        EXPECT_TRUE(dlg->picOptionen[n]->isVisible()) << n;
        if (n == 12) {
            // The eight areas' check boxes stand apart, all of them in the list's view.
            QListWidget* l = dlg->sicherheit.lstPW;
            QStyleOptionButton knopf;
            knopf.initFrom(l);
            const int kasten = l->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &knopf, l).height();
            for (int z = 0; z < l->count(); ++z) {
                const QRect zeile = l->visualItemRect(l->item(z));
                EXPECT_GE(zeile.height(), kasten + 4) << z;
                EXPECT_LE(zeile.bottom(), l->viewport()->height()) << z;
            }
        }
        Screenshot(dlg.get(), "frmOptionenTolvane-" + key);
    }
    EXPECT_FALSE(dlg->Geaendert());
    Klick("cmdHilfe");
    dlg->qxFrame1[24]->HelpButtonClick();
    ASSERT_EQ(hilfe.size(), 2u) << (meldungen.empty() ? "" : meldungen[0]);
    EXPECT_NE(hilfe[0].find("l_email.htm"), std::string::npos);
    EXPECT_NE(hilfe[1].find("l_reportfenster.htm"), std::string::npos);

    Klick("cmdOK");
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Datei(Ctx().IniDatei), vorher);
    EXPECT_EQ(Datei(Ctx().GlobalIniDatei), global);
    EXPECT_EQ(host.angewendet, 0);
}

// The report's spacing is a slider the keys move; the sample's rows follow it, and it is stored.
TEST_F(frmOptionenTolvaneTest, TheReportSpacingIsASliderTheSampleFollows) {
    Oeffnen(2);
    QSlider* abstand = dlg->report.HScroll1;
    ASSERT_TRUE(abstand->isVisible());
    const int vorher = dlg->report.tvwAbstand->indentation();
    abstand->setFocus();
    QTest::keyClick(abstand, Qt::Key_End);
    EXPECT_EQ(abstand->value(), 1000);
    EXPECT_GT(dlg->report.tvwAbstand->indentation(), vorher);
    QTest::keyClick(abstand, Qt::Key_Left);
    EXPECT_EQ(abstand->value(), 985);
    EXPECT_TRUE(dlg->Geaendert());
    Klick("cmdOK");
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "ReportAbstandEinträge", "", Ctx().IniDatei), "985");
}

// "Übernehmen" writes the keys in their stored forms and all 208 colour keys, by each row's
// code; the window stays open and unchanged.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneUebernehmenSchreibtDieSchluessel) {
    Oeffnen(3);
    // The colour row of code 7: a 9.75 pt bold italic font in red, a blue background.
    QTreeWidgetItem* zeile7 = nullptr;
    for (int i = 0; i < dlg->farben.tvwReport->topLevelItemCount(); ++i)
        if (dlg->farben.tvwReport->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 7)
            zeile7 = dlg->farben.tvwReport->topLevelItem(i);
    ASSERT_TRUE(zeile7);
    zeile7->setSelected(true);
    std::vector<long> farbStart;
    cCommonDialog::SetFarbDialogHandler([&](long start) -> std::optional<long> {
        farbStart.push_back(start);
        return 0xFF0000;
    });
    Klick("cmdBackcolor");
    EXPECT_EQ(farbStart, std::vector<long>{16777215});
    cCommonDialog::SetSchriftDialogHandler([](cCommonDialog::Schrift& s, bool effekte) {
        EXPECT_TRUE(effekte);
        s.Name = "DejaVu Sans", s.Size = 9.75, s.Bold = true, s.Italic = true, s.Color = 255;
        return true;
    });
    Klick("cmdReportfarbenSchriftart");
    EXPECT_TRUE(dlg->cmdSpeichern->isEnabled());

    // The log pane's font: 8.25 pt bold, italic is not taken.
    cCommonDialog::SetSchriftDialogHandler([](cCommonDialog::Schrift& s, bool effekte) {
        EXPECT_FALSE(effekte);
        s.Name = "DejaVu Sans Mono", s.Size = 8.25, s.Bold = true, s.Italic = true;
        return true;
    });
    QTest::mouseClick(dlg->schrift.cmdSchriftgroesse[0], Qt::LeftButton);
    EXPECT_FALSE(dlg->schrift.txtBeispieltext[0]->font().italic());

    Tippen("txtPrgVergleichWord", " doc , docx");
    Tippen("txtPrgVergleich", "  meld %1 %2 ");
    dlg->schalter.txtAnzahlFehler->SetText("");
    QLineEdit* feld = dlg->schalter.txtAnzahlFehler->findChild<QLineEdit*>();
    if (feld) feld->clear();
    C<QCheckBox>("chkProfillisteSpalteKopiermodus")->click();
    Klick("cmdSpeichern");

    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->cmdSpeichern->isEnabled());
    EXPECT_EQ(host.angewendet, 1);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    const std::vector<std::pair<const char*, const char*>> erwartet = {
        {"Backcolor7", "16711680"},  {"Frontcolor7", "255"}, {"Bold7", "-1"},          {"Strike7", "0"},
        {"Italic7", "-1"},           {"Underline7", "0"},    {"Font7", "DejaVu Sans"}, {"Fontsize7", "975"},
        {"Backcolor21", "16777215"}, {"Fontsize21", "800"},  {"Bold21", "0"}};
    for (const auto& [k, v] : erwartet)
        EXPECT_EQ(Ini("Farben", k), v) << k;
    EXPECT_EQ(z_INI::ProfileGetKeys("Farben", Ctx().IniDatei).size(), 208u);
    const std::string text = ReadFile(Ctx().IniDatei);
    EXPECT_LT(text.find("Fontsize7="), text.find("Backcolor21="));
    EXPECT_EQ(Ini("Optionen", "ProtokollFont"), "DejaVu Sans Mono");
    EXPECT_EQ(Ini("Optionen", "ProtokollFontsize"), "825");
    EXPECT_EQ(Ini("Optionen", "ProtokollFontbold"), "-1");
    EXPECT_EQ(Ini("Optionen", "PrgVergleichWord"), "doc,docx");
    EXPECT_EQ(dlg->vorschau.txtPrgVergleichWord->text(), " doc , docx");
    EXPECT_EQ(Ini("Optionen", "PrgVergleich"), "meld %1 %2");
    EXPECT_EQ(Ini("Optionen", "AnzahlFehler"), "1");
    EXPECT_EQ(Ini("Optionen", "PL_Kopiermodus"), "1");
    EXPECT_EQ(Ini("Optionen", "Zipordnerpfad"), "%TMPDIR%");
    EXPECT_EQ(Ini("Optionen", "DateigrößeAnzeigen"), "1");
    EXPECT_EQ(Ini("Optionen", "NeueVersionDate"), "0"); // missing NeueVersion counts as 1
    EXPECT_EQ(modMainAll::GetSettingsGlobal("BenutzerTyp", "<missing>"), "0");
    EXPECT_EQ(modMainAll::GetSettingsGlobal("BenutzerSpeicherort", "<missing>"), Ctx().GemeinsamerOrdner);
    // The program's options now follow the file.
    EXPECT_EQ(Ctx().Options.AnzahlFehler, 1);

    // An unchanged window writes nothing more on OK; the next opening shows the saved colours.
    const std::string gespeichert = ReadFile(Ctx().IniDatei);
    Klick("cmdOK");
    EXPECT_EQ(ReadFile(Ctx().IniDatei), gespeichert);
}

// The date pages: "dddd" cannot be read back from a log line, the default pattern can; the
// key filter refuses "c" and digits; the system mode disables the own patterns.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneZeitformatePruefen) {
    Oeffnen(11);
    QLabel* antwortLabel = C<QLabel>("Label1(2)");
    EXPECT_EQ(antwortLabel->text(), "JA");
    Tippen("txtFormatDatumZeit", "dddd");
    EXPECT_EQ(dlg->zeitformat.txtFormatDatumZeit->text(), "dddd");
    EXPECT_EQ(antwortLabel->text(), "NEIN");
    QTest::keyClicks(dlg->zeitformat.txtFormatDatumZeit, "c1D");
    EXPECT_EQ(dlg->zeitformat.txtFormatDatumZeit->text(), "ddddD");
    EXPECT_TRUE(dlg->qxFrame1[11]->Enabled());
    dlg->zeitformat.optDatumZeitFormat[0]->click();
    EXPECT_FALSE(dlg->qxFrame1[11]->Enabled());
    EXPECT_TRUE(dlg->qxFrame1[10]->Enabled());
    EXPECT_EQ(antwortLabel->text(), "JA");
    EXPECT_TRUE(dlg->cmdSpeichern->isEnabled());
}

// The pattern boxes refuse what types no pattern, a shortcut's control character included, but
// not the keys a user edits and leaves the box with: Delete, Tab, and Esc, which closes the dialog
// with nothing written.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneMusterfeldLaesstTabUndEscDurch) {
    Oeffnen(11);
    const std::string vorher = ReadFile(Ctx().IniDatei);
    QLineEdit* feld = dlg->zeitformat.txtFormatDatumZeit;
    QApplication::setActiveWindow(dlg.get());
    feld->setFocus();
    feld->setText("dd.mm");
    feld->setCursorPosition(0);
    QTest::keyClick(feld, Qt::Key_Delete);
    QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(feld->text(), "d.mm");
    QTest::keyClick(feld, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), feld);
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(ReadFile(Ctx().IniDatei), vorher);
}

// German: the examples show the program language's form; the check whether the log's trimming
// reads a stamp back still tests the stored form, also for the system formats.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneBeispieleInDerFormDerProgrammsprache) {
    // A German desktop: its date separators.
    testsupport::Gebietsschema ort("de_DE.UTF-8");
    ASSERT_TRUE(ort.ok());
    ASSERT_TRUE(Qtsprache::Anwenden(7));
    Oeffnen(11);
    const auto passt = [](const QString& text, const char* muster) {
        return QRegularExpression(muster).match(text).hasMatch();
    };
    EXPECT_TRUE(passt(dlg->zeitformat.optSystemDatum[2]->text(), R"(^\d\d\.\d\d\.\d{4}$)"))
        << dlg->zeitformat.optSystemDatum[2]->text().toStdString();
    EXPECT_TRUE(passt(dlg->zeitformat.optSystemZeit[0]->text(), R"(^\d\d:\d\d:\d\d$)"))
        << dlg->zeitformat.optSystemZeit[0]->text().toStdString();
    Tippen("txtFormatDatumZeit", "dd/mm/yyyy hh:nn");
    EXPECT_TRUE(passt(dlg->zeitformat.lblFormatbeispiel[0]->text(), R"(^= \d\d\.\d\d\.\d{4} \d\d:\d\d$)"))
        << dlg->zeitformat.lblFormatbeispiel[0]->text().toStdString();
    QLabel* antwortLabel = C<QLabel>("Label1(2)");
    EXPECT_EQ(antwortLabel->text(), "JA");
    dlg->zeitformat.optSystemDatum[1]->click();
    dlg->zeitformat.optDatumZeitFormat[0]->click();
    EXPECT_EQ(antwortLabel->text(), "JA");
    dlg->zeitformat.optSystemDatum[2]->click();
    EXPECT_EQ(antwortLabel->text(), "JA");
    const QString probe = C<QLineEdit>("txtBeispieltext(0)")->text();
    EXPECT_TRUE(passt(probe, R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d - Tolvane$)")) << probe.toStdString();
    Screenshot(dlg.get(), "frmOptionenTolvane-zeitformate-deutsch");
}

// The program password: a stored one is never shown and survives a save of something else; a
// typed one replaces it trimmed, as a digest, and the file is then private.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvanePasswortBleibtVerborgenUndErhalten) {
    const std::string geheim = modMainAll::Crypt("Geheim", true);
    modMainAll::StoreSettings("Optionen", "Userhandle", geheim);
    modMainAll::StoreSettings("Optionen", "POP3Passwort", modMainAll::Crypt("post", true));
    Oeffnen(12);
    EXPECT_EQ(dlg->sicherheit.txtPasswortschutz->text(), "");
    dlg->sicherheit.chkPasswortKlartext->click();
    EXPECT_EQ(dlg->sicherheit.txtPasswortschutz->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(dlg->Geaendert());
    EXPECT_EQ(dlg->email.txtPOP3Passwort->text(), "post");
    EXPECT_EQ(dlg->email.txtPOP3Passwort->echoMode(), QLineEdit::Password);
    dlg->sicherheit.chkPasswortKlartextDeaktivieren->click();
    EXPECT_FALSE(dlg->sicherheit.chkPasswortKlartext->isEnabled());
    EXPECT_FALSE(dlg->sicherheit.chkPasswortKlartext->isChecked());
    EXPECT_EQ(dlg->sicherheit.txtPasswortschutz->echoMode(), QLineEdit::Password);
    Klick("cmdSpeichern");
    EXPECT_EQ(Ini("Optionen", "Userhandle"), geheim);
    EXPECT_EQ(Ini("Optionen", "SPWD"), "1");
    EXPECT_EQ(Ini("Optionen", "POP3Passwort"), modMainAll::Crypt("post", true));
    struct stat st {};
    ASSERT_EQ(::stat(Ctx().IniDatei.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    QTest::keyClicks(dlg->sicherheit.txtPasswortschutz, "  neu ");
    Klick("cmdSpeichern");
    // Kept as a salted digest: nothing in the file gives the password back.
    const std::string digest = Ini("Optionen", "Userhandle");
    EXPECT_EQ(digest.rfind("PBKDF2-SHA256$", 0), 0u) << digest;
    EXPECT_EQ(digest.find(modMainAll::Crypt("neu", true)), std::string::npos);
    EXPECT_TRUE(modMainAll::PasswortStimmt("neu", digest));
    EXPECT_FALSE(modMainAll::PasswortStimmt("  neu ", digest));
    EXPECT_EQ(dlg->sicherheit.txtPasswortschutz->text(), "neu");
}

// The test mail goes with the window's values to the server; without sender nothing is asked.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneTestmailErreichtDenServer) {
    TempDir tmp;
    SmtpServer server(tmp / "maildir");
    ASSERT_TRUE(server.laeuft());
    antwort = Unicode::vbNo; // no attachments
    Oeffnen(14);
    Klick("cmdTestmail");
    EXPECT_EQ(meldungen,
              std::vector<std::string>{
                  "Es konnte keine Email versendet werden, da notwendige Angaben in den Optionen fehlen!"});
    EXPECT_TRUE(eingaben.empty());
    meldungen.clear();
    Tippen("txtSMTPserver", "127.0.0.1");
    Tippen("txtPortSMTP", QString::number(server.port()) + "a-");
    EXPECT_EQ(dlg->email.txtPortSMTP->text(), QString::number(server.port()));
    Tippen("txtEmailSender", "absender@example.org");
    eingabe = "empfaenger@example.org";
    QTimer zu;
    QObject::connect(&zu, &QTimer::timeout, [&] {
        if (server.Mails().empty()) return;
        if (QWidget* w = QApplication::activeModalWidget(); w && w != dlg.get()) w->close();
    });
    zu.start(100);
    Klick("cmdTestmail");
    zu.stop();
    ASSERT_EQ(eingaben, std::vector<std::string>{"Empfänger:|absender@example.org"});
    ASSERT_EQ(server.Mails().size(), 1u);
    EXPECT_NE(server.Mails()[0].find("empfaenger@example.org"), std::string::npos);
    EXPECT_NE(server.Mails()[0].find("Subject: [TEST] Tolvane Scheduler (Test)"), std::string::npos);
    // The stored settings come back once the window has sent.
    EXPECT_EQ(Ctx().Options.Mail.SMTPserver, "");
}

// Bad input: a missing data folder refuses the save before anything is written; a bad key takes
// its default with one message naming it; a read-only settings file keeps the window open.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneFalscheEingaben) {
    modMainAll::StoreSettings("Optionen", "Prio", "x");
    modMainAll::StoreSettings("Optionen", "PL_Kopiermodus", "1");
    modMainAll::StoreSettingsGlobal("BenutzerTyp", "0");
    Oeffnen(10);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Beim Laden der Optionen ist ein Fehler aufgetreten: Prio"),
              std::string::npos);
    EXPECT_FALSE(C<QCheckBox>("chkPrio")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chkProfillisteSpalteKopiermodus")->isChecked());
    meldungen.clear();

    const std::string ini = Datei(Ctx().IniDatei), global = Datei(Ctx().GlobalIniDatei);
    Ctx().GemeinsamerOrdner += "/fehlt";
    dlg->allgemein.txtBenutzerSpeicherort->setText(QString::fromStdString(Ctx().GemeinsamerOrdner));
    C<QCheckBox>("chkPrio")->click();
    Klick("cmdOK");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Der Speicherort '" + Ctx().GemeinsamerOrdner +
                                "' für die Anwendungsdaten konnte nicht gefunden werden!");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->cmdSpeichern->isEnabled());
    EXPECT_EQ(Datei(Ctx().IniDatei), ini);
    EXPECT_EQ(Datei(Ctx().GlobalIniDatei), global);

    meldungen.clear();
    dlg->allgemein.txtBenutzerSpeicherort->setText(QString::fromStdString(Ctx().Datapath));
    ::chmod(Ctx().IniDatei.c_str(), 0444);
    Klick("cmdSpeichern");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Beim Speichern der Optionen ist ein Fehler aufgetreten"), std::string::npos);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Geaendert());
    EXPECT_EQ(Datei(Ctx().IniDatei), ini);
    EXPECT_EQ(host.angewendet, 0);
    ::chmod(Ctx().IniDatei.c_str(), 0644);
}

// A kept program password emptied with blanks is gone: the file keeps none, the box shows neither
// text nor the hint of a kept password, and the next opening asks for none.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneLeeresPasswortZeigtKeinesMehr) {
    modMainAll::StoreSettings("Optionen", "Userhandle", modMainAll::Crypt("Geheim", true));
    Oeffnen(12);
    QLineEdit* feld = dlg->sicherheit.txtPasswortschutz;
    EXPECT_FALSE(feld->placeholderText().isEmpty());
    feld->setFocus();
    QTest::keyClicks(feld, "   ");
    Klick("cmdSpeichern");
    EXPECT_EQ(Ini("Optionen", "Userhandle"), "");
    EXPECT_EQ(feld->text(), "");
    EXPECT_TRUE(feld->placeholderText().isEmpty());
    Klick("cmdAbbrechen");
    Oeffnen(12);
    EXPECT_TRUE(dlg->sicherheit.txtPasswortschutz->placeholderText().isEmpty());
}

// Options that follow or exclude others, and the theme shown at once.
// Resetting a colour row gives it the looks of a row [Farben] holds nothing for, and saving writes
// them as such.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneFarbeZuruecksetzenSpeichertDieVorgaben) {
    WriteFile(Ctx().IniDatei, "[Farben]\nBackcolor7=255\nFrontcolor7=65280\nFont7=DejaVu Sans\nFontsize7=1150\n"
                              "Bold7=-1\nItalic7=-1\nUnderline7=-1\nStrike7=-1\n");
    ReportStileLaden(modVorgang::ReportLauf(), Ctx().IniDatei);
    Oeffnen(3);
    for (int i = 0; i < dlg->farben.tvwReport->topLevelItemCount(); ++i) {
        QTreeWidgetItem* z = dlg->farben.tvwReport->topLevelItem(i);
        z->setSelected(z->data(0, Qt::UserRole).toInt() == 7);
    }
    Klick("cmdFarbeZuruecksetzen");
    Klick("cmdSpeichern");
    modVorgang::ReportLauf().Stile = {};
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    const std::vector<std::pair<const char*, const char*>> erwartet = {
        {"Backcolor7", "16777215"}, {"Frontcolor7", "0"}, {"Font7", ""},      {"Fontsize7", "800"},
        {"Bold7", "0"},             {"Italic7", "0"},     {"Underline7", "0"}, {"Strike7", "0"}};
    for (const auto& [k, v] : erwartet)
        EXPECT_EQ(Ini("Farben", k), v) << k;
}

TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneAbhaengigeOptionen) {
    Oeffnen(6);
    dlg->vorschau.chkOrdnerOeffnen[1]->click();
    EXPECT_TRUE(dlg->vorschau.chkOrdnerOeffnen[1]->isChecked());
    EXPECT_FALSE(dlg->vorschau.chkOrdnerOeffnen[0]->isChecked());
    EXPECT_FALSE(dlg->vorschau.chkOrdnerOeffnen[2]->isChecked());
    dlg->SeiteZeigen(0);
    EXPECT_FALSE(dlg->allgemein.txtUpdateTage->isEnabled());
    dlg->allgemein.chkNeueVersion->click();
    EXPECT_TRUE(dlg->allgemein.txtUpdateTage->isEnabled());
    EXPECT_TRUE(C<QLabel>("Label3(5)")->isEnabled());
    dlg->SeiteZeigen(8);
    dlg->oberflaeche.cboTheme->activated(4);
    EXPECT_EQ(host.themen, std::vector<int>{4});
    dlg->SeiteZeigen(3);
    antwort = Unicode::vbNo;
    Klick("cmdFarbenZuruecksetzen");
    EXPECT_EQ(meldungen.size(), 1u);
}

// ---- From the main window ----

namespace {

class frmOptionenHauptfensterTest : public frmOptionenTolvaneTest {
  protected:
    void SetUp() override {
        frmOptionenTolvaneTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        modMain::SetLoginHook([this](int area) {
            logins.push_back(area);
            return loginOk;
        });
        fenster = std::make_unique<frmMain>(std::make_shared<Hauptfensterdienste>());
        fenster->Form_Load();
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }
    void TearDown() override {
        modMain::SetLoginHook(nullptr);
        fenster.reset();
        frmOptionenTolvaneTest::TearDown();
    }
    // Runs `schritt` on the options window once it is shown by the main window's command.
    void Im(std::function<void(frmOptionenTolvane&)> schritt, std::function<void()> befehl) {
        bool gelaufen = false;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] {
            frmOptionenTolvane* o = frmOptionenTolvane::Offen();
            if (gelaufen || !o || !o->isVisible()) return;
            gelaufen = true;
            schritt(*o);
            if (o->isVisible()) o->reject();
        });
        t.start(20);
        befehl();
        t.stop();
        EXPECT_TRUE(gelaufen);
    }
    std::unique_ptr<frmMain> fenster;
    std::vector<int> logins;
    bool loginOk = false;
};

} // namespace

TEST_F(frmOptionenHauptfensterTest, frmOptionenTolvaneVomHauptfenster) {
    // Area 1 protected: a refused login opens nothing.
    modMainAll::StoreSettings("Optionen", "Userhandle", modMainAll::Crypt("pw", true));
    modMainAll::StoreSettings("Optionen", "Userpos1", "1");
    fenster->cBar_Execute(HauptBefehl::Optionen);
    EXPECT_EQ(logins, std::vector<int>{1});
    EXPECT_FALSE(frmOptionenTolvane::Offen());

    loginOk = true;
    Im(
        [](frmOptionenTolvane& o) {
            EXPECT_EQ(o.m_OptionsNr, 0);
            // A dialog: a close box only, and every page's picture as large as its neighbours'.
            EXPECT_FALSE(o.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            for (int i = 0; i < o.tvwOptionen->topLevelItemCount(); ++i) {
                QTreeWidgetItem* knoten = o.tvwOptionen->topLevelItem(i);
                EXPECT_EQ(knoten->icon(0).actualSize(QSize(32, 32)), QSize(32, 32))
                    << knoten->text(0).toStdString();
            }
        },
        [&] { fenster->cBar_Execute(HauptBefehl::Optionen); });
    EXPECT_EQ(logins.size(), 2u);
    modMainAll::StoreSettings("Optionen", "Userpos1", "0");

    // Page 13: the column "Kopiermodus" on, OK.
    EXPECT_TRUE(fenster->tvwPL->isColumnHidden(ProfillisteModel::SpalteKopiermodus));
    Im(
        [](frmOptionenTolvane& o) {
            EXPECT_EQ(o.m_OptionsNr, 13);
            EXPECT_TRUE(o.picOptionen[13]->isVisible());
            o.findChild<QCheckBox*>("chkProfillisteSpalteKopiermodus")->click();
            QTest::mouseClick(o.cmdOK, Qt::LeftButton);
        },
        [&] { fenster->cbrProfil_Execute(ProfilBefehl::Optionen); });
    EXPECT_EQ(Ini("Optionen", "PL_Kopiermodus"), "1");
    EXPECT_FALSE(fenster->tvwPL->isColumnHidden(ProfillisteModel::SpalteKopiermodus));

    // Page 1: word wrap off, "Übernehmen" applies it while the window stays open.
    EXPECT_TRUE(fenster->m_Protokollfenster->Zeilenumbruch());
    Im(
        [&](frmOptionenTolvane& o) {
            o.SeiteZeigen(1);
            o.findChild<QCheckBox*>("chkZeilenumbruchProtokoll")->click();
            QTest::mouseClick(o.cmdSpeichern, Qt::LeftButton);
            EXPECT_TRUE(o.isVisible());
            EXPECT_FALSE(fenster->m_Protokollfenster->Zeilenumbruch());
        },
        [&] { fenster->cBar_Execute(HauptBefehl::KnopfOptionen); });

    // The report bar opens page 2.
    Im([](frmOptionenTolvane& o) { EXPECT_EQ(o.m_OptionsNr, 2); },
       [&] { fenster->m_Report->cbrReport_Execute(ReportBefehl::Optionen); });

    // A theme only shown gives way to the stored one on "Abbrechen".
    Im(
        [&](frmOptionenTolvane& o) {
            o.SeiteZeigen(8);
            o.oberflaeche.cboTheme->setCurrentIndex(4);
            o.oberflaeche.cboTheme->activated(4);
            EXPECT_EQ(fenster->cBar->property("Theme").toInt(), 4);
            QTest::mouseClick(o.cmdAbbrechen, Qt::LeftButton);
        },
        [&] { fenster->cBar_Execute(HauptBefehl::Optionen); });
    EXPECT_EQ(fenster->cBar->property("Theme").toInt(), 14);
    EXPECT_EQ(Ini("Optionen", "ToolbarTheme"), "14");
}

namespace {
class Spieler : public z_Sound::SoundPlayer {
  public:
    std::vector<std::string> gespielt;
    int gestoppt = 0;
    bool Available() override { return true; }
    void Play(const std::string& datei, bool) override { gespielt.push_back(datei); }
    void Stop() override { ++gestoppt; }
};
} // namespace

// Sounds are chosen in the sound folder and played as chosen; the compare program chosen with
// "..." is stored in quotes, so that a blank in its path does not split it.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneSoundsUndVergleichsprogramm) {
    auto spieler = std::make_shared<Spieler>();
    z_Sound::SetSoundPlayer(spieler);
    TempDir tmp;
    const std::string ding = tmp / "ding.wav", diff = tmp / "mein diff/diff";
    WriteFile(ding, "RIFF");
    fs::create_directories(tmp / "mein diff");
    WriteFile(diff, "#!/bin/sh\n");
    std::vector<std::string> startordner;
    cCommonDialog::SetDateiDialogHandler([&](const cCommonDialog::DateiDialogAufruf& a) {
        startordner.push_back(a.Startordner);
        cCommonDialog::DateiDialogAntwort r;
        r.Ok = true;
        r.Dateien = {startordner.size() == 1 ? ding : diff};
        return r;
    });
    Oeffnen(7);
    QTest::mouseClick(dlg->sounds.cmdSoundAbspielen[2], Qt::LeftButton);
    EXPECT_TRUE(spieler->gespielt.empty());
    QTest::mouseClick(dlg->sounds.cmdSoundWaehlen[2], Qt::LeftButton);
    EXPECT_EQ(C<QLineEdit>("txtSoundVorgangsstart")->text().toStdString(), ding);
    EXPECT_TRUE(dlg->Geaendert());
    QTest::mouseClick(dlg->sounds.cmdSoundAbspielen[2], Qt::LeftButton);
    EXPECT_EQ(spieler->gespielt, std::vector<std::string>{ding});
    QTest::mouseClick(dlg->sounds.cmdSoundStoppen[0], Qt::LeftButton);
    EXPECT_GE(spieler->gestoppt, 1);
    dlg->SeiteZeigen(6);
    Klick("cmdPrgVergleich");
    EXPECT_EQ(startordner, (std::vector<std::string>{"/usr/share/sounds", ""}));
    EXPECT_EQ(dlg->vorschau.txtPrgVergleich->text().toStdString(), "\"" + diff + "\" %1 %2");
    dlg->sounds.fraSound[2]->SetValue(1);
    Klick("cmdSpeichern");
    EXPECT_EQ(Ini("Optionen", "SoundVorgangstart"), ding);
    EXPECT_EQ(Ini("Optionen", "SoundVorgangstartAbspielen"), "1");
    EXPECT_EQ(Ini("Optionen", "PrgVergleich"), "\"" + diff + "\" %1 %2");
    cCommonDialog::SetDateiDialogHandler(nullptr);
    z_Sound::SetSoundPlayer(nullptr);
}

// In English every page of the options window, its tree and its lists are English; a picture of
// each page.
TEST_F(frmOptionenTolvaneTest, frmOptionenTolvaneInEnglisch) {
    EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    ASSERT_TRUE(sprache.geladen);
    Oeffnen();
    Screenshot(dlg.get(), "frmOptionenTolvane_en");
    for (int i = 0; i < dlg->tvwOptionen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* knoten = dlg->tvwOptionen->topLevelItem(i);
        dlg->tvwOptionen->setCurrentItem(knoten);
        QTest::mouseClick(dlg->tvwOptionen->viewport(), Qt::LeftButton, {},
                          dlg->tvwOptionen->visualItemRect(knoten).center());
        Screenshot(dlg.get(), "frmOptionenTolvane-" + knoten->data(0, Qt::UserRole).toString() + "_en");
    }
    const std::set<QString> texte = SichtbareTexte(dlg.get());
    EXPECT_GT(texte.size(), 150u);
    const QStringList uebrig = DeutscheTexte(texte);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
}

#include "TestSupport.h"
#include "platform/RunContext.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QShortcut>
#include <QDir>

#include <filesystem>
#include <regex>
#include <set>
#include <fstream>
#include <sstream>

using namespace testsupport;

class HtmlHelpTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Ctx().ProgramFolder = testsupport::Programmordner();
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            geoeffnet.push_back(url);
            return true;
        });
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
    }
    void TearDown() override {
        z_HtmlHelp::SetHelpOpener(nullptr);
        Unicode::SetMsgBoxHandler(nullptr);
        DataFolderTest::TearDown();
    }
    std::vector<std::string> geoeffnet, meldungen;
};

TEST_F(HtmlHelpTest, TopicWithAnchorOpensThePageUrl) {
    z_HtmlHelp::ZeigeHelpTopic("e_regeln.htm#r0");
    z_HtmlHelp::ShowHelpTopic("inhalt.htm");
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[0], "file://" + z_HtmlHelp::HelpFolder() + "/e_regeln.htm#r0");
    EXPECT_EQ(geoeffnet[1], "file://" + z_HtmlHelp::HelpFolder() + "/inhalt.htm");
}

TEST_F(HtmlHelpTest, MissingFolderOrPageShowsText1124WithItsPath) {
    const std::string hilfe = z_HtmlHelp::HelpFolder();
    z_HtmlHelp::ZeigeHelpTopic("gibt_es_nicht.htm#a");
    z_HtmlHelp::ZeigeHelpTopic("../bin/help/inhalt.htm"); // a topic never leaves the folder
    Ctx().ProgramFolder = data_.path();                   // no help folder here
    z_HtmlHelp::ZeigeHelpTopic("inhalt.htm");
    EXPECT_TRUE(geoeffnet.empty());
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0], "Die Hilfedatei '" + hilfe + "/gibt_es_nicht.htm' konnte nicht gefunden werden!");
    EXPECT_EQ(meldungen[1],
              "Die Hilfedatei '" + hilfe + "/../bin/help/inhalt.htm' konnte nicht gefunden werden!");
    EXPECT_EQ(meldungen[2], "Die Hilfedatei '" + data_.path() + "/help' konnte nicht gefunden werden!");
}

// An installed program (<prefix>/bin/tolvane) finds its help in <prefix>/share/tolvane/help.
TEST_F(HtmlHelpTest, AnInstalledProgramFindsItsHelpInItsPrefixShareFolder) {
    Ctx().ProgramFolder = data_ / "prefix/bin";
    MakeDirs(Ctx().ProgramFolder);
    MakeDirs(data_ / "prefix/share/tolvane/help");
    WriteFile(data_ / "prefix/share/tolvane/help/inhalt.htm", "<html></html>");
    EXPECT_EQ(z_HtmlHelp::HelpFolder(), data_ / "prefix/share/tolvane/help");
    z_HtmlHelp::ZeigeHelpTopic("inhalt.htm");
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0], "file://" + data_ / "prefix/share/tolvane/help/inhalt.htm");
}

TEST_F(HtmlHelpTest, APageTheDesktopCannotOpenIsSaidSo) {
    z_HtmlHelp::SetHelpOpener([](const std::string&) { return false; });
    z_HtmlHelp::ZeigeHelpTopic("inhalt.htm");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die Hilfedatei '" + z_HtmlHelp::HelpFolder() +
                                "/inhalt.htm' konnte nicht geöffnet werden: auf diesem Desktop ist kein "
                                "Programm zum Anzeigen von Webseiten eingerichtet.");
}

// In English the English page opens; a page without an English version opens in German.
TEST_F(HtmlHelpTest, EnglishOpensTheEnglishPage) {
    Ctx().SprachID = 9;
    z_HtmlHelp::ZeigeHelpTopic("e_regeln.htm#r0");
    Ctx().SprachID = 7;
    z_HtmlHelp::ZeigeHelpTopic("e_regeln.htm#r0");
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[0], "file://" + z_HtmlHelp::HelpFolder() + "/en/e_regeln.htm#r0");
    EXPECT_EQ(geoeffnet[1], "file://" + z_HtmlHelp::HelpFolder() + "/e_regeln.htm#r0");
}

// F1 is never a dead end: every topic the program's code names (in calls, in tables of pages
// and frames, and the anchors built from a number) is a page of the help folder in German and
// in English, and its anchor is a mark on both pages.
TEST_F(HtmlHelpTest, EveryTopicNamedInTheCodeHasItsPages) {
    std::set<std::string> topics;
    const std::regex literal(R"re("([a-z0-9_]+\.htm(#[A-Za-z0-9_]+)?)")re");
    for (const auto& e : std::filesystem::recursive_directory_iterator(testsupport::Quellordner() + "/src")) {
        if (!e.is_regular_file()) continue;
        const std::string s = ReadFile(e.path().string());
        for (auto it = std::sregex_iterator(s.begin(), s.end(), literal); it != std::sregex_iterator(); ++it)
            topics.insert((*it)[1]);
    }
    EXPECT_GT(topics.size(), 100u);
    // Anchors the windows build from a number: the wizard's steps (frmPA), the task editor's
    // pages (frmTask), the scheduler options' pages (frmSchedulerOptionen) and the service
    // tool's pages (frmServiceTool).
    for (const char* a : {"1", "2", "3", "q", "z", "f", "o"})
        topics.insert(std::string("b_profilassistent.htm#p") + a);
    for (int i = 0; i <= 5; ++i)
        topics.insert("m_timer_planen.htm#t" + std::to_string(i));
    for (int i = 1; i <= 7; ++i)
        topics.insert("m_optionen.htm#a" + std::to_string(i));
    for (int i = 0; i <= 3; ++i)
        topics.insert("n_timerservice.htm#a" + std::to_string(i));
    for (const std::string& ordner : {testsupport::Programmordner() + "/help", testsupport::Programmordner() + "/help/en"}) {
        for (const auto& topic : topics) {
            const size_t raute = topic.find('#');
            const std::string seite = ordner + "/" + topic.substr(0, raute);
            SCOPED_TRACE(seite + " " + topic);
            ASSERT_TRUE(Exists(seite));
            if (raute != std::string::npos) {
                EXPECT_NE(ReadFile(seite).find("id=\"" + topic.substr(raute + 1) + "\""), std::string::npos);
            }
        }
        EXPECT_NE(ReadFile(ordner + "/index.htm").find("href=\"t_fehlermeldungen.htm\""), std::string::npos);
    }
}

namespace {
// A dialog whose key handler opens its page.
class MitTaste : public QDialog {
  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!z_HtmlHelp::HilfeTaste(e, "f_ordner.htm")) QDialog::keyPressEvent(e);
    }
};
} // namespace

// F1 in a message or input box opens the page of the window that asked: one with an F1 shortcut,
// one with a key handler of its own; the box itself stays open until it is answered.
TEST_F(HtmlHelpTest, F1InAMessageOrInputBoxOpensThePageOfTheWindowThatAsked) {
    Unicode::SetMsgBoxHandler(nullptr);
    QDialog mitKuerzel;
    z_HtmlHelp::F1Hilfe(&mitKuerzel, [] { return std::string("k_auswahl.htm"); });
    MitTaste mitTaste;
    for (QDialog* fenster : {static_cast<QDialog*>(&mitKuerzel), static_cast<QDialog*>(&mitTaste)}) {
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        for (bool eingabe : {false, true}) {
            geoeffnet.clear();
            bool offen = false;
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
                QWidget* box = QApplication::activeModalWidget();
                // The box is the window the key reaches (the offscreen platform activates it late).
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    box->activateWindow();
                    return QApplication::activeWindow() == box;
                }));
                QTest::keyClick(box, Qt::Key_F1);
                offen = box->isVisible();
                box->close();
            });
            if (eingabe)
                Unicode::InputBoxW("Name?", "Titel", "", fenster);
            else
                Unicode::MsgBoxW("Frage?", Unicode::vbYesNo, "Titel", fenster);
            EXPECT_TRUE(offen);
            ASSERT_EQ(geoeffnet.size(), 1u) << eingabe;
            const std::string seite = fenster == &mitTaste ? "/f_ordner.htm" : "/k_auswahl.htm";
            EXPECT_EQ(geoeffnet[0], "file://" + z_HtmlHelp::HelpFolder() + seite) << eingabe;
        }
        fenster->hide();
    }
}

// The error window of every role, from the main window: the block as error.log holds it, one
// window for a series of reports, reports from a run's worker, and the service role without a
// window.
#include "WindowTest.h"
#include "TestSupport.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFehlerReport.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/mainwindow/Laufhost.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace testsupport;

namespace {

// A run that reports an unexpected error from its worker thread and ends.
class Dienste : public Hauptfensterdienste {
  public:
    std::atomic<bool> beendet{false};
    int32_t Kopiervorschau(int, bool, bool, Vorschaufenster&) override {
        modMain::FehlerReport("Lauf", "modVorschaulauf", std::runtime_error("im Lauf"),
                              {"-ServicePW=geheim"});
        beendet = true;
        return 1;
    }
};

class frmFehlerReportTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Unicode::SetMsgBoxHandler([](const Unicode::MsgBoxAufruf&) { return int(Unicode::vbOK); });
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        fenster = std::make_unique<frmMain>(dienste);
        fenster->Form_Load();
    }
    void TearDown() override {
        fenster.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        frmFehlerReport::SetHandler(nullptr);
        DataFolderTest::TearDown();
    }
    std::string Fehlerlog() const { return ReadFile(Ctx().LogOrdner + "/error.log"); }

    std::shared_ptr<Dienste> dienste = std::make_shared<Dienste>();
    std::unique_ptr<frmMain> fenster;
};

TEST_F(frmFehlerReportTest, ShowsTheBlockAsLoggedWithThePasswordMasked) {
    modMain::FehlerReport("X", "frmMain", std::runtime_error("kaputt"), {"C:/a", "password=geheim"});
    frmFehlerReport* f = frmFehlerReport::Offen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parentWidget(), fenster.get());
    EXPECT_EQ(f->windowTitle().toStdString(), Ctx().Apptitle);
    EXPECT_TRUE(f->txtReport->isReadOnly());
    // Monospaced: as wide an 'i' as an 'M' (Qt's fixed-pitch flag is not set for every such font).
    const QFontMetricsF schrift(f->txtReport->font());
    EXPECT_EQ(schrift.horizontalAdvance(QLatin1Char('i')), schrift.horizontalAdvance(QLatin1Char('M')));
    // The file holds the block and a blank line; the window the block.
    const std::string log = Fehlerlog();
    const std::string block = log.substr(0, log.find_last_not_of('\n') + 1);
    EXPECT_EQ(f->txtReport->toPlainText().toStdString(), block);
    EXPECT_NE(block.find("Prozedur: X"), std::string::npos);
    // The mask ends with the value's line: the next line stays.
    EXPECT_NE(block.find("password=***\nPE-Counter: "), std::string::npos) << block;
    EXPECT_EQ(log.find("geheim"), std::string::npos);
    EXPECT_TRUE(f->lblDatei->text().contains(QString::fromStdString(Ctx().LogOrdner + "/error.log")));

    // Opened as the program does on a display: window-modal, and open() returns at once.
    f->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->windowModality(), Qt::WindowModal);
    Screenshot(f, "frmFehlerReport");
    QPointer<frmFehlerReport> weg(f);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(weg.isNull());
    EXPECT_EQ(frmFehlerReport::Offen(), nullptr);
}

TEST_F(frmFehlerReportTest, ThreeReportsInARowShareOneWindow) {
    for (const char* p : {"Eins", "Zwei", "Drei"})
        modMain::FehlerReport(p, "frmMain", std::runtime_error(p));
    frmFehlerReport* f = frmFehlerReport::Offen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Anzahl(), 3);
    EXPECT_EQ(fenster->findChildren<frmFehlerReport*>().size(), 1);
    const QString text = f->txtReport->toPlainText();
    EXPECT_TRUE(text.indexOf("Prozedur: Eins") < text.indexOf("Prozedur: Zwei"));
    EXPECT_TRUE(text.indexOf("Prozedur: Zwei") < text.indexOf("Prozedur: Drei"));
}

TEST_F(frmFehlerReportTest, AReportFromARunsWorkerDoesNotHoldTheRunUp) {
    modMain::FehlerReport("Vorher", "frmMain", std::runtime_error("vorher"));
    frmFehlerReport* f = frmFehlerReport::Offen();
    ASSERT_NE(f, nullptr);
    f->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    ASSERT_TRUE(fenster->Lauf().Start_Kopiervorschau(0, false, false));
    QTRY_VERIFY(dienste->beendet.load());
    QTRY_VERIFY(!fenster->LaufAktiv());
    // The run ended while the window stayed open; its report went into the same window.
    EXPECT_TRUE(f->isVisible());
    QTRY_COMPARE(f->Anzahl(), 2);
    EXPECT_TRUE(f->txtReport->toPlainText().contains("-ServicePW=***"));
    EXPECT_NE(Fehlerlog().find("Prozedur: Lauf"), std::string::npos);
}

TEST_F(frmFehlerReportTest, TheHandlerTakesTheReportsInPlaceOfTheWindow) {
    std::vector<std::string> berichte;
    frmFehlerReport::SetHandler([&](const std::string& b) { berichte.push_back(b); });
    modMain::FehlerReport("Y", "frmMain", std::runtime_error("kaputt"));
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_NE(berichte[0].find("Prozedur: Y"), std::string::npos);
    EXPECT_EQ(frmFehlerReport::Offen(), nullptr);
}

TEST_F(frmFehlerReportTest, TheServiceRoleBuildsNoWindowAndLogsToServiceLog) {
    Ctx().Dienstmodus = 1;
    modMain::FehlerReport("Dienst", "modDienst", std::runtime_error("kaputt"));
    Ctx().Dienstmodus = 0;
    QCoreApplication::processEvents();
    EXPECT_EQ(frmFehlerReport::Offen(), nullptr);
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/Service.log").find("Prozedur: Dienst"), std::string::npos);
    EXPECT_NE(Fehlerlog().find("Prozedur: Dienst"), std::string::npos);
}

} // namespace

// The legend pane of the main window: filled when the window loads, below its heading.
#include "WindowTest.h"
#include "TestSupport.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "preview/Report.h"
#include "ui/mainwindow/frmMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTreeWidget>

using namespace testsupport;

namespace {

// Loads the main window on a prepared data folder, switches it to Legende and checks the tree's
// contents and its place under the heading.
class LegendeTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1"); // not the first start
    }
};

TEST_F(LegendeTest, TheLegendPaneShowsSymbolsAndLettersBelowItsHeading) {
    // Set before Form_Load, because the tree is filled while the window loads and the last check
    // expects a cell without a brush.
    Ctx().Options.VorschauFarbig = 0;
    auto w = std::make_unique<frmMain>();
    w->Form_Load();
    w->show();
    w->Init_MainWindow(Legende);
    w->resize(1100, 760);
    // Show and resize leave events pending; they must run before visibility and positions are
    // read.
    QCoreApplication::processEvents();
    QTreeWidget* t = w->tvwLegende;
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->topLevelItem(0)->childCount() + t->topLevelItem(1)->childCount(), 37);
    EXPECT_TRUE(t->isVisible());
    const QWidget* kopf = w->picLegende->findChild<QWidget*>("cbrReportlegende");
    ASSERT_NE(kopf, nullptr);
    const QLabel* titel = kopf->findChild<QLabel*>("lblReportlegende");
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->text(), "REPORTLEGENDE");
    EXPECT_TRUE(titel->isVisible());
    // Both corners are mapped into picLegende so that their y values share one origin.
    EXPECT_LT(kopf->mapTo(w->picLegende, QPoint()).y(), t->mapTo(w->picLegende, QPoint()).y());
    EXPECT_EQ(t->topLevelItem(0)->child(6)->background(0).style(), Qt::NoBrush);
    Screenshot(w.get(), "frmMain-legende");

}

} // namespace

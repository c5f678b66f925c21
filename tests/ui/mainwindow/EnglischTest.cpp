// With English chosen, the main window speaks English: no caption, menu entry, button or tip
// keeps a German text, and Qt's own texts come from Qt's English translation.
#include "Englisch.h"
#include "WindowTest.h"
#include "TestSupport.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "ui/mainwindow/frmMain.h"

#include <QTest>

#include <memory>
#include <set>

using namespace testsupport;

namespace {

class EnglischTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        sprache = std::make_unique<EnglischeSprache>(testsupport::Programmordner() + "/lang_en.txt");
    }
    void TearDown() override {
        sprache.reset();
        DataFolderTest::TearDown();
    }
    std::unique_ptr<EnglischeSprache> sprache;
};

TEST_F(EnglischTest, DasHauptfensterIstEnglisch) {
    frmMain w;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::set<QString> texte = SichtbareTexte(&w);
    EXPECT_GT(texte.size(), 50u);
    const QStringList uebrig = DeutscheTexte(texte);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
    for (const char* menue : {"Profiles", "View", "Tools", "Help"})
        EXPECT_TRUE(texte.count(QString(menue)) || texte.count(QString("&") + menue)) << menue;
    Screenshot(&w, "frmMain_en");
}

} // namespace

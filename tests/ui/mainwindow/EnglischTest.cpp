// With English chosen, the main window speaks English: no caption, menu entry, button or tip
// keeps a German text, and Qt's own texts come from Qt's English translation.
#include "WindowTest.h"
#include "TestSupport.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtsprache.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "ui/mainwindow/frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <set>

using namespace testsupport;

namespace {

// The texts a user reads on a window and in its menus.
std::set<QString> Texte(QWidget* fenster) {
    std::set<QString> t;
    const auto nimm = [&t](const QString& s) {
        if (!s.isEmpty()) t.insert(s);
    };
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w)) nimm(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) nimm(b->text());
        if (auto* f = qobject_cast<qxFrame*>(w)) nimm(f->Caption());
        nimm(w->toolTip());
    }
    for (QAction* a : fenster->findChildren<QAction*>()) {
        nimm(a->text());
        nimm(a->toolTip());
    }
    for (QMenu* m : fenster->findChildren<QMenu*>()) nimm(m->title());
    return t;
}

class EnglischTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        ASSERT_TRUE(z_Translate::LoadLanguageFile(LANG_EN));
        Ctx().SprachID = 9;
        ASSERT_TRUE(Qtsprache::Anwenden(9));
    }
    void TearDown() override {
        z_Translate::UseGerman();
        Ctx().SprachID = 7;
        Qtsprache::Anwenden(7);
        DataFolderTest::TearDown();
    }
};

TEST_F(EnglischTest, DasHauptfensterIstEnglisch) {
    frmMain w;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::set<QString> texte = Texte(&w);
    EXPECT_GT(texte.size(), 50u);
    // German letters are a German text left over (the test's data holds none).
    const QRegularExpression deutsch("[äöüßÄÖÜ]|\\b(und|oder|nicht|Datei|Ordner|Profil|Kopiervorgang)\\b");
    QStringList uebrig;
    for (const QString& t : texte)
        if (deutsch.match(t).hasMatch()) uebrig << t;
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
    for (const char* menue : {"Profiles", "View", "Tools", "Help"})
        EXPECT_TRUE(texte.count(QString(menue)) || texte.count(QString("&") + menue)) << menue;
    Screenshot(&w, "frmMain_en");
}

} // namespace

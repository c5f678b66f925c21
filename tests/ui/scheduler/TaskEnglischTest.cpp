// The task editor and the scheduler options in English: every page, every schedule of the task
// editor, every row, caption, list entry and tip speaks English; a picture of each page.
#include "Englisch.h"
#include "LaufFixture.h"
#include "WindowTest.h"

#include "platform/RunContext.h"
#include "ui/common/Unicode.h"
#include "ui/scheduler/frmSchedulerOptionen.h"
#include "ui/scheduler/frmTask.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <set>

using namespace testsupport;

namespace {

// Opens the task editor and the scheduler options with the English language loaded, walks the
// top-level pages of each window and gathers the visible texts into one set, in which
// DeutscheTexte must find nothing. SetUp puts the profile files, the message box handler and the
// language in place before a test builds its window, and TearDown takes the language and the
// handler away again in reverse order. Both tests share JedeSeite for the walk; the task editor
// also hooks into it to step through its schedules.
class TaskEnglischTest : public LaufTest {
  protected:
    void SetUp() override {
        LaufTest::SetUp();
        MakeDirs(Ctx().ProfilOrdner + "g");
        WriteFile(Ctx().ProfilOrdner + "g/b.pas", "");
        // Answers a message box with OK at once, so that no test waits for a click.
        Unicode::SetMsgBoxHandler([](const Unicode::MsgBoxAufruf&) { return Unicode::vbOK; });
        sprache = std::make_unique<EnglischeSprache>(Sprachdatei());
    }
    void TearDown() override {
        sprache.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        LaufTest::TearDown();
    }
    // Each page of a page tree clicked in turn; its texts gathered and its picture written.
    static void JedeSeite(QWidget* w, QTreeWidget* baum, const QString& bild, std::set<QString>& texte,
                          const std::function<void(const QString&)>& dazu = {}) {
        for (int i = 0; i < baum->topLevelItemCount(); ++i) {
            QTreeWidgetItem* knoten = baum->topLevelItem(i);
            baum->setCurrentItem(knoten);
            // visualItemRect gives viewport coordinates, so the click has to go to the viewport
            // and not to the tree itself.
            QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(knoten).center());
            QApplication::processEvents();
            const QString key = knoten->data(0, Qt::UserRole).toString();
            Screenshot(w, bild + "-" + key + "_en");
            // The set keeps a text shared by several pages once, so its size counts distinct
            // texts.
            texte.merge(SichtbareTexte(w));
            // Runs while the page is still showing; an empty function is skipped.
            if (dazu) dazu(key);
        }
    }
    std::unique_ptr<EnglischeSprache> sprache;
};

TEST_F(TaskEnglischTest, DerTaskeditorIstEnglisch) {
    // Without the language the later checks would mean nothing, so the test stops here.
    ASSERT_TRUE(sprache->geladen);
    Task(4,
         {{"Mode", "2"},
          {"WT", "1010100"},
          {"EmailEmpfängerBenutzen", "1"},
          {"EmailEmpfänger", "a@b.de"},
          {"AusschlusszeitAktiv", "1"}},
         {{"Profil0", "a"}, {"Profil1", "g/b"}, {"ProfilAktiv1", "0"}});
    frmTask f;
    f.m_sTaskname = "Weekly";
    f.m_sTaskDateiname = "4.task";
    f.m_bTaskNEU = false;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Screenshot(&f, "frmTask_en");
    std::set<QString> texte;
    JedeSeite(&f, f.tvwOptionen, "frmTask", texte, [&](const QString& key) {
        if (key != "zeitplan") return;
        // Every schedule shows its own controls.
        const int vorher = f.cboZeitschema->currentIndex();
        for (int i = 0; i < f.cboZeitschema->count(); ++i) {
            f.cboZeitschema->setCurrentIndex(i);
            QApplication::processEvents();
            texte.merge(SichtbareTexte(&f));
        }
        // Puts the task's own schedule back before the walk moves on to the next page.
        f.cboZeitschema->setCurrentIndex(vorher);
    });
    // An empty set would pass the German check below, so at least 121 distinct texts must have
    // been gathered.
    EXPECT_GT(texte.size(), 120u);
    EXPECT_TRUE(texte.count("Weekly")) << "the schedules in English";
    const QStringList uebrig = DeutscheTexte(texte);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
}

TEST_F(TaskEnglischTest, DieScheduleroptionenSindEnglisch) {
    ASSERT_TRUE(sprache->geladen);
    frmSchedulerOptionen d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Grows each dimension only where it is too small: 700 x 500 becomes 780 x 500.
    d.resize(d.size().expandedTo(QSize(780, 470)));
    QApplication::processEvents();
    Screenshot(&d, "frmSchedulerOptionen_en");
    std::set<QString> texte;
    JedeSeite(&d, d.tvwOptionen, "frmSchedulerOptionen", texte);
    EXPECT_GT(texte.size(), 100u);
    const QStringList uebrig = DeutscheTexte(texte);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
}

} // namespace

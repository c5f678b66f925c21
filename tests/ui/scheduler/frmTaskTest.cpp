// The task editor and the profile picker driven offscreen over a fresh data folder with the
// profiles a.pas and g/b.pas: what the controls show, what lands in the task file, and that the
// scheduler runs what the editor wrote.
#include "LaufFixture.h"
#include "Tastatur.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "controls/input/qxDateTimePicker2/DateTimerPicker.h"
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/AtomicFile.h"
#include "platform/RunContext.h"
#include "platform/z_INI.h"
#include "scheduler/TaskDatei.h"
#include "ui/common/Qtsprache.h"
#include "ui/common/Unicode.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/scheduler/ProfilauswahlModel.h"
#include "ui/scheduler/frmProfilliste.h"
#include "ui/scheduler/frmTask.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// The picker's value is a day number with the time as its fraction, so the whole days are cut off
// first. Rounding is needed because most times have no exact binary fraction: 11111 + 300/86400
// comes back a hair off and still gives 300. The modulo turns a fraction that rounds up to 86400
// into 0, so the result stays within 0 to 86399.
int Sek(const DateTimerPicker* p) {
    const double v = p->Value().toDouble();
    return static_cast<int>(std::lround((v - std::floor(v)) * 86400.0)) % 86400;
}

// Runs `was` on the next modal dialog of type T once it is shown.
template <class T> void WennOffen(std::function<void(T*)> was) {
    // The timer fires only when an event loop runs, which here is the loop of the modal dialog
    // itself. So this must be called before the call that opens the dialog, and whatever `was`
    // captured by reference must live until that call returns.
    QTimer::singleShot(0, [was] {
        T* d = nullptr;
        // A modal window of another type gives null and the wait goes on. If the time runs out,
        // the assertion leaves only this lambda and `was` is not run.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            d = qobject_cast<T*>(QApplication::activeModalWidget());
            return d && d->isVisible();
        }));
        // The opening call is blocked meanwhile, so `was` has to close the dialog for the test to
        // go on.
        was(d);
    });
}

// Picks entry i of a combo box as a user does: a click opens its list, a click on the entry
// chooses it (the list takes no release right after it opened, so the click is repeated until
// the list answers).
void KlickAufEintrag(QComboBox* c, int i) {
    QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView* v = c->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->isVisible(); }, 2000));
    // The entry's place is known only after the list has been laid out, hence after the wait for
    // its showing. The point is in the viewport's coordinates, which is why the click below goes
    // to the viewport and not to the view.
    const QPoint p = v->visualRect(v->model()->index(i, 0)).center();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // A closed list is not clicked again. If it closed on another entry, the condition can
            // no longer become true and the expectation fails when the time is up.
            if (v->isVisible()) QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
            return !v->isVisible() && c->currentIndex() == i;
        },
        3000))
        << c->objectName().toStdString() << " " << i;
}

// One editor at a time lives in `f`, and each message box is answered with OK at once while its
// text is collected in `meldungen`. The tests can therefore provoke errors without a dialog
// blocking them, and read afterwards what the user would have seen.
class frmTaskTest : public LaufTest {
  protected:
    void SetUp() override {
        LaufTest::SetUp();
        // The base class has to set up first, since the profile folder used here comes from its
        // context.
        MakeDirs(Ctx().ProfilOrdner + "g");
        WriteFile(Ctx().ProfilOrdner + "g/b.pas", "");
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
    }
    void TearDown() override {
        // The message handler holds a pointer to this fixture and the others may hold references
        // to a test's locals, so all three are taken out here. The editor goes next, while the
        // base class's folders and context still stand.
        Unicode::SetMsgBoxHandler(nullptr);
        Unicode::SetInputBoxHandler(nullptr);
        z_HtmlHelp::SetHelpOpener(nullptr);
        f.reset();
        LaufTest::TearDown();
    }
    // An editor shown for a new task or for an existing task file.
    frmTask* Oeffnen(const std::string& dateiname, const std::string& name = "T") {
        // The editor's name, file and new-task flag are set before it is shown, because showing it
        // is what the tests treat as loading the task. The fixture keeps ownership: the returned
        // pointer is dead after the next call or after `f.reset()`.
        f = std::make_unique<frmTask>();
        f->m_sTaskname = name;
        f->m_sTaskDateiname = dateiname;
        f->m_bTaskNEU = dateiname.empty();
        f->show();
        // An EXPECT and not an ASSERT, because gtest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f.get();
    }
    // The tree items carry their page key in Qt::UserRole, and making an item current is what
    // changes the page. With a key that no item has, the current page stays.
    void Seite(const char* key) {
        for (int i = 0; i < f->tvwOptionen->topLevelItemCount(); ++i)
            if (f->tvwOptionen->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                f->tvwOptionen->setCurrentItem(f->tvwOptionen->topLevelItem(i));
    }
    std::string Wert(const std::string& datei, const char* section, const char* key) {
        // The default "?" tells a key that was never written from one that holds "0" or nothing.
        // Several tests rely on it to prove that a save left a key out.
        return z_INI::ProfileGetItemW(section, key, "?", Ctx().TaskOrdner + datei);
    }
    // Declared in the fixture so that TearDown can destroy the window even when an assertion ended
    // the test early.
    std::unique_ptr<frmTask> f;
    // Texts in the order the boxes came up. A test that provokes several in turn clears the list
    // between its steps.
    std::vector<std::string> meldungen;
};

} // namespace

TEST_F(frmTaskTest, frmTaskNewTaskFromNameToRun) {
    Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf& a) {
        EXPECT_EQ(a.Title, "Task hinzufügen");
        return std::string("Backup");
    });
    const std::string name = TaskEditor::NameFragen(nullptr);
    ASSERT_EQ(name, "Backup");
    std::vector<std::string> gewaehlt;
    // Armed before NeuerTask, which returns only when the editor is closed. All checks on the open
    // editor therefore happen in this callback, and the picked names are copied out to `gewaehlt`
    // because the editor is gone afterwards.
    WennOffen<frmTask>([&](frmTask* t) {
        EXPECT_EQ(t->windowTitle(), "Task 'Backup' hinzufügen");
        // A new task has no neighbour in the list to switch to, and nothing has been changed yet
        // that could be saved.
        EXPECT_FALSE(t->cmdTaskHochRunter[0]->isEnabled());
        EXPECT_FALSE(t->cmdSpeichern->isEnabled());
        // Nested in the same way: it is queued before the click on the add button, and that click
        // returns only once the picker has been closed. Reading the profile list right after the
        // click is thus reading the picker's result.
        WennOffen<frmProfilliste>([&](frmProfilliste* p) {
            QStandardItem* b = p->Model()->Zeile("g/b");
            ASSERT_NE(b, nullptr);
            // A row inside a closed group has no rectangle, so the tree is opened before the row's
            // place is asked for. The place itself is only printed when the check fails.
            p->tvwPL->expandAll();
            const QRect r = p->tvwPL->visualRect(b->index());
            // The check box sits at the row's left, after the indentation.
            p->tvwPL->setCurrentIndex(b->index());
            // Space acts on the current row, so the row was made current just before.
            QTest::keyClick(p->tvwPL, Qt::Key_Space);
            EXPECT_EQ(b->checkState(), Qt::Checked) << r.x();
            Screenshot(p, "frmProfilliste");
            QTest::mouseClick(p->cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(t->prof.cmdProfilHinzufuegen, Qt::LeftButton);
        for (int i = 0; i < t->prof.lstProfile->count(); ++i)
            gewaehlt.push_back(t->prof.lstProfile->item(i)->text().toStdString());
        EXPECT_TRUE(t->cmdSpeichern->isEnabled());
        // OK both saves and closes, which lets NeuerTask return true and fill in the file name.
        QTest::mouseClick(t->cmdOK, Qt::LeftButton);
    });
    std::string dateiname;
    ASSERT_TRUE(TaskEditor::NeuerTask(nullptr, name, &dateiname));
    EXPECT_EQ(gewaehlt, (std::vector<std::string>{"g/b"}));
    // The folder held no task, so the numbering begins at 1.
    EXPECT_EQ(dateiname, "1.task");
    EXPECT_EQ(Wert("1.task", "Task", "Name"), "Backup");
    EXPECT_EQ(Wert("1.task", "Task", "Aktiv"), "1");
    EXPECT_EQ(Wert("1.task", "Task", "Mode"), "0");
    EXPECT_EQ(Wert("1.task", "Profile", "Profil0"), "g/b");
    // A ticked profile is stored as -1 and an unticked one as 0, unlike "Aktiv", which uses 1. The
    // difference matters when reading: a 1 in ProfilAktiv counts as unticked, as a case in the
    // reading test further down shows.
    EXPECT_EQ(Wert("1.task", "Profile", "ProfilAktiv0"), "-1");
    std::string grund;
    EXPECT_TRUE(TaskDatei::IstSicher(Ctx().TaskOrdner + "1.task", grund)) << grund;
    struct stat st {};
    ASSERT_EQ(::stat((Ctx().TaskOrdner + "1.task").c_str(), &st), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The engine reads it as the grid's row and runs the picked profile.
    std::string text;
    ASSERT_TRUE(AtomicFile::Read(Ctx().TaskOrdner + "1.task", text));
    EXPECT_EQ(TaskDatei::LesenAusText(text, Tag(16)).Text, "Backup");
    // Loads the task folder into the scheduler's list, so the row found next comes from the file
    // and not from anything the editor still holds in memory.
    s_.Ablage().Init_Taskliste(false);
    const int zeile = s_.tvwTask.Finden("1.task");
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(s_.tvwTask.Zeile(zeile).Text, "Backup");
    EXPECT_EQ(s_.tvwTask.Zeile(zeile).Task.Profile, (std::vector<std::string>{"g/b"}));
    // The fixture records the start in `laeufe_`. The stored name "g/b" has to arrive there as a
    // full path, with the profile folder in front and ".pas" behind.
    s_.TaskStarten(zeile, true);
    ASSERT_EQ(laeufe_.listen.size(), 1u);
    EXPECT_EQ(laeufe_.listen[0], (std::vector<std::string>{Ctx().ProfilOrdner + "g/b.pas"}));
}

TEST_F(frmTaskTest, frmTaskWeekStartsInTheProgramLanguagesForm) {
    // A German desktop: its date separators.
    testsupport::Gebietsschema ort("de_DE.UTF-8");
    ASSERT_TRUE(ort.ok());
    // Applied before the editor is created, so that its tool tips are already built in that
    // language.
    ASSERT_TRUE(Qtsprache::Anwenden(7));
    frmTask* t = Oeffnen("");
    const int jahr = DateSerial::ToParts(DateSerial::Now()).year;
    // The expected date is computed for the present year, so the test does not age. The check box
    // for week 10 has index 9, as the array begins with week 1 at index 0.
    const double montag = TaskDatei::Datum_aus_Woche(jahr, 10);
    const auto p = DateSerial::ToParts(montag);
    char erwartet[64];
    // Day and month keep two digits: a Monday on 4 March 2024 must read "04.03.2024".
    std::snprintf(erwartet, sizeof erwartet, "Wochenbeginn: %02d.%02d.%04d", p.day, p.month, p.year);
    EXPECT_EQ(t->kal.chkKW[9]->toolTip().toStdString(), erwartet);
}

TEST_F(frmTaskTest, frmTaskSavesUnderTheNextNumberAndKeepsNameAndActiveFlag) {
    // The numbers leave gaps on purpose. The next file takes the highest number plus one, 7 + 1 =
    // 8, and fills neither 1 nor 4.
    Task(3, {{"Name", "drei"}});
    Task(7, {{"Name", "sieben"}});
    Oeffnen("", "Neu");
    f->ProfileHinzufuegen({"a"});
    QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
    EXPECT_EQ(f->m_sTaskDateiname, "8.task");
    EXPECT_FALSE(f->cmdSpeichern->isEnabled());
    // A second change and a second save must go to the same file. Only the first save of a new
    // task assigns a number, so no 9.task may appear.
    f->opt.chkConfirmTaskstart->setChecked(true);
    QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
    EXPECT_EQ(f->m_sTaskDateiname, "8.task");
    EXPECT_EQ(Wert("8.task", "Task", "ConfirmTaskstart"), "1");
    EXPECT_FALSE(Exists(Ctx().TaskOrdner + "9.task"));
    f.reset();

    // Both keys are changed in the file while no editor is open. Saving must not bring back the
    // old name or set the task active again.
    z_INI::ProfileSaveItemW("Task", "Name", "Umbenannt", Ctx().TaskOrdner + "8.task");
    z_INI::ProfileSaveItemW("Task", "Aktiv", "0", Ctx().TaskOrdner + "8.task");
    Oeffnen("8.task", "Umbenannt");
    EXPECT_TRUE(f->opt.chkConfirmTaskstart->isChecked());
    EXPECT_FALSE(f->cmdSpeichern->isEnabled());
    f->ProfileHinzufuegen({"g/b", "a"}); // "a" is there already
    // The duplicate is skipped and the existing order kept: "a" stays at 0 and "g/b" is appended
    // at 1. The indices used below depend on this.
    ASSERT_EQ(f->prof.lstProfile->count(), 2);
    f->prof.lstProfile->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Wert("8.task", "Task", "Name"), "Umbenannt");
    EXPECT_EQ(Wert("8.task", "Task", "Aktiv"), "0");
    EXPECT_EQ(Wert("8.task", "Profile", "Profil1"), "g/b");
    EXPECT_EQ(Wert("8.task", "Profile", "ProfilAktiv0"), "0");
    // The key is missing although the task was saved several times. A change of the schedule would
    // have written "0" here, as the test on switching tasks shows.
    EXPECT_EQ(Wert("8.task", "Task", "LastCheckSoll"), "?"); // no schedule change
}

TEST_F(frmTaskTest, frmTaskProfilesMoveInRunOrderAndCompareExactly) {
    Oeffnen("");
    f->ProfileHinzufuegen({"A", "B", "C", "a"}); // names are case-sensitive: "a" is another profile
    ASSERT_EQ(f->prof.lstProfile->count(), 4);
    // Deleting a QListWidgetItem also takes it out of its list, leaving A, B and C.
    delete f->prof.lstProfile->item(3);
    // B is unticked before the moves, so the saved order also shows that a tick state travels with
    // its entry and does not stay at its position.
    f->prof.lstProfile->item(1)->setCheckState(Qt::Unchecked);
    f->cmdUpDown_Click(0); // no selection: nothing moves
    EXPECT_EQ(f->prof.lstProfile->item(0)->text(), "A");
    f->prof.lstProfile->setCurrentRow(2);
    // Button 0 moves up. C goes from row 2 to row 1 to row 0, and the third click finds no row
    // above and must change nothing.
    QTest::mouseClick(f->prof.cmdUpDown[0], Qt::LeftButton);
    QTest::mouseClick(f->prof.cmdUpDown[0], Qt::LeftButton);
    QTest::mouseClick(f->prof.cmdUpDown[0], Qt::LeftButton); // at the top already
    EXPECT_EQ(f->prof.lstProfile->currentRow(), 0);
    QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
    // The number in a key is the place in the list, and so the order of the run. C, A, B are
    // expected, with 0 for B, and no fourth entry may be left from the deleted item.
    const std::vector<std::pair<const char*, const char*>> erwartet{
        {"Profil0", "C"}, {"ProfilAktiv0", "-1"}, {"Profil1", "A"}, {"ProfilAktiv1", "-1"},
        {"Profil2", "B"}, {"ProfilAktiv2", "0"},  {"Profil3", "?"}};
    for (const auto& [key, wert] : erwartet) EXPECT_EQ(Wert("1.task", "Profile", key), wert) << key;

    // Removing needs a selected entry.
    f->prof.lstProfile->clearSelection();
    QTest::mouseClick(f->prof.cmdProfilEntfernen, Qt::LeftButton);
    EXPECT_EQ(f->prof.lstProfile->count(), 3);
    f->prof.lstProfile->setCurrentRow(1);
    QTest::mouseClick(f->prof.cmdProfilEntfernen, Qt::LeftButton);
    EXPECT_EQ(f->prof.lstProfile->count(), 2);
    EXPECT_TRUE(f->cmdSpeichern->isEnabled());
}

TEST_F(frmTaskTest, frmTaskReadsEveryKeyWithItsOwnDefault) {
    // `task` and `profile` become the two sections of the task file, and `pruefen` looks at the
    // editor loaded from it. Keys left out of the maps are the ones whose defaults are tested.
    struct Fall {
        const char* was;
        std::map<std::string, std::string> task, profile;
        std::function<void(frmTask&)> pruefen;
    };
    const std::vector<Fall> faelle{
        {"a gap ends the profiles",
         {},
         {{"Profil0", "a"}, {"Profil1", "g/b"}, {"ProfilAktiv1", "1"}, {"Profil3", "c"}},
         [](frmTask& t) {
             // Profil2 is missing, so reading stops after two entries and "c" is not taken. A
             // missing ProfilAktiv0 means ticked, while the 1 in ProfilAktiv1 is not the stored
             // form of ticked and reads as off.
             ASSERT_EQ(t.prof.lstProfile->count(), 2);
             EXPECT_EQ(t.prof.lstProfile->item(0)->checkState(), Qt::Checked);
             EXPECT_EQ(t.prof.lstProfile->item(1)->checkState(), Qt::Unchecked);
         }},
        {"WT 0000000 ticks every day",
         {{"Mode", "2"}, {"WT", "0000000"}},
         {},
         [](frmTask& t) {
             // A weekly task without any day could not become due, so seven zeros are read as all
             // seven days.
             for (int i = 0; i < 7; ++i)
                 EXPECT_TRUE(t.chkWT[i]->isChecked()) << i;
         }},
        {"a monthly task without months ticks January",
         {{"Mode", "3"}},
         {},
         [](frmTask& t) {
             EXPECT_TRUE(t.kal.chkMonat[0]->isChecked());
             EXPECT_FALSE(t.kal.chkMonat[1]->isChecked());
         }},
        {"52 weeks leave week 53 unticked",
         {{"Weeks", std::string(51, '1') + "0"}},
         {},
         [](frmTask& t) {
             // The string has 52 characters: index 50 is its last 1 and index 51 its 0. Index 52,
             // the 53rd week, lies beyond the end and must read as unticked without an error.
             EXPECT_TRUE(t.kal.chkKW[50]->isChecked());
             EXPECT_FALSE(t.kal.chkKW[52]->isChecked());
         }},
        {"attachments one per line",
         {{"EmailAttachmentFiles", "a.txt|b.txt"}, {"EmailAttachment", "1"}},
         {},
         [](frmTask& t) {
             // The file separates the names with "|", the text field with line breaks.
             EXPECT_EQ(t.mail.txtAttachment->toPlainText(), "a.txt\nb.txt");
             EXPECT_TRUE(t.mail.txtAttachment->isEnabled());
         }},
        {"sleep read from its bit",
         {{"Mode", "5"}, {"WindowsendeTyp", "7"}},
         {},
         [](frmTask& t) {
             // The value is a sum of bits, 7 = 1 + 2 + 4, one for each box in order. The next case
             // has 3 = 1 + 2, which leaves the third box off.
             EXPECT_TRUE(t.ereignis.chkWindowsende[0]->isChecked());
             EXPECT_TRUE(t.ereignis.chkWindowsende[1]->isChecked());
             EXPECT_TRUE(t.ereignis.chkWindowsende[2]->isChecked());
             EXPECT_TRUE(t.ereignis.chkWindowsende[2]->isEnabled());
             EXPECT_TRUE(t.opt.chkShowTaskStatusAtWinEreignisanzeige->isEnabled());
         }},
        {"no sleep without its bit",
         {{"Mode", "5"}, {"WindowsendeTyp", "3"}},
         {},
         [](frmTask& t) { EXPECT_FALSE(t.ereignis.chkWindowsende[2]->isChecked()); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Task(1, fall.task, fall.profile);
        Oeffnen("1.task");
        fall.pruefen(*f);
        // Loading sets the controls and so triggers their change signals. These must not count as
        // changes by the user, or each opened task would offer to be saved.
        EXPECT_FALSE(f->m_bGeaendert);
        EXPECT_FALSE(f->cmdSpeichern->isEnabled());
        f.reset();
    }
    // The odd values above are replaced by defaults silently. Only an unreadable value such as the
    // one below may raise a message.
    EXPECT_TRUE(meldungen.empty());

    // A bad tolerance: 01:00:00, its key named once, the keys after it loaded.
    Task(2, {{"Toleranz", "x"}, {"Mode", "2"}, {"LW", "/mnt/x"}, {"CutLogFileDays", "12"}});
    Oeffnen("2.task");
    EXPECT_EQ(Sek(f->dtpToleranz), 3600);
    EXPECT_EQ(f->cboZeitschema->currentIndex(), 2);
    EXPECT_EQ(f->cboQuelle->currentText(), "/mnt/x");
    EXPECT_EQ(f->opt.txtTageProtokollLoeschen->Value(), 12);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Toleranz"), std::string::npos) << meldungen[0];
    // The first and the last position are equal only if the name occurs exactly once.
    EXPECT_EQ(meldungen[0].find("Toleranz"), meldungen[0].rfind("Toleranz"));
}

TEST_F(frmTaskTest, frmTaskStartModesShowTheirControls) {
    Oeffnen("");
    // The table rows are filled by position, so the order of these members matters. `rahmen` lists
    // the frames of `qxFrame1` that must show in that mode; those from 2 to 8 not listed must be
    // hidden.
    struct Fall {
        int mode;
        bool start, datum, ende, intervall, toleranz, ordner;
        std::vector<int> rahmen;
    };
    // Mode 0 comes last because a new editor already stands on it. Setting a combo box to the
    // index it has sends no signal, so as the first row it would test nothing.
    const std::vector<Fall> faelle{
        {1, true, false, false, false, true, false, {}},
        {2, true, false, false, false, true, false, {3, 6}},
        {3, true, false, false, false, true, false, {2, 7, 8}},
        {4, true, false, true, true, true, false, {3}},
        {5, false, false, false, false, false, false, {4}},
        {6, false, false, false, false, true, false, {}},
        {7, false, false, false, false, false, true, {}},
        {8, false, false, false, true, false, true, {5}},
        {0, true, true, false, false, true, false, {}},
    };
    f->opt.chkWindowsBeenden->setChecked(true);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.mode);
        f->cboZeitschema->setCurrentIndex(fall.mode);
        EXPECT_EQ(f->dtpUhrzeit->Enabled(), fall.start);
        EXPECT_EQ(f->dtpDatum->Enabled(), fall.datum);
        EXPECT_EQ(f->dtpEndzeit->Enabled(), fall.ende);
        EXPECT_EQ(f->dtpIntervall->Enabled(), fall.intervall);
        EXPECT_EQ(f->dtpToleranz->Enabled(), fall.toleranz);
        EXPECT_EQ(f->cboQuelle->isEnabled(), fall.ordner);
        // Modes 7 and 8 both use the folder field, but this button belongs to mode 7 alone.
        EXPECT_EQ(f->cmdOrdnerConvert[0]->isEnabled(), fall.mode == 7);
        // isHidden asks for the frame's own flag. isVisible would also be false whenever the page
        // that holds the frame is not the one on show.
        for (int r = 2; r <= 8; ++r)
            EXPECT_EQ(!f->qxFrame1[r]->isHidden(),
                      std::find(fall.rahmen.begin(), fall.rahmen.end(), r) != fall.rahmen.end())
                << r;
        // The box was ticked once before the loop. The first switch has to clear it and the later
        // ones must not set it again.
        EXPECT_FALSE(f->opt.chkWindowsBeenden->isChecked());
        EXPECT_TRUE(f->m_bZeitGeaendert);
    }
    // From here on it is the values a mode brings along that count: all seven days for mode 2, the
    // first five of six watch boxes for mode 8, two minutes of tolerance for mode 6.
    f->cboZeitschema->setCurrentIndex(2);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(f->chkWT[i]->isChecked());
    f->cboZeitschema->setCurrentIndex(8);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->ereignis.chkUberwachung[i]->isChecked(), i < 5);
    f->cboZeitschema->setCurrentIndex(6);
    EXPECT_EQ(Sek(f->dtpToleranz), 120);

    // Every third week: 1, 4, …, 52.
    f->cboZeitschema->setCurrentIndex(2);
    f->kal.cboKW->setCurrentIndex(5);
    f->cboKW_Click();
    // The index is the week minus one, so multiples of 3 give the weeks 1, 4 and so on. Index 51 =
    // 3 * 17 is the last hit, week 52, and index 52 leaves a remainder of 1.
    for (int i = 0; i < 53; ++i)
        EXPECT_EQ(f->kal.chkKW[i]->isChecked(), i % 3 == 0) << i;
    EXPECT_TRUE(f->kal.chkKW[51]->isChecked());
    EXPECT_FALSE(f->kal.chkKW[52]->isChecked());

    // Interval limits.
    f->cboZeitschema->setCurrentIndex(4);
    f->dtpIntervall->SetValue(3 / 86400.0);
    // Three seconds are raised to the smallest interval, five.
    EXPECT_EQ(Sek(f->dtpIntervall), 5);
    f->dtpIntervall->SetValue(300 / 86400.0);
    f->dtpToleranz->SetValue(600 / 86400.0);
    // The wanted 600 seconds do not fit an interval of 300, so the tolerance is cut to one second
    // less than the interval. The field's text, 4 * 60 + 59 = 299, must show the same value.
    EXPECT_EQ(Sek(f->dtpToleranz), 299);
    EXPECT_EQ(f->dtpToleranz->dtpWindow->text(), "00:04:59");
}

// Switching the start mode keeps the tolerance (the interval the reset clears limits it only in
// the modes that use one); a task saved under a German locale has the bytes it has under C.
TEST_F(frmTaskTest, frmTaskKeepsTheToleranceAndSavesTheSameBytesUnderEveryLocale) {
    // Five minutes after midnight of day 11111. The fields show only the time, but the saved keys
    // are compared with this whole text, so the value has to survive loading and saving unchanged.
    const std::string fuenf = DateSerial::IniDateValue(11111 + 300 / 86400.0);
    Task(1, {{"Name", "T"}, {"Aktiv", "1"}, {"Mode", "0"}, {"Toleranz", fuenf}, {"Intervall", fuenf},
             {"UberwachungNextVersuch", fuenf}},
         {{"Profil0", "a"}});
    // Each round starts from these same bytes, otherwise the second one would load what the first
    // had saved and the comparison would mean little.
    const std::string vorher = ReadFile(Ctx().TaskOrdner + "1.task");
    std::string gespeichert[2];
    const char* orte[] = {"de_DE.UTF-8", "C"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(orte[i]);
        Gebietsschema ort(orte[i]);
        ASSERT_TRUE(ort.ok());
        WriteFile(Ctx().TaskOrdner + "1.task", vorher);
        Oeffnen("1.task");
        // German writes a decimal comma. A number parsed or formatted by the locale would already
        // be wrong here, or differ in the saved file.
        EXPECT_EQ(Sek(f->dtpToleranz), 300);
        EXPECT_EQ(Sek(f->ereignis.dtpUberwachungNextVersuch), 300);
        f->cboZeitschema->setCurrentIndex(1); // "Täglich"
        EXPECT_EQ(Sek(f->dtpToleranz), 300);
        f->opt.chkConfirmTaskstart->setChecked(true);
        QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
        f.reset();
        gespeichert[i] = ReadFile(Ctx().TaskOrdner + "1.task");
        EXPECT_EQ(Wert("1.task", "Task", "Toleranz"), fuenf);
        EXPECT_EQ(Wert("1.task", "Task", "UberwachungNextVersuch"), fuenf);
        EXPECT_EQ(Wert("1.task", "Task", "Mode"), "1");
    }
    EXPECT_EQ(gespeichert[0], gespeichert[1]);
}

// "Intervall" limits the tolerance by its interval; going on to a mode without an interval gives
// back the tolerance that was chosen, and one chosen under "Intervall" is the one kept then.
TEST_F(frmTaskTest, frmTaskIntervalModeCutsTheToleranceOnlyWhileItIsChosen) {
    Task(1, {{"Name", "T"}, {"Aktiv", "1"}, {"Mode", "0"}}, {{"Profil0", "a"}});
    Oeffnen("1.task");
    Seite("Zeitplan");
    f->activateWindow();
    // Keys typed below go to whichever widget has the focus, and a window that is not active has
    // none to give.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // The ":" lies on different keys of the two layouts, so the typed keys have to match the
    // locale the test runs in.
    const auto belegung = QLocale().language() == QLocale::German ? testsupport::Tastenbelegung::Deutsch
                                                                   : testsupport::Tastenbelegung::US;
    const auto tippen = [&](DateTimerPicker* d, const char* zeit) {
        auto* le = d->dtpWindow->findChild<QLineEdit*>();
        // Three pixels from the left edge puts the caret into the hours, so the time is typed from
        // its first section on. The Tab that follows leaves the field and thereby completes the
        // entry.
        QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(3, le->height() / 2));
        testsupport::Tippen(zeit, belegung);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    KlickAufEintrag(f->cboZeitschema, 1); // "Täglich"
    tippen(f->dtpUhrzeit, "02:30:00");
    tippen(f->dtpToleranz, "00:05:00");
    ASSERT_EQ(Sek(f->dtpToleranz), 300) << f->dtpToleranz->dtpWindow->text().toStdString();
    KlickAufEintrag(f->cboZeitschema, 4); // "Intervall"
    // Switching to the interval mode starts with the shortest interval, 5 seconds. The tolerance
    // of 300 is therefore shown as 5 - 1 = 4.
    EXPECT_EQ(Sek(f->dtpIntervall), 5);
    EXPECT_EQ(f->dtpToleranz->dtpWindow->text().toStdString(), "00:00:04");
    // Had the cut value replaced the chosen one, 00:00:04 would remain here.
    KlickAufEintrag(f->cboZeitschema, 1);
    EXPECT_EQ(f->dtpToleranz->dtpWindow->text().toStdString(), "00:05:00");
    KlickAufEintrag(f->cboZeitschema, 3); // "Monatlich"
    EXPECT_EQ(f->dtpToleranz->dtpWindow->text().toStdString(), "00:05:00");
    QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
    // The stored value may carry a day number, so the remainder by 1.0 keeps only the time before
    // it is turned into seconds.
    EXPECT_EQ(std::lround(std::fmod(DateSerial::FromIniDateValue(Wert("1.task", "Task", "Toleranz")), 1.0) * 86400),
              300);
    // A digit typed marks the task changed at once, before the field is left.
    ASSERT_FALSE(f->cmdSpeichern->isEnabled());
    auto* feld = f->dtpToleranz->dtpWindow->findChild<QLineEdit*>();
    QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(3, feld->height() / 2));
    testsupport::Tippen("01", belegung);
    EXPECT_TRUE(f->cmdSpeichern->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    KlickAufEintrag(f->cboZeitschema, 4);
    tippen(f->dtpToleranz, "00:00:03");
    // The limits act on the time typed, not on its first digits: with an interval of an hour,
    // "01:00:00" typed over a tolerance of 00:50:00 is accepted (its hours alone would make
    // 01:50:00, more than the interval).
    tippen(f->dtpIntervall, "01:00:00");
    tippen(f->dtpToleranz, "00:50:00");
    tippen(f->dtpToleranz, "01:00:00");
    EXPECT_EQ(f->dtpToleranz->dtpWindow->text().toStdString(), "01:00:00");
    // Now the tolerance is chosen within the interval mode itself. It must stay after the switch,
    // and the 00:05:00 chosen earlier must not return.
    tippen(f->dtpToleranz, "00:00:03");
    KlickAufEintrag(f->cboZeitschema, 1);
    EXPECT_EQ(f->dtpToleranz->dtpWindow->text().toStdString(), "00:00:03");
}

TEST_F(frmTaskTest, frmTaskRefusesBadInputAndKeepsFailedSaves) {
    // No ticked profile.
    Oeffnen("");
    // Another page is shown first, so that the jump back to the profile page can be seen as the
    // work of the failed check.
    Seite("email");
    f->opt.chkConfirmTaskstart->setChecked(true);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Es sind keine Profile ausgewählt."}));
    EXPECT_EQ(f->m_nSeite, 0);
    // The page number alone could be right while the wrong page is on show, so the splitter's
    // right side is compared too.
    EXPECT_EQ(f->splOptionen->Control2(), f->picOptionen[0]);
    EXPECT_TRUE(f->isVisible());
    // The highest task number is 0 as long as the folder has no task file, which proves that
    // nothing was written.
    EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 0);

    // A folder watch without folder.
    meldungen.clear();
    f->ProfileHinzufuegen({"a"});
    // With a profile added, the first check passes and the missing folder is what stops the save.
    // Page 3, the schedule, has to come up this time.
    f->cboZeitschema->setCurrentIndex(8);
    f->cboQuelle->setEditText("");
    QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Es ist keine Quelle für die Überwachung festgelegt.");
    EXPECT_EQ(f->m_nSeite, 3);
    EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 0);

    // A task folder the user may not write: the failure shown, the editor open and changed.
    WithoutOverride ohne;
    if (!ohne.active() && geteuid() == 0) GTEST_SKIP() << "root without a way to drop the override";
    meldungen.clear();
    // Mode 1 needs no folder, so the input is valid now and only the writing can fail.
    f->cboZeitschema->setCurrentIndex(1);
    ::chmod(Ctx().TaskOrdner.c_str(), 0500);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    ::chmod(Ctx().TaskOrdner.c_str(), 0700);
    // The folder's permissions are already back at this point. They are restored before any
    // assertion, since a fatal one would leave the folder locked for the clean-up.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("nicht gespeichert"), std::string::npos) << meldungen[0];
    EXPECT_TRUE(f->isVisible());
    // The task must still count as changed after the failed save, or the user could neither try
    // again nor be warned of the loss.
    EXPECT_TRUE(f->m_bGeaendert);
    EXPECT_TRUE(f->cmdSpeichern->isEnabled());
    EXPECT_FALSE(f->m_bGespeichert);
    EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 0);

    // A cancelled name prompt opens nothing and creates no file.
    f.reset();
    // An empty string is how the prompt reports a cancel. NeuerTask has to return false for it
    // without opening an editor, which would block the test here.
    Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string(); });
    EXPECT_FALSE(TaskEditor::NeuerTask(nullptr, TaskEditor::NameFragen(nullptr)));
    EXPECT_EQ(s_.Ablage().GetMaxTaskFileNumber(), 0);
}

TEST_F(frmTaskTest, frmTaskSwitchChecksBeforeItSavesAndReadsTheNextTaskWhole) {
    // One character for each day, with day n at index n - 1, so index 4 is the fifth. The second
    // task's "1000" is much shorter and must be read as day 1 ticked and the rest off.
    std::string day5(67, '0');
    day5[4] = '1';
    Task(1, {{"Mode", "3"}, {"TagAm", day5}}, {{"Profil0", "a"}});
    Task(2, {{"Mode", "3"}, {"TagAm", "1000"}}, {{"Profil0", "a"}, {"ProfilAktiv0", "0"}});
    std::vector<std::string> dateien{"1.task", "2.task"};
    int aktuell = 0;
    // Built by hand and not through Oeffnen, because the switch callback has to be in place before
    // the window is shown.
    f = std::make_unique<frmTask>();
    f->m_sTaskDateiname = "1.task";
    // Index 0 asks for the previous task, any other for the next. At either end it returns false
    // before touching its state or the output strings: from task 0 the step back gives -1 and is
    // refused. It refers to locals of this test, so the arrows must not be used after it ends.
    f->m_TaskWechsel = [&](int index, std::string& datei, std::string& name) {
        const int neu = aktuell + (index == 0 ? -1 : 1);
        if (neu < 0 || neu >= static_cast<int>(dateien.size())) return false;
        aktuell = neu;
        datei = dateien[neu];
        name = "Task " + std::to_string(neu + 1);
        return true;
    };
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    EXPECT_TRUE(f->kal.chkTag[4]->isChecked());
    QTest::mouseClick(f->cmdTaskHochRunter[0], Qt::LeftButton); // no previous task
    EXPECT_EQ(f->m_sTaskDateiname, "1.task");

    // "Änderungen speichern" with a change that fails the check: the task stays.
    f->chkTaskWechsel->setChecked(true);
    // The only profile is unticked, so the check before the save must fail and the switch with it.
    f->prof.lstProfile->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(f->cmdTaskHochRunter[1], Qt::LeftButton);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Es sind keine Profile ausgewählt."}));
    EXPECT_EQ(f->m_sTaskDateiname, "1.task");
    // The file never had this key. It would be there now if the save had run before the check.
    EXPECT_EQ(Wert("1.task", "Profile", "ProfilAktiv0"), "?");

    // A passing change is saved, then the next task is read whole and unchanged.
    f->prof.lstProfile->item(0)->setCheckState(Qt::Checked);
    // The file names no months, so January is ticked by default. Adding index 5, June, gives
    // "100001000000" with ones in the first and sixth place.
    f->kal.chkMonat[5]->setChecked(true);
    QTest::mouseClick(f->cmdTaskHochRunter[1], Qt::LeftButton);
    EXPECT_EQ(Wert("1.task", "Task", "Monate"), "100001000000");
    // A changed schedule writes this key as 0.
    EXPECT_EQ(Wert("1.task", "Task", "LastCheckSoll"), "0");
    EXPECT_EQ(f->m_sTaskDateiname, "2.task");
    EXPECT_EQ(f->windowTitle(), "Task 'Task 2' bearbeiten");
    EXPECT_TRUE(f->kal.chkTag[0]->isChecked());
    // Day 5 belonged to the task before. It must not stay ticked when the next task is read into
    // the same window.
    EXPECT_FALSE(f->kal.chkTag[4]->isChecked());
    EXPECT_EQ(f->prof.lstProfile->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(f->m_bGeaendert);
    // Filling the controls with the second task must leave no trace as a change, neither of the
    // task nor of its schedule.
    EXPECT_FALSE(f->m_bZeitGeaendert);
    EXPECT_FALSE(f->cmdSpeichern->isEnabled());
    // The state of the box for saving on a switch is kept in the program's INI file when the
    // window closes.
    f->close();
    EXPECT_EQ(z_INI::ProfileGetItemW("Scheduler", "TaskwechselSpeichern", "", Ctx().IniDatei), "1");
}

TEST_F(frmTaskTest, frmTaskHelpLogAndPages) {
    std::vector<std::string> seiten;
    // The help is looked up below the program folder, so that is pointed at the test's data
    // folder, where a help page is placed.
    Ctx().ProgramFolder = data_.path() + "/programm";
    WriteFile(Ctx().ProgramFolder + "/help/m_timer_planen.htm", "<html></html>");
    z_HtmlHelp::SetHelpOpener([&](const std::string& url) {
        // Only the anchor is kept, as the path in front of it changes with the data folder.
        seiten.push_back(url.substr(url.find('#')));
        return true;
    });
    Task(4,
         {{"Mode", "2"},
          {"WT", "1010100"},
          {"EmailEmpfängerBenutzen", "1"},
          {"EmailEmpfänger", "a@b.de"},
          {"AusschlusszeitAktiv", "1"},
          {"OrdnerErreichbar", "1"},
          {"OrdnerErreichbarOrdner", "/mnt/daten"}},
         {{"Profil0", "a"}, {"Profil1", "g/b"}, {"ProfilAktiv1", "0"}});
    Oeffnen("4.task", "Wöchentlich");
    // At least the preferred size in each direction, so that the screenshots show the pages uncut.
    f->resize(f->sizeHint().expandedTo(f->size()));
    const char* keys[5] = {"profile", "optionen", "ausschlusszeit", "zeitplan", "email"};
    for (const char* k : keys) {
        Seite(k);
        QApplication::processEvents();
        Screenshot(f.get(), QString("frmTask-") + k);
        // F1 goes to the window, so the topic has to follow from the page on show. The list below
        // pairs the keys in this order with their anchors, "profile" with "#t5" first.
        QTest::keyClick(f.get(), Qt::Key_F1);
    }
    EXPECT_EQ(seiten, (std::vector<std::string>{"#t5", "#t2", "#t3", "#t1", "#t4"}));

    Seite("zzz"); // an unknown key leaves the page
    // Page 4 is "email", the last one the loop has chosen.
    EXPECT_EQ(f->m_nSeite, 4);

    // The task log.
    TaskEditor::TaskProtokollZeigen("4.txt");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die Protokolldatei '" + Ctx().TaskOrdner + "4.txt' ist nicht vorhanden.");
}

// ---- the profile picker ------------------------------------------------------------------------

TEST_F(frmTaskTest, frmProfillisteListsProfilesInTreeOrder) {
    const std::string o = Ctx().ProfilOrdner;
    // The set covers the rules of the listing: an extension in capitals counts, a longer or
    // different one does not, and a folder without a profile anywhere below it is left out.
    WriteFile(o + "Backup.PAS", "");
    WriteFile(o + "a.pas.bak", "");
    WriteFile(o + "notes.txt", "");
    MakeDirs(o + "leer/tiefer");
    WriteFile(o + "leer/x.txt", "");
    MakeDirs(o + "g/z");
    WriteFile(o + "g/z/c.pas", "");
    WriteFile(o + "g/a.pas", "");
    // The link leads from g back to the profile folder that holds g. Following it would run
    // through g/schleife/g/schleife without end, so it must not appear in the tree.
    ASSERT_EQ(::symlink("..", (o + "g/schleife").c_str()), 0);

    frmProfilliste p;
    // It watches the model through all the changes made below and logs a breach of the model rules
    // as a warning, which does not end the test.
    QAbstractItemModelTester tester(p.Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    std::vector<std::string> reihe;
    // A std::function, since a plain lambda cannot call itself by name. It walks the tree depth
    // first and adds one space for each level, so "  c" is the row c in g/z.
    std::function<void(QStandardItem*, const std::string&)> gehen = [&](QStandardItem* z,
                                                                        const std::string& tiefe) {
        for (int i = 0; i < z->rowCount(); ++i) {
            reihe.push_back(tiefe + z->child(i)->text().toStdString());
            gehen(z->child(i), tiefe + " ");
        }
    };
    gehen(p.Model()->WurzelZeile(), "");
    // Groups stand before profiles on each level, and capitals make no difference to the order. By
    // character code "Backup" would come before "a".
    EXPECT_EQ(reihe, (std::vector<std::string>{"g", " z", "  c", " a", " b", "a", "b", "Backup"}));
    EXPECT_EQ(p.Model()->WurzelZeile()->text(), "Profile:");

    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    QTest::mouseClick(p.cmdOK, Qt::LeftButton);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Wählen Sie bitte ein Profil aus."}));
    EXPECT_TRUE(p.isVisible());

    // Ticking a group ticks everything below it; Space on a group does nothing.
    QStandardItem* g = p.Model()->Zeile("g");
    p.Model()->setData(g->index(), Qt::Checked, Qt::CheckStateRole);
    // The result holds profiles alone, with their path and in the order of the tree. The groups g
    // and g/z are ticked but not named.
    EXPECT_EQ(p.AngehakteProfile(), (std::vector<std::string>{"g/z/c", "g/a", "g/b"}));
    p.tvwPL->setCurrentIndex(g->index());
    QTest::keyClick(p.tvwPL, Qt::Key_Space);
    EXPECT_EQ(g->checkState(), Qt::Checked);
    p.Model()->setData(g->index(), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(p.AngehakteProfile().empty());
    p.Model()->setData(p.Model()->Zeile("Backup")->index(), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(p.cmdOK, Qt::LeftButton);
    // "1" marks the picker as left with OK. The ticked names can still be read after it has
    // closed.
    EXPECT_EQ(p.Aktion, "1");
    EXPECT_EQ(p.AngehakteProfile(), (std::vector<std::string>{"Backup"}));
}

// The time fields take digits typed wherever the caret was placed, as the date does.
TEST_F(frmTaskTest, frmTaskTimeFieldsTakeTypedDigits) {
    Oeffnen("");
    Seite("Zeitplan");
    f->cboZeitschema->setCurrentIndex(1);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // Places the caret by text: the click lands two pixels behind the width of `davor`. An empty
    // string thus hits the hours and "00:0" the minutes.
    const auto klick = [](DateTimerPicker* d, const char* davor) {
        auto* le = d->dtpWindow->findChild<QLineEdit*>();
        QTest::mouseClick(le, Qt::LeftButton, {},
                          QPoint(QFontMetrics(le->font()).horizontalAdvance(davor) + 2, le->height() / 2));
    };
    // Typed as the keyboard of the locale sends it: Shift pressed and released around each ":".
    const auto belegung = QLocale().language() == QLocale::German ? testsupport::Tastenbelegung::Deutsch
                                                                   : testsupport::Tastenbelegung::US;
    // A click on the hours of "Startzeit", then Tab: the focus leaves the field.
    f->dtpUhrzeit->SetValue("05:50:00");
    klick(f->dtpUhrzeit, "");
    ASSERT_EQ(QApplication::focusWidget(), f->dtpUhrzeit->dtpWindow);
    // Sent to the window and not to a widget, so that Qt passes it on to the focus as it does with
    // a real key.
    QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f->dtpUhrzeit->dtpWindow);
    // Leaving the inner field is not enough. The focus must not land on another part of the same
    // picker.
    EXPECT_FALSE(f->dtpUhrzeit->isAncestorOf(QApplication::focusWidget()));
    // "99" typed into its hours: the second 9 begins the hours anew, the minutes stay.
    klick(f->dtpUhrzeit, "");
    testsupport::Tippen("99", belegung);
    QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(Sek(f->dtpUhrzeit), 9 * 3600 + 50 * 60) << f->dtpUhrzeit->dtpWindow->text().toStdString();

    klick(f->dtpUhrzeit, "");
    testsupport::Tippen("10:20:30", belegung);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Sek(f->dtpUhrzeit), 10 * 3600 + 20 * 60 + 30) << f->dtpUhrzeit->dtpWindow->text().toStdString();
    klick(f->dtpUhrzeit, "");
    testsupport::StrgTaste(Qt::Key_A);
    testsupport::Tippen("11:15:30", belegung);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Sek(f->dtpUhrzeit), 11 * 3600 + 15 * 60 + 30) << f->dtpUhrzeit->dtpWindow->text().toStdString();
    klick(f->dtpToleranz, "00:0");
    QTest::keyClicks(QApplication::focusWidget(), "05");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The division drops the seconds, so this asks for no hours and five minutes.
    EXPECT_EQ(Sek(f->dtpToleranz) / 60, 5) << f->dtpToleranz->dtpWindow->text().toStdString();
    // The field reads 11:15:30 and the caret lands after the first digit of the minutes. The typed
    // 4 must begin the minutes anew and give 04, not be put in between the digits already there.
    klick(f->dtpUhrzeit, "11:1");
    QTest::keyClicks(QApplication::focusWidget(), "4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Sek(f->dtpUhrzeit), 11 * 3600 + 4 * 60 + 30) << f->dtpUhrzeit->dtpWindow->text().toStdString();
    // A click right of the text, then a whole time typed: all its digits count, from the first
    // section on.
    const auto rechts = [](DateTimerPicker* d) {
        auto* le = d->dtpWindow->findChild<QLineEdit*>();
        // Three pixels from the right edge lies beyond the last digit of the text.
        QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(le->width() - 3, le->height() / 2));
    };
    rechts(f->dtpToleranz);
    testsupport::Tippen("00:10:00", belegung);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Sek(f->dtpToleranz), 10 * 60) << f->dtpToleranz->dtpWindow->text().toStdString();
    Screenshot(f.get(), "frmTask-zeiten");

    // "Mindestanzahl von Änderungen": the number selected with Shift+Home, the digits typed
    // replace it.
    f->cboZeitschema->setCurrentIndex(8);
    QLineEdit* anzahl = f->ereignis.txtUberwachungCount->txtValue;
    QTest::mouseClick(anzahl, Qt::LeftButton);
    QTest::keyClick(anzahl, Qt::Key_End);
    QTest::keyClick(anzahl, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(anzahl->selectedText(), anzahl->text());
    QTest::keyClicks(anzahl, "12");
    QTest::keyClick(anzahl, Qt::Key_Tab);
    // 12 exactly: had the selection been lost, the digits would have joined the old number.
    EXPECT_EQ(f->ereignis.txtUberwachungCount->Value(), 12);
}

// A new task: "Standby / Ruhezustand" can start a Windows-end task (the scheduler holds sleep
// back as it holds the session's end), the event-log box waits for a task file, and the profile
// picker has no minimise or maximise button.
TEST_F(frmTaskTest, frmTaskNewTaskOffersSleepAndNoEventLog) {
    Oeffnen("");
    EXPECT_FALSE(f->opt.chkShowTaskStatusAtWinEreignisanzeige->isEnabled());
    Seite("Zeitplan");
    f->cboZeitschema->setCurrentIndex(5);
    EXPECT_TRUE(f->ereignis.chkWindowsende[2]->isEnabled());
    EXPECT_TRUE(f->ereignis.chkWindowsende[2]->isChecked());
    Screenshot(f.get(), "frmTask-windowsende");
    frmProfilliste p(f.get());
    EXPECT_FALSE(p.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(p.windowFlags() & Qt::WindowCloseButtonHint) << "one button keeps the others away";
}

TEST_F(frmTaskTest, frmTaskEveryTabStopShowsItsFocusAndOffControlsLookOff) {
    Oeffnen("");
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // What the window shows around a control, with and without its focus.
    const auto bild = [&](QWidget* w) {
        QApplication::processEvents();
        // Four pixels around the control are taken along, and the picture is grabbed from the
        // window, because a focus mark may be drawn outside the control by its surroundings.
        const QRect r(w->mapTo(f.get(), QPoint(0, 0)), w->size());
        return f->grab(r.adjusted(-4, -4, 4, 4)).toImage();
    };
    f->tvwOptionen->setFocus();
    QStringList ohneMarke;
    QWidget* erster = QApplication::focusWidget();
    ASSERT_TRUE(erster);
    // The walk ends when Tab comes back to its start. The limit of 80 keeps it finite if the chain
    // never returns there.
    for (int i = 0; i < 80; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        const QImage mit = bild(w);
        w->clearFocus();
        const QImage ohne = bild(w);
        // The same picture with and without the focus means that the user cannot see where he is.
        // The names are collected so that one run reports all such controls.
        if (mit == ohne) ohneMarke << w->objectName();
        // The focus has to be back before Tab can go on from here. The reason is given because
        // some styles draw the mark only for a focus that came by the keyboard.
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Tab);
        if (QApplication::focusWidget() == erster) break;
    }
    EXPECT_TRUE(ohneMarke.isEmpty()) << ohneMarke.join(", ").toStdString();

    // A new task has no neighbour to switch to: the arrows are off and look it, their drawing
    // much fainter than an enabled arrow's.
    const auto tinte = [](QPushButton* k) {
        const QImage b = k->grab().toImage();
        // A point at the middle of the top edge, just below the border, is taken as the
        // background. The sum runs only over the middle half in each direction, so the border does
        // not count as ink.
        const QColor grund = b.pixelColor(b.width() / 2, 3);
        long summe = 0;
        for (int y = b.height() / 4; y < b.height() * 3 / 4; ++y)
            for (int x = b.width() / 4; x < b.width() * 3 / 4; ++x) {
                const QColor c = b.pixelColor(x, y);
                summe += std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green()) +
                         std::abs(c.blue() - grund.blue());
            }
        return summe;
    };
    for (QPushButton* k : f->cmdTaskHochRunter) {
        SCOPED_TRACE(k->objectName().toStdString());
        EXPECT_FALSE(k->isEnabled());
        EXPECT_FALSE(k->focusPolicy() != Qt::NoFocus && k->isEnabled());
        const long aus = tinte(k);
        // Switched on only to measure the same arrow in its other state, then off again.
        k->setEnabled(true);
        const long an = tinte(k);
        k->setEnabled(false);
        // The disabled arrow must have less than half the ink. An arrow that is not drawn at all
        // fails too, since 0 is not less than 0.
        EXPECT_LT(aus * 2, an) << aus << " / " << an;
    }
    Screenshot(f.get(), "frmTask-fokus");
}

// A start mode that switches fields off switches their labels off, and the page shows it: the
// labels' ink is much fainter than that of a label left on.
TEST_F(frmTaskTest, frmTaskLabelsSwitchedOffLookOff) {
    Oeffnen("");
    // Returns the grey value of the darkest pixel, from 0 for black to 255, which in a label is
    // the core of its letters. An empty picture gives 255.
    const auto dunkelste = [](QLabel* l) {
        QApplication::processEvents();
        const QImage b = l->grab().toImage();
        int m = 255;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                m = std::min(m, qGray(b.pixel(x, y)));
        return m;
    };
    KlickAufEintrag(f->cboZeitschema, 6); // start at log-in: the tolerance field alone stays on
    EXPECT_TRUE(f->dtpToleranz->Enabled());
    // The label of the field left on serves as the measure, so the test does not depend on the
    // colours of the style.
    const int an = dunkelste(f->Label1T[6]);
    for (int i : {0, 2, 4}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(f->Label1T[i]->isEnabled());
        // With a reference of 40, each label switched off must be lighter than 100 even at its
        // darkest point.
        EXPECT_GT(dunkelste(f->Label1T[i]), an + 60);
    }
    KlickAufEintrag(f->cboZeitschema, 0); // once: the date and its label come back
    EXPECT_LE(dunkelste(f->Label1T[4]), an + 20);
}

// The first focus shows its mark, Tab reaches the page tree and never stops on the splitter, and
// the window keeps room for its pages however small it is dragged.
TEST_F(frmTaskTest, frmTaskTabReachesThePageTreeAndTheWindowKeepsItsRoom) {
    Oeffnen("");
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // Taken before any key is sent, so this is the focus the window chose by itself.
    QWidget* erster = QApplication::focusWidget();
    ASSERT_TRUE(erster);
    // The first focus shows its mark before any key.
    const auto bild = [&](QWidget* w) {
        QApplication::processEvents();
        return f->grab(QRect(w->mapTo(f.get(), QPoint(0, 0)), w->size()).adjusted(-3, -3, 3, 3)).toImage();
    };
    // The picture with the focus comes first, as clearing it is what makes the second one. The
    // focus is then set again so that the Tab walk starts here.
    const QImage mit = bild(erster);
    erster->clearFocus();
    EXPECT_NE(mit, bild(erster)) << erster->objectName().toStdString();
    erster->setFocus();
    // The path of the walk as name and class, printed if the tree was not reached.
    QStringList weg;
    bool baum = false;
    for (int i = 0; i < 80; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        weg << w->objectName() + ":" + w->metaObject()->className();
        baum |= w == f->tvwOptionen;
        EXPECT_FALSE(qobject_cast<Splitter2*>(w) != nullptr)
            << w->objectName().toStdString();
        QTest::keyClick(w, Qt::Key_Tab);
        if (QApplication::focusWidget() == erster) break;
    }
    EXPECT_TRUE(baum) << weg.join(", ").toStdString();
    // The page tree with the focus shows it around its rows, not as a dark line at its edge
    // across the bar beside it.
    const QImage ohneFokus = bild(f->tvwOptionen);
    f->tvwOptionen->setFocus(Qt::TabFocusReason);
    EXPECT_NE(bild(f->tvwOptionen), ohneFokus);
    Screenshot(f.get(), "frmTask-seitenbaum-fokus");
    // The bar between tree and page is drawn light, as the window around it, not as a dark bar.
    {
        Splitter2* s = f->splOptionen;
        // At least one pixel wide, so that there is a strip to look at even if the splitter
        // reports a size of 0.
        const QImage b = s->grab(QRect(s->SplitterPosition(), 0, std::max(1, s->SplitterSize()), s->height())).toImage();
        int dunkel = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) dunkel += b.pixelColor(x, y).lightness() < 96;
        // Fewer than a tenth of the pixels may be dark, that is, have a lightness below 96 of 255.
        // For a strip of 4 by 300 that allows 119.
        EXPECT_LT(dunkel * 10, b.width() * b.height()) << dunkel << " dark of " << b.width() * b.height();
    }
    // Far smaller than the pages need. The window's own minimum has to hold against it, which the
    // two lower bounds check.
    f->resize(80, 52);
    QApplication::processEvents();
    EXPECT_GE(f->height(), 250);
    EXPECT_GE(f->width(), 350);
}

// The service tool driven through its widgets: a fake systemd, the real service role's end of
// the link, the options it stores and the silent installation.
#include "FakeSystemd.h"
#include "TestSupport.h"
#include "WindowTest.h"
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "reporting/LogWartung.h"
#include "platform/z_System.h"
#include "service/NTService.h"
#include "ui/service/DienstRolle.h"
#include "ui/service/ServiceToolBefehle.h"
#include "ui/service/frmServiceTool.h"
#include "ui/service/qxRTFcontrol2.h"
#include "startup/Programmstart.h"
#include "startup/Mutexe.h"
#include "ui/common/CommandBars.h"
#include "ui/common/Twips.h"
#include "ui/common/frmFehlerReport.h"

#include <QPlainTextEdit>
#include <thread>
#include "ui/common/Unicode.h"
#include "ui/common/z_Controls.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/common/z_Systray.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <unistd.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <spawn.h>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

extern char** environ;

using namespace testsupport;

namespace {

// Keeps just the visibility and the tip text. Verfuegbar answers true, so the tests that minimise
// to the tray don't depend on the desktop having one.
class TrayRecorder : public z_Systray::Tray {
  public:
    bool sichtbar = false;
    QString tip;
    bool Verfuegbar() const override { return true; }
    // The click callback is dropped, so a test restores or ends the window through the tray menu's
    // actions instead.
    void Zeigen(const QIcon&, const QString& t, std::function<void(int)>) override {
        sichtbar = true;
        tip = t;
    }
    void Entfernen() override { sichtbar = false; }
    bool Sichtbar() const override { return sichtbar; }
    void SetIcon(const QIcon&) override {}
    void SetToolTip(const QString& t) override { tip = t; }
    QString ToolTip() const override { return tip; }
    void Sprechblase(const QString&, const QString&, int) override {}
};

// Polls with qWait, which keeps the event loop running, so sockets, timers and window events go on
// while a test waits. The condition is evaluated once more after the loop, so it must still hold
// on a second call, also when it has side effects.
template <class F> bool Bis(F fertig, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!fertig() && t.elapsed() < ms) QTest::qWait(20);
    return fertig();
}

// Port 0 lets the system pick a free port. The listener closes when `frei` leaves scope, which has
// to happen before a service can bind the same number.
uint16_t FreierPort() {
    QTcpServer frei;
    frei.listen(QHostAddress::LocalHost, 0);
    return frei.serverPort();
}

// The hooks are installed before a window exists and removed after the test body, so a window made
// with Oeffnen sees the fakes from Form_Load on. Tests change `fake_` and `antwort_` between
// clicks to steer what the tool meets next.
class frmServiceToolTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Unit files are written below this folder, so an installation stays in the temporary
        // folder and a test can search it for leftovers.
        setenv("XDG_DATA_HOME", daten_.path().c_str(), 1);
        z_Service::SetSystemdschicht(fake_);
        // Waits that go through this hook return at once.
        z_Service::SetWarten([](int) {});
        z_Systray::SetTray(tray_);
        Ctx().Apptitle = "Tolvane Service Tool 1.0";
        // The text is recorded before the answer is returned, so `antwort_` must be set before the
        // click that opens the box.
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            boxen_.push_back(a.Text);
            return antwort_;
        });
    }
    void TearDown() override {
        // The handler captured `this`, so it has to be gone before the fixture is destroyed.
        Unicode::SetMsgBoxHandler(nullptr);
        z_Systray::SetTray(nullptr);
        z_Service::SetSystemdschicht(nullptr);
        z_Service::SetWarten(nullptr);
        unsetenv("XDG_DATA_HOME");
        DataFolderTest::TearDown();
    }
    // Form_Load runs before show, and the wait lets the window system expose the window, so that
    // clicks and isVisible checks meet a real one. The caller owns the window and can destroy it
    // to open a second one on the same stored settings.
    std::unique_ptr<frmServiceTool> Oeffnen() {
        auto f = std::make_unique<frmServiceTool>();
        f->Form_Load();
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }
    // Puts the unit straight into the fake, without going through the tool's installation. Calling
    // it again with another state moves the service on, for example from "active" to "inactive".
    void Installiert(const std::string& active) {
        fake_->Laeuft(z_Service::kUnit, z_Service::kDisplayName, active, "disabled");
    }
    static bool Gesetzt(const frmServiceTool& f, int id) {
        QAction* a = f.cBar->FindControl(id);
        // A command without a control on the bar counts as not set instead of being dereferenced.
        return a && a->isChecked();
    }
    static QStringList Zeilen(const qxRTFcontrol2* pane) {
        QStringList l;
        // Empty blocks are left out, so the result can be shorter than the document's block count:
        // "L1", "L2" and the empty last block give two lines.
        for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
            if (!b.text().isEmpty()) l << b.text();
        return l;
    }
    std::string Ini(const char* section, const char* key) {
        // The default "<fehlt>" tells a key that was never written from one stored with an empty
        // value.
        return z_INI::ProfileGetItemW(section, key, "<fehlt>", Ctx().IniDatei);
    }

    TempDir daten_;
    std::shared_ptr<FakeSystemd> fake_ = std::make_shared<FakeSystemd>();
    std::shared_ptr<TrayRecorder> tray_ = std::make_shared<TrayRecorder>();
    // Texts in the order the boxes appeared. Indexes run on through a whole test unless it clears
    // the list.
    std::vector<std::string> boxen_;
    int antwort_ = Unicode::vbOK;
};

} // namespace

// One continuous run: each step builds on the state the step before left, and the box count grows
// from 1 to 3 to 4. A step added in between shifts the indexes of all later box checks.
TEST_F(frmServiceToolTest, FirstStartInstallsWithTheLocalAccountAndFollowsTheServiceState) {
    auto f = Oeffnen();
    EXPECT_TRUE(f->picInstall->isVisible());
    EXPECT_TRUE(Gesetzt(*f, ServiceToolBefehl::Setup));
    EXPECT_FALSE(Gesetzt(*f, ServiceToolBefehl::Status));
    EXPECT_EQ(f->lblDienststatus->text(), "Nicht installiert.");
    EXPECT_EQ(f->lblDienststatus->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(f->cmdInstall->isEnabled());
    for (QPushButton* b : {f->cmdUninstall, f->cmdStart, f->cmdBeenden, f->cmdTaskBeenden}) EXPECT_FALSE(b->isEnabled());
    // The stored size, grown where the desktop's font needs more for the bar (never beyond the
    // screen): every bar button is on the bar, none in its "››" menu.
    EXPECT_GE(Twips::AusPixelX(f->width(), f.get()), 9000 - 15);
    EXPECT_LE(f->geometry().right(), f->screen()->availableGeometry().right());
    // A twip is 1/1440 inch, so one pixel is 15 twips at 96 dpi. 7000 / 15 is 466.67, so no whole
    // pixel height gives exactly 7000; 467 pixels give 7005, which the tolerance of 15 accepts.
    EXPECT_NEAR(Twips::AusPixelY(f->height(), f.get()), 7000, 15);
    auto* leiste = qobject_cast<QToolBar*>(f->cBar->Bar(2));
    ASSERT_TRUE(leiste);
    for (QAction* a : leiste->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        QWidget* k = leiste->widgetForAction(a);
        // A tool bar hides the button of an action that has moved to its overflow menu, so a
        // visible widget proves the action still fits on the bar.
        EXPECT_TRUE(k && k->isVisible()) << a->text().toStdString();
        // The page buttons show icon and caption, the others their icon with the caption as tip.
        auto* knopf = qobject_cast<QToolButton*>(k);
        ASSERT_TRUE(knopf);
        // Page buttons are told apart by the leading space in their caption.
        EXPECT_EQ(knopf->toolButtonStyle(), a->text().startsWith(' ') ? Qt::ToolButtonTextBesideIcon
                                                                        : Qt::ToolButtonIconOnly)
            << a->text().toStdString();
    }
    Screenshot(f.get(), "frmServiceTool");

    // The service runs as the user who opens the tool: the account is shown, no password asked.
    EXPECT_EQ(f->txtBenutzername->text().toStdString(), z_System::GetCurrentUserName());
    EXPECT_TRUE(f->txtBenutzername->isReadOnly());
    EXPECT_TRUE(f->findChildren<QLineEdit*>("txtKennwort").isEmpty());
    EXPECT_TRUE(f->OptAccount[1]->isChecked());

    // Only during the session: a hint, Cancel installs nothing.
    QTest::mouseClick(f->OptAccount[0], Qt::LeftButton);
    // Index 1 is the manual start type; 0 is automatic and 2 is off.
    f->cboStarttyp->setCurrentIndex(1);
    antwort_ = Unicode::vbCancel;
    QTest::mouseClick(f->cmdInstall, Qt::LeftButton);
    ASSERT_EQ(boxen_.size(), 1u);
    EXPECT_NE(boxen_[0].find("solange Sie angemeldet sind"), std::string::npos);
    EXPECT_FALSE(fake_->units.count(z_Service::kUnit));
    // OK installs it, start type "Manuell", without lingering.
    antwort_ = Unicode::vbOK;
    QTest::mouseClick(f->cmdInstall, Qt::LeftButton);
    // The cancelled hint, the hint again and the success message make three.
    ASSERT_EQ(boxen_.size(), 3u);
    EXPECT_EQ(boxen_[2], "Der Scheduler wurde erfolgreich als Dienst installiert.");
    ASSERT_TRUE(fake_->units.count(z_Service::kUnit));
    std::unique_ptr<CServices> s;
    z_Service::GetTimerServiceStatus(s);
    ASSERT_TRUE(s);
    // The stored start type has its own numbering: list index 1 (manual) is read back as 3.
    EXPECT_EQ(s->StartType, 3);
    EXPECT_TRUE(fake_->linger.empty());
    // Without lingering the account is reported as "LocalSystem", although the unit belongs to the
    // current user. This is how the session-only choice is recognised later.
    EXPECT_EQ(frmServiceTool::ObjectName(), "LocalSystem");
    EXPECT_EQ(f->lblDienststatus->text(), "Beendet.");
    EXPECT_TRUE(f->cmdStart->isEnabled());
    EXPECT_TRUE(f->cmdUninstall->isEnabled());
    // The account choice is locked while the unit is installed; uninstalling comes first.
    EXPECT_FALSE(f->OptAccount[1]->isEnabled());

    // An active scheduler holds the start lock: the start is refused.
    {
        // The lock lives as long as `sperre`. It has to be released at the end of this block, or
        // the next click on Start would be refused as well.
        auto sperre = z_MainInit::CreateNamedMutex(modMain::kMutexSchedulerStartGlobal);
        QTest::mouseClick(f->cmdStart, Qt::LeftButton);
        ASSERT_EQ(boxen_.size(), 4u);
        EXPECT_EQ(boxen_[3], "Deaktivieren Sie bitte zuerst den Scheduler, damit der Dienst gestartet werden kann.");
        EXPECT_EQ(fake_->units[z_Service::kUnit].ActiveState, "inactive");
    }
    QTest::mouseClick(f->cmdStart, Qt::LeftButton);
    EXPECT_EQ(fake_->units[z_Service::kUnit].ActiveState, "active");
    // Called directly, so the check does not depend on when the window's own timer fires next.
    f->Timer1_Timer();
    EXPECT_EQ(f->lblDienststatus->text(), "Gestartet.");
    EXPECT_EQ(f->lblDienststatus->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(f->cmdBeenden->isEnabled());
    for (QPushButton* b : {f->cmdInstall, f->cmdUninstall, f->cmdStart}) EXPECT_FALSE(b->isEnabled());

    // Minimised to the tray, the tip names the state.
    f->showMinimized();
    // Hiding follows the minimise event, so it is awaited rather than checked at once.
    EXPECT_TRUE(Bis([&] { return !f->isVisible(); }));
    EXPECT_TRUE(tray_->sichtbar);
    EXPECT_EQ(tray_->tip, "Scheduler Service: Gestartet.");
    f->close();
}

// Made small, the window scrolls its pages: "Installieren" and the options' controls stay whole
// and are reached with the scroll bars, never cut off at the window's edge or laid on each other.
TEST_F(frmServiceToolTest, ASmallWindowScrollsItsPages) {
    auto f = Oeffnen();
    // Far below the normal width of 9000 twips (600 pixels at 96 dpi), so the pages cannot fit.
    f->resize(360, 260);
    for (const int id : {ServiceToolBefehl::Setup, ServiceToolBefehl::Optionen}) {
        f->cBar->Ausloesen(id);
        // Lets the page change and the layout settle; the scroll ranges read below would otherwise
        // still be those from before.
        QApplication::processEvents();
        QWidget* seite = id == ServiceToolBefehl::Setup ? f->picInstall : f->picOptionen;
        SCOPED_TRACE(seite->objectName().toStdString());
        ASSERT_TRUE(seite->isVisible());
        EXPECT_EQ(Gedraengt(seite), std::vector<std::string>{});
        QScrollArea* rolle = RollbereichVon(seite);
        ASSERT_TRUE(rolle);
        QWidget* sicht = seite->parentWidget();
        // A maximum above 0 means the page is wider than the visible part and can be scrolled.
        EXPECT_GT(rolle->horizontalScrollBar()->maximum(), 0);
        if (id == ServiceToolBefehl::Setup) {
            rolle->horizontalScrollBar()->setValue(rolle->horizontalScrollBar()->maximum());
            rolle->verticalScrollBar()->setValue(rolle->verticalScrollBar()->maximum());
            QApplication::processEvents();
            // The button's rectangle in the coordinates of the visible part. With both bars at
            // their end it must lie inside completely; a partly cut button fails the contains
            // check.
            const QRect knopf(f->cmdInstall->mapTo(sicht, QPoint(0, 0)), f->cmdInstall->size());
            EXPECT_TRUE(sicht->rect().contains(knopf)) << knopf.x() << "," << knopf.y() << " in " << sicht->width() << "x" << sicht->height();
        }
    }
    Screenshot(f.get(), "frmServiceTool-klein");
}

// The state passes from one window to the next only through the INI file: "1" is stored when the
// tool is ended from the tray, "0" when it is closed as an open window.
TEST_F(frmServiceToolTest, ClosedFromTheTrayItStartsInTheTrayAgain) {
    auto f = Oeffnen();
    f->showMinimized();
    ASSERT_TRUE(Bis([&] { return !f->isVisible(); }));
    EXPECT_TRUE(f->mnTrayBeenden->isVisible());
    f->mnTrayBeenden->trigger();
    EXPECT_FALSE(tray_->sichtbar);
    EXPECT_EQ(Ini("ServiceTool", "WindowState"), "1");
    // The first window is destroyed before the second opens, so the second one works from what was
    // stored.
    f.reset();

    auto g = Oeffnen();
    // The window is shown by Oeffnen first and then goes to the tray, so both conditions are
    // awaited together.
    EXPECT_TRUE(Bis([&] { return !g->isVisible() && tray_->sichtbar; }));
    g->mnTrayWiederherstellen->trigger();
    EXPECT_TRUE(Bis([&] { return g->isVisible() && !tray_->sichtbar; }));
    g->close();
    EXPECT_EQ(Ini("ServiceTool", "WindowState"), "0");
}

TEST_F(frmServiceToolTest, WithoutALoginTheServiceRunsFromBootAsTheInstallingUser) {
    const std::string ich = z_System::GetCurrentUserName();
    // Lingering refused: the service stays installed, the box and the log say why.
    fake_->fehler["enable-linger " + ich] = {1, "Zugriff verweigert"};
    auto f = Oeffnen();
    QTest::mouseClick(f->cmdInstall, Qt::LeftButton);
    // The account option is preselected, so no session hint comes first: the boxes are the success
    // and then the refused lingering.
    ASSERT_EQ(boxen_.size(), 2u);
    EXPECT_EQ(boxen_[0], "Der Scheduler wurde erfolgreich als Dienst installiert.");
    const std::string verweigert = "Die Dienste des Benutzers '" + ich +
                                   "' konnten nicht für den Lauf ohne Anmeldung freigegeben werden: #1 - Zugriff verweigert";
    EXPECT_EQ(boxen_[1], verweigert);
    EXPECT_TRUE(fake_->units.count(z_Service::kUnit));
    // The unit is installed, but without lingering it counts as a session service.
    EXPECT_EQ(frmServiceTool::ObjectName(), "LocalSystem");
    QTest::mouseClick(f->cmdUninstall, Qt::LeftButton);
    // The second attempt needs the unit gone, since Install is disabled while one is there.
    ASSERT_FALSE(fake_->units.count(z_Service::kUnit));

    // With the stored failure removed, the same click now gets its lingering.
    fake_->fehler.clear();
    boxen_.clear();
    QTest::mouseClick(f->cmdInstall, Qt::LeftButton);
    EXPECT_EQ(boxen_, std::vector<std::string>{"Der Scheduler wurde erfolgreich als Dienst installiert."});
    EXPECT_TRUE(fake_->linger.count(ich));
    // With lingering the account's own name is reported instead of "LocalSystem".
    EXPECT_EQ(frmServiceTool::ObjectName(), ich);
    // Both attempts write to the same log, so the refusal and the later success are both found in
    // it.
    const std::string log = ReadFile(Ctx().LogOrdner + "/ServiceTool.log");
    EXPECT_NE(log.find(verweigert), std::string::npos);
    EXPECT_NE(log.find("Die Dienste des Benutzers '" + ich + "' laufen jetzt auch ohne Anmeldung, ab dem Systemstart."),
              std::string::npos);
    f->close();

    // The next start shows the installed choice, no longer to be changed.
    auto g = Oeffnen();
    // With a unit present the tool opens on the status page; without one it opens on the
    // installation page.
    EXPECT_TRUE(g->picStatus->isVisible());
    EXPECT_TRUE(g->OptAccount[1]->isChecked());
    EXPECT_FALSE(g->OptAccount[0]->isEnabled());
    EXPECT_EQ(g->txtBenutzername->text().toStdString(), ich);
    g->close();
}

// Service and tool run in this one process and talk over a real loopback socket, so the event loop
// has to turn for messages in either direction.
TEST_F(frmServiceToolTest, LinkShowsTheRunningTaskAndCancelsItsProfile) {
    const uint16_t port = FreierPort();
    modMainAll::StoreSettingsGlobal("ServicePort", std::to_string(port), "Optionen");
    RunContext& c = Ctx();
    MakeDirs(c.TaskOrdner);
    Installiert("active");
    SystemUhr uhr;
    // Both sides share the one Ctx(), so the service mode is on only while the host loads and is
    // off again before the tool opens.
    c.Dienstmodus = 1;
    DienstHost host(uhr);
    host.Form_Load();
    // The configured port means that the link is open; a link that could not be opened gives 0.
    ASSERT_EQ(host.LinkPort(), port);
    c.Dienstmodus = 0;
    auto f = Oeffnen();
    // The tool proves itself; then the service's messages arrive.
    f->Timer1_Timer();
    ASSERT_TRUE(Bis([&] { return f->wsClient->state() == QAbstractSocket::ConnectedState; }));
    // The connected state on the tool's side does not say that the service has read the proof yet.
    // The pause lets that message be handled before the service sends.
    QTest::qWait(300);
    host.SendDienstStatus("L1");
    // "#03#" with a name sets the task label and is not a log line.
    host.SendDienstStatus("#03#Nightly");
    host.SendDienstStatus("L2");
    // The service's own log lines may come in between the test's; these two follow each other.
    ASSERT_TRUE(Bis([&] { return Zeilen(f->txtLOG[1]).contains("L2"); })) << Zeilen(f->txtLOG[1]).join("|").toStdString();
    const QStringList zeilen = Zeilen(f->txtLOG[1]);
    // Neighbouring indexes show that the "#03#" message sent between the two left no line in the
    // pane.
    EXPECT_EQ(zeilen.indexOf("L2"), zeilen.indexOf("L1") + 1);
    EXPECT_EQ(f->lblTaskname->text(), "Nightly");
    EXPECT_TRUE(f->cmdTaskBeenden->isEnabled());
    Screenshot(f.get(), "frmServiceTool-Status");

    // Reset first, so that the 2 awaited below can only come from the click.
    c.Vorgangsstatus = 0;
    QTest::mouseClick(f->cmdTaskBeenden, Qt::LeftButton);
    EXPECT_EQ(f->lblTaskname->text(), "'Nightly' wird beendet...");
    EXPECT_FALSE(f->cmdTaskBeenden->isEnabled());
    // The cancel travels over the socket, so its effect on the service's side is awaited.
    EXPECT_TRUE(Bis([&] { return c.Vorgangsstatus.load() == 2; }));
    // "#04#" reports the end of the task and turns the label back to "-".
    host.SendDienstStatus("#04#");
    EXPECT_TRUE(Bis([&] { return f->lblTaskname->text() == "-"; }));
    f->close();
}

// Another program (another user's service) holds the port: the service runs without its end of
// the link, and the tool's status page says so with the port instead of knocking at that port.
TEST_F(frmServiceToolTest, LinkThatTheServiceCouldNotOpenIsShownWithItsPort) {
    // This listener stays open for the whole test, so the service's own attempt to listen on the
    // port fails.
    QTcpServer anderer;
    ASSERT_TRUE(anderer.listen(QHostAddress::LocalHost, 0));
    const std::string port = std::to_string(anderer.serverPort());
    modMainAll::StoreSettingsGlobal("ServicePort", port, "Optionen");
    RunContext& c = Ctx();
    MakeDirs(c.TaskOrdner);
    Installiert("active");
    SystemUhr uhr;
    c.Dienstmodus = 1;
    // Held by pointer so that the service can be ended in the middle of the test, before the
    // window closes.
    auto host = std::make_unique<DienstHost>(uhr);
    host->Form_Load();
    c.Dienstmodus = 0;
    // 0 stands for a link that is not open. The load itself still succeeds and the service goes
    // on.
    ASSERT_EQ(host->LinkPort(), 0);
    auto f = Oeffnen();
    f->Timer1_Timer();
    f->Timer1_Timer();
    EXPECT_EQ(f->lblDienststatus->text(), "Gestartet.");
    ASSERT_TRUE(f->lblVerbindung->isVisible());
    const std::string text = f->lblVerbindung->text().toStdString();
    // rfind with position 0 matches only at the start. The text after the opening bracket is the
    // system's reason and is left unchecked because it varies.
    EXPECT_EQ(text.rfind("Es ist ein Fehler beim Öffnen des TCP/IP-Port " + port + " aufgetreten. Der Datenaustausch mit "
                         "dem Service Tool ist nicht möglich. (",
                         0),
              0u)
        << text;
    EXPECT_GE(f->lblVerbindung->geometry().bottom(), f->cmdStart->geometry().bottom());
    // Both points are mapped to the window, so they can be compared whatever widgets the label and
    // the pane sit in. The label must end above the log pane.
    EXPECT_LE(f->lblVerbindung->mapTo(f.get(), QPoint(0, f->lblVerbindung->height())).y(),
              f->txtLOG[1]->mapTo(f.get(), QPoint(0, 0)).y());
    Screenshot(f.get(), "frmServiceTool-Verbindung");
    // Gives a connection attempt time to show up; checked at once, the two lines below would pass
    // even if the tool did knock.
    QTest::qWait(200);
    EXPECT_FALSE(anderer.hasPendingConnections());
    EXPECT_EQ(f->wsClient->state(), QAbstractSocket::UnconnectedState);

    // The service ends: the line goes with it.
    host.reset();
    // Overwrites the fake's active entry: the unit remains, but is stopped.
    Installiert("inactive");
    f->Timer1_Timer();
    EXPECT_FALSE(f->lblVerbindung->isVisible());
    f->close();
}

TEST_F(frmServiceToolTest, MessagesSplitOverReadsStayWhole) {
    // A bare server plays the service, so the test decides which bytes arrive together.
    QTcpServer dienst;
    ASSERT_TRUE(dienst.listen(QHostAddress::LocalHost, 0));
    modMainAll::StoreSettingsGlobal("ServicePort", std::to_string(dienst.serverPort()), "Optionen");
    Installiert("active");
    auto f = Oeffnen();
    f->Timer1_Timer();
    ASSERT_TRUE(Bis([&] { return dienst.hasPendingConnections(); }));
    QTcpSocket* s = dienst.nextPendingConnection();
    // The tool's first message is its proof.
    ASSERT_TRUE(Bis([&] { return s->bytesAvailable() >= 5; }));
    // The proof starts with the four characters "#00#"; the five bytes awaited above make sure
    // something follows them.
    EXPECT_TRUE(s->readAll().startsWith("#00#"));
    // The pane may already hold lines, so only what comes after this count is compared.
    const int vorher = Zeilen(f->txtLOG[1]).size();
    // The messages end with a zero byte, so the length is given: "L1" and zero are 3, "#03#" is 4
    // and "Nigh" is 4, together 11. Without it the array would stop at the first zero.
    s->write(QByteArray("L1\0#03#Nigh", 11));
    s->flush();
    // The flush and the pause let the tool read the first piece alone. Sent at once, both pieces
    // could arrive in a single read and nothing would be split.
    QTest::qWait(200);
    // 7 bytes: "tly" and its zero complete the name to "Nightly", then "L2" and its zero follow.
    s->write(QByteArray("tly\0L2\0", 7));
    ASSERT_TRUE(Bis([&] { return Zeilen(f->txtLOG[1]).size() == vorher + 2; }));
    // Exactly two new lines: the half message was neither shown early nor lost.
    EXPECT_EQ(Zeilen(f->txtLOG[1]).mid(vorher), (QStringList{"L1", "L2"}));
    EXPECT_EQ(f->lblTaskname->text(), "Nightly");
    f->close();
}

TEST_F(frmServiceToolTest, OptionsOfAFirstStartThePortFieldAndTheLineLimit) {
    auto f = Oeffnen();
    EXPECT_EQ(f->txtLOG[0]->WrapMode(), 1);
    EXPECT_TRUE(f->opt.txtProtokollfensterMaxZeilen->Enabled());
    EXPECT_EQ(f->opt.chkProtokollfensterMaxZeilen->text(), "maximale Zeilenanzahl im Protokollfenster:");
    // The age limit shows what the service reads: on, 7 days; loading writes nothing.
    EXPECT_TRUE(f->opt.chkOptProtokollEintraegeLoeschen->isChecked());
    EXPECT_EQ(f->opt.txtTageProtokollLoeschen->Text(), "7");
    // The box shows the default although the key is missing; loading must not store it.
    EXPECT_EQ(Ini("OptionenST", "ProtokolleinträgeEntfernen"), "<fehlt>");
    f->cBar->Ausloesen(ServiceToolBefehl::Optionen);
    EXPECT_TRUE(f->picOptionen->isVisible());
    EXPECT_TRUE(Gesetzt(*f, ServiceToolBefehl::Optionen));
    // Nothing is stored yet, so this is the default port.
    EXPECT_EQ(f->opt.txtPort->text(), "62324");
    std::vector<std::string> hilfe;
    TempDir programm;
    // The help page is looked up below the program folder, so a temporary one with a small page
    // takes its place.
    Ctx().ProgramFolder = programm.path();
    WriteFile(programm / "help/n_timerservice.htm", "<html></html>");
    z_HtmlHelp::SetHelpOpener([&](const std::string& url) {
        // Keeps what follows the last slash, so ".../help/n_timerservice.htm#a3" becomes
        // "n_timerservice.htm#a3" and the temporary folder's name drops out.
        hilfe.push_back(url.substr(url.rfind('/') + 1));
        return true;
    });
    f->cBar->Ausloesen(ServiceToolBefehl::Hilfe);
    QTest::keyClick(f->opt.txtPort, Qt::Key_F1);
    // The opener refers to the local `hilfe`, so it must not outlive this test.
    z_HtmlHelp::SetHelpOpener(nullptr);
    // F1 opens the page shown, as the Help command does.
    EXPECT_EQ(hilfe, (std::vector<std::string>{"n_timerservice.htm#a3", "n_timerservice.htm#a3"}));

    // The tool's log opens in the viewer; the service's, not written yet, is reported missing.
    std::string angezeigt;
    modGlobalFunctions::SetTextEditorAnzeige([&](const std::string& pfad) { angezeigt = pfad; });
    f->cBar->Ausloesen(ServiceToolBefehl::LogTool);
    f->cBar->Ausloesen(ServiceToolBefehl::LogDienst);
    // Taken back for the same reason as the help opener: it writes to a local variable.
    modGlobalFunctions::SetTextEditorAnzeige(nullptr);
    EXPECT_EQ(angezeigt, Ctx().LogOrdner + "/ServiceTool.log");
    // One box for two commands: the tool's own log has existed since its start, so only the
    // service's is reported.
    ASSERT_EQ(boxen_.size(), 1u);
    EXPECT_NE(boxen_[0].find("Service.log' ist nicht vorhanden."), std::string::npos);

    // Both ends of the range lead to 65535: 70000 lies above the highest port, and 0 is not
    // accepted as a port.
    for (const char* eingabe : {"70000", "0"}) {
        f->opt.txtPort->clear();
        QTest::keyClicks(f->opt.txtPort, eingabe);
        EXPECT_EQ(f->opt.txtPort->text(), "65535") << eingabe;
    }
    // A letter is refused and leaves the number as it was.
    QTest::keyClick(f->opt.txtPort, Qt::Key_A);
    EXPECT_EQ(f->opt.txtPort->text(), "65535");

    // Unticking the age limit is stored at once under the service's key.
    QTest::mouseClick(f->opt.chkOptProtokollEintraegeLoeschen, Qt::LeftButton);
    EXPECT_EQ(Ini("OptionenST", "ProtokolleinträgeEntfernen"), "0");
    EXPECT_FALSE(f->opt.txtTageProtokollLoeschen->Enabled());

    // With the limit 50 the 51st line removes the first.
    f->opt.txtProtokollfensterMaxZeilen->SetValue(50);
    // Counts the lines already there, so that the loop makes exactly 51 in total. With one line
    // present, i runs from 2 to 51, the 51st line pushes the first out and 50 remain.
    const int schon = Zeilen(f->txtLOG[0]).size();
    for (int i = schon + 1; i <= 51; ++i) f->LogServiceTool("Zeile " + std::to_string(i));
    const QStringList zeilen = Zeilen(f->txtLOG[0]);
    EXPECT_EQ(zeilen.size(), 50);
    EXPECT_TRUE(zeilen.last().endsWith(" - Zeile 51"));
    // The removed line is the start message, which was the oldest.
    EXPECT_FALSE(zeilen.first().endsWith("gestartet."));
    Screenshot(f.get(), "frmServiceTool-Optionen");
    f->close();

    // These values are read after the close, which stores the options. Untouched ones arrive with
    // their defaults, the line limit and the port with what was entered above.
    EXPECT_EQ(Ini("OptionenST", "FensterpositonSpeichern"), "1");
    EXPECT_EQ(Ini("OptionenST", "Taskleiste"), "1");
    EXPECT_EQ(Ini("OptionenST", "ZeilenumbruchProtokoll"), "1");
    EXPECT_EQ(Ini("OptionenST", "ProtokollfensterMaxZeilen"), "1");
    EXPECT_EQ(Ini("OptionenST", "ProtokollfensterMaxZeilenanzahl"), "50");
    // The key is written with the umlaut only; the spelling with "ae" must not appear beside it.
    EXPECT_EQ(Ini("OptionenST", "ProtokolleintraegeEntfernen"), "<fehlt>");
    EXPECT_EQ(modMainAll::GetSettingsGlobal("ServicePort", "", "Optionen"), "65535");
    EXPECT_NE(Ini("ServiceTool", "Width"), "<fehlt>");
    const std::string log = ReadFile(Ctx().LogOrdner + "/ServiceTool.log");
    EXPECT_NE(log.find(" - Tolvane Service Tool 1.0 gestartet."), std::string::npos);
    EXPECT_NE(log.find(" - Tolvane Service Tool 1.0 beendet."), std::string::npos);
}

// A tool log that cannot be written keeps the line in the pane and tells the error log why.
TEST_F(frmServiceToolTest, ALogFileThatCannotBeWrittenLeavesTheLineInThePaneAndTellsTheErrorLog) {
    auto f = Oeffnen();
    const std::string log = Ctx().LogOrdner + "/ServiceTool.log";
    ::unlink(log.c_str());
    // A folder in the place of the log file makes opening it for writing fail for every user, root
    // included, which removed write permission would not do.
    MakeDirs(log);
    f->LogServiceTool("Zeile ohne Datei");
    EXPECT_TRUE(Zeilen(f->txtLOG[0]).last().endsWith(" - Zeile ohne Datei"));
    const std::string fehler = ReadFile(Ctx().LogOrdner + "/error.log");
    EXPECT_NE(fehler.find("LogServiceTool: #"), std::string::npos) << fehler;
    // The error log entry carries the whole line in its brackets, so the text is not lost to the
    // files.
    EXPECT_NE(fehler.find(" - Zeile ohne Datei]"), std::string::npos) << fehler;
    ::rmdir(log.c_str());
}

// Loading stores nothing, but closing does, even if no option was touched: 500 lines and port
// 62324.
TEST_F(frmServiceToolTest, FirstCloseStoresTheDefaults) {
    auto f = Oeffnen();
    f->close();
    EXPECT_EQ(Ini("OptionenST", "ProtokollfensterMaxZeilenanzahl"), "500");
    EXPECT_EQ(modMainAll::GetSettingsGlobal("ServicePort", "", "Optionen"), "62324");
}

TEST_F(frmServiceToolTest, SilentInstallationShowsNothingAndTellsFailuresByExitCode) {
    // A reference into the shared context, so each change below takes effect at the next
    // InstallService call.
    auto& k = Ctx().Kommando.KommandozeilenInstallService;
    k.Install = true;
    k.StartType = 1;
    k.Logon = 1;
    k.User = z_System::GetCurrentUserName();
    k.Password = "geheim";
    EXPECT_EQ(frmServiceToolRolle::InstallService(), 0);
    EXPECT_TRUE(boxen_.empty());
    std::unique_ptr<CServices> s;
    z_Service::GetTimerServiceStatus(s);
    ASSERT_TRUE(s);
    // The same stored value 3 as for the manual choice in the window.
    EXPECT_EQ(s->StartType, 3);
    EXPECT_TRUE(fake_->linger.count(k.User));
    // The window's start line is missing from the log, which shows that no window was loaded.
    EXPECT_EQ(ReadFile(Ctx().LogOrdner + "/ServiceTool.log").find("gestartet."), std::string::npos);

    // A unit can only be installed for the current user, so a foreign name fails with exit code 1.
    k.User = "someone-else";
    // With no box allowed, the failure text goes to stderr. The capture has to start before the
    // call and ends with GetCapturedStderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(frmServiceToolRolle::InstallService(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Der Scheduler konnte nicht als Dienst installiert werden!"),
              std::string::npos);
    EXPECT_TRUE(boxen_.empty());

    // No user named: the installing user's service.
    fake_->units.clear();
    fake_->linger.clear();
    k.User.clear();
    EXPECT_EQ(frmServiceToolRolle::InstallService(), 0);
    EXPECT_TRUE(fake_->linger.count(z_System::GetCurrentUserName()));
    EXPECT_TRUE(boxen_.empty());
}

TEST(qxRTFcontrol2, TenThousandLinesIntoAFullPaneStayQuick) {
    qxRTFcontrol2 pane;
    pane.resize(600, 300);
    pane.show();
    // Each appended line ends with a break, so 9999 lines leave an empty last one and LineCount
    // gives 10000.
    for (int i = 0; i < 9999; ++i) pane.ZeileAnhaengen(QString("Zeile %1").arg(i));
    EXPECT_EQ(pane.LineCount(), 10000);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 10000; ++i) {
        // Drawing is off while a line is added and the oldest removed, so the pane is not painted
        // in the state between.
        pane.SetRedraw(false);
        pane.ZeileAnhaengen(QString("Neu %1").arg(i));
        // The limit counts full lines: an append raises LineCount to 10001, and the removal brings
        // it back to 10000 with the empty last line.
        z_Controls::DeleteRowsOfRTFbox(&pane, 9999);
        pane.SetRedraw(true);
    }
    const qint64 ms = t.elapsed();
    // Against replacing the whole text per line, as a pane without an append would (100 lines).
    QPlainTextEdit ganz;
    // Starts from the same amount of text, so the two times per line can be compared. The
    // comparison is only printed; the test does not depend on it.
    ganz.setPlainText(pane.toPlainText());
    t.restart();
    for (int i = 0; i < 100; ++i) ganz.setPlainText(ganz.toPlainText() + QString("Neu %1\n").arg(i));
    const double ganzMs = t.elapsed() / 100.0;
    std::printf("10000 lines into a pane of 9999: %lld ms (%.3f ms per line); whole text replaced: %.3f ms per line\n",
                static_cast<long long>(ms), ms / 10000.0, ganzMs);
    EXPECT_EQ(pane.LineCount(), 10000);
    // Blocks count from 0, so 9998 is the 9999th and last full line; block 9999 is the empty one.
    EXPECT_TRUE(pane.document()->findBlockByNumber(9998).text() == "Neu 9999");
    // An average bound, not one per line: 10 ms each allows 100 seconds for all 10000 lines, which
    // leaves room for slow machines.
    EXPECT_LT(ms / 10000.0, 10.0);
}

TEST_F(frmServiceToolTest, frmFehlerReportOverTheToolAlsoFromAnotherThread) {
    auto f = Oeffnen();
    modMain::FehlerReport("Z", "frmServiceTool", std::runtime_error("kaputt"));
    frmFehlerReport* r = frmFehlerReport::Offen();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parentWidget(), f.get());
    EXPECT_TRUE(r->txtReport->toPlainText().contains("Prozedur: Z"));
    std::thread t([] { modMain::FehlerReport("W", "frmServiceTool", std::runtime_error("im Hintergrund")); });
    t.join();
    // The report from the other thread reaches the dialog through this thread's event loop. join
    // only waits for the call to return, so the count is polled while events run.
    QTRY_COMPARE(r->Anzahl(), 2);
    EXPECT_TRUE(r->txtReport->toPlainText().contains("Prozedur: W"));
}

// A service started by hand (tolvane -NTD, no unit) holds the service lock: the tool shows it
// running, knocks at its link, can install the unit meanwhile and ends it with its signal.
TEST_F(frmServiceToolTest, AServiceStartedByHandIsSeenAndEnded) {
    // The service: a process of this program that holds the lock until it is ended.
    const std::string sperre = z_MainInit::MutexPath(modMain::kMutexSchedulerService);
    ASSERT_FALSE(sperre.empty());
    // Tells the parent when the lock is held. Without it the tool could look before the child has
    // locked the file and show the service as not running.
    int bereit[2];
    ASSERT_EQ(::pipe(bereit), 0);
    const pid_t dienst = ::fork();
    ASSERT_GE(dienst, 0);
    if (dienst == 0) {
        const int fd = ::open(sperre.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // _exit skips the destructors and exit handlers copied from the parent, which would
        // otherwise run a second time in the child.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(3);
        (void)!::write(bereit[1], "x", 1);
        // The lock belongs to the open file and lasts until the process ends, so the child only
        // sleeps. SIGTERM has its default effect here and ends it.
        for (;;) ::pause();
    }
    ::close(bereit[1]);
    char x = 0;
    // Blocks until the child has the lock. If the child left early, its end of the pipe is closed
    // and read returns 0; this works only because the parent closed its own write end first.
    ASSERT_EQ(::read(bereit[0], &x, 1), 1);
    ::close(bereit[0]);
    auto f = Oeffnen();
    EXPECT_EQ(f->lblDienststatus->text(), "Gestartet.");
    EXPECT_TRUE(f->cmdBeenden->isEnabled());
    // Unlike with a running unit, Install stays enabled, because no unit exists yet.
    EXPECT_TRUE(f->cmdInstall->isEnabled());
    for (QPushButton* b : {f->cmdUninstall, f->cmdStart}) EXPECT_FALSE(b->isEnabled());
    Screenshot(f.get(), "frmServiceTool-vonHand");
    QTest::mouseClick(f->cmdBeenden, Qt::LeftButton);
    int status = 0;
    ASSERT_EQ(::waitpid(dienst, &status, 0), dienst);
    // The child must have died of SIGTERM itself, which shows that the button sent the signal. The
    // tool signals only processes of its own program, and a forked child is one.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    f->Show_Dienst_Status();
    EXPECT_EQ(f->lblDienststatus->text(), "Nicht installiert.");
    EXPECT_TRUE(f->cmdInstall->isEnabled());
    EXPECT_FALSE(f->cmdBeenden->isEnabled());
}

// The real service role started by hand ("tolvane -NTD", outside systemd), with and without an
// installed unit that systemd reports inactive: the tool shows it running, links to it, and shows
// the task that starts in it with its log lines until "Task beenden".
TEST_F(frmServiceToolTest, AServiceStartedByHandShowsItsTaskOverTheLink) {
    // The whole course runs twice, without a unit and with an inactive one. Only the state text
    // after the end differs: "Nicht installiert." or "Beendet.".
    const uint16_t port = FreierPort();
    modMainAll::StoreSettingsGlobal("ServicePort", std::to_string(port), "Optionen");
    MakeDirs(Ctx().TaskOrdner);
    // The profile that the task below names as Profil0=a; empty is enough, as the task is
    // cancelled while it still waits.
    WriteFile(Ctx().ProfilOrdner + "a.pas", "");
    for (const bool unit : {false, true}) {
        SCOPED_TRACE(unit ? "with an inactive unit" : "without a unit");
        if (unit) Installiert("inactive");
        // Removes the first round's task, or the second service would find it at its start.
        std::remove((Ctx().TaskOrdner + "1.task").c_str());
        auto f = Oeffnen();
        EXPECT_FALSE(f->cmdBeenden->isEnabled());
        const std::string log = Ctx().LogOrdner + "/Service.log";
        const auto imLog = [&](const std::string& text) {
            return Exists(log) && ReadFile(log).find(text) != std::string::npos;
        };
        // In the second round the log already holds a start line from the first, so the text alone
        // proves nothing; the file must also have grown beyond this size.
        const size_t vorher = Exists(log) ? ReadFile(log).size() : 0;
        pid_t dienst = -1;
        const std::string programm = testsupport::Programmordner() + "/tolvane";
        char* argv[] = {const_cast<char*>(programm.c_str()), const_cast<char*>("-NTD"), nullptr};
        // Passing environ hands the child the variables set here, XDG_DATA_HOME among them, so it
        // works in the same temporary folder.
        ASSERT_EQ(posix_spawn(&dienst, programm.c_str(), nullptr, nullptr, argv, environ), 0);
        // Ends the service also when an ASSERT leaves the test early. It refers to `dienst`
        // itself, so setting that to -1 later switches the clean-up off.
        struct Ende {
            pid_t& p;
            ~Ende() {
                if (p > 0) kill(p, SIGKILL), waitpid(p, nullptr, 0);
            }
        } ende{dienst};
        ASSERT_TRUE(Bis([&] { return Exists(log) && ReadFile(log).size() > vorher && imLog("Service 1.0 gestartet."); },
                        60000));
        // The tool's timer finds the service and links to it.
        ASSERT_TRUE(Bis(
            [&] {
                // Each poll runs the timer handler, which looks for the service and opens the
                // link, so the wait does not depend on the window's own timer.
                f->Timer1_Timer();
                return f->wsClient->state() == QAbstractSocket::ConnectedState;
            },
            30000));
        EXPECT_EQ(f->lblDienststatus->text(), "Gestartet.");
        EXPECT_TRUE(f->cmdBeenden->isEnabled());
        // Start is disabled although the unit, if there is one, is inactive: the running process
        // counts.
        EXPECT_FALSE(f->cmdStart->isEnabled());
        EXPECT_FALSE(f->lblVerbindung->isVisible());
        // A task written now starts at once and waits 30 s before its profile.
        const std::string task = Ctx().TaskOrdner + "1.task";
        // The wait of 30 seconds keeps the task running without touching its profile, which leaves
        // time to see it in the tool and cancel it.
        WriteFile(task, "[Task]\nAktiv=1\nName=Nightly\nMode=1\nTaskSofortStarten=1\nTaskSofortStartenTage=1\n"
                        "WaittimeProfilstart=30\n[Profile]\nProfil0=a\n");
        chmod(task.c_str(), 0600);
        ASSERT_TRUE(Bis([&] { return f->lblTaskname->text() == "Nightly"; }, 30000))
            << f->lblTaskname->text().toStdString() << "\n" << (Exists(log) ? ReadFile(log) : "");
        EXPECT_TRUE(f->cmdTaskBeenden->isEnabled());
        EXPECT_TRUE(Bis([&] { return Zeilen(f->txtLOG[1]).join("\n").contains("Nightly"); }))
            << Zeilen(f->txtLOG[1]).join("|").toStdString();
        if (!unit) {
            f->cBar->FindControl(ServiceToolBefehl::Status)->trigger();
            Screenshot(f.get(), "frmServiceTool-vonHandTask");
        }
        QTest::mouseClick(f->cmdTaskBeenden, Qt::LeftButton);
        EXPECT_EQ(f->lblTaskname->text(), "'Nightly' wird beendet...");
        // Ended as systemd or the tool's "Dienst beenden" ends it (the tool sends its signal only
        // to a process of its own program, which this test is not).
        kill(dienst, SIGTERM);
        // (The window's own process watcher may reap the child first.)
        ASSERT_TRUE(Bis([&] { return waitpid(dienst, nullptr, WNOHANG) != 0; }, 30000));
        // The process has been reaped and its number may be given out again, so `ende` must not
        // signal it. The last check inside Bis calls waitpid a second time; it then returns -1,
        // which also counts as ended.
        dienst = -1;
        EXPECT_TRUE(imLog("Tolvane Scheduler Dienst 1.0 wurde beendet.")) << ReadFile(log);
        // The state shown next is derived from this lock, so its release is awaited first.
        ASSERT_TRUE(Bis([&] { return !z_MainInit::MutexExists(modMain::kMutexSchedulerService); }));
        f->Show_Dienst_Status();
        EXPECT_EQ(f->lblDienststatus->text(), unit ? "Beendet." : "Nicht installiert.");
        f->close();
    }
}

namespace {

// A systemctl on PATH that writes its arguments to $FAKE_LOG and fails (as without a user
// manager) for each verb in $FAKE_FAIL; a failing enable leaves its link behind first.
const char* const kFakeSystemctl = R"(#!/bin/sh
echo "$*" >> "$FAKE_LOG"
verb=
for a in "$@"; do
  case "$a" in -*) ;; *) verb=$a; break ;; esac
done
links="$XDG_CONFIG_HOME/systemd/user/default.target.wants"
case " $FAKE_FAIL " in *" $verb "*)
  if [ "$verb" = enable ]; then mkdir -p "$links"; ln -sf "$XDG_DATA_HOME/systemd/user/tolvane.service" "$links/tolvane.service"; fi
  echo "Failed to connect to bus: No medium found"; exit 1 ;;
esac
case "$verb" in
  show) if [ -f "$XDG_DATA_HOME/systemd/user/tolvane.service" ]; then
          printf 'LoadState=loaded\nActiveState=inactive\nFreezerState=running\nUnitFileState=disabled\nDescription=Tolvane\nExecStart=\n'
        else printf 'LoadState=not-found\n'; fi ;;
  enable) mkdir -p "$links"; ln -sf "$XDG_DATA_HOME/systemd/user/tolvane.service" "$links/tolvane.service" ;;
  disable) rm -f "$links/tolvane.service" ;;
esac
exit 0
)";

// Every file or link named tolvane.service below `ordner`.
std::vector<std::string> Unitdateien(const std::string& ordner) {
    std::vector<std::string> gefunden;
    // With an error code the iterator does not throw: a folder that is missing or cannot be read
    // ends the walk, and the list stays empty or as it is.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(ordner, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == z_Service::kUnit) gefunden.push_back(it->path().string());
    return gefunden;
}

// The fake systemd, throwing at one command.
class WerfendesSystemd : public FakeSystemd {
  public:
    std::string wurf;
    // Throws before the fake carries out the command, so the failing step leaves no trace in its
    // state.
    int Befehl(const std::string& verb, const std::string& unit, std::string& meldung) override {
        if (verb == wurf) throw std::runtime_error("systemd layer broke at " + verb);
        return FakeSystemd::Befehl(verb, unit, meldung);
    }
};

} // namespace

// Runs the real systemd layer against the script above, so unit files and links truly appear on
// disk and their removal can be checked. Unit files go below `daten_`, the links made by enable
// below `konfig`.
TEST_F(frmServiceToolTest, AFailedInstallationLeavesNoUnitBehind) {
    TempDir bin, konfig;
    const std::string log = bin / "aufrufe.log";
    WriteFile(bin / "systemctl", kFakeSystemctl);
    ASSERT_EQ(chmod((bin / "systemctl").c_str(), 0755), 0);
    const std::string altPath = z_System::GetEnv("PATH").value_or("/usr/bin:/bin");
    // The script's folder comes first, so its systemctl is found before an installed one.
    setenv("PATH", (bin.path() + ":" + altPath).c_str(), 1);
    setenv("XDG_CONFIG_HOME", konfig.path().c_str(), 1);
    setenv("FAKE_LOG", log.c_str(), 1);
    z_Service::SetSystemdschicht(z_Service::EchteSystemdschicht());
    auto f = Oeffnen();
    // The session option brings its hint box first, so each case gives two boxes: the hint at
    // index 0 and the failure at index 1.
    QTest::mouseClick(f->OptAccount[0], Qt::LeftButton);

    // Start type index: 0 automatic (enable), 1 manual (disable), 2 off (mask).
    const struct {
        // A list of verbs separated by spaces; the script looks for " verb " in it. With "enable
        // disable" the enable fails after making its link and the disable fails too, so the link
        // has to go without systemctl's help.
        const char* fehlschlag;
        int starttyp;
    } faelle[] = {{"daemon-reload", 0}, {"unmask", 0}, {"enable", 0}, {"enable disable", 0},
                  {"disable", 1},       {"mask", 2},   {"disable", 2}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.fehlschlag) + " / " + std::to_string(fall.starttyp));
        setenv("FAKE_FAIL", fall.fehlschlag, 1);
        boxen_.clear();
        f->cboStarttyp->setCurrentIndex(fall.starttyp);
        QTest::mouseClick(f->cmdInstall, Qt::LeftButton);
        ASSERT_EQ(boxen_.size(), 2u);
        EXPECT_NE(boxen_[1].find("Der Scheduler konnte nicht als Dienst installiert werden!"), std::string::npos);
        // Said in the program's language, without systemctl's English; nothing left behind,
        // neither the unit nor the folder made for it.
        EXPECT_NE(boxen_[1].find("Der Benutzerdienst von systemd ist nicht erreichbar"), std::string::npos) << boxen_[1];
        // The script prints this English text before it fails, so its absence shows that the
        // message was replaced rather than passed on.
        EXPECT_EQ(boxen_[1].find("Failed to connect"), std::string::npos) << boxen_[1];
        EXPECT_EQ(Unitdateien(daten_.path()), std::vector<std::string>{});
        if (fall.starttyp == 0 && std::string(fall.fehlschlag) == "daemon-reload") {
            EXPECT_FALSE(std::filesystem::exists(daten_.path() + "/systemd/user")) << "an empty unit folder";
        }
        // A failing enable leaves its link here first, so this shows that the link goes as well as
        // the unit.
        EXPECT_EQ(Unitdateien(konfig.path()), std::vector<std::string>{});
        EXPECT_EQ(f->lblDienststatus->text(), "Nicht installiert.");
        EXPECT_TRUE(f->cmdInstall->isEnabled());
    }

    // The status display asks systemd once a check, at one check a second.
    setenv("FAKE_FAIL", "", 1);
    // Empties the list of calls, so that only the status checks made from here on are counted.
    WriteFile(log, "");
    // At one check a second, 3.5 seconds hold three or four. The limits of 2 and 4 allow a late
    // tick, while two calls per check would give at least six.
    QTest::qWait(3500);
    const std::string aufrufe = ReadFile(log);
    const auto zeilen = std::count(aufrufe.begin(), aufrufe.end(), '\n');
    EXPECT_GE(zeilen, 2);
    EXPECT_LE(zeilen, 4) << aufrufe;
    std::istringstream in(aufrufe);
    // A status check may only ask; any other verb in the log would be a change made by the
    // display.
    for (std::string zeile; std::getline(in, zeile);) EXPECT_NE(zeile.find("show"), std::string::npos) << zeile;
    f->close();
    // The window is closed first, so its timer makes no more calls while the fake and the old PATH
    // come back.
    z_Service::SetSystemdschicht(fake_);
    setenv("PATH", altPath.c_str(), 1);
    for (const char* v : {"XDG_CONFIG_HOME", "FAKE_LOG", "FAKE_FAIL"}) unsetenv(v);

    // A step that throws leaves no unit either.
    auto werfend = std::make_shared<WerfendesSystemd>();
    z_Service::SetSystemdschicht(werfend);
    for (const char* wurf : {"daemon-reload", "enable"}) {
        SCOPED_TRACE(wurf);
        werfend->wurf = wurf;
        NTService d;
        d.ServiceName = z_Service::kServiceName;
        // Automatic start, so that the installation also reaches "enable", the second of the two
        // verbs that throw.
        d.StartMode = 2;
        // The exception must not leave Install: it returns false, and the text is found in Fehler.
        EXPECT_FALSE(d.Install());
        EXPECT_NE(d.Fehler.find("broke at"), std::string::npos);
        EXPECT_EQ(Unitdateien(daten_.path()), std::vector<std::string>{});
    }
}

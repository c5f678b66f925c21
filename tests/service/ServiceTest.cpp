// The service gateway and the service component against a fake systemd; the real systemd where
// the user's manager answers.
#include "FakeSystemd.h"
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/modProcess.h"
#include "service/NTService.h"
#include "service/z_Service.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;

namespace {

bool EndetMit(const std::string& text, const std::string& ende) {
    return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

class ServiceTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        setenv("XDG_DATA_HOME", daten_.path().c_str(), 1);
        z_Service::SetSystemdschicht(fake_);
        z_Service::SetWarten([this](int ms) { gewartet_ += ms; });
    }
    void TearDown() override {
        z_Service::SetSystemdschicht(nullptr);
        z_Service::SetWarten(nullptr);
        unsetenv("XDG_DATA_HOME");
        DataFolderTest::TearDown();
    }
    TempDir daten_;
    std::shared_ptr<FakeSystemd> fake_ = std::make_shared<FakeSystemd>();
    int gewartet_ = 0;
};

// How systemd reads a double-quoted word of a unit file: C escapes, %% and $$.
std::string WieSystemdLiest(const std::string& wort) {
    std::string out;
    for (size_t i = 1; i + 1 < wort.size(); ++i) {
        const char c = wort[i];
        if (c == '\\') {
            const char n = wort[++i];
            if (n == 'x') {
                out += static_cast<char>(std::stoi(wort.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else
                out += n;
        } else if ((c == '%' || c == '$') && wort[i + 1] == c)
            out += c, ++i;
        else
            out += c;
    }
    return out;
}

} // namespace

TEST_F(ServiceTest, StartStopAndPauseGiveTheTaggedTextsCallersTest) {
    fake_->Laeuft("cron.service", "Cron");
    fake_->Laeuft("idle.service", "Idle", "inactive");
    const std::string start = z_Service::ServiceStart("", "cron.service", "", "");
    EXPECT_EQ(start.rfind("#1056 - ", 0), 0u) << start;
    EXPECT_TRUE(EndetMit(start, " [ServiceStart\\StartService]")) << start;
    const std::string stop = z_Service::ServiceStop("", "idle.service", "", "");
    EXPECT_EQ(stop.rfind("#1062 - ", 0), 0u) << stop;
    EXPECT_TRUE(EndetMit(stop, " [ServiceStop\\ControlService]")) << stop;
    EXPECT_TRUE(fake_->befehle.empty());
    EXPECT_EQ(gewartet_, 0);
    const std::string fehlt = z_Service::ServiceStart("", "nosuch.service", "", "");
    EXPECT_EQ(fehlt.rfind("#1060 - ", 0), 0u) << fehlt;
    EXPECT_TRUE(EndetMit(fehlt, " [ServiceStart\\OpenService]")) << fehlt;
    // A name is never an option of systemctl.
    EXPECT_TRUE(EndetMit(z_Service::ServicePause("", "--all", "", ""), "[ServicePause\\OpenService]"));

    // Accepted requests reach their states.
    EXPECT_EQ(z_Service::ServiceStart("", "idle.service", "", ""), "");
    EXPECT_EQ(z_Service::ServicePause("", "idle.service", "", ""), "");
    EXPECT_EQ(z_Service::ServiceStatus("", "idle.service").dwCurrentState, 7);
    EXPECT_EQ(z_Service::ServiceStop("", "idle.service", "", ""), "");
    EXPECT_EQ(z_Service::ServiceStatus("", "idle.service").dwCurrentState, 1);
    EXPECT_EQ(fake_->befehle, (std::vector<std::string>{"start idle.service", "freeze idle.service",
                                                        "thaw idle.service", "stop idle.service"}));
}

TEST_F(ServiceTest, StopOrPauseThatDoesNotTakeIsAnErrorAfterTheWait) {
    fake_->Laeuft("cron.service", "Cron");
    fake_->freezeWirkt = false;
    fake_->stopWirkt = false;
    EXPECT_EQ(z_Service::ServicePause("", "cron.service", "", ""),
              "Der Dienst 'cron.service' auf dem Computer '' konnte nicht angehalten werden!");
    EXPECT_EQ(gewartet_, 20 * 500);
    EXPECT_EQ(z_Service::ServiceStop("", "cron.service", "", ""),
              "Der Dienst 'cron.service' auf dem Computer '' konnte nicht beendet werden!");
    EXPECT_EQ(gewartet_, 2 * 20 * 500);
}

TEST_F(ServiceTest, RefusalsAndOtherComputersAndAccounts) {
    fake_->Laeuft("cron.service", "Cron", "inactive");
    fake_->fehler["start cron.service"] = {4, "Failed to start cron.service: Access denied\n"};
    const std::string verweigert = z_Service::ServiceStart("", "cron.service", "", "");
    EXPECT_EQ(verweigert.rfind("#5 - ", 0), 0u) << verweigert;
    EXPECT_TRUE(EndetMit(verweigert, " [ServiceStart\\StartService]"));
    fake_->fehler["start cron.service"] = {3, "Job failed. See journal."};
    EXPECT_EQ(z_Service::ServiceStart("", "cron.service", "", ""),
              "#3 - Job failed. See journal. [ServiceStart\\StartService]");

    const std::string fern = z_Service::ServiceStop("server7", "cron.service", "", "");
    EXPECT_EQ(fern.rfind("#50 - ", 0), 0u) << fern;
    EXPECT_TRUE(EndetMit(fern, " [ServiceStop\\OpenSCManager]"));
    const std::string konto = z_Service::ServicePause("", "cron.service", "admin", "geheim");
    EXPECT_EQ(konto.rfind("Es ist ein Fehler beim Login aufgetreten: #", 0), 0u) << konto;
    EXPECT_TRUE(EndetMit(konto, " (LogonUser)"));
    EXPECT_EQ(konto.find("geheim"), std::string::npos);
    EXPECT_EQ(z_Service::ServiceStatus("server7", "cron.service").dwCurrentState, 0);
}

TEST_F(ServiceTest, ErrorMessageExplainsTheCode) {
    EXPECT_EQ(z_Service::GetErrorMessage1(5, "GetTimerServiceStatus", "OpenSCManager"),
              "Access denied.\nCalling Procedure:  GetTimerServiceStatus\nAPI Function:  OpenSCManager");
    EXPECT_EQ(z_Service::GetErrorMessage1(42, "P", "A"),
              "An untrapped error occurred (42).\nCalling Procedure:  P\nAPI Function:  A");
}

TEST_F(ServiceTest, TimerServiceStatusIsTheRecordOrNone) {
    auto record = std::make_unique<CServices>();
    EXPECT_EQ(z_Service::GetTimerServiceStatus(record), "");
    EXPECT_EQ(record, nullptr);
    fake_->Laeuft("tolvane.service", "Tolvane Scheduler Service", "active", "enabled");
    EXPECT_EQ(z_Service::GetTimerServiceStatus(record), "");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ServiceName, "TolvaneService");
    EXPECT_EQ(record->DisplayName, "Tolvane Scheduler Service");
    EXPECT_TRUE(record->Running());
    EXPECT_TRUE(record->AcceptStop() && record->AcceptPause());
    EXPECT_EQ(record->StartType, 2);
    fake_->units["tolvane.service"].UnitFileState = "masked";
    fake_->units["tolvane.service"].ActiveState = "inactive";
    z_Service::GetTimerServiceStatus(record);
    EXPECT_EQ(record->StartType, 4);
    EXPECT_TRUE(record->Stopped());
    // No box: the failure comes back as text.
    fake_->erreichbar = false;
    const std::string f = z_Service::GetTimerServiceStatus(record);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(f.rfind("The following error occurred (", 0), 0u) << f;
}

TEST_F(ServiceTest, StatesMapOntoServiceStates) {
    struct Fall {
        const char *active, *freezer;
        int32_t zustand;
    } faelle[] = {{"active", "running", 4},    {"activating", "", 2}, {"deactivating", "", 3},
                  {"inactive", "", 1},         {"failed", "", 1},     {"active", "frozen", 7},
                  {"active", "freezing", 6},   {"active", "thawing", 5}};
    for (const Fall& f : faelle)
        EXPECT_EQ(z_Service::CurrentStatusVon({"loaded", f.active, f.freezer, "", "", ""}), f.zustand) << f.active;
    EXPECT_EQ(z_Service::StartTypeVon("enabled"), 2);
    EXPECT_EQ(z_Service::StartTypeVon("disabled"), 3);
    EXPECT_EQ(z_Service::StartTypeVon("static"), 3);
    EXPECT_EQ(z_Service::StartTypeVon("masked"), 4);
}

TEST_F(ServiceTest, ServiceListByModeStateAndComputer) {
    fake_->Laeuft("b.service", "Beta");
    fake_->Laeuft("a.service", "Alpha", "inactive");
    std::vector<std::string> liste;
    EXPECT_EQ(z_Service::GetServiceList(liste, 2, false, 0, "   ", "", ""), "");
    EXPECT_EQ(liste, (std::vector<std::string>{std::string("Alpha\0a.service", 15), std::string("Beta\0b.service", 14)}));
    liste.clear();
    z_Service::GetServiceList(liste, 1, false, 1, "", "", "");
    EXPECT_EQ(liste, (std::vector<std::string>{"b.service"}));
    liste.clear();
    EXPECT_EQ(z_Service::GetServiceList(liste, 0, true, 0, "", "", ""), "");
    EXPECT_TRUE(liste.empty());
    const std::string fern = z_Service::GetServiceList(liste, 2, false, 0, "server7", "admin", "pw");
    EXPECT_TRUE(EndetMit(fern, " (LogonUser)")) << fern;
    fake_->erreichbar = false;
    const std::string fehler = z_Service::GetServiceList(liste, 2, false, 0, "", "", "");
    EXPECT_TRUE(EndetMit(fehler, " (EnumServicesStatus)")) << fehler;
    EXPECT_TRUE(liste.empty());
}

TEST_F(ServiceTest, InstallWritesAQuotedUnitAndAppliesTheStartMode) {
    NTService d;
    d.ServiceName = "TolvaneService";
    d.DisplayName = "Tolvane Scheduler Service";
    const std::string programm = "/opt/my apps/100% \"neu\"/$HOME\\tolvane";
    d.Programmpfad = programm;
    d.StartMode = 3;
    ASSERT_TRUE(d.Install()) << d.Fehler;
    const std::string datei = daten_ / "systemd/user/tolvane.service";
    const std::string text = ReadFile(datei);
    EXPECT_NE(text.find("Description=Tolvane Scheduler Service\n"), std::string::npos);
    EXPECT_NE(text.find("ExecStart=\"/opt/my apps/100%% \\\"neu\\\"/$$HOME\\\\tolvane\" -NTD\n"), std::string::npos)
        << text;
    const auto a = text.find("ExecStart=") + 10;
    const std::string wort = text.substr(a, text.find(" -NTD", a) - a);
    EXPECT_EQ(WieSystemdLiest(wort), programm);
    EXPECT_NE(text.find("Environment=\"TOLVANE_DATA=" + data_.path() + "\""), std::string::npos);
    EXPECT_EQ(fake_->befehle,
              (std::vector<std::string>{"daemon-reload", "unmask tolvane.service", "disable tolvane.service"}));
    std::unique_ptr<CServices> r;
    z_Service::GetTimerServiceStatus(r);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->StartType, 3);

    for (auto [modus, typ] : {std::pair{2, 2}, std::pair{4, 4}, std::pair{3, 3}}) {
        d.StartMode = static_cast<int16_t>(modus);
        ASSERT_TRUE(d.Install());
        z_Service::GetTimerServiceStatus(r);
        EXPECT_EQ(r->StartType, typ) << modus;
    }

    fake_->befehle.clear();
    ASSERT_TRUE(d.Uninstall()) << d.Fehler;
    EXPECT_FALSE(Exists(datei));
    EXPECT_EQ(fake_->befehle, (std::vector<std::string>{"thaw tolvane.service", "stop tolvane.service",
                                                        "unmask tolvane.service", "disable tolvane.service",
                                                        "daemon-reload"}));
    z_Service::GetTimerServiceStatus(r);
    EXPECT_EQ(r, nullptr);
    EXPECT_FALSE(d.Uninstall());
    EXPECT_NE(d.Fehler.find("#1060"), std::string::npos);
}

TEST_F(ServiceTest, InstallReportsAFailedReload) {
    fake_->fehler["daemon-reload "] = {1, "Failed to connect to bus"};
    NTService d;
    d.ServiceName = "TolvaneService";
    d.Programmpfad = "/usr/bin/tolvane";
    EXPECT_FALSE(d.Install());
    EXPECT_EQ(d.Fehler, "Failed to connect to bus");
}

TEST_F(ServiceTest, StartServiceTurnsSignalsIntoEvents) {
    NTService d;
    std::vector<std::string> ereignisse;
    ASSERT_TRUE(d.StartService([&](const std::string& name, std::vector<NTService::Parameter>& p) {
        ereignisse.push_back(name + ":" + std::to_string(p.size()));
        for (auto& x : p) x.Value = true;
    }));
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"Start:1"}));
    for (int s : {SIGUSR1, SIGUSR2, SIGTERM, SIGINT}) raise(s);
    d.EreignisseAbholen();
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"Start:1", "Pause:1", "Continue:1", "Stop:1", "Stop:1"}));
}

// The real user manager, where it answers: install, start, stop and uninstall a unit whose
// program lies in a folder with a blank and a "%".
TEST(ServiceRealSystemd, InstallStartStopUninstall) {
    std::string aus;
    if (geteuid() == 0 || modProcess::RunCaptured({"systemctl", "--user", "show-environment"}, "", aus) != 0 ||
        aus.find("Failed to connect") != std::string::npos)
        GTEST_SKIP() << "no systemd user manager";
    TempDir tmp;
    MakeDirs(tmp / "a b%c");
    const std::string programm = tmp / "a b%c/prog";
    WriteFile(programm, "#!/bin/sh\nexec sleep 60\n");
    chmod(programm.c_str(), 0755);
    const std::string name = "tolvane-test-" + std::to_string(getpid()) + ".service";
    NTService d;
    d.ServiceName = name;
    d.DisplayName = "Tolvane test";
    d.Programmpfad = programm;
    ASSERT_TRUE(d.Install()) << d.Fehler;
    EXPECT_EQ(z_Service::ServiceStart("", name, "", ""), "");
    bool laeuft = false;
    for (int i = 0; i < 50 && !laeuft; ++i) {
        laeuft = z_Service::ServiceStatus("", name).dwCurrentState == 4;
        if (!laeuft) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(laeuft);
    EXPECT_EQ(z_Service::GetServiceConfig("", name).lpBinaryPathName, programm + " -NTD");
    EXPECT_EQ(z_Service::ServiceStop("", name, "", ""), "");
    EXPECT_TRUE(d.Uninstall()) << d.Fehler;
}

// The real layer asks systemctl once per state query and reads its "Name=value" lines; a
// stand-in systemctl on PATH answers and counts its calls.
TEST(ServiceSystemctl, StateIsOneCallAndReadsEveryProperty) {
    TempDir tmp;
    const std::string aufrufe = tmp / "calls";
    WriteFile(tmp / "systemctl", "#!/bin/sh\necho \"$@\" >> '" + aufrufe +
                                     "'\n"
                                     "case \"$*\" in *gone.service*) echo LoadState=not-found; exit 0;; esac\n"
                                     "cat <<'X'\n"
                                     "ExecStart={ path=/opt/t/tolvane ; argv[]=/opt/t/tolvane -NTD ; ignore_errors=no }\n"
                                     "Description=Tolvane = scheduler\n"
                                     "LoadState=loaded\nUnitFileState=enabled\nActiveState=active\nFreezerState=running\n"
                                     "X\n");
    chmod((tmp / "systemctl").c_str(), 0755);
    const auto schicht = z_Service::EchteSystemdschicht();
    Unitzustand z, weg;
    std::string fehler;
    bool ok = false, okWeg = false;
    {
        const SearchPath suche(tmp.path());
        ok = schicht->Zustand("t.service", z, fehler);
        okWeg = schicht->Zustand("gone.service", weg, fehler);
    }

    ASSERT_TRUE(ok) << fehler;
    EXPECT_EQ(z.LoadState, "loaded");
    EXPECT_EQ(z.ActiveState, "active");
    EXPECT_EQ(z.FreezerState, "running");
    EXPECT_EQ(z.UnitFileState, "enabled");
    EXPECT_EQ(z.Description, "Tolvane = scheduler");
    EXPECT_EQ(z.ExecStart, "/opt/t/tolvane -NTD");
    ASSERT_TRUE(okWeg);
    EXPECT_EQ(weg.LoadState, "not-found");
    EXPECT_EQ(weg.ActiveState, "");
    const std::string calls = ReadFile(aufrufe);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 2) << calls;
}

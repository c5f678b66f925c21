// The service role's host in-process: a stop request while a task runs stops the run and ends
// the service only after the task.
#include "TestSupport.h"
#include "cmdline/Kopierlauf.h"
#include "platform/RunContext.h"
#include "ui/service/DienstRolle.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/stat.h>

using namespace testsupport;

namespace {

class StopImLauf : public Kopierlauf {
  public:
    StopImLauf(DienstHost& host, int& status) : host_(host), status_(status) {}
    int32_t Start_Kopiervorgang(const CStringCollection&, bool) override {
        // The stop request arrives while the run serves pending events.
        std::vector<NTService::Parameter> p(1);
        host_.NTservice_ObjectEvent("Stop", p);
        status_ = Ctx().Vorgangsstatus.load();
        return 0;
    }

  private:
    DienstHost& host_;
    int& status_;
};

class DienstHostTest : public DataFolderTest {
  protected:
    // The service's run context with one profile "a" and the task file 1.task (owner-only, as the
    // scheduler requires) holding `task` and that profile.
    static void Dienstdaten(const std::string& task) {
        RunContext& c = Ctx();
        c.Dienstmodus = 1;
        c.StartMode = 2;
        c.Apptitle = "Tolvane Scheduler Service 1.0";
        MakeDirs(c.TaskOrdner);
        WriteFile(c.ProfilOrdner + "a.pas", "");
        const std::string datei = c.TaskOrdner + "1.task";
        WriteFile(datei, "[Task]\n" + task + "[Profile]\nProfil0=a\n");
        chmod(datei.c_str(), 0600);
    }
};

} // namespace

TEST_F(DienstHostTest, StopWhileATaskRunsEndsAfterTheTask) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Dienstdaten("Aktiv=1\nName=Nightly\nMode=1\nTaskSofortStarten=1\nTaskSofortStartenTage=1\n");
    RunContext& c = Ctx();

    SystemUhr uhr;
    int status = -1;
    {
        DienstHost host(uhr);
        modKopierlauf::SetKopierlaufFabrik([&] { return std::make_unique<StopImLauf>(host, status); });
        QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
        host.Form_Load();
        EXPECT_EQ(app.exec(), 0);
        EXPECT_TRUE(host.Beendet());
    }
    modKopierlauf::SetKopierlaufFabrik(nullptr);
    EXPECT_EQ(status, 3);
    const std::string log = ReadFile(c.LogOrdner + "/Service.log");
    const auto stop = log.find("Dienst wird beendet...");
    const auto warten = log.find("Warte auf Beendigung des Tasks...");
    const auto ende = log.find("Tolvane Scheduler Dienst 1.0 wurde beendet.");
    ASSERT_NE(stop, std::string::npos) << log;
    ASSERT_NE(warten, std::string::npos) << log;
    ASSERT_NE(ende, std::string::npos) << log;
    EXPECT_LT(stop, warten);
    EXPECT_LT(warten, ende);
}

namespace {

// The system's end as logind announces it, without a bus.
class Sitzung : public SessionEnd {
  public:
    std::atomic<bool> gehalten{false};
    bool Halten(const std::string&) override { return gehalten = true; }
    void Freigeben() override { gehalten = false; }
    bool Gehalten() const override { return gehalten.load(); }
};

class Aufzeichner : public Kopierlauf {
  public:
    explicit Aufzeichner(std::atomic<int>& laeufe) : laeufe_(laeufe) {}
    int32_t Start_Kopiervorgang(const CStringCollection&, bool) override {
        ++laeufe_;
        return 0;
    }

  private:
    std::atomic<int>& laeufe_;
};

} // namespace

TEST_F(DienstHostTest, ShutDownAnnouncedBySystemRunsTheShutDownTaskFirst) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Dienstdaten("Aktiv=1\nName=Aus\nMode=5\nWindowsendeTyp=2\n");

    SystemUhr uhr;
    std::atomic<int> laeufe{0};
    modKopierlauf::SetKopierlaufFabrik([&] { return std::make_unique<Aufzeichner>(laeufe); });
    {
        DienstHost host(uhr);
        auto eigene = std::make_unique<Sitzung>();
        Sitzung* sitzung = eigene.get();
        host.SessionEndSetzen(std::move(eigene));
        host.Form_Load();
        // The first pass finds the shut-down task and holds the system's end back for it.
        QTimer warten;
        bool gemeldet = false;
        QObject::connect(&warten, &QTimer::timeout, [&] {
            if (!gemeldet && sitzung->gehalten) {
                gemeldet = true;
                sitzung->Ereignis(2);
            } else if (gemeldet && laeufe > 0 && !sitzung->gehalten) {
                QCoreApplication::exit(0);
            }
        });
        warten.start(10);
        QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
        EXPECT_EQ(app.exec(), 0);
        EXPECT_TRUE(gemeldet);
    }
    modKopierlauf::SetKopierlaufFabrik(nullptr);
    EXPECT_EQ(laeufe.load(), 1);
}

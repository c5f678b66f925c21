#pragma once
// Scheduler tests that run tasks: a copy run that records what it was given, a host with the
// after-tasks controls, and a system-action layer that records.
#include "SchedulerFixture.h"
#include "cmdline/Kopierlauf.h"
#include "platform/modProcess.h"
#include "reporting/Berichtsstand.h"

#include <atomic>
#include <functional>
#include <memory>

// A copy run that records the profile lists it was given and returns the next error count.
struct Laeufe {
    std::vector<std::vector<std::string>> listen;
    // The running task's name and the time of each run.
    std::vector<std::string> tasks;
    std::vector<double> zeiten;
    std::vector<int32_t> fehler;
    std::function<void()> waehrend;
};

class FakeKopierlauf : public Kopierlauf {
  public:
    explicit FakeKopierlauf(Laeufe& l) : l_(l) {}
    int32_t Start_Kopiervorgang(const Laufauftrag& auftrag) override {
        std::vector<std::string> profile;
        for (long i = 1; i <= auftrag.Profile.Count(); ++i) profile.push_back(auftrag.Profile.Item(i));
        l_.listen.push_back(profile);
        l_.tasks.push_back(modReporting::Task().LaufenderTaskName);
        l_.zeiten.push_back(DateSerial::Now());
        if (l_.waehrend) l_.waehrend();
        if (l_.fehler.empty()) return 0;
        const int32_t f = l_.fehler.front();
        l_.fehler.erase(l_.fehler.begin());
        return f;
    }

  private:
    Laeufe& l_;
};

// Runs the task of a row through the real task start (as the user starts it) with a copy run that
// calls `waehrend` while the task runs and returns `fehler`.
inline void Tasklauf(frmScheduler& s, int zeile, const std::function<void()>& waehrend, int32_t fehler = 0) {
    Laeufe l;
    l.waehrend = waehrend;
    l.fehler = {fehler};
    modKopierlauf::SetKopierlaufFabrik([&l] { return std::make_unique<FakeKopierlauf>(l); });
    s.TaskStarten(zeile, true);
    modKopierlauf::SetKopierlaufFabrik(nullptr);
}

class NachTasksFenster : public TestFenster {
  public:
    NachTasks nach;
    int geschlossen = 0;
    NachTasks NachTasksAktion() const override { return nach; }
    // What the Windows-end road set the controls to (before it clears them).
    std::vector<NachTasks> gesetzt;
    void SetNachTasksAktion(const NachTasks& n, bool) override {
        nach = n;
        gesetzt.push_back(n);
    }
    void Schliessen() override { ++geschlossen; }
};

class LaufTest : public SchedulerTest {
  protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        modKopierlauf::SetKopierlaufFabrik([this] { return std::make_unique<FakeKopierlauf>(laeufe_); });
        modProcess::SetSystemActionLayer(aktionen_);
        Ctx().Kommando.KommandozeilenWindowsstart = 1; // start-up tasks are due at once
        testsupport::WriteFile(Ctx().ProfilOrdner + "a.pas", "");
        testsupport::WriteFile(Ctx().ProfilOrdner + "b.pas", "");
        // A wait of the engine moves the clock: nothing here sleeps.
        fenster_.beimWarten = [this](int ms) { uhr_.jetzt += ms / 86400000.0; };
    }
    void TearDown() override {
        modKopierlauf::SetKopierlaufFabrik(nullptr);
        modProcess::SetSystemActionLayer(nullptr);
        SchedulerTest::TearDown();
    }
    // A start-up task (due in the first pass) with the given profiles.
    std::string DueTask(int n, const std::string& name, const std::map<std::string, std::string>& extra = {},
                        const std::vector<std::string>& profile = {"a"}) {
        std::map<std::string, std::string> k{{"Aktiv", "1"}, {"Name", name}, {"Mode", "6"}};
        for (const auto& [a, b] : extra) k[a] = b;
        std::map<std::string, std::string> p;
        for (size_t i = 0; i < profile.size(); ++i) p["Profil" + std::to_string(i)] = profile[i];
        return Task(n, k, p);
    }
    void Aktiv() {
        s_.Ablage().Init_Taskliste(false);
        s_.Timer_Start();
        ASSERT_TRUE(s_.Aktiv());
    }
    Laeufe laeufe_;
    std::shared_ptr<modProcess::SystemActionRecorder> aktionen_ = std::make_shared<modProcess::SystemActionRecorder>();
    NachTasksFenster fenster_;
    frmScheduler s_{fenster_, uhr_};
};

// A session-end layer that records the reasons it was held for and its releases, and in
// `schritte` each lock taken ("+2 <reason>") and released ("-1") in order, numbered as taken.
class FakeSessionEnd : public SessionEnd {
  public:
    std::vector<std::string> gruende;
    std::vector<std::string> schritte;
    int freigaben = 0;
    std::atomic<bool> gehalten{false};
    bool Halten(const std::string& warum) override {
        gruende.push_back(warum);
        if (!gehalten) Nehmen(warum);
        gehalten = true;
        return true;
    }
    bool Umhalten(const std::string& warum) override {
        if (!gehalten) return false;
        const int alt = sperre_;
        Nehmen(warum);
        schritte.push_back("-" + std::to_string(alt));
        return true;
    }
    void Freigeben() override {
        if (gehalten) schritte.push_back("-" + std::to_string(sperre_));
        freigaben += gehalten;
        gehalten = false;
    }
    bool Gehalten() const override { return gehalten.load(); }

  private:
    void Nehmen(const std::string& warum) {
        sperre_ = ++genommen_;
        schritte.push_back("+" + std::to_string(sperre_) + " " + warum);
    }
    int genommen_ = 0, sperre_ = 0;
};

#pragma once
// A data folder with a task folder, a clock the test sets, and a scheduler host without a
// display that records what the engine shows and answers its questions as told.
#include "TestSupport.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "scheduler/frmScheduler.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

class TestUhr : public Uhr {
  public:
    double jetzt = 0;
    double laufzeit = 3600;
    double Jetzt() const override { return jetzt; }
    int64_t Millisekunden() const override { return static_cast<int64_t>(jetzt * 86400000.0); }
    double Laufzeit() const override { return laufzeit; }
};

class TestFenster : public SchedulerFenster {
  public:
    struct Zeile {
        std::string zeit, text;
        long farbe;
        bool fett;
    };
    std::vector<Zeile> log;
    std::vector<std::string> status, dienst, fragen;
    int antwort = 0;                          // the button chosen
    std::optional<std::string> eingabe;       // the input box's answer (nullopt: cancel)
    int nachVorne = 0;
    // The waits the engine asked for, and what a wait does (the tests move their clock).
    std::vector<int> wartezeiten;
    std::function<void(int)> beimWarten;
    void SetStatusBarText(const std::string& t) override { status.push_back(t); }
    void LogZeile(const std::string& z, const std::string& t, long f, bool b) override { log.push_back({z, t, f, b}); }
    int LogZeilenAnzahl() const override { return static_cast<int>(log.size()); }
    void LogZeileEntfernen(int i) override { log.erase(log.begin() + i); }
    void SendDienstStatus(const std::string& z) override { dienst.push_back(z); }
    void FensterNachVorne() override { ++nachVorne; }
    void Warten(int ms) override {
        wartezeiten.push_back(ms);
        if (beimWarten) beimWarten(ms);
    }
    int MsgBox(const std::string& titel, const std::string& text, Symbol, const std::vector<std::string>&,
               int) override {
        fragen.push_back(titel + ": " + text);
        return antwort;
    }
    std::optional<std::string> InputBox(const std::string& a, const std::string& titel,
                                        const std::string& vorgabe) override {
        fragen.push_back(titel + ": " + a + " [" + vorgabe + "]");
        return eingabe;
    }
};

class SchedulerTest : public testsupport::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Ctx().StartMode = SM_Scheduler;
        Ctx().UhrzeitFormat = "hh:nn:ss";
        Ctx().DatumFormat = "dd.mm.yyyy";
        Ctx().ZeitstempelFormat = "dd.mm.yyyy hh:nn:ss";
        Stellen(Tag(16) + Um(9, 0));
    }
    // Wednesday 16 December 2026 is day 16.
    static double Tag(int tag, int monat = 12, int jahr = 2026) { return DateSerial::FromParts(jahr, monat, tag); }
    static double Um(int h, int m, int s = 0) { return (h * 3600 + m * 60 + s) / 86400.0; }
    // A stored duration or time of day (base day 11111).
    static std::string Dauer(double d) { return DateSerial::IniDateValue(11111 + d); }
    void Stellen(double jetzt) {
        uhr_.jetzt = jetzt;
        DateSerial::SetClock([this] { return uhr_.jetzt; });
    }
    // Writes task file <n>.task (mode 0600) with its [Task] keys and [Profile] keys.
    std::string Task(int n, const std::map<std::string, std::string>& keys,
                     const std::map<std::string, std::string>& profile = {}, const std::string& name = "") {
        std::string text = "[Task]\n";
        for (const auto& [k, v] : keys) text += k + "=" + v + "\n";
        if (!profile.empty()) {
            text += "[Profile]\n";
            for (const auto& [k, v] : profile) text += k + "=" + v + "\n";
        }
        const std::string pfad = Ctx().TaskOrdner + (name.empty() ? std::to_string(n) + ".task" : name);
        testsupport::WriteFile(pfad, text);
        ::chmod(pfad.c_str(), 0600);
        return pfad;
    }
    TestUhr uhr_;
    TestFenster fenster_;
};

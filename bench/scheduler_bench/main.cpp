// The idle cost of an active scheduler with 50 tasks (start modes 0 to 4, none due during the
// measurement, and two folder watches): CPU time and wake-ups of the idle loop over a span,
// against a pass every second over the same tasks (the timer the loop replaces), scaled to the
// same span.
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "scheduler/Schleife.h"
#include "scheduler/frmScheduler.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

double CpuSekunden() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

void Task(int n, const std::string& text) {
    const std::string pfad = Ctx().TaskOrdner + std::to_string(n) + ".task";
    std::ofstream(pfad) << "[Task]\nAktiv=1\nName=T" << n << "\n" << text << "[Profile]\nProfil0=p\n";
    ::chmod(pfad.c_str(), 0600);
}

std::string Wert(double d) { return DateSerial::IniDateValue(d); }

} // namespace

int main(int argc, char** argv) {
    const std::string arbeit = argc > 1 ? argv[1] : "/tmp/tolvane-scheduler-bench";
    const int sekunden = argc > 2 ? std::atoi(argv[2]) : 600;
    const int vergleich = argc > 3 ? std::atoi(argv[3]) : 60;
    std::filesystem::remove_all(arbeit);
    std::filesystem::create_directories(arbeit + "/home");
    setenv("TOLVANE_DATA", (arbeit + "/data").c_str(), 1);
    setenv("HOME", (arbeit + "/home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (arbeit + "/home").c_str(), 1);
    z_Translate::UseGerman();
    if (!modMainAll::InitMainAll(arbeit + "/data").empty()) return 1;
    Ctx().StartMode = 2;

    // Start times at least an hour away from now, so that nothing is due during the measurement.
    const double jetzt = DateSerial::Now();
    const double weit = jetzt + 2.0 / 24;
    const double tag = std::floor(weit), zeit = weit - tag;
    const std::string stunde = Wert(11111 + 1.0 / 24);
    for (int n = 1; n <= 48; ++n) {
        const double start = tag - 30 + zeit + n / 1440.0;
        switch (n % 5) {
        case 0:
            Task(n, "Mode=0\nDatum=" + Wert(tag + 1 + zeit) + "\nToleranz=" + stunde + "\n");
            break;
        case 1:
            Task(n, "Mode=1\nDatum=" + Wert(start) + "\nToleranz=" + Wert(11111 + 0.01) + "\n");
            break;
        case 2:
            Task(n, "Mode=2\nDatum=" + Wert(start) + "\nwt=1111111\nWeeks=" + std::string(53, '1') + "\n");
            break;
        case 3:
            Task(n, "Mode=3\nDatum=" + Wert(start) + "\nMonate=" + std::string(12, '1') + "\nTagAm=" +
                        std::string(31, '1') + std::string(36, '0') + "\n");
            break;
        default:
            // Every 6 hours from a start at least an hour away, with a short tolerance.
            Task(n, "Mode=4\nDatum=" + Wert(start) + "\nIntervall=" + Wert(11111 + 0.25) + "\nToleranz=" +
                        Wert(11111 + 0.001) + "\n");
            break;
        }
    }
    for (int n = 49; n <= 50; ++n) {
        const std::string ordner = arbeit + "/watch" + std::to_string(n);
        std::filesystem::create_directories(ordner);
        Task(n, "Mode=8\nLW=" + ordner + "\nUberwachungFlags=19\n");
    }

    SchedulerFenster fenster;
    SystemUhr uhr;
    frmScheduler s(fenster, uhr);
    s.Ablage().Init_Taskliste(false);
    s.Timer_Start();
    if (!s.Aktiv()) return 2;

    double cpu = 0;
    uint64_t weckrufe = 0;
    {
        SchedulerSchleife schleife(s, uhr);
        schleife.Starten();
        // The first pass (opening the watches) is not part of the idle cost.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double c0 = CpuSekunden();
        const uint64_t w0 = schleife.Weckrufe();
        std::this_thread::sleep_for(std::chrono::seconds(sekunden));
        cpu = CpuSekunden() - c0;
        weckrufe = schleife.Weckrufe() - w0;
        schleife.Beenden();
    }

    // The peer: a pass every second, as a window timer would do it.
    const double c1 = CpuSekunden();
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(vergleich);
    int paesse = 0;
    while (std::chrono::steady_clock::now() < ende) {
        s.Timer1_Timer();
        ++paesse;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const double tickCpu = (CpuSekunden() - c1) * sekunden / std::max(1, vergleich);
    s.Timer_Stop();

    std::printf("tasks 50 (modes 0-4: 48, watches: 2), span %d s\n", sekunden);
    std::printf("idle loop:        cpu %.4f s, wake-ups %llu\n", cpu, static_cast<unsigned long long>(weckrufe));
    std::printf("pass every second: cpu %.4f s (measured %d s, %d passes, scaled to %d s)\n", tickCpu, vergleich,
                paesse, sekunden);
    std::printf("ratio idle loop / pass every second: %.4f\n", tickCpu > 0 ? cpu / tickCpu : 0.0);
    return 0;
}

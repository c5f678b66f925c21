// Task files: any bytes read as a task file (the INI reader, the defaults and corrections of the
// format, the old monthly keys) end in a task row that keeps the reader's promises, never in a
// crash.
#include "Umgebung.h"
#include "scheduler/TaskDatei.h"

#include <cstdlib>
#include <string>

namespace {
bool Tageszeit(double t) { return t >= 0 && t < 1; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Umgebung();
    const TaskZeile z = TaskDatei::LesenAusText(std::string(reinterpret_cast<const char*>(data), size), 46000);
    const SchedulerTask& t = z.Task;
    if (z.Check < 0) std::abort();
    for (const std::string& p : t.Profile)
        if (!TaskDatei::ProfilpfadErlaubt(p)) std::abort();
    if (!Tageszeit(t.startzeit) || !Tageszeit(t.Endzeit) || !Tageszeit(t.Intervall) || !Tageszeit(t.Toleranz) ||
        t.Toleranz == 0)
        std::abort();
    if (t.mode == Intervall && (t.Intervall < 0.00006 || t.Toleranz >= t.Intervall)) std::abort();
    if (t.wt == "0000000" || TaskDatei::Tagliste(t.TagAm).size() % 2) std::abort();
    return 0;
}

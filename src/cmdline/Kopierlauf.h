#pragma once
// The copy run as the command-line run window drives it: run these profiles, report through the
// current host (Ctx().AktuellesVorgangsfenster), poll Vorgangsstatus, return the error count.
// The window only knows this interface; the program installs the real copy run, tests a fake.
#include "copyrun/Laufauftrag.h"

#include <cstdint>
#include <functional>
#include <memory>

class Kopierlauf {
  public:
    virtual ~Kopierlauf() = default;
    // Runs the profile files of the order in turn (and the profiles they chain, unless the order
    // says otherwise); returns the number of errors the run counted. Called on a worker thread.
    virtual int32_t Start_Kopiervorgang(const Laufauftrag& auftrag) = 0;
};

using KopierlaufFabrik = std::function<std::unique_ptr<Kopierlauf>()>;

namespace modKopierlauf {
// Installs the factory of the copy run (one instance per run). An empty factory restores the
// program's own copy run.
void SetKopierlaufFabrik(KopierlaufFabrik fabrik);
// A new copy run; nullptr when this build has none.
std::unique_ptr<Kopierlauf> NeuerKopierlauf();
} // namespace modKopierlauf

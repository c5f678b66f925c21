#include "cmdline/Kopierlauf.h"

#include "copyrun/frmKV.h"

#include <mutex>

namespace modKopierlauf {
namespace {
std::mutex g_mutex;
KopierlaufFabrik g_fabrik;

// The program's own copy run: one run window per run, unloaded when the run has returned.
class KopierlaufKV : public Kopierlauf {
  public:
    int32_t Start_Kopiervorgang(const Laufauftrag& auftrag) override {
        return kv_.Start_Kopiervorgang(auftrag);
    }

  private:
    frmKV kv_;
};

std::unique_ptr<Kopierlauf> StandardKopierlauf() { return std::make_unique<KopierlaufKV>(); }
} // namespace

void SetKopierlaufFabrik(KopierlaufFabrik fabrik) {
    std::lock_guard lock(g_mutex);
    g_fabrik = std::move(fabrik);
}

std::unique_ptr<Kopierlauf> NeuerKopierlauf() {
    KopierlaufFabrik fabrik;
    {
        std::lock_guard lock(g_mutex);
        fabrik = g_fabrik;
    }
    return fabrik ? fabrik() : StandardKopierlauf();
}

} // namespace modKopierlauf

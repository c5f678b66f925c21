#include "cmdline/Kopierlauf.h"

#include <mutex>

namespace modKopierlauf {
namespace {
std::mutex g_mutex;
KopierlaufFabrik g_fabrik;

// The program's own copy run; none yet in this build.
std::unique_ptr<Kopierlauf> StandardKopierlauf() { return nullptr; }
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

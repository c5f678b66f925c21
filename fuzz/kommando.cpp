// Command lines: any text parses into a command or a parse error, and the profile items of a
// parsed line are never empty (the two folders of "-Q" may be).
#include "Umgebung.h"
#include "startup/Programmstart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string zeile(reinterpret_cast<const char*>(data), size);
    Kommandozeile k;
    uint8_t dienstmodus = 0;
    const bool ok = modMain::ParseKommando(zeile, "/profile/", k, dienstmodus);
    if (ok != k.Fehler.empty()) std::abort();
    if (ok) {
        for (const auto& item : k.KommandozeilenProfile)
            if (item.empty() && k.KommandozeilenQuickSync == 0) std::abort();
        modMain::RolleWaehlen(k, dienstmodus);
    }
    return 0;
}

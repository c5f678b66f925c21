// Profile files: any bytes read as a profile (the reader and the normaliser behind it) end in a
// record or a worded error, never in a crash.
#include "Umgebung.h"
#include "profiles/AktuellesProfil.h"
#include "profiles/ProfilDatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string pfad = fuzz::Umgebung() + "/Fuzz.pas";
    profiles::ProfilEinstellungen p;
    const std::string fehler = modGlobalFunctions::ProfilTextLesenIn(
        std::string(reinterpret_cast<const char*>(data), size), pfad, p);
    if (fehler.empty() && p.AktuellerProfilname != "Fuzz") std::abort();
    return 0;
}

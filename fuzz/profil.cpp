// Profile files: any bytes read as a profile (the reader and the normaliser behind it) end in a
// record or a worded error, never in a crash.
#include "Umgebung.h"
#include "profiles/AktuellesProfil.h"
#include "profiles/modGlobalFunctions.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string pfad = fuzz::Umgebung() + "/Fuzz.pas";
    std::ofstream(pfad, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    profiles::ProfilEinstellungen p;
    const std::string fehler = modGlobalFunctions::ProfilDateiLesenIn(pfad, p);
    if (fehler.empty() && p.AktuellerProfilname != "Fuzz") std::abort();
    return 0;
}

// ZIP entry names: any bytes read as the stored name of an archive entry are either refused or
// give a relative path that stays inside the folder it is extracted to.
#include "backup/XceedZip.h"

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string pfad;
    if (!XceedZip::EintragsnamePruefen(name, pfad)) return 0;
    if (pfad.empty() || pfad.front() == '/' || pfad.find('\\') != std::string::npos ||
        pfad.find('\0') != std::string::npos || pfad.size() != name.size())
        std::abort();
    const std::string ziel = (std::filesystem::path("/ziel") / pfad).lexically_normal().string();
    if (ziel.rfind("/ziel/", 0) != 0) std::abort();
    const std::string inhalt = pfad.back() == '/' ? pfad.substr(0, pfad.size() - 1) : pfad;
    for (size_t start = 0;;) {
        const size_t ende = inhalt.find('/', start);
        const std::string teil = inhalt.substr(start, ende - start);
        if (teil.empty() || teil == "." || teil == "..") std::abort();
        if (ende == std::string::npos) break;
        start = ende + 1;
    }
    return 0;
}

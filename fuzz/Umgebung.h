#pragma once
// What every fuzz target sets up once: a data folder of its own in the temporary folder, the
// German texts, and logs that go nowhere (a log folder that does not exist), so that a million
// runs leave nothing behind.
#include "platform/LogFile.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// The data folder; created on the first call.
inline const std::string& Umgebung() {
    static const std::string ordner = [] {
        std::string tmpl = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tolvane-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        ::setenv("TOLVANE_DATA", tmpl.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", tmpl.c_str(), 1);
        RunContext::Reset();
        z_Translate::UseGerman();
        if (!modMainAll::InitMainAll(tmpl).empty()) std::abort();
        Ctx().LogOrdner = tmpl + "/keine-logs";
        return tmpl;
    }();
    return ordner;
}

// Splits the input at the first `trenner` byte: the part before it and the rest.
inline std::pair<std::string, std::string> Teile(const uint8_t* data, size_t size, char trenner = '\0') {
    const std::string_view s(reinterpret_cast<const char*>(data), size);
    const size_t at = s.find(trenner);
    if (at == std::string_view::npos) return {std::string(s), ""};
    return {std::string(s.substr(0, at)), std::string(s.substr(at + 1))};
}

} // namespace fuzz

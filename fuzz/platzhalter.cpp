// Placeholders: any text expands without a crash; a text without "%" stays as it is, and with
// only environment variables that are all unset nothing changes either.
#include "Umgebung.h"
#include "platform/z_System.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool init = [] {
        fuzz::Umgebung();
        Ctx().AktuellerProfilname = "Abend";
        return true;
    }();
    (void)init;
    const std::string text(reinterpret_cast<const char*>(data), size);
    z_System::SetEnvironment([](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME") return "/home/fuzz";
        if (name == "LEER") return "";
        return std::nullopt;
    });
    const std::string voll = z_System::ReplaceSystemvariablen(text);
    if (text.find('%') == std::string::npos && voll != text) std::abort();

    z_System::SetEnvironment([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    if (z_System::ReplaceSystemvariablen(text, true) != text) {
        // Only %TEMP%, %TMP% and %SystemDrive% have values without an environment.
        const bool bekannt = text.find("%T") != std::string::npos || text.find("%t") != std::string::npos ||
                             text.find("%S") != std::string::npos || text.find("%s") != std::string::npos;
        if (!bekannt) std::abort();
    }
    return 0;
}

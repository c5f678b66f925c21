// INI files: any bytes parse; every section and key listed can be read back; a value that Set
// accepts reads back unchanged after the document is written and parsed again, so no value can
// forge a key or a section.
// Input: the file text, NUL, section, NUL, key, NUL, value.
#include "Umgebung.h"
#include "platform/z_INI.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [text, rest] = fuzz::Teile(data, size);
    auto [section, rest2] = fuzz::Teile(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
    auto [key, value] = fuzz::Teile(reinterpret_cast<const uint8_t*>(rest2.data()), rest2.size());

    z_INI::IniDocument doc(text);
    std::set<std::string> gesehen;
    for (const auto& s : doc.Sections())
        if (gesehen.insert(z_INI::FoldName(s)).second)
            for (const auto& k : doc.Keys(s))
                if (!doc.Get(s, k)) std::abort();

    if (!doc.Set(section, key, value)) return 0;
    const z_INI::IniDocument again(doc.Serialize());
    if (again.Get(section, key) != value) std::abort();
    return 0;
}

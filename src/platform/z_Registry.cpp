#include "platform/z_Registry.h"
#include "platform/z_INI.h"

#include <cstdlib>
#include <sys/stat.h>

namespace z_Registry {

std::string RegistryFile() {
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.config";
    else base = "/tmp";
    ::mkdir(base.c_str(), 0700);
    const std::string dir = base + "/Tolvane";
    ::mkdir(dir.c_str(), 0700);
    return dir + "/registry.ini";
}

std::string SectionOf(Root root, const std::string& keyPath) {
    std::string path = keyPath;
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return (root == Root::HKEY_CURRENT_USER ? "HKCU\\" : "HKLM\\") + path;
}

Value RegGetValue(Root root, const std::string& keyPath, const std::string& valueName, bool) {
    z_INI::IniDocument doc;
    z_INI::Load(RegistryFile(), doc);
    if (auto v = doc.Get(SectionOf(root, keyPath), valueName)) return *v;
    return std::monostate{};
}

std::string RegEnumAllKeys(Root root, const std::string& keyPath) {
    const std::string prefix = z_INI::FoldName(SectionOf(root, keyPath) + "\\");
    std::vector<std::string> names;
    for (const auto& section : z_INI::ProfileGetSections(RegistryFile())) {
        const std::string folded = z_INI::FoldName(section);
        if (folded.size() <= prefix.size() || folded.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = section.substr(prefix.size());
        rest = rest.substr(0, rest.find('\\'));
        if (rest.size() > 255) continue;
        bool seen = false;
        for (const auto& n : names) seen = seen || z_INI::NamesEqual(n, rest);
        if (!seen) names.push_back(rest);
    }
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += '\0';
        out += names[i];
    }
    return out;
}

std::string RegSave(Root root, const std::string& keyPath, const std::string& name, const std::string& data, bool) {
    if (!z_INI::ProfileSaveItemW(SectionOf(root, keyPath), name, data, RegistryFile()))
        return "RegSave\\RegSetValueEx: " + SectionOf(root, keyPath) + ", " + name;
    return "";
}

void RegDeleteValue(Root root, const std::string& keyPath, const std::string& name) {
    z_INI::ProfileDeleteKey(SectionOf(root, keyPath), name, RegistryFile());
}

} // namespace z_Registry

#pragma once
// The registry stand-in: one INI file, registry.ini in $XDG_CONFIG_HOME/Tolvane, one section per
// key path ("HKCU\SOFTWARE\Varnholm\Tolvane\Optionen"), one key per value.
#include <string>
#include <variant>
#include <vector>

namespace z_Registry {

enum class Root { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// The file that holds the mirror ($XDG_CONFIG_HOME/Tolvane/registry.ini, ~/.config when unset).
std::string RegistryFile();
// Section name of a key path under a root.
std::string SectionOf(Root root, const std::string& keyPath);

// Text value, or empty when absent.
using Value = std::variant<std::monostate, std::string>;
Value RegGetValue(Root root, const std::string& keyPath, const std::string& valueName, bool log = false);
// Names of the direct subkeys joined by NUL; "" when none.
std::string RegEnumAllKeys(Root root, const std::string& keyPath);
// "" or an error text.
std::string RegSave(Root root, const std::string& keyPath, const std::string& name, const std::string& data,
                    bool expandable = false);
void RegDeleteValue(Root root, const std::string& keyPath, const std::string& name);

} // namespace z_Registry

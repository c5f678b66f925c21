// Names a pair's volumes cannot hold as they are.
#include "runsupport/Zielnamen.h"

#include "filesystem/z_Filesystem.h"
#include "platform/z_Translate.h"

#include <algorithm>

namespace modVorgang {

bool NamenFalten(const std::string& quellwurzel, const std::string& zielwurzel, bool zweiweg) {
    return z_Filesystem::xFoldsCase(zielwurzel) || (zweiweg && z_Filesystem::xFoldsCase(quellwurzel));
}

bool NamenBeschraenkt(const std::string& quellwurzel, const std::string& zielwurzel, bool zweiweg) {
    return z_Filesystem::xRestrictsNames(zielwurzel) || (zweiweg && z_Filesystem::xRestrictsNames(quellwurzel));
}

void Faltungsgruppen::Hinzufuegen(std::string_view name) {
    if (name.empty()) return;
    auto& v = namen_[z_Filesystem::xCaseKey(name)];
    if (std::find(v.begin(), v.end(), name) != v.end()) return;
    v.emplace_back(name);
    kollisionen_ = kollisionen_ || v.size() > 1;
}

bool Faltungsgruppen::Kollidiert(std::string_view name) const {
    if (!kollisionen_ || name.empty()) return false;
    const auto it = namen_.find(z_Filesystem::xCaseKey(name));
    return it != namen_.end() && it->second.size() > 1;
}

std::string Faltungsgruppen::Meldung(const std::string& pfad, std::string_view name) const {
    std::string alle;
    if (const auto it = namen_.find(z_Filesystem::xCaseKey(name)); it != namen_.end())
        for (const auto& n : it->second)
            alle += (alle.empty() ? "'" : ", '") + n + "'";
    return TL(9120,
              "'%1' wird nicht abgeglichen: Die Namen %2 unterscheiden sich nur in Groß- und "
              "Kleinschreibung, die das Dateisystem nicht unterscheidet.",
              pfad, alle);
}

bool Zielnamenregel::Ausgelassen(std::string_view name) const {
    return (beschraenkt_ && z_Filesystem::xNameRefused(name)) || (falten_ && gruppen_.Kollidiert(name));
}

std::string Zielnamenregel::Meldung(const std::string& pfad, std::string_view name) const {
    if (beschraenkt_ && z_Filesystem::xNameRefused(name))
        return TL(9122,
                  "'%1' wird nicht abgeglichen: Das Dateisystem kann keinen Namen mit einem Punkt oder "
                  "Leerzeichen am Ende oder mit einem der Zeichen : * ? \" < > | \\ aufnehmen.",
                  pfad);
    return gruppen_.Meldung(pfad, name);
}

} // namespace modVorgang

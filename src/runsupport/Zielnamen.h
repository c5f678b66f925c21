#pragma once
// Names a pair's volumes cannot hold as they are: names that differ only in letter case where a
// side folds case. The walk of a run, the copy preview and its carrying-out decide by these rules.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace modVorgang {

// Whether names of the pair that differ only in letter case are one name on a side the pair
// writes: the target, and in a two-way pair also the source.
bool NamenFalten(const std::string& quellwurzel, const std::string& zielwurzel, bool zweiweg);

// The names of one folder's listings on both sides, by their letter-case key. A name whose key
// another distinct name shares is not synchronised on either side.
class Faltungsgruppen {
  public:
    void Hinzufuegen(std::string_view name);
    bool Kollisionen() const { return kollisionen_; }
    bool Kollidiert(std::string_view name) const;
    // The error line for `pfad` (the folder and a colliding name in it).
    std::string Meldung(const std::string& pfad, std::string_view name) const;

  private:
    std::unordered_map<std::string, std::vector<std::string>> namen_;
    bool kollisionen_ = false;
};

} // namespace modVorgang

#pragma once
// Names a pair's volumes cannot hold as they are: names that differ only in letter case where a
// side folds case, and names a side holding Windows names only (SMB shares, exFAT, FAT) refuses or
// alters. The walk of a run, the copy preview and its carrying-out decide by these rules.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace modVorgang {

// Whether names of the pair that differ only in letter case are one name on a side the pair
// writes: the target, and in a two-way pair also the source.
bool NamenFalten(const std::string& quellwurzel, const std::string& zielwurzel, bool zweiweg);

// Whether a side the pair writes (the target; in a two-way pair also the source) refuses names
// that end in a dot or a blank or hold one of : * ? " < > | \ (z_Filesystem::xNameRefused).
bool NamenBeschraenkt(const std::string& quellwurzel, const std::string& zielwurzel, bool zweiweg);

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

// Both rules for one folder's listings: a name left out is neither copied nor deleted on either
// side (never taken for deleted on the side that could not hold it); each is reported once.
class Zielnamenregel {
  public:
    Zielnamenregel(bool falten, bool beschraenkt) : falten_(falten), beschraenkt_(beschraenkt) {}
    // Every name of both listings goes in before the first question.
    void Hinzufuegen(std::string_view name) {
        if (falten_) gruppen_.Hinzufuegen(name);
    }
    // Whether any name of the listings can be left out.
    bool Moeglich() const { return beschraenkt_ || (falten_ && gruppen_.Kollisionen()); }
    bool Ausgelassen(std::string_view name) const;
    // The error line for `pfad` (the folder and a name left out in it).
    std::string Meldung(const std::string& pfad, std::string_view name) const;

  private:
    bool falten_, beschraenkt_;
    Faltungsgruppen gruppen_;
};

} // namespace modVorgang

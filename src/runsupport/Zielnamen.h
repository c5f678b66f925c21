#pragma once
// Names a pair's volumes cannot hold as they are: names that differ only in letter case where a
// side folds case, and names a side holding Windows names only (SMB shares, exFAT, FAT) refuses or
// alters. The walk of a run, the copy preview and its carrying-out decide by these rules.
#include <cstdint>
#include <functional>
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

// Sides of a listing a name is added from: the walked side, the opposite side, or either (a name
// of unknown side is never part of a pair).
enum Namensseite : uint8_t { Walked = 1, Opposite = 2, Either = 3 };

// The names of one folder's listings on both sides, by their letter-case key. A name whose key
// another distinct name shares is not synchronised on either side, unless the key holds exactly
// one name of each side: those two are one entry in two spellings (a pair).
class Faltungsgruppen {
  public:
    void Hinzufuegen(std::string_view name, uint8_t seite = Either);
    // Whether some key holds more than one name (a collision or a pair).
    bool Kollisionen() const { return kollisionen_; }
    bool Kollidiert(std::string_view name) const;
    // For a name of a pair, the other side's spelling; "" for any other name.
    std::string Partner(std::string_view name) const;
    // The error line for `pfad` (the folder and a colliding name in it).
    std::string Meldung(const std::string& pfad, std::string_view name) const;

  private:
    struct Name {
        std::string name;
        uint8_t seiten;
    };
    const std::vector<Name>* Gruppe(std::string_view name) const;
    static bool Paar(const std::vector<Name>& g);
    std::unordered_map<std::string, std::vector<Name>> namen_;
    bool kollisionen_ = false;
};

// Both rules for one folder's listings: a name left out is neither copied nor deleted on either
// side (never taken for deleted on the side that could not hold it); each is reported once.
class Zielnamenregel {
  public:
    Zielnamenregel(bool falten, bool beschraenkt) : falten_(falten), beschraenkt_(beschraenkt) {}
    // Every name of both listings goes in before the first question.
    void Hinzufuegen(std::string_view name, uint8_t seite = Either) {
        if (falten_) gruppen_.Hinzufuegen(name, seite);
    }
    // Whether any name of the listings can be left out.
    bool Moeglich() const { return beschraenkt_ || (falten_ && gruppen_.Kollisionen()); }
    bool Ausgelassen(std::string_view name) const;
    // For a name that the other side spells otherwise (names added with their side), that spelling.
    std::string Partner(std::string_view name) const { return falten_ ? gruppen_.Partner(name) : std::string(); }
    // The error line for `pfad` (the folder and a name left out in it).
    std::string Meldung(const std::string& pfad, std::string_view name) const;

  private:
    bool falten_, beschraenkt_;
    Faltungsgruppen gruppen_;
};

// Gives the entry `echt` of the folder of `zielpfad` the letter case of the name that ends
// `zielpfad` (the same name in other letter case, on a volume that folds case). Another entry is
// never replaced: where a volume keeps the old spelling on a plain rename, the entry goes through a
// folder of this machine's temporary name in between (z_Filesystem::xCaseTempNameFor). `ordner`
// and `vorschau` (carrying out a preview) pick the error text; "" when done.
std::string SchreibweiseUebertragen(const std::string& zielpfad, const std::string& echt, bool ordner,
                                    bool vorschau = false);

// Whether `name` is the folder a letter-case rename of this machine's program left an entry in
// (between its two steps, see SchreibweiseUebertragen), or the entry itself in the older form,
// and its process is gone.
bool SchreibweiseLiegengeblieben(std::string_view name);
// Puts the entry such a folder `zwischen` of `ordner` holds back under its own name and removes
// the folder (an entry of the older form goes back under the name it holds). The name it goes by
// again; "" when nothing was put back (an empty folder is only removed; one that holds anything
// else is left alone). `fehler` gets the error line of a failure.
std::string SchreibweiseZuruecklegen(const std::string& ordner, const std::string& zwischen,
                                     std::string& fehler);
// For tests: the rename always goes through the folder in between, and `schritt` is called
// between its two steps (empty: as the volume needs).
void SetSchreibweiseZwischenschritt(std::function<void()> schritt);

} // namespace modVorgang

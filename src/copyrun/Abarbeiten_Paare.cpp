// Carrying out a copy preview: the folder entries of the profile that a report pair came from,
// and the roots its reference list is written with.
#include "copyrun/Abarbeiten_intern.h"
#include "filesystem/z_Filesystem.h"
#include "platform/z_System.h"

namespace modAbarbeiten {

namespace {

// The pointer leads into the profile's own list, so it holds only while that list stays unchanged;
// null means no entry fits.
struct Treffer {
    const Ordnereintrag* eintrag = nullptr;
    std::string erweitert; // the entry's path with its placeholders expanded, ending in "/"
};

Treffer Suchen(const std::vector<Ordnereintrag>& eintraege, int32_t paarindex, const std::string& wurzel) {
    int32_t aktive = 0;
    for (const auto& e : eintraege)
        if (e.Aktiv) ++aktive;
    int32_t zaehler = 0;
    for (const auto& e : eintraege) {
        if (!e.Aktiv) continue;
        // The index counts active entries only: with A inactive and B and C active, index 1 is C.
        // A sole active entry serves every pair index.
        if (zaehler == paarindex || aktive == 1) {
            const std::string pfad = z_System::ReplaceSystemvariablen(e.Pfad);
            std::string erweitert = z_Filesystem::xWithTrailingSlash(pfad);
            // The slash at the end keeps "/a/b" from fitting a root "/a/bc/". An entry with an
            // empty path never fits.
            if (!pfad.empty() && wurzel.compare(0, erweitert.size(), erweitert) == 0)
                return {&e, std::move(erweitert)};
        }
        ++zaehler;
    }
    return {};
}

} // namespace

// Each side is looked up on its own; one without a fitting entry keeps the report's folder, and
// its stored path stays empty.
Ordnerpaar PaarAusProfil(const Laufprofil& profil, int32_t paarindex, const std::string& quellordner,
                         const std::string& zielordner) {
    Ordnerpaar paar;
    paar.Quelle = quellordner;
    paar.Ziel = zielordner;
    if (const Treffer t = Suchen(profil.Zielordnerliste, paarindex, zielordner); t.eintrag) {
        paar.ZielGespeichert = z_Filesystem::xWithTrailingSlash(t.eintrag->Pfad);
        paar.Ziel = t.erweitert;
    }
    if (const Treffer t = Suchen(profil.Quellordnerliste, paarindex, quellordner); t.eintrag) {
        paar.QuelleGespeichert = z_Filesystem::xWithTrailingSlash(t.eintrag->Pfad);
        paar.Quelle = t.erweitert;
        paar.OhneUnterordner = t.eintrag->OhneUnterordner;
        paar.OhneDateienErsteEbene = t.eintrag->OhneDateienErsteEbene;
    }
    return paar;
}

// The stored spelling, placeholders unexpanded, goes first; a side without one falls back to its
// actual folder.
Referenzliste::Ordnerpaar Referenzlistenwurzel(const Ordnerpaar& paar) {
    return {paar.QuelleGespeichert.empty() ? paar.Quelle : paar.QuelleGespeichert,
            paar.ZielGespeichert.empty() ? paar.Ziel : paar.ZielGespeichert};
}

} // namespace modAbarbeiten

#pragma once
// What becomes of a file that is on one side of a pair only: deleted there (its counterpart was
// deleted), copied to the other side, or left. The copy preview and the copy run decide by these
// rules; each gathers the facts from its own listing.
#include <cstdint>

namespace profiles {
struct ProfilEinstellungen;
}

namespace modVorgang {

// Whether the master side rule holds in a pass: master 2 on both sides, 0 ("source") in the reverse
// pass, 1 ("target") in the forward pass.
bool MasterSeiteGilt(const profiles::ProfilEinstellungen& profil, bool rueckrichtung);
// Whether a "where" option (0 both passes, 1 the forward pass, 2 the reverse pass) holds.
bool SeiteGilt(uint8_t wo, bool rueckrichtung);

// The deletion rule that can take a file on one side only.
enum class Einseitloeschung : uint8_t {
    Keine,
    Master,     // the other side is master: the entry goes
    Gegenueber, // goes only when the reference list knows it unchanged since the last synchronisation
};
// `listeNutzbar`: the reference list is loaded and usable. With the master rule on, the
// reference list is never asked.
Einseitloeschung DateiLoeschregel(const profiles::ProfilEinstellungen& profil, bool rueckrichtung,
                                  bool listeNutzbar);
// The reason shown for a deletion by `regel` (0 for none).
uint8_t Loeschgrund(Einseitloeschung regel);

// Whether a file on one side only that stays is copied to the other side.
enum class Neukopie : uint8_t {
    Nein,
    Ja,
    NachVollsicherung, // a differential backup: only when the full backup lacks it or holds another
    NachArchivbit,     // only when its archive attribute is set
};
Neukopie NeukopieRegel(const profiles::ProfilEinstellungen& profil);
// The archive attribute among a file's attributes.
bool ArchivbitGesetzt(uint32_t attribute);

} // namespace modVorgang

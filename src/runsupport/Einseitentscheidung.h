#pragma once
// What becomes of an entry of a pair: a file or folder on one side only (deleted there because its
// counterpart was deleted, copied to the other side, or left), a file changed on both sides (a
// conflict, and its treatment), and the archive attribute. The copy preview and the copy run
// decide by these rules; each gathers the facts from its own listing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
// The deletion rule that can take a folder on one side only. The master option decides alone:
// with it on, a deletion on the other side never takes a folder (as for files), so the master
// side keeps what it holds. The other rule (the folder was deleted on the other side since the
// last synchronisation) holds in two-way synchronisation only; the caller still checks that the
// list knows the folder and everything below it unchanged.
Einseitloeschung OrdnerLoeschregel(const profiles::ProfilEinstellungen& profil, bool rueckrichtung,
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
// The folder of the full backup that a differential backup compares the pair of the source root
// `quellwurzel` with ("" without a differential backup): the profile's full-backup path, and in it
// the source's folder where the profile makes that folder in the target.
std::string VollsicherungDesPaares(const profiles::ProfilEinstellungen& profil, const std::string& quellwurzel);
// A file missing in the target of a differential backup (`relativ`: its path below the pair's
// source root): true when it is to be copied (the full backup `vollsicherung` holds no plain file
// of its path, or another one). Otherwise `vollsatzdatei` names the unchanged file of the full
// backup.
bool DifferenziellKopieren(const profiles::ProfilEinstellungen& profil, const std::string& vollsicherung,
                           const std::string& quellpfad, const std::string& relativ, double quelldatum,
                           int64_t groesse, std::string& vollsatzdatei);
// The file of the full backup `vollsicherung` that stands for the source file at `relativ` below
// its pair's source root.
std::string VollsatzdateiVon(const std::string& vollsicherung, std::string_view relativ);
// The archive attribute among a file's attributes.
bool ArchivbitGesetzt(uint32_t attribute);

// ---- A file on both sides, with conflict detection on.
// What the reference list says of the two files: how each one's date compares with its
// reference date (0 unchanged, 2 older, 7 newer) and how the two reference dates compare.
struct Referenzklassen {
    uint8_t x = 9, y = 9, zueinander = 0;
};
// The states of the walked side's file (x) and of its counterpart (y): 0 unchanged, 2 older,
// 7 newer than the reference date, 9 no reference, 8 sizes or contents differ (5, equal dates,
// ends as 0). `konflikt`: both sides changed since the last synchronisation (or the sides held
// different versions under this name and one changed). `wieZuletzt`: both files are as the last
// run left them, though their dates differ: nothing to do.
struct Konfliktlage {
    uint8_t x = 9, y = 9;
    bool konflikt = false;
    bool wieZuletzt = false;
};
// `diff`: the difference of the two dates in seconds after the tolerances; `referenz`: set when
// the list holds both files with a date; `inhaltGleich` is asked only when the profile compares
// contents and nothing else decided.
Konfliktlage KonfliktlageVon(const profiles::ProfilEinstellungen& profil, double diff,
                             const Referenzklassen* referenz, bool groesseGleich,
                             const std::function<bool()>& inhaltGleich);

// The treatment of a conflict (QuelleZielBehandeln 0-5).
enum class Konfliktbehandlung : uint8_t {
    Offen = 0,          // no action: the conflict stays (asking where allowed)
    QuelleKopieren = 1, // the profile's source file replaces the target file
    ZielKopieren = 2,   // the target file replaces the source file
    Kopie = 3,          // each side gets the other's file as a copy beside its own
    KopienUmbenannt = 4, // both files renamed, and each side gets both
    Umbenennen = 5,     // both files renamed
};
Konfliktbehandlung KonfliktbehandlungVon(uint8_t quelleZielBehandeln);

} // namespace modVorgang

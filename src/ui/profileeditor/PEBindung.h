#pragma once
// The binding of the profile editor's controls to the profile's settings: one row per control
// (or per list family) with its place in the load and in the collection, its page, its name,
// its kind and the record field it stands for. The loader and the collector of frmPE walk the
// table; the conversions between a control's state and a record value are the pure functions
// below, so they can be checked without a window.
#include "profiles/ProfilSchluessel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace PEBindung {

enum class Art {
    Sonder,         // no setting: caption, file fields, icon, name labels, task list, Apply
    Liste,          // a list family (folder grids, drive links, services, actions, filters)
    Freigabe,       // the enabled state of a box that follows another box
    Haken,          // check box: 1 ticked, 0 unticked
    Rahmen,         // the check box in a frame's caption
    Bit,            // a check box standing for one bit of a mask (clear bit: unticked)
    BitSetzen,      // the same, but a clear bit leaves the box as it was on load
    Option,         // option group: the index of the chosen option, 0 when none
    OptionBehalten, // option group; none chosen leaves the field as it was
    OptionNullEins, // option group collected as 0 for option 0, 1 otherwise
    Index,          // combo box by list index
    Stufe,          // combo box of ZIP levels 0, 1, 6, 9 (item data)
    ComboText,      // combo box by its text
    ComboSuche,     // combo box: the first entry equal to the text (case-sensitive)
    Zahl8,          // number in a text or spin box, 0 to 255
    Zahl16,         // -32768 to 32767
    Zahl32,         // 32-bit
    Spinwert,       // the spin box's numeric value
    Text,           // as stored, as typed
    TextGetrimmt,   // as stored, trimmed when collected
    Sekunden,       // a duration shown as a time of day
    Datum,          // a date
    Groesse,        // a size in bytes shown in the unit of a combo box
    Beschreibung,   // the description (lines)
    Versuche,       // the retry rules, one rule of four values per line
    RegelR,         // a pair of run-kind boxes, start and end
};

using Feld = profiles::FeldZeiger (*)(profiles::ProfilEinstellungen&);

// The field `m` of the record ("Kopierregeln.DateiArchivKopieren") as the table and the rules
// name it.
#define PE_FELD(m) [](profiles::ProfilEinstellungen& p_) -> profiles::FeldZeiger { return &p_.m; }

struct Zeile {
    int Laden;                 // place in the load, 0: not loaded
    int Sammeln;               // place in the collection, 0: not collected
    int Seite;                 // page 0-21, -1: the window or the folder grids (shown on page 5)
    const char* Steuerelement; // object name, with its index: "chkOptKopierregeln(2)"
    Art Typ;
    const char* Einstellung; // "Section/Key" or the record field / member
    Feld Wert;               // nullptr for Sonder, Liste and Freigabe
    int64_t Zusatz;          // Bit: the bit value; option groups: the number of options
    const char* Zweites;     // RegelR: the end box; Groesse: the unit combo box
    const char* Vorgabe;     // written into an empty numeric field before collecting
    bool Getrimmt;           // "empty" means nothing after trimming
};

// The table in the order of the load.
std::span<const Zeile> Tabelle();
// The rows in the order of the collection (rows with Sammeln > 0).
std::vector<const Zeile*> Sammelreihenfolge();
// The rows of one page (the folder grids count to page 5), in table order.
std::vector<const Zeile*> ZeilenDerSeite(int seite);
// The page that holds a control (-1 when no row names it).
int SeiteVon(const std::string& steuerelement);
// The row that loads and collects field `f` (for a mask: the row of bit `bit`); nullptr when no
// row does.
const Zeile* ZeileVon(Feld f, int64_t bit = 0);

// ---- Conversions (pure) ----
// Check box: 1 ticks; anything else unticks. Ticked gives 1, any other state 0.
inline bool HakenLaden(int64_t v) {
    return v == 1;
}
inline uint8_t HakenSammeln(bool ticked) {
    return ticked ? 1 : 0;
}
// Bit masks: whether the bit is set; the sum of the ticked boxes' bits.
inline bool BitLaden(int64_t maske, int64_t bit) {
    return (maske & bit) != 0;
}
int64_t MaskeSammeln(const std::vector<std::pair<bool, int64_t>>& boxen);
// Option groups: the lowest chosen index, or nullopt when none is chosen.
std::optional<int> OptionSammeln(const std::vector<bool>& gewaehlt);
// ZIP level -> combo entry (0, 1, 6, 9 -> 0-3, anything else 2), and entry -> level.
int StufeZuIndex(int64_t stufe);
int IndexZuStufe(int index);
inline constexpr int Stufen[] = {0, 1, 6, 9};
// A numeric field's text as a number of the width of `art` (Zahl8, Zahl16, Zahl32); nullopt for
// no number or a value that does not fit.
std::optional<int64_t> ZahlSammeln(const std::string& text, Art art);
// Whether the field counts as empty (no characters, or nothing after trimming).
bool Leer(const std::string& text, bool getrimmt);
// A duration in seconds shown as a time of day on `heute` (a date serial) and back: the time of
// day of a serial in whole seconds after midnight, the date part dropped.
double ZeitAusSekunden(double sekunden, double heute);
double SekundenAusZeit(double serial);
// The stored form of a date: the date serial times 1e10.
double IniDateValue(double serial);
// The factor of a unit list index: 1 KB, 2 MB, 3 GB, anything else 1.
int64_t Einheitsfaktor(int index);
// Bytes shown in a unit, rounded to four decimals; `dezimal` is the locale's separator.
std::string GroesseAnzeigen(int64_t bytes, int index, char dezimal = '.');
// A size typed in a unit as bytes (fixed point with four decimals); nullopt for no number or an
// amount beyond 64 bits.
std::optional<int64_t> GroesseSammeln(const std::string& text, int index);
// Rule R: the two boxes of a stored code, and the code of the boxes and texts.
std::pair<bool, bool> RegelRLaden(int64_t code);
uint8_t RegelRSammeln(bool start, bool ende, const std::string& startText, const std::string& endeText);
// The description: the record holds its lines joined by CR LF; a text box joins them by LF.
std::string BeschreibungLaden(const std::string& record);
std::string BeschreibungSammeln(const std::string& box);
// The retry rules: every fourth comma becomes a line break (the count restarts after each
// break, and the character after a replaced comma is taken untested); back, every line break
// becomes a comma.
std::string VersucheLaden(const std::string& regeln);
std::string VersucheSammeln(const std::string& box);
// The order of external actions: the codes 1-5 of `nr` with their ticks from `aktiv` (other
// characters give nothing); back, the flags and the codes as texts.
std::vector<std::pair<int, bool>> ExterneLaden(const std::string& nr, const std::string& aktiv);
std::pair<std::string, std::string> ExterneSammeln(const std::vector<std::pair<int, bool>>& zeilen);
// A password's visible form: one "*" per character.
std::string Maskiert(const std::string& passwort);

} // namespace PEBindung

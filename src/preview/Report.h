#pragma once
// The two-sided report of a copy preview or run: the source side and the target side, whose rows
// are partners by index. A row's index is its permanent number in the report (the order in which
// rows were added); both sides get their rows in the same order, so partners share the index.
// The report window shows it through a model of its own; nothing here draws.
#include "preview/Zeilenaktion.h"
#include "runsupport/modVorgang.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

// The code shown for a row's action (Zeilenaktion, made in Zeilenaktion.cpp); equal to the number
// of its picture.
namespace ReportAktion {
enum : uint8_t {
    Keine = 0,
    OrdnerOhneAktion = 1,
    DateikopieImZiel = 2,
    OrdnerLoeschen = 3,
    OrdnerErstellen = 4,
    DateiOhneAktion = 5,
    DateiLoeschen = 6,
    DateiUeberschreiben = 7,
    Profil = 8,
    DateiFiltern = 9,
    OrdnerFiltern = 10,
    Quelle = 11,
    Ziel = 12,
    DateiFehler = 13,
    OrdnerFehler = 14,
    OrdnerImZielErstellen = 15,
    DateiNachRechts = 16,
    OrdnerInQuelleErstellen = 17,
    DateiNachLinks = 18,
    OrdnerNichtVorhanden = 19,
    DateiNichtVorhanden = 20,
    DateiErstellen = 21,
    Infos = 22,
    Fehler = 23,
    DateikopieInQuelle = 24,
    Dateikonflikt = 25,
    IdentischNeu = 26,
    // Counted only, never a row's action: files moved into a backup.
    DateienGesichert = 27,
};
// The legend text of an action 1 … 26 ("" for others).
std::string Text(int aktion);
} // namespace ReportAktion

// The reason of a row: empty, a single code (stored as a number) or a conflict code (two digits,
// stored as text: "02", "77", "99" …).
struct DateiInfoCode {
    uint8_t Wert = 0;
    uint8_t Art = 0; // 0 empty, 1 single code, 2 conflict code

    static DateiInfoCode Einzel(int code) { return {static_cast<uint8_t>(code), 1}; }
    // The single code of a source file a differential backup leaves to its full backup, which
    // holds it unchanged (carrying the preview out links it there where the profile asks for
    // hard links).
    static constexpr uint8_t kVollsicherung = 11;
    static DateiInfoCode Konflikt(int erste, int zweite) {
        return {static_cast<uint8_t>(erste * 10 + zweite), 2};
    }
    bool Leer() const { return Art == 0; }
    bool IstKonflikt() const { return Art == 2; }
    // The cell as text: "" / "3" / "02".
    std::string Zelle() const;
    // The cell as the number GetDateiInfo takes ("02" is 2); 0 when empty.
    int Zahl() const { return Art == 0 ? 0 : Wert; }
    bool operator==(const DateiInfoCode&) const = default;
};

// Row kinds of the cell `fo`.
enum : uint8_t { FoNichtGesetzt = 0, FoOrdner = 1, FoDatei = 2, FoStatistik = 3 };

// One report row. Kept compact: a preview of a million entries holds two million of these.
struct Reporteintrag {
    std::string text;
    int64_t size = 0;  // bytes; 0 on folders
    double edatum = 0; // created (local date serial)
    double adatum = 0; // modified: the time the copy decision compares
    double zdatum = 0; // last access
    int32_t eltern = -1, ersterKind = -1, letzterKind = -1, naechster = -1;
    uint32_t attr = 0;  // Windows attribute bits as the scan read them
    uint16_t ebene = 0; // 0 profile rows
    uint8_t aktion = 0; // the row's action (Zeilenaktion) as the ReportAktion code shown for it; 0 none
    uint8_t bild = 0;   // picture number; 0 the empty picture
    uint8_t fo = FoNichtGesetzt;
    uint8_t stil = 0; // the action whose colours and font the row carries; 0 the default look
    bool aufgeklappt = false;
    bool entfernt = false;
    bool verborgen = false; // hidden by the report window's view filter (set on both sides alike)
    DateiInfoCode info;

    // The row's action, as the code shows it.
    Zeilenaktion Aktion() const { return ZeilenaktionVon(aktion); }
    // Gives the row of side `seite` the action; a row that has it already keeps its code.
    void SetAktion(int seite, Zeilenaktion a) {
        if (Aktion() != a) aktion = ReportAktion::Von(a, seite, fo == FoOrdner);
    }
};

// The data value a row may carry: the profile file of a profile row, the byte total of a
// statistics row.
using Datenwert = std::variant<std::monostate, std::string, double>;

// One side of the report: a tree of rows held by index.
class ReportSeite {
  public:
    int32_t Anzahl() const { return lebend_; }                                   // rows present
    int32_t Indexgrenze() const { return static_cast<int32_t>(zeilen_.size()); } // indexes 0 … grenze-1
    bool Gueltig(int32_t i) const { return i >= 0 && i < Indexgrenze() && !zeilen_[i].entfernt; }
    Reporteintrag& Zeile(int32_t i) { return zeilen_.at(static_cast<size_t>(i)); }
    const Reporteintrag& Zeile(int32_t i) const { return zeilen_.at(static_cast<size_t>(i)); }

    // A top-level row, or a new last child of `eltern`; returns its index.
    int32_t Hinzufuegen(int32_t eltern, const std::string& text);
    // The first direct child with exactly this text; -1 when none.
    int32_t KindSuchen(int32_t eltern, const std::string& text) const;
    std::vector<int32_t> Kinder(int32_t eltern) const;
    int32_t ErsteOben() const { return ersteOben_; }
    // Removes every row below `i` (not `i` itself).
    void KinderEntfernen(int32_t i);
    // Removes `i` with everything below it.
    void ZeileEntfernen(int32_t i);
    void Leeren();
    void Reservieren(size_t zeilen) { zeilen_.reserve(zeilen_.size() + zeilen); }

    void SetDaten(int32_t i, Datenwert wert) { daten_[i] = std::move(wert); }
    Datenwert Daten(int32_t i) const;

    // The view filter's switch: true shows every row whatever its hidden flag says (the state
    // of a new report and after the filter was reset); the filter turns it off before it hides.
    bool AlleAnzeigen() const { return alleAnzeigen_; }
    void SetAlleAnzeigen(bool alle) { alleAnzeigen_ = alle; }
    // True when the view filter hides row `i` now: its hidden flag is set and the switch is off.
    bool Verborgen(int32_t i) const { return !alleAnzeigen_ && Gueltig(i) && zeilen_[i].verborgen; }

  private:
    std::vector<Reporteintrag> zeilen_;
    std::unordered_map<int32_t, Datenwert> daten_;
    int32_t ersteOben_ = -1, letzteOben_ = -1;
    int32_t lebend_ = 0;
    bool alleAnzeigen_ = true;
};

// Both sides. The paired operations keep them the same length and shape.
class Report {
  public:
    ReportSeite& Seite(int s) { return seiten_.at(static_cast<size_t>(s)); }
    const ReportSeite& Seite(int s) const { return seiten_.at(static_cast<size_t>(s)); }

    // The profile row on both sides, with the profile file as its data value.
    int32_t ProfilzeileHinzufuegen(const std::string& text, const std::string& profildatei);
    // One row on each side below the partner rows `eltern`; returns the common index.
    int32_t ZeilenpaarHinzufuegen(int32_t eltern, const Reporteintrag& quelle, const Reporteintrag& ziel);
    // An entry found on side `seite` only: its row there and a placeholder (name and kind only,
    // action 19 for a folder, 20 for a file) on the other side.
    int32_t EinseitigHinzufuegen(int32_t eltern, int seite, const Reporteintrag& eintrag);
    // Drops the content of a row on both sides.
    void KinderEntfernen(int32_t i);
    // Removes a row pair with everything below it.
    void ZeileEntfernen(int32_t i);
    // Makes room for `zeilen` more rows on each side (a scan knows how many it brings).
    void Reservieren(size_t zeilen) {
        for (auto& s : seiten_)
            s.Reservieren(zeilen);
    }
    void Leeren();
    // Same number of rows, same parents on both sides.
    bool Ausgerichtet() const;

    // The view filter on both sides: the hidden flag of the row pair `i`, the filter put in
    // force (rows with the flag are hidden) and reset (every row is shown; the flags stay).
    void SetVerborgen(int32_t i, bool verborgen);
    void FilterEinschalten();
    void FilterZuruecksetzen();
    // True while the filter is in force: the source side does not show all rows.
    bool FilterAktiv() const { return !seiten_[0].AlleAnzeigen(); }

  private:
    std::array<ReportSeite, 2> seiten_;
};

// Per-side counters of the current profile's actions (index 0 source, 1 target).
struct InfoStatistik {
    std::array<int32_t, 2> DateienUeberschrieben{}, DateienErstellt{}, DateienGeloescht{}, DateienGefiltert{},
        DateienGesichert{}, OrdnerErstellt{}, OrdnerGeloescht{}, OrdnerGefiltert{}, Fehler{};
    std::array<double, 2> BytesKopiert{};
};

// The per-profile run record, cleared as one when a run starts working on a profile.
struct Vorgangsstatistik {
    std::string Profilname;
    double Startzeit = 0;
    uint8_t KopiermodusTyp = profiles::KT_Einweg; // profiles::Kopiermodustyp
    Ordnerpaarliste Paare;
    InfoStatistik Info;
    int32_t Fehlergesamt = 0;
    BerechtigungenStatus Berechtigungen;
    double PaarStartzeit = 0;
};

// The keys of section [Farben] of Tolvane.ini that hold the looks, each followed by the action's
// code.
namespace Farbschluessel {
inline constexpr const char* Sektion = "Farben";
inline constexpr const char *Backcolor = "Backcolor", *Frontcolor = "Frontcolor", *Font = "Font",
                            *Fontsize = "Fontsize", *Bold = "Bold", *Italic = "Italic", *Strike = "Strike",
                            *Underline = "Underline";
} // namespace Farbschluessel

// The look of rows with one action.
struct ReportStil {
    long Backcolor = 16777215;
    long Frontcolor = 0;
    std::string Font; // "": the desktop's font
    int Fontsize = 8; // points
    bool Bold = false, Italic = false, Strike = false, Underline = false;
};

// The report of the main window and the state its writers share.
struct Reportzustand {
    Report Baeume;
    Vorgangsstatistik Statistik;
    uint8_t Rueckrichtung = 0;
    uint8_t ZweiterDurchlauf = 0;
    uint8_t ReportIstVorschau = 0;
    uint8_t KeineAktionenReportfenster = 1; // of the loaded profile
    std::array<ReportStil, 27> Stile{};     // by action; [0] unused
};

// Loads the looks by action from the section [Farben] of the settings file.
void ReportStileLaden(Reportzustand& zustand, const std::string& iniDatei);

namespace modVorgang {

// The main window's report; cleared with the run context.
Reportzustand& ReportLauf();

// Adds one row to one side below `parent`; a folder row of the same name is reused. Returns the
// index, or 0 when the report is not written (other roles, or the profile keeps it unchanged).
int32_t NodeHinzufuegen(uint8_t seite, int32_t parent, bool istDatei, const std::string& vollerPfad,
                        const std::string& name, int32_t aktion);
// Counts one action into InfoStatistik.
void Report_AddInfoStatistik(int32_t seite, int32_t aktion, double menge, int32_t anzahl);
// Gives the rows the look of their own action (the second may be -1).
void Node_SetColorAndFont(int seite, int32_t zeile, int zweiteSeite = -1, int32_t zweiteZeile = -1);
bool Node_IsOrdner(const Reporteintrag& zeile);

} // namespace modVorgang

namespace modGlobalFunctions {
// The reason text of a DateiInfoCode number; "" for others.
std::string GetDateiInfo(int32_t code);
} // namespace modGlobalFunctions

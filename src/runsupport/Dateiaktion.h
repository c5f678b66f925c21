#pragma once
// What becomes of one file of a pair, decided once: the copy preview writes the action into the
// rows of the file, the copy run carries it out at once. Each gathers the facts from its own
// listing (the preview from its report rows, the run from the folders it walks) and hands them
// to `DateiaktionVon`; the decision itself is made nowhere else.
#include "runsupport/Einseitentscheidung.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace profiles {
struct ProfilEinstellungen;
}

namespace modVorgang {

// What is done with the file of the walked side (the source in the forward pass, the target in
// the reverse pass of a two-way profile) and with its counterpart.
enum class Dateiaktionsart : uint8_t {
    Nichts,    // both stay as they are
    Kopieren,  // a file replaces the other side's file or is made there (see Richtung)
    Loeschen,  // the walked side's file goes (the other side deleted it, or is master)
    Filtern,   // a filter takes the file out of the run; its counterpart stays
    FilternGegenLoeschen, // the same, and its counterpart goes
    Konflikt,  // both files changed: treated by `Behandlung`
    Identisch, // the same file on both sides, new to the reference list: nothing to copy
};

// The side an action writes.
enum class Aktionsrichtung : uint8_t {
    Gegenseite,    // the side opposite the walked one
    EigeneSeite,   // the walked side (a conflict settled with the counterpart's file)
};

// Where a file left out by a differential backup stands instead.
enum class Dateisicherung : uint8_t {
    Keine,
    Vollsicherung, // its full backup holds it unchanged (`Vollsatzdatei` of the facts names it)
};

struct Dateiaktion {
    Dateiaktionsart Art = Dateiaktionsart::Nichts;
    Aktionsrichtung Richtung = Aktionsrichtung::Gegenseite;
    Dateisicherung Sicherung = Dateisicherung::Keine;
    // The reason: for a deletion the code of its rule (Loeschgrund), for a conflict the two
    // states of the files as one number (x * 10 + y, see Konfliktlage), kWieZuletzt for two
    // files left alone because both are as the last run left them.
    uint8_t Grund = 0;
    static constexpr uint8_t kWieZuletzt = 100;
    Konfliktbehandlung Behandlung = Konfliktbehandlung::Offen; // with Konflikt
    bool Neu = false; // with Kopieren: the other side lacks the file

    bool operator==(const Dateiaktion&) const = default;
};

// What only the caller's listing and reference list can tell of a file: asked for only where a
// decision needs it (each question costs a look-up or a read).
class Dateifakten {
  public:
    // The reference list is loaded and may take a file on one side only.
    virtual bool ListeNutzbar() const = 0;
    // The reference list knows the walked file unchanged since the last synchronisation, on both
    // sides alike (the deletion on the other side was of this version).
    virtual bool UnveraendertLaut() const = 0;
    // The reference classes of both files (their dates against the list's); false when the list
    // holds the two files with no dates to go by.
    virtual bool Referenz(Referenzklassen& klassen) const = 0;
    // The list marks the pair as the same file added on both sides.
    virtual bool IdentischLaut() const = 0;
    // The contents of both files are the same.
    virtual bool InhaltGleich() const = 0;
    // The walked file's attribute bits (for the archive attribute).
    virtual uint32_t Attribute() const = 0;

  protected:
    ~Dateifakten() = default;
};

// The facts of one file that both gather alike.
struct Dateilage {
    bool Rueckrichtung = false;
    bool Gefiltert = false;
    bool GegenDa = false; // the other side holds a file of the name
    double Datum = 0, GegenDatum = 0;
    int64_t Groesse = 0, GegenGroesse = 0;
    // The full paths of both files (for the content comparisons), each of them set.
    const std::string* Pfad = nullptr;
    const std::string* GegenPfad = nullptr;
    // Whether the caller tells Identisch from Nichts (carried out alike, shown apart).
    bool IdentischZeigen = false;
    // The treatment of a conflict as it stands (the conflict question may change the profile's
    // for the rest of a run).
    uint8_t QuelleZielBehandeln = 0;
    // The walked file's path below its pair's root ("" when it lies elsewhere) and the full backup
    // of a differential backup (Laufprofil::VollsicherungOrdner, "" without one).
    std::string_view Relativ;
    const std::string* Vollsicherung = nullptr;
    // Set to the full backup's file with Dateisicherung::Vollsicherung.
    std::string* Vollsatzdatei = nullptr;
};

// The one decision of what becomes of a file.
Dateiaktion DateiaktionVon(const profiles::ProfilEinstellungen& profil, const Dateilage& lage,
                           const Dateifakten& fakten);

} // namespace modVorgang

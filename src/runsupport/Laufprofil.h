#pragma once
// The settings of the loaded profile that run support reads.
#include "profiles/AktuellesProfil.h"

#include <cstdint>
#include <string>
#include <vector>

// One source or target folder entry of a profile.
struct Ordnereintrag {
    std::string Pfad;                  // as stored; may hold placeholders
    bool Aktiv = false;                // Q<n>Check / Z<n>Check
    uint8_t OhneUnterordner = 0;       // Q<n>QUK bit 1 (sources only)
    uint8_t OhneDateienErsteEbene = 0; // Q<n>QUK bit 2 (sources only)
    std::string Benutzer;
    std::string Passwort;
    uint8_t Verbunden = 0; // 1 connected with this login by the run, 2 mounted before it
};

// What a filter entry is compared with and how.
enum FilterTyp : uint8_t {
    FilterName = 0,       // the name, equality
    FilterPfad = 1,       // the full path, equality
    FilterNameMuster = 2, // the name, pattern
    FilterPfadMuster = 3, // the full path, pattern
};

struct Filtereintrag {
    std::string Text;
    bool Aktiv = false;
    uint8_t Typ = FilterName;
    bool Ungueltig = false; // a pattern that cannot be matched (found while preparing)
};

struct Filterliste {
    std::vector<Filtereintrag> Eintraege;
    int32_t AktiveBeimLesen = 0; // entries ticked when the profile was read
};

// An age limit of the filters in working form: after preparing, a unit of months, quarters, weeks
// or years is counted in days.
struct Altersgrenze {
    int32_t Anzahl = 0;
    std::string Intervall = "d";
};

// The values of a profile that sets nothing (a profile file read from disk replaces them all).
const profiles::ProfilEinstellungen& Laufvorgabe();

// The loaded profile as run support reads it: the profile record itself, by reference (it must
// outlive this view), and what a run derives from it: the folder entries and filter lists in
// working form, the prepared age limits, and per pair the full backup that a differential backup
// compares with. Wherever only the record is read, a Laufprofil stands for its record.
struct Laufprofil {
    Laufprofil() : profil_(&Laufvorgabe()) {}
    explicit Laufprofil(const profiles::ProfilEinstellungen& profil) : profil_(&profil) {}
    explicit Laufprofil(profiles::ProfilEinstellungen&&) = delete;

    const profiles::ProfilEinstellungen& Profil() const { return *profil_; }
    operator const profiles::ProfilEinstellungen&() const { return *profil_; }

    std::vector<Ordnereintrag> Quellordnerliste, Zielordnerliste;
    Filterliste Dateifilterliste, Ordnerfilterliste;
    Altersgrenze DateiAlter, OrdnerAlter; // TageAnzahl/TageFilternIntervall and the folders' own
    uint8_t OrdnerfilterAktiv = 0;        // folders are filtered at all (set when preparing)
    std::string VollsicherungOrdner;      // per pair

  private:
    const profiles::ProfilEinstellungen* profil_;
};

// An age limit as the record stores it (an empty unit counts in days), not yet prepared.
Altersgrenze AltersgrenzeAus(int32_t anzahl, const std::string& intervall);
// The interval text of an age unit code (0 seconds … 7 years); "d" for unknown codes.
std::string AltersIntervall(int zeitart);

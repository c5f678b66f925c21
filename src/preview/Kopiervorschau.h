#pragma once
// The copy preview of one folder pair: both folders made reachable, both sides scanned into the
// report (concurrently, with directory descriptors), and the comparison pass that gives every row
// its action and reason, once or, for two-way profiles, a second time from the target side.
#include "preview/Report.h"
#include "runsupport/Laufprofil.h"
#include "runsupport/modVorgang.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class Referenzliste;

// What the preview of a profile hands to the preview of each of its pairs.
struct Vorschauumgebung {
    Laufprofil* Profil = nullptr;
    Ordnerpaarliste* Paare = nullptr;
    // The profile's reference list when two-way conflicts or structure conflicts are watched.
    Referenzliste* Referenz = nullptr;
    bool ReferenzlisteGeladen = false; // the list of the last synchronisation was loaded, not empty
    bool OhneAktionen = false;         // scan only
    // The name of a new backup folder; empty: the backup layer's name of the loaded profile.
    std::function<std::string()> SicherungName;
    std::string SicherungNameAktuell; // shared by the pairs of a profile
    // The profile's number in the run and the run's profiles, for the caption of a minimised host.
    int32_t ProfilNummer = 0, ProfilAnzahl = 0;
};

// The counters of one pair's preview.
struct Paarvorschauwerte {
    // Per side (0 source, 1 target).
    std::array<int32_t, 2> ScanDateien{}, ScanOrdner{};
    std::array<int64_t, 2> ScanBytes{};
    bool Fehler = false; // a root folder could not be listed
    int32_t ReportZeilenGesamt = 0, ReportZeilenVerglichen = 0;
    bool ArchivattributGefunden = false;
    bool Verglichen = false;                   // a comparison pass ran
    int32_t QuellWurzel = -1, ZielWurzel = -1; // root rows
};

namespace modVorschau {

// The preview of pair `index` of the profile below the profile row `profilzeile` of the main
// window's report (modVorgang::ReportLauf). Failures are logged and counted; the pair then gets no
// rows.
Paarvorschauwerte OrdnerpaarVorschau(Vorschauumgebung& umgebung, int16_t index, int32_t profilzeile);

// The scan of both sides of the current pair below the root rows (exposed for the benchmark).
// Returns false when a root folder could not be listed (logged and counted).
bool BeideSeitenEinlesen(Vorschauumgebung& umgebung, const std::string& quelle, const std::string& ziel,
                         bool zielEinlesen, int32_t wurzel, Paarvorschauwerte& werte);
// The comparison of the current pair (one or two passes).
void Vergleichen(Vorschauumgebung& umgebung, int32_t wurzel, Paarvorschauwerte& werte);

// Test seam: folders for which this returns an errno cannot be listed. Empty: none.
void SetLesefehler(std::function<int(const std::string&)> fehler);

} // namespace modVorschau

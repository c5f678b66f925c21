#pragma once
// The state of one copy run as the run frame (frmKV) holds it: the reference list of the run,
// the run and profile counters, the current folder pair with what the run derives for it (the
// loaded profile as run support reads it, the filter environment), the profile's own part (with
// the value the backup layer is handed), the progress figures and what one file's copy leaves
// for the walk. One record, owned by the frame; the walk part gets
// it through Laufrahmen::Kontext(), the carrying out of a preview, the run steps and the tests
// read it through frmKV::Kontext().
#include "backup/BackupProfil.h"
#include "copyrun/Laufhilfen.h"
#include "preview/Report.h"
#include "profiles/Kopiermodus.h"
#include "filesystem/Wurzelvolumes.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/Dateikonflikt.h"
#include "runsupport/LaufprofilAus.h"
#include "runsupport/modFilter.h"
#include "runsupport/modVorgang.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct Laufkontext {
    // The run's state for the profile record `geladen` (the frame's own): before a profile starts
    // it is the record as it stands, so that run steps called on their own read what was loaded.
    explicit Laufkontext(const profiles::ProfilEinstellungen& geladen) : Lauf(geladen) {}
    explicit Laufkontext(profiles::ProfilEinstellungen&&) = delete;
    // The copy routine of the current pair.
    struct Kopierroutinenwahl {
        uint8_t Routine = 0;
        int32_t Cbytes = 0;
        int16_t Cpause = 0;
    };

    // Read and changed only through Laufliste() while the run goes on.
    Referenzliste m_Laufliste;
    bool m_KonfliktNachfrage = true;
    uint8_t m_ZielLeer = 0;
    // The pair goes by no list of a last synchronisation although the run has one: one of its
    // roots is empty while the list knows entries below it.
    bool m_PaarOhneListe = false;
    // The profile's list does not describe the last run (a run acted on it and did not write it
    // again): its dates still tell changes on both sides, but nothing is deleted on its word.
    bool ListeVeraltet = false;
    // A run before this one acted on the list and was cut short (its journal, applied to the list,
    // tells what it did): files it left half-way through a conflict are met again.
    bool LaufAbgebrochen = false;

    // Run and profile counters
    int32_t ProfilNummer = 0, ProfilAnzahl = 0;
    double VorgangStartzeit = 0, ProfilStartzeit = 0, OrdnerpaarStartzeit = 0;
    uint8_t ErsteSynchronisation = 0;
    int ReportTiefe = 2;
    bool AenderungenDurchgefuehrt = false;

    // The current pair
    Ordnerpaarliste Paare;
    std::string AktuellerQuellordner, AktuellerZielordner; // each ending in "/"
    // The pass of the current pair: 1 in the reverse pass of a two-way pair (the walked side is
    // the profile's target). Held once, by the filter environment the file filters read; set only
    // through SetRueckrichtung, which tells the report too (its rows of the reverse pass are
    // entered mirrored).
    uint8_t Rueckrichtung() const { return FilterUmgebung.Rueckrichtung; }
    void SetRueckrichtung(uint8_t r) {
        FilterUmgebung.Rueckrichtung = r;
        modVorgang::ReportLauf().Rueckrichtung = r;
    }
    // A side of the current pair that the run writes takes names differing only in letter case
    // for one name: such names are not synchronised (each is reported once).
    bool NamenFalten = false;
    // Which of the pair's two roots (the profile's source and target) folds case.
    bool QuelleFaltet = false, ZielFaltet = false;
    // A side of the current pair that the run writes holds Windows names only: names it cannot
    // hold are not synchronised (each is reported once).
    bool NamenBeschraenkt = false;
    // The current pair's target volume was found to lose the dates of copies (said once a pair).
    bool DatumVerlorenGemeldet = false;
    uint8_t NTFSRechteModus = 0;
    // The loaded profile (by reference) as run support reads it: the run's own record of the
    // profile it works on (the frame holds it; nothing of it is process-wide).
    Laufprofil Lauf;
    // What the conflict question changed for the rest of the profile.
    modVorgang::Konfliktfragestand Konfliktfrage;

    // The profile's own part, made afresh as a whole at its start (ProfilBeginnt).
    struct Profilteil {
        // A pair's volumes could not make hard links: hard-link backups are off for the rest of
        // the profile.
        bool HardlinksAus = false;
        // The copy routine the automatic choice took for the current pair (Dateikopierer::
        // AutoKopiermethode): without one, the profile's own routine, block size and pause hold.
        std::optional<Kopierroutinenwahl> AutoKopierroutine;
        // A service run shows no progress of its profiles.
        bool FortschrittAus = false;
        // The name of the ZIP file all pairs of the profile share (made by the first pair's backup).
        std::string ZipdateiNameGemeinsam;
        // The temporary profile log and copy log the profile's run writes ("" when none is open).
        std::string TempProfilLogdatei, TempKopierLogdatei;
        // What the backup layer reads of this profile's run: the profile, the current pair, the
        // resolved backup folder (AktuellerBackupordner, "" when none is used).
        BackupLauf Backup;
        // 1: the backup folder's share was connected with its login (2: closing it failed once).
        uint8_t BackupordnerVerbunden = 0;
        // The name patterns of conflict copies with the profile start's time filled in (set at
        // each profile's start; without it, the profile's own patterns).
        std::optional<std::array<std::string, 4>> KopieDateiendung;
        // The folder logins this profile opened (folder, is a source), closed at the profile's end.
        std::vector<std::pair<std::string, bool>> Anmeldungen;
        // The hard links made to the full backup of a differential backup in this profile.
        int32_t HardlinksErstellt = 0;
    };
    Profilteil Profillauf;
    Kopierroutinenwahl KopierroutineVon(const profiles::ProfilEinstellungen& p) const {
        return Profillauf.AutoKopierroutine
                   ? *Profillauf.AutoKopierroutine
                   : Kopierroutinenwahl{p.Kopierroutine.Art, p.Kopierroutine.Cbytes, p.Kopierroutine.Cpause};
    }
    uint8_t Fortschrittsanzeige(const profiles::ProfilEinstellungen& p) const {
        return Profillauf.FortschrittAus ? 0 : p.Fortschritt.Fortschrittsanzeige;
    }
    Filterumgebung FilterUmgebung;
    uint8_t FilterAktiv = 0;
    std::vector<std::string> Laufwerke; // volumes of the roots worked in this run (safe removal)
    // The volumes the profile's roots lay on after its last run, and whether this run changed them.
    wurzelvolumes::Tabelle Wurzelvolumes;
    bool WurzelvolumesGeaendert = false;

    // Progress
    int64_t BytesErledigt = 0;
    int32_t EintraegeErledigt = 0, EintraegeGesamt = 0;
    // The entries the way there of a two-way pair made on the other side (copies of files, new
    // folders), by the folder they are in: the way back meets them in its listings, but the pair's
    // total counts both sides as they were at the start, so the way back does not count them.
    std::unordered_map<std::string, int32_t> NeuFuerDenRueckweg;
    void NeuAufDerGegenseite(const std::string& ordner) {
        if (Rueckrichtung() == 0 && profiles::Zweiweg(Lauf.Profil()))
            ++NeuFuerDenRueckweg[OhneSchraegstrich(ordner)];
    }
    // An entry the walk met in `ordner` is done (on the way back: unless the way there made it).
    void EintragErledigt(const std::string& ordner) {
        if (Rueckrichtung() == 1 && !NeuFuerDenRueckweg.empty()) {
            const auto it = NeuFuerDenRueckweg.find(OhneSchraegstrich(ordner));
            if (it != NeuFuerDenRueckweg.end()) {
                if (--it->second == 0) NeuFuerDenRueckweg.erase(it);
                return;
            }
        }
        ++EintraegeErledigt;
    }
    static std::string OhneSchraegstrich(std::string ordner) {
        while (ordner.size() > 1 && ordner.back() == '/')
            ordner.pop_back();
        return ordner;
    }
    double NaechsteAktualisierung = 0, NaechsteExistenzpruefung = 0;
    // The next moment the durations and the pair's progress are shown between two refreshes.
    double NaechsteAnzeige = 0;
    FilesizeFormat ReportXFilesize;
    bool FortschrittImFenstertitel = false;

    // One file
    std::string KonfliktkopieName;
    const std::array<std::string, 4>& KopieDateiendungVon(const profiles::ProfilEinstellungen& p) const {
        return Profillauf.KopieDateiendung ? *Profillauf.KopieDateiendung : p.Dateikonflikt.KopieDateiendung;
    }
    // The conflict copies this run made (full paths): never a deletion candidate in the same run,
    // also where a listing taken before they existed misses them.
    std::unordered_set<std::string> konfliktkopien_;
    // Pause per entry as set at the run start (the host may change it).
    bool PauseAn = false;
    int PauseMs = 0;

    // Profile chain guard: the profile files of the current chain.
    std::vector<std::string> Kette;

    // A profile starts: its own part is made from the loaded profile `p`, which outlives the
    // profile's run. `startbit` is the start mode's bit of the conflict question's "when to ask"
    // (modVorgang::KonfliktfragestandAus).
    void ProfilBeginnt(const profiles::ProfilEinstellungen& p, int startbit) {
        Lauf = LaufprofilAus(p);
        Konfliktfrage = modVorgang::KonfliktfragestandAus(p, startbit);
        Profillauf = Profilteil{};
        Profillauf.Backup = BackupLauf(p);
    }
    void ProfilBeginnt(profiles::ProfilEinstellungen&&, int) = delete;
};

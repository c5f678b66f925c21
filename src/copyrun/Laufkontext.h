#pragma once
// The state of one copy run as the run frame (frmKV) holds it: the reference list of the run,
// the run and profile counters, the current folder pair with what the run derives for it (the
// loaded profile as run support reads it, the filter environment), the progress figures and
// what one file's copy leaves for the walk. One record, owned by the frame; the walk part gets
// it through Laufrahmen::Kontext(), the carrying out of a preview, the run steps and the tests
// read it through frmKV::Kontext().
#include "copyrun/Laufhilfen.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/Dateikonflikt.h"
#include "runsupport/LaufprofilAus.h"
#include "runsupport/modFilter.h"
#include "runsupport/modVorgang.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

struct Laufkontext {
    // Read and changed only through Laufliste() while the run goes on.
    Referenzliste m_Laufliste;
    bool m_KonfliktNachfrage = true;
    uint8_t m_ZielLeer = 0;
    // The pair goes by no list of a last synchronisation although the run has one: one of its
    // roots is empty while the list knows entries below it.
    bool m_PaarOhneListe = false;

    // Run and profile counters
    int32_t ProfilNummer = 0, ProfilAnzahl = 0;
    double VorgangStartzeit = 0, ProfilStartzeit = 0, OrdnerpaarStartzeit = 0;
    uint8_t ErsteSynchronisation = 0;
    int ReportTiefe = 2;
    bool AenderungenDurchgefuehrt = false;

    // The current pair
    Ordnerpaarliste Paare;
    std::string AktuellerQuellordner, AktuellerZielordner; // each ending in "/"
    uint8_t Rueckrichtung = 0;
    uint8_t KopiermodusTyp = 0; // 0 one-way, 1 two-way, 2 backup
    uint8_t NTFSRechteModus = 0;
    // The profile's own part, made afresh as a whole at its start (ProfilBeginnt):
    Laufprofil Lauf; // the loaded profile (by reference) as run support reads it
    // What the conflict question changed for the rest of the profile.
    modVorgang::Konfliktfragestand Konfliktfrage;
    // A pair's volumes could not make hard links: hard-link backups are off for the rest of the
    // profile.
    bool HardlinksAus = false;
    Filterumgebung FilterUmgebung;
    uint8_t FilterAktiv = 0;
    std::string AktuellerBackupordner;
    std::vector<std::string> Laufwerke; // volumes of the roots worked in this run (safe removal)

    // Progress
    int64_t BytesErledigt = 0;
    int32_t EintraegeErledigt = 0, EintraegeGesamt = 0;
    double NaechsteAktualisierung = 0, NaechsteExistenzpruefung = 0;
    FilesizeFormat ReportXFilesize;
    bool FortschrittImFenstertitel = false;

    // One file
    std::string KonfliktkopieName;
    // The conflict copies this run made (full paths): never a deletion candidate in the same run,
    // also where a listing taken before they existed misses them.
    std::unordered_set<std::string> konfliktkopien_;
    // Pause per entry as set at the run start (the host may change it).
    bool PauseAn = false;
    int PauseMs = 0;

    // Profile chain guard: the profile files of the current chain.
    std::vector<std::string> Kette;

    // The folder logins this profile opened (folder, is a source), closed at the profile's end.
    std::vector<std::pair<std::string, bool>> Anmeldungen;
    // The full backup a differential backup compares the current pair with ("" without one), and
    // the hard links made to it in this profile.
    std::string DifferenziellPfad;
    int32_t HardlinksErstellt = 0;

    // A profile starts: its own part is made from the loaded profile `p`, which outlives the
    // profile's run. `startbit` is the start mode's bit of the conflict question's "when to ask"
    // (modVorgang::KonfliktfragestandAus).
    void ProfilBeginnt(const profiles::ProfilEinstellungen& p, int startbit) {
        Lauf = LaufprofilAus(p);
        Konfliktfrage = modVorgang::KonfliktfragestandAus(p, startbit);
        HardlinksAus = false;
    }
    void ProfilBeginnt(profiles::ProfilEinstellungen&&, int) = delete;
};

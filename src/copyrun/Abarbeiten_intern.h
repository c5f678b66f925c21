#pragma once
// The engine of carrying out a copy preview: one instance per carrying out.
#include "copyrun/Abarbeiten.h"
#include "copyrun/frmKV_intern.h"
#include "preview/Reportaktionen.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/Erreichbarkeit.h"
#include "reporting/Fortschritt.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace modAbarbeiten {

// True when the command line asked for a run with an end action.
bool KommandozeileMitEndeAktion();

// The folder pair of the report pair with index `paarindex` (its roots `quellordner` and
// `zielordner`, ending in "/"), with the profile's folder entries it came from. Per side the
// active entries are looked at in order with a counter of the entries passed: an entry is compared
// when the counter equals the pair index or when it is the side's only active entry, and it
// matches when its expanded path begins the root. A match gives the entry as stored and expanded
// (and, for a source, its exclusion flags); without a match the stored form stays empty and the
// resolved form is the root. Pairs made of every source with every target therefore find an
// entry only where its position equals the pair index.
Ordnerpaar PaarAusProfil(const Laufprofil& profil, int32_t paarindex, const std::string& quellordner,
                         const std::string& zielordner);
// The roots with which the reference list records a pair: as the profile stores them; a side
// whose entry was not found keeps its resolved root, so that its entries stay listed.
Referenzliste::Ordnerpaar Referenzlistenwurzel(const Ordnerpaar& paar);

class Abarbeitung {
  public:
    void Lauf(Vorschaufenster& fenster);

    // The report execution walk over the rows below `zeile` (a source-side folder row); true
    // when a file lying directly below it was moved.
    bool Aktionen(int32_t zeile);
    // The number of folder rows among `zeile` and its following siblings.
    static int32_t GetFolderCount(int32_t zeile);

  private:
    static Report& Baeume() { return modVorgang::ReportLauf().Baeume; }
    void LaufEnde(bool abgestuerzt);
    void NachLauf(Vorschaufenster& fenster);
    void ProfilAbarbeiten(Vorschaufenster& fenster);
    void OrdnerpaareAbarbeiten(int32_t& letzte);
    // The pair of the report's root row (Paarstand::WurzelQ): its entries of the profile, its
    // logins, network locations and volumes, its target root made (Paarweg::Einrichten).
    bool PaarEinrichten(frmKV::Paarstand& s);

    // Executors (Abarbeiten_Zeilen.cpp)
    // What a row pair's actions leave of it: untouched (an empty pair leaves the report), carried
    // out, or given up with everything below it.
    enum class Paarergebnis { Nichts, Durchgefuehrt, Verworfen };
    // Carries out the action of side `seite`'s row `zeile`; `verschoben` is set when a source file
    // was moved. False when the walk is to stop.
    bool Schritt(uint8_t seite, int32_t zeile, Paarergebnis& paar, bool& verschoben);
    void EintraegeUndGroesseZaehlen(int32_t zeile);
    int CheckQuelleZiel(int32_t zeile);
    void OrdnerErstellen(int32_t zeile, uint8_t seite, int32_t partner);
    void OrdnerLoeschen(int32_t zeile, uint8_t seite, int32_t partner);
    void OrdnerLoeschenR(uint8_t seite, int32_t zeile);
    void Richtung(uint8_t quellseite);
    void DateiKopieren(int32_t von, uint8_t seite, int32_t nach);
    void DateiKopieErstellen(int32_t zeile, uint8_t seite, int32_t partner);
    void DateiLoeschen(int32_t zeile, uint8_t seite, int32_t partner);
    // Conflicts and unchanged entries
    int Konflikt(int32_t zeile);
    void UnveraenderterOrdner(int32_t zeile);
    void UnveraenderteDatei(int32_t zeile);
    // The target of the row pair takes the source's letter case (an error is reported).
    void SchreibweiseUebertragen(int32_t zeile, bool ordner);
    void Hardlink(int32_t zeile);

    // Helpers
    static Reporteintrag& Z(int seite, int32_t zeile) { return Baeume().Seite(seite).Zeile(zeile); }
    // A row's path on disk: below a network location, in the local folder of its mount.
    static std::string Pfad(int seite, int32_t zeile, bool slash = true) {
        return modVorgang::LokalerPfad(
            modReportaktionen::Report_GetFullpathOfNode(seite, zeile, slash, false));
    }
    static std::string Elternpfad(int seite, int32_t zeile) {
        return modVorgang::LokalerPfad(modReportaktionen::Report_GetFullpathOfNode(seite, zeile, true, true));
    }
    static void Markieren(int seite, int32_t zeile, Zeilenaktion aktion);
    // An error of an executor: error.log, then the program log and the profile log.
    static void Fehlertext(const std::string& text);
    Referenzliste* Liste();
    bool DateiListe() const;
    void Refresh();
    // Hands the pair's progress to the shared progress panel state.
    void FortschrittSpiegeln();
    bool Stopp() const;
    void SnapshotFreigeben();

    frmKV kv_;
    Ordnerpaarliste Paare;
    std::string caption_;
    std::vector<std::string> laufwerke_;
    std::vector<Referenzliste::Ordnerpaar> wurzeln_; // of the current profile's report pairs
    int32_t fehler_ = 0;
    int32_t profileAbgearbeitet_ = 0;
    int32_t profilzeile_ = -1;
    int32_t paarindex_ = 0, paaranzahl_ = 0;
    // The treatment (3, 4, 5) a conflict pair got, by row: tells the create-copy executor what to do.
    std::unordered_map<int32_t, int> dZeilen_;
};

} // namespace modAbarbeiten

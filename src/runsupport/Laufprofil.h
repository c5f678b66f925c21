#pragma once
// The settings of the loaded profile that run support reads. Field names are the profile keys
// (umlauts written out), so the profile record fills this one to one.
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
    uint8_t Verbunden = 0;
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

struct Laufprofil {
    // Folder entries and pairing
    std::vector<Ordnereintrag> Quellordnerliste, Zielordnerliste;
    uint8_t Ordner1zu1Modus = 0;
    uint8_t QuelleImZielErstellen = 0, QuelleImZielErstellenWie = 0, QuelleImZielErstellenInklusiveLW = 0;

    // Permissions and hard links
    uint8_t Dateiberechtigungen = 0, DateiberechtigungenNeuanlegen = 0, SicherungDifferenziellHardlink = 0;

    // Copy decision
    uint8_t ZieldateiBehandeln = 2;
    uint8_t Zeitdifferenz = 0;
    double ZeitdifferenzSekunden = 0;
    uint8_t ZeitunterschiedIgnorieren = 0;
    double ZeitunterschiedIgnorierenZeit = 3600;
    uint8_t ZieldateiBehandelnZusatzoptionAktiv = 0, ZieldateiBehandelnZusatzoptionArt = 0;

    // Content comparison
    uint8_t Kopierregel_BinaervergleichMethode = 0;
    int32_t KopierroutineCbytes = 300000;
    int16_t KopierroutineCpause = 0;

    // Report
    uint8_t KeineAktionenReportfenster = 1;

    // Filters
    Filterliste Dateifilterliste, Ordnerfilterliste;
    uint8_t OrdnerfilterAktiv = 0;
    uint8_t DateiPlatzhalter = 0, OrdnerPlatzhalter = 0;
    uint8_t DateiGrossKleinschreibung = 0, OrdnerGrossKleinschreibung = 0;
    uint8_t DateiInkEx = 1, OrdnerInkEx = 1;
    uint8_t Unterordner = 0, OrdnerScannen = 0, OrdnerZielAnwenden = 0;
    uint8_t AttributeFiltern = 0, AttributeFilternOrdner = 0;
    uint32_t AttributeFilternSet = 0, AttributeFilternSetOrdner = 0;
    uint8_t AttributeFilternCheckType = 0, AttributeFilternOrdnerCheckType = 0;
    uint8_t Zeitraum = 0, OrdnerZeitraum = 0;
    uint8_t ZeitraumArt = 0, OrdnerZeitraumArt = 0;
    double ZeitraumDatum1 = 0, ZeitraumDatum2 = 0, OrdnerZeitraumDatum1 = 0, OrdnerZeitraumDatum2 = 0;
    uint8_t ZeitraumVergleichsdatum = 0, OrdnerZeitraumVergleichsdatum = 1;
    uint8_t TageFiltern = 0, OrdnerTageFiltern = 0;
    int32_t TageAnzahl = 0, OrdnerTageAnzahl = 0;
    uint8_t TageFilternArt = 0, OrdnerTageFilternArt = 0;
    uint8_t TageFilternZeitart = 3, OrdnerTageFilternZeitart = 3;
    std::string TageFilternIntervall = "d",
                OrdnerTageFilternIntervall = "d"; // "s" "n" "h" "d" "ww" "m" "q" "yyyy"
    uint8_t TageVergleichsdatum = 0, OrdnerTageVergleichsdatum = 1;
    uint8_t DateigroesseFiltern = 0, DateigroesseArt = 0;
    int64_t Dateigroesse = 0;
    uint8_t DateiArchivKopieren = 0, DateiArchivKopierenFiltern = 1;
    // Copy mode, missing and target-only data (read by the copy preview)
    uint8_t Kopiermodus = 0;
    uint8_t NichtvorhandeneDatenKopieren = 1, KeineLeerenOrdnerErstellen = 0;
    uint8_t DatenImZielLoeschen = 0, DatenImZielLoeschenWelche = 0;
    uint8_t GefilterteDatenImZielLoeschen = 0, GefilterteDatenImZielLoeschenWelche = 0;
    uint8_t DateiZippen = 0, NTFSabzweigungspunkte = 1, DatumUbertragenOrdner = 0;
    uint8_t SicherungNurBeiArchivAttr = 0, ZipSichern = 0, SicherungOrdner = 0, OrdnerProQuelleNeuErstellen = 0,
            SicherungsordnerReihenfolge = 0, SicherungDifferenziell = 0;
    std::string SicherungDifferenziellPfad;
    std::string VollsicherungOrdner; // per pair: the full backup a differential backup compares with

    // Two-way conflicts and deletions
    uint8_t DateiDatumskonflikt = 0, SyncGroesseCheck = 1, SyncInhaltCheck = 0, QuelleZielBehandeln = 0;
    uint8_t Strukturkonflikt = 0, GegenueberLoeschen = 0, GegenueberLoeschenWO = 0, OrdnerGegenueberLoeschen = 0,
            OrdnerGegenueberLoeschenWO = 0, MasterDatenLoeschen = 0, Master = 0, MasterDateiOrdner = 0;

    // The conflict question
    uint8_t QuelleZielKopierenNachfragen = 0, QuelleZielKopierenNachfragenWann = 11,
            QuelleZielKopierenNachfragenTimeout = 0, QuelleZielKopierenNachfragenTimeoutSekunden = 30,
            KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen = 0,
            KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl = 2;
    uint8_t NachfragenTimeoutZaehler = 0; // per run

    // Reachability, logins and free space
    uint8_t QuelleZielUeberpruefen = 0, QuelleZielUeberpruefenBeimProfilstart = 0, QuelleZielQUeberpruefen = 1,
            QuelleZielZUeberpruefen = 1;
    int16_t QZVersuche = 10, QZZeitabstand = 500;
    uint8_t FreienSpeicherplatzErmitteln = 0;
    uint8_t DatenLoeschen = 2;
    std::string Backupordner, BackupordnerLogin, BackupordnerPW; // password in clear
    uint8_t BackupordnerVerbunden = 0;                           // per run

    // Chaining ([ProfilAusführen]) and the profile's name
    std::string Profilname;
    std::string Profil; // successor, relative to the profile folder, "/" first, without ".pas"
    uint8_t Tolvane = 0, Timer = 0, Kzeile = 0, Vorschau = 0;
};

// The interval text of an age unit code (0 seconds … 7 years); "d" for unknown codes.
std::string AltersIntervall(int zeitart);

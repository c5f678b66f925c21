#pragma once
// The current-profile record: one field per key of the profile file (.pas), named after its key
// (umlauts written out: ä→ae, ö→oe, ü→ue, ß→ss), plus the fields a run fills for itself. The
// fields of one feature sit in a sub-record named like the feature's keys (Zip, Sicherung,
// Kopierroutine, Email, …); where the keys share that prefix the fields leave it out, and the
// field named like the group itself is Aktiv (a flag) or Art (a choice).
// `AktuellesProfil()` is the one record of the process; the profile reader replaces it as a
// whole, the profile editor, the copy preview and the copy run write into it.
//
// Widths follow the stored keys: uint8_t for flags and small integers, int16_t / int32_t for
// counts and numbers, double for dates (local date serials) and seconds, int64_t for byte
// amounts, bool for the check flags of numbered entries.
//
// Some callers know fields under other names; they are the same fields:
//   QuellordnerAktivAnzahl / ZielordnerAktivAnzahl     -> Quellordner.Aktiv / Zielordner.Aktiv
//   FilterDateienAktivAnzahl / FilterOrdnerAktivAnzahl -> FilterDateien.Aktiv / FilterOrdner.Aktiv
//   LWSchonVorhanden -> Netzlaufwerk.LWVerbunden        DiensteAnzahl -> Dienste.DAnzahl
//   KopierregelTabelle -> Kopierversuche.Tabelle   KopierregelnAktiv -> Kopierversuche.RegelnAktiv
//   Profilmailprotokoll -> Email.TempLogdatei
// Run state that is not part of a profile (AktuellerBackupordner, AktuellerQuellordner, VSSAktiv,
// ReferenzlisteGeladen, …) belongs to the layer that runs the profile, not to this record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace profiles {

// One row of the retry table: error code (0 = every error), attempts, wait in seconds, action
// after the last failed attempt, working value.
using KopierversuchRegel = std::array<int32_t, 5>;

// Copy modes.
enum Kopiermodi : uint8_t {
    KM_1zu1 = 0,            // "1:1 Kopie"
    KM_Aktualisieren = 1,   // "Aktualisieren"
    KM_Benutzer = 2,        // "Benutzerdefiniert"
    KM_Synchronisieren = 3, // "Synchronisieren"
    KM_Auffuellen = 4,      // "Auffüllen"
    KM_Sicherung = 5,       // "Sicherung"
};
// How a run walks the pairs of a copy mode: from the source to the target, both ways (each side
// walked in turn) or into a backup.
enum Kopiermodustyp : uint8_t {
    KT_Einweg = 0,
    KT_Zweiweg = 1,
    KT_Sicherung = 2,
};

// Defaults that a new profile's record carries as the profile file's reader gives them.
// The external copy routine as shipped: cp onto the copy's temporary name (%2), which the run
// renames to the target's name once the command ended well.
inline constexpr const char* kKopierroutineDVorgabe = "cp --preserve=timestamps,mode -- \"%1\" \"%2\"";
// The external actions in their standard order (dial-up, drive links, programs, scripts,
// services), each carried out.
inline constexpr const char* kExternReihenfolgeVorgabe = "12345";
inline constexpr const char* kExternAktivVorgabe = "11111";

struct ProfilEinstellungen {
    // ---------------------------------------------------------------- copy options ([Allgemein], [Optionen])
    // What the copy does besides copying: the copy mode's steps (copy what is missing, delete in
    // the target or the source, move, archive attribute).
    struct Regeln {
        uint8_t NTFSabzweigungspunkte = 0, WOW64deactivate = 0, DateiInZielKopierenOhneUntVerz = 0,
                NichtvorhandeneDatenKopieren = 0, DatenImZielLoeschen = 0, DatenImZielLoeschenWelche = 0,
                DatenInQuelleLoeschen = 0, DatenVerschiebenOrdnerLoeschen = 0,
                DatenVerschiebenOrdnerLoeschenAlle = 0, DateiArchivKopieren = 0,
                DateiArchivKopierenFiltern = 0, GefilterteDatenImZielLoeschen = 0,
                GefilterteDatenImZielLoeschenWelche = 0;
        bool operator==(const Regeln&) const = default;
    };
    // When a file that exists on both sides is copied: the rule, its additional option, the
    // comparison method and the time differences that still count as equal.
    struct Zieldateiregel {
        uint8_t Art = 0, ZusatzoptionAktiv = 0, ZusatzoptionArt = 0, Kopierregel_BinaervergleichMethode = 0;
        uint8_t Zeitdifferenz = 0;
        double ZeitdifferenzSekunden = 0;
        uint8_t ZeitunterschiedIgnorieren = 0;
        double ZeitunterschiedIgnorierenZeit = 0; // seconds (0 … 86399)
        bool operator==(const Zieldateiregel&) const = default;
    };
    // Each copied file zipped on its own.
    struct Einzelzip {
        uint8_t Aktiv = 0;
        std::string PW; // in clear
        uint8_t PWvmethode = 0, Kompression = 0, KompressionVerfahren = 0;
        bool operator==(const Einzelzip&) const = default;
    };
    // The backup into ZIP files (copy mode Sicherung).
    struct Zipsicherung {
        uint8_t Sichern = 0;
        std::string DateiName;
        uint8_t SichernPWaktiv = 0;
        std::string SichernPW; // in clear
        uint8_t SichernPWcrypt = 0, SichernKompression = 0, SichernKompressionVerfahren = 0;
        uint8_t Splitten = 0;
        int64_t SplittenGroesse = 0; // bytes
        uint8_t SplittenEinheit = 0, PfadSichern = 0, DateiLoeschen = 0, AlleQuellenInEineZipdatei = 0;
        bool operator==(const Zipsicherung&) const = default;
    };
    // The copy mode Sicherung: backup folders, their generations and the differential backup.
    struct Sicherungsmodus {
        struct Generationenfolge {
            uint8_t Aktiv = 0, Typ = 0;
            int16_t Anzahl = 0, AnzahlTage = 0;
            uint8_t AlteDatenVerwenden = 0;
            bool operator==(const Generationenfolge&) const = default;
        };
        struct Differenzsicherung {
            uint8_t Aktiv = 0;
            std::string Pfad;
            uint8_t Hardlink = 0;
            bool operator==(const Differenzsicherung&) const = default;
        };
        uint8_t NurBeiArchivAttr = 0;
        Generationenfolge Generationen;
        uint8_t Ordner = 0, OrdnerReihenfolge = 0, OrdnerProQuelleNeuErstellen = 0;
        std::string Name;
        uint8_t DateiberechtigungenSpeichern = 0, TempordnerAktiv = 0;
        std::string Tempordner;
        uint8_t LogdateiKopieren = 0;
        Differenzsicherung Differenziell;
        bool operator==(const Sicherungsmodus&) const = default;
    };
    // The content comparison of files.
    struct Inhaltsvergleich {
        uint8_t AUTO = 0, Aktiv = 0, MaxSize = 0;
        int32_t MaxSizeValue = 0;
        bool operator==(const Inhaltsvergleich&) const = default;
    };
    // The copy routine: which one (Art), the chunked copy's block and pause, the external
    // command, the automatic choice and the rate limit.
    struct Routine {
        uint8_t Art = 0;
        int32_t Cbytes = 0;
        int16_t Cpause = 0;
        std::string D = kKopierroutineDVorgabe;
        uint8_t AUTO = 0;
        int32_t CLimitKBs = 0;
        bool operator==(const Routine&) const = default;
    };
    // The retries of a failed copy.
    struct Wiederholung {
        uint8_t Anzahl = 0;
        int32_t Abstand = 0;
        uint8_t RegelnAktiv = 0; // per run
        std::string Regeln;
        std::vector<KopierversuchRegel> Tabelle; // per run; row 0 = general rule
        int32_t Nummer = 0;                      // per run
        uint8_t VorgangFortsetzen = 0;
        bool operator==(const Wiederholung&) const = default;
    };
    // Attributes set and cleared on the source and the target file after the copy.
    struct Attributsetzen {
        uint8_t Quelle = 0;
        int32_t QuelleSet = 0, QuelleDel = 0;
        uint8_t Ziel = 0;
        int32_t ZielSet = 0, ZielDel = 0;
        bool operator==(const Attributsetzen&) const = default;
    };
    // The access rights carried over with a file.
    struct Berechtigungen {
        uint8_t Aktiv = 0, Neuanlegen = 0, Besitzer = 0, BesitzerShowNoError = 0;
        bool operator==(const Berechtigungen&) const = default;
    };
    // What is carried over with a file and how its copy is watched.
    struct Dateiuebertragung {
        uint8_t VSS = 0, DateiAttributeKopieren = 0, DateiSchreibweiseKopieren = 0, DatumUbertragenDatei = 0,
                ZieldateiLoeschenBeiFehlermeldungen = 0, DateigroesseUeberwachen = 0,
                DateigroesseUeberwachenAbstand = 0;
        bool operator==(const Dateiuebertragung&) const = default;
    };
    // How the folders are laid out in the target and what is carried over with a folder.
    struct Ordneruebertragung {
        uint8_t QuelleImZielErstellen = 0, QuelleImZielErstellenWie = 0, QuelleImZielErstellenInklusiveLW = 0,
                Ordner1zu1Modus = 0, OrdnerHardware = 0, KeineLeerenOrdnerErstellen = 0,
                DatumUbertragenOrdner = 0, OrdnerAttributeKopieren = 0, OrdnerSchreibweiseKopieren = 0;
        bool operator==(const Ordneruebertragung&) const = default;
    };
    // The check that sources and targets can be reached, and its retries.
    struct Erreichbarkeitspruefung {
        uint8_t Aktiv = 0, QUeberpruefen = 0, ZUeberpruefen = 0, OhneKVS = 0, BeimProfilstart = 0;
        int16_t Versuche = 0, Zeitabstand = 0;
        bool operator==(const Erreichbarkeitspruefung&) const = default;
    };
    // Files changed on both sides (copy mode Synchronisieren): detection, treatment, the question
    // and the names of the conflict copies.
    struct Dateikonflikte {
        uint8_t DateiDatumskonflikt = 0;
        uint8_t ReferenzlisteVorhanden = 0; // per run
        uint8_t QuelleZielBehandeln = 0, SyncInhaltCheck = 0, SyncGroesseCheck = 0,
                KopieImmerUeberschreiben = 0;
        // [0] KopieDateiendung, [1] KopieDateiendungQ, [2] KopieDateiendungZ, [3] KopieDateiendungU
        std::array<std::string, 4> KopieDateiendung;
        uint8_t QuelleZielKopierenNachfragen = 0, QuelleZielKopierenNachfragenWann = 0,
                QuelleZielKopierenNachfragenTimeout = 0, QuelleZielKopierenNachfragenTimeoutSekunden = 0,
                KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen = 0,
                KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl = 0;
        bool operator==(const Dateikonflikte&) const = default;
    };
    // Entries deleted on one side (copy mode Synchronisieren) and the master side.
    struct Strukturkonflikte {
        uint8_t Aktiv = 0, GegenueberLoeschen = 0, GegenueberLoeschenWO = 0, OrdnerGegenueberLoeschen = 0,
                OrdnerGegenueberLoeschenWO = 0, MasterDatenLoeschen = 0, Master = 0, MasterDateiOrdner = 0;
        bool operator==(const Strukturkonflikte&) const = default;
    };

    uint8_t Kopiermodus = 0;
    Regeln Kopierregeln;
    Zieldateiregel ZieldateiBehandeln;
    Einzelzip DateiZippen;
    Zipsicherung Zip;
    Sicherungsmodus Sicherung;
    Inhaltsvergleich Binaervergleich;
    Routine Kopierroutine;
    Wiederholung Kopierversuche;
    Attributsetzen Dateiattribute;
    Berechtigungen Dateiberechtigungen;
    Dateiuebertragung Dateioptionen;
    Ordneruebertragung Ordneroptionen;
    Erreichbarkeitspruefung QuelleZielUeberpruefen;
    Dateikonflikte Dateikonflikt;
    Strukturkonflikte Strukturkonflikt;

    // ---------------------------------------------------------------- folders ([Quellordner], [Zielordner])
    // Element n holds entry n; the count, not the size, tells how many are valid (an empty list
    // keeps one empty element 0).
    struct Quellordnerliste {
        std::vector<std::string> Pfad{""};
        std::vector<bool> Check{false};
        std::vector<uint8_t> OhneUnterordner{0}, OhneDateien{0};
        std::vector<std::string> Benutzer{""}, Passwort{""}; // password in clear
        std::vector<uint8_t> Verbunden{0};                   // per run
        int16_t Anzahl = 0, Aktiv = 0;
        bool operator==(const Quellordnerliste&) const = default;
    };
    struct Zielordnerliste {
        std::vector<std::string> Pfad{""};
        std::vector<bool> Check{false};
        std::vector<std::string> Benutzer{""}, Passwort{""};
        std::vector<uint8_t> Verbunden{0}; // per run
        int16_t Anzahl = 0, Aktiv = 0;
        bool operator==(const Zielordnerliste&) const = default;
    };
    Quellordnerliste Quellordner;
    Zielordnerliste Zielordner;

    // ---------------------------------------------------------------- external actions ([External])
    struct Externe {
        // [0] profile start, [1] profile end
        std::array<std::string, 2> Aktiv{kExternAktivVorgabe, kExternAktivVorgabe},
            Nr{kExternReihenfolgeVorgabe, kExternReihenfolgeVorgabe};
        bool operator==(const Externe&) const = default;
    };
    Externe Extern;

    // ---------------------------------------------------------------- drive links ([Netzlaufwerk]), from 1
    struct Netzlaufwerke {
        std::vector<std::string> LW{""};
        std::vector<bool> LWCheck{false};
        std::vector<bool> LWVerbunden{false};                            // per run
        std::vector<std::string> LWOrdner{""}, LWBenutzer{""}, LWPW{""}; // password in clear
        int16_t LWAnzahl = 0;
        uint8_t LWPabbrechen = 0;
        int32_t LWseconds = 0;
        bool operator==(const Netzlaufwerke&) const = default;
    };
    Netzlaufwerke Netzlaufwerk;

    // ---------------------------------------------------------------- services ([Dienste]), [phase][n], n
    // from 1
    struct Dienstliste {
        std::array<std::vector<bool>, 2> DCheck{std::vector<bool>{false}, std::vector<bool>{false}};
        std::array<std::vector<uint8_t>, 2> DAktion{std::vector<uint8_t>{0}, std::vector<uint8_t>{0}};
        std::array<std::vector<std::string>, 2> D{std::vector<std::string>{""}, std::vector<std::string>{""}};
        std::array<std::vector<std::string>, 2> DAname{std::vector<std::string>{""},
                                                       std::vector<std::string>{""}};
        std::array<std::vector<std::string>, 2> DComp{std::vector<std::string>{""},
                                                      std::vector<std::string>{""}};
        std::array<std::vector<std::string>, 2> DCuser{std::vector<std::string>{""},
                                                       std::vector<std::string>{""}};
        std::array<std::vector<std::string>, 2> DCPW{std::vector<std::string>{""},
                                                     std::vector<std::string>{""}};
        std::array<std::vector<std::string>, 2> DVorgang{std::vector<std::string>{""},
                                                         std::vector<std::string>{""}};
        std::array<int32_t, 2> DAnzahl{};
        uint8_t ProfilAbbrechen = 0;
        bool operator==(const Dienstliste&) const = default;
    };
    Dienstliste Dienste;

    // ---------------------------------------------------------------- dial-up
    struct Einwahl {
        uint8_t Waehlen = 0;
        std::string Eintrag;
        int32_t Sekunden = 0;
        bool operator==(const Einwahl&) const = default;
    };
    Einwahl RAS;

    // ---------------------------------------------------------------- chain ([ProfilAusführen])
    struct Profilkette {
        std::string Profil; // successor, relative to the profile folder, "/" first, without ".pas"
        uint8_t ProfilNichtStarten = 0, Active = 0;
        uint8_t Tolvane = 0, Timer = 0, Kzeile = 0, Vorschau = 0; // run kinds that follow the chain
        bool operator==(const Profilkette&) const = default;
    };
    Profilkette Verkettung;

    // ---------------------------------------------------------------- programs and scripts
    struct Programme {
        uint8_t AusfuehrenKopiervorgang = 0, AusfuehrenVorschau = 0, AusfuehrenFilterwizard = 0,
                AusfuehrenVorschauAbarbeiten = 0, AusfuehrenKZ = 0;
        std::string AusfuehrenStartText, AusfuehrenEndeText;
        uint8_t AusfuehrenStartFF = 0, AusfuehrenEndeFF = 0, AusfuehrenProfilBeenden = 0,
                AusfuehrenProfilendeFehler = 0, AusfuehrenWartezeit = 0, AusfuehrenWartezeitBeenden = 0;
        int32_t Wartezeit = 0;
        bool operator==(const Programme&) const = default;
    };
    struct Scripte {
        uint8_t AusfuehrenKopiervorgang = 0, AusfuehrenVorschau = 0, AusfuehrenFilterwizard = 0,
                AusfuehrenVorschauAbarbeiten = 0, AusfuehrenKZ = 0;
        std::string AusfuehrenStartText, AusfuehrenEndeText;
        uint8_t Beenden = 0;
        int32_t Timeout = 0;
        uint8_t ProfilAbbrechen = 0, GUI = 0;
        bool operator==(const Scripte&) const = default;
    };
    Programme Prg;
    Scripte Script;

    // ---------------------------------------------------------------- progress and statistics
    struct Statistik {
        uint8_t OrdnergroesseErmitteln = 0, OrdnergroesseErmittelnFehlerAusgeben = 0,
                Opt_OrdnergroesseErmittelnFilterVerwenden = 0, Fortschrittsanzeige = 0,
                KeineAktionenReportfenster = 0, FreienSpeicherplatzErmitteln = 0;
        bool operator==(const Statistik&) const = default;
    };
    Statistik Fortschritt;

    // ---------------------------------------------------------------- data safety and backup folder
    struct Datensicherheit {
        struct Generationenfolge {
            uint8_t Aktiv = 0, Typ = 0;
            int16_t Anzahl = 0, AnzahlTage = 0;
            uint8_t Einfach = 0; // per run
            bool operator==(const Generationenfolge&) const = default;
        };
        uint8_t DatenLoeschen = 0;         // 0 delete, 1 trash, 2 backup folder
        std::string Ordner;                // with trailing "/" (or empty)
        std::string OrdnerLogin, OrdnerPW; // password in clear
        uint8_t OrdnerCopyNTFS = 0, OrdnerUnterordner = 0;
        std::string OrdnerUnterordnerText;
        std::string OrdnerAktuell; // per run
        uint8_t Zippen = 0;
        std::string ZippenDateiname;
        Generationenfolge Generationen;
        uint8_t OrdnerWasSichern = 0; // bits 1 deleted, 2 overwritten, 4 moved, 8 generations
        bool operator==(const Datensicherheit&) const = default;
    };
    Datensicherheit Backup;

    // ---------------------------------------------------------------- mail and profile log
    struct Mailversand {
        uint8_t Versenden = 0;
        std::string Adressen;
        uint8_t Wann_Versenden = 0, Aktionen_Versenden = 0, Versenden_Bei = 0;
        std::string TempLogdatei; // per run
        bool operator==(const Mailversand&) const = default;
    };
    struct Profilprotokoll {
        uint8_t Aktiv = 0, KopierenInLog = 0, LoeschenInLog = 0, FilterInLog = 0, BackupInLog = 0,
                LogStrukturkonflikt = 0, LogDateidatumskonflikt = 0, LogKopieren = 0, LogTempOrdner = 0,
                ProtokolleintragEntfernen = 0;
        int16_t ProtokolleintragEntfernenTage = 0;
        bool operator==(const Profilprotokoll&) const = default;
    };
    Mailversand Email;
    Profilprotokoll Logdatei;
    std::string Beschreibung; // lines joined by "\r\n"

    // ---------------------------------------------------------------- filters ([Filter], [FilterDateien],
    // [FilterOrdner])
    // The property filters of files and of folders.
    struct Tagefilter {
        int32_t Anzahl = 0;
        uint8_t Filtern = 0, FilternArt = 0, FilternZeitart = 0;
        std::string FilternIntervall; // per run
        uint8_t Vergleichsdatum = 0;
        bool operator==(const Tagefilter&) const = default;
    };
    struct Zeitraumfilter {
        uint8_t Aktiv = 0, Art = 0;
        double Datum1 = 0, Datum2 = 0;
        uint8_t Vergleichsdatum = 0;
        bool operator==(const Zeitraumfilter&) const = default;
    };
    struct Attributfilter {
        uint8_t Aktiv = 0;
        int32_t Set = 0;
        uint8_t CheckType = 0;
        bool operator==(const Attributfilter&) const = default;
    };
    struct Dateifilter {
        uint8_t DateifilterAktiv = 0; // per run
        std::vector<std::string> Text{""};
        std::vector<bool> Check{false};
        int16_t Anzahl = 0, Aktiv = 0;
        uint8_t DateiInkEx = 0;
        std::vector<int32_t> Typ{0}; // per run: 0 name, 1 path, 2 name pattern, 3 path pattern
        uint8_t DateiPlatzhalter = 0, DateiGrossKleinschreibung = 0;
        Tagefilter Tage;
        Zeitraumfilter Zeitraum;
        uint8_t DateigroesseFiltern = 0, DateigroesseArt = 0;
        int64_t Dateigroesse = 0; // bytes
        uint8_t DateigroesseTyp = 0;
        Attributfilter AttributeFiltern;
        bool operator==(const Dateifilter&) const = default;
    };
    struct Ordnerfilter {
        std::vector<std::string> Text{""};
        std::vector<bool> Check{false};
        int16_t Anzahl = 0, Aktiv = 0; // Aktiv can be -1 (attribute filter alone)
        uint8_t OrdnerInkEx = 0;
        std::vector<int32_t> Typ{0}; // per run
        uint8_t OrdnerScannen = 0, Unterordner = 0, OrdnerPlatzhalter = 0, OrdnerGrossKleinschreibung = 0,
                OrdnerZielAnwenden = 0;
        Tagefilter Tage;
        Zeitraumfilter Zeitraum;
        Attributfilter AttributeFiltern;
        bool operator==(const Ordnerfilter&) const = default;
    };
    Dateifilter FilterDateien;
    Ordnerfilter FilterOrdner;

    // ---------------------------------------------------------------- per run: the loaded file
    std::string AktuellerProfilordner;      // folder of the profile file, with trailing "/"
    std::string AktuellerProfilAnzeigepfad; // "/ Work / Weekly / " for a profile in a group, else ""
    std::string AktuellerProfilname;        // file name without ".pas", case as stored

    bool operator==(const ProfilEinstellungen&) const = default;
};

// The current profile of the process. Cleared (an empty record) when the run context is reset.
ProfilEinstellungen& AktuellesProfil();

// The default conflict-copy name patterns of the chosen language (texts 534, 3472, 3473, 3474).
std::array<std::string, 4> KopieDateiendungVorgabe();

} // namespace profiles

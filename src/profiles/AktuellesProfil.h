#pragma once
// The current-profile record: one field per key of the profile file (.pas), named after its key
// (umlauts written out: ä→ae, ö→oe, ü→ue, ß→ss), plus the fields a run fills for itself.
// `AktuellesProfil()` is the one record of the process; the profile reader replaces it as a
// whole, the profile editor, the copy preview and the copy run write into it.
//
// Widths follow the stored keys: uint8_t for flags and small integers, int16_t / int32_t for
// counts and numbers, double for dates (local date serials) and seconds, int64_t for byte
// amounts, bool for the check flags of numbered entries.
//
// Some callers know fields under other names; they are the same fields:
//   QuellordnerAktivAnzahl / ZielordnerAktivAnzahl     -> QuellordnerAktiv / ZielordnerAktiv
//   FilterDateienAktivAnzahl / FilterOrdnerAktivAnzahl -> FilterDateienAktiv / FilterOrdnerAktiv
//   LWSchonVorhanden -> LWVerbunden        DiensteAnzahl -> DAnzahl
//   KopierregelTabelle -> KopierversucheTabelle   KopierregelnAktiv -> KopierversucheRegelnAktiv
//   Profilmailprotokoll -> EmailTempLogdatei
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
    uint8_t Kopiermodus = 0;
    uint8_t DateiZippen = 0;
    std::string DateiZippenPW; // in clear
    uint8_t DateiZippenPWvmethode = 0, DateiZippenKompression = 0, DateiZippenKompressionVerfahren = 0,
            NTFSabzweigungspunkte = 0, WOW64deactivate = 0, DateiInZielKopierenOhneUntVerz = 0,
            NichtvorhandeneDatenKopieren = 0, DatenImZielLoeschen = 0, DatenImZielLoeschenWelche = 0,
            DatenInQuelleLoeschen = 0, DatenVerschiebenOrdnerLoeschen = 0,
            DatenVerschiebenOrdnerLoeschenAlle = 0, DateiArchivKopieren = 0, DateiArchivKopierenFiltern = 0,
            GefilterteDatenImZielLoeschen = 0, GefilterteDatenImZielLoeschenWelche = 0,
            SicherungNurBeiArchivAttr = 0, ZieldateiBehandeln = 0, ZieldateiBehandelnZusatzoptionAktiv = 0,
            ZieldateiBehandelnZusatzoptionArt = 0, QuelleZielUeberpruefen = 0, QuelleZielQUeberpruefen = 0,
            QuelleZielZUeberpruefen = 0, QuelleZielUeberpruefenOhneKVS = 0,
            QuelleZielUeberpruefenBeimProfilstart = 0;
    int16_t QZVersuche = 0, QZZeitabstand = 0;
    uint8_t KeineLeerenOrdnerErstellen = 0, DatumUbertragenOrdner = 0, OrdnerAttributeKopieren = 0,
            OrdnerSchreibweiseKopieren = 0, VSS = 0, DateiAttributeKopieren = 0,
            DateiSchreibweiseKopieren = 0, DateiattributeQuelle = 0;
    int32_t DateiattributeQuelleSet = 0, DateiattributeQuelleDel = 0;
    uint8_t DateiattributeZiel = 0;
    int32_t DateiattributeZielSet = 0, DateiattributeZielDel = 0;
    uint8_t Dateiberechtigungen = 0, DateiberechtigungenNeuanlegen = 0, DateiberechtigungenBesitzer = 0,
            DateiberechtigungenBesitzerShowNoError = 0, DatumUbertragenDatei = 0,
            ZieldateiLoeschenBeiFehlermeldungen = 0, DateigroesseUeberwachen = 0,
            DateigroesseUeberwachenAbstand = 0, BinaervergleichAUTO = 0, Binaervergleich = 0,
            BinaervergleichMaxSize = 0;
    int32_t BinaervergleichMaxSizeValue = 0;
    uint8_t Kopierregel_BinaervergleichMethode = 0, Kopierroutine = 0;
    int32_t KopierroutineCbytes = 0;
    int16_t KopierroutineCpause = 0;
    std::string KopierroutineD = kKopierroutineDVorgabe;
    uint8_t KopierroutineAUTO = 0;
    int32_t KopierroutineCLimitKBs = 0;
    uint8_t Kopierversuche = 0;
    int32_t KopierversucheAbstand = 0;
    uint8_t KopierversucheRegelnAktiv = 0; // per run
    std::string KopierversucheRegeln;
    std::vector<KopierversuchRegel> KopierversucheTabelle; // per run; row 0 = general rule
    int32_t KopierversuchNummer = 0;                       // per run
    uint8_t KopierversucheVorgangFortsetzen = 0, Zeitdifferenz = 0;
    double ZeitdifferenzSekunden = 0;
    uint8_t ZeitunterschiedIgnorieren = 0;
    double ZeitunterschiedIgnorierenZeit = 0; // seconds (0 … 86399)
    uint8_t ZipSichern = 0;
    std::string ZipdateiName;
    uint8_t ZipSichernPWaktiv = 0;
    std::string ZipSichernPW; // in clear
    uint8_t ZipSichernPWcrypt = 0, ZipSichernKompression = 0, ZipSichernKompressionVerfahren = 0,
            SicherungGenerationen = 0, SicherungGenerationenTyp = 0;
    int16_t SicherungGenerationenAnzahl = 0, SicherungGenerationenAnzahlTage = 0;
    uint8_t SicherungGenerationenAlteDatenVerwenden = 0, SicherungOrdner = 0, SicherungsordnerReihenfolge = 0,
            OrdnerProQuelleNeuErstellen = 0;
    std::string SicherungName;
    uint8_t SicherungZipSplitten = 0;
    int64_t SicherungZipSplittenGroesse = 0; // bytes
    uint8_t SicherungZipSplittenEinheit = 0, SicherungZipPfadSichern = 0, SicherungZipdateiLoeschen = 0,
            SicherungDateiberechtigungenSpeichern = 0, SicherungAlleQuellenInEineZipdatei = 0,
            SicherungTempordnerAktiv = 0;
    std::string SicherungTempordner;
    uint8_t SicherungLogdateiKopieren = 0, SicherungDifferenziell = 0;
    std::string SicherungDifferenziellPfad;
    uint8_t SicherungDifferenziellHardlink = 0, DateiDatumskonflikt = 0;
    uint8_t ReferenzlisteVorhanden = 0; // per run
    uint8_t QuelleZielBehandeln = 0, SyncInhaltCheck = 0, SyncGroesseCheck = 0, KopieImmerUeberschreiben = 0;
    // [0] KopieDateiendung, [1] KopieDateiendungQ, [2] KopieDateiendungZ, [3] KopieDateiendungU
    std::array<std::string, 4> KopieDateiendung;
    uint8_t QuelleZielKopierenNachfragen = 0, QuelleZielKopierenNachfragenWann = 0,
            QuelleZielKopierenNachfragenTimeout = 0, QuelleZielKopierenNachfragenTimeoutSekunden = 0,
            KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen = 0,
            KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl = 0;
    uint8_t Strukturkonflikt = 0, GegenueberLoeschen = 0, GegenueberLoeschenWO = 0,
            OrdnerGegenueberLoeschen = 0, OrdnerGegenueberLoeschenWO = 0, MasterDatenLoeschen = 0, Master = 0,
            MasterDateiOrdner = 0;

    // ---------------------------------------------------------------- folders ([Quellordner], [Zielordner])
    // Element n holds entry n; the count, not the size, tells how many are valid (an empty list
    // keeps one empty element 0).
    std::vector<std::string> QuellordnerPfad{""};
    std::vector<bool> QuellordnerCheck{false};
    std::vector<uint8_t> QuellordnerOhneUnterordner{0}, QuellordnerOhneDateien{0};
    std::vector<std::string> QuellordnerBenutzer{""}, QuellordnerPasswort{""}; // password in clear
    std::vector<uint8_t> QuellordnerVerbunden{0};                              // per run
    int16_t QuellordnerAnzahl = 0, QuellordnerAktiv = 0;
    std::vector<std::string> ZielordnerPfad{""};
    std::vector<bool> ZielordnerCheck{false};
    std::vector<std::string> ZielordnerBenutzer{""}, ZielordnerPasswort{""};
    std::vector<uint8_t> ZielordnerVerbunden{0}; // per run
    int16_t ZielordnerAnzahl = 0, ZielordnerAktiv = 0;
    uint8_t QuelleImZielErstellen = 0, QuelleImZielErstellenWie = 0, QuelleImZielErstellenInklusiveLW = 0,
            Ordner1zu1Modus = 0, OrdnerHardware = 0;

    // ---------------------------------------------------------------- external actions ([External])
    // [0] profile start, [1] profile end
    std::array<std::string, 2> Aktiv{kExternAktivVorgabe, kExternAktivVorgabe},
        Nr{kExternReihenfolgeVorgabe, kExternReihenfolgeVorgabe};

    // ---------------------------------------------------------------- drive links ([Netzlaufwerk]), from 1
    std::vector<std::string> LW{""};
    std::vector<bool> LWCheck{false};
    std::vector<bool> LWVerbunden{false};                            // per run
    std::vector<std::string> LWOrdner{""}, LWBenutzer{""}, LWPW{""}; // password in clear
    int16_t LWAnzahl = 0;
    uint8_t LWPabbrechen = 0;
    int32_t LWseconds = 0;

    // ---------------------------------------------------------------- services ([Dienste]), [phase][n], n
    // from 1
    std::array<std::vector<bool>, 2> DCheck{std::vector<bool>{false}, std::vector<bool>{false}};
    std::array<std::vector<uint8_t>, 2> DAktion{std::vector<uint8_t>{0}, std::vector<uint8_t>{0}};
    std::array<std::vector<std::string>, 2> D{std::vector<std::string>{""}, std::vector<std::string>{""}};
    std::array<std::vector<std::string>, 2> DAname{std::vector<std::string>{""},
                                                   std::vector<std::string>{""}};
    std::array<std::vector<std::string>, 2> DComp{std::vector<std::string>{""}, std::vector<std::string>{""}};
    std::array<std::vector<std::string>, 2> DCuser{std::vector<std::string>{""},
                                                   std::vector<std::string>{""}};
    std::array<std::vector<std::string>, 2> DCPW{std::vector<std::string>{""}, std::vector<std::string>{""}};
    std::array<std::vector<std::string>, 2> DVorgang{std::vector<std::string>{""},
                                                     std::vector<std::string>{""}};
    std::array<int32_t, 2> DAnzahl{};
    uint8_t ProfilAbbrechen = 0, RASwaehlen = 0;
    std::string RASeintrag;
    int32_t RASsekunden = 0;

    // ---------------------------------------------------------------- chain ([ProfilAusführen])
    std::string Profil; // successor, relative to the profile folder, "/" first, without ".pas"
    uint8_t ProfilNichtStarten = 0, Active = 0;
    uint8_t Tolvane = 0, Timer = 0, Kzeile = 0, Vorschau = 0; // run kinds that follow the chain

    // ---------------------------------------------------------------- programs and scripts
    uint8_t PrgAusfuehrenKopiervorgang = 0, PrgAusfuehrenVorschau = 0, PrgAusfuehrenFilterwizard = 0,
            PrgAusfuehrenVorschauAbarbeiten = 0, PrgAusfuehrenKZ = 0;
    std::string PrgAusfuehrenStartText, PrgAusfuehrenEndeText;
    uint8_t PrgAusfuehrenStartFF = 0, PrgAusfuehrenEndeFF = 0, PrgAusfuehrenProfilBeenden = 0,
            PrgAusfuehrenProfilendeFehler = 0, PrgAusfuehrenWartezeit = 0, PrgAusfuehrenWartezeitBeenden = 0;
    int32_t PrgWartezeit = 0;
    uint8_t ScriptAusfuehrenKopiervorgang = 0, ScriptAusfuehrenVorschau = 0, ScriptAusfuehrenFilterwizard = 0,
            ScriptAusfuehrenVorschauAbarbeiten = 0, ScriptAusfuehrenKZ = 0;
    std::string ScriptAusfuehrenStartText, ScriptAusfuehrenEndeText;
    uint8_t ScriptBeenden = 0;
    int32_t ScriptTimeout = 0;
    uint8_t ScriptProfilAbbrechen = 0, ScriptGUI = 0;

    // ---------------------------------------------------------------- progress and statistics
    uint8_t OrdnergroesseErmitteln = 0, OrdnergroesseErmittelnFehlerAusgeben = 0,
            Opt_OrdnergroesseErmittelnFilterVerwenden = 0, Fortschrittsanzeige = 0,
            KeineAktionenReportfenster = 0, FreienSpeicherplatzErmitteln = 0;

    // ---------------------------------------------------------------- data safety and backup folder
    uint8_t DatenLoeschen = 0;                     // 0 delete, 1 trash, 2 backup folder
    std::string Backupordner;                      // with trailing "/" (or empty)
    std::string BackupordnerLogin, BackupordnerPW; // password in clear
    uint8_t BackupordnerCopyNTFS = 0, BackupordnerUnterordner = 0;
    std::string BackupordnerUnterordnerText;
    std::string BackupordnerAktuell; // per run
    uint8_t BackupZippen = 0;
    std::string BackupZippenDateiname;
    uint8_t BackupordnerGenerationen = 0, BackupordnerGenerationenTyp = 0;
    int16_t BackupordnerGenerationenAnzahl = 0, BackupordnerGenerationenAnzahlTage = 0;
    uint8_t BackupordnerGenerationenEinfach = 0; // per run
    uint8_t BackupordnerWasSichern = 0;          // bits 1 deleted, 2 overwritten, 4 moved, 8 generations

    // ---------------------------------------------------------------- mail and profile log
    uint8_t Email_Versenden = 0;
    std::string Email_Adressen;
    uint8_t Email_Wann_Versenden = 0, Email_Aktionen_Versenden = 0, Email_Versenden_Bei = 0;
    std::string EmailTempLogdatei; // per run
    uint8_t Logdatei = 0, KopierenInLog = 0, LoeschenInLog = 0, FilterInLog = 0, BackupInLog = 0,
            LogStrukturkonflikt = 0, LogDateidatumskonflikt = 0, LogKopieren = 0, LogTempOrdner = 0,
            ProtokolleintragEntfernen = 0;
    int16_t ProtokolleintragEntfernenTage = 0;
    std::string Beschreibung; // lines joined by "\r\n"

    // ---------------------------------------------------------------- file filters ([Filter],
    // [FilterDateien])
    uint8_t DateifilterAktiv = 0; // per run
    std::vector<std::string> FilterDateienText{""};
    std::vector<bool> FilterDateienCheck{false};
    int16_t FilterDateienAnzahl = 0, FilterDateienAktiv = 0;
    uint8_t DateiInkEx = 0;
    std::vector<int32_t> FilterDateienTyp{0}; // per run: 0 name, 1 path, 2 name pattern, 3 path pattern
    uint8_t DateiPlatzhalter = 0, DateiGrossKleinschreibung = 0;
    int32_t TageAnzahl = 0;
    uint8_t TageFiltern = 0, TageFilternArt = 0, TageFilternZeitart = 0;
    std::string TageFilternIntervall; // per run
    uint8_t TageVergleichsdatum = 0, Zeitraum = 0, ZeitraumArt = 0;
    double ZeitraumDatum1 = 0, ZeitraumDatum2 = 0;
    uint8_t ZeitraumVergleichsdatum = 0, DateigroesseFiltern = 0, DateigroesseArt = 0;
    int64_t Dateigroesse = 0; // bytes
    uint8_t DateigroesseTyp = 0, AttributeFiltern = 0;
    int32_t AttributeFilternSet = 0;
    uint8_t AttributeFilternCheckType = 0;

    // ---------------------------------------------------------------- folder filters ([Filter],
    // [FilterOrdner])
    std::vector<std::string> FilterOrdnerText{""};
    std::vector<bool> FilterOrdnerCheck{false};
    int16_t FilterOrdnerAnzahl = 0, FilterOrdnerAktiv = 0; // Aktiv can be -1 (attribute filter alone)
    uint8_t OrdnerInkEx = 0;
    std::vector<int32_t> FilterOrdnerTyp{0}; // per run
    uint8_t OrdnerScannen = 0, Unterordner = 0, OrdnerPlatzhalter = 0, OrdnerGrossKleinschreibung = 0,
            OrdnerZielAnwenden = 0;
    int32_t OrdnerTageAnzahl = 0;
    uint8_t OrdnerTageFiltern = 0, OrdnerTageFilternArt = 0, OrdnerTageFilternZeitart = 0;
    std::string OrdnerTageFilternIntervall; // per run
    uint8_t OrdnerTageVergleichsdatum = 0, OrdnerZeitraum = 0, OrdnerZeitraumArt = 0;
    double OrdnerZeitraumDatum1 = 0, OrdnerZeitraumDatum2 = 0;
    uint8_t OrdnerZeitraumVergleichsdatum = 0, AttributeFilternOrdner = 0;
    int32_t AttributeFilternSetOrdner = 0;
    uint8_t AttributeFilternOrdnerCheckType = 0;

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

#include "profiles/ProfilSchluessel.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace profiles {

namespace {

using P = ProfilEinstellungen;
#define F(m) [](P& p) -> FeldZeiger { return &p.m; }

constexpr const char* O = "Optionen";
constexpr const char* Fi = "Filter";

// "Kopf": the writer's partial write keeps these (copy mode, first copy-option block, folder
// options); everything else is written only by a full write.
const std::vector<Schluessel> kKopieroptionen = {
    {O, "GefilterteDatenImZielLöschen", Art::U8, "0", true, F(GefilterteDatenImZielLoeschen)},
    {O, "GefilterteDatenImZielLöschenWelche", Art::U8, "0", true, F(GefilterteDatenImZielLoeschenWelche)},
    {O, "DatenImZielLöschen", Art::U8, "0", true, F(DatenImZielLoeschen)},
    {O, "DatenImZielLöschenWelche", Art::U8, "0", true, F(DatenImZielLoeschenWelche)},
    {O, "DatenInQuelleLöschen", Art::U8, "0", true, F(DatenInQuelleLoeschen)},
    {O, "DatenVerschiebenOrdnerLöschen", Art::U8, "0", true, F(DatenVerschiebenOrdnerLoeschen)},
    {O, "DatenVerschiebenOrdnerLöschenAlle", Art::U8, "0", true, F(DatenVerschiebenOrdnerLoeschenAlle)},
    {O, "DateiArchivKopieren", Art::U8, "0", true, F(DateiArchivKopieren)},
    {O, "DateiArchivKopierenFiltern", Art::U8, "1", true, F(DateiArchivKopierenFiltern)},
    {O, "SicherungNurBeiArchivAttr", Art::U8, "0", true, F(SicherungNurBeiArchivAttr)},
    {O, "NichtvorhandeneDatenKopieren", Art::U8, "1", true, F(NichtvorhandeneDatenKopieren)},
    {O, "NTFSabzweigungspunkte", Art::U8, "1", true, F(NTFSabzweigungspunkte)},
    {O, "WOW64deactivate", Art::U8, "0", true, F(WOW64deactivate)},
    {O, "DateiInZielKopierenOhneUntVerz", Art::U8, "0", true, F(DateiInZielKopierenOhneUntVerz)},
    {O, "KeineLeerenOrdnerErstellen", Art::U8, "0", true, F(KeineLeerenOrdnerErstellen)},
    {O, "ZieldateiBehandeln", Art::U8, "2", true, F(ZieldateiBehandeln)},
    {O, "ZieldateiBehandelnZusatzoptionAktiv", Art::U8, "0", true, F(ZieldateiBehandelnZusatzoptionAktiv)},
    {O, "ZieldateiBehandelnZusatzoptionArt", Art::U8, "0", true, F(ZieldateiBehandelnZusatzoptionArt)},
    {O, "DateiZippen", Art::U8, "0", true, F(DateiZippen)},
    {O, "DateiZippenPW", Art::Passwort, "", true, F(DateiZippenPW)},
    {O, "DateiZippenPWvmethode", Art::U8, "0", true, F(DateiZippenPWvmethode)},
    {O, "DateiZippenKompression", Art::U8, "6", true, F(DateiZippenKompression)},
    {O, "DateiZippenKompressionVerfahren", Art::U8, "0", true, F(DateiZippenKompressionVerfahren)},
    {O, "SicherungDifferenziell", Art::U8, "0", true, F(SicherungDifferenziell)},
    {O, "SicherungDifferenziellPfad", Art::Text, "", true, F(SicherungDifferenziellPfad)},
    {O, "SicherungDifferenziellHardlink", Art::U8, "0", true, F(SicherungDifferenziellHardlink)},
    {O, "Kopierregel_BinaervergleichMethode", Art::U8, "0", true, F(Kopierregel_BinaervergleichMethode)},
    {O, "VSS", Art::U8, "0", false, F(VSS)},
    {O, "DateiAttributeKopieren", Art::U8, "0", false, F(DateiAttributeKopieren)},
    {O, "DateiSchreibweiseKopieren", Art::U8, "0", false, F(DateiSchreibweiseKopieren)},
    {O, "OrdnerAttributeKopieren", Art::U8, "0", false, F(OrdnerAttributeKopieren)},
    {O, "OrdnerSchreibweiseKopieren", Art::U8, "0", false, F(OrdnerSchreibweiseKopieren)},
    {O, "Dateiberechtigungen", Art::U8, "0", false, F(Dateiberechtigungen)},
    {O, "DateiberechtigungenNeuanlegen", Art::U8, "0", false, F(DateiberechtigungenNeuanlegen)},
    {O, "DateiberechtigungenBesitzer", Art::U8, "0", false, F(DateiberechtigungenBesitzer)},
    {O, "DateiberechtigungenBesitzerShowNoError", Art::U8, "0", false,
     F(DateiberechtigungenBesitzerShowNoError)},
    {O, "BinaervergleichAUTO", Art::U8, "1", false, F(BinaervergleichAUTO)},
    {O, "Binaervergleich", Art::U8, "0", false, F(Binaervergleich)},
    {O, "BinaervergleichMaxSize", Art::U8, "0", false, F(BinaervergleichMaxSize)},
    {O, "BinaervergleichMaxSizeValue", Art::I32, "100", false, F(BinaervergleichMaxSizeValue)},
    {O, "DateigroesseUeberwachen", Art::U8, "0", false, F(DateigroesseUeberwachen)},
    {O, "DateigroesseUeberwachenAbstand", Art::U8, "2", false, F(DateigroesseUeberwachenAbstand)},
    {O, "DatumUbertragenDatei", Art::U8, "0", false, F(DatumUbertragenDatei)},
    {O, "DatumUbertragenOrdner", Art::U8, "0", false, F(DatumUbertragenOrdner)},
    {O, "ZieldateiLoeschenBeiFehlermeldungen", Art::U8, "0", false, F(ZieldateiLoeschenBeiFehlermeldungen)},
    {O, "DateiattributeQuelle", Art::U8, "0", false, F(DateiattributeQuelle)},
    {O, "DateiattributeQuelleSet", Art::I32, "0", false, F(DateiattributeQuelleSet)},
    {O, "DateiattributeQuelleDel", Art::I32, "0", false, F(DateiattributeQuelleDel)},
    {O, "DateiattributeZiel", Art::U8, "0", false, F(DateiattributeZiel)},
    {O, "DateiattributeZielSet", Art::I32, "0", false, F(DateiattributeZielSet)},
    {O, "DateiattributeZielDel", Art::I32, "0", false, F(DateiattributeZielDel)},
    {O, "Kopierroutine", Art::U8, "1", false, F(Kopierroutine)},
    {O, "KopierroutineCbytes", Art::I32, "300000", false, F(KopierroutineCbytes)},
    {O, "KopierroutineCpause", Art::I16, "0", false, F(KopierroutineCpause)},
    {O, "KopierroutineD", Art::TextInv, kKopierroutineDVorgabe, false, F(KopierroutineD)},
    {O, "KopierroutineAUTO", Art::U8, "0", false, F(KopierroutineAUTO)},
    {O, "KopierroutineCLimitKBs", Art::I32, "0", false, F(KopierroutineCLimitKBs)},
    {O, "KopierversucheVorgangFortsetzen", Art::U8, "1", false, F(KopierversucheVorgangFortsetzen)},
    {O, "Kopierversuche", Art::U8, "1", false, F(Kopierversuche)},
    {O, "KopierversucheAbstand", Art::I32, "5", false, F(KopierversucheAbstand)},
    {O, "KopierversucheRegeln", Art::Text, "112,1,1,1", false, F(KopierversucheRegeln)},
    {O, "Zeitdifferenz", Art::U8, "0", true, F(Zeitdifferenz)},
    {O, "ZeitdifferenzSekunden", Art::Zahl, "0", true, F(ZeitdifferenzSekunden)},
    {O, "ZeitunterschiedIgnorieren", Art::U8, "0", true, F(ZeitunterschiedIgnorieren)},
    {O, "ZeitunterschiedIgnorierenZeit", Art::Tageszeit, "380920416666667", true,
     F(ZeitunterschiedIgnorierenZeit)},
    {O, "Dateidatumskonflikt", Art::U8, "0", false, F(DateiDatumskonflikt)},
    {O, "QuelleZielBehandeln", Art::U8, "0", false, F(QuelleZielBehandeln)},
    {O, "QuelleZielKopierenNachfragen", Art::U8, "0", false, F(QuelleZielKopierenNachfragen)},
    {O, "QuelleZielKopierenNachfragenWann", Art::U8, "11", false, F(QuelleZielKopierenNachfragenWann)},
    {O, "QuelleZielKopierenNachfragenTimeout", Art::U8, "0", false, F(QuelleZielKopierenNachfragenTimeout)},
    {O, "QuelleZielKopierenNachfragenTimeoutSekunden", Art::U8, "30", false,
     F(QuelleZielKopierenNachfragenTimeoutSekunden)},
    {O, "KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen", Art::U8, "0", false,
     F(KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen)},
    {O, "KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl", Art::U8, "2", false,
     F(KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl)},
    {O, "KopieImmerÜberschreiben", Art::U8, "0", false, F(KopieImmerUeberschreiben)},
    {O, "KopieDateiendung", Art::Muster, "0", false, F(KopieDateiendung[0])},
    {O, "KopieDateiendungQ", Art::Muster, "1", false, F(KopieDateiendung[1])},
    {O, "KopieDateiendungZ", Art::Muster, "2", false, F(KopieDateiendung[2])},
    {O, "KopieDateiendungU", Art::Muster, "3", false, F(KopieDateiendung[3])},
    {O, "SyncInhaltCheck", Art::U8, "0", false, F(SyncInhaltCheck)},
    {O, "SyncGroesseCheck", Art::U8, "1", false, F(SyncGroesseCheck)},
    {O, "Strukturkonflikt", Art::U8, "0", false, F(Strukturkonflikt)},
    {O, "GegenüberLöschen", Art::U8, "0", false, F(GegenueberLoeschen)},
    {O, "OrdnerGegenüberLöschen", Art::U8, "0", false, F(OrdnerGegenueberLoeschen)},
    {O, "GegenüberLöschenWO", Art::U8, "0", false, F(GegenueberLoeschenWO)},
    {O, "OrdnerGegenüberLöschenWO", Art::U8, "0", false, F(OrdnerGegenueberLoeschenWO)},
    {O, "MasterDatenLöschen", Art::U8, "0", false, F(MasterDatenLoeschen)},
    {O, "Master", Art::U8, "0", false, F(Master)},
    {O, "MasterDateiOrdner", Art::U8, "0", false, F(MasterDateiOrdner)},
    {O, "SicherungGenerationen", Art::U8, "0", false, F(SicherungGenerationen)},
    {O, "SicherungGenerationenTyp", Art::U8, "0", false, F(SicherungGenerationenTyp)},
    {O, "SicherungGenerationenAnzahl", Art::I16, "10", false, F(SicherungGenerationenAnzahl)},
    {O, "SicherungGenerationenAnzahlTage", Art::I16, "14", false, F(SicherungGenerationenAnzahlTage)},
    {O, "SicherungGenerationenAlteDatenVerwenden", Art::U8, "0", false,
     F(SicherungGenerationenAlteDatenVerwenden)},
    {O, "ZipSichern", Art::U8, "0", false, F(ZipSichern)},
    {O, "ZipdateiName", Art::TextFrage, "%p% (yy_mm_dd hh_mm_ss)", false, F(ZipdateiName)},
    {O, "ZipSichernPWaktiv", Art::U8, "0", false, F(ZipSichernPWaktiv)},
    {O, "ZipSichernPW", Art::Passwort, "", false, F(ZipSichernPW)},
    {O, "ZipSichernPWcrypt", Art::U8, "0", false, F(ZipSichernPWcrypt)},
    {O, "ZipSichernKompression", Art::U8, "6", false, F(ZipSichernKompression)},
    {O, "ZipSichernKompressionVerfahren", Art::U8, "0", false, F(ZipSichernKompressionVerfahren)},
    {O, "SicherungOrdner", Art::U8, "0", false, F(SicherungOrdner)},
    {O, "SicherungsordnerReihenfolge", Art::U8, "0", false, F(SicherungsordnerReihenfolge)},
    {O, "SicherungName", Art::TextFrage, "%p% (yy_mm_dd hh_mm_ss)", false, F(SicherungName)},
    {O, "OrdnerProQuelleNeuErstellen", Art::U8, "0", false, F(OrdnerProQuelleNeuErstellen)},
    {O, "SicherungZipSplitten", Art::U8, "0", false, F(SicherungZipSplitten)},
    {O, "SicherungZipSplittenGrösse", Art::Betrag, "100", false, F(SicherungZipSplittenGroesse)},
    {O, "SicherungZipSplittenEinheit", Art::U8, "2", false, F(SicherungZipSplittenEinheit)},
    {O, "SicherungZipPfadSichern", Art::U8, "0", false, F(SicherungZipPfadSichern)},
    {O, "SicherungZipdateiLoeschen", Art::U8, "0", false, F(SicherungZipdateiLoeschen)},
    {O, "SicherungDateiberechtigungenSpeichern", Art::U8, "0", false,
     F(SicherungDateiberechtigungenSpeichern)},
    {O, "SicherungAlleQuellenInEineZipdatei", Art::U8, "1", false, F(SicherungAlleQuellenInEineZipdatei)},
    {O, "SicherungTempordnerAktiv", Art::U8, "0", false, F(SicherungTempordnerAktiv)},
    {O, "SicherungTempordner", Art::Text, "%TEMP%", false, F(SicherungTempordner)},
    {O, "SicherungLogdateiKopieren", Art::U8, "0", false, F(SicherungLogdateiKopieren)},
};

const std::vector<Schluessel> kWeitere = {
    // folder options
    {O, "QuelleImZielErstellen", Art::U8, "0", true, F(QuelleImZielErstellen)},
    {O, "QuelleImZielErstellenWie", Art::U8, "0", true, F(QuelleImZielErstellenWie)},
    {O, "QuelleImZielErstellenInklusiveLW", Art::U8, "0", true, F(QuelleImZielErstellenInklusiveLW)},
    {O, "Ordner1zu1Modus", Art::U8, "0", true, F(Ordner1zu1Modus)},
    {O, "QuelleZielÜberprüfen", Art::U8, "0", true, F(QuelleZielUeberpruefen)},
    {O, "QuelleZielQÜberprüfen", Art::U8, "1", true, F(QuelleZielQUeberpruefen)},
    {O, "QuelleZielZÜberprüfen", Art::U8, "1", true, F(QuelleZielZUeberpruefen)},
    {O, "QuelleZielÜberprüfenOhneKVS", Art::U8, "0", true, F(QuelleZielUeberpruefenOhneKVS)},
    {O, "QuelleZielÜberpruefenBeimProfilstart", Art::U8, "0", true, F(QuelleZielUeberpruefenBeimProfilstart)},
    {O, "QZVersuche", Art::I16, "10", true, F(QZVersuche)},
    {O, "QZZeitabstand", Art::I16, "500", true, F(QZZeitabstand)},
    {O, "OrdnerHardware", Art::U8, "0", true, F(OrdnerHardware)},
    // folder filters
    {Fi, "OrdnerPlatzhalter", Art::U8, "0", false, F(OrdnerPlatzhalter)},
    {Fi, "OrdnerGrossKleinschreibung", Art::U8, "0", false, F(OrdnerGrossKleinschreibung)},
    {Fi, "OrdnerInkEx", Art::U8, "1", false, F(OrdnerInkEx)},
    {Fi, "OrdnerScannen", Art::U8, "0", false, F(OrdnerScannen)},
    {Fi, "OrdnerZielAnwenden", Art::U8, "0", false, F(OrdnerZielAnwenden)},
    {Fi, "Unterordner", Art::U8, "0", false, F(Unterordner)},
    {Fi, "AttributeFilternOrdner", Art::U8, "0", false, F(AttributeFilternOrdner)},
    {Fi, "AttributeFilternSetOrdner", Art::I32, "0", false, F(AttributeFilternSetOrdner)},
    {Fi, "AttributeFilternOrdnerCheckType", Art::U8, "0", false, F(AttributeFilternOrdnerCheckType)},
    {Fi, "OrdnerTageAnzahl", Art::I32, "0", false, F(OrdnerTageAnzahl)},
    {Fi, "OrdnerTageFiltern", Art::U8, "0", false, F(OrdnerTageFiltern)},
    {Fi, "OrdnerTageFilternArt", Art::U8, "0", false, F(OrdnerTageFilternArt)},
    {Fi, "OrdnerTageFilternZeitart", Art::U8, "3", false, F(OrdnerTageFilternZeitart)},
    {Fi, "OrdnerTageVergleichsdatum", Art::U8, "1", false, F(OrdnerTageVergleichsdatum)},
    {Fi, "OrdnerZeitraum", Art::U8, "0", false, F(OrdnerZeitraum)},
    {Fi, "OrdnerZeitraumArt", Art::U8, "0", false, F(OrdnerZeitraumArt)},
    {Fi, "OrdnerZeitraumDatum1", Art::Datum, "", false, F(OrdnerZeitraumDatum1)},
    {Fi, "OrdnerZeitraumDatum2", Art::Datum, "", false, F(OrdnerZeitraumDatum2)},
    {Fi, "OrdnerZeitraumVergleichsdatum", Art::U8, "1", false, F(OrdnerZeitraumVergleichsdatum)},
    // file filters
    {Fi, "DateiPlatzhalter", Art::U8, "0", false, F(DateiPlatzhalter)},
    {Fi, "DateiGrossKleinschreibung", Art::U8, "0", false, F(DateiGrossKleinschreibung)},
    {Fi, "DateiInkEx", Art::U8, "1", false, F(DateiInkEx)},
    {Fi, "AttributeFiltern", Art::U8, "0", false, F(AttributeFiltern)},
    {Fi, "AttributeFilternSet", Art::I32, "0", false, F(AttributeFilternSet)},
    {Fi, "AttributeFilternCheckType", Art::U8, "0", false, F(AttributeFilternCheckType)},
    {Fi, "TageAnzahl", Art::I32, "0", false, F(TageAnzahl)},
    {Fi, "TageFiltern", Art::U8, "0", false, F(TageFiltern)},
    {Fi, "TageFilternArt", Art::U8, "0", false, F(TageFilternArt)},
    {Fi, "TageFilternZeitart", Art::U8, "3", false, F(TageFilternZeitart)},
    {Fi, "TageVergleichsdatum", Art::U8, "0", false, F(TageVergleichsdatum)},
    {Fi, "Zeitraum", Art::U8, "0", false, F(Zeitraum)},
    {Fi, "ZeitraumArt", Art::U8, "0", false, F(ZeitraumArt)},
    {Fi, "ZeitraumDatum1", Art::Datum, "", false, F(ZeitraumDatum1)},
    {Fi, "ZeitraumDatum2", Art::Datum, "", false, F(ZeitraumDatum2)},
    {Fi, "ZeitraumVergleichsdatum", Art::U8, "0", false, F(ZeitraumVergleichsdatum)},
    {Fi, "DateigrößeFiltern", Art::U8, "0", false, F(DateigroesseFiltern)},
    {Fi, "DateigrößeArt", Art::U8, "0", false, F(DateigroesseArt)},
    {Fi, "Dateigröße", Art::Betrag, "0", false, F(Dateigroesse)},
    {Fi, "DateigrößeTyp", Art::U8, "0", false, F(DateigroesseTyp)},
    // progress and statistics
    {O, "Fortschrittsanzeige", Art::U8, "1", false, F(Fortschrittsanzeige)},
    {O, "KeineAktionenReportfenster", Art::U8, "1", false, F(KeineAktionenReportfenster)},
    {O, "OrdnergrößeErmitteln", Art::U8, "0", false, F(OrdnergroesseErmitteln)},
    {O, "Opt_OrdnergrößeErmittelnFilterVerwenden", Art::U8, "0", false,
     F(Opt_OrdnergroesseErmittelnFilterVerwenden)},
    {O, "OrdnergrößeErmittelnFehlerAusgeben", Art::U8, "0", false, F(OrdnergroesseErmittelnFehlerAusgeben)},
    {O, "FreienSpeicherplatzErmitteln", Art::U8, "0", false, F(FreienSpeicherplatzErmitteln)},
    // drive links, external actions, services
    {"Netzlaufwerk", "LWPabbrechen", Art::U8, "1", false, F(LWPabbrechen)},
    {"Netzlaufwerk", "LWseconds", Art::I32, "0", false, F(LWseconds)},
    {"External", "Aktiv0", Art::Text, kExternAktivVorgabe, false, F(Aktiv[0])},
    {"External", "Nr0", Art::Text, kExternReihenfolgeVorgabe, false, F(Nr[0])},
    {"External", "Aktiv1", Art::Text, kExternAktivVorgabe, false, F(Aktiv[1])},
    {"External", "Nr1", Art::Text, kExternReihenfolgeVorgabe, false, F(Nr[1])},
    {"Dienste", "ProfilAbbrechen", Art::U8, "0", false, F(ProfilAbbrechen)},
    // data safety and backup folder
    {O, "DatenLöschen", Art::U8, "2", false, F(DatenLoeschen)},
    {O, "Backupordner", Art::Text, "%SystemDrive%/TolvaneBackup/%P%", false, F(Backupordner)},
    {O, "BackupordnerLogin", Art::Text, "", false, F(BackupordnerLogin)},
    {O, "BackupordnerPW", Art::Passwort, "", false, F(BackupordnerPW)},
    {O, "BackupordnerCopyNTFS", Art::U8, "0", false, F(BackupordnerCopyNTFS)},
    {O, "BackupordnerUnterordner", Art::U8, "1", false, F(BackupordnerUnterordner)},
    {O, "BackupordnerUnterordnerText", Art::Text, "yymmdd_hhnnss", false, F(BackupordnerUnterordnerText)},
    {O, "BackupordnerWasSichern", Art::U8, "7", false, F(BackupordnerWasSichern)},
    {O, "BackupZippen", Art::U8, "0", false, F(BackupZippen)},
    {O, "BackupZippenDateiname", Art::Text, "yymmdd hhnnss", false, F(BackupZippenDateiname)},
    {O, "BackupordnerGenerationen", Art::U8, "0", false, F(BackupordnerGenerationen)},
    {O, "BackupordnerGenerationenTyp", Art::U8, "0", false, F(BackupordnerGenerationenTyp)},
    {O, "BackupordnerGenerationenAnzahl", Art::I16, "10", false, F(BackupordnerGenerationenAnzahl)},
    {O, "BackupordnerGenerationenAnzahlTage", Art::I16, "14", false, F(BackupordnerGenerationenAnzahlTage)},
    // dial-up
    {O, "RASwählen", Art::U8, "0", false, F(RASwaehlen)},
    {O, "RASeintrag", Art::Text, "0", false, F(RASeintrag)},
    {O, "RASsekunden", Art::I32, "0", false, F(RASsekunden)},
    // programs before and after the profile
    {O, "PrgAusführenKopiervorgang", Art::U8, "0", false, F(PrgAusfuehrenKopiervorgang)},
    {O, "PrgAusführenVorschau", Art::U8, "0", false, F(PrgAusfuehrenVorschau)},
    {O, "PrgAusführenFilterwizard", Art::U8, "0", false, F(PrgAusfuehrenFilterwizard)},
    {O, "PrgAusführenVorschauAbarbeiten", Art::U8, "0", false, F(PrgAusfuehrenVorschauAbarbeiten)},
    {O, "PrgAusführenKZ", Art::U8, "0", false, F(PrgAusfuehrenKZ)},
    {O, "PrgAusführenStartText", Art::Text, "", false, F(PrgAusfuehrenStartText)},
    {O, "PrgAusführenEndeText", Art::Text, "", false, F(PrgAusfuehrenEndeText)},
    {O, "PrgAusführenStartFF", Art::U8, "1", false, F(PrgAusfuehrenStartFF)},
    {O, "PrgAusführenEndeFF", Art::U8, "1", false, F(PrgAusfuehrenEndeFF)},
    {O, "PrgAusführenProfilBeenden", Art::U8, "1", false, F(PrgAusfuehrenProfilBeenden)},
    {O, "PrgAusführenProfilendeFehler", Art::U8, "0", false, F(PrgAusfuehrenProfilendeFehler)},
    {O, "PrgWartezeit", Art::I32, "0", false, F(PrgWartezeit)},
    {O, "PrgAusführenWartezeit", Art::U8, "0", false, F(PrgAusfuehrenWartezeit)},
    {O, "PrgAusführenWartezeitBeenden", Art::U8, "0", false, F(PrgAusfuehrenWartezeitBeenden)},
    // scripts before and after the profile
    {O, "ScriptAusführenKopiervorgang", Art::U8, "0", false, F(ScriptAusfuehrenKopiervorgang)},
    {O, "ScriptAusführenVorschau", Art::U8, "0", false, F(ScriptAusfuehrenVorschau)},
    {O, "ScriptAusführenFilterwizard", Art::U8, "0", false, F(ScriptAusfuehrenFilterwizard)},
    {O, "ScriptAusführenVorschauAbarbeiten", Art::U8, "0", false, F(ScriptAusfuehrenVorschauAbarbeiten)},
    {O, "ScriptAusführenKZ", Art::U8, "0", false, F(ScriptAusfuehrenKZ)},
    {O, "ScriptAusführenStartText", Art::Text, "", false, F(ScriptAusfuehrenStartText)},
    {O, "ScriptAusführenEndeText", Art::Text, "", false, F(ScriptAusfuehrenEndeText)},
    {O, "ScriptBeenden", Art::U8, "0", false, F(ScriptBeenden)},
    {O, "ScriptTimeout", Art::I32, "10", false, F(ScriptTimeout)},
    {O, "ScriptGUI", Art::U8, "1", false, F(ScriptGUI)},
    {O, "ScriptProfilAbbrechen", Art::U8, "0", false, F(ScriptProfilAbbrechen)},
    // description
    {"Allgemein", "Beschreibung", Art::TextZeilen, "", false, F(Beschreibung)},
    // profile log and mail
    {O, "Logdatei", Art::U8, "0", false, F(Logdatei)},
    {O, "FilterInLog", Art::U8, "0", false, F(FilterInLog)},
    {O, "KopierenInLog", Art::U8, "0", false, F(KopierenInLog)},
    {O, "LöschenInLog", Art::U8, "0", false, F(LoeschenInLog)},
    {O, "BackupInLog", Art::U8, "0", false, F(BackupInLog)},
    {O, "LogDateidatumskonflikt", Art::U8, "0", false, F(LogDateidatumskonflikt)},
    {O, "LogStrukturkonflikt", Art::U8, "0", false, F(LogStrukturkonflikt)},
    {O, "LogKopieren", Art::U8, "0", false, F(LogKopieren)},
    {O, "LogTempOrdner", Art::U8, "0", false, F(LogTempOrdner)},
    {O, "ProtokolleintragEntfernen", Art::U8, "0", false, F(ProtokolleintragEntfernen)},
    {O, "ProtokolleintragEntfernenTage", Art::I16, "30", false, F(ProtokolleintragEntfernenTage)},
    {O, "Email_Versenden", Art::U8, "0", false, F(Email_Versenden)},
    {O, "Email_Adressen", Art::Text, "", false, F(Email_Adressen)},
    {O, "Email_Wann_Versenden", Art::U8, "0", false, F(Email_Wann_Versenden)},
    {O, "Email_Aktionen_Versenden", Art::U8, "0", false, F(Email_Aktionen_Versenden)},
    {O, "Email_Versenden_Bei", Art::U8, "0", false, F(Email_Versenden_Bei)},
};

#undef F

// A value stored in the raw form starts with this character. Only values that the quote
// encoding would damage (they hold the replacement character themselves) are stored raw.
constexpr char kRoh = '|';

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

} // namespace

const std::vector<Schluessel>& KopieroptionSchluessel() {
    return kKopieroptionen;
}
const std::vector<Schluessel>& WeitereSchluessel() {
    return kWeitere;
}

std::string KodiereFrage(const std::string& value, const std::string& ersatz) {
    if (value.find(ersatz) != std::string::npos || (!value.empty() && value[0] == kRoh)) return kRoh + value;
    return ReplaceAll(value, "\"", ersatz);
}

std::string DekodiereFrage(const std::string& stored, const std::string& ersatz) {
    if (!stored.empty() && stored[0] == kRoh) return stored.substr(1);
    return ReplaceAll(stored, ersatz, "\"");
}

std::string KodiereZeilen(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r') {
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += "°^";
        } else if (value[i] == '\n') {
            out += "°^";
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string DekodiereZeilen(const std::string& stored) {
    return ReplaceAll(stored, "°^", "\r\n");
}

bool ParseZahl(std::string_view text, double& out) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    const bool plus = !t.empty() && t.front() == '+';
    size_t i = plus || (!t.empty() && t.front() == '-') ? 1 : 0;
    size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i, ++digits;
    const size_t punkt = i;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++digits;
    }
    if (digits == 0 || i != t.size()) return false;
    const bool dezimal = punkt < t.size();
    if (plus) t.remove_prefix(1);
    if (!dezimal) {
        // No decimal sign: the text as it stands.
        const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        return r.ec == std::errc() && std::isfinite(out);
    }
    std::string s(t);
    s[punkt - (plus ? 1 : 0)] = '.';
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && std::isfinite(out);
}

std::string ZahlText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace profiles

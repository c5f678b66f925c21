/*
 * Ties the controls of the profile editor to the fields of a ProfilEinstellungen record and
 * converts between what a control shows and what the record stores. One constant table carries the
 * bindings; the lookups walk it from top to bottom and hand out a view of it or pointers into it,
 * so where several rows fit, the table order decides which comes first. The remaining functions
 * are conversions that share no state, largely in pairs: a Laden function goes from record to
 * control, its Sammeln function goes back. Where a control yields no usable value, the number and
 * option collectors return nullopt and leave the caller to deal with it.
 */
#include "ui/profileeditor/PEBindung.h"

#include "platform/Trim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace PEBindung {

namespace {

using P = profiles::ProfilEinstellungen;
// Makes a lambda without captures that takes a record and returns the address of one of its
// members as a FeldZeiger. The row thus stores a way to reach the field, not a pointer into one
// particular record, and the same row serves whichever record is passed in. Nested members and
// array elements work too, as in FELD(Dateikonflikt.KopieDateiendung[0]). Several rows may name
// the same field; they then differ in the bit that follows it, as the three QuelleSet rows do with
// 1, 2 and 32.
#define FELD(m) [](P& p) -> profiles::FeldZeiger { return &p.m; }

// clang-format off
const Zeile kTabelle[] = {
    {1, 0, -1, "frmPE", Art::Sonder, "frmPE.m_sProfilname", nullptr, 0, "", "", false},
    {2, 0, 2, "txtProfildateiname", Art::Sonder, "frmPE.m_sProfilname", nullptr, 0, "", "", false},
    {3, 0, 2, "txtProfilordner", Art::Sonder, "frmPE.m_sProfilpfad", nullptr, 0, "", "", false},
    {4, 0, 2, "picProfilsymbol", Art::Sonder, "the profile's icon file", nullptr, 0, "", "", false},
    {5, 2, 0, "optKopierModus", Art::Option, "Allgemein/Kopiermodus", FELD(Kopiermodus), 6, "", "", false},
    {6, 18, 16, "chkOptKopierregeln(2)", Art::Haken, "Optionen/DateiZippen", FELD(DateiZippen.Aktiv), 0, "", "", false},
    {7, 19, 16, "txtSicherungZipPW(1)", Art::Text, "Optionen/DateiZippenPW", FELD(DateiZippen.PW), 0, "", "", false},
    {8, 20, 16, "cboSicherungKomprimierungVerschluesselungsmethode(1)", Art::Index, "Optionen/DateiZippenPWvmethode", FELD(DateiZippen.PWvmethode), 0, "", "", false},
    {9, 21, 16, "cboSicherungKomprimierung(1)", Art::Stufe, "Optionen/DateiZippenKompression", FELD(DateiZippen.Kompression), 0, "", "", false},
    {10, 22, 16, "cboSicherungKomprimierungsverfahren(1)", Art::Index, "Optionen/DateiZippenKompressionVerfahren", FELD(DateiZippen.KompressionVerfahren), 0, "", "", false},
    {11, 16, 16, "chkOptKopierregeln(10)", Art::Haken, "Optionen/GefilterteDatenImZielLöschen", FELD(Kopierregeln.GefilterteDatenImZielLoeschen), 0, "", "", false},
    {12, 17, 16, "cboStandard(2)", Art::Index, "Optionen/GefilterteDatenImZielLöschenWelche", FELD(Kopierregeln.GefilterteDatenImZielLoeschenWelche), 0, "", "", false},
    {13, 8, 16, "chkOptKopierregeln(9)", Art::Haken, "Optionen/DatenImZielLöschen", FELD(Kopierregeln.DatenImZielLoeschen), 0, "", "", false},
    {14, 9, 16, "cboStandard(1)", Art::Index, "Optionen/DatenImZielLöschenWelche", FELD(Kopierregeln.DatenImZielLoeschenWelche), 0, "", "", false},
    {15, 13, 16, "chkOptKopierregeln(6)", Art::Haken, "Optionen/DateiArchivKopieren", FELD(Kopierregeln.DateiArchivKopieren), 0, "", "", false},
    {16, 14, 16, "chkOptKopierregeln(14)", Art::Haken, "Optionen/DateiArchivKopierenFiltern", FELD(Kopierregeln.DateiArchivKopierenFiltern), 0, "", "", false},
    {17, 15, 3, "chkSicherungNurBeiArchivattribut", Art::Haken, "Optionen/SicherungNurBeiArchivAttr", FELD(Sicherung.NurBeiArchivAttr), 0, "", "", false},
    {18, 10, 16, "chkOptKopierregeln(3)", Art::Haken, "Optionen/DatenInQuelleLöschen", FELD(Kopierregeln.DatenInQuelleLoeschen), 0, "", "", false},
    {19, 11, 16, "chkOptKopierregeln(4)", Art::Haken, "Optionen/DatenVerschiebenOrdnerLöschen", FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschen), 0, "", "", false},
    {20, 12, 16, "chkOptKopierregeln(5)", Art::Haken, "Optionen/DatenVerschiebenOrdnerLöschenAlle", FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle), 0, "", "", false},
    {21, 6, 16, "chkOptKopierregeln(0)", Art::Haken, "Optionen/NichtvorhandeneDatenKopieren", FELD(Kopierregeln.NichtvorhandeneDatenKopieren), 0, "", "", false},
    {22, 3, 16, "chkOptKopierregeln(1)", Art::Haken, "Optionen/NTFSabzweigungspunkte", FELD(Kopierregeln.NTFSabzweigungspunkte), 0, "", "", false},
    {23, 4, 16, "chkOptKopierregeln(16)", Art::Haken, "Optionen/WOW64deactivate", FELD(Kopierregeln.WOW64deactivate), 0, "", "", false},
    {24, 7, 10, "chkOptKeineLeerenOrdnerErstellen", Art::Haken, "Optionen/KeineLeerenOrdnerErstellen", FELD(Ordneroptionen.KeineLeerenOrdnerErstellen), 0, "", "", false},
    {25, 5, 16, "chkOptKopierregeln(11)", Art::Haken, "Optionen/DateiInZielKopierenOhneUntVerz", FELD(Kopierregeln.DateiInZielKopierenOhneUntVerz), 0, "", "", false},
    {26, 26, 16, "optKopierregel", Art::Option, "Optionen/ZieldateiBehandeln", FELD(ZieldateiBehandeln.Art), 6, "", "", false},
    {27, 27, 16, "qxFrame1(65)", Art::Rahmen, "Optionen/ZieldateiBehandelnZusatzoptionAktiv", FELD(ZieldateiBehandeln.ZusatzoptionAktiv), 0, "", "", false},
    {28, 28, 16, "optKopierregelZusatz", Art::Option, "Optionen/ZieldateiBehandelnZusatzoptionArt", FELD(ZieldateiBehandeln.ZusatzoptionArt), 4, "", "", false},
    {29, 23, 3, "chkSicherungDifferenziell", Art::Haken, "Optionen/SicherungDifferenziell", FELD(Sicherung.Differenziell.Aktiv), 0, "", "", false},
    {30, 24, 3, "txtSicherungPfadVollsicherung", Art::Text, "Optionen/SicherungDifferenziellPfad", FELD(Sicherung.Differenziell.Pfad), 0, "", "", false},
    {31, 25, 3, "chkSicherungDifferenziellHardlink", Art::Haken, "Optionen/SicherungDifferenziellHardlink", FELD(Sicherung.Differenziell.Hardlink), 0, "", "", false},
    {32, 29, 16, "qxFrame1(67)", Art::Rahmen, "Optionen/Zeitdifferenz", FELD(ZieldateiBehandeln.Zeitdifferenz), 0, "", "", false},
    {33, 30, 16, "dtpAlle(1)", Art::Sekunden, "Optionen/ZeitdifferenzSekunden", FELD(ZieldateiBehandeln.ZeitdifferenzSekunden), 0, "", "", false},
    {34, 31, 16, "qxFrame1(66)", Art::Rahmen, "Optionen/ZeitunterschiedIgnorieren", FELD(ZieldateiBehandeln.ZeitunterschiedIgnorieren), 0, "", "", false},
    {35, 32, 16, "dtpAlle(0)", Art::Sekunden, "Optionen/ZeitunterschiedIgnorierenZeit", FELD(ZieldateiBehandeln.ZeitunterschiedIgnorierenZeit), 0, "", "", false},
    {36, 33, 4, "optVergleichsmethodeRegel", Art::Option, "Optionen/Kopierregel_BinaervergleichMethode", FELD(ZieldateiBehandeln.Kopierregel_BinaervergleichMethode), 4, "", "", false},
    {37, 43, 10, "chkDatumÜbertragenOrdner", Art::Haken, "Optionen/DatumUbertragenOrdner", FELD(Ordneroptionen.DatumUbertragenOrdner), 0, "", "", false},
    {38, 34, 10, "qxFrame1(81)", Art::Rahmen, "Optionen/QuelleZielÜberprüfen", FELD(QuelleZielUeberpruefen.Aktiv), 0, "", "", false},
    {39, 35, 10, "chkOptQuelleZielUeberpruefen(0)", Art::Haken, "Optionen/QuelleZielQÜberprüfen", FELD(QuelleZielUeberpruefen.QUeberpruefen), 0, "", "", false},
    {40, 36, 10, "chkOptQuelleZielUeberpruefen(1)", Art::Haken, "Optionen/QuelleZielZÜberprüfen", FELD(QuelleZielUeberpruefen.ZUeberpruefen), 0, "", "", false},
    {41, 37, 10, "chkOptQuelleZielUeberpruefen(2)", Art::Haken, "Optionen/QuelleZielÜberprüfenOhneKVS", FELD(QuelleZielUeberpruefen.OhneKVS), 0, "", "", false},
    {42, 38, 10, "chkOptQuelleZielUeberpruefen(3)", Art::Haken, "Optionen/QuelleZielÜberpruefenBeimProfilstart", FELD(QuelleZielUeberpruefen.BeimProfilstart), 0, "", "", false},
    {43, 39, 10, "txtVersuche", Art::Zahl16, "Optionen/QZVersuche", FELD(QuelleZielUeberpruefen.Versuche), 0, "", "0", false},
    {44, 40, 10, "txtZeitabstand", Art::Zahl16, "Optionen/QZZeitabstand", FELD(QuelleZielUeberpruefen.Zeitabstand), 0, "", "0", false},
    {45, 44, 4, "chkOptStandard(13)", Art::Haken, "Optionen/VSS", FELD(Dateioptionen.VSS), 0, "", "", false},
    {46, 45, 4, "chkOptStandard(14)", Art::Haken, "Optionen/DateiAttributeKopieren", FELD(Dateioptionen.DateiAttributeKopieren), 0, "", "", false},
    {47, 46, 4, "chkOptStandard(15)", Art::Haken, "Optionen/DateiSchreibweiseKopieren", FELD(Dateioptionen.DateiSchreibweiseKopieren), 0, "", "", false},
    {48, 41, 10, "chkOptOrdnerAttributeKopieren", Art::Haken, "Optionen/OrdnerAttributeKopieren", FELD(Ordneroptionen.OrdnerAttributeKopieren), 0, "", "", false},
    {49, 42, 10, "chkOptOrdnerGrossKleinschreibungKopieren", Art::Haken, "Optionen/OrdnerSchreibweiseKopieren", FELD(Ordneroptionen.OrdnerSchreibweiseKopieren), 0, "", "", false},
    {50, 55, 4, "chkOptStandard(16)", Art::Haken, "Optionen/DatumUbertragenDatei", FELD(Dateioptionen.DatumUbertragenDatei), 0, "", "", false},
    {51, 56, 4, "chkOptStandard(18)", Art::Haken, "Optionen/ZieldateiLoeschenBeiFehlermeldungen", FELD(Dateioptionen.ZieldateiLoeschenBeiFehlermeldungen), 0, "", "", false},
    {52, 57, 4, "chkOptStandard(17)", Art::Haken, "Optionen/DateigroesseUeberwachen", FELD(Dateioptionen.DateigroesseUeberwachen), 0, "", "", false},
    {53, 58, 4, "stbAlle(2)", Art::Zahl8, "Optionen/DateigroesseUeberwachenAbstand", FELD(Dateioptionen.DateigroesseUeberwachenAbstand), 0, "", "", false},
    {54, 47, 4, "chkOptStandard(12)", Art::Haken, "Optionen/BinaervergleichAUTO", FELD(Binaervergleich.AUTO), 0, "", "", false},
    {55, 48, 4, "chkOptStandard(10)", Art::Haken, "Optionen/Binaervergleich", FELD(Binaervergleich.Aktiv), 0, "", "", false},
    {56, 49, 4, "chkOptStandard(11)", Art::Haken, "Optionen/BinaervergleichMaxSize", FELD(Binaervergleich.MaxSize), 0, "", "", false},
    {57, 50, 4, "stbAlle(3)", Art::Zahl32, "Optionen/BinaervergleichMaxSizeValue", FELD(Binaervergleich.MaxSizeValue), 0, "", "", false},
    {58, 73, 4, "optKopierroutine", Art::OptionBehalten, "Optionen/Kopierroutine", FELD(Kopierroutine.Art), 4, "", "", false},
    {59, 76, 4, "stbAlle(4)", Art::Zahl32, "Optionen/KopierroutineCbytes", FELD(Kopierroutine.Cbytes), 0, "", "300000", true},
    {60, 77, 4, "stbAlle(5)", Art::Zahl16, "Optionen/KopierroutineCpause", FELD(Kopierroutine.Cpause), 0, "", "0", true},
    {61, 75, 4, "txtKopierroutineD", Art::Text, "Optionen/KopierroutineD", FELD(Kopierroutine.D), 0, "", "", false},
    {62, 74, 4, "chkOptStandard(9)", Art::Haken, "Optionen/KopierroutineAUTO", FELD(Kopierroutine.AUTO), 0, "", "", false},
    {63, 78, 4, "stbAlle(14)", Art::Zahl32, "Optionen/KopierroutineCLimitKBs", FELD(Kopierroutine.CLimitKBs), 0, "", "0", true},
    {64, 80, 4, "stbAlle(7)", Art::Zahl32, "Optionen/KopierversucheAbstand", FELD(Kopierversuche.Abstand), 0, "", "", false},
    {65, 79, 4, "stbAlle(6)", Art::Zahl8, "Optionen/Kopierversuche", FELD(Kopierversuche.Anzahl), 0, "", "", false},
    {66, 81, 4, "txtKopierversuche", Art::Versuche, "Optionen/KopierversucheRegeln", FELD(Kopierversuche.Regeln), 0, "", "", false},
    {67, 82, 4, "chkOptStandard(19)", Art::Haken, "Optionen/KopierversucheVorgangFortsetzen", FELD(Kopierversuche.VorgangFortsetzen), 0, "", "", false},
    {68, 51, 16, "chkOptKopierregeln(7)", Art::Haken, "Optionen/Dateiberechtigungen", FELD(Dateiberechtigungen.Aktiv), 0, "", "", false},
    {69, 0, 16, "chkOptKopierregeln(8)", Art::Freigabe, "Optionen/Dateiberechtigungen", nullptr, 0, "", "", false},
    {70, 0, 16, "chkOptKopierregeln(12)", Art::Freigabe, "Optionen/Dateiberechtigungen", nullptr, 0, "", "", false},
    {71, 0, 16, "chkOptKopierregeln(13)", Art::Freigabe, "Optionen/Dateiberechtigungen", nullptr, 0, "", "", false},
    {72, 52, 16, "chkOptKopierregeln(8)", Art::Haken, "Optionen/DateiberechtigungenNeuanlegen", FELD(Dateiberechtigungen.Neuanlegen), 0, "", "", false},
    {73, 53, 16, "chkOptKopierregeln(12)", Art::Haken, "Optionen/DateiberechtigungenBesitzer", FELD(Dateiberechtigungen.Besitzer), 0, "", "", false},
    {74, 54, 16, "chkOptKopierregeln(13)", Art::Haken, "Optionen/DateiberechtigungenBesitzerShowNoError", FELD(Dateiberechtigungen.BesitzerShowNoError), 0, "", "", false},
    {75, 59, 4, "qxFrame1(63)", Art::Rahmen, "Optionen/DateiattributeQuelle", FELD(Dateiattribute.Quelle), 0, "", "", false},
    {76, 60, 4, "chk_DateiattributeQuelleReadOnly(0)", Art::Bit, "Optionen/DateiattributeQuelleSet", FELD(Dateiattribute.QuelleSet), 1, "", "", false},
    {77, 61, 4, "chk_DateiattributeQuelleHidden(0)", Art::Bit, "Optionen/DateiattributeQuelleSet", FELD(Dateiattribute.QuelleSet), 2, "", "", false},
    {78, 62, 4, "chk_DateiattributeQuelleArchiv(0)", Art::Bit, "Optionen/DateiattributeQuelleSet", FELD(Dateiattribute.QuelleSet), 32, "", "", false},
    {79, 63, 4, "chk_DateiattributeQuelleReadOnly(1)", Art::Bit, "Optionen/DateiattributeQuelleDel", FELD(Dateiattribute.QuelleDel), 1, "", "", false},
    {80, 64, 4, "chk_DateiattributeQuelleHidden(1)", Art::Bit, "Optionen/DateiattributeQuelleDel", FELD(Dateiattribute.QuelleDel), 2, "", "", false},
    {81, 65, 4, "chk_DateiattributeQuelleArchiv(1)", Art::Bit, "Optionen/DateiattributeQuelleDel", FELD(Dateiattribute.QuelleDel), 32, "", "", false},
    {82, 66, 4, "qxFrame1(64)", Art::Rahmen, "Optionen/DateiattributeZiel", FELD(Dateiattribute.Ziel), 0, "", "", false},
    {83, 67, 4, "chk_DateiattributeZielReadOnly(0)", Art::Bit, "Optionen/DateiattributeZielSet", FELD(Dateiattribute.ZielSet), 1, "", "", false},
    {84, 68, 4, "chk_DateiattributeZielHidden(0)", Art::Bit, "Optionen/DateiattributeZielSet", FELD(Dateiattribute.ZielSet), 2, "", "", false},
    {85, 69, 4, "chk_DateiattributeZielArchiv(0)", Art::Bit, "Optionen/DateiattributeZielSet", FELD(Dateiattribute.ZielSet), 32, "", "", false},
    {86, 70, 4, "chk_DateiattributeZielReadOnly(1)", Art::Bit, "Optionen/DateiattributeZielDel", FELD(Dateiattribute.ZielDel), 1, "", "", false},
    {87, 71, 4, "chk_DateiattributeZielHidden(1)", Art::Bit, "Optionen/DateiattributeZielDel", FELD(Dateiattribute.ZielDel), 2, "", "", false},
    {88, 72, 4, "chk_DateiattributeZielArchiv(1)", Art::Bit, "Optionen/DateiattributeZielDel", FELD(Dateiattribute.ZielDel), 32, "", "", false},
    {89, 261, 1, "chkOptDateidatumskonflikt", Art::Haken, "Optionen/Dateidatumskonflikt", FELD(Dateikonflikt.DateiDatumskonflikt), 0, "", "", false},
    {90, 262, 1, "optQuelleZielBehandeln", Art::Option, "Optionen/QuelleZielBehandeln", FELD(Dateikonflikt.QuelleZielBehandeln), 6, "", "", false},
    {91, 263, 1, "chkOptWelcheKopierenNachfragen", Art::Haken, "Optionen/QuelleZielKopierenNachfragen", FELD(Dateikonflikt.QuelleZielKopierenNachfragen), 0, "", "", false},
    {92, 264, 1, "qxFrame1(72)", Art::Rahmen, "Optionen/QuelleZielKopierenNachfragenTimeout", FELD(Dateikonflikt.QuelleZielKopierenNachfragenTimeout), 0, "", "", false},
    {93, 265, 1, "txtNachfragenTimeout", Art::Zahl8, "Optionen/QuelleZielKopierenNachfragenTimeoutSekunden", FELD(Dateikonflikt.QuelleZielKopierenNachfragenTimeoutSekunden), 0, "", "", false},
    {94, 266, 1, "chkZeitueberschreitungLimit", Art::Haken, "Optionen/KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen", FELD(Dateikonflikt.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen), 0, "", "", false},
    {95, 267, 1, "txtDateikonfliktDialogZeitueberschreitung", Art::Zahl8, "Optionen/KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl", FELD(Dateikonflikt.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl), 0, "", "", false},
    {96, 268, 1, "chkOptKopieImmerUeberschreiben", Art::Haken, "Optionen/KopieImmerÜberschreiben", FELD(Dateikonflikt.KopieImmerUeberschreiben), 0, "", "", false},
    {97, 269, 1, "txtKopieendung(0)", Art::Text, "Optionen/KopieDateiendung", FELD(Dateikonflikt.KopieDateiendung[0]), 0, "", "", false},
    {98, 270, 1, "txtKopieendung(1)", Art::Text, "Optionen/KopieDateiendungQ", FELD(Dateikonflikt.KopieDateiendung[1]), 0, "", "", false},
    {99, 271, 1, "txtKopieendung(2)", Art::Text, "Optionen/KopieDateiendungZ", FELD(Dateikonflikt.KopieDateiendung[2]), 0, "", "", false},
    {100, 272, 1, "txtKopieendung(3)", Art::Text, "Optionen/KopieDateiendungU", FELD(Dateikonflikt.KopieDateiendung[3]), 0, "", "", false},
    {101, 273, 1, "chkOptDateidkonflikt_InhaltPruefen(0)", Art::Haken, "Optionen/SyncInhaltCheck", FELD(Dateikonflikt.SyncInhaltCheck), 0, "", "", false},
    {102, 274, 1, "chkOptDateidkonflikt_InhaltPruefen(1)", Art::Haken, "Optionen/SyncGroesseCheck", FELD(Dateikonflikt.SyncGroesseCheck), 0, "", "", false},
    {103, 275, 1, "chkDateikonfliktDialogAnzeigen(0)", Art::BitSetzen, "Optionen/QuelleZielKopierenNachfragenWann", FELD(Dateikonflikt.QuelleZielKopierenNachfragenWann), 1, "", "", false},
    {104, 276, 1, "chkDateikonfliktDialogAnzeigen(1)", Art::BitSetzen, "Optionen/QuelleZielKopierenNachfragenWann", FELD(Dateikonflikt.QuelleZielKopierenNachfragenWann), 2, "", "", false},
    {105, 277, 1, "chkDateikonfliktDialogAnzeigen(2)", Art::BitSetzen, "Optionen/QuelleZielKopierenNachfragenWann", FELD(Dateikonflikt.QuelleZielKopierenNachfragenWann), 4, "", "", false},
    {106, 278, 1, "chkDateikonfliktDialogAnzeigen(3)", Art::BitSetzen, "Optionen/QuelleZielKopierenNachfragenWann", FELD(Dateikonflikt.QuelleZielKopierenNachfragenWann), 8, "", "", false},
    {107, 279, 1, "chkOptStrukturkonflikt", Art::Haken, "Optionen/Strukturkonflikt", FELD(Strukturkonflikt.Aktiv), 0, "", "", false},
    {108, 280, 1, "chkOptDateiGegenueberLoeschen", Art::Haken, "Optionen/GegenüberLöschen", FELD(Strukturkonflikt.GegenueberLoeschen), 0, "", "", false},
    {109, 281, 1, "chkOptOrdnerGegenueberLoeschen", Art::Haken, "Optionen/OrdnerGegenüberLöschen", FELD(Strukturkonflikt.OrdnerGegenueberLoeschen), 0, "", "", false},
    {110, 282, 1, "cboStrukturkonfliktDateien", Art::Index, "Optionen/GegenüberLöschenWO", FELD(Strukturkonflikt.GegenueberLoeschenWO), 0, "", "", false},
    {111, 283, 1, "cboStrukturkonfliktOrdner", Art::Index, "Optionen/OrdnerGegenüberLöschenWO", FELD(Strukturkonflikt.OrdnerGegenueberLoeschenWO), 0, "", "", false},
    {112, 284, 1, "chkOptMasterAktiv", Art::Haken, "Optionen/MasterDatenLöschen", FELD(Strukturkonflikt.MasterDatenLoeschen), 0, "", "", false},
    {113, 285, 1, "cboSyncMaster", Art::Index, "Optionen/Master", FELD(Strukturkonflikt.Master), 0, "", "", false},
    {114, 286, 1, "cboSyncMasterDateiOrdner", Art::Index, "Optionen/MasterDateiOrdner", FELD(Strukturkonflikt.MasterDateiOrdner), 0, "", "", false},
    {115, 83, 3, "qxFrame1(74)", Art::Rahmen, "Optionen/SicherungGenerationen", FELD(Sicherung.Generationen.Aktiv), 0, "", "", false},
    {116, 84, 3, "optSicherungGenerationen", Art::Option, "Optionen/SicherungGenerationenTyp", FELD(Sicherung.Generationen.Typ), 2, "", "", false},
    {117, 85, 3, "txtSicherungGenerationen(0)", Art::Zahl16, "Optionen/SicherungGenerationenAnzahl", FELD(Sicherung.Generationen.Anzahl), 0, "", "10", false},
    {118, 86, 3, "txtSicherungGenerationen(1)", Art::Zahl16, "Optionen/SicherungGenerationenAnzahlTage", FELD(Sicherung.Generationen.AnzahlTage), 0, "", "14", false},
    {119, 87, 3, "chkUseOldSicherungData", Art::Haken, "Optionen/SicherungGenerationenAlteDatenVerwenden", FELD(Sicherung.Generationen.AlteDatenVerwenden), 0, "", "", false},
    {120, 88, 3, "qxFrame1(75)", Art::Rahmen, "Optionen/ZipSichern", FELD(Zip.Sichern), 0, "", "", false},
    {121, 89, 3, "cboSicherungNameZipdatei", Art::ComboText, "Optionen/ZipdateiName", FELD(Zip.DateiName), 0, "", "", false},
    {122, 0, 3, "Label1(64)", Art::Sonder, "Optionen/ZipdateiName", nullptr, 0, "", "", false},
    {123, 90, 3, "qxFrame1(77)", Art::Rahmen, "Optionen/ZipSichernPWaktiv", FELD(Zip.SichernPWaktiv), 0, "", "", false},
    {124, 91, 3, "txtSicherungZipPW(0)", Art::Text, "Optionen/ZipSichernPW", FELD(Zip.SichernPW), 0, "", "", false},
    {125, 92, 3, "cboSicherungKomprimierungVerschluesselungsmethode(0)", Art::Index, "Optionen/ZipSichernPWcrypt", FELD(Zip.SichernPWcrypt), 0, "", "", false},
    {126, 93, 3, "cboSicherungKomprimierung(0)", Art::Stufe, "Optionen/ZipSichernKompression", FELD(Zip.SichernKompression), 0, "", "", false},
    {127, 94, 3, "cboSicherungKomprimierungsverfahren(0)", Art::Index, "Optionen/ZipSichernKompressionVerfahren", FELD(Zip.SichernKompressionVerfahren), 0, "", "", false},
    {128, 95, 3, "cboSicherungZipPfad", Art::Index, "Optionen/SicherungZipPfadSichern", FELD(Zip.PfadSichern), 0, "", "", false},
    {129, 96, 3, "qxFrame1(73)", Art::Rahmen, "Optionen/SicherungOrdner", FELD(Sicherung.Ordner), 0, "", "", false},
    {130, 99, 3, "chkSicherungCreateNewBackupFolderForEachSource", Art::Haken, "Optionen/OrdnerProQuelleNeuErstellen", FELD(Sicherung.OrdnerProQuelleNeuErstellen), 0, "", "", false},
    {131, 97, 3, "optReihenfolgeSicherungsordner", Art::Option, "Optionen/SicherungsordnerReihenfolge", FELD(Sicherung.OrdnerReihenfolge), 2, "", "", false},
    {132, 98, 3, "cboSicherungNameOrdner", Art::ComboText, "Optionen/SicherungName", FELD(Sicherung.Name), 0, "", "", false},
    {133, 0, 3, "Label1(63)", Art::Sonder, "Optionen/SicherungName", nullptr, 0, "", "", false},
    {134, 100, 3, "qxFrame1(76)", Art::Rahmen, "Optionen/SicherungZipSplitten", FELD(Zip.Splitten), 0, "", "", false},
    {135, 101, 3, "cboSicherungSplitEinheit", Art::Index, "Optionen/SicherungZipSplittenEinheit", FELD(Zip.SplittenEinheit), 0, "", "", false},
    {136, 102, 3, "txtSicherungSplitGroesse", Art::Groesse, "Optionen/SicherungZipSplittenGrösse", FELD(Zip.SplittenGroesse), 0, "cboSicherungSplitEinheit", "1000", true},
    {137, 103, 3, "chkSicherungZipDateiLoeschen", Art::Haken, "Optionen/SicherungZipdateiLoeschen", FELD(Zip.DateiLoeschen), 0, "", "", false},
    {138, 104, 3, "chkSicherungDateiberechtigungenSpeichern", Art::Haken, "Optionen/SicherungDateiberechtigungenSpeichern", FELD(Sicherung.DateiberechtigungenSpeichern), 0, "", "", false},
    {139, 105, 3, "chkSicherungAlleQuellenInEineZipdatei", Art::Haken, "Optionen/SicherungAlleQuellenInEineZipdatei", FELD(Zip.AlleQuellenInEineZipdatei), 0, "", "", false},
    {140, 106, 3, "qxFrame1(78)", Art::Rahmen, "Optionen/SicherungTempordnerAktiv", FELD(Sicherung.TempordnerAktiv), 0, "", "", false},
    {141, 107, 3, "txtZipTempordner", Art::Text, "Optionen/SicherungTempordner", FELD(Sicherung.Tempordner), 0, "", "", false},
    {142, 108, 3, "chkSicherungLogdateiKopieren", Art::Haken, "Optionen/SicherungLogdateiKopieren", FELD(Sicherung.LogdateiKopieren), 0, "", "", false},
    {143, 1, 2, "txtBeschreibung", Art::Beschreibung, "Allgemein/Beschreibung", FELD(Beschreibung), 0, "", "", false},
    {144, 115, -1, "lvwOrdner(0)", Art::Liste, "QuellordnerAnzahl", nullptr, 0, "", "", false},
    {0, 116, -1, "lvwOrdner(0)", Art::Liste, "QuellordnerAktivAnzahl", nullptr, 0, "", "", false},
    {145, 110, -1, "lvwOrdner(0)", Art::Liste, "Quellordner/Q<n>Check", nullptr, 0, "", "", false},
    {146, 109, -1, "lvwOrdner(0)", Art::Liste, "Quellordner/Q<n>", nullptr, 0, "", "", false},
    {147, 111, -1, "lvwOrdner(0)", Art::Liste, "Quellordner/Q<n>QUK", nullptr, 0, "", "", false},
    {148, 113, -1, "lvwOrdner(0)", Art::Liste, "Quellordner/L<n>", nullptr, 0, "", "", false},
    {149, 114, -1, "lvwOrdner(0)", Art::Liste, "Quellordner/P<n>", nullptr, 0, "", "", false},
    {150, 121, -1, "lvwOrdner(1)", Art::Liste, "ZielordnerAnzahl", nullptr, 0, "", "", false},
    {0, 122, -1, "lvwOrdner(1)", Art::Liste, "ZielordnerAktivAnzahl", nullptr, 0, "", "", false},
    {151, 118, -1, "lvwOrdner(1)", Art::Liste, "Zielordner/Z<n>Check", nullptr, 0, "", "", false},
    {152, 117, -1, "lvwOrdner(1)", Art::Liste, "Zielordner/Z<n>", nullptr, 0, "", "", false},
    {153, 119, -1, "lvwOrdner(1)", Art::Liste, "Zielordner/L<n>", nullptr, 0, "", "", false},
    {154, 120, -1, "lvwOrdner(1)", Art::Liste, "Zielordner/P<n>", nullptr, 0, "", "", false},
    {155, 126, 5, "chkOptStandard(0)", Art::Haken, "Optionen/Ordner1zu1Modus", FELD(Ordneroptionen.Ordner1zu1Modus), 0, "", "", false},
    {156, 123, 5, "chkOptStandard(1)", Art::Haken, "Optionen/QuelleImZielErstellen", FELD(Ordneroptionen.QuelleImZielErstellen), 0, "", "", false},
    {157, 124, 5, "optQuelleInZielErstellen", Art::OptionNullEins, "Optionen/QuelleImZielErstellenWie", FELD(Ordneroptionen.QuelleImZielErstellenWie), 2, "", "", false},
    {158, 125, 5, "chkOptStandard(2)", Art::Haken, "Optionen/QuelleImZielErstellenInklusiveLW", FELD(Ordneroptionen.QuelleImZielErstellenInklusiveLW), 0, "", "", false},
    {159, 134, 13, "tvwLW", Art::Liste, "LWAnzahl", nullptr, 0, "", "", false},
    {160, 130, 13, "tvwLW", Art::Liste, "Netzlaufwerk/LW<n>Check", nullptr, 0, "", "", false},
    {161, 128, 13, "tvwLW", Art::Liste, "Netzlaufwerk/LW<n>", nullptr, 0, "", "", false},
    {0, 129, 13, "tvwLW", Art::Liste, "LWSchonVorhanden", nullptr, 0, "", "", false},
    {162, 131, 13, "tvwLW", Art::Liste, "Netzlaufwerk/LW<n>Ordner", nullptr, 0, "", "", false},
    {163, 132, 13, "tvwLW", Art::Liste, "Netzlaufwerk/LW<n>Benutzer", nullptr, 0, "", "", false},
    {164, 133, 13, "tvwLW", Art::Liste, "Netzlaufwerk/LW<n>PW", nullptr, 0, "", "", false},
    {165, 135, 13, "chkLW_ProfilAbbrechen", Art::Haken, "Netzlaufwerk/LWPabbrechen", FELD(Netzlaufwerk.LWPabbrechen), 0, "", "", false},
    {166, 136, 13, "stbAlle(13)", Art::Spinwert, "Netzlaufwerk/LWseconds", FELD(Netzlaufwerk.LWseconds), 0, "", "", false},
    {167, 138, 21, "lstExterneOptionen(0)", Art::Liste, "External/Nr0", nullptr, 0, "", "", false},
    {168, 137, 21, "lstExterneOptionen(0)", Art::Liste, "External/Aktiv0", nullptr, 0, "", "", false},
    {169, 140, 21, "lstExterneOptionen(1)", Art::Liste, "External/Nr1", nullptr, 0, "", "", false},
    {170, 139, 21, "lstExterneOptionen(1)", Art::Liste, "External/Aktiv1", nullptr, 0, "", "", false},
    {171, 149, 20, "lvwService(0)", Art::Liste, "DiensteAnzahl", nullptr, 0, "", "", false},
    {172, 141, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>Check", nullptr, 0, "", "", false},
    {173, 144, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>Aname", nullptr, 0, "", "", false},
    {174, 145, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>Comp", nullptr, 0, "", "", false},
    {175, 146, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>Cuser", nullptr, 0, "", "", false},
    {176, 147, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>CPW", nullptr, 0, "", "", false},
    {177, 142, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>Aktion", nullptr, 0, "", "", false},
    {178, 148, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>Vorgang", nullptr, 0, "", "", false},
    {179, 143, 20, "lvwService(0)", Art::Liste, "Dienste/D0<n>", nullptr, 0, "", "", false},
    {180, 158, 20, "lvwService(1)", Art::Liste, "DiensteAnzahl", nullptr, 0, "", "", false},
    {181, 150, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>Check", nullptr, 0, "", "", false},
    {182, 153, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>Aname", nullptr, 0, "", "", false},
    {183, 154, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>Comp", nullptr, 0, "", "", false},
    {184, 155, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>Cuser", nullptr, 0, "", "", false},
    {185, 156, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>CPW", nullptr, 0, "", "", false},
    {186, 151, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>Aktion", nullptr, 0, "", "", false},
    {187, 157, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>Vorgang", nullptr, 0, "", "", false},
    {188, 152, 20, "lvwService(1)", Art::Liste, "Dienste/D1<n>", nullptr, 0, "", "", false},
    {189, 159, 20, "chkDienstBeiFehlerAbbrechen", Art::Haken, "Dienste/ProfilAbbrechen", FELD(Dienste.ProfilAbbrechen), 0, "", "", false},
    {190, 162, 11, "chkVerkettungStartenBei(0)", Art::Haken, "ProfilAusführen/Tolvane", FELD(Verkettung.Tolvane), 0, "", "", false},
    {191, 163, 11, "chkVerkettungStartenBei(1)", Art::Haken, "ProfilAusführen/Vorschau", FELD(Verkettung.Vorschau), 0, "", "", false},
    {192, 164, 11, "chkVerkettungStartenBei(2)", Art::Haken, "ProfilAusführen/Timer", FELD(Verkettung.Timer), 0, "", "", false},
    {193, 165, 11, "chkVerkettungStartenBei(3)", Art::Haken, "ProfilAusführen/Kzeile", FELD(Verkettung.Kzeile), 0, "", "", false},
    {194, 161, 11, "chkProfilverkettungNichtStarten", Art::Haken, "ProfilAusführen/ProfilNichtStarten", FELD(Verkettung.ProfilNichtStarten), 0, "", "", false},
    {195, 160, 11, "txtProfilAusfuehren", Art::Text, "ProfilAusführen/Profil", FELD(Verkettung.Profil), 0, "", "", false},
    {196, 172, 6, "lstFilterDateien", Art::Liste, "FilterDateienAnzahl", nullptr, 0, "", "", false},
    {197, 168, 6, "lstFilterDateien", Art::Liste, "FilterDateien/F<n>", nullptr, 0, "", "", false},
    {198, 169, 6, "lstFilterDateien", Art::Liste, "FilterDateien/F<n>Check", nullptr, 0, "", "", false},
    {0, 170, 6, "lstFilterDateien", Art::Liste, "FilterDateienTyp", nullptr, 0, "", "", false},
    {0, 171, 6, "lstFilterDateien", Art::Liste, "FilterDateienAktivAnzahl", nullptr, 0, "", "", false},
    {199, 173, 6, "optDateiInkEx", Art::OptionNullEins, "Filter/DateiInkEx", FELD(FilterDateien.DateiInkEx), 2, "", "", false},
    {200, 166, 6, "chkOptStandard(20)", Art::Haken, "Filter/DateiPlatzhalter", FELD(FilterDateien.DateiPlatzhalter), 0, "", "", false},
    {201, 167, 6, "chkOptStandard(22)", Art::Haken, "Filter/DateiGrossKleinschreibung", FELD(FilterDateien.DateiGrossKleinschreibung), 0, "", "", false},
    {202, 180, 7, "lstFilterOrdner", Art::Liste, "FilterOrdnerAnzahl", nullptr, 0, "", "", false},
    {203, 176, 7, "lstFilterOrdner", Art::Liste, "FilterOrdner/F<n>", nullptr, 0, "", "", false},
    {204, 177, 7, "lstFilterOrdner", Art::Liste, "FilterOrdner/F<n>Check", nullptr, 0, "", "", false},
    {0, 178, 7, "lstFilterOrdner", Art::Liste, "FilterOrdnerTyp", nullptr, 0, "", "", false},
    {0, 179, 7, "lstFilterOrdner", Art::Liste, "FilterOrdnerAktivAnzahl", nullptr, 0, "", "", false},
    {205, 183, 7, "optOrdnerInkEx", Art::OptionNullEins, "Filter/OrdnerInkEx", FELD(FilterOrdner.OrdnerInkEx), 2, "", "", false},
    {206, 181, 7, "chkOptStandard(24)", Art::Haken, "Filter/OrdnerScannen", FELD(FilterOrdner.OrdnerScannen), 0, "", "", false},
    {207, 182, 7, "chkOptStandard(26)", Art::Haken, "Filter/OrdnerZielAnwenden", FELD(FilterOrdner.OrdnerZielAnwenden), 0, "", "", false},
    {208, 184, 7, "chkOptStandard(25)", Art::Haken, "Filter/Unterordner", FELD(FilterOrdner.Unterordner), 0, "", "", false},
    {209, 174, 7, "chkOptStandard(21)", Art::Haken, "Filter/OrdnerPlatzhalter", FELD(FilterOrdner.OrdnerPlatzhalter), 0, "", "", false},
    {210, 175, 7, "chkOptStandard(23)", Art::Haken, "Filter/OrdnerGrossKleinschreibung", FELD(FilterOrdner.OrdnerGrossKleinschreibung), 0, "", "", false},
    {211, 185, 17, "chkOptFilterAttribute(1)", Art::Haken, "Filter/AttributeFilternOrdner", FELD(FilterOrdner.AttributeFiltern.Aktiv), 0, "", "", false},
    {212, 186, 17, "chkOptFilterAttribute(9)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 128, "", "", false},
    {213, 187, 17, "chkOptFilterAttribute(10)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 1, "", "", false},
    {214, 188, 17, "chkOptFilterAttribute(11)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 2, "", "", false},
    {215, 189, 17, "chkOptFilterAttribute(12)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 32, "", "", false},
    {216, 190, 17, "chkOptFilterAttribute(13)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 4, "", "", false},
    {217, 191, 17, "chkOptFilterAttribute(14)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 1024, "", "", false},
    {218, 192, 17, "chkOptFilterAttribute(15)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 256, "", "", false},
    {219, 193, 17, "chkOptFilterAttribute(17)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 2048, "", "", false},
    {220, 194, 17, "chkOptFilterAttribute(21)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 4096, "", "", false},
    {221, 195, 17, "chkOptFilterAttribute(22)", Art::Bit, "Filter/AttributeFilternSetOrdner", FELD(FilterOrdner.AttributeFiltern.Set), 16384, "", "", false},
    {222, 196, 17, "cboFilterAttribute(1)", Art::Index, "Filter/AttributeFilternOrdnerCheckType", FELD(FilterOrdner.AttributeFiltern.CheckType), 0, "", "", false},
    {223, 240, 8, "chkOptStandard(7)", Art::Haken, "Optionen/FreienSpeicherplatzErmitteln", FELD(Fortschritt.FreienSpeicherplatzErmitteln), 0, "", "", false},
    {224, 235, 8, "chkOptStandard(3)", Art::Haken, "Optionen/Fortschrittsanzeige", FELD(Fortschritt.Fortschrittsanzeige), 0, "", "", false},
    {225, 236, 8, "chkOptStandard(4)", Art::Haken, "Optionen/KeineAktionenReportfenster", FELD(Fortschritt.KeineAktionenReportfenster), 0, "", "", false},
    {226, 237, 8, "chkOptStandard(5)", Art::Haken, "Optionen/OrdnergrößeErmitteln", FELD(Fortschritt.OrdnergroesseErmitteln), 0, "", "", false},
    {227, 238, 8, "chkOptStandard(6)", Art::Haken, "Optionen/OrdnergrößeErmittelnFehlerAusgeben", FELD(Fortschritt.OrdnergroesseErmittelnFehlerAusgeben), 0, "", "", false},
    {228, 239, 8, "chkOptStandard(34)", Art::Haken, "Optionen/Opt_OrdnergrößeErmittelnFilterVerwenden", FELD(Fortschritt.Opt_OrdnergroesseErmittelnFilterVerwenden), 0, "", "", false},
    {229, 127, 8, "chkOptStandard(8)", Art::Haken, "Optionen/OrdnerHardware", FELD(Ordneroptionen.OrdnerHardware), 0, "", "", false},
    {230, 241, 9, "optDatenLoeschen", Art::OptionBehalten, "Optionen/DatenLöschen", FELD(Backup.DatenLoeschen), 3, "", "", false},
    {231, 245, 9, "txtBackupordner", Art::Text, "Optionen/Backupordner", FELD(Backup.Ordner), 0, "", "", false},
    {232, 246, 9, "txtLogin", Art::Text, "Optionen/BackupordnerLogin", FELD(Backup.OrdnerLogin), 0, "", "", false},
    {233, 247, 9, "txtPW", Art::Text, "Optionen/BackupordnerPW", FELD(Backup.OrdnerPW), 0, "", "", false},
    {234, 242, 16, "chkOptKopierregeln(15)", Art::Haken, "Optionen/BackupordnerCopyNTFS", FELD(Backup.OrdnerCopyNTFS), 0, "", "", false},
    {235, 244, 9, "cboBackupordnerUnterordner", Art::ComboText, "Optionen/BackupordnerUnterordnerText", FELD(Backup.OrdnerUnterordnerText), 0, "", "", false},
    {236, 249, 9, "cboBackupordnerZipdatei", Art::ComboText, "Optionen/BackupZippenDateiname", FELD(Backup.ZippenDateiname), 0, "", "", false},
    {237, 243, 9, "qxFrame1(68)", Art::Rahmen, "Optionen/BackupordnerUnterordner", FELD(Backup.OrdnerUnterordner), 0, "", "", false},
    {238, 248, 9, "qxFrame1(69)", Art::Rahmen, "Optionen/BackupZippen", FELD(Backup.Zippen), 0, "", "", false},
    {239, 250, 9, "qxFrame1(70)", Art::Rahmen, "Optionen/BackupordnerGenerationen", FELD(Backup.Generationen.Aktiv), 0, "", "", false},
    {240, 252, 9, "stbAlle(0)", Art::Zahl16, "Optionen/BackupordnerGenerationenAnzahl", FELD(Backup.Generationen.Anzahl), 0, "", "10", false},
    {241, 253, 9, "stbAlle(1)", Art::Zahl16, "Optionen/BackupordnerGenerationenAnzahlTage", FELD(Backup.Generationen.AnzahlTage), 0, "", "14", false},
    {242, 251, 9, "optBackupGenerationen", Art::Option, "Optionen/BackupordnerGenerationenTyp", FELD(Backup.Generationen.Typ), 2, "", "", false},
    {243, 254, 9, "chkDatensicherheitWelcheSichern(0)", Art::Bit, "Optionen/BackupordnerWasSichern", FELD(Backup.OrdnerWasSichern), 1, "", "", false},
    {244, 255, 9, "chkDatensicherheitWelcheSichern(1)", Art::Bit, "Optionen/BackupordnerWasSichern", FELD(Backup.OrdnerWasSichern), 2, "", "", false},
    {245, 256, 9, "chkDatensicherheitWelcheSichern(2)", Art::Bit, "Optionen/BackupordnerWasSichern", FELD(Backup.OrdnerWasSichern), 4, "", "", false},
    {246, 257, 9, "chkDatensicherheitWelcheSichern(3)", Art::Bit, "Optionen/BackupordnerWasSichern", FELD(Backup.OrdnerWasSichern), 8, "", "", false},
    {247, 258, 14, "qxFrame1(71)", Art::Rahmen, "Optionen/RASwählen", FELD(RAS.Waehlen), 0, "", "", false},
    {248, 259, 14, "cboStandard(3)", Art::ComboSuche, "Optionen/RASeintrag", FELD(RAS.Eintrag), 0, "", "", false},
    {249, 260, 14, "stbAlle(8)", Art::Zahl32, "Optionen/RASsekunden", FELD(RAS.Sekunden), 0, "", "0", false},
    {250, 197, 17, "stbAlle(12)", Art::Zahl32, "Filter/OrdnerTageAnzahl", FELD(FilterOrdner.Tage.Anzahl), 0, "", "0", false},
    {251, 198, 17, "chkOptFilterDatum(1)", Art::Haken, "Filter/OrdnerTageFiltern", FELD(FilterOrdner.Tage.Filtern), 0, "", "", false},
    {252, 199, 17, "cboFilterAlter(1)", Art::Index, "Filter/OrdnerTageFilternArt", FELD(FilterOrdner.Tage.FilternArt), 0, "", "", false},
    {253, 200, 17, "cboFilterAlterArt(1)", Art::Index, "Filter/OrdnerTageFilternZeitart", FELD(FilterOrdner.Tage.FilternZeitart), 0, "", "", false},
    {254, 201, 17, "cboFilterVergeichsdatum(1)", Art::Index, "Filter/OrdnerTageVergleichsdatum", FELD(FilterOrdner.Tage.Vergleichsdatum), 0, "", "", false},
    {255, 202, 17, "chkOptFilterZeitraum(1)", Art::Haken, "Filter/OrdnerZeitraum", FELD(FilterOrdner.Zeitraum.Aktiv), 0, "", "", false},
    {256, 203, 17, "cboFilterZeitraum(1)", Art::Index, "Filter/OrdnerZeitraumArt", FELD(FilterOrdner.Zeitraum.Art), 0, "", "", false},
    {257, 204, 17, "dtpAlle(4)", Art::Datum, "Filter/OrdnerZeitraumDatum1", FELD(FilterOrdner.Zeitraum.Datum1), 0, "", "", false},
    {258, 205, 17, "dtpAlle(5)", Art::Datum, "Filter/OrdnerZeitraumDatum2", FELD(FilterOrdner.Zeitraum.Datum2), 0, "", "", false},
    {259, 206, 17, "cboFilterVergeichsdatum(0)", Art::Index, "Filter/OrdnerZeitraumVergleichsdatum", FELD(FilterOrdner.Zeitraum.Vergleichsdatum), 0, "", "", false},
    {260, 207, 17, "chkOptFilterAttribute(0)", Art::Haken, "Filter/AttributeFiltern", FELD(FilterDateien.AttributeFiltern.Aktiv), 0, "", "", false},
    {261, 208, 17, "chkOptFilterAttribute(2)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 128, "", "", false},
    {262, 209, 17, "chkOptFilterAttribute(3)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 1, "", "", false},
    {263, 210, 17, "chkOptFilterAttribute(4)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 2, "", "", false},
    {264, 211, 17, "chkOptFilterAttribute(5)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 32, "", "", false},
    {265, 212, 17, "chkOptFilterAttribute(6)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 4, "", "", false},
    {266, 213, 17, "chkOptFilterAttribute(7)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 1024, "", "", false},
    {267, 214, 17, "chkOptFilterAttribute(8)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 256, "", "", false},
    {268, 215, 17, "chkOptFilterAttribute(16)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 2048, "", "", false},
    {269, 216, 17, "chkOptFilterAttribute(18)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 4096, "", "", false},
    {270, 217, 17, "chkOptFilterAttribute(19)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 16384, "", "", false},
    {271, 218, 17, "chkOptFilterAttribute(20)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 512, "", "", false},
    {272, 219, 17, "chkOptFilterAttribute(23)", Art::Bit, "Filter/AttributeFilternSet", FELD(FilterDateien.AttributeFiltern.Set), 8192, "", "", false},
    {273, 220, 17, "cboFilterAttribute(0)", Art::Index, "Filter/AttributeFilternCheckType", FELD(FilterDateien.AttributeFiltern.CheckType), 0, "", "", false},
    {274, 221, 17, "stbAlle(11)", Art::Zahl32, "Filter/TageAnzahl", FELD(FilterDateien.Tage.Anzahl), 0, "", "0", false},
    {275, 222, 17, "chkOptFilterDatum(0)", Art::Haken, "Filter/TageFiltern", FELD(FilterDateien.Tage.Filtern), 0, "", "", false},
    {276, 223, 17, "cboFilterAlter(0)", Art::Index, "Filter/TageFilternArt", FELD(FilterDateien.Tage.FilternArt), 0, "", "", false},
    {277, 224, 17, "cboFilterAlterArt(0)", Art::Index, "Filter/TageFilternZeitart", FELD(FilterDateien.Tage.FilternZeitart), 0, "", "", false},
    {278, 225, 17, "cboFilterVergeichsdatum(3)", Art::Index, "Filter/TageVergleichsdatum", FELD(FilterDateien.Tage.Vergleichsdatum), 0, "", "", false},
    {279, 226, 17, "chkOptFilterZeitraum(0)", Art::Haken, "Filter/Zeitraum", FELD(FilterDateien.Zeitraum.Aktiv), 0, "", "", false},
    {280, 227, 17, "cboFilterZeitraum(0)", Art::Index, "Filter/ZeitraumArt", FELD(FilterDateien.Zeitraum.Art), 0, "", "", false},
    {281, 228, 17, "dtpAlle(2)", Art::Datum, "Filter/ZeitraumDatum1", FELD(FilterDateien.Zeitraum.Datum1), 0, "", "", false},
    {282, 229, 17, "dtpAlle(3)", Art::Datum, "Filter/ZeitraumDatum2", FELD(FilterDateien.Zeitraum.Datum2), 0, "", "", false},
    {283, 230, 17, "cboFilterVergeichsdatum(2)", Art::Index, "Filter/ZeitraumVergleichsdatum", FELD(FilterDateien.Zeitraum.Vergleichsdatum), 0, "", "", false},
    {284, 231, 17, "chkOptFilterGroesse", Art::Haken, "Filter/DateigrößeFiltern", FELD(FilterDateien.DateigroesseFiltern), 0, "", "", false},
    {285, 232, 17, "cboFilterGroesse", Art::Index, "Filter/DateigrößeArt", FELD(FilterDateien.DateigroesseArt), 0, "", "", false},
    {286, 233, 17, "cboFilterGroesseTyp", Art::Index, "Filter/DateigrößeTyp", FELD(FilterDateien.DateigroesseTyp), 0, "", "", false},
    {287, 234, 17, "txtFilterGroesse", Art::Groesse, "Filter/Dateigröße", FELD(FilterDateien.Dateigroesse), 0, "cboFilterGroesseTyp", "0", false},
    {288, 331, 15, "qxFrame1(79)", Art::Rahmen, "Optionen/Logdatei", FELD(Logdatei.Aktiv), 0, "", "", false},
    {289, 332, 15, "chkOptAktionLoggen(0)", Art::Haken, "Optionen/LöschenInLog", FELD(Logdatei.LoeschenInLog), 0, "", "", false},
    {290, 333, 15, "chkOptAktionLoggen(1)", Art::Haken, "Optionen/KopierenInLog", FELD(Logdatei.KopierenInLog), 0, "", "", false},
    {291, 334, 15, "chkOptAktionLoggen(2)", Art::Haken, "Optionen/FilterInLog", FELD(Logdatei.FilterInLog), 0, "", "", false},
    {292, 335, 15, "chkOptAktionLoggen(3)", Art::Haken, "Optionen/BackupInLog", FELD(Logdatei.BackupInLog), 0, "", "", false},
    {293, 336, 15, "chkOptAktionLoggen(4)", Art::Haken, "Optionen/LogDateidatumskonflikt", FELD(Logdatei.LogDateidatumskonflikt), 0, "", "", false},
    {294, 337, 15, "chkOptAktionLoggen(5)", Art::Haken, "Optionen/LogStrukturkonflikt", FELD(Logdatei.LogStrukturkonflikt), 0, "", "", false},
    {295, 338, 15, "chkOptLogKopieren", Art::Haken, "Optionen/LogKopieren", FELD(Logdatei.LogKopieren), 0, "", "", false},
    {296, 339, 15, "chkLogTempordner", Art::Haken, "Optionen/LogTempOrdner", FELD(Logdatei.LogTempOrdner), 0, "", "", false},
    {297, 340, 15, "chkOptProtokollEintraegeLoeschen", Art::Haken, "Optionen/ProtokolleintragEntfernen", FELD(Logdatei.ProtokolleintragEntfernen), 0, "", "", false},
    {298, 341, 15, "txtTageProtokollLoeschen", Art::Zahl16, "Optionen/ProtokolleintragEntfernenTage", FELD(Logdatei.ProtokolleintragEntfernenTage), 0, "", "0", false},
    {299, 322, 15, "qxFrame1(80)", Art::Rahmen, "Optionen/Email_Versenden", FELD(Email.Versenden), 0, "", "", false},
    {300, 323, 15, "txtMailEmpfaenger", Art::Text, "Optionen/Email_Adressen", FELD(Email.Adressen), 0, "", "", false},
    {301, 324, 15, "cboEmailRule", Art::Index, "Optionen/Email_Wann_Versenden", FELD(Email.Wann_Versenden), 0, "", "", false},
    {302, 325, 15, "chkEmailAktionenVersenden", Art::Haken, "Optionen/Email_Aktionen_Versenden", FELD(Email.Aktionen_Versenden), 0, "", "", false},
    {303, 326, 15, "chkOptEmailVersendenBei(0)", Art::Bit, "Optionen/Email_Versenden_Bei", FELD(Email.Versenden_Bei), 1, "", "", false},
    {304, 327, 15, "chkOptEmailVersendenBei(1)", Art::Bit, "Optionen/Email_Versenden_Bei", FELD(Email.Versenden_Bei), 2, "", "", false},
    {305, 328, 15, "chkOptEmailVersendenBei(2)", Art::Bit, "Optionen/Email_Versenden_Bei", FELD(Email.Versenden_Bei), 4, "", "", false},
    {306, 329, 15, "chkOptEmailVersendenBei(3)", Art::Bit, "Optionen/Email_Versenden_Bei", FELD(Email.Versenden_Bei), 8, "", "", false},
    {307, 330, 15, "chkOptEmailVersendenBei(4)", Art::Bit, "Optionen/Email_Versenden_Bei", FELD(Email.Versenden_Bei), 16, "", "", false},
    {308, 293, 12, "stbAlle(9)", Art::Zahl32, "Optionen/PrgWartezeit", FELD(Prg.Wartezeit), 0, "", "0", false},
    {309, 296, 12, "chkOptPrgStartenBei(0)", Art::RegelR, "Optionen/PrgAusführenKopiervorgang", FELD(Prg.AusfuehrenKopiervorgang), 0, "chkOptPrgStartenBei(1)", "", false},
    {310, 300, 12, "chkOptPrgStartenBei(2)", Art::RegelR, "Optionen/PrgAusführenVorschau", FELD(Prg.AusfuehrenVorschau), 0, "chkOptPrgStartenBei(3)", "", false},
    {311, 298, 12, "chkOptPrgStartenBei(6)", Art::RegelR, "Optionen/PrgAusführenFilterwizard", FELD(Prg.AusfuehrenFilterwizard), 0, "chkOptPrgStartenBei(7)", "", false},
    {312, 302, 12, "chkOptPrgStartenBei(4)", Art::RegelR, "Optionen/PrgAusführenVorschauAbarbeiten", FELD(Prg.AusfuehrenVorschauAbarbeiten), 0, "chkOptPrgStartenBei(5)", "", false},
    {313, 304, 12, "chkOptPrgStartenBei(8)", Art::RegelR, "Optionen/PrgAusführenKZ", FELD(Prg.AusfuehrenKZ), 0, "chkOptPrgStartenBei(9)", "", false},
    {314, 287, 12, "txtPrgStart", Art::TextGetrimmt, "Optionen/PrgAusführenStartText", FELD(Prg.AusfuehrenStartText), 0, "", "", false},
    {315, 288, 12, "txtPrgEnde", Art::TextGetrimmt, "Optionen/PrgAusführenEndeText", FELD(Prg.AusfuehrenEndeText), 0, "", "", false},
    {316, 289, 12, "chkOptStandard(27)", Art::Haken, "Optionen/PrgAusführenProfilBeenden", FELD(Prg.AusfuehrenProfilBeenden), 0, "", "", false},
    {317, 290, 12, "chkOptStandard(28)", Art::Haken, "Optionen/PrgAusführenProfilendeFehler", FELD(Prg.AusfuehrenProfilendeFehler), 0, "", "", false},
    {318, 294, 12, "chkOptStandard(30)", Art::Haken, "Optionen/PrgAusführenWartezeit", FELD(Prg.AusfuehrenWartezeit), 0, "", "", false},
    {319, 295, 12, "chkOptStandard(29)", Art::Haken, "Optionen/PrgAusführenWartezeitBeenden", FELD(Prg.AusfuehrenWartezeitBeenden), 0, "", "", false},
    {320, 291, 12, "cboStandard(4)", Art::Index, "Optionen/PrgAusführenStartFF", FELD(Prg.AusfuehrenStartFF), 0, "", "", false},
    {321, 292, 12, "cboStandard(5)", Art::Index, "Optionen/PrgAusführenEndeFF", FELD(Prg.AusfuehrenEndeFF), 0, "", "", false},
    {322, 307, 18, "chkOptStandard(33)", Art::Haken, "Optionen/ScriptProfilAbbrechen", FELD(Script.ProfilAbbrechen), 0, "", "", false},
    {323, 308, 18, "chkOptStandard(32)", Art::Haken, "Optionen/ScriptGUI", FELD(Script.GUI), 0, "", "", false},
    {324, 306, 18, "chkOptStandard(31)", Art::Haken, "Optionen/ScriptBeenden", FELD(Script.Beenden), 0, "", "", false},
    {325, 309, 18, "stbAlle(10)", Art::Zahl32, "Optionen/ScriptTimeout", FELD(Script.Timeout), 0, "", "10", false},
    {326, 312, 18, "chkOptScriptStartenBei(0)", Art::RegelR, "Optionen/ScriptAusführenKopiervorgang", FELD(Script.AusfuehrenKopiervorgang), 0, "chkOptScriptStartenBei(1)", "", false},
    {327, 316, 18, "chkOptScriptStartenBei(2)", Art::RegelR, "Optionen/ScriptAusführenVorschau", FELD(Script.AusfuehrenVorschau), 0, "chkOptScriptStartenBei(3)", "", false},
    {328, 314, 18, "chkOptScriptStartenBei(6)", Art::RegelR, "Optionen/ScriptAusführenFilterwizard", FELD(Script.AusfuehrenFilterwizard), 0, "chkOptScriptStartenBei(7)", "", false},
    {329, 318, 18, "chkOptScriptStartenBei(4)", Art::RegelR, "Optionen/ScriptAusführenVorschauAbarbeiten", FELD(Script.AusfuehrenVorschauAbarbeiten), 0, "chkOptScriptStartenBei(5)", "", false},
    {330, 320, 18, "chkOptScriptStartenBei(8)", Art::RegelR, "Optionen/ScriptAusführenKZ", FELD(Script.AusfuehrenKZ), 0, "chkOptScriptStartenBei(9)", "", false},
    {331, 310, 18, "txtSkriptStart", Art::TextGetrimmt, "Optionen/ScriptAusführenStartText", FELD(Script.AusfuehrenStartText), 0, "", "", false},
    {332, 311, 18, "txtSkriptEnde", Art::TextGetrimmt, "Optionen/ScriptAusführenEndeText", FELD(Script.AusfuehrenEndeText), 0, "", "", false},
    {333, 0, 2, "lvwTask1", Art::Sonder, "the scheduler's task files", nullptr, 0, "", "", false},
    {334, 0, -1, "cmdMain(2)", Art::Freigabe, "m_bProfilGeaendert", nullptr, 0, "", "", false},
};
// clang-format on
#undef FELD

// Returns a copy of `s` without any occurrence of `weg`; the order of the other characters stays.
// The text collectors call it with '\r' first, so that they only have to deal with '\n' as a line
// end, whichever way the box delivers its lines.
std::string Ohne(const std::string& s, char weg) {
    std::string r;
    for (char c : s)
        if (c != weg) r += c;
    return r;
}

using Trimmen::Leerzeichen::Trim;

} // namespace

// A view of the constant table, without a copy; it stays valid as long as the program runs. Rows
// for lists, labels and mere enabling have nullptr in place of the field function, so a caller has
// to test Wert before calling it.
std::span<const Zeile> Tabelle() {
    return kTabelle;
}

// The rows that take part in collecting, sorted by their Sammeln number. That order is not the
// table's: txtBeschreibung stands far down with number 1 and comes first here, optKopierModus with
// number 2 follows it. The pointers lead into the constant table and must not be deleted.
std::vector<const Zeile*> Sammelreihenfolge() {
    std::vector<const Zeile*> r;
    // Zero means that a row is not collected, as with the Freigabe rows and the window title;
    // letting them through would put them ahead of number 1.
    for (const Zeile& z : kTabelle)
        if (z.Sammeln > 0) r.push_back(&z);
    // Sorting the pointers leaves the table itself alone. Should two rows ever get the same
    // number, the stable sort keeps them in table order, so the sequence stays the same from run
    // to run.
    std::stable_sort(r.begin(), r.end(),
                     [](const Zeile* a, const Zeile* b) { return a->Sammeln < b->Sammeln; });
    return r;
}

// The rows of one page in table order; empty when the page has none. The two folder lists carry
// page -1 in the table although they are handed out with page 5, so they need a rule of their own
// here, and SeiteVon has to keep the same rule.
std::vector<const Zeile*> ZeilenDerSeite(int seite) {
    std::vector<const Zeile*> r;
    for (const Zeile& z : kTabelle) {
        // The prefix covers lvwOrdner(0) and lvwOrdner(1) alike. A new control whose name begins
        // the same way would also fall under the page 5 rule.
        const bool ordner = std::string_view(z.Steuerelement).starts_with("lvwOrdner");
        // For page 5 this gives the folder list rows and then the rows that really hold a 5, such
        // as chkOptStandard(0). A call with -1 returns the folder list rows as well, together with
        // frmPE and cmdMain(2), because the table number is compared unchanged.
        if (z.Seite == seite || (seite == 5 && ordner)) r.push_back(&z);
    }
    return r;
}

// Finds the row that is bound to the field `f` points to. For fields that hold several check boxes
// in one number the field alone is not enough, and `bit` picks the box: AttributeFiltern.Set of
// FilterDateien with bit 32 leads to chkOptFilterAttribute(5). For other kinds of rows `bit` has
// no effect. Returns nullptr when no row fits.
const Zeile* ZeileVon(Feld f, int64_t bit) {
    // Fields are told apart by their place in one record.
    static P muster;
    // Both sides of the later comparison must be taken from this one record, as the same member of
    // two records has two addresses. Only addresses are used, so the values in the record don't
    // matter, and being static it is built once, on the first call.
    const profiles::FeldZeiger gesucht = f(muster);
    for (const Zeile& z : kTabelle) {
        // The test for a missing field function has to stand first: calling an empty one for a
        // list or label row would crash. After that, a different address means a different field.
        if (!z.Wert || z.Wert(muster) != gesucht) continue;
        // In Bit and BitSetzen rows Zusatz is the value of the box's bit. In other rows it can
        // mean something else, such as the 6 at optKopierModus, so it is compared for these two
        // kinds only. A bit that no row of the field has ends in nullptr, not in a neighbouring
        // box.
        if ((z.Typ == Art::Bit || z.Typ == Art::BitSetzen) && z.Zusatz != bit) continue;
        return &z;
    }
    // Also reached for settings whose rows have no field function, for instance the entries of the
    // folder, filter and service lists; those can't be looked up by field.
    return nullptr;
}

// The page on which a control sits, looked up by its exact name including the index in brackets.
// The folder lists give 5 in place of their table value -1, to match ZeilenDerSeite. The result -1
// has two meanings: the name is unknown, or the control belongs to no page, as with cmdMain(2).
int SeiteVon(const std::string& steuerelement) {
    // A row can involve a second control, and that one is found through the same row:
    // chkOptPrgStartenBei(1) is only named as the partner of chkOptPrgStartenBei(0) and gets page
    // 12 from it. The first row with the name settles the answer, so all rows of a control must
    // state the same page, as the two rows of chkOptKopierregeln(8) do with 16.
    for (const Zeile& z : kTabelle)
        if (steuerelement == z.Steuerelement || steuerelement == z.Zweites)
            return std::string_view(z.Steuerelement).starts_with("lvwOrdner") ? 5 : z.Seite;
    return -1;
}

// Builds the number for a group of check boxes from pairs of state and bit value. With 1 ticked, 2
// not ticked and 32 ticked the result is 33. No box ticked, or an empty list, gives 0.
int64_t MaskeSammeln(const std::vector<std::pair<bool, int64_t>>& boxen) {
    int64_t m = 0;
    // The values are added, not combined with a bitwise or, so each bit may occur only once among
    // the ticked boxes: 1 given twice would become 2 and so stand for another box.
    for (const auto& [an, bit] : boxen)
        if (an) m += bit;
    return m;
}

// The position of the chosen option button, which is also the stored value: with the third of four
// buttons chosen the result is 2. The caller must therefore pass the buttons in the order of their
// index.
std::optional<int> OptionSammeln(const std::vector<bool>& gewaehlt) {
    // The first chosen button wins, should more than one be reported as chosen.
    for (size_t i = 0; i < gewaehlt.size(); ++i)
        if (gewaehlt[i]) return static_cast<int>(i);
    // No button chosen, or no buttons at all. This is kept apart from 0, because 0 is a real
    // choice, the first button.
    return std::nullopt;
}

// Turns a stored compression level into the row of the combo box by searching the four values of
// Stufen. It is the counterpart of IndexZuStufe, and both rely on the order of that list being the
// order of the rows in the box.
int StufeZuIndex(int64_t stufe) {
    for (int i = 0; i < 4; ++i)
        if (Stufen[i] == stufe) return i;
    // A level that is not in the list still needs a row to show, and gets the third. Collecting
    // afterwards stores the level of that row, so the unlisted value is replaced by Stufen[2].
    return 2;
}

// Turns the combo box row back into the level to store.
int IndexZuStufe(int index) {
    // The range check comes before the access, so the -1 that a combo box without a selection
    // reports does not read in front of the list; it gives level 6, as does any row past the
    // fourth.
    return index >= 0 && index < 4 ? Stufen[index] : 6;
}

// Reads a whole number from a text box and checks it against the range of the row's kind. The
// entire text must be the number: \" 12 \" gives 12, while \"12a\", \"12.5\" and an empty box give
// nullopt. Nothing is clamped: 40000 is refused for Zahl16 and accepted for Zahl32.
std::optional<int64_t> ZahlSammeln(const std::string& text, Art art) {
    // from_chars does not skip blanks by itself, so they have to go beforehand. Blanks between
    // digits remain and make the text invalid. The trimmed copy must live until the end of the
    // parsing, since the pointers below lead into it.
    const std::string t = Trim(text);
    int64_t v = 0;
    const char* a = t.data();
    const char* e = t.data() + t.size();
    // from_chars understands a leading minus but no plus, so the plus is stepped over here. The
    // check for the end comes first because the text can be empty.
    if (a != e && *a == '+') ++a;
    // The parsing does not depend on the language settings and does not throw. Parsing into 64
    // bits leaves room to recognise a number that is too large for the field, instead of cutting
    // it off.
    const auto [ende, fehler] = std::from_chars(a, e, v);
    // Three ways to fail: nothing was entered, no number could be read or it exceeds even 64 bits,
    // or characters are left over behind it. A lone \"+\" falls under the second, since no digit
    // follows.
    if (t.empty() || fehler != std::errc() || ende != e) return std::nullopt;
    // The 32-bit range is the default for every kind that is not narrowed below, so a new kind of
    // number field gets it unless it is given a line of its own.
    int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Unsigned: 255 is still accepted, 256 and -1 are not. The comma joins both assignments into
    // the one statement that the condition governs; with a semicolon there, `hi` would be set for
    // every kind.
    if (art == Art::Zahl8) lo = 0, hi = 255;
    // Signed, unlike the 8-bit kind, so the upper limit is 32767 and not 65535.
    if (art == Art::Zahl16) lo = -32768, hi = 32767;
    // The limits themselves are allowed. Checking here means that the caller can narrow the value
    // to the field's type without losing anything.
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// Tells whether a text counts as empty. The two ways differ only for text made of blanks: three
// spaces are empty with `getrimmt` and not empty without it.
bool Leer(const std::string& text, bool getrimmt) {
    return getrimmt ? Trim(text).empty() : text.empty();
}

// Puts a time of day, given in seconds, on the day of `heute` as a serial date, in which the whole
// part counts days and the fraction is the part of the day. For heute = 45000.75 and 21600 seconds
// the result is 45000.25.
double ZeitAusSekunden(double sekunden, double heute) {
    // Rounding down drops the time that `heute` brings along; otherwise it would be added to the
    // wanted one. 86400 is the number of seconds in a day.
    return std::floor(heute) + sekunden / 86400.0;
}

// The way back from ZeitAusSekunden: the day is dropped and the fraction becomes seconds, so
// 45000.25 gives 21600. The result is a whole number from 0 to 86399.
double SekundenAusZeit(double serial) {
    // Most seconds have no exact binary fraction of a day, so the product can lie slightly beside
    // the whole number; rounding brings back the second that was put in, where cutting off could
    // lose one.
    double s = std::round((serial - std::floor(serial)) * 86400.0);
    // Rounding can reach the next midnight: a fraction of 0.999999 is 86399.9136 seconds and
    // rounds to 86400. That is no time within the day, so it becomes 0.
    return s >= 86400 ? 0 : s;
}

// Scales a serial date by ten to the tenth, which moves the time of day in front of the decimal
// point: 45000.5 becomes 450005000000000. One second then counts about 115741. The value stays a
// double and is not rounded here.
double IniDateValue(double serial) {
    return serial * 1e10;
}

// Bytes per unit for the row chosen in a unit box, in steps of 1024. Row 0 and anything outside 1
// to 3, including the -1 of an empty selection, count as single bytes, so the result is never 0
// and GroesseAnzeigen can divide by it.
int64_t Einheitsfaktor(int index) {
    switch (index) {
    case 1:
        return 1024;
    case 2:
        return 1048576;
    case 3:
        return 1073741824;
    default:
        return 1;
    }
}

// Shows a byte count in the chosen unit with at most four decimals and no trailing zeros, using
// `dezimal` as the decimal mark. 1536 bytes in unit 1 with a comma give \"1,5\", and 2048 give
// \"2\" without a mark. GroesseSammeln is the way back.
std::string GroesseAnzeigen(int64_t bytes, int index, char dezimal) {
    // Four decimals in fixed point, as the amount is held.
    const long double q = static_cast<long double>(bytes) / static_cast<long double>(Einheitsfaktor(index));
    // From here on the amount is a whole number of ten-thousandths, so the digits can be split off
    // exactly: 1.5 becomes 15000. Anything finer is lost; in unit 2 one such step is about 105
    // bytes, and a single byte there shows as \"0\".
    const int64_t zehntausendstel = static_cast<int64_t>(std::llround(q * 10000.0L));
    // The sign is taken after the rounding, so a tiny negative amount that rounds to 0 is shown as
    // \"0\" and not as \"-0\".
    const bool negativ = zehntausendstel < 0;
    // The magnitude is formed in unsigned arithmetic, because the smallest signed 64-bit number
    // has no positive counterpart and negating it as a signed value would be undefined.
    const uint64_t b =
        negativ ? 0 - static_cast<uint64_t>(zehntausendstel) : static_cast<uint64_t>(zehntausendstel);
    // The whole part; for 15000 this is 1, and the remainder 5000 becomes the decimals.
    std::string s = std::to_string(b / 10000);
    std::string nachkomma = std::to_string(b % 10000);
    // Fills up with zeros on the left to four digits, as the place of a digit carries its value.
    // One byte in unit 1 is 10 ten-thousandths: \"10\" becomes \"0010\" and is shown as 0.001
    // rather than 0.1. The remainder is below 10000, so the count of zeros can't become negative.
    nachkomma.insert(0, 4 - nachkomma.size(), '0');
    // Removes zeros from the right only, after the filling on the left. A remainder of 0 shrinks
    // to nothing, and then the mark is left out as well.
    while (!nachkomma.empty() && nachkomma.back() == '0')
        nachkomma.pop_back();
    // A char plus a std::string joins the two; it is no sum of character codes, because the
    // right-hand side is a string object.
    if (!nachkomma.empty()) s += dezimal + nachkomma;
    // The digits were made from the magnitude, so the minus is put back here: -1536 bytes in unit
    // 1 become \"-1,5\".
    return negativ ? "-" + s : s;
}

// Reads an amount in the chosen unit and returns bytes: 1.5 in unit 1 gives 1536. The result is
// nullopt when the text is no number or the byte count does not fit into 64 bits. Negative amounts
// are not refused here.
std::optional<int64_t> GroesseSammeln(const std::string& text, int index) {
    double v = 0;
    if (!profiles::ParseZahl(text, v)) return std::nullopt;
    // The amount is first brought to the four decimals that GroesseAnzeigen also works with, and
    // only then multiplied. The order matters: 1.00004 in unit 2 becomes 1 and so 1048576 bytes,
    // while multiplying straight away would give 1048618.
    const long double fest = std::round(static_cast<long double>(v) * 10000.0L) / 10000.0L;
    // A second rounding, since four decimals of a larger unit seldom meet a whole byte: 0.001 in
    // unit 1 is 1.024 bytes and becomes 1.
    const long double bytes = std::round(fest * static_cast<long double>(Einheitsfaktor(index)));
    // The limit lies just below the largest signed 64-bit number, so the conversion that follows
    // is always defined. Written as a negated less-than, the test also refuses a value that is not
    // a number, for which every comparison is false.
    if (!(std::fabs(bytes) < 9.2e18L)) return std::nullopt;
    return static_cast<int64_t>(bytes);
}

// Splits a start rule into the states of its two check boxes, the first for the start and the
// second for the end. The code works like two bits: 1 is the start, 2 the end, 3 both. Zero and
// unknown codes leave both boxes unticked.
std::pair<bool, bool> RegelRLaden(int64_t code) {
    switch (code) {
    case 1:
        return {true, false};
    case 2:
        return {false, true};
    case 3:
        return {true, true};
    default:
        return {false, false};
    }
}

// Forms the code that RegelRLaden reads, but a tick counts only when there is a text for it. With
// both boxes ticked and only the end text filled in, the result is 2, so on the next loading the
// start box is unticked. The texts are tested as they come; one made of blanks counts as filled in
// unless the caller trims it.
uint8_t RegelRSammeln(bool start, bool ende, const std::string& startText, const std::string& endeText) {
    // The case for both has to be tested first, because the next line would also fit it and return
    // 1, dropping the end.
    if (start && ende && !startText.empty() && !endeText.empty()) return 3;
    // Also catches both boxes being ticked while the end text is missing; the start then remains
    // in force on its own.
    if (start && !startText.empty()) return 1;
    if (ende && !endeText.empty()) return 2;
    // Neither box has both a tick and a text, so nothing is to be run.
    return 0;
}

// Prepares the stored description for the text box by turning each \"\\r\\n\" into a single '\\n';
// \"a\\r\\nb\" becomes \"a\\nb\". BeschreibungSammeln restores the stored form.
std::string BeschreibungLaden(const std::string& record) {
    std::string r;
    for (size_t i = 0; i < record.size(); ++i) {
        // Only the '\\r' directly before a '\\n' is dropped; the '\\n' itself follows in the next
        // pass. A '\\r' standing alone is kept. The length check comes before the look at the next
        // character, for a text that ends in '\\r'.
        if (record[i] == '\r' && i + 1 < record.size() && record[i + 1] == '\n') continue;
        r += record[i];
    }
    return r;
}

// Brings the description from the box into the stored form, in which every line ends in
// \"\\r\\n\". It does not matter whether the box supplies '\\n' or \"\\r\\n\"; both lead to the
// same result.
std::string BeschreibungSammeln(const std::string& box) {
    std::string r;
    // Removing every '\\r' beforehand keeps a line end that is already complete from becoming
    // \"\\r\\r\\n\". It also removes a lone '\\r' that BeschreibungLaden let through. The
    // temporary string lives until the loop ends.
    for (char c : Ohne(box, '\r')) {
        if (c == '\n')
            r += "\r\n";
        else
            r += c;
    }
    return r;
}

// Breaks the stored comma list into lines of four entries for the box by turning every fourth
// comma into a line break: \"1,2,3,4,5,6,7,8\" becomes \"1,2,3,4\" and below it \"5,6,7,8\". A
// list with fewer than four commas stays on one line.
std::string VersucheLaden(const std::string& regeln) {
    std::string r;
    int kommas = 0;
    for (size_t i = 0; i < regeln.size(); ++i) {
        const char c = regeln[i];
        // The counter goes up only when the character is a comma, because the right-hand side is
        // evaluated only then. Swapping the two conditions would count every character.
        if (c == ',' && ++kommas == 4) {
            r += '\n';
            // Starts the count for the next line. Without it the counter would run past 4 and only
            // the first line would be split off.
            kommas = 0;
            // The character after a replaced comma is taken as it is.
            if (i + 1 < regeln.size()) {
                // This character skips the counting: a comma directly after the break is copied
                // but does not count towards the next four. The index moves on here, so the loop
                // does not see the character again; the check above it covers a list that ends in
                // the replaced comma.
                r += regeln[++i];
            }
            continue;
        }
        r += c;
    }
    return r;
}

// Turns the lines of the box back into one comma list, the reverse of VersucheLaden: \"1,2,3,4\"
// and \"5,6,7,8\" below it become \"1,2,3,4,5,6,7,8\". The user's own line breaks are not kept as
// such: \"1,2\" above \"3,4\" is stored as \"1,2,3,4\" and appears on one line at the next
// loading.
std::string VersucheSammeln(const std::string& box) {
    std::string r;
    // With '\\r' removed first, a line end of two characters yields one comma and leaves no stray
    // '\\r' in the list. An empty line or a break at the end still yields a comma of its own.
    for (char c : Ohne(box, '\r'))
        r += c == '\n' ? ',' : c;
    return r;
}

// Pairs two strings position by position: a digit of `nr` is the code of an entry, the character
// at the same place in `aktiv` tells whether it is ticked. \"135\" with \"101\" gives 1 ticked, 3
// not ticked, 5 ticked. The order of the digits is the order of the entries.
std::vector<std::pair<int, bool>> ExterneLaden(const std::string& nr, const std::string& aktiv) {
    std::vector<std::pair<int, bool>> r;
    for (size_t i = 0; i < nr.size(); ++i) {
        // Only the codes 1 to 5 exist here. A skipped character still uses up its place, so the
        // ones after it keep their own tick: in \"1x3\" with \"101\" the 3 takes the last 1 and
        // not the 0.
        if (nr[i] < '1' || nr[i] > '5') continue;
        // When `aktiv` is shorter than `nr`, the entries without a counterpart count as not
        // ticked. The length is checked before the access.
        r.emplace_back(nr[i] - '0', i < aktiv.size() && aktiv[i] == '1');
    }
    return r;
}

// Writes the list back as the two strings of equal length that ExterneLaden expects; 1 ticked and
// 3 not ticked give \"10\" and \"13\".
std::pair<std::string, std::string> ExterneSammeln(const std::vector<std::pair<int, bool>>& zeilen) {
    std::string aktiv, nr;
    for (const auto& [code, an] : zeilen) {
        aktiv += an ? '1' : '0';
        // One character per entry is what keeps both strings in step, so the codes must have a
        // single digit. A 10 would take two places and shift the ticks of all the following
        // entries.
        nr += std::to_string(code);
    }
    // The ticks come first here and the codes second, while ExterneLaden takes them the other way
    // round. Both are strings, so the compiler does not notice a mix-up.
    return {aktiv, nr};
}

// Returns one asterisk for each character of the password, for display in its place. The number of
// characters remains visible; an empty password gives an empty text.
std::string Maskiert(const std::string& passwort) {
    size_t zeichen = 0;
    // Counts characters and not bytes, assuming UTF-8: the bytes after the first of a longer
    // character have 10 as their top two bits and are passed over. An \"a\" followed by an \"ß\"
    // is three bytes and gives two asterisks.
    for (unsigned char c : passwort)
        if ((c & 0xC0) != 0x80) ++zeichen;
    // The round brackets matter: with braces the compiler would try to read the two values as a
    // list of characters instead of a count and a fill character.
    return std::string(zeichen, '*');
}

} // namespace PEBindung

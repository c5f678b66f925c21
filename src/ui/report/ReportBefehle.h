#pragma once
// The commands of the report's bars (the set cbrReport: heading, menu bar, standard toolbar,
// filter bar, search bar) and of its context menu "ReportMenu"; ReportFenster::cbrReport_Execute
// dispatches them (ReportFenster.cpp), Reportleisten.cpp builds the bars, ReportMenu.cpp the
// context menu. The numbers keep their kind across the window's sets (121, 122, 114, 140, 150).
#include "ui/common/Befehlstabelle.h"

#define TOLVANE_REPORT_BEFEHLE(X)                                                                      \
    X(KeinBefehl, 0) X(Filteraktion, 1)                                                                \
    X(Reportlegende, 114) X(Sprechblase, 115) X(Kopiervorschau, 121) X(Abarbeiten, 122)                \
    X(Optionen, 140) X(Hilfe, 150)                                                                      \
    X(KeineAktion, 200) X(Kopieren, 201) X(Loeschen, 202) X(Filtern, 203)                              \
    X(KeineAktionDateien, 204) X(KeineAktionAlle, 205) X(KopierenDateien, 206) X(KopierenAlle, 207)    \
    X(FilterlisteName, 208) X(FilterlistePfad, 209) X(UnterordnerAufklappen, 210)                      \
    X(UnterordnerZuklappen, 211) X(Oeffnen, 212) X(OeffnenMit, 213) X(Vergleichen, 214)                \
    X(Eigenschaften, 215) X(KopieErstellen, 216) X(DateipfadOeffnen, 217)                              \
    X(IdentischeEntfernen, 220) X(GefilterteEntfernen, 221) X(GefilterteOhneLoeschenEntfernen, 222)    \
    X(OhneDatumskonfliktEntfernen, 223) X(ProfileAufZuklappen, 224) X(AlleAufklappen, 225)             \
    X(AlleZuklappen, 226) X(AktionenAufklappen, 227) X(KopieraktionenAufklappen, 228)                  \
    X(OhneAktionEntfernen, 229) X(SpalteAenderungsdatum, 230) X(SpalteGroesse, 231)                    \
    X(SpalteAttribute, 232) X(GroesseBytes, 233) X(GroesseKB, 234) X(GroesseMB, 235) X(GroesseGB, 236) \
    X(SpalteErstellungsdatum, 237) X(SpalteZugriffsdatum, 238) X(AktionenOhneFilterAufklappen, 239)    \
    X(FilterStarten, 240) X(FilterZuruecksetzen, 241) X(AlleFilteraktionen, 242)                       \
    X(FilteraktionenZuruecksetzen, 243) X(GroesseAutomatisch, 244) X(Stop, 250) X(Fortschritt, 251)    \
    X(PfadKopieren, 253) X(PfadDateinameKopieren, 254) X(LeereProfileEntfernen, 255)                   \
    X(ExplorerKontextmenue, 257) X(QuelleDrucken, 260) X(ZielDrucken, 261) X(Reportteilung, 262)      \
    X(Spaltenbreite, 263) X(ReportLoeschen, 264) X(Infotabelle, 265) X(Vollbild, 266)                  \
    X(Suchtext, 280) X(SucheQuelle, 281) X(SucheZiel, 282)

namespace ReportBefehl {

enum Id : int { TOLVANE_REPORT_BEFEHLE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_REPORT_BEFEHLE(TOLVANE_BEFEHL_NAME)};

// The numbers of the popups; they run nothing, and some share a command's number.
#define TOLVANE_REPORT_POPUPS(X)                                                                       \
    X(PopupUnterordner, 216) X(PopupKeineAktion, 217) X(PopupKopieren, 218) X(PopupFilterliste, 219)   \
    X(PopupZwischenablage, 252) X(PopupEntfernen, 256)
enum Popup : int { TOLVANE_REPORT_POPUPS(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname PopupNamen[] = {TOLVANE_REPORT_POPUPS(TOLVANE_BEFEHL_NAME)};

// The menu bar's popups, the standard toolbar (split buttons with their lists), the filter bar's
// commands and action buttons, and the search bar's two buttons.
const std::vector<Befehlstabelle::Zeile>& Menue();
const std::vector<Befehlstabelle::Zeile>& Standard();
const std::vector<Befehlstabelle::Zeile>& Filter();
const std::vector<Befehlstabelle::Zeile>& Suche();

} // namespace ReportBefehl

#pragma once
// The commands of the main window's menu bar and standard toolbar (the set cBar) and their keys;
// frmMain::cBar_Execute dispatches them (Befehle.cpp), Befehlsleisten.cpp builds the bars. A
// command has a menu number and, where the toolbar has a button of its own, a toolbar number
// (Knopf…) with the same action.
#include "ui/common/Befehlstabelle.h"

#include <Qt>

#define TOLVANE_HAUPT_BEFEHLE(X)                                                                       \
    X(KeinBefehl, 0) X(Datensicherung, 1) X(Sprache, 2)                                                \
    X(NeuesProfil, 100) X(Import, 101) X(Export, 102) X(Deutsch, 103) X(Englisch, 104) X(Beenden, 105) \
    X(KnopfNeu, 106) X(Niederlaendisch, 107) X(Italienisch, 108) X(Franzoesisch, 109)                  \
    X(Hauptmenue, 110) X(Reportfenster, 111) X(QuickSync, 112) X(Profilliste, 113)                    \
    X(Reportlegende, 114)                                                                               \
    X(Kopiervorgang, 120) X(Kopiervorschau, 121) X(Abarbeiten, 122)                                    \
    X(LogAllgemein, 130) X(LogFehler, 131) X(LogZip, 132) X(LogQuickSync, 133) X(LogScheduler, 134)    \
    X(LogDienst, 135) X(Protokollordner, 136)                                                           \
    X(Optionen, 140) X(Verknuepfungsmanager, 141) X(Umgebungsvariablen, 142) X(Scheduler, 143)        \
    X(ServiceTool, 144) X(Speedtest, 145)                                                               \
    X(Hilfe, 150) X(Supportforum, 151) X(Homepage, 153) X(Update, 154) X(Info, 157)                   \
    X(Profilverkettungen, 177)                                                                          \
    X(KnopfHauptmenue, 300) X(KnopfReport, 301) X(KnopfQuickSync, 302) X(KnopfProfilliste, 303)       \
    X(KnopfOptionen, 304) X(KnopfScheduler, 305) X(KnopfServiceTool, 306) X(KnopfHilfe, 307)          \
    X(KnopfInfo, 308) X(KnopfHomepage, 309) X(KnopfUpdate, 310) X(KnopfBeenden, 311)                  \
    X(KnopfSupportforum, 312) X(WichtigeHinweise, 313) X(Symbolbeschriftung, 400)

namespace HauptBefehl {

enum Id : int { TOLVANE_HAUPT_BEFEHLE(TOLVANE_BEFEHL_ID) };
inline constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_HAUPT_BEFEHLE(TOLVANE_BEFEHL_NAME)};

// The menu bar: its seven popups with their rows.
const std::vector<Befehlstabelle::Zeile>& Menue();
// The standard toolbar's fifteen buttons.
const std::vector<Befehlstabelle::Zeile>& Symbolleiste();
// How the standard toolbar shows its buttons with captions: the caption under the picture, so
// that all fifteen fit a 1280-px screen in the desktop's font (beside it they need about 1,450).
inline constexpr Qt::ToolButtonStyle kSymbolleisteMitText = Qt::ToolButtonTextUnderIcon;

} // namespace HauptBefehl

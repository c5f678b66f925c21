#pragma once
// Changing the actions of report rows by hand after a copy preview, and the report's
// context-menu commands (model side): which change a row allows, how a change is carried into
// the partner row, the subtrees and the ancestors, and adding rows to their profile's filter
// list. Everything works on the main window's report (modVorgang::ReportLauf()); rows are
// partners by index. Nothing here touches a file or folder of the report, only the report and,
// for the filter list, the profile file.
#include <cstdint>
#include <string>
#include <vector>

namespace modReportaktionen {

// The requested change (ManuelleAktion).
enum ManuelleAktion : int {
    MA_Keine = 0,
    MA_Kopieren = 1,
    MA_Loeschen = 2,
    MA_Filtern = 3,
    MA_KopieErstellen = 4,
    MA_KeineDieser = 5,    // no action for every file directly in the folder
    MA_KeineAlle = 6,      // no action for all files and subfolders
    MA_KopierenDieser = 7, // copy every file directly in the folder
    MA_KopierenAlle = 8,   // copy all files and subfolders
};

// The rows a command works on: the selected rows of the side the user last clicked, in the order
// in which the tree reports its selection.
struct Auswahl {
    int AktiveReportSeite = 0;
    std::vector<int32_t> Zeilen;
};

// What the context menu and the file-information grid need to know of a row's profile.
struct Profilart {
    uint8_t Kopiermodus = 0;
    uint8_t DateiZippen = 0;
    uint8_t DateiDatumskonflikt = 0;
    uint8_t Strukturkonflikt = 0;
};
// Reads it from the profile file (the defaults when it cannot be read).
Profilart ProfilartLesen(const std::string& profildatei);

// True when the permission table allows the request for the row's current action.
bool CheckPossibleAktion(int seite, int32_t zeile, int anfrage);
// The partner row (same index on the other side); -1 when there is none.
int32_t SetTreeViewNodesContextMenu(int aktiveSeite, int32_t zeile);
// True for folder and file rows (folder-pair roots and placeholders included).
bool Report_NodeIsFolderOrFile(int seite, int32_t zeile);
// The profile file kept in the profile row above the row; "" when none.
std::string Report_GetProfil(int seite, int32_t zeile);
// The row's full path: the texts from the folder-pair root down, joined by "/".
std::string Report_GetFullpathOfNode(int seite, int32_t zeile, bool AddSlash, bool WithoutNodeText);
// Where the row's file or folder lies on disk: the full path, and below a root given as a network
// location (which the row names) the path in the local folder of the location's mount.
std::string Report_GetLokalerPfad(int seite, int32_t zeile, bool AddSlash);

// Carries out a request (0 … 8) on the selection: each row that is a folder or file row and
// whose action allows the request is changed together with its partner.
void Ausfuehren(const Auswahl& auswahl, int anfrage);
inline void mnTreeViewAktionKeine_Click(const Auswahl& a) {
    Ausfuehren(a, MA_Keine);
}
inline void mnTreeViewAktionKopieren_Click(const Auswahl& a) {
    Ausfuehren(a, MA_Kopieren);
}
inline void mnTreeViewAktionLoeschen_Click(const Auswahl& a) {
    Ausfuehren(a, MA_Loeschen);
}
inline void mnTreeViewAktionFiltern_click(const Auswahl& a) {
    Ausfuehren(a, MA_Filtern);
}
inline void mnTreeViewAktionKopieErstellen_Click(const Auswahl& a) {
    Ausfuehren(a, MA_KopieErstellen);
}
inline void mnTreeViewRekursivKeineAktionDieser_Click(const Auswahl& a) {
    Ausfuehren(a, MA_KeineDieser);
}
inline void mnTreeViewRekursivKeineAktionAlle_Click(const Auswahl& a) {
    Ausfuehren(a, MA_KeineAlle);
}
inline void mnTreeViewRekursivKopierenDieser_Click(const Auswahl& a) {
    Ausfuehren(a, MA_KopierenDieser);
}
inline void mnTreeViewRekursivKopierenAlle_Click(const Auswahl& a) {
    Ausfuehren(a, MA_KopierenAlle);
}

// Filters one row and its partner with their subtrees (no permission test).
void TreeViewAktionFiltern(int seite, int32_t zeile);

// Whether the context menu offers the request for the selection: an editable preview, the side,
// the profile's copy mode, and for one row the permission table. Keys and menu use the same rule.
bool AktionAngeboten(const Auswahl& auswahl, int anfrage, const Profilart& art);
// Keys 1 … 9: the request key-1, carried out only when the menu would offer it.
bool Taste(const Auswahl& auswahl, int taste, const Profilart& art);

// Adds the selected rows to their profile's file or folder filter list, by name or (mitPfad) by
// full path, and filters them in the report. A row whose path no longer exists ends the command.
void FilterHinzufuegen(const Auswahl& auswahl, bool mitPfad);
// The filter text for a name: wildcard characters are bracketed so the name matches itself.
std::string FiltertextFuer(const std::string& name, bool platzhalterAlsText);

} // namespace modReportaktionen

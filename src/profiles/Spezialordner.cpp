// The named folders offered as templates: the user's and the system's special folders and the
// further data folders that exist on this machine.
#include "profiles/ProfilDatei.h"

#include "filesystem/z_Filesystem.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"

#include <algorithm>
#include <array>

namespace modGlobalFunctions {
namespace {

// One row of the fixed table: the number and German text handed to the translation for the display
// name, and the folder number that both looks up the path and, as decimal text, becomes the row's
// id (5 gives "5").
struct Schalenordner {
    int32_t Textnummer;
    const char* Deutsch;
    int32_t Csidl;
};

// The order here is the order of the rows in the result. The size must match the rows: a surplus
// one does not compile, a missing one leaves a zeroed entry at the end.
constexpr std::array<Schalenordner, 25> Schalenordnerliste{{
    {1101, "Desktop", 0},
    {3783, "Desktop (Alle Anwender)", 25},
    {1102, "Eigene Dateien", 5},
    {1103, "Favoriten", 6},
    {3784, "Favoriten (Alle Anwender)", 31},
    {1104, "Anwendungsmenü", 11},
    {3775, "Anwendungsmenü (alle Anwender)", 22},
    {2985, "Dokumente", 12},
    {1105, "Eigene Musik", 13},
    {1106, "Eigene Videos", 14},
    {1113, "Eigene Bilder", 39},
    {1107, "Schriftarten", 20},
    {1108, "Vorlagen", 21},
    {1114, "Vorlagen (alle Anwender)", 45},
    {1110, "Systemordner", 36},
    {1111, "Anwendungsdaten", 26},
    {1109, "Anwendungsdaten (alle Anwender)", 35},
    {1112, "Programmordner", 38},
    {3785, "Programmordner (Alle Anwender)", 43},
    {3774, "Programmordner (x86)", 42},
    {3786, "Programmordner (x86 Alle Anwender)", 44},
    {2986, "Gemeinsame Dokumente", 46},
    {2987, "Gemeinsame Musik", 53},
    {2988, "Gemeinsame Videos", 55},
    {2989, "Gemeinsame Bilder", 54},
}};

// Adds the row before it raises the count, so a push that throws leaves both in step.
void Anhaengen(std::vector<SpezialOrdner>& tabelle, int32_t& anzahl, std::string id, std::string name,
               std::string pfad) {
    tabelle.push_back({std::move(id), std::move(name), std::move(pfad)});
    ++anzahl;
}

} // namespace

std::string GetOutlookPath() { return ""; }

void GetAllSpecialFolders(std::vector<SpezialOrdner>& tabelle, int32_t& anzahl) {
    std::string pfad;
    try {
        // Brings the table to exactly `anzahl` rows, so that the next one appended lands at index
        // `anzahl`; surplus rows are dropped, lacking ones filled with defaults.
        tabelle.resize(static_cast<size_t>(anzahl));
        for (const Schalenordner& s : Schalenordnerliste) {
            pfad = z_Filesystem::xGetSystemFolderPathSH(s.Csidl);
            if (!pfad.empty())
                Anhaengen(tabelle, anzahl, std::to_string(s.Csidl), z_Translate::TL(s.Textnummer, s.Deutsch), pfad);
        }
        // Of the further folders only the downloads have a place here; mail, calendar, address
        // book, fax, contacts and links have none.
        pfad = z_Filesystem::xGetKnownFolderPath("{374DE290-123F-4565-9164-39C4925E467B}");
        // The id is built before the count goes up, so it carries the row's own index: with 20
        // rows present it is "P20". The "P" keeps it apart from the plain folder numbers above.
        if (!pfad.empty() && z_Filesystem::xExistFolder_W(pfad))
            Anhaengen(tabelle, anzahl, "P" + std::to_string(anzahl), z_Translate::TL(3787, "Downloads"),
                      pfad);
        // Mail data files: one row per folder, the first of equal ones.
        const std::string outlook = GetOutlookPath();
        std::vector<std::string> gesehen;
        for (size_t a = 0; !outlook.empty() && a <= outlook.size();) {
            // Pieces are separated by NUL; without a further one the end of the text closes the
            // last piece. "a\0b" gives [0,1) and [2,3), then a = 4 ends the loop.
            const size_t e = std::min(outlook.find('\0', a), outlook.size());
            pfad = outlook.substr(a, e - a);
            if (std::find(gesehen.begin(), gesehen.end(), pfad) == gesehen.end()) {
                gesehen.push_back(pfad);
                Anhaengen(tabelle, anzahl, "P" + std::to_string(anzahl), "Microsoft Outlook", pfad);
            }
            a = e + 1;
        }
    } catch (const std::exception& e) {
        // Rows appended before the exception stay in the table; the report names their count and
        // the path last handled.
        modMain::FehlerReport("GetAllSpecialFolders", "modGlobalFunctions", e, {std::to_string(anzahl), pfad});
    }
}

} // namespace modGlobalFunctions

#pragma once
// The overlap check of the folder page and the pair preview, on plain lists so that both can be
// tested without the window: which active folders are switched off because they equal, contain or
// lie inside another active folder, and which target path every folder pair gets.
#include "profiles/ProfilDatei.h"

#include <string>
#include <utility>
#include <vector>

namespace PEOrdnerpruefung {

using modGlobalFunctions::OrdnerZeile;

// The folders and the options the check reads. The active flags of the lists are switched here.
struct Lage {
    std::vector<OrdnerZeile> Quellen, Ziele;
    bool EinsZuEins = false;          // chkOptStandard(0): source i with target i
    int Kopiermodus = 0;              // optKopierModus
    bool QuelleImZiel = false;        // chkOptStandard(1)
    bool DatenImZielLoeschen = false; // chkOptKopierregeln(9)
};

// What the window has to do after the check.
struct Folgen {
    // One line per entry switched off for overlapping: its path, "  -->>  ", the other path.
    std::string Bericht;
    // chkOptStandard(1): -1 leave its enabled state, 0 disable it, 1 enable it.
    int QuelleImZielFreigabe = -1;
    // chkOptStandard(1) is to be checked (with the note of the source-in-target option).
    bool QuelleImZielSetzen = false;
    // Something was forced that marks the profile changed.
    bool Geaendert = false;
};

// Two folders overlap: the same folder, or one inside the other. Placeholders are expanded and
// the paths compared by their components, letter case counting; a trailing separator does not
// hide a subfolder.
bool Ueberlappen(const std::string& a, const std::string& b);

// The whole check; switches the flags of `lage` and says what else is to be done.
Folgen Pruefen(Lage& lage);

// The options the pair preview reads.
struct Vorschauoptionen {
    bool EinsZuEins = false;
    bool QuelleImZiel = false;
    int QuelleImZielWie = 0; // 0 the last folder name, 1 the whole path
    bool InklusiveLW = false;
    int Kopiermodus = 0;
    bool SicherungOrdner = false;
    bool OrdnerProQuelleNeu = false;
    int Reihenfolge = 0; // 0 source folder / backup folder, 1 backup folder / source folder
    std::string SicherungName, Profilname;
};

// The rows of the pair preview: the expanded source path and the target path of its pair, as the
// run composes them (the backup folder only where the run makes one). The active entries only;
// `ziele` empty for a row of the 1:1 pairing without target.
std::vector<std::pair<std::string, std::string>> Paare(const std::vector<OrdnerZeile>& quellen,
                                                       const std::vector<OrdnerZeile>& ziele,
                                                       const Vorschauoptionen& o);

} // namespace PEOrdnerpruefung

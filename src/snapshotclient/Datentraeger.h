#pragma once
// The volume ("drive") that holds a path, and its kind, from the mount table.
#include <string>
#include <vector>

namespace Datentraeger {

struct Einhaengepunkt {
    std::string Pfad;   // the mount point
    std::string Typ;    // the file-system type
    std::string Geraet; // "major:minor"
};

// The entries of a mountinfo text (as /proc/self/mountinfo holds it), escapes undone.
std::vector<Einhaengepunkt> Einhaengepunkte(const std::string& mountinfo);

// The mount point of the volume that holds an absolute path ("" when none does); the path is
// taken as written (made normal, links not resolved).
std::string Laufwerk(const std::string& path, const std::vector<Einhaengepunkt>& tabelle);
std::string Laufwerk(const std::string& path);
// What a snapshot of `path` on the volume mounted at `laufwerk` is taken of: on btrfs the
// subvolume that holds it (the path itself when it is one; a snapshot of the volume's top holds
// no subvolume nested in it), else the volume.
std::string Snapshotvolume(const std::string& path, const std::string& laufwerk);

// Drive types: 1 no such volume, 2 removable, 3 fixed, 4 network.
constexpr int kUnbekannt = 1, kWechselmedium = 2, kFest = 3, kNetzwerk = 4;
int Laufwerkstyp(const std::string& path, const std::vector<Einhaengepunkt>& tabelle);
int Laufwerkstyp(const std::string& path);

} // namespace Datentraeger

#pragma once
// The volumes the roots of a profile lay on after its last run: for each root its mount point and
// file system, in a small file beside the profile. A root whose path now leads to another volume
// (its own unmounted, so that the path ends on the disk under the mount point) is a drive that is
// not ready, never an empty folder to fill or to take for emptied.
#include <map>
#include <optional>
#include <string>

namespace wurzelvolumes {

struct Volume {
    std::string MountPoint;
    std::string FsType;
    bool operator==(const Volume&) const = default;
};

// Root (as the profile's pair names it, ending in "/") → its volume.
using Tabelle = std::map<std::string, Volume>;

// The file beside the profile: profile folder (ending in "/"), profile name, ".volumes".
std::string DateiPfad(const std::string& profilordner, const std::string& profilname);
// A missing or damaged file gives an empty table (a profile's first run behaves as without it).
Tabelle Lesen(const std::string& datei);
// Written atomically; "" or the error text.
std::string Schreiben(const std::string& datei, const Tabelle& tabelle);

// The volume that holds `pfad` (or its nearest existing folder) now.
std::optional<Volume> Jetzt(const std::string& pfad);

// Whether a root that lay on `damals` after the last run is on a drive that is not ready now: its
// path (or, where the root is missing, its nearest existing folder) lies on another volume, as the
// volume it lay on is no longer mounted, or the root is missing and its mount point holds another
// file system. A root that is there on a volume of the same mount point is ready, whatever file
// system it has now, and so is one on a volume mounted since while the old one is still there.
bool NichtBereit(const std::string& wurzel, const Volume& damals);

} // namespace wurzelvolumes

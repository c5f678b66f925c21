#pragma once
// The drive-label form of a path, which survives a volume being mounted elsewhere:
// "%X:<label>%" followed by the rest of the path below the volume's mount point. The placeholder
// layer (z_System::ReplaceSystemvariablen) turns it back into the mount point of the volume
// with that label wherever the volume is mounted at the time.
#include <string>

namespace modVorgang {

// Converts between a path and its drive-label form, both ways:
//  - an absolute path on a volume with a label: "%X:" label "%" and the rest below the mount
//    point ("/media/u/Backup/Daten" on the volume "Backup" gives "%X:Backup%/Daten"; a path on
//    the root volume labelled "System" gives "%X:System%home/u", as the placeholder stands for
//    "/");
//  - a text that begins with a drive-label placeholder ("%D:Backup%/Daten" of a stored Windows
//    path too): the mount point of the volume with that label and the rest.
// Everything else comes back unchanged: an empty or relative text, a network path, other
// placeholders, a volume without label (or one whose label names another mounted volume first,
// or holds "%"), a path that reaches its volume only through a link, a label not mounted now.
std::string ConvertPathToLWBandBack(const std::string& Pfad);

} // namespace modVorgang

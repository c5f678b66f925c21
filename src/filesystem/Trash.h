#pragma once
// The recycle bin: the freedesktop Trash. A file or folder goes to the home Trash
// ($XDG_DATA_HOME/Trash) when it lies on the same volume, else to the Trash of its volume
// (<top>/.Trash/<uid> when the administrator prepared one, else <top>/.Trash-<uid>). The entry is
// moved to files/ under a free name and described by info/<name>.trashinfo (original path and
// deletion date), so that every freedesktop file manager lists and restores it. Nothing is ever
// deleted for good when no Trash can take it.
#include <string>

namespace z_Trash {

// Moves the entry (a link is moved as a link) into the Trash; "" on success, else the error
// text. `trashedAs`, when given, receives the path inside files/.
std::string MoveToTrash(const std::string& path, std::string* trashedAs = nullptr);
// The home Trash folder ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash).
std::string HomeTrash();
// Percent-encoding of a path for the Path= line (unreserved characters and "/" stay).
std::string EncodePath(const std::string& path);

} // namespace z_Trash

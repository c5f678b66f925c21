#pragma once
// The folder chooser every window opens to pick one folder.
#include <string>

class QWidget;

namespace z_Filesystem {

// Shows the chooser modally, folders only, starting in `startFolder`; `caption` empty gives the
// chooser's own title. Returns the chosen folder, or "" when the user cancels.
std::string xBrowseForFolder(const std::string& startFolder, const std::string& caption, bool pathField,
                             QWidget* owner = nullptr);

} // namespace z_Filesystem

#pragma once
// Choosing a folder (or a file) with the program's chooser frmFileFolderDialog. These live above
// the file-system layer because the chooser is a window.
#include <string>

class QWidget;

namespace z_Filesystem {

// One folder: the chooser with the path box when `textBox`, new folders allowed, its position
// kept in the settings file. The chosen path (a folder ends in "/"), or "" when cancelled.
std::string xBrowseForFolder(const std::string& startFolder, const std::string& caption, bool textBox,
                             QWidget* owner = nullptr);

// The folder-browse dialog: the prompt as caption, the path box shown, files listed with
// `includeFiles`. The chosen path (without a closing "/"), or "" when cancelled. An empty start
// folder opens at the system drive (the home folder).
std::string xBrowseW(QWidget* owner, const std::string& prompt, const std::string& startFolder, bool includeFiles);
// The same without path box and files.
std::string xBrowse(QWidget* owner, const std::string& prompt, const std::string& startFolder);

} // namespace z_Filesystem

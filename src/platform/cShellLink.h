#pragma once
// A launcher being built: written as a freedesktop .desktop file. The window state has no
// meaning for such a launcher and is only kept.
#include <string>

class cShellLink {
  public:
    void SetArguments(const std::string& text) { arguments_ = text; }
    void SetDescription(const std::string& text) { description_ = text; }
    // 3 maximised, 7 minimised, any other value 1 (normal).
    void SetDisplayMode(int mode) { displayMode_ = (mode == 3 || mode == 7) ? mode : 1; }
    // False (the run-time error 53, file not found) when the file does not exist; the target
    // then stays as it was.
    bool SetTargetFile(const std::string& path);
    void SetWorkingDirectory(const std::string& folder) { workingDirectory_ = folder; }
    void SetIconFile(const std::string& file) { iconFile_ = file; } // the icon number stays
    void SetIconIndex(int index) { iconIndex_ = index; }            // the icon file stays

    const std::string& Arguments() const { return arguments_; }
    const std::string& Description() const { return description_; }
    int DisplayMode() const { return displayMode_; }
    const std::string& TargetFile() const { return targetFile_; }
    const std::string& WorkingDirectory() const { return workingDirectory_; }
    const std::string& IconFile() const { return iconFile_; }
    int IconIndex() const { return iconIndex_; }

    // The Exec value: the target and each argument of Arguments (split with quotes respected),
    // quoted and escaped as launchers require, so no argument can change the command.
    // "" when the arguments cannot be split or hold a line break.
    std::string ExecLine() const;
    // Writes the launcher to `path`, replacing an existing file. "" or number + " - " + text.
    // Never throws.
    std::string SAVE(const std::string& path) const;

  private:
    std::string arguments_, description_, targetFile_, workingDirectory_, iconFile_;
    int displayMode_ = 1;
    int iconIndex_ = 0;
};

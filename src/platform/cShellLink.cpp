#include "platform/cShellLink.h"

#include "platform/AtomicFile.h"
#include "platform/modProcess.h"
#include "platform/z_API_Helper_Functions.h"

#include <sys/stat.h>
#include <vector>

namespace {

using z_API_Helper_Functions::GetAPIErrorText;

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// One argument of an Exec key: quoted when it holds a reserved character, with '"', '`', '$'
// and '\' escaped inside the quotes, and '%' doubled so no field code is formed.
std::string ExecArgument(const std::string& arg) {
    static const std::string kReserved = " \t\"'\\><~|&;$*?#()`=";
    std::string out;
    const bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string::npos;
    for (char c : arg) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
        if (c == '%') out += '%';
    }
    return quote ? "\"" + out + "\"" : out;
}

// A value of type string: backslashes written as "\\".
std::string StringValue(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string BaseNameWithoutExtension(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

bool cShellLink::SetTargetFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return false;
    targetFile_ = path;
    return true;
}

std::string cShellLink::ExecLine() const {
    std::vector<std::string> args;
    if (!modProcess::SplitCommandLine(arguments_, args)) return "";
    if (HasLineBreak(targetFile_)) return "";
    std::string line = ExecArgument(targetFile_);
    for (const auto& a : args) {
        if (HasLineBreak(a)) return "";
        line += " " + ExecArgument(a);
    }
    return StringValue(line);
}

std::string cShellLink::SAVE(const std::string& path) const {
    try {
        const std::string exec = ExecLine();
        if (targetFile_.empty() || exec.empty() || HasLineBreak(description_) ||
            HasLineBreak(workingDirectory_) || HasLineBreak(iconFile_) || HasLineBreak(path)) {
            const long code = z_API_Helper_Functions::ERROR_INVALID_PARAMETER;
            return std::to_string(code) + " - " + GetAPIErrorText(false, code);
        }
        std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
        text += "Name=" + StringValue(BaseNameWithoutExtension(path)) + "\n";
        if (!description_.empty()) text += "Comment=" + StringValue(description_) + "\n";
        text += "Exec=" + exec + "\n";
        if (!workingDirectory_.empty()) text += "Path=" + StringValue(workingDirectory_) + "\n";
        if (!iconFile_.empty()) text += "Icon=" + StringValue(iconFile_) + "\n";
        text += "Terminal=false\n";
        const std::string error = AtomicFile::Write(path, text, 0755);
        if (error.empty()) {
            chmod(path.c_str(), 0755); // a replaced file keeps its mode; a launcher must be executable
            return "";
        }
        // AtomicFile gives "#<number> - <text>"; the launcher's callers expect "<number> - <text>".
        return error[0] == '#' ? error.substr(1) : error;
    } catch (const std::exception& e) {
        return "1117 - " + std::string(e.what());
    }
}

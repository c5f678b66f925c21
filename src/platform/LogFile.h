#pragma once
// Appending lines to log files. One open handle per log is kept and written with one write per
// line (so lines of several threads or processes never interleave); when the file was replaced
// (trimmed, deleted) the handle is reopened.
#include <string>

namespace LogFile {

// Appends text + "\n". Returns "" or an error text.
std::string AppendLine(const std::string& path, const std::string& text);
// Closes every cached handle (before a log is trimmed or deleted by name).
void CloseAll();

} // namespace LogFile

#pragma once
// Small file helpers of the reporting layer: one line appended per open, whole files appended.
#include <string>

namespace dateizeilen {

// The error text of an errno: Windows number, " - ", description.
std::string FehlerText(int err);
// Opens `path` for appending (creating it), writes text + "\n", closes it. "" or an error text.
std::string AppendLine(const std::string& path, const std::string& text);
// Appends the whole content of `from` to `to` (creating `to`). "" or an error text.
std::string AppendFile(const std::string& from, const std::string& to);
// Reads a whole file; false when it cannot be read.
bool ReadAll(const std::string& path, std::string& content);

} // namespace dateizeilen

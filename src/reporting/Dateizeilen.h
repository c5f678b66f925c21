#pragma once
// Small file helpers of the reporting layer: error texts and whole files appended.
#include <string>

namespace dateizeilen {

// The error text of an errno: Windows number, " - ", description.
std::string FehlerText(int err);
// Appends the whole content of `from` to `to` (creating `to`). "" or an error text.
std::string AppendFile(const std::string& from, const std::string& to);

} // namespace dateizeilen

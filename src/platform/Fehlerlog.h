#pragma once
// The error log and the debug log.
#include <string>
#include <vector>

namespace z_MainInit {

// Appends to error.log: with `withTime` the time stamp and " - ", the text, and while a profile
// is loaded " (PROFIL: <group><name>)"; with `blankLine` an empty line follows.
void LogFehler(const std::string& text, bool blankLine = true, bool withTime = true);
// Appends "<time> - <text>, <value>, …" to debug.log; failures are dropped.
void LogDebug(const std::string& text, const std::vector<std::string>& values = {});

} // namespace z_MainInit

#pragma once
// Writes a finished ZIP archive as a split archive in the standard format (name.z01, name.z02,
// …, name.zip): the first part starts with the split marker, every header knows the part it
// starts in, and no header crosses a part boundary.
#include <cstdint>
#include <string>

namespace splitzip {

// Splits `quelle` (a complete archive without ZIP64 records) into parts of at most `teilgroesse`
// bytes named after `zielZip` (which ends in ".zip"). An archive that fits into one part is
// written as a plain archive. Returns "" or an error text; on failure no part is left behind.
std::string Teilen(const std::string& quelle, const std::string& zielZip, uint64_t teilgroesse,
                   int& anzahlTeile);

// True when the archive's end record names a part other than the first (a split archive).
bool IstGeteilt(const std::string& zip);

// The name of part `nummer` (1-based) of a split archive with `anzahl` parts.
std::string Teilname(const std::string& zielZip, int nummer, int anzahl);

} // namespace splitzip

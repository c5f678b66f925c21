#pragma once
// The text of a result of the ZIP component, for every user of it.
#include "backup/XceedZip.h"

#include <cstdint>
#include <string>

namespace modGlobalFunctions {

// The text of a result code other than 0 (cancelled, warnings, skipped files, any failure); a
// failure is also written to Zip.log. What the failure concerned (XceedZip::Fehlerdetail) follows
// the component's description.
std::string GetZipErgebnisText(const XceedZip& zip, int32_t code);
// The component's description of a failure code in the program's language (Zip.log keeps the
// component's own text, XceedZip::GetErrorDescription).
std::string ZipFehlerbeschreibung(int32_t code);

} // namespace modGlobalFunctions

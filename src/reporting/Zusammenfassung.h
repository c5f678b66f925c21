#pragma once
// The summary lines at the end of a profile and of a run of several profiles.
#include <string>
#include <vector>

namespace modVorgang {

// Adds the profile's counters to the run sums and writes the profile's summary to the program
// log and the profile log; sets AenderungenErfolgt when something changed.
void Report_SaveInfoStatistik();
// Writes the summary of the run sums to the program log only.
void Report_SaveInfoStatistikAllProfiles();

// The summary lines of the profile counters (true) or the run sums (false), without writing.
// False when a count leaves the 32-bit range.
bool ZusammenfassungZeilen(bool profil, std::vector<std::string>& zeilen, bool& aenderungen);

} // namespace modVorgang

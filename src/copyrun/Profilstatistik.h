#pragma once
// The end of a profile's statistics: its counters go to the run summary, which writes the
// profile's summary lines and adds them to the run sums.
#include "preview/Report.h"

#include <cstdint>

namespace laufschritte {

// Hands the counters of the profile's report record, the hard links made and the profile's error
// count to the run summary and writes the profile's summary. The conflict counters are left as
// the profile log counted them during the profile. True when the profile changed something (the
// mail rule "only with changes" reads it).
bool ProfilstatistikSchreiben(const InfoStatistik& info, int32_t hardlinks, int32_t fehler);

// Empties the profile's part of the run summary at a profile start (the sums stay).
void ProfilstatistikZuruecksetzen();
// Empties the whole run summary at a run start.
void LaufstatistikZuruecksetzen();

} // namespace laufschritte

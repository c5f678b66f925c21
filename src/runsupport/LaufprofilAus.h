#pragma once
// The run-support view of the profile record: the settings that run support reads, taken field
// by field (same names) from the loaded profile.
#include "profiles/AktuellesProfil.h"
#include "runsupport/Laufprofil.h"

Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& p);

// Hands the profile's log settings (which entries go to its log, where the log lives) to the
// reporting layer and opens the run's temporary profile logs; the profile keeps their names.
void ProfilLogOeffnen(profiles::ProfilEinstellungen& p);

#pragma once
// The run-support view of the profile record: the record with the folder entries and filter
// lists that a run derives from it.
#include "profiles/AktuellesProfil.h"
#include "runsupport/Laufprofil.h"

Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& p);

// Hands the profile's log settings (which entries go to its log, where the log lives) to the
// reporting layer and opens the run's temporary profile logs; the profile keeps their names.
void ProfilLogOeffnen(profiles::ProfilEinstellungen& p);

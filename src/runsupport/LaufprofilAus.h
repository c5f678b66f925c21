#pragma once
// The run-support view of the profile record: the settings that run support reads, taken field
// by field (same names) from the loaded profile.
#include "profiles/AktuellesProfil.h"
#include "runsupport/Laufprofil.h"

Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& p);

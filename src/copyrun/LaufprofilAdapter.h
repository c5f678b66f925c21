#pragma once
// The run-support view of the loaded profile. (Kept here until run support offers it.)
#include "profiles/AktuellesProfil.h"
#include "runsupport/Laufprofil.h"

namespace copyrun {
Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& profil);
}

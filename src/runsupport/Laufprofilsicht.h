#pragma once
// The run-support view of the loaded profile: the fields of the profile record that run support
// reads, taken over one to one.
#include "runsupport/Laufprofil.h"

namespace profiles {
struct ProfilEinstellungen;
}

Laufprofil LaufprofilSicht(const profiles::ProfilEinstellungen& p);

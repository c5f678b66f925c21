#pragma once
// The run-support view of the profile record: the record with the folder entries and filter
// lists that a run derives from it.
#include "profiles/AktuellesProfil.h"
#include "runsupport/Laufprofil.h"

// The view refers to `p`, which must outlive it.
Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& p);
Laufprofil LaufprofilAus(profiles::ProfilEinstellungen&&) = delete;

// Hands the profile's log settings (which entries go to its log, where its profile log and mail
// log live) to the reporting layer. Done as soon as the profile is loaded, so that the log
// housekeeping before the run finds this profile's log and not the previous one's.
void ProfilLogZuordnen(const profiles::ProfilEinstellungen& p);

// Hands the log settings over and opens the run's temporary profile logs; the reporting layer
// keeps their names (modReporting::Profil()).
void ProfilLogOeffnen(const profiles::ProfilEinstellungen& p);

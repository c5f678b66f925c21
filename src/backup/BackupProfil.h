#pragma once
// The profile record and run state that backup generations, the backup folder and ZIP names read
// (the record handed over by the copy run at each profile, the pair set by it at each folder
// pair). Cleared with the run context.
#include "profiles/AktuellesProfil.h"

#include <cstdint>
#include <functional>
#include <string>

// What the backup layer derives for the profile run and the folder pair being run (set by the
// copy run at each pair), the folders with trailing "/".
struct BackupLauf {
    std::string AktuellerQuellordner, AktuellerZielordner;
    int32_t AnzahlOrdnerpaare = 0;
    int32_t OrdnerpaarIndex = 0;
    // Generations per file (BackupordnerGenerationen 1, BackupordnerUnterordner 0,
    // BackupZippen 0).
    bool BackupordnerDateiGenerationen = false;
    // The resolved backup folder of this profile run, without trailing "/".
    std::string AktuellerBackupordner;
};

namespace modBackup {

// The loaded profile as this layer reads it: the record handed to ProfilUebernehmen, by
// reference (never a copy); before that and after a reset, the values of a profile that sets
// nothing (Vorgabeprofil).
const profiles::ProfilEinstellungen& Profil();
// Takes the loaded profile's record for a run and derives what the layer needs of it; the
// resolved backup folder is emptied. The record must stay until the next hand-over or reset.
void ProfilUebernehmen(const profiles::ProfilEinstellungen& p);
// The values of a profile that sets nothing, as this layer reads them.
profiles::ProfilEinstellungen Vorgabeprofil();
BackupLauf& Lauf();
// Registers the reset of this layer's state with the run context. Idempotent.
void Install();

} // namespace modBackup

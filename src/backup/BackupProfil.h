#pragma once
// The profile keys and run state that backup generations and ZIP names read (taken from the
// loaded profile and set by the copy run at each folder pair). Cleared with the run context.
#include "profiles/AktuellesProfil.h"

#include <cstdint>
#include <functional>
#include <string>

// The loaded profile as backup generations and ZIP names read it: the profile record itself
// (taken whole at each profile run), and what the backup layer derives from it for the run.
struct BackupProfil : profiles::ProfilEinstellungen {
    // The values of a profile that sets nothing.
    BackupProfil();

    // Derived: generations per file (BackupordnerGenerationen 1, BackupordnerUnterordner 0,
    // BackupZippen 0).
    bool BackupordnerDateiGenerationen = false;
    // The resolved backup folder of this profile run, without trailing "/".
    std::string AktuellerBackupordner;
};

// The folder pair being run (set by the copy run at each pair), with trailing "/".
struct BackupLauf {
    std::string AktuellerQuellordner, AktuellerZielordner;
    int32_t AnzahlOrdnerpaare = 0;
    int32_t OrdnerpaarIndex = 0;
};

namespace modBackup {

BackupProfil& Profil();
// Takes the loaded profile's record for a run and derives what the layer needs of it; the
// resolved backup folder is emptied.
void ProfilUebernehmen(const profiles::ProfilEinstellungen& p);
BackupLauf& Lauf();
// Registers the reset of this layer's state with the run context. Idempotent.
void Install();

} // namespace modBackup

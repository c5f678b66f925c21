// The plain forms of the run services that ask the system: sounds and the scheduler's execution
// window.
#include "copyrun/Laufdienste.h"
#include "copyrun/Laufhilfen.h"
#include "platform/z_Sound.h"
#include "runsupport/ExterneAktionen.h"

bool Laufdienste::InAusschlusszeit() {
    // Only the scheduler runs within an execution window.
    return Ctx().StartMode == SM_Scheduler && modVorgang::InAusschlusszeit();
}

void Laufdienste::SoundAbspielen(const std::string& datei) {
    // A missing or unplayable file is the sound layer's business.
    z_Sound::PlayWaveSound(datei, false);
}

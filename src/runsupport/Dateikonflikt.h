#pragma once
// The file-conflict question: asks the run's host how a file changed on both sides is to be
// treated and keeps the profile's "ask no more" and time-out rules.
#include "profiles/AktuellesProfil.h"

#include <cstdint>
#include <string>

namespace modVorgang {

// What the conflict question changes while a profile runs and what then holds for the rest of
// the profile: the treatment an "ask no more" answer chose, whether asking goes on, and the
// time-outs counted so far. Made at the profile's start (KonfliktfragestandAus).
struct Konfliktfragestand {
    uint8_t QuelleZielBehandeln = 0;
    uint8_t QuelleZielKopierenNachfragen = 0;
    uint8_t NachfragenTimeoutZaehler = 0;
};

// The state at a profile's start: the profile's treatment, and asking only where the profile asks
// in the current start mode (`startbit`: a bit of QuelleZielKopierenNachfragenWann, 0 for always).
Konfliktfragestand KonfliktfragestandAus(const profiles::ProfilEinstellungen& profil, int startbit);

// Asks the user; returns the treatment 0-5 (QuelleZielBehandeln). `grund` is the reason code as
// decimal text ("99", "2" …) and `grundText` its text. The "ask no more" box and the time-out
// limit change `stand` (QuelleZielBehandeln / QuelleZielKopierenNachfragen); the profile's own
// settings are only read. With no host, or on an unexpected error, the answer is 0 (no action).
uint8_t AskUserForAction(const profiles::ProfilEinstellungen& profil, Konfliktfragestand& stand,
                         const std::string& quelle, const std::string& ziel, double quelldatum,
                         double zieldatum, int64_t quellgroesse, int64_t zielgroesse, double refQuelle,
                         double refZiel, const std::string& grund, const std::string& grundText,
                         double quellErstellt = -1, double zielErstellt = -1);

// The answer of the list entry n (1-7) of the question; entry 7 takes the newer file (equal dates
// give 2).
int AntwortDesEintrags(int eintrag, double quelldatum, double zieldatum);

// The name a conflict copy or a renamed conflicting file takes: "%1" is the name without its
// extension, "%2" the extension. The pattern's own environment tokens are expanded before the
// name goes in, so a file name is never read as a token. A name that already carries the pattern
// keeps it, so that conflict copies never grow a name from run to run.
std::string Konfliktname(const std::string& muster, const std::string& name);

} // namespace modVorgang

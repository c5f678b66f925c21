#pragma once
// The services a copy run uses below its walk: the file access of the copy routines and what the
// run needs of neighbouring layers (Laufdienste.cpp, LaufdiensteSystem.cpp), and the helpers that
// name and date a copy while it is written.
#include "filesystem/Dateikopie.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/modVorgang.h"

struct BackupLauf;

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// What a run needs of neighbouring layers (profile log, actions before and after a profile,
// backup folder, mail, program start). Start-up installs the wired form; the plain defaults keep
// a run working without them.
class Laufdienste {
  public:
    virtual ~Laufdienste() = default;
    // A profile-log line of a kind (1 deletion, 2 copy, 3 filtered, 6 structure conflict, 7 date
    // conflict, 8 zipped). Default: nothing (the program log gets the run's own lines).
    virtual void LogProfilTask(int kind, const std::string& text);
    // Opens and closes the run's temporary profile logs; opening returns their names.
    struct Profilprotokolle {
        std::string Profil, Kopie; // "" for a log not opened
    };
    virtual Profilprotokolle ProfilLogOeffnen(const profiles::ProfilEinstellungen& p);
    virtual void ProfilLogSchliessen();
    // The actions before (phase 0) or after (phase 1) a profile in their configured order (dial-up,
    // drive links, programs, scripts, services); may clear profilOK and raise fehler. Default:
    // run support's actions on the loaded profile.
    virtual void ExterneAktionen(profiles::ProfilEinstellungen& p, int phase, bool& profilOK, int32_t& fehler,
                                 Ordnerpaarliste* paare);
    // Takes a file or folder into the profile's backup folder (reason 14: copies it and leaves
    // it); "" on success or the error text.
    virtual std::string BackupDaten(const BackupLauf& lauf, const std::string& pfad, int32_t grund,
                                    uint8_t seite);
    // Hands a profile's run log to the mail sender (recipients, body, attachment path).
    virtual void MailSenden(const std::string& profil, int32_t fehler, const std::string& text,
                            const std::string& empfaenger, const std::string& anhang);
    // Runs a program with an argument vector (never a shell) and waits; the exit code as text,
    // "-99" when the run was cancelled or stopped while waiting.
    virtual std::string ShellAndWait(const std::vector<std::string>& argumente);
    // The scheduler's execution window: true when now lies outside it (role 2 only).
    virtual bool InAusschlusszeit();
    // The name of a backup set (a folder of the backup mode). Default: the profile's name
    // pattern with its placeholders, else the date and time; a name not taken yet below the
    // pair's target.
    virtual std::string Sicherungsname(const profiles::ProfilEinstellungen& p, const std::string& quelle,
                                       const std::string& ziel);
    // Waits between two copy attempts; holds while the run is paused and returns early when it
    // is cancelled or stopped.
    virtual void Warten(int millisekunden);
    // Renames a file within its folder (replacing an entry of the new name); 0 or the errno.
    virtual int Umbenennen(const std::string& von, const std::string& nach);
    // Plays a sound file without waiting.
    virtual void SoundAbspielen(const std::string& datei);
    // Reads a profile's reference list into the run's list; called on a thread of its own while
    // the run's first walk goes on. Default: the list's own reading.
    virtual std::string ReferenzlisteLesen(Referenzliste& liste, const std::string& datei,
                                           const std::vector<Referenzliste::Ordnerpaar>& paare);
};

// The name a copy is written under until it is complete: a hidden file in the target folder.
std::string TemporaererZielname(const std::string& ziel);
// While a copy runs its file carries a last-write time a little older than the source's, so that
// an interrupted copy is always seen as older. The year is lowered (29 February becomes
// 28 February), else the month, day, hour or minute.
timespec ZeitWaehrendKopie(const timespec& quelle);
// Splits a stored command line into arguments as the process layer does (quotes group)
// and substitutes %1, %2, %3 inside each argument, so that a path is always one argument.
std::vector<std::string> BefehlAufteilen(const std::string& befehl, const std::string& p1,
                                         const std::string& p2, const std::string& p3);

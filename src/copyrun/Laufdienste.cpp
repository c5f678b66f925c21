// The plain forms of the neighbouring services and small helpers of the copy (temporary names, dates while copying, command lines).
#include "copyrun/Laufdienste.h"
#include "copyrun/Laufhilfen.h"
#include "backup/BackupNamen.h"
#include "backup/Backupordner.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"
#include "reporting/Berichtsstand.h"
#include "runsupport/ExterneAktionen.h"
#include "runsupport/LaufprofilAus.h"
#include "reporting/ProfilLog.h"
#include "reporting/frmEmailSenden.h"
#include "platform/VbFormat.h"
#include "platform/modProcess.h"
#include "platform/z_System.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

using kv::TL;

// ---- Neighbouring services -----------------------------------------------------------------

void Laufdienste::ExterneAktionen(profiles::ProfilEinstellungen& p, int phase, bool& profilOK,
                                  int32_t& fehler, Ordnerpaarliste* paare) {
    // The actions keep the drive links they made in the run's record of the profile (LW,
    // LWVerbunden) from the profile's start to its end.
    modVorgang::ExterneAktionenAusfuehren(p, phase, Ctx().AktuellerVorgangTyp, profilOK, fehler, paare);
}

std::string Laufdienste::BackupDaten(const BackupLauf& lauf, const std::string& pfad, int32_t grund,
                                     uint8_t seite) {
    std::string fehler;
    if (!modBackup::BackupDaten(lauf, z_Filesystem::xNoTrailingSlash(pfad), grund, seite, fehler))
        return fehler.empty() ? "backup" : fehler;
    return "";
}

void Laufdienste::LogProfilTask(int kind, const std::string& text) {
    modGlobalFunctions::LogProfilTask(kind, text);
}

Laufdienste::Profilprotokolle Laufdienste::ProfilLogOeffnen(const profiles::ProfilEinstellungen& p) {
    ::ProfilLogOeffnen(p);
    const auto& r = modReporting::Profil();
    return {r.TempProfilLogDatei, r.TempKopierLogDatei};
}

void Laufdienste::ProfilLogSchliessen() {
    modVorgang::Init_ProfilLog_Close();
}

void Laufdienste::MailSenden(const std::string& profil, int32_t fehler, const std::string& text,
                             const std::string& empfaenger, const std::string& anhang) {
    frmEmailSenden mail;
    mail.m_Mailtyp = 4;
    std::string name = profil, body = text, an = empfaenger, anhaenge = anhang;
    uint8_t eigene = 0;
    mail.MailSenden(name, fehler, body, an, eigene, anhaenge);
}

void Laufdienste::Warten(int millisekunden) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisekunden);
    while (std::chrono::steady_clock::now() < ende || Ctx().Vorgangsstatus.load() == 1) {
        if (Ctx().Vorgangsstatus.load() > 1) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int Laufdienste::Umbenennen(const std::string& von, const std::string& nach) {
    return z_Baum::Rename(von, nach) == 0 ? 0 : errno;
}

std::string Laufdienste::Sicherungsname(const profiles::ProfilEinstellungen& p, const std::string& quelle,
                                        const std::string& ziel) {
    const std::string muster = p.Sicherung.Name;
    if (!muster.empty())
        return modGlobalFunctions::SicherungsnameIn(muster, Ctx().AktuellerProfilname, quelle, ziel);
    return VbFormat::FormatDate(kv::Jetzt(), "yyyy-mm-dd hh-nn-ss");
}

std::string Laufdienste::ShellAndWait(const std::vector<std::string>& argumente) {
    return modProcess::ShellAndWait(argumente, 0);
}

// ---- Helpers of the copy -------------------------------------------------------------------

std::string TemporaererZielname(const std::string& ziel) {
    return z_Filesystem::xTempPathFor(ziel);
}

timespec ZeitWaehrendKopie(const timespec& quelle) {
    time_t t = quelle.tv_sec;
    tm u{};
    if (!::gmtime_r(&t, &u)) return quelle;
    if (u.tm_year + 1900 > 1980) {
        u.tm_year -= 1;
        // 29 February has no twin in the year before: take the 28th.
        if (u.tm_mon == 1 && u.tm_mday == 29) u.tm_mday = 28;
    } else if (u.tm_mon + 1 > 1) {
        u.tm_mon -= 1;
        static const int tage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (u.tm_mday > tage[u.tm_mon]) u.tm_mday = tage[u.tm_mon];
    } else if (u.tm_mday > 1) {
        u.tm_mday -= 1;
    } else if (u.tm_hour > 1) {
        u.tm_hour -= 1;
    } else if (u.tm_min > 1) {
        u.tm_min -= 1;
    } else {
        return quelle;
    }
    timespec r{};
    r.tv_sec = ::timegm(&u);
    r.tv_nsec = quelle.tv_nsec;
    return r;
}

std::vector<std::string> BefehlAufteilen(const std::string& befehl, const std::string& p1,
                                         const std::string& p2, const std::string& p3) {
    std::vector<std::string> teile;
    if (!modProcess::SplitCommandLine(befehl, teile)) return {};
    // Each placeholder becomes the path inside its own argument; a path never splits or joins
    // arguments, whatever it holds.
    for (auto& t : teile) {
        std::string aus;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '%' && i + 1 < t.size() && (t[i + 1] == '1' || t[i + 1] == '2' || t[i + 1] == '3')) {
                aus += t[i + 1] == '1' ? p1 : t[i + 1] == '2' ? p2 : p3;
                ++i;
            } else {
                aus += t[i];
            }
        }
        t = aus;
    }
    return teile;
}

std::string Laufdienste::ReferenzlisteLesen(Referenzliste& liste, const std::string& datei,
                                            const std::vector<Referenzliste::Ordnerpaar>& paare) {
    return liste.Laden(datei, paare, Referenzliste::Form::Laufliste);
}

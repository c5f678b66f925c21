#include "backup/BackupProfil.h"

#include "platform/RunContext.h"
#include "reporting/Berichtsanschluss.h"
#include "reporting/Berichtsstand.h"

#include <mutex>

namespace modBackup {
namespace {
const profiles::ProfilEinstellungen& Vorgabe() {
    static const profiles::ProfilEinstellungen v = Vorgabeprofil();
    return v;
}
struct State {
    const profiles::ProfilEinstellungen* profil = &Vorgabe();
    BackupLauf lauf;
};
State& S() {
    static State s;
    return s;
}
} // namespace

profiles::ProfilEinstellungen Vorgabeprofil() {
    profiles::ProfilEinstellungen p;
    p.SicherungName = p.ZipdateiName = "%p% (yy_mm_dd hh_mm_ss)";
    p.BackupordnerUnterordner = 1;
    p.BackupordnerUnterordnerText = "yymmdd_hhnnss";
    p.BackupZippenDateiname = "yymmdd hhnnss";
    p.DatenLoeschen = 2;
    p.BackupordnerWasSichern = 7;
    p.BackupordnerGenerationenAnzahl = p.SicherungGenerationenAnzahl = 10;
    p.BackupordnerGenerationenAnzahlTage = p.SicherungGenerationenAnzahlTage = 14;
    return p;
}

const profiles::ProfilEinstellungen& Profil() {
    return *S().profil;
}

void ProfilUebernehmen(const profiles::ProfilEinstellungen& p) {
    S().profil = &p;
    BackupLauf& l = S().lauf;
    l.BackupordnerDateiGenerationen =
        p.BackupordnerGenerationen == 1 && p.BackupordnerUnterordner == 0 && p.BackupZippen == 0;
    l.AktuellerBackupordner.clear();
}
BackupLauf& Lauf() {
    return S().lauf;
}

void Install() {
    modReporting::Install();
    static std::once_flag once;
    std::call_once(once, [] { RunContext::OnReset([] { S() = State{}; }); });
}

} // namespace modBackup

#include "backup/BackupProfil.h"

#include "platform/RunContext.h"
#include "reporting/Berichtsanschluss.h"
#include "reporting/Berichtsstand.h"

#include <mutex>

BackupProfil::BackupProfil() {
    SicherungName = ZipdateiName = "%p% (yy_mm_dd hh_mm_ss)";
    BackupordnerUnterordner = 1;
    BackupordnerUnterordnerText = "yymmdd_hhnnss";
    BackupZippenDateiname = "yymmdd hhnnss";
    DatenLoeschen = 2;
    BackupordnerWasSichern = 7;
    BackupordnerGenerationenAnzahl = SicherungGenerationenAnzahl = 10;
    BackupordnerGenerationenAnzahlTage = SicherungGenerationenAnzahlTage = 14;
}

namespace modBackup {
namespace {
struct State {
    BackupProfil profil;
    BackupLauf lauf;
};
State& S() {
    static State s;
    return s;
}
} // namespace

BackupProfil& Profil() {
    return S().profil;
}

void ProfilUebernehmen(const profiles::ProfilEinstellungen& p) {
    BackupProfil& b = S().profil;
    static_cast<profiles::ProfilEinstellungen&>(b) = p;
    b.BackupordnerDateiGenerationen =
        p.BackupordnerGenerationen == 1 && p.BackupordnerUnterordner == 0 && p.BackupZippen == 0;
    b.AktuellerBackupordner.clear();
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

#include "backup/BackupProfil.h"

#include "reporting/Berichtsanschluss.h"

namespace modBackup {

profiles::ProfilEinstellungen Vorgabeprofil() {
    profiles::ProfilEinstellungen p;
    p.Sicherung.Name = p.Zip.DateiName = "%p% (yy_mm_dd hh_mm_ss)";
    p.BackupordnerUnterordner = 1;
    p.BackupordnerUnterordnerText = "yymmdd_hhnnss";
    p.BackupZippenDateiname = "yymmdd hhnnss";
    p.DatenLoeschen = 2;
    p.BackupordnerWasSichern = 7;
    p.BackupordnerGenerationenAnzahl = p.Sicherung.Generationen.Anzahl = 10;
    p.BackupordnerGenerationenAnzahlTage = p.Sicherung.Generationen.AnzahlTage = 14;
    return p;
}

void Install() {
    modReporting::Install();
}

} // namespace modBackup

namespace {
const profiles::ProfilEinstellungen& Vorgabe() {
    static const profiles::ProfilEinstellungen v = modBackup::Vorgabeprofil();
    return v;
}
} // namespace

BackupLauf::BackupLauf() : BackupLauf(Vorgabe()) {}

BackupLauf::BackupLauf(const profiles::ProfilEinstellungen& p)
    : BackupordnerDateiGenerationen(p.BackupordnerGenerationen == 1 && p.BackupordnerUnterordner == 0 &&
                                    p.BackupZippen == 0),
      profil_(&p) {}

#include "backup/BackupProfil.h"

#include "reporting/Berichtsanschluss.h"

namespace modBackup {

profiles::ProfilEinstellungen Vorgabeprofil() {
    profiles::ProfilEinstellungen p;
    p.Sicherung.Name = p.Zip.DateiName = "%p% (yy_mm_dd hh_mm_ss)";
    p.Backup.OrdnerUnterordner = 1;
    p.Backup.OrdnerUnterordnerText = "yymmdd_hhnnss";
    p.Backup.ZippenDateiname = "yymmdd hhnnss";
    p.Backup.DatenLoeschen = 2;
    p.Backup.OrdnerWasSichern = 7;
    p.Backup.Generationen.Anzahl = p.Sicherung.Generationen.Anzahl = 10;
    p.Backup.Generationen.AnzahlTage = p.Sicherung.Generationen.AnzahlTage = 14;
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
    : BackupordnerDateiGenerationen(p.Backup.Generationen.Aktiv == 1 && p.Backup.OrdnerUnterordner == 0 &&
                                    p.Backup.Zippen == 0),
      profil_(&p) {}

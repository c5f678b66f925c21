// Deleting files and folders by the data-safety option, creating target folders and removing
// source folders that a move left empty.
#include "copyrun/frmKV_intern.h"
#include "copyrun/Laufschritte.h"
#include "backup/BackupProfil.h"
#include "backup/Backupordner.h"
#include "filesystem/modCopyFilePerms.h"
#include "filesystem/z_Filesystem.h"
#include "platform/z_API_Helper_Functions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

using kv::TL;

namespace {

bool Existiert(const std::string& pfad) {
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0;
}

// Whether the data-safety option takes a file deleted for this reason.
bool DateiGedeckt(int32_t grund, uint8_t bits, uint8_t option) {
    switch (grund) {
    case 1:
        return bits & 2;
    case 2:
        return bits & 1;
    case 14:
        return (bits & 4) && option == 2;
    case 15:
        return bits & 8;
    default:
        return false;
    }
}

} // namespace

bool frmKV::BackupordnerVorbereiten(int32_t& fehler) {
    const auto& p = kv::Profil();
    modBackup::ProfilUebernehmen(p);
    bool ok = true;
    modBackup::BackupordnerExist(fehler, ok);
    AktuellerBackupordner = modBackup::Profil().AktuellerBackupordner;
    return ok;
}

std::string frmKV::DateiLoeschen(const std::string& pfad, uint8_t seite, bool deleteFile1, int32_t& aktion) {
    ++aenderungen_;
    std::string text;
    try {
        const auto& p = kv::Profil();
        auto& h = kv::Host();
        // What is gone already needs no deleting (whatever the option would do with it).
        if (!Existiert(pfad)) return "";
        const bool gedeckt = DateiGedeckt(aktion, p.BackupordnerWasSichern, p.DatenLoeschen);
        if (gedeckt && aktion == 14 && deleteFile1) aktion = 2;
        if (p.DatenLoeschen == 1 && gedeckt) {
            h.SetVorgangInfo(11, TL(2055, "BACKUP DATEI"));
            h.SetVorgangInfo(12, pfad);
            h.SetVorgangInfo(15, TL(2134, "Windows Papierkorb"));
            std::string detail;
            const long r = z_Filesystem::xDeleteFileSHwide(pfad, true, &detail);
            if (r != 0)
                text = TL(1439, "Fehler '%2' beim Verschieben der Datei '%1' in den Papierkorb", pfad,
                          z_Filesystem::xGetErrorTextFromSH(r, true));
        } else if (p.DatenLoeschen == 2 && gedeckt) {
            if (!dienste_->BackupDaten(pfad, aktion, seite).empty())
                text =
                    TL(1440,
                       "Beim Verschieben der Datei '%1' in den Backupordner '%2' ist ein Fehler aufgetreten.",
                       pfad, AktuellerBackupordner);
        } else if (deleteFile1) {
            h.SetVorgangInfo(11, TL(2051, "LÖSCHE DATEI"));
            h.SetVorgangInfo(12, pfad);
            h.SetVorgangInfo(15, "-");
            std::string fehler;
            if (!z_Filesystem::xDeleteFile_W(pfad, true, fehler))
                text = "DeleteFile: " + fehler + " (" + pfad + ")";
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("DateiLoeschen", "frmKV", e, {pfad, std::to_string(seite)});
    }
    return text;
}

std::string frmKV::OrdnerLoeschen(const std::string& pfad, uint8_t seite, bool sicherungsgenerationen) {
    ++aenderungen_;
    std::string text;
    try {
        const auto& p = kv::Profil();
        auto& h = kv::Host();
        if (!Existiert(kv::OhneSlash(pfad))) return "";
        const bool gedeckt =
            (p.BackupordnerWasSichern & 1) || (sicherungsgenerationen && (p.BackupordnerWasSichern & 8));
        if (p.DatenLoeschen == 1 && gedeckt) {
            h.SetVorgangInfo(11, TL(2056, "BACKUP ORDNER"));
            h.SetVorgangInfo(12, pfad);
            h.SetVorgangInfo(15, TL(2134, "Windows Papierkorb"));
            std::string detail;
            const long r = z_Filesystem::xDeleteFolderSHwide(pfad, true, &detail);
            if (r != 0)
                text = TL(1441, "Fehler '%2' beim Verschieben von Ordner '%1' in den Papierkorb.", pfad,
                          z_Filesystem::xGetErrorTextFromSH(r, true));
        } else if (p.DatenLoeschen == 2 && gedeckt) {
            if (!dienste_->BackupDaten(pfad, 5, seite).empty())
                text = TL(1442, "Fehler beim Verschieben von Ordner '%1' in den Backupordner '%2'.", pfad,
                          AktuellerBackupordner);
        } else {
            h.SetVorgangInfo(11, TL(2052, "LÖSCHE ORDNER"));
            h.SetVorgangInfo(12, pfad);
            h.SetVorgangInfo(15, "-");
            std::string fehler;
            if (!z_Filesystem::xDeleteFolder_W(pfad, fehler) && Existiert(kv::OhneSlash(pfad)))
                text = TL(2263, "Fehler beim Löschen von Ordner '%1': %2", pfad, fehler);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("OrdnerLoeschen", "frmKV", e, {pfad});
    }
    return text;
}

std::string frmKV::LeerenOrdnerEntfernen(const std::string& pfad, uint8_t seite) {
    ++aenderungen_;
    // A folder that cannot be listed is not empty; only an empty folder is taken away, and never
    // with whatever it might still hold.
    const std::string ordner = kv::OhneSlash(pfad);
    struct stat st {};
    if (::lstat(ordner.c_str(), &st) != 0) return "";
    if (!S_ISDIR(st.st_mode) || !z_Filesystem::xDirEmpty_W(ordner))
        return TL(2263, "Fehler beim Löschen von Ordner '%1': %2", ordner, "not empty");
    const auto& p = kv::Profil();
    if (p.DatenLoeschen != 0 && (p.BackupordnerWasSichern & 1)) return OrdnerLoeschen(ordner, seite, false);
    if (z_Filesystem::RemoveDirectoryForce_W(ordner) == 0)
        return TL(
            2263, "Fehler beim Löschen von Ordner '%1': %2", ordner,
            z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::WinErrorFromErrno(errno)));
    return "";
}

int32_t frmKV::xOrdnerErstellen(const std::string& ziel, const std::string& vorlage, const std::string& name,
                                int32_t zielzeile) {
    ++aenderungen_;
    int32_t ergebnis = 0;
    try {
        long letzter = 0;
        ergebnis = z_Filesystem::xCreateDirectory_W(ziel, vorlage, &letzter);
        // "Already there" is a success only where a folder is there (not a file of that name).
        struct stat da {};
        if (letzter == 183) ergebnis = ::stat(ziel.c_str(), &da) == 0 && S_ISDIR(da.st_mode) ? 183 : 0;
        if (ergebnis != 0) {
            laufschritte::RechteUebertragen(*this, vorlage, ziel, true);
            std::string t;
            if (kv::Profil().DatumUbertragenOrdner == 1) {
                t = z_Filesystem::xCopyFileDate_W(vorlage, ziel);
                if (!t.empty())
                    t = TL(2258,
                           "Es ist ein Fehler beim Übertragen des Ordnerdatums aufgetreten: %1 (%2 -> %3)", t,
                           vorlage, ziel);
            }
            dienste_->LogProfilTask(2, TL(1433, "Zielordner '%1' erstellt.", ziel));
            if (!t.empty()) {
                modMain::LogProtokoll(t, true, 0, false, true, Protokollkategorie::Fehler);
                z_MainInit::LogFehler(t);
                modVorgang::Report_AddInfoStatistik(0, 14, 0, 1);
            }
        } else {
            const std::string t = TL(1432, "Der Ordner '%1' konnte nicht erstellt werden. (%2)", ziel,
                                     z_API_Helper_Functions::GetAPIErrorText(
                                         true, letzter ? letzter : z_API_Helper_Functions::LastError()));
            z_MainInit::LogFehler(t);
            modMain::LogProtokoll(t, true, 0, false, true, Protokollkategorie::Fehler);
            modVorgang::Report_AddInfoStatistik(0, 23, 0, 1);
            modVorgang::NodeHinzufuegen(1, zielzeile, false, ziel, name, 14);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("xOrdnerErstellen", "frmKV", e,
                              {ziel, vorlage, name, std::to_string(zielzeile)});
    }
    return ergebnis;
}

void frmKV::DeleteEmptyFoldersAfterMovingQuelle(int32_t quellzeile) {
    long i = VerschobeneQuellordner.Count();
    try {
        const std::string wurzel = AktuellerQuellordner;
        for (; i >= 1; --i) {
            const std::string pfad = VerschobeneQuellordner.Item(i);
            if (kv::MitSlash(pfad) == wurzel) continue;
            if (!z_Filesystem::xDirEmpty_W(pfad)) continue;
            if (!LeerenOrdnerEntfernen(pfad, 0).empty()) continue;
            dienste_->LogProfilTask(1, TL(2728, "Quellordner '%1' gelöscht.", pfad));
            modVorgang::Report_AddInfoStatistik(0, 3, 0, 1);
            if (quellzeile > 0 && Ctx().StartMode == 0) {
                // Mark the folder's row below the pair's root row (the row whose name is the
                // folder's last name and whose parents lead to it).
                auto& seite = modVorgang::ReportLauf().Baeume.Seite(0);
                const std::string rel = pfad.size() > wurzel.size() ? pfad.substr(wurzel.size()) : "";
                int32_t zeile = quellzeile;
                size_t start = 0;
                while (zeile >= 0 && start < rel.size()) {
                    const size_t ende = rel.find('/', start);
                    zeile = seite.KindSuchen(
                        zeile, rel.substr(start, ende == std::string::npos ? ende : ende - start));
                    start = ende == std::string::npos ? rel.size() : ende + 1;
                }
                if (zeile >= 0 && zeile != quellzeile) NodeIconChange(0, zeile, 3);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("DeleteEmptyFoldersAfterMovingQuelle", "frmKV", e,
                              {std::to_string(i), AktuellerQuellordner});
    }
    VerschobeneQuellordner.Clear();
}

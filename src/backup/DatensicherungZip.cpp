#include "backup/DatensicherungZip.h"

#include "backup/BackupNamen.h"
#include "backup/XceedZip.h"
#include "backup/ZipErgebnis.h"
#include "filesystem/Trash.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/VbFormat.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_Translate.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <vector>

namespace DatensicherungZip {
namespace {

using z_Filesystem::xNoTrailingSlash;
using z_Translate::TL;

bool GleichOhneGross(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string LetzterTeil(const std::string& ordner) {
    const std::string o = xNoTrailingSlash(ordner);
    return o.substr(o.find_last_of('/') + 1);
}

struct Eintrag {
    std::string name;
    bool ordner;
};

// The entries of a folder; links are neither files nor folders here.
std::vector<Eintrag> Liste(const std::string& ordner) {
    std::vector<Eintrag> liste;
    DIR* d = ::opendir(ordner.c_str());
    if (!d) return liste;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        struct stat st {};
        if (n == "." || n == ".." || ::lstat((ordner + "/" + n).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) liste.push_back({n, S_ISDIR(st.st_mode)});
    }
    ::closedir(d);
    return liste;
}

// The files the mask ("Folder/pattern" or "pattern") names below `basis`, folder and name
// regardless of case; with `rekursiv` also in every folder below the mask's folder.
void Sammeln(const std::string& basis, const std::string& maske, bool rekursiv, std::vector<std::string>& dateien) {
    const size_t schnitt = maske.find('/');
    if (schnitt != std::string::npos) {
        const std::string ordner = maske.substr(0, schnitt);
        for (const Eintrag& e : Liste(basis))
            if (e.ordner && GleichOhneGross(e.name, ordner)) Sammeln(basis + "/" + e.name, maske.substr(schnitt + 1), rekursiv, dateien);
        return;
    }
    for (const Eintrag& e : Liste(basis)) {
        if (e.ordner && rekursiv) Sammeln(basis + "/" + e.name, maske, rekursiv, dateien);
        else if (!e.ordner && fnmatch(maske.c_str(), e.name.c_str(), FNM_CASEFOLD) == 0) dateien.push_back(basis + "/" + e.name);
    }
}

// The text of a failed result, naming the archive. "Nothing to do" is 509 to the dialogs.
std::string Ergebnistext(const XceedZip& zip, int32_t code, const std::string& archiv) {
    XceedZip benannt = zip;
    benannt.ZipFilename = archiv;
    if (code != XceedZip::kNichtsZuTun) return modGlobalFunctions::GetZipErgebnisText(benannt, code);
    modGlobalFunctions::LogZipMessages("Error: " + archiv + " (509 - " + XceedZip::GetErrorDescription(0, code) + ")");
    return TL(596, "Beim Zipvorgang der Datei '%1' ist ein Fehler aufgetreten: %2", archiv,
              "509 - " + modGlobalFunctions::ZipFehlerbeschreibung(code));
}

void Anhaengen(std::string& ergebnis, const std::string& text) {
    if (!ergebnis.empty()) ergebnis += "\r\n";
    ergebnis += text;
}

void FortschrittMelden(XceedZip& zip, const Fortschritt& fortschritt) {
    zip.events.GlobalStatus = [&zip, &fortschritt](int64_t, int64_t, int64_t, int64_t, int64_t, int prozent) {
        if (fortschritt && !fortschritt(prozent)) zip.Abort = true;
    };
}

// Runs `arbeit` in a fresh folder made from `muster` (as mkdtemp takes it) and removes that folder
// with all it holds afterwards. Without the folder the result is the text of `ohneOrdner`; an
// exception is reported for the window `fenster` and its text is the result.
template <typename Arbeit>
std::string ImArbeitsordner(std::string muster, int32_t ohneOrdner, const std::string& zipdatei,
                            const char* fenster, Arbeit arbeit) {
    if (!::mkdtemp(muster.data())) {
        const std::string detail = z_API_Helper_Functions::GetAPIErrorText(true, -1);
        XceedZip zip;
        zip.Fehlerdetail = detail;
        return Ergebnistext(zip, ohneOrdner, zipdatei);
    }
    std::string ergebnis;
    try {
        ergebnis = arbeit(muster);
    } catch (const std::exception& e) {
        modMain::FehlerReport("SicherungStartenZIP", fenster, e, {zipdatei});
        ergebnis = e.what();
    }
    std::error_code ec;
    std::filesystem::remove_all(muster, ec);
    return ergebnis;
}

// Moves the staged files below `von` into `nach`; the first part of each path takes the data
// folder's own spelling of its folder or file. "" or the error of the first file that failed.
std::string Einsetzen(const std::string& von, const std::string& nach, const std::vector<std::string>& namen) {
    std::error_code ec;
    if (!std::filesystem::exists(von, ec)) return ""; // no pass wrote there
    for (auto it = std::filesystem::recursive_directory_iterator(von, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string relativ = it->path().lexically_relative(von).string();
        const size_t schnitt = relativ.find('/');
        const std::string erster = relativ.substr(0, schnitt);
        for (const std::string& n : namen)
            if (GleichOhneGross(erster, n)) relativ = n + (schnitt == std::string::npos ? "" : relativ.substr(schnitt));
        const std::filesystem::path ziel = nach + "/" + relativ;
        std::filesystem::create_directories(ziel.parent_path(), ec);
        if (ec) return ziel.string() + ": " + ec.message();
        const std::string fehler = z_Filesystem::xMoveFile_W(it->path().string(), ziel.string());
        if (!fehler.empty()) return ziel.string() + ": " + fehler;
    }
    return ec ? von + ": " + ec.message() : "";
}

} // namespace

Ordner AusKontext() { return {Ctx().Datapath, Ctx().GemeinsamerOrdner, Ctx().ProfilOrdner}; }

std::string Archivname(const std::string& ordner, const std::string& muster, double zeitpunkt) {
    return xNoTrailingSlash(ordner) + "/" + VbFormat::FormatDate(zeitpunkt, muster) + ".zip";
}

std::string Exportieren(const Auswahl& a, const std::string& zipdatei, const Fortschritt& fortschritt,
                        const Ordner& o) {
    const std::string daten = xNoTrailingSlash(o.Datapath), gemeinsam = xNoTrailingSlash(o.GemeinsamerOrdner),
                      profil = LetzterTeil(o.ProfilOrdner);
    struct Pass {
        bool laeuft;
        std::string basis;
        std::vector<std::string> dateien;
    } paesse[3] = {{a.Tasks || a.Einstellungen || a.Log, daten, {}},
                   {a.Profile, daten, {}},
                   {a.Skripte || a.Symbole || a.Einstellungen, gemeinsam, {}}};
    if (a.Tasks) {
        if (a.LogTask) Sammeln(daten, "Task/*.txt", false, paesse[0].dateien);
        Sammeln(daten, "Task/*.task", false, paesse[0].dateien);
    }
    if (a.Einstellungen)
        for (const char* m : {"Tolvane.ini", "QuickSync.pas", "QuickSync.log", "template.pas"}) Sammeln(daten, m, false, paesse[0].dateien);
    if (a.Log) Sammeln(daten, "Log/*.log", false, paesse[0].dateien);
    if (a.Profile)
        for (const char* m : {"*.pas", "*.log", "*.ar2", "*.ico"})
            if (a.LogProfil || std::string(m) != "*.log") Sammeln(daten, profil + "/" + m, true, paesse[1].dateien);
    if (a.Skripte)
        for (const char* m : {"Scripts/*.js", "Scripts/*.vbs"}) Sammeln(gemeinsam, m, false, paesse[2].dateien);
    if (a.Symbole) Sammeln(gemeinsam, "Icons/*.ico", false, paesse[2].dateien);
    if (a.Einstellungen) Sammeln(gemeinsam, "Global3.ini", false, paesse[2].dateien);

    // The archive is built in a folder of its own beside its final place.
    const size_t schnitt = zipdatei.find_last_of('/');
    const std::string dateiname = zipdatei.substr(schnitt + 1);
    const std::string muster = zipdatei.substr(0, schnitt + 1) + "." + dateiname + ".XXXXXX";
    return ImArbeitsordner(
        muster, XceedZip::kFehlerArchiv, zipdatei, "frmExport", [&](const std::string& werkstatt) {
            const std::string temp = werkstatt + "/" + dateiname;
            XceedZip zip;
            std::string ergebnis;
            zip.ZipFilename = temp;
            zip.PreservePaths = true;
            zip.ProcessSubfolders = false;
            zip.UseTempFile = false;
            zip.ExtraHeaders = 107;
            zip.CompressionLevel = 9;
            zip.CompressionMethod = 8;
            zip.ZipOpenedFiles = true;
            zip.SpanMultipleDisks = false;
            bool warnungen = false, uebersprungen = false;
            zip.events.SkippingFile = [&](const std::string& name, const std::string&, int32_t grund) {
                if (grund < 100) return;
                uebersprungen = true;
                modGlobalFunctions::LogZipMessages("Skipping: " + name +
                                                   " (Reason: " + std::to_string(grund) + " - " +
                                                   XceedZip::GetErrorDescription(2, grund) + ")");
            };
            zip.events.Warning = [&](const std::string& name, int32_t code) {
                if (code == 323) return;
                warnungen = true;
                modGlobalFunctions::LogZipMessages("Warning: " + name + " (Reason: " + std::to_string(code) +
                                                   " - " + XceedZip::GetErrorDescription(1, code) + ")");
            };
            FortschrittMelden(zip, fortschritt);
            bool gelaufen = false;
            for (Pass& p : paesse) {
                if (!p.laeuft) continue;
                gelaufen = true;
                zip.BasePath = p.basis;
                zip.FilesToProcess = p.dateien;
                const int32_t code = zip.Zip();
                const bool gut = code == XceedZip::kErfolg || (code == XceedZip::kWarnungen && !warnungen) ||
                                 (code == XceedZip::kUebersprungen && !uebersprungen);
                if (!gut) Anhaengen(ergebnis, Ergebnistext(zip, code, zipdatei));
            }
            if (!gelaufen) ergebnis = Ergebnistext(zip, XceedZip::kNichtsZuTun, zipdatei);
            if (ergebnis.empty()) {
                // The old archive of this name goes to the Trash only now that the new one is whole.
                if (z_Filesystem::xEntryExists(zipdatei)) z_Trash::MoveToTrash(zipdatei);
                if (::chmod(temp.c_str(), 0600) != 0 || ::rename(temp.c_str(), zipdatei.c_str()) != 0) {
                    zip.Fehlerdetail = z_API_Helper_Functions::GetAPIErrorText(true, -1);
                    ergebnis = Ergebnistext(zip, XceedZip::kFehlerSchreiben, zipdatei);
                }
            }
            return ergebnis;
        });
}

std::string Importieren(const Auswahl& a, const std::string& zipdatei, const Fortschritt& fortschritt,
                        const Ordner& o) {
    const std::string daten = xNoTrailingSlash(o.Datapath), gemeinsam = xNoTrailingSlash(o.GemeinsamerOrdner),
                      profil = LetzterTeil(o.ProfilOrdner);
    return ImArbeitsordner(
        daten + "/.Import-XXXXXX", XceedZip::kFehlerEntpacken, zipdatei, "frmImport",
        [&](const std::string& staging) {
            XceedZip zip;
            std::string ergebnis;
            struct Pass {
                bool laeuft;
                std::vector<std::string> masken;
                std::string archivOrdner;
                bool unterordner;
                std::string ziel;
            } paesse[3] = {{a.Tasks || a.Einstellungen || a.Log, {}, "", false, staging + "/daten"},
                           {a.Profile, {"*.pas", "*.ar2", "*.ico"}, profil + "/", true, staging + "/daten"},
                           {a.Skripte || a.Symbole, {}, "", false, staging + "/gemeinsam"}};
            if (a.Tasks) {
                if (a.LogTask) paesse[0].masken.push_back("Task/*.txt");
                paesse[0].masken.push_back("Task/*.task");
            }
            if (a.Einstellungen)
                paesse[0].masken.insert(paesse[0].masken.end(),
                                        {"Tolvane.ini", "QuickSync.pas", "QuickSync.log", "template.pas"});
            if (a.Log) paesse[0].masken.push_back("Log/*.log");
            if (a.LogProfil) paesse[1].masken.push_back("*.log");
            if (a.Skripte) paesse[2].masken.insert(paesse[2].masken.end(), {"Scripts/*.js", "Scripts/*.vbs"});
            if (a.Symbole) paesse[2].masken.push_back("Icons/*.ico");

            zip.ZipFilename = zipdatei;
            zip.PreservePaths = true;
            FortschrittMelden(zip, fortschritt);
            bool gelaufen = false;
            for (const Pass& p : paesse) {
                if (!p.laeuft) continue;
                gelaufen = true;
                ::mkdir(p.ziel.c_str(), 0700);
                zip.FilesToProcess = p.masken;
                zip.ArchivOrdner = p.archivOrdner;
                zip.ProcessSubfolders = p.unterordner;
                zip.UnzipToFolder = p.ziel;
                const int32_t code = zip.Unzip();
                if (code == XceedZip::kErfolg || code == XceedZip::kWarnungen) continue;
                Anhaengen(ergebnis, Ergebnistext(zip, code, zipdatei));
                // The other passes would read the same unusable archive.
                if (code == XceedZip::kEintragUnzulaessig || code == XceedZip::kFehlerLesen ||
                    code == XceedZip::kAbgebrochen)
                    break;
            }
            if (!gelaufen) ergebnis = Ergebnistext(zip, XceedZip::kNichtsZuTun, zipdatei);
            if (ergebnis.empty()) {
                const std::vector<std::string> namen{"Task",          "Log",           profil,
                                                     "Scripts",       "Icons",         "Tolvane.ini",
                                                     "QuickSync.pas", "QuickSync.log", "template.pas"};
                std::string fehler = Einsetzen(staging + "/daten", daten, namen);
                if (fehler.empty()) fehler = Einsetzen(staging + "/gemeinsam", gemeinsam, namen);
                if (!fehler.empty()) {
                    zip.Fehlerdetail = fehler;
                    ergebnis = Ergebnistext(zip, XceedZip::kFehlerEntpacken, zipdatei);
                }
            }
            return ergebnis;
        });
}

} // namespace DatensicherungZip

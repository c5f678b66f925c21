// What every start of the main window takes care of: the profile folder, the program log's age,
// the reminder to look for a new version, and the steps of the very first start.
#include "ui/mainwindow/frmMain.h"

#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/Optionsschluessel.h"
#include "platform/modMainAll.h"
#include "platform/Fehlerlog.h"
#include "platform/z_Translate.h"
#include "reporting/LogWartung.h"
#include "ui/profileeditor/frmFilterHinzufuegen.h"
#include "ui/common/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

using z_Translate::TL;

bool frmMain::Init_Profilordner() {
    const std::string& ordner = Ctx().ProfilOrdner;
    struct stat st {};
    if (::stat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    // One folder, not a chain of parents: a missing parent is an error.
    std::string pfad = ordner;
    while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
    if (::mkdir(pfad.c_str(), 0700) == 0) return true;
    const std::string grund = std::strerror(errno);
    Unicode::MsgBoxW(TL(153, "Der Ordner '%1' konnte nicht erstellt werden: %2", ordner, grund), Unicode::vbCritical, {},
                     this);
    return false;
}

void frmMain::Init_Protokolldatei() {
    try {
        const auto& o = Ctx().Options;
        if (o.ProtokolleintragEntfernen != 1) return;
        const std::string datei = Ctx().LogOrdner + "/protokoll.log";
        const int16_t tage = static_cast<int16_t>(std::clamp<int32_t>(o.ProtokolleintragEntfernenTage, 0, 32767));
        const std::string fehler = modGlobalFunctions::Cut_Logfile(datei, tage);
        if (fehler.empty()) return;
        const std::string text =
            TL(1509, "Beim Kürzen der Protokolldatei '%1' ist ein Fehler aufgetreten: %2", datei, fehler);
        modMain::LogProtokoll(text, true);
        z_MainInit::LogFehler(text);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Protokolldatei", "frmMain", e);
    }
}

void frmMain::Init_NeueVersionPruefen() {
    const Optionsschluessel::Schluessel& tageZeile =
        Optionsschluessel::Von(Optionsschluessel::kOptionen, OPTIONSFELD(NeueVersion.Tage));
    const std::string tageText = Optionsschluessel::Gespeichert(tageZeile);
    const Optionsschluessel::Schluessel& datum =
        Optionsschluessel::Von(Optionsschluessel::kOptionen, OPTIONSFELD(NeueVersion.Datum));
    const std::string datumText = Optionsschluessel::Gespeichert(datum);
    try {
        size_t n = 0;
        const long tage = std::stol(tageText, &n);
        if (n != tageText.size()) throw std::invalid_argument(tageZeile.Name);
        const double zuletzt = DateSerial::FromIniDateValue(datumText);
        const double jetzt = DateSerial::Now();
        // Calendar days between the two, in either direction.
        const double abstand = std::fabs(std::floor(jetzt) - std::floor(zuletzt));
        if (zuletzt != 0 && abstand < static_cast<double>(tage)) return;
        // The date goes first, whatever the check brings.
        Optionsschluessel::Speichern(datum, DateSerial::IniDateValue(jetzt));
        Show_InternetUpdate(true);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_NeueVersionPrüfen", "frmMain", e, {tageText, datumText});
    }
}

void frmMain::Init_ErsterStart() {
    try {
        if (modMainAll::GetSettingsGlobal("FirstStart", "0") != "0") return;
        ZeigeHilfe("b_wichtig.htm");
        // The filter history's first entries; that step marks the first start as done (it
        // takes only an explicit "0", which a missing key means here).
        modMainAll::StoreSettingsGlobal("FirstStart", "0");
        frmFilterHinzufuegen::Erstbelegung();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Form_Activate", "frmMain", e);
    }
}

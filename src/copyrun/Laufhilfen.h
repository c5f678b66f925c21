#pragma once
// Small helpers that every file of the copy run uses: the host, the loaded profile, the clock,
// log lines, number and path texts. They know nothing of the run window.
#include "platform/AtomicFile.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/Vorgangsfenster.h"
#include "platform/Programmlog.h"
#include "platform/Fehlerlog.h"
#include "platform/z_Translate.h"
#include "profiles/AktuellesProfil.h"

#include <cstdint>
#include <memory>
#include <string>

// A byte total shown in KB or MB.
struct FilesizeFormat {
    int64_t Gesamt = 0;
    int64_t Teiler = 1024;
    std::string Text;
};

namespace kv {

using z_Translate::TL;

// The host of the run; a silent host when none is set.
Vorgangsfenster& Host();
// The main window's part of the current host; a silent one (nothing ticked, nothing shown) when the
// host is another role's window.
Hauptfensterlauf& Hauptfenster();
inline double Jetzt() {
    return DateSerial::Now();
}
inline int Status() {
    return Ctx().Vorgangsstatus.load();
}
// Raises the error count of the profile's pairs (Fehleranzahl) without a statistics side.
void FehlerZaehlen(int32_t n = 1);
// Whether an entry, a folder, stands at the path (a link followed), looked at through the tree.
bool Existiert(const std::string& pfad);
bool IstOrdner(const std::string& pfad);
// The run's error count so far (the error limit of a walk goes by it).
int32_t Fehleranzahl();
// A line for the program log and the profile log.
void LogBeide(const std::string& text, long farbe = 0, bool fett = false);
// A course line: the panel's status field and both logs.
void PanelUndLogs(const std::string& text);
// An error line: error.log, then the program log as an error that also goes to the profile log.
void LogFehlerzeile(const std::string& text);

// Takes the lock that keeps a second run off the loaded profile (beside its reference list,
// held until the returned lock goes, let go by the kernel when the process dies) and removes
// what ended writers of the profile file and of its list left beside them. Null when another run
// holds the profile: that is said in the logs.
std::unique_ptr<AtomicFile::Lock> ProfilBelegen(const std::string& profildatei,
                                                const profiles::ProfilEinstellungen& p);
// Whole seconds as h:mm:ss.
std::string Dauer(double sekunden);
// "###,###,##0" with "," grouping, the same under every locale (the pane's sizes take the
// user's separators: zahlformat::Gruppiert).
std::string Gruppiert(int64_t wert);
// Sets the divisor and the text of a byte total (MB from 1 MiB on, else KB).
void FilesizeFormatSetzen(FilesizeFormat& format);
// Path helpers ("/" separates; z_Filesystem::xWithTrailingSlash and xNoTrailingSlash add and take
// off a closing one).
std::string Elternordner(const std::string& pfad); // without "/" at the end
std::string Dateiname(const std::string& pfad);

} // namespace kv

// Small helpers of every file of the copy run.
#include "copyrun/Laufhilfen.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"
#include "copyrun/Laufschritte.h"

#include "preview/Report.h"
#include "referencelist/Referenzliste.h"
#include "reporting/Zahlformat.h"
#include "runsupport/Erreichbarkeit.h"

#include <cmath>
#include <cstdio>

#include <sys/stat.h>

using kv::TL;

namespace kv {

// Any failure of the look, a denied folder as much as a missing entry, gives false, so false does
// not prove that the name is free.
bool Existiert(const std::string& pfad) {
    struct stat st {};
    return z_Baum::Stat(pfad, st) == 0;
}
bool IstOrdner(const std::string& pfad) {
    struct stat st {};
    return z_Baum::Stat(pfad, st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
// Adds nothing to its base, whose own methods are the silent behaviour; a pure virtual method
// added there would stop this class from being instantiated.
class StilleHost : public Vorgangsfenster {};
} // namespace

// Callers need no null check: without a window they get the one static object, which lives until
// the program ends.
Vorgangsfenster& Host() {
    static StilleHost still;
    Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster;
    return h ? *h : still;
}

Hauptfensterlauf& Hauptfenster() {
    static StillesHauptfenster still;
    // The cast gives nullptr both for a null pointer and for a window of another role, so both
    // cases end at the silent object.
    auto* h = dynamic_cast<Hauptfensterlauf*>(Ctx().AktuellesVorgangsfenster);
    return h ? *h : still;
}

// Adds to the same total that Fehleranzahl reads, so an error counted here also moves a walk
// towards its error limit.
void FehlerZaehlen(int32_t n) {
    modVorgang::ReportLauf().Statistik.Fehlergesamt += n;
}

int32_t Fehleranzahl() {
    return modVorgang::ReportLauf().Statistik.Fehlergesamt;
}

void LogBeide(const std::string& text, long farbe, bool fett) {
    modMain::LogProtokoll(text, false, farbe, fett, true, Protokollkategorie::Info);
}

void PanelUndLogs(const std::string& text) {
    Host().SetVorgangInfo(2, text);
    LogBeide(text);
}

// Callers see to the error count themselves: AnmeldungOeffnen calls FehlerZaehlen after it, other
// steps return a number.
void LogFehlerzeile(const std::string& fehler) {
    // The local folder of a network location in the text is named by the location.
    const std::string text = modVorgang::AngezeigterText(fehler);
    z_MainInit::LogFehler(text, true, true);
    modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
}

std::unique_ptr<AtomicFile::Lock> ProfilBelegen(const std::string& profildatei,
                                                const profiles::ProfilEinstellungen& p) {
    // The lock goes by the reference list's path, not the profile file's, so two runs meet only if
    // folder and name of the profile agree.
    const std::string ar2 = Referenzliste::FilePath(p.AktuellerProfilordner, p.AktuellerProfilname);
    auto sperre = std::make_unique<AtomicFile::Lock>(ar2, false);
    if (sperre->Busy()) {
        LogFehlerzeile(TL(20089,
                          "Das Profil '%1' wird bereits von einem anderen Vorgang ausgeführt und "
                          "wird nicht gestartet.",
                          p.AktuellerProfilname));
        return nullptr;
    }
    // The lock must be held by now: without it these could be the files of a run still writing.
    AtomicFile::ResteEntfernen(profildatei);
    AtomicFile::ResteEntfernen(ar2);
    AtomicFile::ResteEntfernen(Referenzliste::MarkePfad(ar2));
    // The renames of a conflict that a killed run began are finished before anything is looked at.
    laufschritte::UmbenennungenNachholen(laufschritte::UmbenennungsnotizPfad(ar2));
    return sperre;
}

// Fractions are cut off, not rounded: 59.9 counts as 59 seconds. A negative span, as after the
// clock was set back, counts as 0.
std::string Dauer(double sekunden) {
    return zahlformat::Stundenzeit(sekunden < 0 ? 0 : static_cast<int64_t>(sekunden));
}

std::string Gruppiert(int64_t wert) {
    return zahlformat::Tausendergruppen(wert);
}

void FilesizeFormatSetzen(FilesizeFormat& f) {
    // Divisor and text must be set together: 1572864 bytes give divisor 1048576 and the value 1.5
    // in MB, while 1536 bytes give 1024 and 1.5 in KB.
    if (f.Gesamt >= 1048576) {
        f.Teiler = 1048576;
        f.Text = zahlformat::Gruppiert(static_cast<double>(f.Gesamt) / 1048576.0, 2) + " MB";
    } else {
        f.Teiler = 1024;
        f.Text = zahlformat::Gruppiert(static_cast<double>(f.Gesamt) / 1024.0, 2) + " KB";
    }
}

// "/a/b/" gives "/a", "/a" gives "/", and a bare name without a slash gives "".
std::string Elternordner(const std::string& pfad) {
    const std::string p = z_Filesystem::xNoTrailingSlash(pfad);
    const auto pos = p.rfind('/');
    if (pos == std::string::npos) return "";
    return pos == 0 ? "/" : p.substr(0, pos);
}

// The closing slash goes first, so "/a/b/" gives "b" and not an empty name.
std::string Dateiname(const std::string& pfad) {
    const std::string p = z_Filesystem::xNoTrailingSlash(pfad);
    const auto pos = p.rfind('/');
    return pos == std::string::npos ? p : p.substr(pos + 1);
}

} // namespace kv

#include "scheduler/TaskEinstellungen.h"

#include "backup/BackupNamen.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/Zahltext.h"
#include "platform/modMainAll.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_INI.h"
#include "scheduler/TaskDatei.h"
#include "scheduler/frmScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace TaskDatei {
namespace {

constexpr const char* kTask = "Task";
constexpr const char* kProfile = "Profile";
constexpr double kSekunde = 1.0 / 86400.0;
// A stored duration is the time of day on this base day.
constexpr double kBasistag = 11111;

std::string Getrimmt(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A whole number in 32 bits, blanks around it allowed.
bool Ganzzahl(const std::string& text, int32_t& wert) {
    const std::string t = Getrimmt(text);
    if (t.empty()) return false;
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i == t.size() || t.find_first_not_of("0123456789", i) != std::string::npos || t.size() - i > 10) return false;
    const long long n = std::strtoll(t.c_str(), nullptr, 10);
    if (n < INT32_MIN || n > INT32_MAX) return false;
    wert = static_cast<int32_t>(n);
    return true;
}

// A date serial to the whole second, in the form day + seconds / 86400 that a date and a time of
// day add up to, so that a value read back compares equal to the one written.
double Sekundengenau(double serial) {
    double tag = std::floor(serial);
    double sekunden = std::round((serial - tag) * 86400.0);
    if (sekunden >= 86400) {
        tag += 1;
        sekunden = 0;
    }
    return tag + sekunden / 86400.0;
}

// Seconds of the time of day of a stored duration (base day dropped). A part of a second counts
// as nothing, so the never-zero tolerance shows and writes back as 00:00:00.
int32_t Sekunden(double wert) {
    return std::clamp(static_cast<int32_t>(std::floor(Uhrzeit(wert) * 86400.0 + 1e-3)), 0, 86399);
}

std::string Maskentext(const bool* boxen, size_t n) {
    std::string s(n, '0');
    for (size_t i = 0; i < n; ++i)
        if (boxen[i]) s[i] = '1';
    return s;
}

// Reads one key after the other; a value that cannot be read gives the key's default and names
// the key in the error list.
class Leser {
  public:
    Leser(const z_INI::IniDocument& doc, std::vector<std::string>& fehler) : doc_(doc), fehler_(fehler) {}

    std::optional<std::string> Roh(const std::string& key, const char* section = kTask) const {
        return doc_.Get(section, key);
    }
    std::string Text(const std::string& key, const std::string& def = "") const { return Roh(key).value_or(def); }
    void Fehler(const std::string& key) {
        if (std::find(fehler_.begin(), fehler_.end(), key) == fehler_.end()) fehler_.push_back(key);
    }
    int32_t Zahl(const std::string& key, int32_t def, int32_t min = INT32_MIN, int32_t max = INT32_MAX,
                 const char* section = kTask) {
        const auto roh = Roh(key, section);
        if (!roh) return def;
        int32_t n = 0;
        if (!Ganzzahl(*roh, n) || n < min || n > max) {
            Fehler(key);
            return def;
        }
        return n;
    }
    bool Flag(const std::string& key, bool def) { return Zahl(key, def ? 1 : 0) != 0; }
    // The number of a date value; nothing when the key is missing or, with `exponentFehlt`, empty
    // or written with an exponent. Anything else that is no date a picker can hold is an error.
    std::optional<double> Wert(const std::string& key, bool exponentFehlt) {
        const auto roh = Roh(key);
        if (!roh || (exponentFehlt && (roh->empty() || roh->find("E+") != std::string::npos))) return std::nullopt;
        const std::string t = Getrimmt(*roh);
        const std::optional<double> zahl = Zahltext::Lesen(t);
        const double v = zahl ? *zahl / 1e10 : 0;
        // Years 100 to 9999.
        if (!zahl || !std::isfinite(v) || v < -657434 || v > 2958465) {
            Fehler(key);
            return std::nullopt;
        }
        return v;
    }
    double Datum(const std::string& key, double def, bool exponentFehlt = true) {
        const auto v = Wert(key, exponentFehlt);
        return v ? Sekundengenau(*v) : def;
    }
    int32_t Dauer(const std::string& key, int32_t def) {
        const auto v = Wert(key, true);
        return v ? Sekunden(*v) : def;
    }
    // A mask whose characters are whole numbers; `text` has been corrected by the caller.
    template <size_t N> bool Maske(const std::string& key, const std::string& text, std::array<bool, N>& boxen) {
        if (text.size() > N || text.find_first_not_of("0123456789") != std::string::npos) {
            Fehler(key);
            return false;
        }
        boxen.fill(false);
        for (size_t i = 0; i < text.size(); ++i) boxen[i] = text[i] != '0';
        return true;
    }

  private:
    const z_INI::IniDocument& doc_;
    std::vector<std::string>& fehler_;
};

void Profilliste(Leser& l, std::vector<TaskProfileintrag>& profile) {
    for (int n = 0;; ++n) {
        const std::string pfad = l.Roh("Profil" + std::to_string(n), kProfile).value_or("");
        if (pfad.empty()) break;
        profile.push_back({pfad, l.Zahl("ProfilAktiv" + std::to_string(n), -1, INT32_MIN, INT32_MAX, kProfile) == -1});
    }
}

} // namespace

TaskEinstellungen EinstellungenAus(const z_INI::IniDocument& doc, double heute, std::vector<std::string>& fehler) {
    TaskEinstellungen t;
    Leser l(doc, fehler);
    Profilliste(l, t.Profile);
    t.Mode = l.Zahl("Mode", 0, Einmalig, Ueberwachung);
    t.Datum = l.Datum("Datum", std::floor(heute));
    t.Endzeit = l.Datum("Endzeit", std::floor(heute));

    std::string weeks = l.Text("Weeks", std::string(53, '1'));
    if (weeks.size() == 52) weeks += weeks.back();
    for (size_t i = 0; i < t.Weeks.size(); ++i) t.Weeks[i] = i < weeks.size() && weeks[i] >= '1' && weeks[i] <= '9';

    if (!l.Maske("TagAm", l.Text("TagAm", std::string(67, '0')), t.TagAm)) t.TagAm.fill(false);
    std::string wt = l.Text("WT");
    if (wt.size() != 7 || wt == "0000000") wt = "1111111";
    if (!l.Maske("WT", wt, t.WT)) t.WT.fill(true);
    std::string monate = l.Text("Monate");
    if (monate.size() != 12 || !l.Maske("Monate", monate, t.Monate)) t.Monate.fill(false);
    if (t.Mode == Monatlich && std::none_of(t.Monate.begin(), t.Monate.end(), [](bool b) { return b; }))
        t.Monate[0] = true;

    t.Intervall = l.Dauer("Intervall", 3600);
    t.Toleranz = l.Dauer("Toleranz", 3600);
    t.LW = l.Text("LW");
    t.WindowsBeenden = l.Flag("WindowsBeenden", false);
    t.WindowsBeendenTyp = l.Zahl("WindowsBeendenTyp", 0, 0, 7);
    t.WindowsBeendenTypForce = l.Flag("WindowsBeendenTypForce", false);
    const int32_t ende = l.Zahl("WindowsendeTyp", 0);
    for (size_t i = 0; i < t.Windowsende.size(); ++i) t.Windowsende[i] = ende & (1 << i);
    const int32_t flags = l.Zahl("UberwachungFlags", 0);
    for (size_t i = 0; i < 5; ++i) t.Uberwachung[i] = flags & (1 << i);
    t.Uberwachung[5] = flags & 256;
    t.UberwachungUnterordner = l.Flag("UberwachungUnterordner", true);
    t.UberwachungKVbeenden = l.Flag("UberwachungKVbeenden", true);
    t.UberwachungCount = l.Zahl("UberwachungCount", 5);
    t.UberwachungNextVersuch = l.Dauer("UberwachungNextVersuch", 60);

    t.EmailEmpfaenger = l.Text("EmailEmpfänger");
    t.EmailVersendenRule = l.Zahl("EmailVersendenRule", 0, 0, 4);
    t.AktionenVersenden = l.Flag("AktionenVersenden", false);
    t.EmailSenden = l.Flag("EmailSenden", false);
    t.ProProfilEmailVersenden = l.Flag("ProProfilEmailVersenden", false);
    t.EmailAttachment = l.Flag("EmailAttachment", false);
    t.EmailAttachmentFiles = Teile(l.Text("EmailAttachmentFiles"), '|');
    t.EmailEmpfaengerBenutzen = l.Flag("EmailEmpfängerBenutzen", false);

    t.AusschlusszeitAktiv = l.Flag("AusschlusszeitAktiv", false);
    t.AusschlusszeitArt = l.Zahl("AusschlusszeitArt", 0, 0, 1);
    t.AusschlusszeitBeenden = l.Flag("AusschlusszeitBeenden", false);
    t.AusschlusszeitBeendenKopieraktion = l.Flag("AusschlusszeitBeendenKopieraktion", false);
    t.Ausschlusszeit1 = l.Datum("Ausschlusszeit1", 37602, false);
    t.Ausschlusszeit2 = l.Datum("Ausschlusszeit2", 37602, false);
    std::string awt = l.Text("AusschlusszeitWT", "1111111");
    if (awt.size() != 7) awt = "1111111";
    if (!l.Maske("AusschlusszeitWT", awt, t.AusschlusszeitWT)) t.AusschlusszeitWT.fill(true);

    t.OrdnerErreichbar = l.Flag("OrdnerErreichbar", false);
    t.OrdnerErreichbarOrdner = l.Text("OrdnerErreichbarOrdner");
    t.KonfliktNachfrage = l.Flag("KonfliktNachfrage", false);
    t.TaskSofortStarten = l.Flag("TaskSofortStarten", false);
    t.TaskSofortStartenTage = l.Zahl("TaskSofortStartenTage", 7);
    t.CutLogFile = l.Flag("CutLogFile", false);
    t.CutLogFileDays = l.Zahl("CutLogFileDays", 30);
    t.WaittimeProfilstart = l.Zahl("WaittimeProfilstart", 0);
    t.ConfirmTaskstart = l.Flag("ConfirmTaskstart", false);
    t.ShowInfoAfterTask = l.Flag("ShowInfoAfterTask", false);
    t.ShowTaskState = l.Flag("ShowTaskState", false);
    t.ProfilverkettungNichtAnwenden = l.Flag("ProfilverkettungNichtAnwenden", false);
    t.SchedulerfensterStart = l.Flag("SchedulerfensterStart", false);
    t.SchedulerfensterStartState = l.Zahl("SchedulerfensterStartState", 0, 0, 2);
    t.SchedulerfensterEnde = l.Flag("SchedulerfensterEnde", false);
    t.SchedulerfensterEndeState = l.Zahl("SchedulerfensterEndeState", 0, 0, 2);
    return t;
}

TaskEinstellungen EinstellungenAusText(const std::string& text, double heute, std::vector<std::string>& fehler) {
    return EinstellungenAus(z_INI::IniDocument(text), heute, fehler);
}

TaskEinstellungen EinstellungenLesen(const std::string& pfad, double heute, std::vector<std::string>& fehler) {
    z_INI::IniDocument doc;
    z_INI::Load(pfad, doc);
    return EinstellungenAus(doc, heute, fehler);
}

bool Schreiben(const TaskEinstellungen& t, const Speicherart& art, z_INI::IniDocument& doc, std::string& fehler) {
    z_INI::IniDocument neu = doc;
    fehler.clear();
    auto setzen = [&](const char* section, const std::string& key, const std::string& wert) {
        if (fehler.empty() && !neu.Set(section, key, wert)) fehler = key;
    };
    auto task = [&](const std::string& key, const std::string& wert) { setzen(kTask, key, wert); };
    auto flag = [&](const std::string& key, bool wert) { task(key, wert ? "1" : "0"); };
    auto zahl = [&](const std::string& key, int32_t wert) { task(key, std::to_string(wert)); };
    auto datum = [&](const std::string& key, double wert) { task(key, DateSerial::IniDateValue(Sekundengenau(wert))); };
    // A duration is the time of day on the base day; the tolerance and the folder-check
    // interval are never stored as zero.
    auto dauer = [&](const std::string& key, int32_t sekunden, bool nieNull) {
        std::string text = DateSerial::IniDateValue(kBasistag + sekunden * kSekunde);
        if (nieNull && text.size() > 5 && std::strtoll(text.c_str() + 5, nullptr, 10) == 0)
            text = text.substr(0, 5) + "0000060000";
        task(key, text);
    };
    auto maske = [&](const std::string& key, const auto& boxen) { task(key, Maskentext(boxen.data(), boxen.size())); };

    if (art.neu) {
        task("Name", art.name);
        task("Aktiv", "1");
    }
    zahl("Mode", t.Mode);
    neu.DeleteSection(kProfile);
    for (size_t i = 0; i < t.Profile.size(); ++i) {
        setzen(kProfile, "Profil" + std::to_string(i), t.Profile[i].Pfad);
        setzen(kProfile, "ProfilAktiv" + std::to_string(i), t.Profile[i].Aktiv ? "-1" : "0");
    }
    flag("ProfilverkettungNichtAnwenden", t.ProfilverkettungNichtAnwenden);
    datum("Datum", t.Datum);
    datum("Endzeit", t.Endzeit);
    maske("TagAm", t.TagAm);
    maske("Weeks", t.Weeks);
    dauer("Intervall", t.Intervall, false);
    dauer("Toleranz", t.Toleranz, true);
    maske("WT", t.WT);
    maske("Monate", t.Monate);
    flag("WindowsBeenden", t.WindowsBeenden);
    zahl("WindowsBeendenTyp", t.WindowsBeendenTyp);
    flag("WindowsBeendenTypForce", t.WindowsBeendenTypForce);
    task("LW", t.LW);
    int32_t ende = 0, flags = 0;
    for (size_t i = 0; i < t.Windowsende.size(); ++i) ende |= t.Windowsende[i] ? 1 << i : 0;
    for (size_t i = 0; i < 5; ++i) flags |= t.Uberwachung[i] ? 1 << i : 0;
    flags |= t.Uberwachung[5] ? 256 : 0;
    zahl("WindowsendeTyp", ende);
    zahl("UberwachungFlags", flags);
    flag("UberwachungUnterordner", t.UberwachungUnterordner);
    flag("UberwachungKVbeenden", t.UberwachungKVbeenden);
    zahl("UberwachungCount", t.UberwachungCount);
    dauer("UberwachungNextVersuch", t.UberwachungNextVersuch, true);
    flag("EmailSenden", t.EmailSenden);
    // Own addresses count only when there are some.
    flag("EmailEmpfängerBenutzen", t.EmailEmpfaengerBenutzen && !Getrimmt(t.EmailEmpfaenger).empty());
    task("EmailEmpfänger", t.EmailEmpfaenger);
    zahl("EmailVersendenRule", t.EmailVersendenRule);
    flag("AktionenVersenden", t.AktionenVersenden);
    flag("ProProfilEmailVersenden", t.ProProfilEmailVersenden);
    flag("EmailAttachment", t.EmailAttachment);
    std::string anhaenge;
    for (size_t i = 0; i < t.EmailAttachmentFiles.size(); ++i)
        anhaenge += (i ? "|" : "") + t.EmailAttachmentFiles[i];
    task("EmailAttachmentFiles", anhaenge);
    flag("OrdnerErreichbar", t.OrdnerErreichbar);
    task("OrdnerErreichbarOrdner", Getrimmt(t.OrdnerErreichbarOrdner));
    flag("KonfliktNachfrage", t.KonfliktNachfrage);
    flag("TaskSofortStarten", t.TaskSofortStarten);
    zahl("TaskSofortStartenTage", t.TaskSofortStartenTage);
    flag("CutLogFile", t.CutLogFile);
    zahl("CutLogFileDays", t.CutLogFileDays);
    zahl("WaittimeProfilstart", t.WaittimeProfilstart);
    flag("ConfirmTaskstart", t.ConfirmTaskstart);
    flag("ShowInfoAfterTask", t.ShowInfoAfterTask);
    flag("ShowTaskState", t.ShowTaskState);
    flag("SchedulerfensterStart", t.SchedulerfensterStart);
    zahl("SchedulerfensterStartState", t.SchedulerfensterStartState);
    flag("SchedulerfensterEnde", t.SchedulerfensterEnde);
    zahl("SchedulerfensterEndeState", t.SchedulerfensterEndeState);
    flag("AusschlusszeitAktiv", t.AusschlusszeitAktiv);
    zahl("AusschlusszeitArt", t.AusschlusszeitArt);
    flag("AusschlusszeitBeenden", t.AusschlusszeitBeenden);
    flag("AusschlusszeitBeendenKopieraktion", t.AusschlusszeitBeendenKopieraktion);
    datum("Ausschlusszeit1", t.Ausschlusszeit1);
    datum("Ausschlusszeit2", t.Ausschlusszeit2);
    maske("AusschlusszeitWT", t.AusschlusszeitWT);
    if (art.zeitGeaendert) task("LastCheckSoll", "0");
    if (!fehler.empty()) return false;
    doc = std::move(neu);
    return true;
}

std::string Schreiben(const TaskEinstellungen& t, const Speicherart& art, const std::string& bisher,
                      std::string& fehler) {
    z_INI::IniDocument doc(bisher);
    return Schreiben(t, art, doc, fehler) ? doc.Serialize() : "";
}

std::string Speichern(std::string& dateiname, const std::string& name, const TaskEinstellungen& t,
                      bool zeitGeaendert) {
    const Speicherart art{dateiname.empty(), name, zeitGeaendert};
    std::string schluessel, fehler;
    if (art.neu) {
        const std::string text = Schreiben(t, art, "", schluessel);
        if (schluessel.empty()) fehler = frmScheduler::NeueTaskdatei(text, dateiname);
    } else {
        const std::string pfad = Ctx().TaskOrdner + dateiname;
        fehler = z_INI::Update(pfad, [&](z_INI::IniDocument& doc) { return Schreiben(t, art, doc, schluessel); });
        // The scheduler reads only files nobody else may write: a file that had lost that is
        // made safe again by the user's save.
        struct stat st {};
        if (fehler.empty() && schluessel.empty() && ::stat(pfad.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)))
            ::chmod(pfad.c_str(), st.st_mode & 07755);
    }
    if (!schluessel.empty())
        return z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::ERROR_INVALID_PARAMETER) +
               " (" + schluessel + ")";
    if (!fehler.empty()) return fehler;
    if (t.Mode == Windowsstart) {
        modMainAll::StoreSettings("OptionenTimer", "AutomatischStarten", "1");
        frmScheduler::TimerAutomatischStarten();
    }
    return "";
}

int16_t KalenderWoche(double datum) { return modGlobalFunctions::GetGermanWeekNr(datum); }

double Datum_aus_Woche(int16_t jahr, int16_t woche) {
    if (jahr == 0) return 0;
    // Week 1 is the week of 4 January; weekday 1 is Sunday, 2 Monday.
    const double vierter = DateSerial::FromParts(jahr, 1, 4);
    const double montag = vierter - (DateSerial::ToParts(vierter).weekday + 5) % 7;
    return montag + 7.0 * (woche - 1);
}

} // namespace TaskDatei

#include "scheduler/TaskDatei.h"

#include "platform/DateSerial.h"
#include "platform/Zahltext.h"
#include "platform/z_INI.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace TaskDatei {
namespace {

constexpr const char* kTask = "Task";

std::string Wert(const z_INI::IniDocument& doc, const std::string& key, const std::string& def) {
    return doc.Get(kTask, key).value_or(def);
}
int32_t Nummer(const z_INI::IniDocument& doc, const std::string& key, const std::string& def) {
    return Zahl(Wert(doc, key, def));
}
double Datum(const z_INI::IniDocument& doc, const std::string& key, const std::string& def) {
    return DateSerial::FromIniDateValue(Wert(doc, key, def));
}

} // namespace

int32_t Zahl(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';
    int64_t n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        n = n * 10 + (text[i] - '0');
        if (n > INT32_MAX) return negativ ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(negativ ? -n : n);
}

std::vector<std::string> Teile(const std::string& text, char trenner) {
    std::vector<std::string> teile;
    if (text.empty()) return teile;
    size_t start = 0;
    for (size_t ende; (ende = text.find(trenner, start)) != std::string::npos; start = ende + 1)
        teile.push_back(text.substr(start, ende - start));
    teile.push_back(text.substr(start));
    return teile;
}

std::vector<int> Tagliste(const std::string& liste) {
    std::vector<int> zahlen;
    for (const std::string& t : Teile(liste, ',')) zahlen.push_back(Zahl(t));
    if (zahlen.size() % 2) zahlen.pop_back();
    return zahlen;
}

double Uhrzeit(double wert) {
    // The shortest decimal text of the value with 15 significant digits; the part after the
    // decimal point is the time of day. (For the five-digit base days every writer uses this is
    // the same as dropping the day's five digits; other day parts read as their plain fraction.)
    if (!std::isfinite(wert)) return 0;
    const std::string text = Zahltext::Text(std::fabs(wert), 15);
    if (text.find('e') != std::string::npos) return std::fabs(wert) - std::floor(std::fabs(wert));
    const size_t punkt = text.find('.');
    if (punkt == std::string::npos) return 0;
    return Zahltext::Lesen("0" + text.substr(punkt)).value_or(0);
}

bool IstTaskdateiname(const std::string& name, int32_t& nummer) {
    if (name.size() <= 5) return false;
    std::string endung = name.substr(name.size() - 5);
    for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endung != ".task") return false;
    const std::string stamm = name.substr(0, name.size() - 5);
    if (stamm.empty() || stamm.size() > 10) return false;
    int64_t n = 0;
    for (char c : stamm) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    if (n > INT32_MAX) return false;
    nummer = static_cast<int32_t>(n);
    return true;
}

bool IstSicher(const std::string& pfad, std::string& grund) {
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) {
        grund = "stat";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        grund = "keine Datei";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        grund = "fremder Besitzer";
        return false;
    }
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        grund = "für andere beschreibbar";
        return false;
    }
    return true;
}

bool ProfilpfadErlaubt(const std::string& relativ) {
    if (relativ.empty() || relativ.front() == '/') return false;
    for (const std::string& teil : Teile(relativ, '/'))
        if (teil.empty() || teil == "." || teil == "..") return false;
    return true;
}

void MonateMigrieren(const z_INI::IniDocument& doc, std::string& tagAm, Aenderungen& migration) {
    const int32_t tagAktiv = Nummer(doc, "TagAktiv", "-1");
    if (tagAktiv != 0 && tagAktiv != 1) return;
    std::string maske(67, '0');
    if (tagAktiv == 0) {
        // The old day list: numbers 1-31 separated by commas; anything else is ignored.
        for (const std::string& teil : Teile(Wert(doc, "Tag", ""), ',')) {
            const size_t ziffer = teil.find_first_not_of(' ');
            if (ziffer == std::string::npos || !std::isdigit(static_cast<unsigned char>(teil[ziffer]))) continue;
            const int32_t n = Zahl(teil);
            if (n >= 1 && n <= 31) maske[static_cast<size_t>(n - 1)] = '1';
        }
        migration = {{"TagAm", maske}, {"TagAktiv", "-1"}, {"Tag", ""}};
    } else {
        // The old single weekday: TagWelcher 0-4 the first to fourth, 5 the last day of the month;
        // TagName 0 Monday … 6 Sunday.
        const int32_t welcher = Nummer(doc, "TagWelcher", "0"), name = Nummer(doc, "TagName", "0");
        if (welcher == 5) maske[66] = '1';
        else if (welcher >= 0 && welcher <= 4 && name >= 0 && name <= 6)
            maske[static_cast<size_t>(31 + 5 * name + welcher)] = '1';
        migration = {{"TagAm", maske}, {"TagAktiv", "-1"}, {"TagWelcher", "0"}, {"TagName", "0"}};
    }
    tagAm = maske;
}

void Lesen(const z_INI::IniDocument& doc, TaskZeile& zeile, double heute, const std::string& profilOrdner,
           Aenderungen& migration) {
    SchedulerTask& t = zeile.Task;
    zeile.Text = Wert(doc, "Name", "-");
    // The size of the number: -1 is active as 1 is; a number beyond the range stays beyond 1.
    zeile.Check = static_cast<int>(std::min<int64_t>(std::llabs(Nummer(doc, "Aktiv", "0")), INT32_MAX));
    t.mode = Nummer(doc, "Mode", "0");
    t.NextStartValue = 0;

    // Profiles in run order until the first missing or empty key; only those that run with the
    // task and whose file lies inside the profile folder.
    std::string spalte;
    t.Profile.clear();
    for (int i = 0;; ++i) {
        const std::string pfad = doc.Get("Profile", "Profil" + std::to_string(i)).value_or("");
        if (pfad.empty()) break;
        if (Zahl(doc.Get("Profile", "ProfilAktiv" + std::to_string(i)).value_or("-1")) != -1) continue;
        if (!ProfilpfadErlaubt(pfad)) continue;
        if (!profilOrdner.empty()) {
            struct stat st {};
            if (::stat((profilOrdner + pfad + ".pas").c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        }
        t.Profile.push_back(pfad);
        const size_t schnitt = pfad.rfind('/');
        if (!spalte.empty()) spalte += " / ";
        spalte += schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    }
    zeile.Zellen[SpalteProfile].Text = spalte;

    t.WinBeenden = Nummer(doc, "WindowsBeenden", "0");
    t.WinBeendenTyp = Nummer(doc, "WindowsBeendenTyp", "0");
    t.WinBeendenTypForce = Nummer(doc, "WindowsBeendenTypForce", "0");
    t.datum = Datum(doc, "Datum", DateSerial::IniDateValue(std::floor(heute)));
    t.startzeit = Uhrzeit(t.datum);
    t.Endzeit = Uhrzeit(Datum(doc, "Endzeit", "255190000000000"));
    t.Intervall = Uhrzeit(Datum(doc, "Intervall", "255190416666667"));
    if (t.mode == Intervall && t.Intervall < 0.00006) t.Intervall = 0.00006;
    t.Toleranz = Uhrzeit(Datum(doc, "Toleranz", "255190416666667"));
    if (t.Toleranz == 0) t.Toleranz = 0.000006;
    if (t.mode == Intervall && t.Toleranz >= t.Intervall) t.Toleranz = t.Intervall - 0.00001;
    t.OrdnerErreichbarOrdner = Wert(doc, "OrdnerErreichbarOrdner", "");
    t.OrdnerErreichbar = Nummer(doc, "OrdnerErreichbar", "0");
    if (t.OrdnerErreichbarOrdner.find_first_not_of(" \t") == std::string::npos) t.OrdnerErreichbar = 0;

    t.wt = Wert(doc, "WT", "0000000");
    if (t.wt == "0000000") t.wt = "1111111";
    t.Weeks = Wert(doc, "Weeks", std::string(53, '1'));
    if (t.Weeks.size() == 52) t.Weeks += t.Weeks.back();
    t.monate = Wert(doc, "Monate", "000000000000");
    if (t.monate == "000000000000" && t.mode == Monatlich) t.monate = "100000000000";
    std::string tagAm = Wert(doc, "TagAm", std::string(67, '0'));
    MonateMigrieren(doc, tagAm, migration);
    t.TagAm = modGlobalFunctions::GetSchedulerTaskStartArtMonatlichTageString(tagAm);

    t.LastCheck = Datum(doc, "LastCheck", "0");
    t.TaskZeiteinstellungenGeaendert = Nummer(doc, "LastCheckSoll", "0");
    t.TaskSofortStartenTage = Nummer(doc, "TaskSofortStarten", "0") != 0 ? Nummer(doc, "TaskSofortStartenTage", "7") : 0;
    t.CutLogFileDays = Nummer(doc, "CutLogFile", "0") != 0 ? Nummer(doc, "CutLogFileDays", "30") : 0;
    t.WaittimeProfilstart = Nummer(doc, "WaittimeProfilstart", "0");
    t.ConfirmTaskstart = Nummer(doc, "ConfirmTaskstart", "0");
    t.SchedulerfensterStart = Nummer(doc, "SchedulerfensterStart", "0");
    t.SchedulerfensterStartState = Nummer(doc, "SchedulerfensterStartState", "0");
    t.SchedulerfensterEnde = Nummer(doc, "SchedulerfensterEnde", "0");
    t.SchedulerfensterEndeState = Nummer(doc, "SchedulerfensterEndeState", "0");
    t.ShowInfoAfterTask = Nummer(doc, "ShowInfoAfterTask", "0");
    t.ShowTaskState = Nummer(doc, "ShowTaskState", "0");
    t.KonfliktNachfrage = Nummer(doc, "KonfliktNachfrage", "0");
    t.WindowsendeTyp = Nummer(doc, "WindowsendeTyp", "0");
    t.UberwachungFlags = Nummer(doc, "UberwachungFlags", "0");
    t.UberwachungUnterordner = Nummer(doc, "UberwachungUnterordner", "1");
    t.UberwachungKVbeenden = Nummer(doc, "UberwachungKVbeenden", "1");
    t.UberwachungCountMax = Nummer(doc, "UberwachungCount", "5");
    t.UberwachungNextVersuch = Uhrzeit(Datum(doc, "UberwachungNextVersuch", "255190006944444"));
    if (t.UberwachungNextVersuch == 0) t.UberwachungNextVersuch = 0.0006944444;
    t.UberwachungLastFolderCheck = 0;
    t.LW = Wert(doc, "LW", "");
    t.AusschlusszeitAktiv = Nummer(doc, "AusschlusszeitAktiv", "0");
    t.AusschlusszeitArt = Nummer(doc, "AusschlusszeitArt", "0");
    t.AusschlusszeitBeenden = Nummer(doc, "AusschlusszeitBeenden", "0");
    t.AusschlusszeitBeendenKopieraktion = Nummer(doc, "AusschlusszeitBeendenKopieraktion", "0");
    t.AusschlussZeit1 = Datum(doc, "Ausschlusszeit1", "376020000000000");
    t.AusschlussZeit2 = Datum(doc, "Ausschlusszeit2", "376020000000000");
    t.AusschlussZeitWT = Wert(doc, "AusschlusszeitWT", "1111111");
    t.ProfilverkettungNichtAnwenden = Nummer(doc, "ProfilverkettungNichtAnwenden", "0");
    t.EmailOptionenNichtBenutzen = Nummer(doc, "EmailSenden", "0");
    t.Emailzusatz_benutzen = Nummer(doc, "EmailEmpfängerBenutzen", "0");
    // The task's own mail settings count only while they are switched on; stale values of an
    // earlier load must not decide a mail.
    const bool eigene = t.Emailzusatz_benutzen == 1;
    t.EmailEmpfaenger = eigene ? Wert(doc, "EmailEmpfänger", "") : "";
    t.EmailVersendenRule = eigene ? Nummer(doc, "EmailVersendenRule", "0") : 0;
    t.EmailProProfilVersenden = eigene ? Nummer(doc, "ProProfilEmailVersenden", "0") : 0;
    t.EmailAktionenVersenden = eigene ? Nummer(doc, "AktionenVersenden", "0") : 0;
    t.EmailAttachment = eigene ? Nummer(doc, "EmailAttachment", "0") : 0;
    t.EmailAttachmentFiles = eigene ? Wert(doc, "EmailAttachmentFiles", "") : "";
}

TaskZeile LesenAusText(const std::string& text, double heute) {
    TaskZeile zeile;
    Aenderungen migration;
    Lesen(z_INI::IniDocument(text), zeile, heute, "", migration);
    return zeile;
}

} // namespace TaskDatei

std::string modGlobalFunctions::GetSchedulerTaskStartArtMonatlichTageString(const std::string& maske) {
    std::string liste;
    for (size_t p = 1; p <= maske.size() && p <= 67; ++p) {
        if (maske[p - 1] != '1') continue;
        const int i = static_cast<int>(p);
        if (i <= 31) liste += std::to_string(i) + ",0,";
        else if (i == 67) liste += "6,6,";
        else {
            const int w = (i - 32) / 5 + 1, k = i - 5 * (w - 1) - 31;
            liste += std::to_string(k) + "," + std::to_string(w) + ",";
        }
    }
    if (!liste.empty()) liste.pop_back();
    return liste;
}

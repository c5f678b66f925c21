#include "scheduler/TaskEinstellungen.h"

#include "backup/BackupNamen.h"
#include "platform/DateSerial.h"
#include "platform/Optionsschluessel.h"
#include "platform/RunContext.h"
#include "platform/Textteile.h"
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

namespace K = TaskSchluessel;
constexpr double kSekunde = 1.0 / 86400.0;
// A stored duration is the time of day on this base day.
constexpr double kBasistag = 11111;

std::string Maskentext(const bool* boxen, size_t n) {
    std::string s(n, '0');
    for (size_t i = 0; i < n; ++i)
        if (boxen[i]) s[i] = '1';
    return s;
}

void Profilliste(Leser& l, std::vector<TaskProfileintrag>& profile) {
    const std::vector<std::string> pfade = l.Profilpfade();
    for (size_t n = 0; n < pfade.size(); ++n)
        profile.push_back({pfade[n], l.Zahl(K::ProfilAktiv + std::to_string(n), -1, INT32_MIN, INT32_MAX, K::Profile) == -1});
}

} // namespace

TaskEinstellungen EinstellungenAus(const z_INI::IniDocument& doc, double heute, std::vector<std::string>& fehler) {
    TaskEinstellungen t;
    Leser l(doc, &fehler);
    Profilliste(l, t.Profile);
    t.Mode = l.Zahl(K::Mode, 0, Einmalig, Ueberwachung);
    t.Datum = l.Datum(K::Datum, std::floor(heute));
    t.Endzeit = l.Datum(K::Endzeit, std::floor(heute));

    std::string weeks = l.Text(K::Weeks, std::string(53, '1'));
    if (weeks.size() == 52) weeks += weeks.back();
    for (size_t i = 0; i < t.Weeks.size(); ++i) t.Weeks[i] = i < weeks.size() && weeks[i] >= '1' && weeks[i] <= '9';

    if (!l.Maske(K::TagAm, l.Text(K::TagAm, std::string(67, '0')), t.TagAm)) t.TagAm.fill(false);
    std::string wt = l.Text(K::WT);
    if (wt.size() != 7 || wt == "0000000") wt = "1111111";
    if (!l.Maske(K::WT, wt, t.WT)) t.WT.fill(true);
    std::string monate = l.Text(K::Monate);
    if (monate.size() != 12 || !l.Maske(K::Monate, monate, t.Monate)) t.Monate.fill(false);
    if (t.Mode == Monatlich && std::none_of(t.Monate.begin(), t.Monate.end(), [](bool b) { return b; }))
        t.Monate[0] = true;

    t.Intervall = l.Dauer(K::Intervall, 3600);
    t.Toleranz = l.Dauer(K::Toleranz, 3600);
    t.LW = l.Text(K::LW);
    t.WindowsBeenden.Aktiv = l.Flag(K::WindowsBeenden, false);
    t.WindowsBeenden.Typ = l.Zahl(K::WindowsBeendenTyp, 0, 0, 7);
    t.WindowsBeenden.TypForce = l.Flag(K::WindowsBeendenTypForce, false);
    const int32_t ende = l.Zahl(K::WindowsendeTyp, 0);
    for (size_t i = 0; i < t.Windowsende.size(); ++i) t.Windowsende[i] = ende & (1 << i);
    const int32_t flags = l.Zahl(K::UberwachungFlags, 0);
    for (size_t i = 0; i < 5; ++i)
        t.Uberwachung.Flags[i] = flags & (1 << i);
    t.Uberwachung.Flags[5] = flags & 256;
    t.Uberwachung.Unterordner = l.Flag(K::UberwachungUnterordner, true);
    t.Uberwachung.KVbeenden = l.Flag(K::UberwachungKVbeenden, true);
    t.Uberwachung.Count = l.Zahl(K::UberwachungCount, 5);
    t.Uberwachung.NextVersuch = l.Dauer(K::UberwachungNextVersuch, 60);

    t.Email.Empfaenger = l.Text(K::EmailEmpfaenger);
    t.Email.VersendenRule = l.Zahl(K::EmailVersendenRule, 0, 0, 4);
    t.Email.AktionenVersenden = l.Flag(K::AktionenVersenden, false);
    t.Email.Senden = l.Flag(K::EmailSenden, false);
    t.Email.ProProfilEmailVersenden = l.Flag(K::ProProfilEmailVersenden, false);
    t.Email.Attachment = l.Flag(K::EmailAttachment, false);
    t.Email.AttachmentFiles = Textteile::Teile(l.Text(K::EmailAttachmentFiles), '|');
    t.Email.EmpfaengerBenutzen = l.Flag(K::EmailEmpfaengerBenutzen, false);

    t.Ausschlusszeit.Aktiv = l.Flag(K::AusschlusszeitAktiv, false);
    t.Ausschlusszeit.Art = l.Zahl(K::AusschlusszeitArt, 0, 0, 1);
    t.Ausschlusszeit.Beenden = l.Flag(K::AusschlusszeitBeenden, false);
    t.Ausschlusszeit.BeendenKopieraktion = l.Flag(K::AusschlusszeitBeendenKopieraktion, false);
    t.Ausschlusszeit.Zeit1 = l.Datum(K::Ausschlusszeit1, 37602, false);
    t.Ausschlusszeit.Zeit2 = l.Datum(K::Ausschlusszeit2, 37602, false);
    std::string awt = l.Text(K::AusschlusszeitWT, "1111111");
    if (awt.size() != 7) awt = "1111111";
    if (!l.Maske(K::AusschlusszeitWT, awt, t.Ausschlusszeit.WT)) t.Ausschlusszeit.WT.fill(true);

    t.OrdnerErreichbar.Aktiv = l.Flag(K::OrdnerErreichbar, false);
    t.OrdnerErreichbar.Ordner = l.Text(K::OrdnerErreichbarOrdner);
    t.KonfliktNachfrage = l.Flag(K::KonfliktNachfrage, false);
    t.TaskSofortStarten = l.Flag(K::TaskSofortStarten, false);
    t.TaskSofortStartenTage = l.Zahl(K::TaskSofortStartenTage, 7);
    t.CutLogFile = l.Flag(K::CutLogFile, false);
    t.CutLogFileDays = l.Zahl(K::CutLogFileDays, 30);
    t.WaittimeProfilstart = l.Zahl(K::WaittimeProfilstart, 0);
    t.ConfirmTaskstart = l.Flag(K::ConfirmTaskstart, false);
    t.ShowInfoAfterTask = l.Flag(K::ShowInfoAfterTask, false);
    t.ShowTaskState = l.Flag(K::ShowTaskState, false);
    t.ProfilverkettungNichtAnwenden = l.Flag(K::ProfilverkettungNichtAnwenden, false);
    t.Schedulerfenster.Start = l.Flag(K::SchedulerfensterStart, false);
    t.Schedulerfenster.StartState = l.Zahl(K::SchedulerfensterStartState, 0, 0, 2);
    t.Schedulerfenster.Ende = l.Flag(K::SchedulerfensterEnde, false);
    t.Schedulerfenster.EndeState = l.Zahl(K::SchedulerfensterEndeState, 0, 0, 2);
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
    // Marked as the program's own: it then always ends in the end line, which a file cut short
    // lacks.
    neu.MarkAsOwn(true);
    fehler.clear();
    auto setzen = [&](const char* section, const std::string& key, const std::string& wert) {
        if (fehler.empty() && !neu.Set(section, key, wert)) fehler = key;
    };
    auto task = [&](const std::string& key, const std::string& wert) { setzen(K::Task, key, wert); };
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
        task(K::Name, art.name);
        task(K::Aktiv, "1");
    }
    zahl(K::Mode, t.Mode);
    neu.DeleteSection(K::Profile);
    for (size_t i = 0; i < t.Profile.size(); ++i) {
        setzen(K::Profile, K::Profil + std::to_string(i), t.Profile[i].Pfad);
        setzen(K::Profile, K::ProfilAktiv + std::to_string(i), t.Profile[i].Aktiv ? "-1" : "0");
    }
    flag(K::ProfilverkettungNichtAnwenden, t.ProfilverkettungNichtAnwenden);
    datum(K::Datum, t.Datum);
    datum(K::Endzeit, t.Endzeit);
    maske(K::TagAm, t.TagAm);
    maske(K::Weeks, t.Weeks);
    dauer(K::Intervall, t.Intervall, false);
    dauer(K::Toleranz, t.Toleranz, true);
    maske(K::WT, t.WT);
    maske(K::Monate, t.Monate);
    flag(K::WindowsBeenden, t.WindowsBeenden.Aktiv);
    zahl(K::WindowsBeendenTyp, t.WindowsBeenden.Typ);
    flag(K::WindowsBeendenTypForce, t.WindowsBeenden.TypForce);
    task(K::LW, t.LW);
    int32_t ende = 0, flags = 0;
    for (size_t i = 0; i < t.Windowsende.size(); ++i) ende |= t.Windowsende[i] ? 1 << i : 0;
    for (size_t i = 0; i < 5; ++i)
        flags |= t.Uberwachung.Flags[i] ? 1 << i : 0;
    flags |= t.Uberwachung.Flags[5] ? 256 : 0;
    zahl(K::WindowsendeTyp, ende);
    zahl(K::UberwachungFlags, flags);
    flag(K::UberwachungUnterordner, t.Uberwachung.Unterordner);
    flag(K::UberwachungKVbeenden, t.Uberwachung.KVbeenden);
    zahl(K::UberwachungCount, t.Uberwachung.Count);
    dauer(K::UberwachungNextVersuch, t.Uberwachung.NextVersuch, true);
    flag(K::EmailSenden, t.Email.Senden);
    // Own addresses count only when there are some.
    flag(K::EmailEmpfaengerBenutzen, t.Email.EmpfaengerBenutzen && !Getrimmt(t.Email.Empfaenger).empty());
    task(K::EmailEmpfaenger, t.Email.Empfaenger);
    zahl(K::EmailVersendenRule, t.Email.VersendenRule);
    flag(K::AktionenVersenden, t.Email.AktionenVersenden);
    flag(K::ProProfilEmailVersenden, t.Email.ProProfilEmailVersenden);
    flag(K::EmailAttachment, t.Email.Attachment);
    std::string anhaenge;
    for (size_t i = 0; i < t.Email.AttachmentFiles.size(); ++i)
        anhaenge += (i ? "|" : "") + t.Email.AttachmentFiles[i];
    task(K::EmailAttachmentFiles, anhaenge);
    flag(K::OrdnerErreichbar, t.OrdnerErreichbar.Aktiv);
    task(K::OrdnerErreichbarOrdner, Getrimmt(t.OrdnerErreichbar.Ordner));
    flag(K::KonfliktNachfrage, t.KonfliktNachfrage);
    flag(K::TaskSofortStarten, t.TaskSofortStarten);
    zahl(K::TaskSofortStartenTage, t.TaskSofortStartenTage);
    flag(K::CutLogFile, t.CutLogFile);
    zahl(K::CutLogFileDays, t.CutLogFileDays);
    zahl(K::WaittimeProfilstart, t.WaittimeProfilstart);
    flag(K::ConfirmTaskstart, t.ConfirmTaskstart);
    flag(K::ShowInfoAfterTask, t.ShowInfoAfterTask);
    flag(K::ShowTaskState, t.ShowTaskState);
    flag(K::SchedulerfensterStart, t.Schedulerfenster.Start);
    zahl(K::SchedulerfensterStartState, t.Schedulerfenster.StartState);
    flag(K::SchedulerfensterEnde, t.Schedulerfenster.Ende);
    zahl(K::SchedulerfensterEndeState, t.Schedulerfenster.EndeState);
    flag(K::AusschlusszeitAktiv, t.Ausschlusszeit.Aktiv);
    zahl(K::AusschlusszeitArt, t.Ausschlusszeit.Art);
    flag(K::AusschlusszeitBeenden, t.Ausschlusszeit.Beenden);
    flag(K::AusschlusszeitBeendenKopieraktion, t.Ausschlusszeit.BeendenKopieraktion);
    datum(K::Ausschlusszeit1, t.Ausschlusszeit.Zeit1);
    datum(K::Ausschlusszeit2, t.Ausschlusszeit.Zeit2);
    maske(K::AusschlusszeitWT, t.Ausschlusszeit.WT);
    if (art.zeitGeaendert) task(K::LastCheckSoll, "0");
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
        if (schluessel.empty()) fehler = Taskablage::NeueTaskdatei(text, dateiname);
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
        Optionsschluessel::Speichern(Optionsschluessel::kTimer, OPTIONSFELD(Timer.AutomatischStarten), "1");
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

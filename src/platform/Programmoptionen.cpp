#include "platform/Programmoptionen.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "platform/Trim.h"
#include "platform/Zahltext.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace modGlobalFunctions {
namespace {

long ToLong(const std::string& s, long def) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    return end == s.c_str() ? def : v;
}

using Trimmen::LeerUndTab::Trim;

// Reads one document once and answers typed values from it.
struct Reader {
    z_INI::IniDocument doc;
    std::string section;
    std::string S(const char* key, const std::string& def) const { return doc.Get(section, key).value_or(def); }
    int32_t I(const char* key, int32_t def) const {
        const auto v = doc.Get(section, key);
        return v ? static_cast<int32_t>(ToLong(*v, def)) : def;
    }
    uint8_t B(const char* key, uint8_t def) const { return static_cast<uint8_t>(I(key, def) != 0 ? 1 : 0); }
};

// Two decimals with the user's separators.
std::string Fixed2(double v) {
    return Zahltext::Angezeigt(v, 2, true);
}

} // namespace

void OptionenLaden() {
    RunContext& c = Ctx();
    ProgramOptions& o = c.Options;
    o = ProgramOptions();
    Reader r;
    z_INI::Load(c.IniDatei, r.doc);
    const bool schedulerRole = c.StartMode == 2 || c.StartMode == 3;

    r.section = "Optionen";
    o.KopiervorgangAnhalten = r.B("KopiervorgangAnhalten", 0);
    o.AnzahlFehler = r.I("AnzahlFehler", 10);
    o.KopiervorgangOhneBestaetigung = r.B("KopiervorgangOhneBestätigung", 0);
    o.KopiervorschauOhneBestaetigung = r.B("KopiervorschauOhneBestätigung", 0);
    o.AbbruchOrdnergroesse = r.B("AbbruchOrdnergröße", 1);
    o.FehlerlogdateiLoeschen = r.B("FehlerlogdateiLöschen", 0);
    o.LogdateiLoeschen = r.B("LogdateiLöschen", 0);
    o.Sound.VorgangstartAbspielen = r.B("SoundVorgangstartAbspielen", 0);
    o.Sound.Vorgangstart = r.S("SoundVorgangstart", "");
    o.Sound.PWAbspielen = r.B("SoundPWAbspielen", 0);
    o.Sound.PW = r.S("SoundPW", "");
    o.Sound.VorgangsendeAbspielen = r.B("SoundVorgangsendeAbspielen", 0);
    o.Sound.Vorgangsende = r.S("SoundVorgangsende", "");
    o.ReportEntfernen.GefilterteAusblenden = r.B("GefilterteAusblenden", 0);
    o.ReportEntfernen.GefilterteLoeschAusblenden = r.B("GefilterteLöschAusblenden", 0);
    o.ReportEntfernen.DatenAusblendenOhneAktion = r.B("DatenAusblendenOhneAktion", 0);
    o.ReportEntfernen.DuplikateAusblenden = r.B("DuplikateAusblenden", 0);
    o.ReportEntfernen.ProfileOhneAktionenEntfernen = r.B("ProfileOhneAktionenEntfernen", 0);
    o.OrdnerOeffnen.AktionenOhneFilter = r.B("OrdnerOeffnenAktionenOhneFilter", 0);
    o.OrdnerOeffnen.KopierAktionen = r.B("OrdnerÖffnenKopierAktionen", 0);
    o.OrdnerOeffnen.Aktionen = r.B("OrdnerÖffnenAktionen", 1);
    o.Report.FehlerHinweis = r.B("ReportFehlerHinweis", 1);
    o.VorschauFarbig = r.B("VorschauFarbig", 0);
    o.KopiervorschauErstellen = r.B("KopiervorschauErstellen", 0);
    o.KopiervorgangOrdnerAufklappen = r.B("KopiervorgangOrdnerAufklappen", 0);
    o.PrgVergleich = r.S("PrgVergleich", "");
    {
        std::string w;
        for (char ch : Trim(r.S("PrgVergleichWord", "doc,docx,rtf")))
            if (ch != ' ') w += ch;
        o.PrgVergleichWord = w;
    }
    o.OrdnerAktionDK = r.B("OrdnerAktionDK", 0);
    o.Dateigroesse.Anzeigen = r.B("DateigrößeAnzeigen", 1);
    o.Dateigroesse.Format = r.I("DateigrößeFormat", 1);
    o.Spalten.DateidatumAnzeigen = r.B("DateidatumAnzeigen", 1);
    o.Spalten.DateidatumAnzeigenE = r.B("DateidatumAnzeigenE", 0);
    o.Spalten.DateidatumAnzeigenZ = r.B("DateidatumAnzeigenZ", 0);
    o.Spalten.AttributeAnzeigen = r.B("AttributeAnzeigen", 1);
    o.Report.Horizontal = r.B("ReportHorizontal", 0);
    o.Report.Font = r.S("ReportFont", "");
    o.Report.Fontsize = r.I("ReportFontsize", 800);
    o.Report.Fontbold = r.B("ReportFontbold", 0);
    o.Report.AbstandEintraege = r.I("ReportAbstandEinträge", 290);
    o.Report.InfoAufklappen = r.B("ReportInfoAufklappen", 0);
    o.Report.Tooltip = r.B("Report_Tooltip", 1);
    o.Format.DatumZeitFormatTyp = r.I("DatumZeitFormatTyp", 1);
    o.Format.DatumZeit = r.S("FormatDatumZeit", "dd/mm/yyyy hh:nn:ss");
    o.Format.Datum = r.S("FormatDatum", "dd/mm/yyyy");
    o.Format.Zeit = r.S("FormatZeit", "hh:nn:ss");
    o.Format.SystemDatumTyp = r.I("SystemDatumTyp", 2);
    o.Format.SystemZeitTyp = r.I("SystemZeitTyp", 0);
    o.Mail.SMTPserver = r.S("SMTPserver", "");
    o.Mail.SMTPserverPort = r.I("SMTPserverPort", 25);
    o.Mail.Sender = r.S("MailSender", "");
    o.Mail.SenderName = r.S("MailSenderName", "Tolvane Info");
    o.Mail.Betreff = r.S("MailBetreff", "Tolvane Scheduler (%1)");
    o.Mail.EmailSSL = r.B("EmailSSL", 0);
    o.Mail.POP3Username = r.S("POP3Username", "");
    o.Mail.POP3Passwort = modMainAll::Crypt(r.S("POP3Passwort", ""), false);
    o.Mail.Empfaenger = Trim(r.S("MailEmpfänger", ""));
    o.Mail.EmailVersenden = r.B("EmailVersenden", 0);
    if (o.Mail.Empfaenger.empty()) o.Mail.EmailVersenden = 0;
    o.ProtokolleintragEntfernen = r.B("ProtokolleintragEntfernen", 1);
    o.ProtokolleintragEntfernenTage = r.I("ProtokolleintragEntfernenTage", 30);
    o.LogOeffnenInternalTextEditor = r.B("LogOeffnenInternalTextEditor", 1);
    o.Zipordner.Pfad = r.S("ZipordnerPfad", "%TMPDIR%");
    o.Zipordner.Sicherung = r.B("ZipordnerSicherung", 0);
    o.Zipordner.Backup = r.B("ZipordnerBackup", 0);
    o.Zipordner.Kopieren = r.B("ZipordnerKopieren", 1);
    o.Passwortschutz.SPWD = r.B("SPWD", 0);
    o.Passwortschutz.Userpos[0] = r.B("Userpos", 0);
    for (int i = 1; i < 8; ++i)
        o.Passwortschutz.Userpos[static_cast<size_t>(i)] = r.B(("Userpos" + std::to_string(i)).c_str(), 0);
    o.Passwortschutz.Userhandle = r.S("Userhandle", "");
    o.Taskleiste = r.B("Taskleiste", 0);
    o.IconAni = r.B("IconAni", 0);
    o.FensterpositonSpeichern = r.B("FensterpositonSpeichern", 1);
    o.ToolbarTheme = r.I("ToolbarTheme", 14);
    if (!schedulerRole) {
        o.Prio = r.I("Prio", 0);
        o.PauseZugriffe = r.B("PauseZugriffe", 0);
        o.PauseZugriffeMS = r.I("PauseZugriffeMS", 0);
    }

    r.section = "OptionenTimer";
    if (schedulerRole) {
        o.Prio = r.I("Prio", 0);
        o.PauseZugriffe = r.B("PauseZugriffe", 0);
        o.PauseZugriffeMS = r.I("PauseZugriffeMS", 0);
        o.Taskleiste = r.B("Taskleiste", 1);
        o.IconAni = r.B("IconAni", 0);
        o.FensterpositonSpeichern = r.B("FensterpositonSpeichern", 1);
    }
    o.PauseZugriffeMS = std::clamp(o.PauseZugriffeMS, 0, 20);
    o.Timer.IntervallMS = std::clamp(r.I("TimerIntervallMS", 950), 900, 30000);
    o.Timer.Fortschrittsanzeige = r.B("Fortschrittsanzeige", 1);
    o.Timer.BeendenBestaetigen = r.B("BeendenBestaetigen", 1);
    o.Timer.FehlerprotokollAnzeigen = r.B("FehlerprotokollAnzeigen", 0);
    o.WindowsendeAktion.LogOff = r.B("WindowsendeAktionLogOff", 0);
    o.WindowsendeAktion.Sleep = r.B("WindowsendeAktionSleep", 0);
    o.WindowsendeAktion.EndOrRestart = r.B("WindowsendeAktionEndOrRestart", 0);
    o.Timer.ProtokolleintraegeEntfernen = r.B("ProtokolleinträgeEntfernen", 1);
    o.Timer.ProtokolleintraegeEntfernenTage = r.I("ProtokolleinträgeEntfernenTage", 30);
    o.Timer.FehlerFensterAnzeigen = r.B("FehlerFensterAnzeigen", 0);
    o.Protokollfenster.MaxZeilen = r.B("ProtokollfensterMaxZeilen", 1);
    o.Protokollfenster.MaxZeilenanzahl = r.I("ProtokollfensterMaxZeilenanzahl", 500);
    o.SchedulerMail.SendLogIfErrorEmails = Trim(r.S("SendLogIfErrorEmails", ""));
    o.SchedulerMail.TaskNotStartedEmails = Trim(r.S("TaskNotStartedEmails", ""));
    o.SchedulerMail.BugreportEmails = Trim(r.S("BugreportEmails", ""));
    o.SchedulerMail.SendLogIfError =
        o.SchedulerMail.SendLogIfErrorEmails.empty() ? 0 : r.B("SendLogIfError", 0);
    o.SchedulerMail.TaskNotStartedSendEmail =
        o.SchedulerMail.TaskNotStartedEmails.empty() ? 0 : r.B("TaskNotStartedSendEmail", 0);
    o.SchedulerMail.BugreportPerEmail =
        o.SchedulerMail.BugreportEmails.empty() ? 0 : r.B("BugreportPerEmail", 0);
    o.Ausschlusszeit.Aktiv = r.B("AusschlusszeitAktiv", 0);
    o.Ausschlusszeit.Art = r.B("AusschlusszeitArt", 0);
    o.Ausschlusszeit.Beenden = r.B("AusschlusszeitBeenden", 0);
    o.Ausschlusszeit.BeendenKopieraktion = r.B("AusschlusszeitBeendenKopieraktion", 0);
    auto timeOfDay = [](double serial) { return serial - std::floor(serial); };
    o.Ausschlusszeit.Zeit1 =
        timeOfDay(DateSerial::FromIniDateValue(r.S("Ausschlusszeit1", "376020000000000")));
    o.Ausschlusszeit.Zeit2 =
        timeOfDay(DateSerial::FromIniDateValue(r.S("Ausschlusszeit2", "376020000000000")));
    o.Ausschlusszeit.WT = r.S("AusschlusszeitWT", "1111111");

    r.section = "OptionenST";
    o.ST.ProtokolleintraegeEntfernen = r.B("ProtokolleinträgeEntfernen", 1);
    o.ST.ProtokolleintraegeEntfernenTage = r.I("ProtokolleinträgeEntfernenTage", 7);

    static const char* kTime[] = {"Long Time", "Medium Time", "Short Time"};
    static const char* kDate[] = {"Long Date", "Medium Date", "Short Date"};
    c.ZeitstempelFormat = o.Format.DatumZeitFormatTyp != 0 ? o.Format.DatumZeit : "General Date";
    c.UhrzeitFormat =
        o.Format.DatumZeitFormatTyp != 0 ? o.Format.Zeit : kTime[std::clamp(o.Format.SystemZeitTyp, 0, 2)];
    c.DatumFormat =
        o.Format.DatumZeitFormatTyp != 0 ? o.Format.Datum : kDate[std::clamp(o.Format.SystemDatumTyp, 0, 2)];
    c.OptionsLoaded = true;
}

std::string FormatBytes(int format, double value, bool withUnit, bool shortUnit) {
    switch (format) {
    case 0: {
        std::string s = Zahltext::Angezeigt(value, 0, true);
        if (withUnit) s += shortUnit ? " BS" : " " + TL(3887, "Bytes");
        return s;
    }
    case 1: return Fixed2(value / 1024.0) + (withUnit ? " " + TL(3888, "KB") : "");
    case 2: return Fixed2(value / 1048576.0) + (withUnit ? " " + TL(3889, "MB") : "");
    case 3: return Fixed2(value / 1073741824.0) + (withUnit ? " " + TL(3890, "GB") : "");
    case 4:
        if (value > 1047527424.0) return FormatBytes(3, value, true);
        if (value > 1048576.0) return FormatBytes(2, value, true);
        if (value > 1024.0) return FormatBytes(1, value, true);
        return FormatBytes(0, value, true, shortUnit);
    case 5: return Fixed2(value / 1099511627776.0) + (withUnit ? " TB" : "");
    default: return "";
    }
}

std::string FormatBytesAuto(int64_t value, bool withUnit) {
    const double v = static_cast<double>(value);
    if (v >= 1099511627776.0) return FormatBytes(5, v, withUnit);
    if (v >= 1073741824.0) return FormatBytes(3, v, withUnit);
    if (v >= 1048576.0) return FormatBytes(2, v, withUnit);
    if (v >= 1024.0) return FormatBytes(1, v, withUnit);
    return Fixed2(v) + (withUnit ? " " + TL(3887, "Bytes") : "");
}

} // namespace modGlobalFunctions

namespace modTranslate {
namespace {
Texte g_texte;
}

void Init_Texte() {
    Texte& t = g_texte;
    t.Profil = TL(532, "PROFIL");
    t.Profile = TL(533, "Profile");
    t.Kopiermodus = TL(1883, "KOPIERMODUS: ");
    t.Quelle = TL(1884, "QUELLE: ");
    t.Ziel = TL(1885, "ZIEL: ");
    t.VergleicheQuelleZiel = TL(252, "Vergleiche Quelle und Ziel");
    t.Geloescht = TL(539, "GELÖSCHT: ");
    t.Kopiert = TL(540, "KOPIERT: ");
    t.Gefiltert = TL(541, "GEFILTERT: ");
    t.Backup = TL(542, "BACKUP: ");
    t.Dateikonflikt = TL(1862, "DATEIKONFLIKT: ");
    t.Strukturkonflikt = TL(1863, "STRUKTURKONFLIKT: ");
    t.Zip = TL(3083, "ZIP: ");
    t.KopiereDatei = TL(2049, "KOPIERE DATEI");
    t.KomprimiereDatei = TL(2050, "KOMPRIMIERE DATEI");
    t.LoescheDatei = TL(2051, "LÖSCHE DATEI");
    t.LoescheOrdner = TL(2052, "LÖSCHE ORDNER");
    t.NichtVerfuegbar = TL(2053, "Nicht verfügbar");
    t.BackupDatei = TL(2055, "BACKUP DATEI");
    t.BackupOrdner = TL(2056, "BACKUP ORDNER");
    t.WindowsPapierkorb = TL(2134, "Papierkorb");
    t.VerschiebeDatei = TL(3133, "VERSCHIEBE DATEI");
    t.Aenderungen = TL(3008, "Änderung(en)");
    static const char* modes[] = {"1:1 Kopie", "Aktualisieren", "Benutzerdefiniert", "Synchronisieren", "Auffüllen", "Sicherung"};
    for (int i = 0; i < 6; ++i) t.Kopiermodi[i] = TL(1400 + i, modes[i]);
    t.KopieDateiendungVorgabe[0] = TL(534, "%1.{KOPIE}.%2");
    t.KopieDateiendungVorgabe[1] = TL(3472, "%1.{QUELLE}.%2");
    t.KopieDateiendungVorgabe[2] = TL(3473, "%1.{ZIEL}.%2");
    t.KopieDateiendungVorgabe[3] = TL(3474, "%1.{KONFLIKT}.%2");
}

const Texte& Text() {
    if (g_texte.Profil.empty()) Init_Texte();
    return g_texte;
}

std::string GetFehleranzahlHinweis(long n) {
    return TL(536, "HINWEIS: Es sind %1 Fehler aufgetreten! Beachten Sie bitte die 'ERROR'-Meldung(en) weiter oben im Protokoll.", n);
}

} // namespace modTranslate

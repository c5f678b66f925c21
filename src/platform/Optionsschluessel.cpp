#include "platform/Optionsschluessel.h"

#include "platform/DateSerial.h"
#include "platform/Trim.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Optionsschluessel {

namespace {

#define F OPTIONSFELD
constexpr const char* O = kOptionen;
constexpr const char* T = kTimer;
constexpr Rolle P = Rolle::Programm, S = Rolle::Scheduler;

const std::vector<Schluessel> kTabelle = {
    // [Optionen]: runs, confirmations and errors
    {O, "KopiervorgangOhneBestätigung", Art::Flag, "0", F(KopiervorgangOhneBestaetigung)},
    {O, "KopiervorschauOhneBestätigung", Art::Flag, "0", F(KopiervorschauOhneBestaetigung)},
    {O, "KopiervorgangAnhalten", Art::Flag, "0", F(KopiervorgangAnhalten)},
    {O, "AnzahlFehler", Art::Zahl, "10", F(AnzahlFehler)},
    {O, "AbbruchOrdnergröße", Art::Flag, "1", F(AbbruchOrdnergroesse)},
    {O, "Prio", Art::Zahl, "0", F(Prio), P},
    {O, "PauseZugriffe", Art::Flag, "0", F(PauseZugriffe), P},
    {O, "PauseZugriffeMS", Art::Zahl, "0", F(PauseZugriffeMS), P},
    // the update check
    {O, "NeueVersionDate", Art::Text, "0", F(NeueVersion.Datum)},
    {O, "NeueVersion", Art::Flag, "0", F(NeueVersion.Pruefen)},
    {O, "NeueVersionTage", Art::Zahl, "1", F(NeueVersion.Tage)},
    // passwords
    {O, "Userhandle", Art::Text, "", F(Passwortschutz.Userhandle)},
    {O, "Userpos", Art::Flag, "0", F(Passwortschutz.Userpos[0])},
    {O, "Userpos1", Art::Flag, "0", F(Passwortschutz.Userpos[1])},
    {O, "Userpos2", Art::Flag, "0", F(Passwortschutz.Userpos[2])},
    {O, "Userpos3", Art::Flag, "0", F(Passwortschutz.Userpos[3])},
    {O, "Userpos4", Art::Flag, "0", F(Passwortschutz.Userpos[4])},
    {O, "Userpos5", Art::Flag, "0", F(Passwortschutz.Userpos[5])},
    {O, "Userpos6", Art::Flag, "0", F(Passwortschutz.Userpos[6])},
    {O, "Userpos7", Art::Flag, "0", F(Passwortschutz.Userpos[7])},
    {O, "SPWD", Art::Flag, "0", F(Passwortschutz.SPWD)},
    // the main window
    {O, "FensterpositonSpeichern", Art::Flag, "1", F(FensterpositonSpeichern), P},
    {O, "Taskleiste", Art::Flag, "0", F(Taskleiste), P},
    {O, "IconAni", Art::Flag, "0", F(IconAni), P},
    {O, "ZeilenumbruchProtokoll", Art::Flag, "1", F(Ansicht.ZeilenumbruchProtokoll), P},
    {O, "SymbolText", Art::Flag, "1", F(Ansicht.SymbolText), P},
    {O, "ToolbarTheme", Art::Zahl, "14", F(ToolbarTheme)},
    {O, "HideMenu", Art::Flag, "0", F(Ansicht.HideMenu)},
    {O, "HideSymbol", Art::Flag, "0", F(Ansicht.HideSymbol)},
    {O, "HideProfilliste", Art::Flag, "0", F(Ansicht.HideProfilliste)},
    {O, "HideProtokoll", Art::Flag, "0", F(Ansicht.HideProtokoll)},
    {O, "ShowPL", Art::Zahl, "1", F(Ansicht.ShowPL)},
    {O, "TrayInfoToolTipText", Art::Flag, "1", F(Ansicht.TrayInfoToolTipText), P},
    // date and time formats
    {O, "DatumZeitFormatTyp", Art::Zahl, "1", F(Format.DatumZeitFormatTyp)},
    {O, "SystemDatumTyp", Art::Zahl, "2", F(Format.SystemDatumTyp)},
    {O, "SystemZeitTyp", Art::Zahl, "0", F(Format.SystemZeitTyp)},
    {O, "FormatDatumZeit", Art::Text, "dd/mm/yyyy hh:nn:ss", F(Format.DatumZeit)},
    {O, "FormatDatum", Art::Text, "dd/mm/yyyy", F(Format.Datum)},
    {O, "FormatZeit", Art::Text, "hh:nn:ss", F(Format.Zeit)},
    // profiles and the profile list
    {O, "Profilassistent", Art::Flag, "1", F(Profile.Assistent)},
    {O, "Profilvorlage", Art::Flag, "0", F(Profile.Vorlage)},
    {O, "ProfilEigenschaftenNurOrdner", Art::Flag, "0", F(Profile.EigenschaftenNurOrdner)},
    {O, "LöschenOhneBestätigung", Art::Flag, "0", F(Profile.LoeschenOhneBestaetigung)},
    {O, "ProfilAktiviertMerken", Art::Flag, "0", F(Profile.AktiviertMerken)},
    {O, "PL_Kopiermodus", Art::Flag, "0", F(Profile.SpalteKopiermodus)},
    {O, "PL_Lstart", Art::Flag, "0", F(Profile.SpalteLetzterStart)},
    {O, "PL_Beschreibung", Art::Flag, "0", F(Profile.SpalteNotizen)},
    {O, "PL_Tooltip", Art::Flag, "1", F(Profile.Tooltip)},
    // the report
    {O, "ReportAbstandEinträge", Art::Zahl, "290", F(Report.AbstandEintraege)},
    {O, "ReportInfoAufklappen", Art::Flag, "0", F(Report.InfoAufklappen)},
    {O, "ReportInfoVisible", Art::Flag, "1", F(Report.InfoVisible)},
    {O, "DateigrößeAnzeigen", Art::Flag, "1", F(Dateigroesse.Anzeigen)},
    {O, "DateigrößeFormat", Art::Zahl, "1", F(Dateigroesse.Format)},
    {O, "DateidatumAnzeigen", Art::Flag, "1", F(Spalten.DateidatumAnzeigen)},
    {O, "DateidatumAnzeigenE", Art::Flag, "0", F(Spalten.DateidatumAnzeigenE)},
    {O, "DateidatumAnzeigenZ", Art::Flag, "0", F(Spalten.DateidatumAnzeigenZ)},
    {O, "AttributeAnzeigen", Art::Flag, "1", F(Spalten.AttributeAnzeigen)},
    {O, "ReportHorizontal", Art::Flag, "0", F(Report.Horizontal)},
    {O, "ReportFehlerHinweis", Art::Flag, "1", F(Report.FehlerHinweis)},
    {O, "Report_Tooltip", Art::Flag, "1", F(Report.Tooltip)},
    {O, "VorschauFarbig", Art::Flag, "0", F(VorschauFarbig)},
    {O, "DuplikateAusblenden", Art::Flag, "0", F(ReportEntfernen.DuplikateAusblenden)},
    {O, "DatenAusblendenOhneAktion", Art::Flag, "0", F(ReportEntfernen.DatenAusblendenOhneAktion)},
    {O, "GefilterteAusblenden", Art::Flag, "0", F(ReportEntfernen.GefilterteAusblenden)},
    {O, "GefilterteLöschAusblenden", Art::Flag, "0", F(ReportEntfernen.GefilterteLoeschAusblenden)},
    {O, "ProfileOhneAktionenEntfernen", Art::Flag, "0", F(ReportEntfernen.ProfileOhneAktionenEntfernen)},
    {O, "OrdnerÖffnenAktionen", Art::Flag, "1", F(OrdnerOeffnen.Aktionen)},
    {O, "OrdnerOeffnenAktionenOhneFilter", Art::Flag, "0", F(OrdnerOeffnen.AktionenOhneFilter)},
    {O, "OrdnerÖffnenKopierAktionen", Art::Flag, "0", F(OrdnerOeffnen.KopierAktionen)},
    {O, "OrdnerAktionDK", Art::Flag, "0", F(OrdnerAktionDK)},
    {O, "PrgVergleich", Art::Text, "", F(PrgVergleich)},
    {O, "PrgVergleichWord", Art::OhneLeerzeichen, "doc,docx,rtf", F(PrgVergleichWord)},
    {O, "KopiervorschauErstellen", Art::Flag, "0", F(KopiervorschauErstellen)},
    {O, "KopiervorgangOrdnerAufklappen", Art::Flag, "0", F(KopiervorgangOrdnerAufklappen)},
    // fonts: a face never chosen is empty (the desktop's font)
    {O, "ProtokollFont", Art::Text, "", F(Protokollschrift.Font), P},
    {O, "ProtokollFontsize", Art::Zahl, "800", F(Protokollschrift.Fontsize), P},
    {O, "ProtokollFontbold", Art::Flag, "0", F(Protokollschrift.Fontbold), P},
    {O, "ProfilFont", Art::Text, "", F(Profilschrift.Font)},
    {O, "ProfilFontsize", Art::Zahl, "800", F(Profilschrift.Fontsize)},
    {O, "ProfilFontbold", Art::Flag, "0", F(Profilschrift.Fontbold)},
    {O, "ReportFont", Art::Text, "", F(Report.Font)},
    {O, "ReportFontsize", Art::Zahl, "800", F(Report.Fontsize)},
    {O, "ReportFontbold", Art::Flag, "0", F(Report.Fontbold)},
    // sounds
    {O, "SoundFehlermeldungAbspielen", Art::Flag, "0", F(Sound.FehlermeldungAbspielen)},
    {O, "SoundFehlermeldung", Art::Text, "", F(Sound.Fehlermeldung)},
    {O, "SoundVorgangsendeAbspielen", Art::Flag, "0", F(Sound.VorgangsendeAbspielen)},
    {O, "SoundVorgangsende", Art::Text, "", F(Sound.Vorgangsende)},
    {O, "SoundVorgangstartAbspielen", Art::Flag, "0", F(Sound.VorgangstartAbspielen)},
    {O, "SoundVorgangstart", Art::Text, "", F(Sound.Vorgangstart)},
    {O, "SoundPWAbspielen", Art::Flag, "0", F(Sound.PWAbspielen)},
    {O, "SoundPW", Art::Text, "", F(Sound.PW)},
    // logs
    {O, "LogOeffnenInternalTextEditor", Art::Flag, "1", F(LogOeffnenInternalTextEditor)},
    {O, "LogdateiLöschen", Art::Flag, "0", F(LogdateiLoeschen)},
    {O, "FehlerlogdateiLöschen", Art::Flag, "0", F(FehlerlogdateiLoeschen)},
    {O, "ProtokolleintragEntfernen", Art::Flag, "1", F(ProtokolleintragEntfernen)},
    {O, "ProtokolleintragEntfernenTage", Art::Zahl, "30", F(ProtokolleintragEntfernenTage)},
    // the ZIP temporary folder
    {O, "ZipordnerPfad", Art::Text, "%TMPDIR%", F(Zipordner.Pfad), Rolle::Alle, "Zipordnerpfad"},
    {O, "ZipordnerSicherung", Art::Flag, "0", F(Zipordner.Sicherung)},
    {O, "ZipordnerBackup", Art::Flag, "0", F(Zipordner.Backup)},
    {O, "ZipordnerKopieren", Art::Flag, "1", F(Zipordner.Kopieren)},
    // mail (the program's and the scheduler's options edit the same keys)
    {O, "SMTPserver", Art::Text, "", F(Mail.SMTPserver)},
    {O, "SMTPserverPort", Art::Zahl, "25", F(Mail.SMTPserverPort)},
    {O, "MailSender", Art::Text, "", F(Mail.Sender)},
    {O, "MailSenderName", Art::Text, "Tolvane Info", F(Mail.SenderName)},
    {O, "MailBetreff", Art::Text, "Tolvane Scheduler (%1)", F(Mail.Betreff)},
    {O, "POP3Username", Art::Text, "", F(Mail.POP3Username)},
    {O, "POP3Passwort", Art::Verschluesselt, "", F(Mail.POP3Passwort)},
    {O, "EmailSSL", Art::Flag, "0", F(Mail.EmailSSL)},
    {O, "MailEmpfänger", Art::Getrimmt, "", F(Mail.Empfaenger)},
    {O, "EmailVersenden", Art::Flag, "0", F(Mail.EmailVersenden)},

    // [OptionenTimer]: the scheduler
    {T, "AutomatischStarten", Art::Flag, "0", F(Timer.AutomatischStarten)},
    {T, "Prio", Art::Zahl, "0", F(Prio), S},
    {T, "FehlerprotokollAnzeigen", Art::Flag, "0", F(Timer.FehlerprotokollAnzeigen)},
    {T, "Fortschrittsanzeige", Art::Flag, "1", F(Timer.Fortschrittsanzeige)},
    {T, "BeendenBestaetigen", Art::Flag, "1", F(Timer.BeendenBestaetigen)},
    {T, "FehlerFensterAnzeigen", Art::Flag, "0", F(Timer.FehlerFensterAnzeigen)},
    {T, "PauseZugriffe", Art::Flag, "0", F(PauseZugriffe), S},
    {T, "PauseZugriffeMS", Art::Zahl, "0", F(PauseZugriffeMS), S},
    {T, "TimerIntervallMS", Art::Zahl, "950", F(Timer.IntervallMS)},
    {T, "WindowsBeendenDialog", Art::Flag, "0", F(Timer.WindowsBeendenDialog)},
    {T, "WindowsendeAktionLogOff", Art::Flag, "0", F(WindowsendeAktion.LogOff)},
    {T, "WindowsendeAktionSleep", Art::Flag, "0", F(WindowsendeAktion.Sleep)},
    {T, "WindowsendeAktionEndOrRestart", Art::Flag, "0", F(WindowsendeAktion.EndOrRestart)},
    {T, "FensterpositonSpeichern", Art::Flag, "1", F(FensterpositonSpeichern), S},
    {T, "Taskleiste", Art::Flag, "1", F(Taskleiste), S},
    {T, "IconAni", Art::Flag, "0", F(IconAni), S},
    {T, "SymbolText", Art::Flag, "1", F(Ansicht.SymbolText), S},
    {T, "TrayInfoToolTipText", Art::Flag, "1", F(Ansicht.TrayInfoToolTipText), S},
    {T, "ProtokollFont", Art::Text, "", F(Protokollschrift.Font), S},
    {T, "ProtokollFontsize", Art::Zahl, "800", F(Protokollschrift.Fontsize), S},
    {T, "ProtokollFontbold", Art::Flag, "0", F(Protokollschrift.Fontbold), S},
    {T, "ZeilenumbruchProtokoll", Art::Flag, "1", F(Ansicht.ZeilenumbruchProtokoll), S},
    {T, "ProtokollfensterMaxZeilen", Art::Flag, "1", F(Protokollfenster.MaxZeilen)},
    {T, "ProtokollfensterMaxZeilenanzahl", Art::Zahl, "500", F(Protokollfenster.MaxZeilenanzahl)},
    {T, "ProtokolleinträgeEntfernen", Art::Flag, "1", F(Timer.ProtokolleintraegeEntfernen)},
    {T, "ProtokolleinträgeEntfernenTage", Art::Zahl, "30", F(Timer.ProtokolleintraegeEntfernenTage)},
    {T, "AusschlusszeitAktiv", Art::Flag, "0", F(Ausschlusszeit.Aktiv)},
    {T, "AusschlusszeitArt", Art::Flag, "0", F(Ausschlusszeit.Art)},
    {T, "AusschlusszeitBeenden", Art::Flag, "0", F(Ausschlusszeit.Beenden)},
    {T, "AusschlusszeitBeendenKopieraktion", Art::Flag, "0", F(Ausschlusszeit.BeendenKopieraktion)},
    {T, "Ausschlusszeit1", Art::Tageszeit, "376020000000000", F(Ausschlusszeit.Zeit1)},
    {T, "Ausschlusszeit2", Art::Tageszeit, "376020000000000", F(Ausschlusszeit.Zeit2)},
    {T, "AusschlusszeitWT", Art::Text, "1111111", F(Ausschlusszeit.WT)},
    {T, "BugreportPerEmail", Art::Flag, "0", F(SchedulerMail.BugreportPerEmail)},
    {T, "BugreportEmails", Art::Getrimmt, "", F(SchedulerMail.BugreportEmails)},
    {T, "TaskNotStartedSendEmail", Art::Flag, "0", F(SchedulerMail.TaskNotStartedSendEmail)},
    {T, "TaskNotStartedEmails", Art::Getrimmt, "", F(SchedulerMail.TaskNotStartedEmails)},
    {T, "SendLogIfError", Art::Flag, "0", F(SchedulerMail.SendLogIfError)},
    {T, "SendLogIfErrorEmails", Art::Getrimmt, "", F(SchedulerMail.SendLogIfErrorEmails)},
    {T, "ShowProtokollAtStart", Art::Text, "", F(Timer.ShowProtokollAtStart)},
    // the scheduler window's place: a corner never stored centres it
    {T, "WindowState", Art::Zahl, "0", F(SchedulerFenster.WindowState)},
    {T, "Left", Art::Zahl, "", F(SchedulerFenster.Left)},
    {T, "Top", Art::Zahl, "", F(SchedulerFenster.Top)},
    {T, "Width", Art::Zahl, "12015", F(SchedulerFenster.Width)},
    {T, "Height", Art::Zahl, "8595", F(SchedulerFenster.Height)},
    {T, "Pheight", Art::Zahl, "0", F(SchedulerFenster.Pheight)},

    // [OptionenST]: the service tool
    {kST, "ProtokolleinträgeEntfernen", Art::Flag, "1", F(ST.ProtokolleintraegeEntfernen)},
    {kST, "ProtokolleinträgeEntfernenTage", Art::Zahl, "7", F(ST.ProtokolleintraegeEntfernenTage)},
    {kST, "FensterpositonSpeichern", Art::Flag, "1", F(ST.FensterpositonSpeichern)},
    {kST, "Taskleiste", Art::Flag, "1", F(ST.Taskleiste)},
    {kST, "ZeilenumbruchProtokoll", Art::Flag, "1", F(ST.ZeilenumbruchProtokoll)},
    {kST, "ProtokollfensterMaxZeilen", Art::Flag, "1", F(ST.MaxZeilen)},
    {kST, "ProtokollfensterMaxZeilenanzahl", Art::Zahl, "500", F(ST.MaxZeilenanzahl)},

    // The profile editor's and the task window's own keys (no registry mirror), the language
    {kPE, "Fenro", Art::Flag, "0", F(Profileditor.Fenro), Rolle::Alle, nullptr, false},
    {kPE, "Expertenmodus", Art::Zahl, "0", F(Profileditor.Expertenmodus), Rolle::Alle, nullptr, false},
    {kPE, "ProfilwechselSpeichern", Art::Flag, "0", F(Profileditor.ProfilwechselSpeichern), Rolle::Alle, nullptr, false},
    {kPE, "OrdnerlisteTeilung", Art::Zahl, "2", F(Profileditor.OrdnerlisteTeilung), Rolle::Alle, nullptr, false},
    {kScheduler, "TaskwechselSpeichern", Art::Flag, "0", F(TaskwechselSpeichern), Rolle::Alle, nullptr, false},
    {kAllgemein, "Lang", Art::Text, "", F(Sprache)},
};

#undef F

// The field a row fills in one record kept for comparing.
Feldzeiger Adresse(Feld feld) {
    static ProgramOptions probe;
    return feld(probe);
}

long Ganzzahl(const std::string& s, long vorgabe) {
    char* ende = nullptr;
    const long v = std::strtol(s.c_str(), &ende, 10);
    return ende == s.c_str() ? vorgabe : v;
}

// Sets the field from its stored text.
void Setzen(const Schluessel& s, const std::string& text, ProgramOptions& o) {
    using Trimmen::LeerUndTab::Trim;
    std::string t = text;
    switch (s.Typ) {
    case Art::Getrimmt: t = Trim(t); break;
    case Art::OhneLeerzeichen: std::erase(t, ' '); t = Trim(t); break;
    case Art::Verschluesselt: t = modMainAll::Crypt(t, false); break;
    default: break;
    }
    std::visit(
        [&](auto* feld) {
            using T = std::remove_pointer_t<decltype(feld)>;
            if constexpr (std::is_same_v<T, std::string>) {
                *feld = t;
            } else if constexpr (std::is_same_v<T, double>) {
                const double serial = DateSerial::FromIniDateValue(t);
                *feld = s.Typ == Art::Tageszeit ? serial - std::floor(serial) : serial;
            } else {
                const long vorgabe = Ganzzahl(s.Vorgabe, 0);
                const long n = Ganzzahl(t, vorgabe);
                if constexpr (std::is_same_v<T, uint8_t>)
                    *feld = s.Typ == Art::Flag ? (n != 0 ? 1 : 0) : static_cast<uint8_t>(n);
                else
                    *feld = static_cast<int32_t>(n);
            }
        },
        s.Ziel(o));
}

} // namespace

const std::vector<Schluessel>& Tabelle() {
    return kTabelle;
}

const Schluessel& Von(std::string_view sektion, Feld feld) {
    const Feldzeiger gesucht = Adresse(feld);
    for (const Schluessel& s : kTabelle)
        if (sektion == s.Sektion && Adresse(s.Ziel) == gesucht) return s;
    throw std::logic_error("no key of this field in [" + std::string(sektion) + "]");
}

const Schluessel& Von(std::string_view sektion, ProgramOptions& o, Feldzeiger feld) {
    for (const Schluessel& s : kTabelle)
        if (sektion == s.Sektion && s.Ziel(o) == feld) return s;
    throw std::logic_error("no key of this field in [" + std::string(sektion) + "]");
}

const Schluessel& Von(std::string_view sektion, std::string_view name) {
    for (const Schluessel& s : kTabelle)
        if (sektion == s.Sektion && name == s.Name) return s;
    throw std::logic_error("no key " + std::string(name) + " in [" + std::string(sektion) + "]");
}

std::string Gespeichert(const Schluessel& s) {
    return modMainAll::GetSettings(s.Sektion, s.Name, s.Vorgabe);
}

std::string Gespeichert(std::string_view sektion, Feld feld) {
    return Gespeichert(Von(sektion, feld));
}

bool Eingeschaltet(std::string_view sektion, Feld feld) {
    return Gespeichert(sektion, feld) == "1";
}

bool Speichern(const Schluessel& s, const std::string& wert) {
    const char* name = s.Geschrieben ? s.Geschrieben : s.Name;
    if (!s.Gespiegelt) return z_INI::ProfileSaveItemW(s.Sektion, name, wert, Ctx().IniDatei);
    return modMainAll::StoreSettings(s.Sektion, name, wert);
}

bool Speichern(std::string_view sektion, Feld feld, const std::string& wert) {
    return Speichern(Von(sektion, feld), wert);
}

void Lesen(const z_INI::IniDocument& doc, ProgramOptions& o, bool scheduler) {
    for (const Schluessel& s : kTabelle) {
        if ((s.Wer == Rolle::Programm && scheduler) || (s.Wer == Rolle::Scheduler && !scheduler)) continue;
        Setzen(s, doc.Get(s.Sektion, s.Name).value_or(s.Vorgabe), o);
    }
}

} // namespace Optionsschluessel

#pragma once
// The program's globals: role, data folders and paths, the loaded program options, the command
// line and the state of the current run. They live in one object so that tests can start from a
// fresh one (RunContext::Reset). Layers above keep their own globals and register a reset hook.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Vorgangsfenster;

// Program options from Tolvane.ini ([Optionen], [OptionenTimer], [OptionenST], [Farben]),
// loaded by modGlobalFunctions::OptionenLaden. Names follow the keys (umlauts written out).
struct ProgramOptions {
    // Run and error limit
    uint8_t KopiervorgangAnhalten = 0;
    int32_t AnzahlFehler = 10;
    uint8_t KopiervorgangOhneBestaetigung = 0;
    uint8_t KopiervorschauOhneBestaetigung = 0;
    int32_t Prio = 0;
    uint8_t PauseZugriffe = 0;
    int32_t PauseZugriffeMS = 0;
    uint8_t AbbruchOrdnergroesse = 1;
    uint8_t FehlerlogdateiLoeschen = 0;
    uint8_t LogdateiLoeschen = 0;
    // Sounds
    uint8_t SoundVorgangstartAbspielen = 0, SoundPWAbspielen = 0, SoundVorgangsendeAbspielen = 0;
    std::string SoundVorgangstart, SoundPW, SoundVorgangsende;
    // Report tidy-up and display
    uint8_t GefilterteAusblenden = 0, GefilterteLoeschAusblenden = 0, DatenAusblendenOhneAktion = 0,
            DuplikateAusblenden = 0, ProfileOhneAktionenEntfernen = 0, OrdnerOeffnenAktionenOhneFilter = 0,
            OrdnerOeffnenKopierAktionen = 0, OrdnerOeffnenAktionen = 1, ReportFehlerHinweis = 1,
            VorschauFarbig = 0, KopiervorschauErstellen = 0, KopiervorgangOrdnerAufklappen = 0;
    std::string PrgVergleich, PrgVergleichWord = "doc,docx,rtf";
    uint8_t OrdnerAktionDK = 0;
    uint8_t DateigroesseAnzeigen = 1;
    int32_t DateigroesseFormat = 1;
    // Report columns and looks
    uint8_t DateidatumAnzeigen = 1, DateidatumAnzeigenE = 0, DateidatumAnzeigenZ = 0, AttributeAnzeigen = 1;
    uint8_t ReportHorizontal = 0, ReportFontbold = 0, ReportInfoAufklappen = 0, Report_Tooltip = 1;
    std::string ReportFont; // "": the desktop's font
    int32_t ReportFontsize = 800;          // hundredths of a point
    int32_t ReportAbstandEintraege = 290; // row height in twips
    // Formats
    int32_t DatumZeitFormatTyp = 1;
    std::string FormatDatumZeit = "dd/mm/yyyy hh:nn:ss", FormatDatum = "dd/mm/yyyy", FormatZeit = "hh:nn:ss";
    int32_t SystemDatumTyp = 2, SystemZeitTyp = 0;
    // Mail
    std::string SMTPserver;
    int32_t SMTPserverPort = 25;
    std::string MailSender, MailSenderName = "Tolvane Info", MailBetreff = "Tolvane Scheduler (%1)";
    uint8_t EmailSSL = 0;
    std::string POP3Username, POP3Passwort, MailEmpfaenger;
    uint8_t EmailVersenden = 0;
    // Program log
    uint8_t ProtokolleintragEntfernen = 1;
    int32_t ProtokolleintragEntfernenTage = 30;
    uint8_t LogOeffnenInternalTextEditor = 1;
    // ZIP temp folder
    std::string ZipordnerPfad = "%TEMP%";
    uint8_t ZipordnerSicherung = 0, ZipordnerBackup = 0, ZipordnerKopieren = 1;
    // Passwords
    uint8_t SPWD = 0;
    std::array<uint8_t, 8> Userpos{}; // area 0 … 7
    std::string Userhandle;           // scrambled as stored
    // Main window and fonts (read here, used by the windows)
    uint8_t Taskleiste = 0, IconAni = 0, FensterpositonSpeichern = 1;
    int32_t ToolbarTheme = 14;
    // Scheduler [OptionenTimer]
    int32_t TimerIntervallMS = 950;
    uint8_t Fortschrittsanzeige = 1, BeendenBestaetigen = 1, FehlerprotokollAnzeigen = 0;
    uint8_t WindowsendeAktionLogOff = 0, WindowsendeAktionSleep = 0, WindowsendeAktionEndOrRestart = 0;
    uint8_t TimerProtokolleintraegeEntfernen = 1;
    int32_t TimerProtokolleintraegeEntfernenTage = 30;
    uint8_t FehlerFensterAnzeigen = 0, ProtokollfensterMaxZeilen = 1;
    int32_t ProtokollfensterMaxZeilenanzahl = 500;
    uint8_t SendLogIfError = 0, TaskNotStartedSendEmail = 0, BugreportPerEmail = 0;
    std::string SendLogIfErrorEmails, TaskNotStartedEmails, BugreportEmails;
    // Execution window ([OptionenTimer]); times of day as serial fractions
    uint8_t AusschlusszeitAktiv = 0, AusschlusszeitArt = 0, AusschlusszeitBeenden = 0,
            AusschlusszeitBeendenKopieraktion = 0;
    double Ausschlusszeit1 = 0, Ausschlusszeit2 = 0; // stored default "376020000000000": midnight
    std::string AusschlusszeitWT = "1111111";
    // Service tool [OptionenST]
    uint8_t STProtokolleintraegeEntfernen = 1;
    int32_t STProtokolleintraegeEntfernenTage = 7;
};

// The parsed command line (modMain::SplitKommando).
struct Kommandozeile {
    std::vector<std::string> KommandozeilenProfile; // quoted items, in order
    std::array<uint8_t, 4> KommandozeilenAktion{};  // [0] count of items, [1] -r, [2] -ra, [3] -k
    std::array<uint8_t, 2> KommandozeilenBestaetigen{};     // -s, -e
    std::array<uint8_t, 2> KommandozeilenFensterOptionen{}; // -m, -np
    uint8_t KommandozeilenEndeAktion = 255;
    uint8_t KommandozeilenEndeAktionNichtBeiFehler = 0;
    uint8_t KommandozeilenEndeAktionErzwingen = 0;
    uint8_t KommandozeilenQuickSync = 0;
    uint8_t KommandozeilenSchedulerAktivieren = 0;
    uint8_t KommandozeilenHardwareEntfernen = 0;
    uint8_t KommandozeilenWindowsstart = 0;
    uint8_t KommandozeilenLauf = 0;
    bool RunWindow = false;   // -h
    bool NoInstanceCheck = false; // -noinch
    bool TranslationTest = false; // -TL
    bool Restart = false;         // -RESTART
    bool Scheduler = false;       // -S
    bool ServiceTool = false;     // -ST
    struct InstallService {
        bool Install = false;
        int StartType = 0;
        int Logon = 0;
        std::string User, Password;
    } KommandozeilenInstallService;
    std::string Fehler; // "" or the parse error text
};

struct RunContext {
    // Role: 0 main window, 1 command-line run window, 2 scheduler or service, 3 service tool.
    int StartMode = 0;
    uint8_t Dienstmodus = 0;
    std::string Apptitle = "Tolvane";
    std::string ProgramVersion = "1.0";
    int SprachID = 7;

    // Data folders and files (no trailing "/" unless said).
    std::string Datapath, GemeinsamerOrdner, IniDatei, GlobalIniDatei, LogOrdner;
    std::string ProfilOrdner; // with trailing "/"
    std::string TaskOrdner, ScriptOrdner, IconOrdner, ScreenshotOrdner; // with trailing "/"
    std::string ProgramFolder, QuickSyncProfil, ServiceTaskStatusDatei, SchedulerLogDatei, SystemDrive;

    ProgramOptions Options;
    bool OptionsLoaded = false;
    // Display formats (VB format patterns or named formats), set by OptionenLaden.
    std::string ZeitstempelFormat = "General Date";
    std::string UhrzeitFormat = "Short Time";
    std::string DatumFormat = "Short Date";

    Kommandozeile Kommando;

    // The current run.
    std::atomic<bool> VorgangAktiv{false};
    std::atomic<int> Vorgangsstatus{0}; // 0 running, 1 paused, 2 cancel, 3 stop, 4 folder lost
    int AktuellerVorgangTyp = 0;
    // Written by the run buttons on the window's thread, read by the run's worker.
    std::atomic<int> Abbruchgrund{0};
    Vorgangsfenster* AktuellesVorgangsfenster = nullptr;
    std::string AktuellerProfilname;  // "" while no profile is loaded
    std::string AktuelleProfilgruppe; // group path shown before the name
    long PECounter = 0;

    // Yield/refresh interval of long loops (1 s as a serial) and the tray animation interval.
    double AktualisierungsIntervall = 1.0 / 86400.0;
    int TaskbarAnimationIntervall = 250;

    // The current context; tests call Reset() for a fresh one.
    static RunContext& Get();
    static void Reset();
    // Layers above register how their own globals are cleared with the context.
    static void OnReset(std::function<void()> hook);
};

inline RunContext& Ctx() { return RunContext::Get(); }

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

    // Sounds at the run's start, at each change of profile, at the run's end and at an error
    struct SoundOptionen {
        uint8_t VorgangstartAbspielen = 0, PWAbspielen = 0, VorgangsendeAbspielen = 0, FehlermeldungAbspielen = 0;
        std::string Vorgangstart, PW, Vorgangsende, Fehlermeldung;
    } Sound;

    // Report tidy-up after the preview: what is taken out of the report ...
    struct ReportEntfernenOptionen {
        uint8_t GefilterteAusblenden = 0, GefilterteLoeschAusblenden = 0, DatenAusblendenOhneAktion = 0,
                DuplikateAusblenden = 0, ProfileOhneAktionenEntfernen = 0;
    } ReportEntfernen;
    // ... and which folders are expanded
    struct OrdnerOeffnenOptionen {
        uint8_t AktionenOhneFilter = 0, KopierAktionen = 0, Aktionen = 1;
    } OrdnerOeffnen;
    // Report display
    uint8_t VorschauFarbig = 0, KopiervorschauErstellen = 0, KopiervorgangOrdnerAufklappen = 0;
    std::string PrgVergleich, PrgVergleichWord = "doc,docx,rtf";
    uint8_t OrdnerAktionDK = 0;

    // The size column, and the unit every size is shown in (the logs and the preview too)
    struct DateigroesseOptionen {
        uint8_t Anzeigen = 1;
        int32_t Format = 1;
    } Dateigroesse;
    // The other report columns
    struct SpaltenOptionen {
        uint8_t DateidatumAnzeigen = 1, DateidatumAnzeigenE = 0, DateidatumAnzeigenZ = 0,
                AttributeAnzeigen = 1;
    } Spalten;
    // Report looks
    struct ReportOptionen {
        uint8_t Horizontal = 0, Fontbold = 0, InfoAufklappen = 0, Tooltip = 1, FehlerHinweis = 1;
        uint8_t InfoVisible = 1; // the info table beside the report
        std::string Font;               // "": the desktop's font
        int32_t Fontsize = 800;         // hundredths of a point
        int32_t AbstandEintraege = 290; // row height in twips
    } Report;

    // Date and time formats
    struct FormatOptionen {
        int32_t DatumZeitFormatTyp = 1;
        std::string DatumZeit = "dd/mm/yyyy hh:nn:ss", Datum = "dd/mm/yyyy", Zeit = "hh:nn:ss";
        int32_t SystemDatumTyp = 2, SystemZeitTyp = 0;
    } Format;

    // Mail: the server, the sender and the recipients of the run logs
    struct MailOptionen {
        std::string SMTPserver;
        int32_t SMTPserverPort = 25;
        std::string Sender, SenderName = "Tolvane Info", Betreff = "Tolvane Scheduler (%1)";
        uint8_t EmailSSL = 0;
        std::string POP3Username, POP3Passwort, Empfaenger;
        uint8_t EmailVersenden = 0;
    } Mail;

    // Program log
    uint8_t ProtokolleintragEntfernen = 1;
    int32_t ProtokolleintragEntfernenTage = 30;
    uint8_t LogOeffnenInternalTextEditor = 1;

    // ZIP temp folder
    struct ZipordnerOptionen {
        std::string Pfad = "%TMPDIR%";
        uint8_t Sicherung = 0, Backup = 0, Kopieren = 1;
    } Zipordner;

    // Passwords
    struct PasswortschutzOptionen {
        uint8_t SPWD = 0;
        std::array<uint8_t, 8> Userpos{}; // area 0 … 7
        std::string Userhandle;           // scrambled as stored
    } Passwortschutz;

    // Main window and fonts (read here, used by the windows)
    uint8_t Taskleiste = 0, IconAni = 0, FensterpositonSpeichern = 1;
    int32_t ToolbarTheme = 14;
    // The bars and panes the main window hides, the bars' captions, the log pane's line wrap
    // (the scheduler window's own in its roles), the profile list's bar and the tray icon's tool
    // tip (the scheduler's own in its roles)
    struct AnsichtOptionen {
        uint8_t HideMenu = 0, HideSymbol = 0, HideProfilliste = 0, HideProtokoll = 0, SymbolText = 1,
                ZeilenumbruchProtokoll = 1;
        int32_t ShowPL = 1;
        uint8_t TrayInfoToolTipText = 1;
    } Ansicht;
    // A font of a pane: "" the desktop's face; hundredths of a point
    struct SchriftOptionen {
        std::string Font;
        int32_t Fontsize = 800;
        uint8_t Fontbold = 0;
    };
    SchriftOptionen Protokollschrift, Profilschrift; // the log pane (the scheduler's in its roles), the profile list
    // The check for a new version at the start: on, every how many days, the day of the last one
    struct NeueVersionOptionen {
        uint8_t Pruefen = 0;
        int32_t Tage = 1;
        std::string Datum = "0";
    } NeueVersion;
    // New profiles (wizard, template), the editor's folders-only view, deleting profiles without
    // asking, the ticks kept, the profile list's columns and its tool tips
    struct ProfilOptionen {
        uint8_t Assistent = 1, Vorlage = 0, EigenschaftenNurOrdner = 0, LoeschenOhneBestaetigung = 0,
                AktiviertMerken = 0, SpalteKopiermodus = 0, SpalteLetzterStart = 0, SpalteNotizen = 0,
                Tooltip = 1;
    } Profile;

    // Scheduler [OptionenTimer]: its timer, its window and its log
    struct TimerOptionen {
        uint8_t AutomatischStarten = 0, WindowsBeendenDialog = 0;
        int32_t IntervallMS = 950;
        uint8_t Fortschrittsanzeige = 1, BeendenBestaetigen = 1, FehlerprotokollAnzeigen = 0,
                FehlerFensterAnzeigen = 0;
        uint8_t ProtokolleintraegeEntfernen = 1;
        int32_t ProtokolleintraegeEntfernenTage = 30;
        std::string ShowProtokollAtStart; // a task's log to open at the window's next start
    } Timer;
    // The scheduler window's state (0 normal, 1 minimised, 2 maximised), its normal rectangle in
    // twips (no corner stored: centred) and the grid's height above the log pane (0: half)
    struct SchedulerFensterOptionen {
        int32_t WindowState = 0, Left = 0, Top = 0, Width = 12015, Height = 8595, Pheight = 0;
    } SchedulerFenster;
    // Which end of the session, shut-down or sleep the scheduler holds back for its tasks
    struct WindowsendeAktionOptionen {
        uint8_t LogOff = 0, Sleep = 0, EndOrRestart = 0;
    } WindowsendeAktion;
    // The line limit of the scheduler's log window
    struct ProtokollfensterOptionen {
        uint8_t MaxZeilen = 1;
        int32_t MaxZeilenanzahl = 500;
    } Protokollfenster;
    // The further mails set in the scheduler's options (the bug report goes from any role); a
    // switch is off while its addresses are empty
    struct SchedulerMailOptionen {
        uint8_t SendLogIfError = 0, TaskNotStartedSendEmail = 0, BugreportPerEmail = 0;
        std::string SendLogIfErrorEmails, TaskNotStartedEmails, BugreportEmails;
    } SchedulerMail;
    // Execution window ([OptionenTimer]); times of day as serial fractions
    struct AusschlusszeitOptionen {
        uint8_t Aktiv = 0, Art = 0, Beenden = 0, BeendenKopieraktion = 0;
        double Zeit1 = 0, Zeit2 = 0; // stored default "376020000000000": midnight
        std::string WT = "1111111";
        bool operator==(const AusschlusszeitOptionen&) const = default;
    } Ausschlusszeit;

    // The profile editor's own keys ([PE]): the folders-only tree (1), the expert mode, saving on a
    // change of profile, the folder lists side by side (2) or one above the other (1)
    struct ProfileditorOptionen {
        uint8_t Fenro = 0, Expertenmodus = 0, ProfilwechselSpeichern = 0;
        int32_t OrdnerlisteTeilung = 2;
    } Profileditor;
    // The task window's saving on a change of task ([Scheduler])
    uint8_t TaskwechselSpeichern = 0;
    // The language last chosen, its number ([Allgemein]; "" none yet)
    std::string Sprache;

    // Service tool [OptionenST]
    struct STOptionen {
        uint8_t ProtokolleintraegeEntfernen = 1;
        int32_t ProtokolleintraegeEntfernenTage = 7;
        // the tool window's own layout and log pane
        uint8_t FensterpositonSpeichern = 1, Taskleiste = 1, ZeilenumbruchProtokoll = 1, MaxZeilen = 1;
        int32_t MaxZeilenanzahl = 500;
    } ST;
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

// The role a process runs in (RunContext::StartMode).
enum Startmodus : int {
    SM_Hauptfenster = 0,  // the main window
    SM_Kommandozeile = 1, // the command-line run window
    SM_Scheduler = 2,     // the scheduler or the service
    SM_ServiceTool = 3,   // the service tool
};

struct RunContext {
    int StartMode = SM_Hauptfenster; // Startmodus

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
    // The settings files (Tolvane.ini, the registry stand-in) that exist but could not be read
    // when the options were loaded: their settings are not in force (a command-line run then
    // ends with exit code 1).
    std::vector<std::string> EinstellungenUnlesbar;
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

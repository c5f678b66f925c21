#pragma once
// A task file as the task editor sees it: every key the editor reads and writes, in the form its
// controls hold them, with the reader that fills the record from a file and the writer that
// builds the file from it. The scheduler reads the same files through TaskDatei::Lesen.
//
//   TaskEinstellungen t = TaskDatei::EinstellungenLesen(pfad, heute, fehler); // editor opens
//   ... the controls change t ...
//   TaskDatei::Speichern(dateiname, name, t, zeitGeaendert);                 // OK / Übernehmen
//
// Time values: date-times are local date serials in whole seconds; the durations interval,
// tolerance and folder-check interval are seconds of a day (0 … 86399), as "HH:mm:ss" shows them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace z_INI {
class IniDocument;
}

// One entry of the task's profile list: the path relative to the profile folder without ".pas"
// ("/" between folders) and whether it runs with the task (its tick).
struct TaskProfileintrag {
    std::string Pfad;
    bool Aktiv = true;
    bool operator==(const TaskProfileintrag&) const = default;
};

namespace TaskDatei {
template <size_t N> constexpr std::array<bool, N> Alle() {
    std::array<bool, N> a{};
    a.fill(true);
    return a;
}
} // namespace TaskDatei

// The members' defaults are what a file without the key reads as; the reader puts today into
// Datum and Endzeit when they are missing.
struct TaskEinstellungen {
    // The session end after the task.
    struct Sitzungsende {
        bool Aktiv = false;
        int32_t Typ = 0; // 0 … 7
        bool TypForce = false;
        bool operator==(const Sitzungsende&) const = default;
    };
    // The folder watch of the mode Ueberwachung.
    struct Ordnerueberwachung {
        std::array<bool, 6> Flags{}; // files, folders, attributes, size, last write, access rights
        bool Unterordner = true, KVbeenden = true;
        int32_t Count = 5;
        int32_t NextVersuch = 60; // seconds
        bool operator==(const Ordnerueberwachung&) const = default;
    };
    // Mailing the task's log.
    struct Mailversand {
        bool Senden = false; // the log is not sent to the addresses of the scheduler options
        bool EmpfaengerBenutzen = false;
        std::string Empfaenger;
        int32_t VersendenRule = 0; // 0 … 4
        bool AktionenVersenden = false, ProProfilEmailVersenden = false, Attachment = false;
        std::vector<std::string> AttachmentFiles; // one file per line of the editor's box
        bool operator==(const Mailversand&) const = default;
    };
    // The task starts only while this folder can be reached.
    struct Ordnerpruefung {
        bool Aktiv = false;
        std::string Ordner;
        bool operator==(const Ordnerpruefung&) const = default;
    };
    // How the scheduler window shows itself at the task's start and at its end.
    struct Fensteranzeige {
        bool Start = false;
        int32_t StartState = 0; // 0 normal, 1 minimised, 2 maximised
        bool Ende = false;
        int32_t EndeState = 0;
        bool operator==(const Fensteranzeige&) const = default;
    };
    // The task's own execution window.
    struct Ausfuehrungszeitraum {
        bool Aktiv = false;
        int32_t Art = 0; // 0 start only inside the period, 1 only outside
        bool Beenden = false, BeendenKopieraktion = false;
        double Zeit1 = 37602, Zeit2 = 37602;
        std::array<bool, 7> WT = TaskDatei::Alle<7>();
        bool operator==(const Ausfuehrungszeitraum&) const = default;
    };

    int32_t Mode = 0; // TaskStartArt 0 … 8
    std::vector<TaskProfileintrag> Profile;
    bool ProfilverkettungNichtAnwenden = false;
    double Datum = 0;                     // start date with the start time
    double Endzeit = 0;                   // date and time as the picker holds them
    std::array<bool, 67> TagAm{};         // days 1-31, the 1st-4th and last weekday Mo-Su, last day
    std::array<bool, 53> Weeks = TaskDatei::Alle<53>(); // calendar weeks 1-53
    int32_t Intervall = 3600, Toleranz = 3600; // seconds
    std::array<bool, 7> WT = TaskDatei::Alle<7>();   // Monday … Sunday
    std::array<bool, 12> Monate{};        // January … December
    Sitzungsende WindowsBeenden;
    std::string LW; // the folder of the modes Verbindung and Überwachung
    std::array<bool, 3> Windowsende{};  // log-off, restart or shut-down, standby or hibernation
    Ordnerueberwachung Uberwachung;
    Mailversand Email;
    Ordnerpruefung OrdnerErreichbar;
    bool KonfliktNachfrage = false;
    bool TaskSofortStarten = false;
    int32_t TaskSofortStartenTage = 7;
    bool CutLogFile = false;
    int32_t CutLogFileDays = 30;
    int32_t WaittimeProfilstart = 0;
    bool ConfirmTaskstart = false, ShowInfoAfterTask = false, ShowTaskState = false;
    Fensteranzeige Schedulerfenster;
    Ausfuehrungszeitraum Ausschlusszeit;

    bool operator==(const TaskEinstellungen&) const = default;
};

namespace TaskDatei {

// Reads a task file for the editor. Every key falls back to its own default when it is missing
// or cannot be read; `fehler` then names each unreadable key once. Profile entries are listed
// until the first missing or empty "Profil<n>", whatever their tick or whether the file exists.
// A missing file reads as a file without keys. `heute` is the date a missing "Datum" takes.
TaskEinstellungen EinstellungenLesen(const std::string& pfad, double heute, std::vector<std::string>& fehler);
TaskEinstellungen EinstellungenAusText(const std::string& text, double heute, std::vector<std::string>& fehler);
TaskEinstellungen EinstellungenAus(const z_INI::IniDocument& doc, double heute, std::vector<std::string>& fehler);

// How a save writes: a new task gets "Name" and "Aktiv"=1; a save after a schedule change
// writes "LastCheckSoll"=0, so that the scheduler takes the changed times from now on.
struct Speicherart {
    bool neu = false;
    std::string name;
    bool zeitGeaendert = false;
};

// Puts the record into `doc`: every key of the editor in [Task] (in the file's order), the
// section [Profile] replaced whole; the other keys of the file (the scheduler's bookkeeping, a
// kept name and active flag) stay. Own mail addresses that are only blanks are written as
// switched off (the editor clears its box then), the reachable folder without surrounding
// blanks. False, with the key in `fehler`, for a value a task file cannot hold (a line break in
// a text); the document is then unchanged.
bool Schreiben(const TaskEinstellungen& t, const Speicherart& art, z_INI::IniDocument& doc, std::string& fehler);
// The whole text of a task file: `bisher` (the file as it is, "" for a new one) with the record
// put in. "" with `fehler` set when a value cannot be stored.
std::string Schreiben(const TaskEinstellungen& t, const Speicherart& art, const std::string& bisher,
                      std::string& fehler);

// Saves the editor's task into the task folder. `dateiname` empty: a new task, which takes the
// next free number ("<n>.task", created exclusively with its whole text, mode 0600) and gets
// `name` and "Aktiv"=1; `dateiname` then holds the new file's name. Otherwise the file is
// replaced whole and atomically, under the lock the scheduler's single-key writes take, and
// keeps its name and active flag. Start mode 6 also sets [OptionenTimer] AutomatischStarten=1
// and writes the autostart entry. "" on success, else the error text; nothing is written then.
std::string Speichern(std::string& dateiname, const std::string& name, const TaskEinstellungen& t,
                      bool zeitGeaendert);

// The ISO 8601 calendar week of a date (1 January 2016 is in week 53).
int16_t KalenderWoche(double datum);
// The Monday that begins calendar week `woche` of `jahr` (week 53 of a year with 52 weeks is
// week 1 of the next); 0 when `jahr` is 0.
double Datum_aus_Woche(int16_t jahr, int16_t woche);

} // namespace TaskDatei

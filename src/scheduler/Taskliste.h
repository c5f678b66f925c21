#pragma once
// The task grid as the engine keeps it: one row per task file, in the grid's order, with the
// row's text (the task name), check state (the task is active), picture, seen mark, the nine
// cell texts with their tooltips and the task's record. The scheduler window shows it through a
// model of its own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Start modes of a task.
enum TaskStartArt : int32_t {
    Einmalig = 0,
    Taeglich = 1,
    Woechentlich = 2,
    Monatlich = 3,
    Intervall = 4,
    Windowsende = 5,
    Windowsstart = 6,
    Verbindung = 7,
    Ueberwachung = 8,
};

// One task's settings (from its task file) and its runtime state. Dates are local date serials,
// times of day and durations fractions of a day.
struct SchedulerTask {
    // The session end after the task (the file's "WindowsBeenden…"): Typ is the system action
    // (6 closes the scheduler instead), TypForce forces it.
    struct Sitzungsende {
        int32_t Aktiv = 0, Typ = 0, TypForce = 0;
    };
    // The task starts only while this folder can be reached.
    struct Ordnerpruefung {
        int32_t Aktiv = 0;
        std::string Ordner;
    };
    // How the scheduler window shows itself at the task's start and at its end.
    struct Fensteranzeige {
        int32_t Start = 0, StartState = 0, Ende = 0, EndeState = 0;
    };
    // The folder watch of the mode Ueberwachung.
    struct Ordnerueberwachung {
        // From the task file.
        int32_t Flags = 0, Unterordner = 1, KVbeenden = 1, CountMax = 5;
        double NextVersuch = 0;
        // At run time.
        double LastFolderCheck = 0;
        int32_t Aktiv = 0, Handle = 0, Count = 0;
        double TimerStart = 0;
        // The settings the open watch was opened with.
        std::string old_LW;
        int32_t old_Unterordner = 0, old_KVbeenden = 0, old_Flags = 0;
    };
    // The task's own execution window (Art 0: start only inside it, 1: only outside).
    struct Ausfuehrungszeitraum {
        int32_t Aktiv = 0, Art = 0, Beenden = 0, BeendenKopieraktion = 0;
        double Zeit1 = 0, Zeit2 = 0;
        std::string WT = "1111111";
    };
    // Mailing the task's log. The fields after Zusatz_benutzen hold the file's values only while
    // it is 1 (0 and "" otherwise).
    struct Mailversand {
        int32_t OptionenNichtBenutzen = 0, Zusatz_benutzen = 0, VersendenRule = 0, ProProfilVersenden = 0,
                AktionenVersenden = 0, Attachment = 0;
        std::string Empfaenger, AttachmentFiles;
    };

    std::string dateiname;          // "<n>.task" in lower case, identifies the row
    std::string Datei;              // the file's name as it lies in the task folder
    std::string ProtokollDateiname; // "<n>.txt"
    bool AusschlussGemeldet = false;
    int16_t firststart = 0;
    int16_t LWstatus = 0;
    bool CheckNow = false;
    int32_t mode = 0;
    double NextStartValue = 0;
    Sitzungsende WinBeenden;
    double datum = 0, startzeit = 0, Endzeit = 0, Intervall = 0, Toleranz = 0;
    Ordnerpruefung OrdnerErreichbar;
    std::string wt, Weeks, monate;
    std::string TagAm; // the day list "a,b,a,b,…"
    double LastCheck = 0;
    int32_t TaskZeiteinstellungenGeaendert = 0;
    int32_t TaskSofortStartenTage = 0, CutLogFileDays = 0;
    int32_t WaittimeProfilstart = 0, ConfirmTaskstart = 0;
    Fensteranzeige Schedulerfenster;
    int32_t ShowInfoAfterTask = 0, ShowTaskState = 0, KonfliktNachfrage = 0, WindowsendeTyp = 0;
    Ordnerueberwachung Uberwachung;
    std::string LW;
    Ausfuehrungszeitraum Ausschlusszeit;
    int32_t ProfilverkettungNichtAnwenden = 0;
    Mailversand Email;
    int32_t Run = 0;
    // The task's runnable profiles in run order: paths relative to the profile folder, without
    // ".pas".
    std::vector<std::string> Profile;
};

struct TaskZelle {
    std::string Text, ToolTip;
};

// Grid columns (1 to 9; 0 is unused).
enum TaskSpalte : int {
    SpalteTask = 1,
    SpalteStartart = 2,
    SpalteStartzeit = 3,
    SpalteEndzeit = 4,
    SpalteZeitabstand = 5,
    SpalteToleranz = 6,
    SpalteNaechsterStart = 7,
    SpalteLetzterStart = 8,
    SpalteProfile = 9,
};

struct TaskZeile {
    std::string Text;  // the task name
    int Check = 0;     // 1: active
    int Bild = 3;      // picture index in the window's image list
    bool Gesehen = false;
    SchedulerTask Task;
    std::array<TaskZelle, 10> Zellen;
};

class Taskliste {
  public:
    int Count() const { return static_cast<int>(zeilen_.size()); }
    TaskZeile& Zeile(int index) { return zeilen_.at(static_cast<size_t>(index)); }
    const TaskZeile& Zeile(int index) const { return zeilen_.at(static_cast<size_t>(index)); }
    // The index of the row of a task file name, -1 when none.
    int Finden(const std::string& dateiname) const;
    // The first row whose text is `text` (exact), -1 when none.
    int FindenNachText(const std::string& text) const;
    int Anfuegen(const std::string& text, int bild);
    const std::vector<TaskZeile>& Zeilen() const { return zeilen_; }
    void Entfernen(int index);
    // The selected row (-1: none).
    int Auswahl() const { return auswahl_; }
    void SetAuswahl(int index) { auswahl_ = index >= 0 && index < Count() ? index : -1; }
    void Leeren() {
        zeilen_.clear();
        auswahl_ = -1;
    }
    // The order the user sees the rows in (task file names, as the window sorted them).
    void SetAnzeigefolge(std::vector<std::string> dateinamen) { anzeigefolge_ = std::move(dateinamen); }
    // The task file names of every row in the order the user sees them: the rows the window
    // showed in its order, then rows it has not shown yet in this list's order.
    std::vector<std::string> Anzeigefolge() const;

  private:
    std::vector<TaskZeile> zeilen_;
    int auswahl_ = -1;
    std::vector<std::string> anzeigefolge_;
};

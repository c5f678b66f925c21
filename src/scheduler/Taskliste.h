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
    std::string dateiname;          // "<n>.task" in lower case, identifies the row
    std::string Datei;              // the file's name as it lies in the task folder
    std::string ProtokollDateiname; // "<n>.txt"
    bool AusschlussGemeldet = false;
    int16_t firststart = 0;
    int16_t LWstatus = 0;
    bool CheckNow = false;
    int32_t mode = 0;
    double NextStartValue = 0;
    int32_t WinBeenden = 0, WinBeendenTyp = 0, WinBeendenTypForce = 0;
    double datum = 0, startzeit = 0, Endzeit = 0, Intervall = 0, Toleranz = 0;
    int32_t OrdnerErreichbar = 0;
    std::string OrdnerErreichbarOrdner;
    std::string wt, Weeks, monate;
    std::string TagAm; // the day list "a,b,a,b,…"
    double LastCheck = 0;
    int32_t TaskZeiteinstellungenGeaendert = 0;
    int32_t TaskSofortStartenTage = 0, CutLogFileDays = 0;
    int32_t WaittimeProfilstart = 0, ConfirmTaskstart = 0, SchedulerfensterStart = 0,
            SchedulerfensterStartState = 0, SchedulerfensterEnde = 0, SchedulerfensterEndeState = 0,
            ShowInfoAfterTask = 0, ShowTaskState = 0, KonfliktNachfrage = 0, WindowsendeTyp = 0;
    int32_t UberwachungFlags = 0, UberwachungUnterordner = 1, UberwachungKVbeenden = 1, UberwachungCountMax = 5;
    double UberwachungNextVersuch = 0, UberwachungLastFolderCheck = 0;
    // Folder watch at run time.
    int32_t UberwachungAktiv = 0, UberwachungHandle = 0, UberwachungCount = 0;
    double UberwachungTimerStart = 0;
    // The settings the open watch was opened with.
    std::string old_LW;
    int32_t old_UberwachungUnterordner = 0, old_UberwachungKVbeenden = 0, old_UberwachungFlags = 0;
    std::string LW;
    int32_t AusschlusszeitAktiv = 0, AusschlusszeitArt = 0, AusschlusszeitBeenden = 0,
            AusschlusszeitBeendenKopieraktion = 0;
    double AusschlussZeit1 = 0, AusschlussZeit2 = 0;
    std::string AusschlussZeitWT = "1111111";
    int32_t ProfilverkettungNichtAnwenden = 0;
    int32_t EmailOptionenNichtBenutzen = 0, Emailzusatz_benutzen = 0, EmailVersendenRule = 0,
            EmailProProfilVersenden = 0, EmailAktionenVersenden = 0, EmailAttachment = 0;
    std::string EmailEmpfaenger, EmailAttachmentFiles;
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

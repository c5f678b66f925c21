#pragma once
// The task store of the scheduler: the task folder's files loaded into the grid (files refused as
// unsafe or cut short are logged once each), a row's tick written to its task file, new task
// files under the next free number, and the task menu's delete, copy and rename of the selected
// task.
#include <cstdint>
#include <set>
#include <string>

class Schedulerrahmen;

class Taskablage {
  public:
    explicit Taskablage(Schedulerrahmen& rahmen) : rahmen_(rahmen) {}

    // Reloads the task folder into the grid (keepState false: every row starts afresh), removes
    // rows whose file is gone and shows the task count.
    void Init_Taskliste(bool keepState);
    void TasklisteLaden(bool keepState);
    void TaskLaden(int zeile);
    // Columns 2 to 6 and 8 of a row from its record.
    void AddTaskToListView(int zeile);
    // The user ticked or unticked a row's check box: switches the task on or off in its task file
    // (a task without an active profile stays off, a failed write sets the tick back and says so)
    // and closes an armed folder watch of a task switched off.
    void tvwTask_AfterEditing(int zeile);
    // The highest task-file number in the task folder, 0 when none.
    int32_t GetMaxTaskFileNumber() const;
    // Creates a new task file with this text under the next free number (the highest + 1, or the
    // next after it when another editor took it meanwhile): complete at once, never replacing a
    // file, mode 0600. `dateiname` receives "<n>.task". "" or the error text.
    static std::string NeueTaskdatei(const std::string& text, std::string& dateiname);

    // ---- The task menu's commands on the selected row
    void mnTaskLoeschen_Click();
    void mnTaskKopieren_Click();
    void mnTaskUmbenennen_Click();

  private:
    bool TaskdateiZulassen(const std::string& pfad, const std::string& name);

    Schedulerrahmen& rahmen_;
    // Task files refused as unsafe (logged once each).
    std::set<std::string> abgelehnt_;
};

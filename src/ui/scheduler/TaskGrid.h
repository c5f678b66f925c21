#pragma once
// The task grid of the scheduler window: its view (tvwTask) over the TaskGridModel, the keys and
// clicks of the grid, the order the user sorts it in and the fitting of its columns. What a key or
// a click asks for reaches the engine through the window's commands.
#include "scheduler/Taskliste.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <string>
#include <vector>

class QTreeView;
class QWidget;
class Schedulerfenster;
class TaskGridModel;

class TaskGrid : public QObject {
    Q_OBJECT
  public:
    TaskGrid(Schedulerfenster& fenster, QWidget* eltern);

    QTreeView* tvwTask = nullptr;
    TaskGridModel* m_Tasks = nullptr;

    // The selected task's file name ("" none).
    std::string AusgewaehlterTask() const;
    // The name shown for the task file `dateiname` ("" when it has no row).
    std::string TaskName(const std::string& dateiname) const;
    // Selects the previous (0) or next (1) row and hands back its task; false at either end.
    bool TaskWechseln(int richtung, std::string& dateiname, std::string& name);
    // The engine's rows; the selection moves to the task `waehlen` names, else stays on its task,
    // and the columns fit what changed.
    void ZeilenSetzen(const std::vector<TaskZeile>& zeilen, const std::string& waehlen = {});
    // The engine asks to fit column `spalte`: once after the batch, and again on the next rows.
    void SpalteAnpassen(int spalte);
    // Fits every column to its contents.
    void SpaltenAnpassen();
    // Hands the grid's order to the engine when it changed.
    void FolgeMelden();
    // A key released in the grid: Delete deletes, F2 renames the selected task.
    void KeyUp(int key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The scheduler is active, a task runs or the user's task holds the commands.
    bool Gesperrt() const;
    void DblClick();
    void MouseUp(Qt::MouseButton button, const QPoint& pos);
    void GridColumnTitleClick(int spalte);

    Schedulerfenster& w_;
    bool m_Autosize = false;
    std::array<bool, 10> m_FitAnstehend{};
    // Columns the engine asked to fit since the rows last came: fitted again on the rows that
    // follow, since the engine may ask before it hands them over.
    std::array<bool, 10> m_FitNachZeilen{};
};

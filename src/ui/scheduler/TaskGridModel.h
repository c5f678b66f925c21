#pragma once
// The model of the task grid tvwTask: a copy of the engine's rows (the engine hands one over
// after every pass or command that changed them), ten columns, the tick in column 1, active rows
// bold on the palette's tool-tip colours. Rows are found by their task file's name. Sorting by a
// column (column 7 by the next start's value) with one direction for every column; the first
// title click after a column was resized by the user does not sort.
#include "scheduler/Taskliste.h"

#include <QAbstractTableModel>
#include <QPalette>

#include <optional>
#include <string>
#include <vector>

class TaskGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TaskGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A click on the tick does not change it: it asks for the switch (Angeklickt).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Takes a copy of the engine's rows, in the present sort order.
    void Setzen(const std::vector<TaskZeile>& zeilen);
    const TaskZeile& Zeile(int row) const;
    // The row of a task file's name, -1 when none.
    int Finden(const std::string& dateiname) const;
    // The number of ticked rows.
    int Aktive() const;

    // A click on a column title (tvwTask_GridColumnTitleClick); false when it did not sort.
    bool TitelKlick(int spalte);
    // The user resized a column (tvwTask_TitlesResize).
    void TitelGeaendert() { m_Tag = "1"; }
    // Sorts once by a column (7: the next start's value) in a direction (0 up, 1 down).
    void Sortieren(int spalte, int richtung);
    // The task file names in display order, when they differ from those handed out last.
    std::optional<std::vector<std::string>> NeueFolge();
    int Sortierspalte() const { return m_Spalte; }
    int Richtung() const { return m_Richtung; }
    const QString& Tag() const { return m_Tag; }

    void SetPalette(const QPalette& p) { m_Palette = p; }

  signals:
    // The user clicked the tick of the row of `dateiname`.
    void Angeklickt(const std::string& dateiname);

  private:
    void Ordnen();
    std::vector<TaskZeile> m_Zeilen;
    // Display row → index into m_Zeilen.
    std::vector<int> m_Ordnung;
    std::vector<std::string> m_Folge;
    int m_Spalte = 1, m_Richtung = 0;
    bool m_Sortiert = false;
    QString m_Tag;
    QPalette m_Palette;
};

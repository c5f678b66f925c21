#pragma once
// The rows of the info page's task list lvwTask1: the scheduler tasks that start the edited
// profile, one row per task file, in six columns (name, active, start mode, start time, last
// start, the task's number). The list only shows; the scheduler window edits tasks.
#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <vector>

class TasklisteModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Spalte { Task, Aktiviert, Startart, Startzeit, LetzterStart, Dateiname, Spalten };
    using Zeile = std::array<QString, Spalten>;

    explicit TasklisteModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Leeren();
    void Anhaengen(const Zeile& z);
    const Zeile& At(int row) const { return m_Zeilen.at(static_cast<size_t>(row)); }

  private:
    std::array<QString, Spalten> m_Kopf;
    std::vector<Zeile> m_Zeilen;
};

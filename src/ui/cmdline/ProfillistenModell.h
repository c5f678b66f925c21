#pragma once
// The rows of the profile list as the shortcut manager shows them: the root row for the profile
// folder (row 0), folder rows ("fo" 1, "pfad" the folder with a trailing "/") and profile rows
// ("fo" 2, "pfad" the .pas file, the profile's name as text), in tree order with their depth.
// The tick of each row lives in the command line's list; the model shows it and reports a click
// on a tick box without changing it, so the window applies its rules.
#include "cmdline/clsShortcutCommandLine.h"

#include <QAbstractItemModel>

#include <string>
#include <vector>

struct Profillistenzeile {
    std::string Text;
    int fo = 1;
    std::string pfad;
    int Ebene = 0; // 0 for the root row, its children 1, ...
};

class ProfillistenModell : public QAbstractItemModel {
    Q_OBJECT
  public:
    // `liste` holds one entry per row of `zeilen` (same order) and outlives the model.
    ProfillistenModell(clsShortcutCommandLine::List& liste, std::vector<Profillistenzeile> zeilen,
                       QObject* parent = nullptr);

    const Profillistenzeile& Zeile(int row) const { return m_Zeilen[size_t(row)]; }
    int Zeilen() const { return int(m_Zeilen.size()); }
    // The rows below `row` at every depth.
    std::vector<int> Unterbaum(int row) const;
    QModelIndex IndexOf(int row) const;
    int RowOf(const QModelIndex& index) const { return index.isValid() ? int(index.internalId()) : -1; }
    // The list's ticks, colour or enabled state changed.
    void Aktualisieren();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    // The user operated the tick box of `row`.
    void AfterEditing(int row);

  private:
    clsShortcutCommandLine::List& m_Liste;
    std::vector<Profillistenzeile> m_Zeilen;
    std::vector<int> m_Eltern;                   // parent row, -1 for top rows
    std::vector<std::vector<int>> m_Kinder;      // child rows of each row
    std::vector<int> m_Oben;                     // the top rows
    std::vector<int> m_Position;                 // position among its siblings
};

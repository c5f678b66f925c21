#pragma once
// The rows of a log pane: time stamp and text, with the text cell's colour and bold flag. Hidden
// rows are left out of the model, so filtering and clearing many rows stays cheap for the view.
#include <QAbstractTableModel>
#include <QString>
#include <deque>
#include <vector>

class ProtokollModell : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Column 0 is keyed "Time", column 1 holds the text.
    enum Spalte { SpalteTime = 0, SpalteText = 1 };
    struct Zeile {
        QString Time, Text;
        quint32 Farbe = 0; // OLE colour of the text (0 black, 255 red)
        bool Fett = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Every row, shown or hidden.
    int Anzahl() const { return static_cast<int>(m_Zeilen.size()); }
    const Zeile& At(int alle) const { return m_Zeilen[static_cast<size_t>(alle)]; }
    // The row behind a row of the view.
    const Zeile& Sichtbar(int row) const { return At(Alle(row)); }

    // Appends a row; it is shown even while the errors-only filter holds.
    void Hinzufuegen(Zeile z);
    // Removes one row (counted over every row).
    void Entfernen(int alle);
    void Leeren();
    // Hides every row whose text does not begin with "ERROR:".
    void NurFehler();
    // Shows every row again.
    void AlleZeigen();

  private:
    int Alle(int row) const { return m_Gefiltert ? m_Sichtbar[static_cast<size_t>(row)] : row; }
    std::deque<Zeile> m_Zeilen;
    bool m_Gefiltert = false;
    std::vector<int> m_Sichtbar; // indices of the shown rows while m_Gefiltert
};

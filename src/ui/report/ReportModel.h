#pragma once
// One side of the engine's report as a tree model. It reads the rows lazily: a row's index
// carries its permanent engine index (partners share it), and every text is made when it is
// painted. While the report is written elsewhere the model is detached (empty); attaching it
// again builds the child lists of the rows the view filter leaves shown.
#include <QAbstractItemModel>

#include <cstdint>
#include <vector>

class ReportSeite;

class ReportModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    enum Spalte { SpalteLeer = 0, SpalteName = 1, SpalteAenderung = 2, SpalteErstellung = 3, SpalteZugriff = 4,
                  SpalteGroesse = 5, SpalteAttribute = 6, Spaltenzahl = 7 };

    ReportModel(int seite, QObject* parent = nullptr);

    void Abhaengen();
    void Anhaengen();
    bool Angehaengt() const { return m_angehaengt; }
    int Seite() const { return m_seite; }

    // The engine row of an index (-1 for none) and the index of an engine row (column 0).
    static int32_t Zeile(const QModelIndex& index);
    QModelIndex IndexVon(int32_t zeile, int spalte = 0) const;
    // A row's texts changed (its action, its look).
    void ZeileGeaendert(int32_t zeile);
    // Titles and every cell repainted (unit or column change).
    void AllesGeaendert();
    // The text of a cell as the tree shows it.
    QString Zelltext(int32_t zeile, int spalte) const;
    // A date serial in the program's date-and-time format; "" for 0.
    static QString Datum(double d);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    const ReportSeite& Daten() const;

    int m_seite;
    bool m_angehaengt = false;
    // The shown children: kinder_[start_[i] … start_[i] + anzahl_[i]) of row i; oben_ the
    // top-level rows; pos_[i] the place of row i among its shown siblings.
    std::vector<int32_t> m_oben, m_kinder, m_start, m_anzahl, m_pos;
};

#pragma once
// The profile folder as a tree: a root row, one group row per subfolder and one profile row per
// ".pas" file, with copy mode, last start and the first line of the notes. The tick is the check
// state of column 0. The row index counts every row depth first, collapsed ones too, root 0.
#include <QStandardItemModel>

#include <string>

class QTreeView;

class ProfillisteModel : public QStandardItemModel {
    Q_OBJECT
  public:
    enum Rolle { FoRole = Qt::UserRole + 1, AktionRole, PfadRole };
    enum Spalte { SpalteProfil = 0, SpalteKopiermodus, SpalteLetzterStart, SpalteNotizen, Spalten };

    explicit ProfillisteModel(QObject* parent = nullptr);

    // Rebuilds every row from `ordner` (ending in "/"). With `merken` the ticks come from
    // [PlisteChecked] and [PlistePaktiv]; open groups are reported through Offen().
    void Init_Profilliste(const std::string& ordner, bool merken);
    // Refills columns 1 to 3 and the picture of the profile row with this path.
    void Profilliste_ShowProfilInfos(const std::string& pfad);
    void Profilliste_ShowProfilInfos(QStandardItem* zeile);

    // Appends a group (fo 1) or profile row (fo 2) with its cells as the last child of `eltern`;
    // a profile row gets its columns from its file.
    QStandardItem* ZeileAnhaengen(QStandardItem* eltern, const QString& text, int fo, const std::string& pfad);
    // The row and the cell of column `spalte` in it.
    static QStandardItem* Zelle(QStandardItem* zeile, int spalte);

    QStandardItem* Wurzel() const { return item(0); }
    QStandardItem* ZeileVonPfad(const std::string& pfad) const;
    static std::string Pfad(const QStandardItem* zeile);
    static int Fo(const QStandardItem* zeile);
    static bool Angehakt(const QStandardItem* zeile) { return zeile->checkState() == Qt::Checked; }

    // Row index <-> row.
    int Zeilenindex(const QStandardItem* zeile) const;
    QStandardItem* Zeile(int index) const;
    int Zeilenzahl() const;
    // Every row in index order.
    std::vector<QStandardItem*> AlleZeilen() const;

    // Dragged rows carry this model's mark (Ziehdaten) beside the standard row data.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // Group rows that [Pliste] names open, as the last build found them.
    const std::vector<QStandardItem*>& Offen() const { return m_offen; }

  private:
    void Init_ProfillisteR(const std::string& ordner, QStandardItem* eltern, bool merken);
    QStandardItem* NeueZeile(const QString& text, int fo, const std::string& pfad);
    std::vector<QStandardItem*> m_offen;
};

// The list in its view: build, reload, open the groups of ticked rows, save the state.
namespace modProfilliste {
// Binds the model to the view and builds it from Ctx().ProfilOrdner.
void Init_Profilliste(QTreeView* view, ProfillisteModel* model);
// Rebuilds and selects the row that had the selected row's path (else the old index).
void Profilliste_Neu_Laden(QTreeView* view, ProfillisteModel* model);
// Opens every group that holds a ticked row, with its ancestors; the first such row becomes current.
void Profilliste_ShowAlleAktivierteProfile(QTreeView* view, ProfillisteModel* model);
// Rewrites [Pliste] (open groups with rows) and [PlisteChecked] (ticked groups, only with
// ProfilAktiviertMerken 1; else it is emptied).
void Profilliste_ZustandOrdnerSpeichern(QTreeView* view, ProfillisteModel* model);
// Rewrites [PlistePaktiv]: TopIndex, ListIndex and the ticked profiles.
void Profilliste_ZustandAktivierterProfileSpeichern(QTreeView* view, ProfillisteModel* model);
// [PlistePaktiv] TopIndex and ListIndex back, when ProfilAktiviertMerken is 1.
void ZustandLaden(QTreeView* view, ProfillisteModel* model);
bool ProfilAktiviertMerken();
} // namespace modProfilliste

#pragma once
// The chaining window: the chains of all profiles in one tree (ProfilverkettungModel). The user
// re-links a profile by dragging its row onto the row it is to follow (onto the root row: out of
// its chain), removes a link with the context menu, ticks the kinds of run, and saves with OK.
#include <QDialog>
#include <QPoint>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QDrag;
class QMenu;
class QPushButton;
class QTreeView;
class QWidget;
class ProfilverkettungModel;
class QStandardItem;

class frmProfilverkettung : public QDialog {
    Q_OBJECT
  public:
    // Builds the tree from the profile folder's files.
    explicit frmProfilverkettung(QWidget* parent = nullptr);

    // Opens the window modally for one use, the profile `profil` (full path, may be "") selected.
    static void Zeigen(QWidget* owner, const std::string& profil);

    // Selects the row of this profile file and scrolls it to the top; nothing when none has it.
    void ShowThisProfil(const std::string& sProfil);
    // True (the entry enabled) when the row has a link to remove.
    bool Init_Kontextmenu(QStandardItem* zeile);
    void cmdMain_Click(int index);
    void mnBefehlEntfernen_Click();
    // The drop of the current row onto `ziel`.
    void tvwPV_DragDrop(QStandardItem* ziel);
    // A press on the tree keeps its place; a move with the left button alone more than 75 twips
    // away from it drags the selected row (tvwPV_MouseMove); a release forgets the place.
    void tvwPV_MouseDown(const QPoint& punkt);
    void tvwPV_MouseMove(Qt::MouseButtons knoepfe, const QPoint& punkt);
    void tvwPV_MouseUp();

    // Test seam: runs a drag in place of the desktop's drag and drop and returns its action
    // (nullptr: the desktop's).
    using Ziehen = std::function<Qt::DropAction(QDrag& drag)>;
    static void SetZiehen(Ziehen ziehen);

    ProfilverkettungModel* Model() const { return m_model; }

    QTreeView* tvwPV;
    QWidget* picButtons;
    QPushButton* cmdMain[3];
    QMenu* mnuKontext;
    QAction* mnBefehlEntfernen;

  public slots:
    void done(int r) override;

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QStandardItem* Zeile(const QModelIndex& index) const;
    void Waehlen(QStandardItem* zeile);

    ProfilverkettungModel* m_model;
    QStandardItem* m_Menuzeile = nullptr;
    bool m_Aktiviert = false;
    // The last press on the tree (viewport pixels); none while empty.
    std::optional<QPoint> m_Druck;
};

#pragma once
// The chaining window: the chains of all profiles in one tree (ProfilverkettungModel). The user
// re-links a profile by dragging its row onto the row it is to follow (onto the root row: out of
// its chain), removes a link with the context menu, ticks the kinds of run, and saves with OK.
#include <QDialog>

#include <string>

class QAction;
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
};

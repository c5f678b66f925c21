#pragma once
// The profile-folder chooser: the groups of the profile list as a tree; OK hands the chosen
// folder (without closing "/") to Aktion, which holds "Abbrechen" otherwise.
#include <QDialog>
#include <QStandardItemModel>

#include <string>

class QLabel;
class QPushButton;
class QTreeView;
class ProfillisteModel;

class frmProfilordner : public QDialog {
    Q_OBJECT
  public:
    explicit frmProfilordner(const ProfillisteModel* liste, QWidget* parent = nullptr);

    std::string Aktion;
    QLabel* lblFrage;
    QTreeView* tvwPL;
    QPushButton* cmdOK;
    QPushButton* cmdAbbrechen;

    void Init_Profilliste(const ProfillisteModel* liste);
    void cmdOK_Click();
    void cmdAbbrechen_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QStandardItemModel m_ordner;
    bool m_bAktiviert = false;
};

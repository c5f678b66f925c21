#pragma once
// The profile picker: the profile folder as a tree (ProfilauswahlModel) with a check box per row.
// The task editor shows it modally and, when `Aktion` is "1", takes the ticked profiles.
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeView;
class ProfilauswahlModel;

class frmProfilliste : public QDialog {
    Q_OBJECT
  public:
    explicit frmProfilliste(QWidget* parent = nullptr);

    // "Abbrechen" while open, "0" after Abbrechen, "1" after OK with at least one ticked row.
    std::string Aktion = "Abbrechen";
    // The ticked profiles in tree order, below the profile folder without ".pas".
    std::vector<std::string> AngehakteProfile() const;

    void cmdOK_Click();
    void cmdAbbrechen_Click();

    ProfilauswahlModel* Model() const { return m_Model; }

    QLabel* lblFrage;
    QTreeView* tvwPL;
    QPushButton* cmdOK;
    QPushButton* cmdAbbrechen;

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ProfilauswahlModel* m_Model;
    bool m_Aktiviert = false;
};

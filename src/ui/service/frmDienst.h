#pragma once
// The service action dialog: the user picks a service of this computer or of another one (its
// systemd reached over SSH), what is to be done with it and for which kinds of runs. The opener presets the members and controls, shows the dialog
// modally and reads them back after it hid itself.
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class qxFrame;

class frmDienst : public QDialog {
    Q_OBJECT
  public:
    explicit frmDienst(QWidget* parent = nullptr);

    // In: the service to preselect; out: the unit name of the chosen service.
    std::string sService;
    // Out: the display name of the chosen service.
    std::string sServiceText;
    // Out: the index of the chosen action; -1 after loading and after Cancel.
    int32_t Aktion = -1;
    // Out: true when closed with OK while a service was selected.
    bool SPEICHERN = false;

    qxFrame* Frame[4] = {};
    QComboBox* cboDienst = nullptr;
    QComboBox* cboDienstAktion = nullptr;
    QPushButton* cmdServiceRefresh = nullptr;
    QCheckBox* chkVorgang[5] = {};
    QRadioButton* optComputer[2] = {};
    QLineEdit* txtComputer = nullptr;
    QPushButton* cmdComputer = nullptr;
    QPushButton* cmdIP = nullptr;
    QLineEdit* txtBenutzer = nullptr;
    QLineEdit* txtPW = nullptr;
    QCheckBox* chkPasswortKlartext = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Fills the service list of the chosen computer.
    void GetAllServices();
    // The computer a path of the network chooser lies on ("//server/share" gives "server").
    static std::string Rechnername(std::string pfad);

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

  private:
    void Aufbauen();
    void Form_Load();
    void Form_Activate();
    void optComputer_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdComputer_Click();
    void cmdIP_Click();
    void chkPasswortKlartext_Click();
    template <class F> void Ereignis(const char* name, F f);

    // One entry per line of cboDienst: display name, NUL, unit name.
    std::vector<std::string> m_Dienste;
    bool m_Aktiviert = false;
};

#pragma once
// The program password window: asks for the password of a protected area and compares it with
// the stored, scrambled one ([Optionen] Userhandle). A wrong password may be entered again;
// Cancel refuses.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT
  public:
    explicit frmLogin(int area, QWidget* parent = nullptr);
    bool LoginSucceeded = false;
    QLabel* lblBereich;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Shows the window modally for an area; the hook of modMain::PasswortUeberpruefen.
    static bool Anmelden(int area);

  private:
    void cmdOK_Click();
};

#pragma once
// The program's about window: its title, version and an OK button; shown modally.
#include <QDialog>

class QLabel;
class QPushButton;

class frmInfo : public QDialog {
    Q_OBJECT
  public:
    explicit frmInfo(QWidget* parent = nullptr);
    QLabel* lblTitel;
    QLabel* lblVersion;
    QPushButton* cmdOK;
};

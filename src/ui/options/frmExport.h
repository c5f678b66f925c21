#pragma once
// The data export: the chosen parts of the program's own data (settings, logs, profiles, tasks,
// scripts, symbols) into one ZIP archive in the backup folder, named by a date-and-time pattern.
// The archive is written on a worker thread; the caption shows the progress and "Abbrechen"
// stops it (the archive then is not kept).
#include "ui/options/Datensicherungsfenster.h"

class QComboBox;
class QLabel;

class frmExport : public Datensicherungsfenster {
    Q_OBJECT
  public:
    explicit frmExport(QWidget* parent = nullptr);

    QComboBox* cboDateiname = nullptr;
    QLabel* lblDateiname = nullptr;

    void cmdOK_Click() override;

  private:
    void Form_QueryUnload() override;
    void Vorschau();
};

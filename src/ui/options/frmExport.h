#pragma once
// The data export: the chosen parts of the program's own data (settings, logs, profiles, tasks,
// scripts, symbols) into one ZIP archive in the backup folder, named by a date-and-time pattern.
// The archive is written on a worker thread; the caption shows the progress and "Abbrechen"
// stops it (the archive then is not kept).
#include "ui/common/Vorgangsadapter.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Hintergrundarbeit;

class frmExport : public QDialog, private Vorgangsadapter::Ziel {
    Q_OBJECT
  public:
    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    bool Laeuft() const;

    QCheckBox *chkEinstellungen, *chkLog, *chkProfile, *chkLogProfil, *chkTasks, *chkLogTask, *chkSkripte,
        *chkSymbole;
    QLineEdit* txtSicherungsordner;
    QPushButton *cmdOrdnerNeu, *cmdOrdnerOeffnen, *cmdOK, *cmdAbbrechen, *cmdHilfe;
    QComboBox* cboDateiname;
    QLabel* lblDateiname;

    void cmdOK_Click();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Form_QueryUnload();
    void Vorschau();
    void ZeigeCaption(const std::string& text) override;

    std::unique_ptr<Vorgangsadapter> m_Adapter;
    std::unique_ptr<Hintergrundarbeit> m_Arbeit;
    std::atomic<bool> m_Abbrechen{false};
    QString m_Tag; // the caption while the progress shows in it
};

#pragma once
// The data import: the chosen parts of a data backup restored into the data folder and the common
// folder, then the offer to restart the program. The archive is read on a worker thread; the
// caption shows the progress and "Abbrechen" stops it (nothing is changed then).
#include "ui/common/Vorgangsadapter.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class Hintergrundarbeit;

class frmImport : public QDialog, private Vorgangsadapter::Ziel {
    Q_OBJECT
  public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    bool Laeuft() const;
    // The user agreed to restart the program after an import.
    bool NeuStarten() const { return m_NeuStarten; }

    QCheckBox *chkEinstellungen, *chkLog, *chkProfile, *chkLogProfile, *chkTasks, *chkLogTasks, *chkSkripte,
        *chkSymbole;
    QLineEdit* txtSicherungsordner;
    QPushButton *cmdOrdnerNeu, *cmdOrdnerOeffnen, *cmdOK, *cmdAbbrechen, *cmdHilfe;

    void cmdOK_Click();
    void cmdOrdnerNeu_Click();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Form_QueryUnload();
    void ZeigeCaption(const std::string& text) override;

    std::unique_ptr<Vorgangsadapter> m_Adapter;
    std::unique_ptr<Hintergrundarbeit> m_Arbeit;
    std::atomic<bool> m_Abbrechen{false};
    QString m_Tag;
    bool m_NeuStarten = false;
};

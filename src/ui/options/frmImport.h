#pragma once
// The data import: the chosen parts of a data backup restored into the data folder and the common
// folder, then the offer to restart the program. The archive is read on a worker thread; the
// caption shows the progress and "Abbrechen" stops it (nothing is changed then).
#include "ui/options/Datensicherungsfenster.h"

class frmImport : public Datensicherungsfenster {
    Q_OBJECT
  public:
    explicit frmImport(QWidget* parent = nullptr);

    // The user agreed to restart the program after an import.
    bool NeuStarten() const { return m_NeuStarten; }

    void cmdOK_Click() override;
    void cmdOrdnerNeu_Click();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    bool m_NeuStarten = false;
};

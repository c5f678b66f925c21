#pragma once
// The file-conflict question: both files with their folders, dates, sizes, attributes and
// reference dates, the reason, seven answers, "ask no more" and an optional time-out. The window
// hosts show it for Vorgangsfenster::AskDateikonflikt.
#include "platform/Vorgangsfenster.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QLineEdit;
class QTimer;

class frmAskUserForAction : public QDialog {
  public:
    explicit frmAskUserForAction(const Dateikonfliktfrage& frage, QWidget* parent = nullptr);

    // Shows the question modally and returns the answer (closing the window answers 0).
    static Dateikonfliktantwort Fragen(const Dateikonfliktfrage& frage, QWidget* parent = nullptr);
    Dateikonfliktantwort Antwort() const;

    // The answer as the decimal text of a treatment code; "0" until answered.
    QString Tag = "0";

    // For the window tests.
    QListWidget* Liste() const { return lstAktion_; }
    QTableWidget* Raster() const { return grdInfo_; }
    QPushButton* OK() const { return cmdOK_; }
    QPushButton* TimeoutAbbrechen() const { return cmdTimeout_; }
    QPushButton* Vergleichen() const { return cmdVergleich_; }
    QCheckBox* NichtMehrFragen() const { return chkNachfragen_; }
    QTextEdit* GrundBox() const { return txtGrund_; }
    QLineEdit* DateiBox() const { return txtDatei_; }

  protected:
    // F1: the help page of file conflicts.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Antworten();
    void Tick();
    void TimeoutStoppen();
    void RasterFuellen();
    void DateienVergleichen();

    Dateikonfliktfrage f_;
    QString basisTitel_;
    QListWidget* lstAktion_ = nullptr;
    QTableWidget* grdInfo_ = nullptr;
    QPushButton *cmdOK_ = nullptr, *cmdTimeout_ = nullptr, *cmdVergleich_ = nullptr;
    QCheckBox* chkNachfragen_ = nullptr;
    QTextEdit* txtGrund_ = nullptr;
    QLineEdit* txtDatei_ = nullptr;
    QTimer* timer_ = nullptr;
    int ticks_ = 0;
    bool zeitablauf_ = false;
};

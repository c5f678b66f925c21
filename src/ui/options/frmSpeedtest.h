#pragma once
// The copy-method speed test: times the copy methods A, B and C (C over a list or a range of
// data packet sizes) for a test file copied from a source folder to a target folder, and keeps
// the folders, the sizes and its position. The measurements run on a worker thread
// (modSpeedtest); "Test beenden" and a close request during a test stop it.
#include "ui/common/Vorgangsadapter.h"

#include <QDialog>
#include <QStringList>

#include <atomic>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QLineEdit;
class SpinTextbox;
class qxFrame;
class Hintergrundarbeit;

class frmSpeedtest : public QDialog, private Vorgangsadapter::Ziel {
    Q_OBJECT
  public:
    explicit frmSpeedtest(QWidget* parent = nullptr);
    ~frmSpeedtest() override;

    bool TestLaeuft() const { return m_bTestLaeuft; }

    qxFrame* qxFrame1[3];
    QComboBox* cboOrdner[2];
    QPushButton *cmdOrdnerAuswaehlen[2], *cmdOrdnerOeffnen[2], *cmdOrdnerLoeschen[2];
    SpinTextbox *txtDateigroesse, *txtDatenpaketStart, *txtDatenpaketEnde, *txtSchrittgroesse;
    QCheckBox* chkKopiermethode[3];
    QRadioButton* optDatenpaket[2];
    QLineEdit* txtDatenpakete;
    QLabel* Label1[15] = {};
    QPushButton *cmdLogDelete, *cmdStandardwerte, *cmdTest, *cmdTestBeenden;
    QProgressBar* qxProgressBar;
    QPlainTextEdit* txtLOG;

    void cmdTest_Click();
    void cmdOrdnerAuswaehlen_Click(int index);
    void cmdOrdnerLoeschen_Click(int index);
    void LogIt(const std::string& text);

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void Form_Load();
    bool Form_QueryUnload();
    void chkKopiermethode_Click(int index);
    void Anhaengen(const QString& ordner);
    void Bereit(bool bereit);
    void ZeigeFortschrittWert(int index, int wert) override;
    void ZeigeLogZeilen(const std::vector<Vorgangsadapter::Logzeile>& zeilen) override;

    std::unique_ptr<Vorgangsadapter> m_Adapter;
    std::unique_ptr<Hintergrundarbeit> m_Arbeit;
    std::atomic<bool> m_Stop{false};
    QStringList m_Wurzeln; // the drive roots at the top of both lists
    bool m_bTestLaeuft = false, m_bAktiviert = false, m_Gespeichert = false;
};

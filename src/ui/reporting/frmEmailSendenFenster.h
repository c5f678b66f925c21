#pragma once
// The test-mail window: sends a test mail with the current mail settings when it is first shown
// and lets the user follow the conversation with the server. The send runs on a worker thread;
// its lines and the transfer progress in the caption reach the window queued.
#include <QDialog>
#include <memory>
#include <string>

class QPlainTextEdit;
class QThread;
class frmEmailSenden;

class frmEmailSendenFenster : public QDialog {
    Q_OBJECT
  public:
    explicit frmEmailSendenFenster(QWidget* parent = nullptr);
    ~frmEmailSendenFenster() override;

    // True while the mail is being sent.
    bool Sendet() const;

    QPlainTextEdit* rtfLog;

  public slots:
    void reject() override; // Escape and the close button end here

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void Form_Activate();
    // Stops a send in progress and removes its protocol log.
    void Form_QueryUnload();
    // The attachments the user ticks, joined by "|"; "" when none or cancelled.
    std::string AnhaengeWaehlen();
    // Shows what the sender has added to its log since the last call, and its caption.
    void Anzeigen();

    std::unique_ptr<frmEmailSenden> m_Sender;
    QThread* m_Worker = nullptr;
    size_t m_Gezeigt = 0;
    bool m_Gestartet = false;
};

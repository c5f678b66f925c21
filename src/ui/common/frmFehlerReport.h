#pragma once
// The error window of every role: the report block of an unexpected error as error.log holds
// it, read-only and selectable, the path of error.log below it, and "OK". It is shown
// window-modal and never waits, so neither a run's worker nor a role without a display is held
// up; a report that comes while the window is open is appended to it, so a failing loop cannot
// stack windows. Without a display (the offscreen platform) the window is built and not shown.
#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmFehlerReport : public QDialog {
    Q_OBJECT
  public:
    explicit frmFehlerReport(QWidget* parent = nullptr);

    // Shows a report block over `owner` (its window's thread only): appended to the open
    // window, else in a new one.
    static void Zeigen(const std::string& block, QWidget* owner);
    // The window that takes the next report, or nullptr.
    static frmFehlerReport* Offen();

    // Test seam: while set, the handler takes each report in place of the window (nullptr
    // restores the window).
    using Handler = std::function<void(const std::string& block)>;
    static void SetHandler(Handler handler);

    void Anhaengen(const std::string& block);
    // The blocks shown so far.
    int Anzahl() const { return m_Anzahl; }

    QPlainTextEdit* txtReport;
    QLabel* lblDatei;
    QPushButton* cmdOK;

  private:
    int m_Anzahl = 0;
};

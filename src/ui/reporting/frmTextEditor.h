#pragma once
// The text editor and log viewer: shows a file with its end in view, edits, saves, prints,
// copies and moves the file to the Trash; its placement lives in [TextEditor] of Tolvane.ini.
#include <QDialog>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTextDocument;
class QThread;

class frmTextEditor : public QDialog {
    Q_OBJECT
  public:
    explicit frmTextEditor(QWidget* parent = nullptr);
    ~frmTextEditor() override;

    // The file shown; "" for a text without a file (the caller fills rtfLog and the caption).
    std::string m_sDatei;

    // Shows a file's path and size; with `load` it loads the file. False when it cannot be opened.
    bool ShowFileAndSize(const std::string& datei, bool load);
    void FensterpositionSpeichern();

    // Makes OpenLogFile show logs in this window.
    static void AlsLogAnzeigeSetzen();

    QMenuBar* mnuLeiste;
    QMenu* mnuDatei;
    QMenu* mnuBearbeiten;
    QMenu* mnuFormat;
    QAction* mnSpeichern;
    QAction* mnSpeichernUnter;
    QAction* mnLoeschen;
    QAction* mnDrucken;
    QAction* mnBeenden;
    QAction* mnBearbeitenKopieren;
    QAction* mnZeilenumbruch;
    QPlainTextEdit* rtfLog;
    QStatusBar* sbrInfo;
    QLabel* sbrPanel1;
    QLabel* sbrPanel2;

  public slots:
    void reject() override; // Escape, the close button and "Beenden" all end here

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    bool Form_QueryUnload();
    bool mnSpeichern_Click();
    void mnSpeichernUnter_Click();
    void mnLoeschen_Click();
    void mnDrucken_Click();
    void mnBearbeitenKopieren_Click();
    void mnZeilenumbruch_Click();
    // Writes the text under a temporary name and renames it over the file; "" or the error.
    std::string Speichern(const std::string& datei);
    // Saves and shows the file; a failure is shown and gives false.
    bool SpeichernAls(const std::string& datei);
    bool DateinameFragen(std::string& datei);
    // Shows a text with its end in view.
    void TextAnzeigen(const QString& text);
    void AnsEnde();
    // A large file: its last part is shown at once, the whole text is built on a worker and
    // replaces it; until then the text can only be read.
    void ImHintergrundLaden(std::string inhalt);
    void GanzAnzeigen();
    void LadenBeenden();
    void Lesbar(bool nurLesen);
    QThread* m_Lader = nullptr;
    QTextDocument* m_Geladen = nullptr; // the worker's result, taken over when it has finished
    bool m_Aktiviert = false;
    bool m_CrLf = false; // the loaded file ends its lines with CR LF
};

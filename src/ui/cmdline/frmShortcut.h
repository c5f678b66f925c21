#pragma once
// The shortcut manager: writes launchers that start the program with a command line (the program
// alone, the scheduler, the service tool, a run of chosen profiles or profile folders, QuickSync)
// on the desktop, into the autostart folder, the application menu or any folder. The choices and
// their rules live in clsShortcutCommandLine; this window mirrors that state into its widgets.
#include "cmdline/clsShortcutCommandLine.h"
#include "ui/cmdline/ProfillistenModell.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class QVBoxLayout;
class qxFrame;

// The frame "Optionen" of the shortcut manager: the switches of a run's command line and the
// action after the run. It owns its controls; the window reads and sets them through it.
class ShortcutOptionen : public QObject {
  public:
    explicit ShortcutOptionen(QWidget* eltern);
    qxFrame* Rahmen() const { return m_Rahmen; }
    // Each switch with the command line's field it stands for.
    const std::vector<std::pair<QCheckBox*, clsShortcutCommandLine::Box clsShortcutCommandLine::*>>& Boxen() const {
        return m_Boxen;
    }
    QComboBox* cboComputerBeenden() const { return m_ComputerBeenden; }

  private:
    qxFrame* m_Rahmen;
    QComboBox* m_ComputerBeenden = nullptr;
    std::vector<std::pair<QCheckBox*, clsShortcutCommandLine::Box clsShortcutCommandLine::*>> m_Boxen;
};

class frmShortcut : public QDialog {
    Q_OBJECT
  public:
    // `zeilen` are the rows of the main window's profile list (row 0 the profile folder).
    explicit frmShortcut(std::vector<Profillistenzeile> zeilen, QWidget* parent = nullptr);

    // Set by the opener before the window is shown: the profile to preselect (both non-empty).
    std::string Profilname;
    std::string Profilpfad;

    const clsShortcutCommandLine& Link() const { return m_Link; }
    ProfillistenModell* Modell(int index) const { return m_Modell[index]; }

    // ---- Controls (named as the window's design names them) ----
    QLineEdit* txtName;
    QRadioButton* optArt[5];
    QTreeView* tvwPL[2];
    QComboBox* imcSymbol;
    QPushButton* cmdSymbolHinzufuegen;
    QLabel *lblVorschau, *imgIcon;
    QRadioButton* optWie[4];
    QCheckBox* chkQuickSyncStarten;
    QComboBox* cboKopiermodus;
    QPushButton* cmdQuickSyncOrdner[2];
    QRadioButton* optWo[4];
    QLineEdit* txtWo;
    QPushButton* cmdWo;
    QLineEdit* txtLink;
    QPushButton *cmdClipboard, *cmdOK, *cmdAbbrechen, *cmdHilfe;
    qxFrame* fraStartmodus;
    const ShortcutOptionen& Optionen() const { return *m_Optionen; }

    // ---- Event handlers ----
    void optArt_Click(int index);
    void optWie_Click(int index);
    void tvwPL_AfterEditing(int row);
    void cmdSymbolHinzufuegen_Click();
    // Copies an icon file into the icon folder and shows it in the icon list, selected.
    void SymbolHinzufuegen(const std::string& datei);
    void imcSymbol_Click();
    void optWo_Click(int index);
    void cmdWo_Click();
    void cmdQuickSyncOrdner_Click(int index);
    void cmdOK_Click();
    void cmdClipboard_Click();
    void cmdHilfe_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Aufbauen();
    // The left column (name, kind with the two lists, icon) and the right one (start mode,
    // options, where, command line) into their layouts.
    void AufbauenLinks(QVBoxLayout* links);
    void AufbauenRechts(QVBoxLayout* rechts);
    void Form_Load();
    void Form_Activate();
    void GetIconsFromFolder();
    // Mirrors the command line's state into the widgets.
    void Abgleichen();
    void Box(QCheckBox* box, clsShortcutCommandLine::Box clsShortcutCommandLine::*feld);
    void HilfeZeigen(const std::string& topic);
    void Meldung(const std::string& text, int icon);
    template <class F> void Ereignis(const char* name, F f);

    clsShortcutCommandLine m_Link;
    std::vector<Profillistenzeile> m_Zeilen;
    ProfillistenModell* m_Modell[2] = {};
    ShortcutOptionen* m_Optionen = nullptr;
    bool m_FensterAktiviert = false;
    bool m_Abgleich = false;
    QPoint m_Ziehstart;
    bool m_Ziehen = false;
};

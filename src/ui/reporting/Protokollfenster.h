#pragma once
// The log pane of the main window and the scheduler window: a toolbar above a list of log lines
// (time stamp and text), with its commands and context menu. The host adds lines through
// LogZeile and hands over its main splitter for the maximise command.
#include "ui/common/Befehlstabelle.h"

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QAction;
class cCommandBars;
class QMenu;
class QToolBar;
class QTreeView;
class Splitter2;
class ProtokollModell;

class Protokollfenster : public QWidget {
    Q_OBJECT
  public:
    // Command ids of the toolbar and the context menu (the set cbrProtokollfenster).
#define TOLVANE_PROTOKOLL_BEFEHLE(X)                                                                   \
    X(cmdAlle, 1) X(cmdNurFehler, 2) X(cmdLeeren, 3) X(cmdKopieren, 190) X(cmdFehlerinformationen, 193) \
    X(cmdSymbolleiste, 194) X(cmdZeilenumbruch, 195) X(cmdMaximieren, 196) X(cmdFehlerprotokoll, 197)
    enum Befehl : int { TOLVANE_PROTOKOLL_BEFEHLE(TOLVANE_BEFEHL_ID) };
    static constexpr Befehlstabelle::Befehlsname Namen[] = {TOLVANE_PROTOKOLL_BEFEHLE(TOLVANE_BEFEHL_NAME)};
    // The toolbar's buttons.
    static const std::vector<Befehlstabelle::Zeile>& Leiste();

    // `scheduler`: the pane of the scheduler window (its settings live in [OptionenTimer]).
    explicit Protokollfenster(bool scheduler, QWidget* parent = nullptr);

    // Appends a line; above the row limit the second row goes, the first stays.
    void LogZeile(const QString& time, const QString& text, quint32 farbe = 0, bool fett = false);
    // The row limit of the scheduler's writer; 0 means none.
    void SetMaxZeilen(int max) { m_MaxZeilen = max; }
    // The host's main splitter, whose first pane the maximise command shrinks.
    void SetSplMain(Splitter2* splMain) { m_SplMain = splMain; }
    Splitter2* SplMain() const { return m_SplMain; }
    // Applies the options: word wrap of the text column and the list's font.
    void OptionenAnwenden(bool zeilenumbruch, const QFont& font);

    // A toolbar button by id (nullptr for ids without one).
    QAction* Aktion(int id) const;
    bool Zeilenumbruch() const;
    // A toolbar button or context-menu entry was chosen: carries it out and stores the word wrap.
    void cbrProtokollfenster_Execute(int id);

    ProtokollModell* m_Modell = nullptr;
    QTreeView* tlLog = nullptr;
    // The pane's bar set and its toolbar.
    cCommandBars* m_Leiste = nullptr;
    QToolBar* cbrProtokollfenster = nullptr;
    QWidget* picProtokollfenster = nullptr;
    Splitter2* splProtokoll = nullptr;
    QMenu* m_Kontextmenu = nullptr; // the last context menu shown

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool m_Scheduler;
    int m_MaxZeilen = 0;
    bool m_ZumEndePending = false;
    Splitter2* m_SplMain = nullptr;
};

// The pane's procedures, shared by both host windows.
namespace modGlobalFunctions {
void LogWindow_InitToolbar(Protokollfenster& pane);
void LogWindow_Init(Protokollfenster& pane);
void LogWindow_ResizeColumns(Protokollfenster& pane);
void LogWindow_MenuAktionen(const std::string& id, Protokollfenster& pane);
void ShowLogKontextMenu(Protokollfenster& pane);
// Run state: every row shown, "all lines" ticked, the filters and the error log disabled.
void LogWindow_Disable(Protokollfenster& pane);
void LogWindow_Enable(Protokollfenster& pane);
} // namespace modGlobalFunctions

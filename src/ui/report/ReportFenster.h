#pragma once
// The report pane of the main window: the report's command bars (cbrReport in picReport), the
// two row-aligned report trees tvwR(0) (source) and tvwR(1) (target) in splReportfenster, the
// file-information grid below them (splReport) and the commands of the bars. The trees show the
// engine's report (modVorgang::ReportLauf()) through one ReportModel per side.
//
// The main window places splReport in its work area; until then (and in tests of the pane on its
// own) the pane shows it itself. What the pane needs of the main window is Reportanbindung.
#include "ui/report/ReportTooltips.h"
#include "preview/Reportoperationen.h"
#include "platform/Optionsschluessel.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QPrinter;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QToolBar;
class QTreeView;
class ReportModel;
class Splitter2;
class cCommandBars;

// What the report pane asks of the main window.
class Reportanbindung {
  public:
    virtual ~Reportanbindung() = default;
    // The main window's own controls (profile list, menus, other bars) in or out of run mode.
    virtual void Laufmodus(bool an) { (void)an; }
    virtual void SetStatusBarText(const std::string& text) { (void)text; }
    virtual void Ask_Report_Abarbeiten() {}
    // A copy preview: 2 the profiles of the report, 0 the ticked profiles.
    virtual void Start_Kopiervorschau(int startVorschauFrom) { (void)startVorschauFrom; }
    virtual void Show_Reportlegende() {}
    virtual void Show_Optionen(int seite) { (void)seite; }
    virtual void ZeigeHilfe(const std::string& topic) { (void)topic; }
    // Full view: the left pane and the log pane hidden (true) or shown again.
    virtual void Vollbild(bool an) { (void)an; }
    // The carry-out commands outside the report bar (main bar 122, profile-list bar 168).
    virtual void KopiervorschauAbarbeitenErlaubt(bool an) { (void)an; }
};

class ReportFenster : public QWidget, private ReportTooltips::Quelle {
    Q_OBJECT
  public:
    explicit ReportFenster(Reportanbindung& host, QWidget* parent = nullptr);
    ~ReportFenster() override;

    // ---- Controls, named as the main window names them ----
    Splitter2* splReport = nullptr;
    Splitter2* splReport2 = nullptr;
    Splitter2* splReportfenster = nullptr;
    QWidget* picReport = nullptr;
    cCommandBars* cbrReport = nullptr;
    std::array<QTreeView*, 2> tvwR{};
    std::array<ReportModel*, 2> Modelle{};
    QTableWidget* tvwReportInfo = nullptr;
    QProgressBar* pbrReport = nullptr;
    QLineEdit* txtSuche = nullptr; // command 280

    // The bars by their place in the set: 1 heading, 2 menu bar, 3 standard, 4 filter, 5 search.
    QWidget* Leiste(int nummer) const;
    // Every entry with this number in the bars 2 and 3 (menu bar and standard toolbar).
    std::vector<QAction*> Befehle(int id) const;
    bool Haken(int id) const;
    void SetHaken(int id, bool an);
    void SetBefehlEnabled(int id, bool an);

    // ---- Trees, redraw, clearing, sorting ----
    void Init_Report_Treeviews(bool vorschau);
    void Report_LockWindows();
    void Report_UnlockWindows(bool resizeColumnWidth);
    bool Gesperrt() const { return m_gesperrt; }
    void Report_Autosize_Columns(int treeIndex);
    void Report_AutosizeColumns();
    void Report_Set_Teilung(int orientierung);
    void Report_Loeschen();
    void Report_Sortieren();
    // Column visibility from the check marks and options; titles from the size unit.
    void Spalten_Anwenden();
    // The options' looks applied to the trees (font, row height, unit, check marks, split).
    void OptionenLaden();

    // ---- Statistics, clean-ups, expansion (started from the report: run mode of their own) ----
    int32_t Report_InitInfos(int32_t profilQ, int32_t profilZ, bool init);
    void Report_RemoveIdenticalFiles(bool comeFromToolbar);
    void Report_RemoveFilesNoAction(bool comeFromToolbar);
    void Report_RemoveFilteredFiles(int ohneLoeschaktion, bool comeFromToolbar);
    void Report_RemoveAndShowOnlyFilesEditedOnBothSides(bool comeFromToolbar);
    void Report_RemoveProfilesWithoutActions(bool comeFromToolbar);
    void Report_AlleOrdnerAufklappen(bool oeffnen, bool comeFromToolbar);
    void Report_AlleOrdnerMitAktionenAufklappen(int art, bool comeFromToolbar);
    void Report_OrdnerAufklappen(bool oeffnen);
    void Report_AlleProfileAufklappen();
    bool IsTreeViewNodeCountEqual();

    // ---- View filter by action (filter bar) ----
    void Report_FilterStart();
    void Report_FilterReset();
    void Report_FilterAuswahlAlle();
    void Report_FilterAuswahlReset();

    // ---- Column display options ----
    void Report_DatumAnzeigen(bool umschaltenAenderung, bool umschaltenErstellung, bool umschaltenZugriff);
    void Report_AttributteAnzeigen(bool umschalten);
    void Report_GroesseAnzeigen();
    void Report_ReSelectAllNodes();

    // ---- File-information grid (tvwReportInfo) ----
    void Init_ReportInfo();
    // Fills the grid for the row pair `zeile` (engine index); `seite` the side activated.
    void Report_ShowDateiInfo(int32_t zeile, int seite);
    void Report_InfoTabelle();
    // A row of tree `index` became the current row: both trees to that row, the grid filled.
    void tvwR_GridRowActivate(int index, int32_t zeile);
    // The key of the row pair shown: side digit and engine index; "" for none.
    const std::string& InfoSchluessel() const { return m_InfoSchluessel; }

    // ---- Search and print ----
    void Report_StartSearch(int seite);
    // Prints the tree of a side as it is shown; without a printer the print dialog asks for one.
    void Report_Print_Treeview(int seite, QPrinter* drucker = nullptr);

    // ---- Run mode of the report's own long operations ----
    void DisableControls(bool showStop);
    void EnableControls();
    void Disable_Report_Toolbar_und_Menu();

    // ---- Dispatch ----
    void cbrReport_Execute(int id);
    int m_LetzterReportBefehl = 0;
    bool m_ReportStopp = false;
    int AktiveReportSeite = 0;

    // ---- Tree events ----
    void tvwR_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void tvwR_KeyUp(int index, int key);
    void tvwR_DblClick(int index);
    // The pointer over a tree: its row's path in the status bar and the row's tooltip.
    void tvwR_MouseMove(int index, QPoint pos);
    // A right-button release: the context menu of the row under the pointer or of the selection.
    void tvwR_MouseUp(int index, Qt::MouseButton button, QPoint pos);
    const ReportTooltips& Tooltips() const { return *m_Tooltips; }
    // The engine row of a tree's current row; -1 when none.
    int32_t AktuelleZeile(int seite) const;
    // The selected engine rows of a side, in the tree's order.
    std::vector<int32_t> AusgewaehlteZeilen(int seite) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ErstelleSteuerelemente();
    void Init_Splitter();
    void Init_ToolbarReport();
    void cbrReport_Resize();
    // The columns no narrower than their titles and the dates they show.
    void Spaltenbreiten_Mindestens();
    void ConnectTrees();
    void Report_SyncExpandState(int index, const QModelIndex& zeile, bool offen);
    void Report_VScroll(int index);
    // The frame of an operation started from the report: run mode with STOP, locked trees.
    template <class F>
    void Eigenstaendig(bool comeFromToolbar, const std::string& status, const char* name, F arbeit);
    modReportoperationen::Fortschritt FortschrittFuer(bool comeFromToolbar);
    void Bereinigung(modReportoperationen::Bereinigung art, const std::string& status, const char* name,
                     bool comeFromToolbar);
    void AufklappenWiederherstellen();
    void StatusText(const std::string& text);
    void Init_ReportInfoEvents();
    // Shows or hides column `spalte` in both trees and fits it.
    void SpalteAnwenden(int spalte, bool sichtbar);
    // Flips the check mark of a column command and stores it under `key`.
    void SpaltenhakenUmschalten(int id, Optionsschluessel::Feld feld);

    // What the row tooltips read of the trees.
    QWidget* Baum(int index) override;
    int32_t ZeileBei(int index, QPoint punkt) override;
    std::string Zelltext(int index, int32_t zeile, int spalte) override;
    bool TooltipAn() override { return Haken(115); }
    int Groessenformat() override;
    void SetStatusBarText(const std::string& text) override { StatusText(text); }

    Reportanbindung& m_host;
    std::unique_ptr<ReportTooltips> m_Tooltips;
    QPoint m_Loslasspunkt; // where the right button was last released (file commands place their lists there)
    QToolBar* m_Kopf = nullptr;
    QToolBar* m_Standard = nullptr;
    QToolBar* m_Filter = nullptr;
    QToolBar* m_Suche = nullptr;
    bool m_gesperrt = false;
    bool m_spiegeln = false; // the echo guard of a mirrored expansion or scroll
    bool m_aktivierend = false; // the echo guard of a row activation
    std::string m_InfoSchluessel;
};

#include "preview/Vorschaulauf.h"

// What a copy preview asks of a report pane (with its caller's run mode and the trees detached
// by the caller): its bars switched off when the preview ends empty. The report operations
// themselves are the engine's (preview/Reportoperationen.h). The main window's preview host
// derives from it.
class ReportVorschaufenster : public Vorschaufenster {
  public:
    explicit ReportVorschaufenster(ReportFenster& pane) : m_pane(pane) {}
    void Disable_Report_Toolbar_und_Menu() override;

  protected:
    ReportFenster& m_pane;
};

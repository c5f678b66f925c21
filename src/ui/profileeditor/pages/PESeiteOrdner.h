#pragma once
// The folder page: the source and target grids lvwOrdner(0) and (1) with their bars
// cbrOrdner1/cbrOrdner2, the folder entry dialog, the overlap check and the pair preview
// lvwOrdner(2). The arrangement makes the grids, their rows and the bars' hosts; the page takes
// them when it is made and is the only one to work on them: the other pages read the folders
// through the record.
#include "ui/profileeditor/pages/PESeite.h"

#include <array>
#include <cstdint>
#include <string>

class PEOrdnerModel;
class QMainWindow;
class QPoint;
class QStandardItem;
class QTreeView;
class QTreeWidget;
class QWidget;
class Splitter2;
class cCommandBars;

class PESeiteOrdner : public PESeite {
  public:
    explicit PESeiteOrdner(frmPE& pe);

    // The grids of the sources (0) and the targets (1) and their rows.
    std::array<QTreeView*, 2> lvwOrdner{};
    std::array<PEOrdnerModel*, 2> m_Ordner{};

    // The grids' columns, keys, drops and menus, and the bars' commands.
    void Erstellen() override;
    // The source folder's place in the target is loaded only while its box is ticked.
    void Gebunden() override;
    // The source and target folders as the grids show them into `q`.
    void OrdnerSammeln(profiles::ProfilEinstellungen& q) const;

    // The bars of the source and target grids, the splitter between the grids and the preview,
    // and the one between the two grids.
    cCommandBars* cbrOrdner1 = nullptr;
    cCommandBars* cbrOrdner2 = nullptr;
    Splitter2* splOrdner0 = nullptr;
    Splitter2* splOrdner1 = nullptr;

    // The list the folder commands act on: 0 sources, 1 targets.
    uint8_t m_OrdnerNr = 0;
    // Adds a folder to list 0 (sources) or 1 (targets), 99 keeps m_OrdnerNr; an empty path asks
    // the chooser for several folders.
    void Ordnerhinzufuegen(const std::string& pfad, int liste);
    void Ordner_Hinzufuegen_Text(int liste);
    void OrdnerBearbeiten(int liste);
    void OrdnerLoeschen(int liste);
    void UpDownziele_UpClick();
    void UpDownziele_DownClick();
    void Ordner_tauschen();
    void OrdnerMitExplorerOeffnen();
    void OrdnereigenschaftenAnzeigen();
    void Ordnerfenster_Set_Teilung(int v);
    void OrdnerToolbarExecute(int id);
    void Init_BarButtons(cCommandBars& set, QWidget* bar, bool ohneAnsicht, bool nurHinzufuegen);
    // The first selected row of a list (-1 none).
    int Ordner_ErsteAuswahl(int liste) const;
    void Ordnerliste_ChangeCheckboxStatus(int liste, int zeile);
    // Switches off the active folders that overlap another (message 3202) and forces the
    // source-in-target option where the copy mode needs it.
    void Ordner_Ueberpruefen();
    void Create_Folder_Preview();
    void Ordner_List_AutosizeColumn();
    void Ordnerliste_SpaltenAnpassen();
    // The number of ticked folders of list 0 (sources) or 1 (targets).
    int AktivAnzahl(int liste) const;
    // Unticks every folder of a list as the editor's own change (no overlap check per row);
    // `auswahl` also clears the list's selection.
    void Abhaken(int liste, bool auswahl);
    // Both grids empty, as in a freshly opened editor.
    void Leeren();

  protected:
    void ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) override;
    void ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) override;

  private:
    // The pair preview and the hosts of the two grids' bars.
    QTreeWidget* m_Vorschau;
    std::array<QMainWindow*, 2> m_Leisten;
    // The page switches ticks itself: the grids' changes then start no overlap check.
    bool m_bIntern = false;

    void Init_Toolbar_Ordner();
    void Init_Listview_Ordner();
    // The entry a command acts on: the first selected row, or the only row (then selected).
    int Ordner_Eintrag(int liste);
    void Ordner_Auswaehlen(int liste, int zeile);
    // After a row was added or edited: chosen, checked, the columns fitted, the profile changed.
    void Ordner_Eingetragen(int liste, int zeile, const std::string& pfad);
    void Ordner_Tauschen(int liste, int a, int b);
    void OrdnerHakenGeaendert(int liste, int zeile);
    void lvwOrdner_ItemChanged(int liste, QStandardItem* item);
    void lvwOrdner_MouseUp(int liste, const QPoint& p);
};

#pragma once
// The QuickSync pane of the main window (picQuickSync): its bars come with the window's command
// bars; below them the white area with the copy mode, the two folders and the pane's buttons.
// The pane keeps the QuickSync profile (QuickSync.cpp): one source and one target folder with
// their histories and a copy mode, and starts a copy preview of it through the window.
#include "profiles/AktuellesProfil.h"

#include <QWidget>

#include <array>
#include <string>

class QComboBox;
class QPushButton;
class frmMain;
class qxFrame;

class QuickSyncBereich : public QWidget {
    Q_OBJECT
  public:
    explicit QuickSyncBereich(QWidget* parent = nullptr);
    // Connects the pane's controls; the window starts its runs and holds its bar set.
    void Anbinden(frmMain& fenster);

    void Init_QuickSync();
    void Init_ToolbarQuickSync();
    // Makes a folder the current source or target and records it in the history; an empty
    // argument takes the combo box's text and hands it back.
    void QuickSync_QuelleNeu(std::string& ordner);
    void QuickSync_ZielNeu(std::string& ordner);
    // Checks the two folders and starts the preview of the QuickSync profile; true when it started.
    bool cmdQuickSyncStart();
    void cmdQuickSyncProfilEditieren();
    void QuickSyncProfilSpeichern();
    void QuickSyncEinstellungenLoeschen();
    void cbrQuickSync_Execute(int id);
    void cmdQuickSync_Click(int index);
    // The QuickSync command line ("-Q"), at the first activation.
    void Init_KZ_QuickSync();

    QWidget* Flaeche = nullptr; // Picture2(4), below the bars
    QComboBox* cboKopiermodus = nullptr;
    std::array<QComboBox*, 2> cboOrdner{};
    std::array<QPushButton*, 2> cmdOrdnerNeu{}, cmdOrdnerOffnen{};
    std::array<QPushButton*, 4> cmdQuickSync{};
    std::array<qxFrame*, 3> qxQuickSync{};

  private:
    void picQuickSync_Resize();
    void cmdOrdnerNeu_Click(int index);
    void cmdOrdnerOffnen_Click(int index);
    void cboKopiermodus_Click();
    void QuickSyncLesen();
    void QuickSyncSchreiben(bool kurz);
    void QuickSyncOrdnerNeu(int seite, std::string& ordner);
    void OrdnerWaehlen(int seite, const std::string& ordner);
    bool QuickSyncPruefen();
    frmMain* f_ = nullptr;
    profiles::ProfilEinstellungen m_QuickSync; // the QuickSync profile as last read
    bool m_QuickSyncGeladen = false;
};

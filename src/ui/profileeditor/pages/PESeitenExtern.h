#pragma once
// The pages of what happens around a run, each a class of its own: 11 "Profilverkettung" (the
// profile that runs next), 12 "Programme starten" and 18 "JavaScript-Skripte starten" (a program
// and a script before and after the profile), 13 "Laufwerke verbinden" (drive links), 14
// "DFÜ-Verbindung" (dial-up), 20 "Dienste" (services at start and end) and 21 "Extern" (the order
// of these kinds at start and end). PESeitenExtern makes them and is what the editor talks to.
#include "profiles/AktuellesProfil.h"
#include "ui/profileeditor/pages/PESeite.h"

#include <QObject>

#include <array>
#include <string>
#include <vector>

class PEDienstModel;
class PELaufwerkModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
class qxFrame;
namespace PEFenster {
struct Dienstwahl;
}

// Page 11: the chained profile, chosen in the chaining window.
class PESeiteVerkettung : public PESeite {
  public:
    explicit PESeiteVerkettung(frmPE& pe) : PESeite(pe, 11) {}
    void Erstellen() override;
    // The chaining window; what it changed in the file is taken into the page.
    void Command1_Click();
};

// Pages 12 and 18: a program or a script at the start and at the end of a profile. Field index
// 0 and 1 are the programs, 2 the end script and 3 the start script.
class PESeiteStartdateien : public PESeite {
  public:
    using PESeite::PESeite;
    void cmdPrgTextHinzufuegen_Click(int i);
    void cmdPrgTextLoeschen_Click(int i);
    void cmdPrgTextStarten_Click(int i);
    // A path field red while its file does not exist (a network path keeps its colours).
    static void ValidatePath(QLineEdit* feld);

  protected:
    // The path field `feld`: it colours itself whenever its text changes.
    void Pfadfeld(PEBindung::Feld f);
    QLineEdit* Feld(int i) const;
};

class PESeiteProgramme : public PESeiteStartdateien {
  public:
    explicit PESeiteProgramme(frmPE& pe) : PESeiteStartdateien(pe, 12) {}
    void Erstellen() override;
    void Geladen() override;
    void cmdOrdnerOffnen_Click(int i);
    // Whether the program at the start (`ende` false) or at the end runs with the filter wizard,
    // and its path as typed.
    bool BeimFilterwizard(bool ende) const;
    std::string Programm(bool ende) const;

  private:
    QCheckBox* m_Filterwizard[2] = {};
};

class PESeiteSkripte : public PESeiteStartdateien {
  public:
    explicit PESeiteSkripte(frmPE& pe) : PESeiteStartdateien(pe, 18) {}
    void Erstellen() override;
    void Geladen() override;
    // A new empty script in the scripts folder, named by the user, into the field and the editor.
    void cmdSkriptNEU_Click(int i);
    void cmdSkriptBearbeiten_Click(int i);
};

// Page 13: folders linked to a drive letter while the profile runs.
class PESeiteLaufwerke : public PESeite {
  public:
    explicit PESeiteLaufwerke(frmPE& pe) : PESeite(pe, 13) {}
    void Erstellen() override;
    void Geladen() override;
    // Removes the links "Verbinden" made for a row (-1: for every row); false when one stays.
    bool LW_VerknuepfungEntfernen(int zeile);

    void LWhinzufuegen();
    void LWbearbeiten();
    void LWloeschen();
    void LWverbinden();
    void LWtrennen();
    void chkLW_PasswortKlartext_Click();

  protected:
    // The grid from the profile and back.
    void ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) override;
    void ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) override;

  private:
    void Init_Listview_LW();
    // The drive dialog for row `r`, or for a new row when `r` is -1; what is saved goes into the
    // grid.
    void LWFragen(int r);
    void LW_List_AutosizeColumn();
    PELaufwerkModel* m_LW = nullptr;
    QTreeView* tvwLW = nullptr;
    QCheckBox* m_Klartext = nullptr; // the grid's passwords shown plain
    bool m_bIntern = false; // the page changes its grid itself
};

// Page 14: a dial-up connection made before the profile runs.
class PESeiteDFU : public PESeite {
  public:
    explicit PESeiteDFU(frmPE& pe);
    void Erstellen() override;
    // The stored entry: current when the system offers it, else kept and marked.
    void Geladen() override;
    // Reads the dial-up connections into cboStandard(3); the current entry stays while it exists.
    void Init_DFU();
    void qxFrame71_Click();
    void cmdDFU_Click(int index);

  private:
    void Sperren();
    // The page's controls: the switch, the connection, the wait after dialling, the commands.
    qxFrame* m_Waehlen;
    QComboBox* m_Eintrag;
    QWidget* m_Sekunden;
    std::array<QPushButton*, 6> m_Knoepfe{};
    bool m_bRAS = false;                 // NetworkManager is there
    std::vector<std::string> m_RasNamen; // the dial-up connections last read
};

// Page 20: services started, paused or stopped at the start and at the end.
class PESeiteDienste : public PESeite {
  public:
    explicit PESeiteDienste(frmPE& pe) : PESeite(pe, 20) {}
    void Erstellen() override;

    void cmdDienstHinzufuegen_Click(int p);
    void cmdDienstBearbeiten_Click(int p);
    void cmdDienstLoeschen_Click(int p);
    void cmdUpDienst_Click(int p);
    void cmdDownDienst_Click(int p);

  protected:
    // List 0 (start) or 1 (end) from the profile and back.
    void ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) override;
    void ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) override;

  private:
    void Dienstliste_Autosize();
    // Asks for the service `w` describes; what is chosen goes into row `r` of list `p`, or into a
    // new row when `r` is -1.
    void DienstFragen(int p, int r, const PEFenster::Dienstwahl& vorlage);
    void Verschieben(int p, int von, int nach);
    std::array<PEDienstModel*, 2> m_Dienst{};
    std::array<QTreeView*, 2> lvwService{};
    std::array<qxFrame*, 2> m_Rahmen{}; // start and end
    std::array<std::string, 3> m_sAktionen;
    bool m_bIntern = false; // the page changes its grids itself
};

// Page 21: the order of the external actions at start and at end.
class PESeiteExternReihenfolge : public PESeite {
  public:
    explicit PESeiteExternReihenfolge(frmPE& pe) : PESeite(pe, 21) {}
    void Erstellen() override;
    void cmdUpExtern_Click(int p);
    void cmdDownExtern_Click(int p);

  protected:
    void ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) override;
    void ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) override;

  private:
    // The selected action of list `p` one place up or down; `ereignis` names it in error reports.
    void Verschieben(const char* ereignis, int p, bool hoch);
    std::array<QListWidget*, 2> m_Listen{}; // start and end
};

// The external-action pages as the editor sees them.
class PESeitenExtern : public QObject {
  public:
    // Makes and arranges the pages; nothing is marked changed meanwhile.
    explicit PESeitenExtern(frmPE& pe);
    const PESeiteProgramme& Programme() const { return *m_Programme; }

    // After a profile was loaded: the enabling of the pages.
    void Geladen();
    // The links made on the drive-link page taken away (the editor closes or loads anew).
    bool VerknuepfungenEntfernen();

    // The editor's flag "a profile is being loaded", for the pages that change controls
    // without the user.
    static bool& Ladeflag(frmPE& pe);

  private:
    frmPE& m_pe;
    PESeiteProgramme* m_Programme;
    PESeiteSkripte* m_Skripte;
    PESeiteLaufwerke* m_Laufwerke;
    PESeiteDFU* m_DFU;
    PESeiteDienste* m_Dienste;
};

#pragma once
// The profile editor "Profileigenschaften": one profile file at a time in 22 pages picPE(0) to
// picPE(21) shown one at a time in the scroll container picMain, the page tree tvwPE, the two
// header bars, OK, Cancel, Apply and Help, the switch to the previous or next profile of the
// list and "Expertenmodus". The editor owns the record it edits: loading reads the file into it
// and moves it into the controls, OK and Apply collect them back into it and write the file; both
// walk the binding table PEBindung.
#include "profiles/AktuellesProfil.h"
#include "ui/profileeditor/PEBindung.h"
#include "ui/profileeditor/PEFilterSeite.h"
#include "ui/profileeditor/pages/PETeile.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPoint;
class QStandardItem;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ScrollContainer;
class Splitter2;
class cCommandBars;
class PEFeld;
class PESeite;
class PESeiteDatensicherheit;
class PESeiteEigenschaften;
class PESeitenExtern;
class PESeiteFilter;
class PESeiteInfo;
class PESeiteOrdner;
class PESeitenKopiermodus;
class TasklisteModel;

class QLineEdit;

class frmPE : public QDialog {
    Q_OBJECT
  public:
    // What the editor needs of the window that opened it: the profile list's selection for the
    // previous and next profile, and the environment-variables window.
    class Oeffner {
      public:
        virtual ~Oeffner() = default;
        // A row of the profile list is selected.
        virtual bool HatAuswahl() const = 0;
        // The nearest displayed profile row after (naechstes) or before the selected row: its
        // path and name; the row becomes the list's selected row. False when there is none.
        virtual bool Wechseln(bool naechstes, std::string& pfad, std::string& name) = 0;
        // The icon of the profile's row after a save.
        virtual void SymbolAktualisieren(const std::string& pfad) { (void)pfad; }
        virtual void SystemVariablenAnzeigen() {}
        // The copy-method speed test, its folder fields filled with `quelle` and `ziel`, shown
        // modally; HatSpeedtest tells whether the opener offers it.
        virtual bool HatSpeedtest() const { return false; }
        virtual void Speedtest(const std::string& quelle, const std::string& ziel) { (void)quelle, (void)ziel; }
    };

    // Loads the window and the profile `profilpfad` named `profilname` (the load sequence).
    // `liste` may be null (no profile switch).
    frmPE(const std::string& profilname, const std::string& profilpfad, Oeffner* liste,
          QWidget* parent = nullptr);
    ~frmPE() override;

    // ---- Opener's members ----
    std::string m_sProfilpfad, m_sProfilname;
    bool m_bQuickSyncProfil = false, m_bTemplateProfil = false;
    uint8_t m_EigenschaftNr = 0;
    uint8_t m_bMakeScreenshots = 0;
    bool Ladefehler() const { return m_bLadefehler; }
    bool Geaendert() const { return m_bProfilGeaendert; }
    // The edited profile as last loaded or collected (the saved file after OK and Apply).
    const profiles::ProfilEinstellungen& Profil() const { return m_Profil; }
    profiles::ProfilEinstellungen& Profil() { return m_Profil; }
    // The edited record with the source and target folders as the folder page shows them now
    // (what a script's placeholders are filled from when it is tested before saving).
    profiles::ProfilEinstellungen MitOrdnernDerSeite();
    // The edited record as every page's controls show it now, collected without a message (a
    // field that holds no valid value keeps the record's): what a page reads of another page.
    profiles::ProfilEinstellungen Stand();

    // ---- Commands ----
    void cmdMain_Click(int index);
    void cmdUpDown_Click(int index);
    void ProfilGeaendert(bool dirtyLastCheck = false);
    bool Profil_Neu_Laden(bool schliessenBeiFehler);
    bool Profil_laden();
    // Collects every control into the edited record. False (after showing the page and a message
    // naming the field) when a field holds no valid value; the record is then unchanged.
    bool Profil_SpeichernGetAllValues();
    // Collects and writes the file. False when collecting or writing failed (nothing written or
    // the writer's error shown); the changed flag then stays.
    bool Profil_Speichern();

    // ---- Page tree ----
    void Init_Menu_Caption();
    void Init_Menu();
    void Init_Menu_Off();
    void ShowEigenschaft();
    // Goes to page n: its node selected, the page shown.
    void GeheZuSeite(int n);
    void tvwPE_Click(int taste = 0);
    void chkExpertenmodus_Click();
    // The node of page (or group/command node) `nummer`; nullptr when the tree lacks it.
    QTreeWidgetItem* Knoten(int nummer) const;

    // ---- Help ----
    void ShowHilfe();
    void qxFrame1_HelpButtonClick(int index);
    static std::string Seitenhilfe(int seite);
    static std::string Rahmenhilfe(int rahmen);

    // ---- Copy-mode pages 0, 1, 3, 4, 10, 16 (pages/PESeitenKopiermodus.cpp) ----
    PESeitenKopiermodus* m_Kopiermodus = nullptr;
    void Init_Kopiermodus(int modus);
    void optKopierModus_Click(int index);
    // The dependent-enabling pass: every switch and rule box applies its rule to the controls it
    // governs, as after a click; nothing is marked changed.
    void Controls_Ueberpruefen();
    // The checks of typed option fields, as when their focus leaves: false (after showing the
    // field's page and its message, the focus in the field) when one cannot be used.
    bool Eingaben_Pruefen();
    // The preview of a backup name pattern of page 3.
    void ShowSicherungName(QComboBox* box, QLabel* label);
    // ---- Copy templates (frmPE_Vorlagen.cpp) ----
    // True: fills the new-profile wizard's template tree `baum` (keys "k1" … "k14"; none: nothing
    // to fill); false: the template list of page 0.
    void Init_Vorlagen(bool assistent, QTreeView* baum = nullptr);
    // Rebuilds the description table and gives its 17 entries joined by one NUL character each.
    std::string Init_Vorlagen_Beschreibung();
    // Applies template 1 to 14 to the controls; any other number changes nothing.
    void Kopiervorlage_Einstellen(int32_t n);
    // The translated name of template n (1 to 14), "" for any other number.
    static std::string Vorlagenname(int n);
    // The descriptions: entries 1-14 the templates, 0, 1, 2, 4, 15, 16 the modes 5, 0, 1, 4, 2, 3.
    std::vector<std::string> m_sVorlagenbeschreibung;
    // ---- Folder page 5 (pages/PESeiteOrdner.cpp) ----
    PESeiteOrdner* m_Ordnerseite = nullptr;
    // Adds a folder to list 0 (sources) or 1 (targets), 99 keeps the list of the last command; an
    // empty path asks the chooser for several folders.
    void Ordnerhinzufuegen(const std::string& pfad, int liste);
    // The number of active (ticked) folders of list 0 (sources) or 1 (targets).
    int Ordner_GetSelectCount(int liste) const;

    // ---- Filter pages 6 and 7 (pages/PESeiteFilter.cpp) ----
    PESeiteFilter* m_Filter = nullptr;
    // The editor as the filter wizard and the filter history dialog see it.
    PEFilterSeite& Filterseite();
    // The pages of what happens around a run (the filter wizard asks for its programs).
    const PESeitenExtern& Extern() const { return *m_Extern; }
    // Ticks an equal entry of the file (0) or folder (other) filter list, else adds the text.
    void FiltertextHinzufügen(uint8_t liste, const std::string& text);

    // ---- The pages that are classes of their own (pages/PESeite*.cpp): filters, folders, data safety, log, info ----
    // Built in this order; each follows a load and checks its values before saving.
    std::vector<PESeite*> m_Seiten;

    // ---- Info page 2 (pages/PESeiteInfo.cpp): the icon and the task list ----
    PESeiteInfo* m_Info = nullptr;

    // ---- Pictures of the pages (frmPE_Screenshots.cpp) ----
    // Saves a picture of every page of the tree into the screenshot folder (mode 2 PNG, 3 BMP,
    // 4 JPG); nothing of the profile changes.
    void PrintEigenschaften();
    // "P_<profile>_<nn>_<title><ext>", the names made safe for a file name.
    static std::string Screenshotdatei(const std::string& profil, int nummer, const std::string& titel,
                                       int modus);

    // ---- External actions: pages 11-14, 18, 20, 21 (pages/PESeitenExtern.cpp) ----
    PESeitenExtern* m_Extern = nullptr;

    // ---- The pages' view of the editor ----
    // Every page object announces itself; those that hold rows load and collect them.
    void Anmelden(PESeite* s);
    // A profile is being loaded into the controls (handlers then only follow the values).
    bool Laedt() const { return m_bProfilWirdGeladen; }
    bool& Ladeflag() { return m_bProfilWirdGeladen; }
    // Shows page `seite` (the page of a field the user must mend), also when the tree of this
    // mode has no node for it.
    void Zeigen(int seite);
    // The pages take their size anew after a page's content changed its height.
    void Seitengroesse();
    // The window that opened the editor (nullptr: none).
    Oeffner* Liste() const { return m_liste; }

    // ---- Controls ----
    // Every control of the binding table by its name ("chkOptKopierregeln(2)").
    QWidget* Steuerelement(const QString& name) const;
    template <class W> W* Steuer(const QString& name) const { return qobject_cast<W*>(Steuerelement(name)); }
    // The control that stands for field `f` of the record (for a mask: its bit `bit`), as its page
    // bound it; for an option group the option `bit`. nullptr when no page shows the field.
    QWidget* Steuerelement(PEBindung::Feld f, int64_t bit = 0) const;
    template <class W> W* Steuer(PEBindung::Feld f, int64_t bit = 0) const {
        return qobject_cast<W*>(Steuerelement(f, bit));
    }
    // The partner of field `f`'s control (the end box of a run rule, a size's unit list), as its
    // page bound it; nullptr when no page has bound the field yet.
    QWidget* Partner(PEBindung::Feld f) const;
    void Registrieren(QWidget* w);

    std::array<QWidget*, 22> picPE{};
    // What the arrangements made for the pages besides the table's controls.
    PESeiten::Teile Teile;
    std::array<QPushButton*, 4> cmdMain{};
    std::array<QPushButton*, 2> cmdUpDown{};
    std::array<cCommandBars*, 2> cbrMenu{};
    QTreeWidget* tvwPE = nullptr;
    QCheckBox* chkExpertenmodus = nullptr;
    QCheckBox* chkProfilwechselSpeichern = nullptr;
    ScrollContainer* picMain = nullptr;
    QLabel* lblMenu = nullptr;  // the label of cbrMenu(0)
    QLabel* lblTitel = nullptr; // the label of cbrMenu(1): the current page's title
    std::array<std::string, 22> m_sMenuCaption;

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

  public:
    // Page 17 (pages/PESeiteEigenschaften.cpp): the rules' switches and the size box, and the
    // enabling that follows them.
    void Eigenschaftsfilter_Verbinden();
    void Eigenschaftsfilter_Freigaben();
    PESeiteEigenschaften* m_Eigenschaften = nullptr;

  private:
    void Erstellen();
    void SeiteZeigen(int seite);
    void Form_QueryUnload();
    // Back to the state of a freshly opened window: nothing of the last profile stays.
    void Zuruecksetzen();
    std::string Ordnerhinweis() const;

    Oeffner* m_liste;
    std::map<QString, QWidget*> m_Steuer;
    std::vector<PESeite*> m_Alle;                  // every page object, as made
    std::vector<PESeite*> m_Ladefolge, m_Sammelfolge; // those holding rows, in load / collection order
    std::map<const PEBindung::Zeile*, const PEFeld*> m_Felder; // every bound row
    uint8_t m_Fenro = 0;
    bool m_bProfilGeaendert = false, m_bProfilWirdGeladen = false, m_bAktiviert = false,
         m_bLadefehler = false;
    int m_TreeKey = 0;
    QTreeWidgetItem* m_Angezeigt = nullptr; // the node of the page shown
    profiles::ProfilEinstellungen m_Profil; // the record being edited
};

#pragma once
// "Profilassistent": the new-profile wizard over the loaded, hidden editor. A welcome page and
// seven steps (copy template, folder templates, sources, targets, folders to leave out, files to
// filter, options); "Übernehmen" fills the editor's controls through its public operations and
// closes. The wizard writes nothing to the profile file.
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class PAOrdnerbaum;
class Splitter2;
class frmPE;

class frmPA : public QDialog {
    Q_OBJECT
  public:
    explicit frmPA(frmPE& pe, QWidget* parent = nullptr);

    static constexpr uint8_t kSchritte = 8;

    void Init_ProfilAssi();
    // Shows step n (1 to 8); other numbers do nothing.
    void ShowSeite(uint8_t n);
    // "Weiter >>" on steps 4 and 5 and "Übernehmen" from the ticked sources and targets.
    void CheckValues();
    void LoadTemplatesNEU();
    void cmdSave_Click();
    void cmdNewFolder_Click();
    void cmdHelp_Click();
    uint8_t Schritt() const { return m_Schritt; }

    QWidget* picTop = nullptr;
    QWidget* picButtons = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblStepInfo = nullptr;
    QLabel* imgTopIcon = nullptr;
    QLabel* lblHinweis = nullptr; // how the steps end: "Übernehmen" opens the profile's properties
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNewFolder = nullptr;
    QPushButton* cmdHelp = nullptr;
    std::array<QWidget*, 8> picMenuAssi{};
    std::array<QTreeWidget*, 3> tvwKopiermodus{};
    QPlainTextEdit* txtVorlageBeschreibung = nullptr; // txtVorlageBeschreibung(2)
    QCheckBox* chkNichtMehr = nullptr;
    std::array<QCheckBox*, 4> chkPassiOptionen{}; // 1 to 3
    std::array<QRadioButton*, 2> optDatenLoeschen{};
    std::array<QRadioButton*, 2> optOrdnerInkEx{};
    std::array<QRadioButton*, 3> optDateiInkEx{};
    QTreeWidget* lvwVorlage = nullptr;
    QListWidget* lvwQ = nullptr;
    QListWidget* lvwZ = nullptr;
    QListWidget* lvwFO = nullptr;
    QListWidget* lvwFD = nullptr;
    std::array<PAOrdnerbaum*, 2> fvwOrdner{};
    std::array<PAOrdnerbaum*, 2> fvwFilter{};
    Splitter2* splQ = nullptr;
    Splitter2* splZ = nullptr;
    Splitter2* splFO = nullptr;
    Splitter2* splFD = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Erstellen();
    void Erstellen_Willkommen();
    void Erstellen_Vorlage();
    void Erstellen_Ordnervorlagen();
    void Erstellen_Ordner();
    void Erstellen_Optionen();
    void Erstellen_Knoepfe();
    Splitter2* Ordnerpaar(QWidget* s, Splitter2*& spl, const char* name, QListWidget* liste, PAOrdnerbaum* baum);
    QWidget* Seite(int index);
    void chkPassiOptionen_Click();
    void chkNichtMehr_Click();
    void tvwKopiermodus_NodeClick(QTreeWidgetItem* item);
    void lvwVorlage_ItemCheck(QTreeWidgetItem* item);
    void fvwOrdner_NodeChecked(int index, const QString& pfad, bool an);
    void fvwFilter_NodeChecked(int index, const QString& pfad, bool an);
    void Liste_ItemCheck(QListWidget* liste, PAOrdnerbaum* baum, QListWidgetItem* item);
    // The source `pfad` ticked or unticked: the filter trees open there or let go of it.
    void Quelle_Geaendert(const QString& pfad, bool an);
    // Keeps the entry of `pfad` in step with a tick: added (ticked) or removed. `herkunft` marks
    // where a source entry came from (a folder template or the tree).
    void Eintrag(QListWidget* liste, const QString& pfad, bool an, int herkunft = 0);
    QListWidgetItem* Suchen(QListWidget* liste, const QString& pfad) const;
    bool DateiZeigen(const QString& pfad) const;

    frmPE& m_PE;
    QStackedWidget* m_Seiten = nullptr;
    uint8_t m_Schritt = 0;
    bool m_bAktiviert = false;
    bool m_bIntern = false; // the program changes ticks of the lists
    std::vector<QString> m_Beschreibung;
};

#pragma once
// The filter wizard: the folders below a profile's source folders and below its target folders
// as two trees; the folders the user marks (right click, or all of a tree) become folder filters
// of the profile being edited. Works on the editor through PEFilterSeite.
#include <QDialog>

#include <string>

class FilterOrdnerModel;
class PEFilterSeite;
class QLabel;
class QPushButton;
class QStandardItem;
class QToolBar;
class QTreeView;
class Splitter2;

class frmFilter : public QDialog {
    Q_OBJECT
  public:
    frmFilter(PEFilterSeite& editor, QWidget* parent = nullptr);

    // The profile file being edited (not needed by the wizard's work).
    std::string Profilpfad;

    // 0 fills the source tree, 1 the target tree, 2 both.
    void TreeviewFuellen(int modus);
    // Marks (false) or unmarks (true) every listed folder of tree `index`.
    void CheckNodes(bool flag, int index);
    // Hands the marked folders to the editor's folder filter list.
    void ProfilSpeichernFilter();
    bool ScanLaeuft() const { return m_bScan; }
    FilterOrdnerModel* Model(int index) const { return m_model[index]; }

    QToolBar* tlbFilter[2];
    Splitter2* splReport;
    QTreeView* tvwR[2];
    QLabel* lblStatus;
    QPushButton* cmdOK;
    QPushButton* cmdAbbrechen;

  public slots:
    void done(int r) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The status line: an error of the listing, else how a folder is filtered.
    void StatusZeigen(const std::string& fehler);
    static std::string Bedienhinweis();
    void Form_Activate();
    void tvwR_Expand(int index, const QModelIndex& knoten);
    void Auflisten(int index, QStandardItem* knoten);
    // Runs a program before or after (box 6 or 7); warning `text` when it fails.
    void ProgrammStarten(const std::string& befehl, int text);
    void Anordnen();

    PEFilterSeite& m_editor;
    FilterOrdnerModel* m_model[2];
    bool m_bAktiviert = false;
    bool m_bScan = false;
    bool m_bAbbrechen = false;
    // The last listing error of a scan, shown when it ends.
    std::string m_fehler;
};

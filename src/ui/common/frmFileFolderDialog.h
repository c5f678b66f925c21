#pragma once
// The program's modal folder, file and computer chooser. The caller sets the public members,
// restores the position with Init_Fensterposition, shows it modally (exec) and reads m_Items.
#include <QDialog>
#include <QString>
#include <string>

#include "platform/CStringCollection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class FileFolderModel;

class frmFileFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmFileFolderDialog(QWidget* parent = nullptr);

    bool m_Checkboxes = false;           // check boxes on the nodes, several entries at once
    bool m_TextBox = true;               // the path box is shown; on OK its text is the result
    bool m_ShowFiles = false;            // files besides folders
    bool m_CreateFoldersAllowed = true;  // "Neuen Ordner erstellen"; a typed new folder is accepted
    std::string m_Ordnervorgabe;         // start folder, selected and scrolled to
    std::string m_IniDatei;              // keeps the window position
    bool m_AllowRename = false;          // tree entries can be given new names (F2)
    bool m_OrdnervorgabeIsRoot = false;  // the start folder becomes the tree's root
    bool m_ShowCTRLkeyInfo = false;      // the hint on the Ctrl key
    bool m_ShowUseLocalizedNames = false;
    std::string m_WindowCaption;         // "" gives text 2167
    int m_SpecialFolder = 0;             // roots the tree at that special folder; 18: the network
    std::string m_DateifilterText;       // a file extension without dot
    bool m_DateifilterAktiv = false;     // only files with that extension are listed
    bool m_NurDateien = false;           // a file is wanted: OK on a folder opens it, never gives it

    // The chosen paths in order (folders end in "/"); empty after cancel.
    CStringCollection m_Items;

    // Restores the window position from the section named after the window.
    void Init_Fensterposition(const std::string& iniDatei);
    // The path of the entry selected in the tree ("" when none); for a network share in the
    // computer choice its source ("//server/share").
    std::string SelectedPath() const;
    // Selects a path in the tree; with check boxes and `add` it is ticked as well.
    void SelectNode(const std::string& pfad, bool add);
    void SelectFirstItem();

    FileFolderModel* Model() const { return m_Model; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void Vorbereiten();
    void OrteFuellen();
    void Auswahl_Geaendert();
    void cmdNeuerOrdner_Click();
    void cmdOK_Click();
    QString Vorgabeordner() const;
    bool ErgebnisSammeln();
    void Hinzufuegen(const QString& pfad, bool ordner);
    // Where a file is wanted, OK on a folder opens it in the tree.
    void Ordneroeffnen(const QString& pfad);

    FileFolderModel* m_Model;
    QComboBox* cboOrte;
    QTreeView* fvwOrdner;
    QLabel* lblStrg;
    QLineEdit* txtPfad;
    QPushButton* cmdNeuerOrdner;
    QPushButton* cmdOK;
    QPushButton* cmdAbbrechen;
    bool m_Vorbereitet = false;
};

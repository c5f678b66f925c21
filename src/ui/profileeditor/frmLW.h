#pragma once
// "Netzlaufwerk hinzufügen" / "Netzlaufwerk bearbeiten": one drive link of a profile – the name
// ("[AUTO]" or "A:" to "Z:"), the folder or share it stands for, and the user and password of a
// share. The caller sets the caption, m_LW and the fields, shows the dialog modally and reads
// Laufwerk() and the fields when SPEICHERN is true.
#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLW : public QDialog {
    Q_OBJECT
  public:
    explicit frmLW(QWidget* parent = nullptr);

    // In: the name of the entry being edited ("X:" or "[AUTO]"), empty when adding.
    std::string m_LW;
    bool SPEICHERN = false;

    std::array<QLabel*, 4> lblLabels{};
    QComboBox* cboLW = nullptr;
    QLineEdit* txtOrdner = nullptr;
    QPushButton* cmdOrdner = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtPW = nullptr;
    QCheckBox* chkPasswortKlartext = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The chosen name: "[AUTO]" for the first entry, else the entry's first two characters.
    std::string Laufwerk() const;
    // The description of a name in use: " [label]" of its target's volume, else its type
    // (" (REMOVEABLE)", " (HD)", " (REMOTE)", " (CD/DVD)", " (RAMDISK)"); "" for a free name.
    static std::string Beschreibung(const std::string& name);
    void cmdOK_Click();

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void Laufwerke_Fuellen();
    bool m_Aktiviert = false;
};

#pragma once
// "Ordner hinzufügen" / "Ordner bearbeiten": one entry of the editor's source or target folder list
// typed or edited – the folder, the user and password of its share and, for a source, its two
// exclusions. The caller sets the caption, enables qxFrame1 for a source, fills the fields, shows
// the dialog modally and reads the fields when SPEICHERN is true.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class qxFrame;

class frmOrdner : public QDialog {
    Q_OBJECT
  public:
    explicit frmOrdner(QWidget* parent = nullptr);

    bool SPEICHERN = false;
    QLineEdit* txtOrdner = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtPW = nullptr;
    QPushButton* cmdOrdner = nullptr;
    QPushButton* cmdOrdnerConvert = nullptr;
    QPushButton* cmdOrdnerOffnen = nullptr;
    QCheckBox* chkPasswortKlartext = nullptr;
    qxFrame* qxFrame1 = nullptr;
    QCheckBox* chkOptKeineUVkopieren = nullptr;
    QCheckBox* chkOptQuelleDateienFiltern = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdOrdnerConvert_Click();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

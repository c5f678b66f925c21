#pragma once
// "Filter hinzufügen": a filter text typed or taken from the history of texts typed before, handed
// to one of the editor's two filter lists. The history ([Filterhistory] F0, F1, … of the settings)
// is shared by both lists and written back on closing when it changed.
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class PEFilterSeite;
class QLineEdit;
class QListWidget;
class QPushButton;
class qxFrame;

class frmFilterHinzufuegen : public QDialog {
    Q_OBJECT
  public:
    frmFilterHinzufuegen(PEFilterSeite& editor, QWidget* parent = nullptr);

    // The list that receives the texts: 0 the file filters, any other value the folder filters.
    uint8_t WelcherButton = 0;

    // The history as stored: F0, F1, … up to the first missing key.
    static std::vector<std::string> Lesen();
    // On the very first start ([Optionen] FirstStart "0" in the global settings, then "1"):
    // the history gets its five first texts.
    static void Erstbelegung();

    void cmdHinzufuegen_Click();
    void cmdAlleLoeschen_Click();

    qxFrame* fraFilter[2];
    QLineEdit* txtFilter;
    QPushButton* cmdHinzufuegen;
    QListWidget* lstFilter;
    QPushButton* cmdAlleLoeschen;
    QPushButton* cmdBeenden;

  public slots:
    void done(int r) override;

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FilterHistoryNeuHinzufuegen(const std::string& text);

    PEFilterSeite& m_editor;
    bool m_Geaendert = false;
};

#pragma once
// The run-order dialog: which of the ticked profiles run, and in which order. Every item is a
// profile with its full path as data; OK keeps the ticks, every other way out clears them.
#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class frmProfilReihenfolge : public QDialog {
    Q_OBJECT
  public:
    explicit frmProfilReihenfolge(QWidget* parent = nullptr);

    QLabel* lblFrage;
    QListWidget* lstProfile;
    QPushButton* cmdUpDown[2];
    QPushButton* cmdOK;
    QPushButton* cmdAbbrechen;

    // Adds a ticked item showing `text` for the profile file `pfad`.
    void Hinzufuegen(const std::string& text, const std::string& pfad);
    // The paths of the ticked items in list order.
    std::vector<std::string> Gewaehlt() const;
    void cmdUpDown_Click(int index);

    // Asks for `profile` (text and path each) under `titel`; the paths to run, in order, or
    // none when the user cancels or unticks all.
    static std::vector<std::string> Fragen(QWidget* owner, const std::string& titel,
                                           const std::vector<std::pair<std::string, std::string>>& profile);

  public slots:
    void accept() override;
    void reject() override;

  private:
    void AlleAbhaken();
};

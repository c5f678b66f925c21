#pragma once
// The data safety page: deleting, the Trash or a backup folder for data a run removes, the
// backup folder with its sub-folder, ZIP file and generations, and the folder's preview.
#include "ui/profileeditor/pages/PESeite.h"

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class qxFrame;

class PESeiteDatensicherheit : public PESeite {
  public:
    explicit PESeiteDatensicherheit(frmPE& pe);

    void Erstellen() override;
    void Geladen() override;
    // A backup folder in use is tested again (the page shown on refusal).
    bool Pruefen() override { return Backupordner_Pruefen(); }

    // True when `pfad` may be the backup folder; false after telling the user of an overlap with
    // a ticked source or target folder, or after an error.
    bool IsBackupordnerOK(const std::string& pfad);
    void optDatenLoeschen_Click(int index);
    void SetBackupordnerOptionen();
    void ShowBackupordner();

  private:
    void Verbinden();
    bool Backupordner_Pruefen();

    // The page's controls, from its rows: what becomes of removed data (delete, the Trash, a
    // backup folder), which data is kept, the backup folder with its login, the frames of the
    // sub-folder, the ZIP file and the generations with what they hold.
    std::array<QRadioButton*, 3> m_Loeschen;
    std::array<QCheckBox*, 4> m_Welche; // deleted, overwritten, moved data, backup generations
    QLineEdit *m_Ordner, *m_Login, *m_Passwort;
    qxFrame *m_Unterordner, *m_Zip, *m_Generationen;
    QComboBox *m_Unterordnername, *m_Zipname;
    std::array<QRadioButton*, 2> m_GenerationenArt; // by number, by age
    std::array<QWidget*, 2> m_GenerationenZahl;
    // What the page makes itself: the units after the generations' numbers, the frames of which
    // data is kept and of the backup folder, the folder's buttons, its preview and the Trash's
    // button.
    std::array<QLabel*, 2> m_Einheiten{};
    qxFrame* m_Welcherahmen = nullptr;
    qxFrame* m_Ordnerrahmen = nullptr;
    QPushButton* m_Waehlen = nullptr;
    QPushButton* m_Oeffnen = nullptr;
    QLabel* m_Vorschau = nullptr;
    QPushButton* m_Papierkorb = nullptr;
};

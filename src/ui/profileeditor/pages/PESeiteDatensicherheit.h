#pragma once
// The data safety page: deleting, the Trash or a backup folder for data a run removes, the
// backup folder with its sub-folder, ZIP file and generations, and the folder's preview.
#include "ui/profileeditor/pages/PESeite.h"

#include <string>

class PESeiteDatensicherheit : public PESeite {
  public:
    explicit PESeiteDatensicherheit(frmPE& pe) : PESeite(pe, 9) {}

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
};

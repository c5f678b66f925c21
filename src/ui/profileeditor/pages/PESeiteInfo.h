#pragma once
// The info page picPE(2): the frame "Profil" (file name, folder, icon with its buttons), the
// frame "Notizen" (the description) and the frame "Scheduler" (the tasks that start the profile).
// The icon is chosen from a file, dropped or removed here and written beside the profile file on
// saving; the task list is read from the scheduler's task files after every load.
#include "ui/profileeditor/pages/PESeite.h"

#include <string>

class QLabel;
class QMimeData;
class QTreeView;
class QWidget;
class TasklisteModel;

namespace PESeiten {

QWidget* Seite2(frmPE& pe, QWidget* eltern); // "Info"

} // namespace PESeiten

class PESeiteInfo : public PESeite {
  public:
    explicit PESeiteInfo(frmPE& pe) : PESeite(pe, 2) {}

    // The task list's columns and the buttons and drop box of the icon.
    void Erstellen() override;
    // The task list's rows for the loaded profile.
    void Geladen() override { Get_Tasklist(); }

    void Get_Tasklist();
    // Adds a row when the task file `pfad` (number `nummer`) starts the edited profile.
    void TaskLaden(const std::string& pfad, const std::string& nummer);
    // 0 and 2 choose an icon file (from the profile's folder, from the shared icon folder),
    // 1 removes the icon (the file goes when the profile is saved).
    void cmdProfilsymbol_Click(int index);
    // Shows the first image of `pfad` (ICO or BMP by content) at 16 x 16 and marks it to be
    // saved; false (nothing changed) when the file holds no such image.
    bool SetProfilsymbol(const std::string& pfad);
    void picProfilsymbol_OLEDragDrop(const QMimeData* daten);
    void cmdProfilordner_Click();
    // "1" after an icon was taken from a file, "0" after loading and removing.
    const std::string& Symbolmarker() const { return m_Symbolmarker; }
    // The icon shown after loading or the standard picture; the marker and a pending removal
    // cleared (a load never carries them over to the next profile).
    void Profilsymbol_Laden();
    // On saving: writes the shown icon (marker "1") or removes the icon file (after "X"). False
    // after showing why it could not.
    bool Profilsymbol_Speichern();

    QLabel* picProfilsymbol = nullptr;
    QTreeView* lvwTask1 = nullptr;
    TasklisteModel* m_Tasks = nullptr;

  protected:
    void SonderLaden(const PEBindung::Zeile& z) override;

  private:
    std::string m_Symbolmarker = "0";
    bool m_bSymbolEntfernen = false;
};

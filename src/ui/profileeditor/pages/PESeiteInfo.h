#pragma once
// The info page picPE(2): the frame "Profil" (file name, folder, icon with its buttons), the
// frame "Notizen" (the description) and the frame "Scheduler" (the tasks that start the profile).
#include <QWidget>

class frmPE;

namespace PESeiten {

QWidget* Seite2(frmPE& pe, QWidget* eltern); // "Info"

} // namespace PESeiten

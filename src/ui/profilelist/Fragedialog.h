#pragma once
// What the profile list's two choosers (frmProfilordner, frmProfilReihenfolge) build alike: a
// tool window that opens with a bold question above its list and closes with OK or Abbrechen.
#include <string>
#include <utility>

class QDialog;
class QLabel;
class QPushButton;

namespace Fragedialog {

// Names and titles the window as a tool window with only a close box, in the dialogs' style, and
// makes its question "lblFrage" (bold, 9 point) for the caller to place above the list.
QLabel* Anfang(QDialog* d, const char* name, const std::string& titel, const std::string& frage);

// "cmdOK" (the default button) and "cmdAbbrechen", in this order, both of the form's fixed
// button size.
std::pair<QPushButton*, QPushButton*> OKAbbrechen(QDialog* d, const std::string& ok,
                                                  const std::string& abbrechen);

} // namespace Fragedialog

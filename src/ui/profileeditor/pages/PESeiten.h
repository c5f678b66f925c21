#pragma once
// The builders of the editor's 22 pages picPE(0) to picPE(21), one per page. Each makes the
// controls that the binding table places on its page, of their kind and with their names, in a
// plain form; the pages' own issues arrange them later and keep the names.
#include <QWidget>

class frmPE;

namespace PESeiten {

// Builds page n (0-21) as a child of `eltern`; its controls are registered with `pe`.
QWidget* Seite(int n, frmPE& pe, QWidget* eltern);
// The number of options of an option group of the table ("optKopierModus": 6).
int Optionen(const char* gruppe);
// The plain form of page n: its table controls, registered with `pe`, one row each.
QWidget* Einfach(int n, frmPE& pe, QWidget* eltern);

} // namespace PESeiten

#pragma once
// The arranged pages of the copy mode and the options it governs: the table's controls of the
// page (made by the plain builder, names kept) placed in their frames with their captions.
#include <QWidget>

class frmPE;

namespace PESeiten {

QWidget* Seite0(frmPE& pe, QWidget* eltern);  // "Kopiermodus"
QWidget* Seite1(frmPE& pe, QWidget* eltern);  // "Synchronisationskonflikte"
QWidget* Seite3(frmPE& pe, QWidget* eltern);  // "Sicherungsoptionen"
QWidget* Seite4(frmPE& pe, QWidget* eltern);  // "Optionen für Dateien"
QWidget* Seite8(frmPE& pe, QWidget* eltern);  // "Allgemeine Optionen"
QWidget* Seite10(frmPE& pe, QWidget* eltern); // "Optionen für Ordner"
QWidget* Seite16(frmPE& pe, QWidget* eltern); // "Kopierregeln"
QWidget* Seite17(frmPE& pe, QWidget* eltern); // "Filter für Eigenschaften von Dateien und Ordner"

} // namespace PESeiten

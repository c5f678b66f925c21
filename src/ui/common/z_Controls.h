#pragma once
// Small helpers for controls, list boxes and text boxes that several windows share.
#include <QPoint>
#include <QString>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QPlainTextEdit;

namespace z_Controls {

// A control of an indexed group: named "name(index)", its index in the property "Index".
template <class W> W* Indexiert(W* w, const QString& name, int index) {
    w->setObjectName(QString("%1(%2)").arg(name).arg(index));
    w->setProperty("Index", index);
    return w;
}

// A button of a dialog's button row, named `name`, captioned with text `nummer` and never the
// default on its own: at least the row's standard width (1215 twips) and never narrower than its
// caption, so that a longer caption is not squeezed below the standard width.
QPushButton* Dialogknopf(QWidget* eltern, const char* name, int nummer, const char* text);

// A switch that shows the password in `feld` in plain text while it is ticked. While the
// program's options forbid plain-text passwords the switch stays unticked and locked, and the
// password hidden.
void Klartextschalter(QCheckBox* schalter, QLineEdit* feld);

// The user and password rows of a dialog's grid `g`, in column 1 from row `zeile` down: the user,
// the password hidden, and its plain-text switch (text `klartextNr`) working as Klartextschalter.
struct Anmeldefelder {
    QLineEdit* Benutzer;
    QLineEdit* Passwort;
    QCheckBox* Klartext;
};
Anmeldefelder Anmeldung(QWidget* eltern, QGridLayout* g, int zeile, int klartextNr, const char* klartext);

// Swaps the current entry with the one above (up) or below it; text, tick and data move with
// it and it stays current. Nothing happens in an empty list, at the top going up or at the
// bottom going down.
void MoveLBItem(QListWidget* list, bool up);

// Sets the list's tooltip to the full text of the entry under the mouse (`at` in the list's
// viewport coordinates; the one-argument form takes the mouse position).
void ListboxShowToolTipText(QListWidget* list, const QPoint& at);
void ListboxShowToolTipText(QListWidget* list);

// Removes lines from the start until the box holds at most `maxZeilen` lines (plus the empty
// last one), then puts the caret at the end. Drawing is off while it works and on afterwards.
void DeleteRowsOfRTFbox(QTextEdit* box, long maxZeilen);
void DeleteRowsOfRTFbox(QPlainTextEdit* box, long maxZeilen);

// Shows the vertical scroll bar of a multi-line text box only while its text needs it.
void TextBoxAutoScrollbar(QTextEdit* box);
void TextBoxAutoScrollbar(QPlainTextEdit* box);

} // namespace z_Controls

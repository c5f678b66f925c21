#pragma once
// Arranging a page of the profile editor anew: the plain builder (PESeiten) makes the table's
// controls of a page in a form; an arrangement takes them out of that form (their captions go),
// the caller places them, and whatever it does not place stays reachable below in a form.
#include "ui/profileeditor/PEBindung.h"

#include <QString>
#include <QWidget>

#include <set>
#include <vector>

class frmPE;
class QFormLayout;
class QVBoxLayout;

namespace PESeiten {

// Takes `w` out of its row of a page's form (the row's caption goes) and gives it back; for a page
// that moves single controls into frames of its own. nullptr stays nullptr.
QWidget* AusFormNehmen(QFormLayout* form, QWidget* w);

class Seitenanordnung {
  public:
    // `seite` is a page the plain builder made; its form is taken apart here.
    Seitenanordnung(frmPE& pe, QWidget* seite);

    QWidget* Seite() const { return m_seite; }
    QVBoxLayout* Haupt() const { return m_haupt; }

    // A table control of this page, now placed by the caller; a caption for a button or a frame
    // when given. nullptr when the page has no control of that name.
    template <class W = QWidget> W* Nimm(const QString& name, int textnr = 0, const char* text = nullptr) {
        QWidget* w = NimmWidget(name, textnr, text);
        return w ? qobject_cast<W*>(w) : nullptr;
    }
    // The same for the control of a field of the record; for an option group or a mask, its
    // option or bit `i`.
    template <class W = QWidget> W* Nimm(PEBindung::Feld f, int textnr = 0, const char* text = nullptr) {
        return qobject_cast<W*>(NimmFeld(f, 0, textnr, text));
    }
    template <class W = QWidget>
    W* NimmOption(PEBindung::Feld f, int64_t i, int textnr = 0, const char* text = nullptr) {
        return qobject_cast<W*>(NimmFeld(f, i, textnr, text));
    }
    // The partner of a field's control (the end box of a run rule), from the page that bound it.
    template <class W = QWidget>
    W* NimmPartner(PEBindung::Feld f, int textnr = 0, const char* text = nullptr) {
        return qobject_cast<W*>(NimmPartnerWidget(f, textnr, text));
    }
    // A control the caller made or took itself, now placed.
    void Platziert(QWidget* w) { m_platziert.insert(w); }

    // Places what is left below and ends the page.
    QWidget* Fertig();

    // The column inside a frame of an arranged page: its margins leave room for the caption in the
    // desktop's font.
    static QVBoxLayout* Spalte(QWidget* rahmen);

  protected:
    frmPE& m_pe;
    QWidget* m_seite;
    QVBoxLayout* m_haupt;

  private:
    QWidget* NimmWidget(const QString& name, int textnr, const char* text);
    QWidget* NimmFeld(PEBindung::Feld f, int64_t i, int textnr, const char* text);
    QWidget* NimmPartnerWidget(PEBindung::Feld f, int textnr, const char* text);
    QWidget* Platzieren(QWidget* w, int textnr, const char* text);
    std::vector<QWidget*> m_offen;
    std::set<QWidget*> m_platziert;
};

} // namespace PESeiten

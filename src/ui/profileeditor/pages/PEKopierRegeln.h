#pragma once
// What the pages of the copy mode share: the rule table's view of the editor (`Regeln`: ticks,
// frees and locks controls given by field or as they are, a missing control skipped), the base of
// these pages with its rule boxes, the switch frames' own rule and the check run when a field is
// left.
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/Programmlog.h"
#include "ui/profileeditor/PEBindung.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PESeite.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QTreeWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>

class PESeitenKopiermodus;

namespace PEKopiermodus {

inline constexpr const char* kModul = "frmPE";

// Several fields of the record, for a rule that treats them alike.
using Feldliste = std::initializer_list<PEBindung::Feld>;
// Several controls, for a rule that treats them alike.
using Steuerliste = std::initializer_list<QWidget*>;

// The rule table's view of the window: a missing control is skipped.
class Regeln {
  public:
    explicit Regeln(frmPE& pe) : m_pe(pe) {}

    using Feld = PEBindung::Feld;

    // The control of a field of the record; of an option group, its option `option`.
    QWidget* W(Feld f, int option = 0) const { return m_pe.Steuerelement(f, option); }

    // Ticks or unticks a box or a frame's box; its handler runs when the value changes.
    void An(QWidget* w, bool an) const {
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(an);
        else if (auto* f = qobject_cast<qxFrame*>(w))
            f->SetValue(an ? 1 : 0);
    }
    bool Ist(QWidget* w) const {
        if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked();
        if (auto* f = qobject_cast<qxFrame*>(w)) return f->Value() == 1;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked();
        return false;
    }
    // Frees or locks a control; a frame through its own Enabled.
    void Frei(QWidget* w, bool frei) const {
        if (auto* f = qobject_cast<qxFrame*>(w)) {
            // A free frame with a cleared box keeps its contents as they are, also when it is
            // freed again (the frame itself would pass "free" on to them).
            if (frei && f->ShowCheckbox() && f->Value() == 0 && f->Enabled()) return;
            f->SetEnabled(frei);
            // A frame without a caption box greys what it holds.
            if (!f->ShowCheckbox()) f->setEnabled(frei);
        } else if (w)
            w->setEnabled(frei);
    }
    void Aus(QWidget* w, bool frei) const { An(w, false), Frei(w, frei); }
    void Waehle(QWidget* option) const {
        if (auto* b = qobject_cast<QAbstractButton*>(option)) b->setChecked(true);
    }

    // The same for a field of the record.
    void An(Feld f, bool an) const { An(W(f), an); }
    bool Ist(Feld f) const { return Ist(W(f)); }
    void Frei(Feld f, bool frei) const { Frei(W(f), frei); }
    void Aus(Feld f, bool frei) const { Aus(W(f), frei); }
    // An option group's option: whether it is chosen, choosing it.
    bool Ist(Feld f, int option) const { return Ist(W(f, option)); }
    void Waehle(Feld f, int option) const { Waehle(W(f, option)); }

    // No option of the group chosen.
    void Keine(Feld f) const {
        auto* b = qobject_cast<QAbstractButton*>(W(f, 0));
        QButtonGroup* g = b ? b->group() : nullptr;
        if (!g) return;
        g->setExclusive(false);
        for (QAbstractButton* o : g->buttons())
            o->setChecked(false);
        g->setExclusive(true);
    }

    // ---- The editor's state the rules follow ----
    // A profile is being loaded (handlers then only follow the values); the flag itself for a
    // pass that must mark nothing changed.
    bool Laedt() const { return m_pe.Laedt(); }
    bool& Ladeflag() const { return m_pe.Ladeflag(); }
    // Unticks every folder of list 0 (sources) or 1 (targets) as the editor's own change (no
    // overlap check per row); `auswahl` also clears the list's selection.
    void Abhaken(int liste, bool auswahl = false) const { m_pe.m_Ordnerseite->Abhaken(liste, auswahl); }
    // Shows page `seite` (the page of a field the user must mend), also when the tree of this
    // mode has no node for it.
    void Zeigen(int seite) const { m_pe.Zeigen(seite); }
    frmPE::Oeffner* Oeffner() const { return m_pe.Liste(); }
    // The property filter page (17): its handlers and its dependent enabling.
    void EigenschaftsfilterVerbinden() const { m_pe.Eigenschaftsfilter_Verbinden(); }
    void EigenschaftsfilterFreigaben() const { m_pe.Eigenschaftsfilter_Freigaben(); }

  private:
    frmPE& m_pe;
};

using ::Stillhalten;

// A switch frame's contents follow its box while the frame itself is free.
inline void Rahmenschalter(qxFrame* f) {
    if (!f->Enabled()) return;
    if (f->Value() != 1) f->SetEnabled(false);
    f->SetEnabled(true);
}

// Runs `pruefen` when the user leaves the watched field.
class Fokusverlust : public QObject {
  public:
    Fokusverlust(QWidget* feld, std::function<void()> pruefen)
        : QObject(feld), m_pruefen(std::move(pruefen)) {
        feld->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only when the user leaves the field (not when its page is switched or closed).
        auto* feld = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusOut && feld && feld->isVisible()) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
                grund == Qt::MouseFocusReason || grund == Qt::ShortcutFocusReason)
                m_pruefen();
        }
        return QObject::eventFilter(o, e);
    }

  private:
    std::function<void()> m_pruefen;
};

// A page of the copy mode: its rules reach the editor's controls through the fields of the record
// (or the controls it holds) and the other pages of the copy mode through their group.
class Seite : public PESeite {
  public:
    Seite(frmPE& pe, int nummer, PESeitenKopiermodus& alle) : PESeite(pe, nummer), m_alle(alle) {}

  protected:
    Regeln R() const { return Regeln(m_pe); }
    // The rule of a box, run whenever its tick changes (from code as from a click); an error is
    // reported, the window stays.
    template <class F> void Box(PEBindung::Feld feld, F regel) {
        if (auto* c = m_pe.Steuer<QCheckBox>(feld))
            connect(c, &QCheckBox::toggled, this, [this, regel](bool an) {
                try {
                    regel(R(), an);
                } catch (const std::exception& e) {
                    modMain::FehlerReport("chkOpt_Click", kModul, e);
                }
            });
    }
    template <class F> void Box(QCheckBox* c, F regel) {
        if (c)
            connect(c, &QCheckBox::toggled, this, [this, regel](bool an) {
                try {
                    regel(R(), an);
                } catch (const std::exception& e) {
                    modMain::FehlerReport("chkOpt_Click", kModul, e);
                }
            });
    }
    // The handler of a frame's box.
    template <class F> void Rahmen(qxFrame* r, F f) {
        if (r) connect(r, &qxFrame::Click, this, [r, f] { f(r); });
    }
    // The handler of an option group: the index of the option chosen.
    template <class F> void Gruppe(QButtonGroup* g, F f) {
        if (g)
            connect(g, &QButtonGroup::idToggled, this, [f](int i, bool an) {
                if (an) f(i);
            });
    }
    template <class F> void Gruppe(PEBindung::Feld feld, F f) { Gruppe(Optionsgruppe(feld), f); }

    PESeitenKopiermodus& m_alle;
};

} // namespace PEKopiermodus

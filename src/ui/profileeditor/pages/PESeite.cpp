/*
 * Ties rows of the binding table to the editor's controls and moves values between these and the
 * profile record. Construction builds the list of bound fields that the later steps walk: loading
 * in table order, collecting in the order the rows themselves give. Saving and silent reading
 * share one collecting pass, which stops at an invalid value only when it has to report. List and
 * special rows go to virtual hooks, and the lookups recognise a field by the address of its table
 * row.
 */
#include "ui/profileeditor/pages/PESeite.h"

#include "platform/Programmlog.h"
#include "platform/RunContext.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/Unicode.h"
#include "ui/profileeditor/frmPE.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>
#include <set>
#include <string_view>

using PEBindung::Art;
using profiles::ProfilEinstellungen;

// The page widget becomes the QObject parent and so deletes this object with itself. Binding looks
// the controls up at once, so they must exist before a page is constructed.
PESeite::PESeite(frmPE& pe, int nummer, std::vector<int> zeilenseiten)
    : QObject(pe.picPE[static_cast<size_t>(nummer)]), m_pe(pe), m_nummer(nummer) {
    if (zeilenseiten == std::vector<int>{-1}) zeilenseiten = {nummer};
    Binden(zeilenseiten);
    pe.Anmelden(this);
}

// The closing sort compares row addresses, which gives table order as long as the rows stand in
// one contiguous table.
void PESeite::Binden(const std::vector<int>& seiten) {
    for (int seite : seiten)
        for (const PEBindung::Zeile* z : PEBindung::ZeilenDerSeite(seite)) {
            QWidget* w = m_pe.Steuerelement(Q(z->Steuerelement));
            QWidget* zweites = *z->Zweites ? m_pe.Steuerelement(Q(z->Zweites)) : nullptr;
            QButtonGroup* gruppe = nullptr;
            // For other row types the group stays null, and FeldSteuer relies on that to choose
            // between a group's button and the widget itself.
            if (z->Typ == Art::Option || z->Typ == Art::OptionBehalten || z->Typ == Art::OptionNullEins)
                gruppe = m_pe.findChild<QButtonGroup*>(Q(z->Steuerelement));
            if (z->Typ == Art::Freigabe)
                // The box it follows: the check box row of the same setting.
                for (const PEBindung::Zeile& h : PEBindung::Tabelle())
                    if (h.Typ == Art::Haken && std::string_view(h.Einstellung) == z->Einstellung)
                        zweites = m_pe.Steuerelement(Q(h.Steuerelement));
            // A row whose control was not found is still entered, so Widget() can be null.
            m_Felder.emplace_back(*z, w, zweites, gruppe);
        }
    // Table order is the order of the load.
    std::stable_sort(m_Felder.begin(), m_Felder.end(),
                     [](const PEFeld& a, const PEFeld& b) { return &a.Zeile() < &b.Zeile(); });
}

// The pointer leads into m_Felder, which only Binden fills, so it stays valid for the life of the
// page.
PEFeld* PESeite::Bindung(PEBindung::Feld f) {
    const PEBindung::Zeile* z = PEBindung::ZeileVon(f);
    for (PEFeld& e : m_Felder)
        if (&e.Zeile() == z) return &e;
    return nullptr;
}

QWidget* PESeite::FeldPartner(PEBindung::Feld f) const {
    const PEBindung::Zeile* z = PEBindung::ZeileVon(f);
    for (const PEFeld& e : m_Felder)
        if (&e.Zeile() == z) return e.Zweites();
    return nullptr;
}

// Rows that share a widget count once: for rows bound to A, A and B, number 1 is B. A negative
// number or one past the end gives nullptr.
QWidget* PESeite::Listenfeld(int seite, int nr) const {
    std::vector<QWidget*> listen;
    for (const PEFeld& e : m_Felder)
        if (e.Zeile().Typ == Art::Liste && e.Zeile().Seite == seite &&
            std::find(listen.begin(), listen.end(), e.Widget()) == listen.end())
            listen.push_back(e.Widget());
    return nr >= 0 && static_cast<size_t>(nr) < listen.size() ? listen[static_cast<size_t>(nr)] : nullptr;
}

QButtonGroup* PESeite::Optionsgruppe(PEBindung::Feld f) const {
    const PEBindung::Zeile* z = PEBindung::ZeileVon(f);
    for (const PEFeld& e : m_Felder)
        if (&e.Zeile() == z) return e.Gruppe();
    return nullptr;
}

// In an option group `bit` is the button's id; for a mask it selects the table row, whose own
// widget is returned.
QWidget* PESeite::FeldSteuer(PEBindung::Feld f, int64_t bit) const {
    const PEBindung::Zeile* z = PEBindung::ZeileVon(f, bit);
    for (const PEFeld& e : m_Felder)
        if (&e.Zeile() == z) return e.Gruppe() ? e.Gruppe()->button(static_cast<int>(bit)) : e.Widget();
    return nullptr;
}

void PESeite::Laden(const ProfilEinstellungen& p) {
    std::set<std::string_view> listen;
    for (const PEFeld& f : m_Felder) {
        const PEBindung::Zeile& z = f.Zeile();
        if (z.Laden == 0) continue;
        if (z.Typ == Art::Liste) {
            // Several rows can name the same list; the set compares the names by content, so the
            // hook runs once per list.
            if (listen.insert(z.Steuerelement).second) ListeLaden(z.Steuerelement, p);
        } else if (z.Typ == Art::Sonder)
            SonderLaden(z);
        else
            f.Laden(p);
    }
}

bool PESeite::Sammeln(ProfilEinstellungen& q) {
    return Einsammeln(q, true);
}

void PESeite::Uebernehmen(ProfilEinstellungen& q) {
    Einsammeln(q, false);
}

bool PESeite::Einsammeln(ProfilEinstellungen& q, bool melden) {
    std::vector<const PEFeld*> reihe;
    for (const PEFeld& f : m_Felder)
        if (f.Zeile().Sammeln > 0) reihe.push_back(&f);
    // Rows with equal numbers keep table order: the numbers 2, 1, 2 run as second, first, third
    // row.
    std::stable_sort(reihe.begin(), reihe.end(),
                     [](const PEFeld* a, const PEFeld* b) { return a->Zeile().Sammeln < b->Zeile().Sammeln; });
    std::set<std::string_view> listen, masken;
    for (const PEFeld* f : reihe) {
        const PEBindung::Zeile& z = f->Zeile();
        // Folder lists are reported on page 5 whatever page their row names, so that is the page
        // shown on an error.
        const int seite = std::string_view(z.Steuerelement).starts_with("lvwOrdner") ? 5 : z.Seite;
        std::string fehler;
        try {
            if (z.Typ == Art::Liste) {
                if (listen.insert(z.Steuerelement).second) ListeSammeln(z.Steuerelement, q);
                continue;
            }
            // A mask is the sum of its ticked boxes.
            if ((z.Typ == Art::Bit || z.Typ == Art::BitSetzen) && masken.insert(z.Einstellung).second)
                std::visit([](auto* v) {
                    // The mask is zeroed only before its first box is collected. Zeroing it at
                    // each box would wipe the bits of the boxes before it; not zeroing it at all
                    // would leave old bits in the record. Zero is no value for a string, so that
                    // type is left out.
                    if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(v)>, std::string>) *v = 0;
                }, z.Wert(q));
            fehler = f->Sammeln(q, seite >= 0 && seite < 22 ? m_pe.m_sMenuCaption[static_cast<size_t>(seite)]
                                                            : std::string());
        } catch (const std::exception& e) {
            // Saving reports it; what a page reads keeps the record's value.
            if (melden) modMain::FehlerReport("Profil_SpeichernGetAllValues", "frmPE", e, {z.Steuerelement});
            fehler = e.what();
        }
        if (fehler.empty() || !melden) continue;
        // Nothing is taken over: the user sees the field and corrects it.
        if (seite >= 0 && seite < 22) m_pe.Zeigen(seite);
        // Qt gives a hidden widget the focus only once it becomes visible, so the page is shown
        // first.
        if (QWidget* w = f->Widget()) w->setFocus();
        Unicode::MsgBoxW(fehler, Unicode::vbExclamation);
        // Rows collected earlier have already written to `q`, so a caller must not use it after
        // false.
        return false;
    }
    return true;
}

QWidget* PESeite::Seite() const {
    return m_pe.picPE[static_cast<size_t>(m_nummer)];
}

bool PESeite::Laedt() const {
    return m_pe.Laedt();
}

const std::string& PESeite::Profilname() const {
    return m_pe.m_sProfilname;
}

void PESeite::Seitengroesse() const {
    m_pe.Seitengroesse();
}

void PESeite::Klartextschalter(QCheckBox* c, PEBindung::Feld feld) {
    auto* t = Steuer<QLineEdit>(feld);
    if (!c) return;
    connect(c, &QCheckBox::toggled, this, [c, t](bool an) {
        if (Ctx().Options.Passwortschutz.SPWD == 1) {
            // Unticking inside the handler would emit toggled again and re-enter it; the blocker
            // prevents that.
            const QSignalBlocker b(c);
            c->setChecked(false);
            return;
        }
        if (t) t->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
    });
}

// Works in two passes: the first finds the topmost row while the numbering is intact, the second
// moves the rows into the frame in the order of `inhalt`, not of the form.
qxFrame* PESeite::Formrahmen(QWidget* seite, int index, int nr, const char* text,
                             const std::vector<QWidget*>& inhalt, QWidget* einheit) {
    auto* form = seite ? qobject_cast<QFormLayout*>(seite->layout()) : nullptr;
    if (!form) return nullptr;
    int platz = -1;
    for (QWidget* w : inhalt) {
        int zeile = -1;
        QFormLayout::ItemRole rolle;
        if (w) form->getWidgetPosition(w, &zeile, &rolle);
        if (zeile >= 0 && (platz < 0 || zeile < platz)) platz = zeile;
    }
    // Leaves before the frame is made, so the page stays unchanged when no row was found.
    if (platz < 0) return nullptr;
    QGridLayout* gitter = nullptr;
    qxFrame* f = Seitenbau::Gitterrahmen(seite, nr, text, gitter);
    f->setObjectName(QString("qxFrame1(%1)").arg(index));
    f->setProperty("Index", index);
    // The frame has no switch: each control keeps its own state.
    f->SetDisableAllControls(false);
    int n = 0;
    for (QWidget* w : inhalt) {
        int zeile = -1;
        QFormLayout::ItemRole rolle;
        // The position is asked again because taking a row moves the later ones up: of rows 3 and
        // 4, the second stands in row 3 once the first is gone.
        if (w) form->getWidgetPosition(w, &zeile, &rolle);
        // Skips null, widgets outside the form and a repeated entry whose row is already taken.
        if (zeile < 0) continue;
        const QFormLayout::TakeRowResult alt = form->takeRow(zeile);
        QWidget* beschriftung = alt.labelItem ? alt.labelItem->widget() : nullptr;
        delete alt.labelItem;
        delete alt.fieldItem;
        auto* text = qobject_cast<QLabel*>(beschriftung);
        // A row's hidden or empty caption goes with the form.
        if (text && !text->isHidden() && !text->text().isEmpty()) {
            auto* reihe = new QHBoxLayout;
            // A unit follows its control and the stretch keeps both to the left; otherwise the
            // control takes the spare width.
            if (w == einheit) {
                reihe->addWidget(w);
                reihe->addWidget(beschriftung);
                reihe->addStretch(1);
            } else {
                reihe->addWidget(beschriftung);
                reihe->addWidget(w, 1);
            }
            gitter->addLayout(reihe, n++, 0);
        } else {
            delete beschriftung;
            gitter->addWidget(w, n++, 0);
        }
    }
    // No row above `platz` was taken, so the number still fits: taking rows 3 and 4 of five leaves
    // three, and the frame is appended as row 3.
    form->insertRow(std::min(platz, form->rowCount()), f);
    return f;
}

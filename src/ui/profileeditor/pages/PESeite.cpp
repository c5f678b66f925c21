#include "ui/profileeditor/pages/PESeite.h"

#include "platform/Programmlog.h"
#include "platform/RunContext.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"
#include "ui/profileeditor/frmPE.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>
#include <set>
#include <string_view>

using PEBindung::Art;
using profiles::ProfilEinstellungen;

PESeite::PESeite(frmPE& pe, int nummer, std::vector<int> zeilenseiten)
    : QObject(pe.picPE[static_cast<size_t>(nummer)]), m_pe(pe), m_nummer(nummer) {
    if (zeilenseiten == std::vector<int>{-1}) zeilenseiten = {nummer};
    Binden(zeilenseiten);
    pe.Anmelden(this);
}

void PESeite::Binden(const std::vector<int>& seiten) {
    for (int seite : seiten)
        for (const PEBindung::Zeile* z : PEBindung::ZeilenDerSeite(seite)) {
            QWidget* w = m_pe.Steuerelement(Q(z->Steuerelement));
            QWidget* zweites = *z->Zweites ? m_pe.Steuerelement(Q(z->Zweites)) : nullptr;
            QButtonGroup* gruppe = nullptr;
            if (z->Typ == Art::Option || z->Typ == Art::OptionBehalten || z->Typ == Art::OptionNullEins)
                gruppe = m_pe.findChild<QButtonGroup*>(Q(z->Steuerelement));
            if (z->Typ == Art::Freigabe)
                // The box it follows: the check box row of the same setting.
                for (const PEBindung::Zeile& h : PEBindung::Tabelle())
                    if (h.Typ == Art::Haken && std::string_view(h.Einstellung) == z->Einstellung)
                        zweites = m_pe.Steuerelement(Q(h.Steuerelement));
            m_Felder.emplace_back(*z, w, zweites, gruppe);
        }
    // Table order is the order of the load.
    std::stable_sort(m_Felder.begin(), m_Felder.end(),
                     [](const PEFeld& a, const PEFeld& b) { return &a.Zeile() < &b.Zeile(); });
}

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
            if (listen.insert(z.Steuerelement).second) ListeLaden(z.Steuerelement, p);
        } else if (z.Typ == Art::Sonder)
            SonderLaden(z);
        else
            f.Laden(p);
    }
}

bool PESeite::Sammeln(ProfilEinstellungen& q) {
    std::vector<const PEFeld*> reihe;
    for (const PEFeld& f : m_Felder)
        if (f.Zeile().Sammeln > 0) reihe.push_back(&f);
    std::stable_sort(reihe.begin(), reihe.end(),
                     [](const PEFeld* a, const PEFeld* b) { return a->Zeile().Sammeln < b->Zeile().Sammeln; });
    std::set<std::string_view> listen, masken;
    for (const PEFeld* f : reihe) {
        const PEBindung::Zeile& z = f->Zeile();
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
                    if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(v)>, std::string>) *v = 0;
                }, z.Wert(q));
            fehler = f->Sammeln(q, seite >= 0 && seite < 22 ? m_pe.m_sMenuCaption[static_cast<size_t>(seite)]
                                                            : std::string());
        } catch (const std::exception& e) {
            modMain::FehlerReport("Profil_SpeichernGetAllValues", "frmPE", e, {z.Steuerelement});
            fehler = e.what();
        }
        if (fehler.empty()) continue;
        // Nothing is taken over: the user sees the field and corrects it.
        if (seite >= 0 && seite < 22) m_pe.Zeigen(seite);
        if (QWidget* w = f->Widget()) w->setFocus();
        Unicode::MsgBoxW(fehler, Unicode::vbExclamation);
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

void PESeite::Seitengroesse() const {
    m_pe.Seitengroesse();
}

void PESeite::Klartextschalter(QCheckBox* c, PEBindung::Feld feld) {
    auto* t = Steuer<QLineEdit>(feld);
    if (!c) return;
    connect(c, &QCheckBox::toggled, this, [c, t](bool an) {
        if (Ctx().Options.Passwortschutz.SPWD == 1) {
            const QSignalBlocker b(c);
            c->setChecked(false);
            return;
        }
        if (t) t->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
    });
}

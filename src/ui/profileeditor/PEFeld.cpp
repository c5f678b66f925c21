#include "ui/profileeditor/PEFeld.h"

#include "controls/input/qxDateTimePicker2/DateTimerPicker.h"
#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/DateSerial.h"
#include "platform/Trim.h"
#include "platform/Zahltext.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>

using PEBindung::Art;
using profiles::FeldZeiger;
using profiles::ProfilEinstellungen;
using z_Translate::TL;

namespace {

int64_t Ganz(const FeldZeiger& f) {
    return std::visit(
        [](auto* p) -> int64_t {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>)
                return 0;
            else
                return static_cast<int64_t>(*p);
        },
        f);
}

double Dezimal(const FeldZeiger& f) {
    if (auto* d = std::get_if<double*>(&f)) return **d;
    return static_cast<double>(Ganz(f));
}

void Setzen(const FeldZeiger& f, double v) {
    std::visit(
        [v](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (!std::is_same_v<T, std::string>) *p = static_cast<T>(v);
        },
        f);
}

std::string& Text(const FeldZeiger& f) {
    if (auto* s = std::get_if<std::string*>(&f)) return **s;
    throw std::logic_error("no text field");
}

using Trimmen::Leerzeichen::Trim;

} // namespace

PEFeld::PEFeld(const PEBindung::Zeile& z, QWidget* w, QWidget* zweites, QButtonGroup* gruppe)
    : m_z(&z), m_w(w), m_zweites(zweites), m_gruppe(gruppe) {}

void PEFeld::Laden(const ProfilEinstellungen& pc) const {
    const PEBindung::Zeile& z = *m_z;
    if (z.Typ == Art::Sonder || z.Typ == Art::Liste) return;
    auto fehlt = [&]() { return std::runtime_error("control " + std::string(z.Steuerelement) + " missing"); };
    if (z.Typ == Art::Freigabe) {
        // The box stays locked while the box it follows is unticked.
        auto* haupt = qobject_cast<QCheckBox*>(m_zweites);
        if (haupt && !haupt->isChecked() && m_w) m_w->setEnabled(false);
        return;
    }
    if (LadenWenn && !LadenWenn(pc)) return;
    auto ungueltig = [&](int64_t v) {
        return std::runtime_error(std::string(z.Einstellung) + " = " + std::to_string(v) + " does not fit " +
                                  z.Steuerelement);
    };
    // The table's field accessors take the record as they find it; loading reads only.
    auto& p = const_cast<ProfilEinstellungen&>(pc);
    const FeldZeiger f = z.Wert(p);
    const int64_t v = Ganz(f);
    switch (z.Typ) {
    case Art::Haken:
    case Art::Bit:
    case Art::BitSetzen: {
        auto* c = qobject_cast<QCheckBox*>(m_w);
        if (!c) throw fehlt();
        if (z.Typ == Art::Haken)
            c->setChecked(PEBindung::HakenLaden(v));
        else if (z.Typ == Art::Bit)
            c->setChecked(PEBindung::BitLaden(v, z.Zusatz));
        else if (PEBindung::BitLaden(v, z.Zusatz))
            c->setChecked(true);
        return;
    }
    case Art::Rahmen: {
        auto* r = qobject_cast<qxFrame*>(m_w);
        if (!r) throw fehlt();
        r->SetValue(PEBindung::HakenLaden(v) ? 1 : 0);
        return;
    }
    case Art::Option:
    case Art::OptionBehalten:
    case Art::OptionNullEins: {
        if (!m_gruppe) throw fehlt();
        QAbstractButton* b = m_gruppe->button(static_cast<int>(v));
        if (!b) throw ungueltig(v);
        if (b->isChecked() && SchonGewaehlt) SchonGewaehlt(static_cast<int>(v));
        b->setChecked(true);
        return;
    }
    case Art::Index: {
        auto* c = qobject_cast<QComboBox*>(m_w);
        if (!c) throw fehlt();
        if (v < 0 || v > 255) throw ungueltig(v);
        // A stand-in list grows to hold the stored entry, so it is saved unchanged.
        while (c->count() <= v)
            c->addItem(QString::number(c->count()), c->count());
        c->setCurrentIndex(static_cast<int>(v));
        return;
    }
    case Art::Stufe: {
        auto* c = qobject_cast<QComboBox*>(m_w);
        if (!c) throw fehlt();
        c->setCurrentIndex(PEBindung::StufeZuIndex(v));
        return;
    }
    case Art::ComboText: {
        auto* c = qobject_cast<QComboBox*>(m_w);
        if (!c) throw fehlt();
        c->setEditText(Q(Text(f)));
        return;
    }
    case Art::ComboSuche: {
        auto* c = qobject_cast<QComboBox*>(m_w);
        if (!c) throw fehlt();
        const std::string& t = Text(f);
        int i = c->findText(Q(t), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An entry the list no longer offers is kept, so saving does not lose it.
        if (i < 0 && !t.empty()) c->addItem(Q(t)), i = c->count() - 1;
        if (i >= 0) c->setCurrentIndex(i);
        return;
    }
    case Art::Zahl8:
    case Art::Zahl16:
    case Art::Zahl32:
    case Art::Spinwert: {
        if (auto* st = qobject_cast<SpinTextbox*>(m_w))
            st->SetValue(static_cast<int>(v));
        else if (auto* le = qobject_cast<QLineEdit*>(m_w))
            le->setText(QString::number(v));
        else
            throw fehlt();
        return;
    }
    case Art::Text:
    case Art::TextGetrimmt: {
        auto* le = qobject_cast<QLineEdit*>(m_w);
        if (!le) throw fehlt();
        le->setText(Q(Text(f)));
        return;
    }
    case Art::Sekunden:
    case Art::Datum: {
        auto* d = qobject_cast<DateTimerPicker*>(m_w);
        if (!d) throw fehlt();
        double wert =
            z.Typ == Art::Sekunden ? PEBindung::ZeitAusSekunden(Dezimal(f), DateSerial::Now()) : Dezimal(f);
        // A date never set (serial 0, the last day of 1899, as a profile made from the bare
        // defaults holds it) shows the present moment.
        if (z.Typ == Art::Datum && wert <= 0) wert = DateSerial::Now();
        d->SetValue(wert);
        return;
    }
    case Art::Groesse: {
        auto* le = qobject_cast<QLineEdit*>(m_w);
        auto* einheit = qobject_cast<QComboBox*>(m_zweites);
        if (!le || !einheit) throw fehlt();
        const std::string dezimal = Zahltext::Dezimalzeichen();
        le->setText(Q(
            PEBindung::GroesseAnzeigen(v, einheit->currentIndex(), dezimal.size() == 1 ? dezimal[0] : '.')));
        return;
    }
    case Art::Beschreibung: {
        auto* te = qobject_cast<QTextEdit*>(m_w);
        if (!te) throw fehlt();
        te->setPlainText(Q(PEBindung::BeschreibungLaden(Text(f))));
        return;
    }
    case Art::Versuche: {
        auto* te = qobject_cast<QPlainTextEdit*>(m_w);
        if (!te) throw fehlt();
        te->setPlainText(Q(PEBindung::VersucheLaden(Text(f))));
        return;
    }
    case Art::RegelR: {
        auto* a = qobject_cast<QCheckBox*>(m_w);
        auto* b = qobject_cast<QCheckBox*>(m_zweites);
        if (!a || !b) throw fehlt();
        const auto [start, ende] = PEBindung::RegelRLaden(v);
        a->setChecked(start);
        b->setChecked(ende);
        return;
    }
    default:
        return;
    }
}

std::string PEFeld::Sammeln(ProfilEinstellungen& q, const std::string& seite) const {
    const PEBindung::Zeile& z = *m_z;
    if (z.Typ == Art::Sonder || z.Typ == Art::Freigabe || z.Typ == Art::Liste) return {};
    auto ungueltig = [&](const std::string& text) {
        return TL(20066,
                  "Der Wert '%1' im Feld %2 der Seite '%3' ist ungültig. Das Profil wurde nicht gespeichert.",
                  text, z.Steuerelement, seite);
    };
    const FeldZeiger f = z.Wert(q);
    auto* box = qobject_cast<QCheckBox*>(m_w);
    auto* combo = qobject_cast<QComboBox*>(m_w);
    auto* zeile = qobject_cast<QLineEdit*>(m_w);
    switch (z.Typ) {
    case Art::Haken: {
        const bool an = box->isChecked();
        Setzen(f, !GiltWenn || GiltWenn(q) ? PEBindung::HakenSammeln(an) : 0);
        return {};
    }
    case Art::Bit:
    case Art::BitSetzen:
        if (box->isChecked()) Setzen(f, static_cast<double>(Ganz(f) + z.Zusatz));
        return {};
    case Art::Rahmen:
        Setzen(f, qobject_cast<qxFrame*>(m_w)->Value() == 1 ? 1 : 0);
        return {};
    case Art::Option:
    case Art::OptionBehalten:
    case Art::OptionNullEins: {
        std::vector<bool> gewaehlt;
        for (int i = 0; i < z.Zusatz; ++i)
            gewaehlt.push_back(m_gruppe->button(i) && m_gruppe->button(i)->isChecked());
        const std::optional<int> i = PEBindung::OptionSammeln(gewaehlt);
        if (z.Typ == Art::OptionBehalten && !i) return {};
        if (z.Typ == Art::OptionNullEins)
            Setzen(f, i.value_or(0) == 0 && i ? 0 : 1);
        else
            Setzen(f, i.value_or(0));
        return {};
    }
    case Art::Index: {
        const int i = combo->currentIndex();
        if (i >= 0) Setzen(f, i);
        return {};
    }
    case Art::Stufe:
        Setzen(f, PEBindung::IndexZuStufe(combo->currentIndex()));
        return {};
    case Art::ComboText:
    case Art::ComboSuche:
        Text(f) = S(combo->currentText());
        return {};
    case Art::Zahl8:
    case Art::Zahl16:
    case Art::Zahl32: {
        auto* st = qobject_cast<SpinTextbox*>(m_w);
        std::string text = st ? S(st->Text()) : S(zeile->text());
        if (*z.Vorgabe && PEBindung::Leer(text, z.Getrimmt)) {
            text = z.Vorgabe;
            if (st)
                st->SetText(Q(text));
            else
                zeile->setText(Q(text));
        }
        const std::optional<int64_t> v = PEBindung::ZahlSammeln(text, z.Typ);
        if (!v) return ungueltig(text);
        Setzen(f, static_cast<double>(*v));
        return {};
    }
    case Art::Spinwert:
        Setzen(f, qobject_cast<SpinTextbox*>(m_w)->Value());
        return {};
    case Art::Text:
        Text(f) = S(zeile->text());
        return {};
    case Art::TextGetrimmt:
        Text(f) = Trim(S(zeile->text()));
        return {};
    case Art::Sekunden:
        Setzen(f, PEBindung::SekundenAusZeit(qobject_cast<DateTimerPicker*>(m_w)->Value().toDouble()));
        return {};
    case Art::Datum:
        Setzen(f, qobject_cast<DateTimerPicker*>(m_w)->Value().toDouble());
        return {};
    case Art::Groesse: {
        std::string text = S(zeile->text());
        if (*z.Vorgabe && PEBindung::Leer(text, z.Getrimmt)) zeile->setText(Q(text = z.Vorgabe));
        std::string punkt = text;
        std::replace(punkt.begin(), punkt.end(), ',', '.');
        const std::optional<int64_t> v =
            PEBindung::GroesseSammeln(punkt, qobject_cast<QComboBox*>(m_zweites)->currentIndex());
        if (!v) return ungueltig(text);
        *std::get<int64_t*>(f) = *v;
        return {};
    }
    case Art::Beschreibung:
        Text(f) = PEBindung::BeschreibungSammeln(S(qobject_cast<QTextEdit*>(m_w)->toPlainText()));
        return {};
    case Art::Versuche:
        Text(f) = PEBindung::VersucheSammeln(S(qobject_cast<QPlainTextEdit*>(m_w)->toPlainText()));
        return {};
    case Art::RegelR: {
        const bool prg = std::string_view(z.Einstellung).starts_with("Optionen/Prg");
        const std::string& start = prg ? q.Prg.AusfuehrenStartText : q.Script.AusfuehrenStartText;
        const std::string& ende = prg ? q.Prg.AusfuehrenEndeText : q.Script.AusfuehrenEndeText;
        Setzen(f, PEBindung::RegelRSammeln(box->isChecked(), qobject_cast<QCheckBox*>(m_zweites)->isChecked(),
                                           start, ende));
        return {};
    }
    default:
        return {};
    }
}

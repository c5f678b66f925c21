#include "ui/profileeditor/pages/PESeiteEigenschaften.h"

#include "platform/Programmlog.h"
#include "ui/profileeditor/frmPE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <string_view>

namespace {

constexpr const char* kModul = "frmPE";

// The digits a size may have in a unit: 5 for Bytes, KB and MB, 4 for GB, no limit without one.
int Stellen(int einheit) {
    return einheit < 0 ? 0 : einheit == 3 ? 4 : 5;
}

// Typing into the size box: digits only (Backspace and the editing keys pass), no more than the
// unit allows. Text set by the program (a loaded size with decimals) is never cut by this.
class Groessenfilter : public QObject {
  public:
    Groessenfilter(QLineEdit* feld, QComboBox* einheit) : QObject(feld), m_feld(feld), m_einheit(einheit) {
        feld->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_feld || e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.isEmpty() || !t[0].isPrint()) return false;
        if (t.size() != 1 || t[0] < '0' || t[0] > '9') return true;
        const int n = Stellen(m_einheit ? m_einheit->currentIndex() : -1);
        return n > 0 && m_feld->text().size() - m_feld->selectedText().size() >= n;
    }

  private:
    QLineEdit* m_feld;
    QComboBox* m_einheit;
};

} // namespace

PESeiteEigenschaften::PESeiteEigenschaften(frmPE& pe) : PESeite(pe, 17) {
    // The period's caption between its two dates is made by the page's arrangement.
    m_Seite[0] = {
        Steuer<QCheckBox>(PE_FELD(FilterDateien.AttributeFiltern.Aktiv)),
        {},
        Steuer<QCheckBox>(PE_FELD(FilterDateien.Tage.Filtern)),
        {FeldSteuer(PE_FELD(FilterDateien.Tage.FilternArt)), FeldSteuer(PE_FELD(FilterDateien.Tage.Anzahl)),
         FeldSteuer(PE_FELD(FilterDateien.Tage.FilternZeitart)),
         FeldSteuer(PE_FELD(FilterDateien.Tage.Vergleichsdatum))},
        Steuer<QCheckBox>(PE_FELD(FilterDateien.Zeitraum.Aktiv)),
        {FeldSteuer(PE_FELD(FilterDateien.Zeitraum.Art)), FeldSteuer(PE_FELD(FilterDateien.Zeitraum.Datum1)),
         FeldSteuer(PE_FELD(FilterDateien.Zeitraum.Datum2)), pe.Teile.Zeitraumstriche[0],
         FeldSteuer(PE_FELD(FilterDateien.Zeitraum.Vergleichsdatum))}};
    m_Seite[1] = {
        Steuer<QCheckBox>(PE_FELD(FilterOrdner.AttributeFiltern.Aktiv)),
        {},
        Steuer<QCheckBox>(PE_FELD(FilterOrdner.Tage.Filtern)),
        {FeldSteuer(PE_FELD(FilterOrdner.Tage.FilternArt)), FeldSteuer(PE_FELD(FilterOrdner.Tage.Anzahl)),
         FeldSteuer(PE_FELD(FilterOrdner.Tage.FilternZeitart)),
         FeldSteuer(PE_FELD(FilterOrdner.Tage.Vergleichsdatum))},
        Steuer<QCheckBox>(PE_FELD(FilterOrdner.Zeitraum.Aktiv)),
        {FeldSteuer(PE_FELD(FilterOrdner.Zeitraum.Art)), FeldSteuer(PE_FELD(FilterOrdner.Zeitraum.Datum1)),
         FeldSteuer(PE_FELD(FilterOrdner.Zeitraum.Datum2)), pe.Teile.Zeitraumstriche[1],
         FeldSteuer(PE_FELD(FilterOrdner.Zeitraum.Vergleichsdatum))}};
    // The attributes' boxes: the bits of each side's mask, then how they combine.
    const PEBindung::Zeile* maske[2] = {PEBindung::ZeileVon(PE_FELD(FilterDateien.AttributeFiltern.Set), 128),
                                        PEBindung::ZeileVon(PE_FELD(FilterOrdner.AttributeFiltern.Set), 128)};
    for (size_t i = 0; i < 2; ++i) {
        for (const PEFeld& f : Felder())
            if (maske[i] && f.Zeile().Typ == maske[i]->Typ &&
                std::string_view(f.Zeile().Einstellung) == maske[i]->Einstellung)
                m_Seite[i].Attributfelder.push_back(f.Widget());
    }
    m_Seite[0].Attributfelder.push_back(FeldSteuer(PE_FELD(FilterDateien.AttributeFiltern.CheckType)));
    m_Seite[1].Attributfelder.push_back(FeldSteuer(PE_FELD(FilterOrdner.AttributeFiltern.CheckType)));
    m_Groesse = Steuer<QCheckBox>(PE_FELD(FilterDateien.DateigroesseFiltern));
    m_GroesseWert = Steuer<QLineEdit>(PE_FELD(FilterDateien.Dateigroesse));
    m_GroesseEinheit = Steuer<QComboBox>(PE_FELD(FilterDateien.DateigroesseTyp));
    m_Groessenfelder = {FeldSteuer(PE_FELD(FilterDateien.DateigroesseArt)), m_GroesseWert, m_GroesseEinheit};
}

void PESeiteEigenschaften::Freigaben() {
    auto frei = [](QWidget* w, bool an) {
        if (w) w->setEnabled(an);
    };
    auto an = [](const QCheckBox* c) { return c && c->isChecked(); };
    for (const Seite& s : m_Seite) {
        for (QWidget* w : s.Attributfelder)
            frei(w, an(s.Attribute));
        for (QWidget* w : s.Alterfelder)
            frei(w, an(s.Alter));
        for (QWidget* w : s.Zeitraumfelder)
            frei(w, an(s.Zeitraum));
    }
    for (QWidget* w : m_Groessenfelder)
        frei(w, an(m_Groesse));
}

void PESeiteEigenschaften::Erstellen() {
    for (const Seite& s : m_Seite)
        for (QCheckBox* c : {s.Attribute, s.Alter, s.Zeitraum})
            if (c)
                connect(c, &QCheckBox::toggled, this,
                        [this] { modMain::Gemeldet("chkOptFilter_Click", kModul, [this] { Freigaben(); }); });
    if (m_Groesse)
        connect(m_Groesse, &QCheckBox::toggled, this,
                [this] { modMain::Gemeldet("chkOptFilter_Click", kModul, [this] { Freigaben(); }); });
    if (m_GroesseWert && m_GroesseEinheit) {
        new Groessenfilter(m_GroesseWert, m_GroesseEinheit);
        // Another unit: the typed number keeps as many digits as the unit allows.
        auto* groesse = m_GroesseWert;
        auto* einheit = m_GroesseEinheit;
        connect(einheit, &QComboBox::activated, this, [groesse, einheit] {
            const int n = Stellen(einheit->currentIndex());
            if (n > 0 && groesse->text().size() > n) {
                groesse->setText(groesse->text().left(n));
                groesse->setModified(true);
            }
        });
    }
    Freigaben();
}

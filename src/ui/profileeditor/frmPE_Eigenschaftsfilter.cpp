// Page 17 of the profile editor: the filters by attributes, age, period and size. Each rule's
// switch frees the controls it governs; the size box takes digits only, as many as its unit
// allows.
#include "ui/profileeditor/frmPE.h"

#include "platform/Programmlog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr const char* kModul = "frmPE";

QString N(const char* basis, int i) {
    return QString("%1(%2)").arg(basis).arg(i);
}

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

void frmPE::Eigenschaftsfilter_Freigaben() {
    auto frei = [this](const QString& name, bool an) {
        if (QWidget* w = Steuerelement(name) ? Steuerelement(name) : findChild<QWidget*>(name))
            w->setEnabled(an);
    };
    auto an = [this](const QString& name) {
        auto* c = Steuer<QCheckBox>(name);
        return c && c->isChecked();
    };
    const int attribute[2][12] = {{2, 3, 4, 5, 6, 7, 8, 16, 18, 19, 20, 23},
                                  {9, 10, 11, 12, 13, 14, 15, 17, 21, 22, -1, -1}};
    for (int i = 0; i < 2; ++i) {
        const bool a = an(N("chkOptFilterAttribute", i));
        for (int b : attribute[i])
            if (b >= 0) frei(N("chkOptFilterAttribute", b), a);
        frei(N("cboFilterAttribute", i), a);
        const bool alter = an(N("chkOptFilterDatum", i));
        for (const QString& n : {N("cboFilterAlter", i), N("stbAlle", 11 + i), N("cboFilterAlterArt", i),
                                 N("cboFilterVergeichsdatum", i == 0 ? 3 : 1)})
            frei(n, alter);
        const bool zeitraum = an(N("chkOptFilterZeitraum", i));
        for (const QString& n :
             {N("cboFilterZeitraum", i), N("dtpAlle", i == 0 ? 2 : 4), N("dtpAlle", i == 0 ? 3 : 5),
              N("Label1", i == 0 ? 5 : 72), N("cboFilterVergeichsdatum", i == 0 ? 2 : 0)})
            frei(n, zeitraum);
    }
    const bool groesse = an("chkOptFilterGroesse");
    for (const char* n : {"cboFilterGroesse", "txtFilterGroesse", "cboFilterGroesseTyp"})
        frei(n, groesse);
}

void frmPE::Eigenschaftsfilter_Verbinden() {
    auto regel = [this](const QString& name) {
        if (auto* c = Steuer<QCheckBox>(name))
            connect(c, &QCheckBox::toggled, this, [this] {
                modMain::Gemeldet("chkOptFilter_Click", kModul, [this] { Eigenschaftsfilter_Freigaben(); });
            });
    };
    for (int i = 0; i < 2; ++i)
        for (const char* b : {"chkOptFilterAttribute", "chkOptFilterDatum", "chkOptFilterZeitraum"})
            regel(N(b, i));
    regel("chkOptFilterGroesse");
    auto* groesse = Steuer<QLineEdit>(PE_FELD(FilterDateien.Dateigroesse));
    auto* einheit = Steuer<QComboBox>(PE_FELD(FilterDateien.DateigroesseTyp));
    if (groesse && einheit) {
        new Groessenfilter(groesse, einheit);
        // Another unit: the typed number keeps as many digits as the unit allows.
        connect(einheit, &QComboBox::activated, this, [groesse, einheit] {
            const int n = Stellen(einheit->currentIndex());
            if (n > 0 && groesse->text().size() > n) {
                groesse->setText(groesse->text().left(n));
                groesse->setModified(true);
            }
        });
    }
    Eigenschaftsfilter_Freigaben();
}

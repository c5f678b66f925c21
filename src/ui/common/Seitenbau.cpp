#include "ui/common/Seitenbau.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/z_Translate.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using z_Translate::TL;

namespace {

// A page or frame with a column of controls takes a new one below the others; a grid's caller
// places it itself.
void Einfuegen(QWidget* eltern, QWidget* w) {
    if (auto* l = qobject_cast<QBoxLayout*>(eltern->layout())) l->addWidget(w);
}

} // namespace

Seitenbau::Seitenbau(std::function<void()> geaendert) : m_geaendert(std::move(geaendert)) {}

QWidget* Seitenbau::Seite(QWidget* eltern) const {
    auto* s = new QWidget(eltern);
    Dialogstil::Flaeche(s);
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(8);
    return s;
}

QVBoxLayout* Seitenbau::L(QWidget* w) {
    return static_cast<QVBoxLayout*>(w->layout());
}

void Seitenbau::Tag(QWidget* w, int nr) {
    w->setProperty("tlTag", QString("%1T-").arg(nr));
}

qxFrame* Seitenbau::Beschriftet(QWidget* eltern, int nr, const char* text) {
    auto* r = new qxFrame(eltern);
    r->SetCaption(Q(TL(nr, text)));
    Tag(r, nr);
    r->SetDisableAllControls(true);
    return r;
}

namespace {
// Room above a frame's contents for its caption in the desktop's font.
int Oben(const QWidget* r) {
    return QFontMetrics(r->font()).height() + 10;
}
} // namespace

qxFrame* Seitenbau::Rahmen(QWidget* eltern, int nr, const char* text, bool hilfe) const {
    qxFrame* r = Beschriftet(eltern, nr, text);
    r->SetShowHelpButton(hilfe);
    auto* l = new QVBoxLayout(r);
    l->setContentsMargins(10, Oben(r), 10, 8);
    l->setSpacing(4);
    Einfuegen(eltern, r);
    return r;
}

qxFrame* Seitenbau::Gitterrahmen(QWidget* eltern, int nr, const char* text, QGridLayout*& gitter) {
    qxFrame* r = Beschriftet(eltern, nr, text);
    gitter = new QGridLayout(r);
    gitter->setContentsMargins(10, Oben(r), 10, 8);
    gitter->setHorizontalSpacing(8);
    gitter->setVerticalSpacing(4);
    return r;
}

QCheckBox* Seitenbau::Haken(QWidget* eltern, const QString& name, int nr, const char* text,
                            bool meldet) const {
    auto* c = new QCheckBox(Q(TL(nr, text)), eltern);
    c->setObjectName(name);
    Tag(c, nr);
    if (meldet)
        QObject::connect(c, &QCheckBox::toggled, c, [f = m_geaendert] {
            if (f) f();
        });
    Einfuegen(eltern, c);
    return c;
}

void Seitenbau::Haken(QWidget* eltern, std::initializer_list<Hakentext> haken) const {
    for (const Hakentext& h : haken)
        Haken(eltern, h.Name, h.Nr, h.Text);
}

QRadioButton* Seitenbau::Option(QWidget* eltern, const QString& name, int nr, const char* text,
                                bool meldet) const {
    auto* o = new QRadioButton(Q(TL(nr, text)), eltern);
    o->setObjectName(name);
    Tag(o, nr);
    if (meldet)
        QObject::connect(o, &QRadioButton::toggled, o, [f = m_geaendert] {
            if (f) f();
        });
    Einfuegen(eltern, o);
    return o;
}

QLabel* Seitenbau::Text(QWidget* eltern, const QString& name, int nr, const char* text) const {
    auto* l = new QLabel(nr > 0 ? Q(TL(nr, text)) : QString::fromUtf8(text), eltern);
    l->setObjectName(name);
    if (nr > 0) Tag(l, nr);
    return l;
}

QLineEdit* Seitenbau::Feld(QWidget* eltern, const QString& name, int laenge) const {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(name);
    if (laenge > 0) e->setMaxLength(laenge);
    QObject::connect(e, &QLineEdit::textChanged, e, [f = m_geaendert] {
        if (f) f();
    });
    return e;
}

SpinTextbox* Seitenbau::Spin(QWidget* eltern, const QString& name, int min, int max, int wert) const {
    auto* s = new SpinTextbox(eltern);
    s->setObjectName(name);
    s->SetCaption("");
    s->SetMin(min), s->SetMax(max), s->SetValue(wert);
    // Room for the largest value and the arrows in the desktop's font.
    s->setFixedWidth(std::max(80, QFontMetrics(s->font()).horizontalAdvance(QString::number(max)) + 48));
    QObject::connect(s, &SpinTextbox::Change, s, [f = m_geaendert] {
        if (f) f();
    });
    return s;
}

QPushButton* Seitenbau::Knopf(QWidget* eltern, const QString& name, int nr, const char* text) const {
    auto* k = new QPushButton(nr > 0 ? Q(TL(nr, text)) : QString::fromUtf8(text), eltern);
    k->setObjectName(name);
    if (nr > 0) Tag(k, nr);
    k->setAutoDefault(false);
    return k;
}

QPushButton* Seitenbau::Symbolknopf(QWidget* eltern, const QString& name, const QString& symbol,
                                    const std::string& tipp) const {
    auto* k = new QPushButton(eltern);
    k->setObjectName(name);
    k->setIcon(QIcon::fromTheme(symbol));
    k->setToolTip(Q(tipp));
    k->setAutoDefault(false);
    return k;
}

QComboBox* Seitenbau::Liste(QWidget* eltern, const QString& name,
                            std::initializer_list<std::string> eintraege, bool meldet) const {
    auto* c = new QComboBox(eltern);
    c->setObjectName(name);
    for (const std::string& e : eintraege)
        c->addItem(Q(e));
    if (meldet)
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [f = m_geaendert] {
            if (f) f();
        });
    return c;
}

QHBoxLayout* Seitenbau::Zeile(QWidget* eltern, std::initializer_list<QWidget*> teile, bool dehnen) {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (QWidget* w : teile)
        h->addWidget(w);
    if (dehnen) h->addStretch(1);
    L(eltern)->addLayout(h);
    return h;
}

void Seitenbau::Ende(QWidget* seite) {
    L(seite)->addStretch(1);
}

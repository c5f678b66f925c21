/*
 * Takes apart an editor page's form so that a caller can lay out its controls anew. The
 * constructor remembers the form's field widgets, a lookup marks the control it finds as placed,
 * and closing the page moves the unmarked rest into a new form below. Closing must therefore
 * follow the caller's own placing.
 */
#include "ui/profileeditor/pages/PEAnordnung.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/z_Translate.h"
#include "ui/common/Seitenbau.h"
#include "ui/profileeditor/frmPE.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QVBoxLayout>

namespace PESeiten {

QWidget* AusFormNehmen(QFormLayout* form, QWidget* w) {
    if (!w) return nullptr;
    int zeile = -1;
    QFormLayout::ItemRole rolle;
    form->getWidgetPosition(w, &zeile, &rolle);
    // A widget outside the form comes back untouched, so a second call changes nothing.
    if (zeile < 0) return w;
    // takeRow only detaches the row: the layout items now belong to this function, and deleting an
    // item leaves its widget alive.
    const QFormLayout::TakeRowResult r = form->takeRow(zeile);
    if (r.labelItem) {
        delete r.labelItem->widget();
        delete r.labelItem;
    }
    delete r.fieldItem;
    return w;
}

Seitenanordnung::Seitenanordnung(frmPE& pe, QWidget* seite) : m_pe(pe), m_seite(seite) {
    auto* form = qobject_cast<QFormLayout*>(m_seite->layout());
    std::vector<QWidget*> beschriftungen;
    for (int r = 0; form && r < form->rowCount(); ++r) {
        if (QLayoutItem* l = form->itemAt(r, QFormLayout::LabelRole); l && l->widget())
            beschriftungen.push_back(l->widget());
        for (const auto rolle : {QFormLayout::FieldRole, QFormLayout::SpanningRole})
            if (QLayoutItem* f = form->itemAt(r, rolle); f && f->widget()) m_offen.push_back(f->widget());
    }
    // Qt accepts one layout per widget, so the form goes before the new column is made; its
    // widgets survive as children of the page.
    delete form;
    for (QWidget* w : beschriftungen)
        delete w;
    m_haupt = new QVBoxLayout(m_seite);
}

QWidget* Seitenanordnung::NimmWidget(const QString& name, int textnr, const char* text) {
    return Platzieren(m_pe.Steuerelement(name), textnr, text);
}

QWidget* Seitenanordnung::NimmFeld(PEBindung::Feld f, int64_t i, int textnr, const char* text) {
    return Platzieren(m_pe.Steuerelement(f, i), textnr, text);
}

QWidget* Seitenanordnung::NimmPartnerWidget(PEBindung::Feld f, int textnr, const char* text) {
    return Platzieren(m_pe.Partner(f), textnr, text);
}

QWidget* Seitenanordnung::Platzieren(QWidget* w, int textnr, const char* text) {
    if (!w) return nullptr;
    m_platziert.insert(w);
    if (text) {
        const QString t = QString::fromStdString(z_Translate::TL(textnr, text));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t), Seitenbau::Tag(w, textnr);
        else if (auto* f = qobject_cast<qxFrame*>(w))
            f->SetCaption(t), Seitenbau::Tag(w, textnr);
    }
    return w;
}

QVBoxLayout* Seitenanordnung::Spalte(QWidget* rahmen) {
    auto* l = new QVBoxLayout(rahmen);
    const int h = rahmen->fontMetrics().height();
    // With a font height of 16 the sides get 12, the top 24 and the bottom 8 pixels.
    l->setContentsMargins(h / 2 + 4, h + h / 2, h / 2 + 4, h / 2);
    l->setSpacing(h / 3);
    return l;
}

QWidget* Seitenanordnung::Fertig() {
    QFormLayout* rest = nullptr;
    for (QWidget* w : m_offen) {
        // Only pointers are compared, so a control the caller placed and then deleted is not
        // touched here.
        if (m_platziert.count(w)) continue;
        if (!rest) rest = new QFormLayout, m_haupt->addLayout(rest);
        rest->addRow(w);
    }
    m_haupt->addStretch(1);
    return m_seite;
}

} // namespace PESeiten

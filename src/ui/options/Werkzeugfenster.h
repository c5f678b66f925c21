#pragma once
// What the tool windows (update, export, import, speed test) build their controls with: a group
// frame with a grid inside, buttons and labels with their text number as translation tag.
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/z_Translate.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/z_Controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace werkzeugfenster {

using ::Q;
inline std::string S(const QString& s) {
    return s.toStdString();
}

// Names a control: "name" or, with an index, "name(index)".
template <class W> W* Benannt(W* w, const QString& name, int index = -1) {
    if (index < 0)
        w->setObjectName(name);
    else
        z_Controls::Indexiert(w, name, index);
    return w;
}

inline qxFrame* Rahmen(QWidget* parent, const QString& name, int index, int nummer, const char* text,
                       QGridLayout*& grid) {
    auto* f = Benannt(new qxFrame(parent), name, index);
    f->SetCaption(Q(z_Translate::TL(nummer, text)));
    f->setProperty("tlTag", QString("%1T-").arg(nummer));
    f->SetDisableAllControls(true);
    grid = new QGridLayout(f);
    grid->setContentsMargins(10, 26, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    return f;
}

inline QPushButton* Knopf(QWidget* parent, const QString& name, int nummer, const char* text,
                          int index = -1) {
    auto* k =
        Benannt(new QPushButton(nummer ? Q(z_Translate::TL(nummer, text)) : QString::fromUtf8(text), parent),
                name, index);
    if (nummer) k->setProperty("tlTag", QString("%1T-").arg(nummer));
    k->setAutoDefault(false);
    return k;
}

inline QLabel* Beschriftung(QWidget* parent, const QString& name, int index, int nummer, const char* text) {
    auto* l = Benannt(new QLabel(nummer ? Q(z_Translate::TL(nummer, text)) : QString::fromUtf8(text), parent),
                      name, index);
    if (nummer) l->setProperty("tlTag", QString("%1T-").arg(nummer));
    return l;
}

inline QCheckBox* Haken(QWidget* parent, const QString& name, int nummer, const char* text, int index = -1) {
    auto* c = Benannt(new QCheckBox(Q(z_Translate::TL(nummer, text)), parent), name, index);
    c->setProperty("tlTag", QString("%1T-").arg(nummer));
    return c;
}

inline void Tooltip(QWidget* w, int nummer, const char* text) {
    w->setToolTip(Q(z_Translate::TL(nummer, text)));
    const QString tag = w->property("tlTag").toString();
    const QString vorne = tag.isEmpty() ? QString("-") : tag.section('T', 0, 0);
    w->setProperty("tlTag", QString("%1T%2").arg(vorne).arg(nummer));
}

// A frame takes the size its contents need at least (a frame's own size hint knows nothing of
// its grid).
inline void Mindestgroessen(QWidget* fenster) {
    for (auto* f : fenster->findChildren<qxFrame*>())
        if (f->layout()) f->setMinimumSize(f->layout()->minimumSize());
}

} // namespace werkzeugfenster

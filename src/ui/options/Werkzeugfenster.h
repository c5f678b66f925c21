#pragma once
// What the tool windows (update, export, import, speed test) build their controls with: the
// dialogs' page builder, with the tool windows' names "name(index)" and frames with a grid inside.
#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/z_Translate.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/z_Controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace werkzeugfenster {

using ::Q;
using ::S;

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
    return Benannt(Seitenbau::Gitterrahmen(parent, nummer, text, grid), name, index);
}

inline QPushButton* Knopf(QWidget* parent, const QString& name, int nummer, const char* text,
                          int index = -1) {
    return Benannt(Seitenbau().Knopf(parent, name, nummer, text), name, index);
}

inline QLabel* Beschriftung(QWidget* parent, const QString& name, int index, int nummer, const char* text) {
    return Benannt(Seitenbau().Text(parent, name, nummer, text), name, index);
}

inline QCheckBox* Haken(QWidget* parent, const QString& name, int nummer, const char* text, int index = -1) {
    return Benannt(Seitenbau().Haken(parent, name, nummer, text, false), name, index);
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

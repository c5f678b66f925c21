#pragma once
// The values of a run host's progress pane, checked whole.
#include "controls/layout/qxFrame/qxFrame.h"
#include "ui/common/Fortschrittsanzeige.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace testsupport {

// Every value of the pane shows its whole text: as wide as its text, inside its frame, clear of
// what follows it on its row; and the frames lie inside the page.
inline void WerteGanz(const Fortschrittsanzeige& pane) {
    for (const QLabel* wert : pane.lblVorgangInfo) {
        const QWidget* rahmen = wert->parentWidget();
        SCOPED_TRACE(wert->objectName().toStdString() + " \"" + wert->text().toStdString() + "\"");
        EXPECT_GE(wert->width(), wert->sizeHint().width());
        EXPECT_GE(wert->width(), wert->fontMetrics().horizontalAdvance(wert->text()));
        EXPECT_GE(wert->x(), 0);
        EXPECT_LE(wert->x() + wert->width(), rahmen->width());
        for (const QWidget* w : rahmen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != wert && !w->isHidden() && w->y() == wert->y() && w->x() > wert->x()) {
                EXPECT_GE(w->x(), wert->x() + wert->width()) << w->objectName().toStdString();
            }
        }
    }
    for (const qxFrame* f : pane.fraFortschritt) EXPECT_LE(f->x() + f->width(), pane.picVorgang->width());
}

} // namespace testsupport

#pragma once
// The values of a run host's progress pane, checked whole.
#include "controls/layout/qxFrame/qxFrame.h"
#include "ui/common/Fortschrittsanzeige.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace testsupport {

// Every value of the pane shows its whole text: as wide as its text, inside its frame, clear of
// what follows it on its row; the only value of a row (a path, a message) fits its place, shortened
// in its middle where it must be, with its whole text in its tip. The frames lie inside the page.
inline void WerteGanz(const Fortschrittsanzeige& pane) {
    for (size_t i = 0; i < pane.lblVorgangInfo.size(); ++i) {
        const QLabel* wert = pane.lblVorgangInfo[i];
        const QWidget* rahmen = wert->parentWidget();
        const QString ganz = pane.Werte->Text(static_cast<int>(i));
        SCOPED_TRACE(wert->objectName().toStdString() + " \"" + ganz.toStdString() + "\"");
        if (wert->property("kuerzen").toBool()) {
            EXPECT_LE(wert->fontMetrics().horizontalAdvance(wert->text()), wert->contentsRect().width());
            if (wert->text() == ganz) {
                EXPECT_TRUE(wert->toolTip().isEmpty());
            } else {
                EXPECT_TRUE(wert->text().contains(QChar(0x2026))) << wert->text().toStdString();
                EXPECT_EQ(wert->toolTip(), ganz);
            }
        } else {
            EXPECT_EQ(wert->text(), ganz);
            EXPECT_GE(wert->width(), wert->sizeHint().width());
            EXPECT_GE(wert->width(), wert->fontMetrics().horizontalAdvance(wert->text()));
        }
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

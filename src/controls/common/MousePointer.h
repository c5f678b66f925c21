#pragma once
// The mouse pointer kinds of the control libraries' MousePointer properties as cursor shapes.
#include <QPixmap>
#include <Qt>

class QWidget;

namespace qxControls {

// 0 default, 1 arrow, 2 cross, 3 I-beam, 5/15 size all, 6 NE-SW, 7 N-S, 8 NW-SE, 9 W-E, 10 up
// arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and question mark; any other
// kind gives the arrow.
Qt::CursorShape MousePointerShape(int pointer);
// Gives the widget the cursor of the pointer kind: 0 the default, 99 the custom picture (the
// default while there is none).
void ApplyMousePointer(QWidget* widget, int pointer, const QPixmap& icon);

// The MousePointer and MouseIcon properties of a control: the pointer kind and the custom
// picture, given to the control's cursor whenever either changes.
class PointerProperty {
  public:
    int Pointer() const { return m_Pointer; }
    QPixmap Icon() const { return m_Icon; }
    void SetPointer(QWidget* control, int pointer);
    void SetIcon(QWidget* control, const QPixmap& icon);

  private:
    int m_Pointer = 0;
    QPixmap m_Icon;
};

} // namespace qxControls

/*
 * Maps pointer kinds to Qt cursors and applies them to a widget; PointerProperty keeps kind and
 * picture and reapplies both whenever either is set.
 */
#include "controls/common/MousePointer.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>

namespace qxControls {

Qt::CursorShape MousePointerShape(int pointer) {
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

void ApplyMousePointer(QWidget* widget, int pointer, const QPixmap& icon) {
    // Unsetting lets the widget inherit its parent's cursor, unlike kind 1, which forces the
    // arrow.
    if (pointer == 0 || (pointer == 99 && icon.isNull())) widget->unsetCursor();
    else if (pointer == 99) widget->setCursor(QCursor(icon));
    else widget->setCursor(MousePointerShape(pointer));
}

void PointerProperty::SetPointer(QWidget* control, int pointer) {
    m_Pointer = pointer;
    ApplyMousePointer(control, m_Pointer, m_Icon);
}

void PointerProperty::SetIcon(QWidget* control, const QPixmap& icon) {
    // The picture is kept even while the kind is not 99 and takes effect once it is, so the two
    // setters may be called in either order.
    m_Icon = icon;
    ApplyMousePointer(control, m_Pointer, m_Icon);
}

} // namespace qxControls

#include "controls/common/OleColor.h"

#include <QApplication>
#include <QPalette>

namespace qxControls::OleColor {
namespace {

constexpr quint32 kSys = 0x80000000u;

QColor SystemColour(quint32 index, bool& ok) {
    const QPalette pal = QApplication::palette();
    ok = true;
    switch (index) {
    case 0:
        return pal.color(QPalette::Button); // scroll bar
    case 1:
        return pal.color(QPalette::Window); // desktop
    case 2:
    case 27:
    case 13:
    case 29:
        return pal.color(QPalette::Highlight);
    case 3:
    case 28:
        return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 4:
    case 10:
    case 11:
    case 30:
        return pal.color(QPalette::Window);
    case 5:
        return pal.color(QPalette::Base);
    case 6:
        return pal.color(QPalette::Shadow);
    case 7:
        return pal.color(QPalette::WindowText);
    case 8:
        return pal.color(QPalette::Text);
    case 9:
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 12:
        return pal.color(QPalette::Dark);
    case 15:
        return pal.color(QPalette::Button);
    case 16:
        return pal.color(QPalette::Dark);
    case 17:
        return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 18:
        return pal.color(QPalette::ButtonText);
    case 19:
        return pal.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20:
        return pal.color(QPalette::Light);
    case 21:
        return pal.color(QPalette::Shadow);
    case 22:
        return pal.color(QPalette::Midlight);
    case 23:
        return pal.color(QPalette::ToolTipText);
    case 24:
        return pal.color(QPalette::ToolTipBase);
    case 26:
        return pal.color(QPalette::Link);
    default:
        ok = false;
        return {};
    }
}

} // namespace

quint32 TranslateColor(quint32 c) {
    if ((c & 0xFF000000u) == 0) return c;
    if ((c & 0xFF000000u) == kSys) {
        bool ok = false;
        const QColor q = SystemColour(c & 0x00FFFFFFu, ok);
        if (ok)
            return static_cast<quint32>(q.red()) | static_cast<quint32>(q.green()) << 8 |
                   static_cast<quint32>(q.blue()) << 16;
    }
    return 0xFFFFFFFFu;
}

QColor ToQColor(quint32 c) {
    const quint32 t = TranslateColor(c);
    return QColor(int(t & 0xFF), int((t >> 8) & 0xFF), int((t >> 16) & 0xFF));
}

} // namespace qxControls::OleColor

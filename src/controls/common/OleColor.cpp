#include "controls/common/OleColor.h"

#include <QApplication>
#include <QPalette>

#include <iterator>

namespace qxControls::OleColor {
namespace {

constexpr quint32 kSys = 0x80000000u;

// The palette colour of each system colour index (NoRole: none).
struct Systemfarbe {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr QPalette::ColorGroup kCur = QPalette::Current, kInactive = QPalette::Inactive;
constexpr Systemfarbe kSystemfarben[] = {
    {kCur, QPalette::Button},                   // 0 scroll bar
    {kCur, QPalette::Window},                   // 1 desktop
    {kCur, QPalette::Highlight},                // 2 active caption
    {kInactive, QPalette::Highlight},           // 3 inactive caption
    {kCur, QPalette::Window},                   // 4 menu
    {kCur, QPalette::Base},                     // 5 window
    {kCur, QPalette::Shadow},                   // 6 window frame
    {kCur, QPalette::WindowText},               // 7 menu text
    {kCur, QPalette::Text},                     // 8 window text
    {kCur, QPalette::HighlightedText},          // 9 caption text
    {kCur, QPalette::Window},                   // 10 active border
    {kCur, QPalette::Window},                   // 11 inactive border
    {kCur, QPalette::Dark},                     // 12 application workspace
    {kCur, QPalette::Highlight},                // 13 highlight
    {kCur, QPalette::HighlightedText},          // 14 highlighted text
    {kCur, QPalette::Button},                   // 15 button face
    {kCur, QPalette::Dark},                     // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText}, // 17 grey text
    {kCur, QPalette::ButtonText},               // 18 button text
    {kInactive, QPalette::HighlightedText},     // 19 inactive caption text
    {kCur, QPalette::Light},                    // 20 button highlight
    {kCur, QPalette::Shadow},                   // 21 3-D dark shadow
    {kCur, QPalette::Midlight},                 // 22 3-D light
    {kCur, QPalette::ToolTipText},              // 23 tool tip text
    {kCur, QPalette::ToolTipBase},              // 24 tool tip
    {kCur, QPalette::NoRole},                   // 25
    {kCur, QPalette::Link},                     // 26 hot-tracked item
    {kCur, QPalette::Highlight},                // 27 active caption gradient
    {kInactive, QPalette::Highlight},           // 28 inactive caption gradient
    {kCur, QPalette::Highlight},                // 29 menu highlight
    {kCur, QPalette::Window},                   // 30 menu bar
};

QColor SystemColour(quint32 index, bool& ok) {
    ok = index < std::size(kSystemfarben) && kSystemfarben[index].role != QPalette::NoRole;
    if (!ok) return {};
    return QApplication::palette().color(kSystemfarben[index].group, kSystemfarben[index].role);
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

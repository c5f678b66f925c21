#pragma once
// OLE colours of the control libraries: 0x00BBGGRR, or a system colour 0x80000000 + index, which
// is taken from the application palette.
#include <QColor>

namespace qxControls::OleColor {

// The colour as 0x00BBGGRR; 0xFFFFFFFF when it cannot be translated.
quint32 TranslateColor(quint32 c);
QColor ToQColor(quint32 c);

} // namespace qxControls::OleColor

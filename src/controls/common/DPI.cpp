/*
 * Derives scale factors and twips per pixel from the ratio of physical to logical width. The
 * calculating functions take plain widths; the Get functions feed them the primary screen through
 * ScreenWidths.
 */
#include "controls/common/DPI.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace qxControls::DPI {
namespace {
double Ratio(long physicalWidth, long logicalWidth) {
    // A width of zero or less counts as unscaled, which also avoids a division by zero.
    return logicalWidth > 0 && physicalWidth > 0 ? static_cast<double>(physicalWidth) / logicalWidth : 1.0;
}

void ScreenWidths(long& physical, long& logical) {
    // Without an application or a usable screen, 1 to 1 remains, giving factor 1.0 and 15 twips.
    physical = logical = 1;
    const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen || screen->geometry().width() <= 0) return;
    logical = screen->geometry().width();
    physical = std::lrint(logical * screen->devicePixelRatio());
}
} // namespace

double DpiFactor(long physicalWidth, long logicalWidth) {
    return std::nearbyint(Ratio(physicalWidth, logicalWidth) * 10.0) / 10.0;
}

long CorrectedTwipsPerPixel(long physicalWidth, long logicalWidth) {
    // Uses the unrounded ratio: 1.75 gives 9, whereas the rounded factor 1.8 would give 8.
    return std::lrint(1440.0 / (Ratio(physicalWidth, logicalWidth) * 96.0));
}

bool IsScalingVersion(int major, int minor) {
    return (major == 6 && minor == 2) || major >= 10;
}

double GetDpiFactor() {
    long p, l;
    ScreenWidths(p, l);
    return DpiFactor(p, l);
}

long GetCorrectedTwipsPerPixel() {
    long p, l;
    ScreenWidths(p, l);
    return CorrectedTwipsPerPixel(p, l);
}

long LogicalTwipsPerPixel() {
    const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    const double dpi = screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
    return std::lrint(1440.0 / dpi);
}

bool IsScalingWindowsVersion() {
    return true;
}

} // namespace qxControls::DPI

#include "ui/common/Fensterposition.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "platform/z_INI.h"

namespace Fensterposition {
namespace {

double Dpi(bool vertikal) {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return 96.0;
    return vertikal ? s->logicalDotsPerInchY() : s->logicalDotsPerInchX();
}

long Zahl(const std::string& text, long vorgabe) {
    try {
        size_t ende = 0;
        const long v = std::stol(text, &ende);
        return ende == text.size() ? v : vorgabe;
    } catch (const std::exception&) {
        return vorgabe;
    }
}

} // namespace

// std::nearbyint rounds half to even in the default rounding mode.
long PixelZuTwips(int pixel, bool vertikal) {
    return static_cast<long>(std::nearbyint(pixel * 1440.0 / Dpi(vertikal)));
}
int TwipsZuPixel(long twips, bool vertikal) {
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) * Dpi(vertikal) / 1440.0));
}

void Lesen(QWidget* fenster, const std::string& iniDatei, const std::string& section, const std::string& prefix) {
    if (!fenster) return;
    const QScreen* screen = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    const QRect flaeche = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    auto wert = [&](const char* key, long vorgabe) {
        if (iniDatei.empty()) return vorgabe;
        return Zahl(z_INI::ProfileGetItemW(section, prefix + key, std::to_string(vorgabe), iniDatei), vorgabe);
    };
    const QSize jetzt = fenster->size();
    const int w = std::max(1, TwipsZuPixel(wert("W", PixelZuTwips(jetzt.width())), false));
    const int h = std::max(1, TwipsZuPixel(wert("H", PixelZuTwips(jetzt.height(), true)), true));
    const QPoint mitte = flaeche.center() - QPoint(w / 2, h / 2);
    int l = TwipsZuPixel(wert("L", PixelZuTwips(mitte.x())), false);
    int t = TwipsZuPixel(wert("T", PixelZuTwips(mitte.y(), true)), true);
    // A corner on no screen (or left or above the desktop) moves the window to 0, 0.
    bool aufSchirm = false;
    for (const QScreen* s : QGuiApplication::screens())
        if (s->geometry().contains(QPoint(l, t))) aufSchirm = true;
    if (!aufSchirm || l < 0 || t < 0) l = t = 0;
    fenster->setWindowState(fenster->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    fenster->resize(w, h);
    fenster->move(l, t);
}

void Schreiben(const QWidget* fenster, const std::string& iniDatei, const std::string& section,
               const std::string& prefix) {
    if (!fenster || iniDatei.empty()) return;
    const QRect r = fenster->isMaximized() || fenster->isMinimized() ? fenster->normalGeometry()
                                                                       : QRect(fenster->pos(), fenster->size());
    z_INI::ProfileSaveItemW(section, prefix + "W", std::to_string(PixelZuTwips(r.width())), iniDatei);
    z_INI::ProfileSaveItemW(section, prefix + "H", std::to_string(PixelZuTwips(r.height(), true)), iniDatei);
    z_INI::ProfileSaveItemW(section, prefix + "L", std::to_string(PixelZuTwips(r.x())), iniDatei);
    z_INI::ProfileSaveItemW(section, prefix + "T", std::to_string(PixelZuTwips(r.y(), true)), iniDatei);
}

} // namespace Fensterposition

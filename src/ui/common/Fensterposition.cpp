#include "ui/common/Fensterposition.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/z_INI.h"
#include "ui/common/Twips.h"

namespace Fensterposition {
namespace {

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

void Lesen(QWidget* fenster, const std::string& iniDatei, const std::string& section, const std::string& prefix) {
    Lesen(fenster, iniDatei, section, Schluessel{prefix + "W", prefix + "H", prefix + "L", prefix + "T"});
}

void Schreiben(const QWidget* fenster, const std::string& iniDatei, const std::string& section,
               const std::string& prefix) {
    Schreiben(fenster, iniDatei, section, Schluessel{prefix + "W", prefix + "H", prefix + "L", prefix + "T"});
}

void Lesen(QWidget* fenster, const std::string& iniDatei, const std::string& section, const Schluessel& k) {
    if (!fenster) return;
    const QScreen* screen = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    const QRect flaeche = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    auto wert = [&](const std::string& key, long vorgabe) {
        if (iniDatei.empty()) return vorgabe;
        return Zahl(z_INI::ProfileGetItemW(section, key, std::to_string(vorgabe), iniDatei), vorgabe);
    };
    const QSize jetzt = fenster->size();
    const int w = std::max(
        1, Twips::ZuPixelX(wert(k.W, k.BreiteVorgabe ? k.BreiteVorgabe : Twips::AusPixelX(jetzt.width(), fenster)), fenster));
    const int h = std::max(
        1, Twips::ZuPixelY(wert(k.H, k.HoeheVorgabe ? k.HoeheVorgabe : Twips::AusPixelY(jetzt.height(), fenster)), fenster));
    const QSize mass = k.BreiteVorgabe || k.HoeheVorgabe ? jetzt : QSize(w, h);
    const QPoint mitte = flaeche.center() - QPoint(mass.width() / 2, mass.height() / 2);
    int l = Twips::ZuPixelX(wert(k.L, Twips::AusPixelX(mitte.x(), fenster)), fenster);
    int t = Twips::ZuPixelY(wert(k.T, Twips::AusPixelY(mitte.y(), fenster)), fenster);
    // A corner on no screen (or left or above the desktop) moves the window to 0, 0.
    bool aufSchirm = false;
    for (const QScreen* s : QGuiApplication::screens())
        if (s->geometry().contains(QPoint(l, t))) aufSchirm = true;
    if (!aufSchirm || l < 0 || t < 0) l = t = 0;
    fenster->setWindowState(fenster->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    fenster->resize(w, h);
    fenster->move(l, t);
}

void Schreiben(const QWidget* fenster, const std::string& iniDatei, const std::string& section, const Schluessel& k) {
    if (!fenster || iniDatei.empty()) return;
    const QRect r = fenster->isMaximized() || fenster->isMinimized() ? fenster->normalGeometry()
                                                                       : QRect(fenster->pos(), fenster->size());
    z_INI::ProfileSaveItemW(section, k.W, std::to_string(Twips::AusPixelX(r.width(), fenster)), iniDatei);
    z_INI::ProfileSaveItemW(section, k.H, std::to_string(Twips::AusPixelY(r.height(), fenster)), iniDatei);
    z_INI::ProfileSaveItemW(section, k.L, std::to_string(Twips::AusPixelX(r.x(), fenster)), iniDatei);
    z_INI::ProfileSaveItemW(section, k.T, std::to_string(Twips::AusPixelY(r.y(), fenster)), iniDatei);
}

} // namespace Fensterposition

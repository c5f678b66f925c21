#include "ui/common/Offscreen.h"
#include "ui/common/Dialogstil.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace Offscreen {
namespace {
// The offscreen platform warns about every window feature it lacks; in a terminal that is noise.
void Meldungen(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith("This plugin does not support")) return;
    fprintf(stderr, "%s\n", qPrintable(text));
}
} // namespace

bool HatDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void Vorbereiten() {
    if (!HatDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") qInstallMessageHandler(Meldungen);
}

std::unique_ptr<QApplication> Anwendung() {
    if (QCoreApplication::instance()) return nullptr;
    Vorbereiten();
    // QApplication keeps argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "tolvane";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    Dialogstil::Rollbalken();
    return app;
}
} // namespace Offscreen

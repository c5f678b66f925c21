#include "ui/runsupport/Skriptfenster.h"

#include "runsupport/ExterneAktionen.h"
#include "ui/common/Unicode.h"

#include <QApplication>
#include <QThread>

#include <memory>
#include <string>

namespace Skriptfenster {

namespace {

// Runs `f` on the window thread: directly there, else queued there while this thread waits.
template <class F> auto AmFenster(F f) {
    using R = decltype(f());
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return f();
    R r{};
    QMetaObject::invokeMethod(app, [&] { r = f(); }, Qt::BlockingQueuedConnection);
    return r;
}

} // namespace

void DialogeImFenster() {
    auto d = std::make_shared<Skriptdialoge>();
    d->MsgBox = [](const std::string& text, int knoepfe, const std::string& titel) {
        return AmFenster([&] { return Unicode::MsgBoxW(text, knoepfe, titel); });
    };
    d->InputBox = [](const std::string& text, const std::string& titel, const std::string& vorgabe) {
        return AmFenster([&] { return Unicode::InputBoxW(text, titel, vorgabe); });
    };
    modExtern::SetSkriptdialoge(std::move(d));
}

} // namespace Skriptfenster

// Scripts before and after a profile: JavaScript in a fresh QJSEngine per script, so that nothing
// of an earlier script (its main(), its ExitCode) is left behind. This file is the script module
// (libtolvane_skript.so), which the run support opens with the first script (Skriptmodul.cpp): the
// program starts without Qt Qml.
#include "runsupport/ExterneAktionen.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

std::string Text(const QString& s) {
    return s.toStdString();
}

// "number - description (Line: l, Column: c, source)" for an error value of the engine.
std::string Fehlertext(const QJSValue& fehler) {
    const int zeile = fehler.property(QStringLiteral("lineNumber")).toInt();
    std::string name = Text(fehler.property(QStringLiteral("name")).toString());
    std::string text = Text(fehler.property(QStringLiteral("message")).toString());
    if (text.empty()) text = Text(fehler.toString());
    return "1 - " + (name.empty() ? text : name + ": " + text) + " (Line: " + std::to_string(zeile) +
           ", Column: 0)";
}

class JsMaschine : public Skriptschicht {
  public:
    bool Ausfuehren(const std::string& text, long limitMs, std::string& exitCode,
                    std::string& fehler) override {
        exitCode.clear();
        fehler.clear();
        // The engine needs an application object; the program has one, a bare tool gets one here.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "tolvane";
            static char* argv[] = {name, nullptr};
            static QCoreApplication* app = new QCoreApplication(argc, argv);
            (void)app;
        }
        QJSEngine engine;
        engine.installExtensions(QJSEngine::ConsoleExtension);

        // The time limit interrupts the engine from a watch thread.
        std::mutex m;
        std::condition_variable cv;
        bool fertig = false, abgelaufen = false;
        std::thread waechter;
        if (limitMs >= 0) {
            waechter = std::thread([&] {
                std::unique_lock lock(m);
                if (!cv.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return fertig; })) {
                    abgelaufen = true;
                    engine.setInterrupted(true);
                }
            });
        }
        auto ende = [&] {
            if (waechter.joinable()) {
                {
                    std::lock_guard lock(m);
                    fertig = true;
                }
                cv.notify_all();
                waechter.join();
            }
        };

        bool ok = true;
        QJSValue ergebnis = engine.evaluate(QString::fromStdString(text), QStringLiteral("skript"));
        if (ergebnis.isError() || engine.hasError()) {
            ok = false;
        } else {
            QJSValue main = engine.globalObject().property(QStringLiteral("main"));
            if (main.isCallable()) {
                ergebnis = main.call();
                ok = !ergebnis.isError() && !engine.hasError();
            }
        }
        if (!ok && engine.hasError()) ergebnis = engine.catchError();
        ende();
        if (abgelaufen) {
            fehler = "1 - Das Skript wurde nach " + std::to_string(limitMs / 1000) +
                     " Sekunde(n) beendet (Line: 0, Column: 0)";
            return false;
        }
        if (!ok) {
            fehler = Fehlertext(ergebnis);
            return false;
        }
        const QJSValue code = engine.globalObject().property(QStringLiteral("ExitCode"));
        if (!code.isUndefined() && !code.isNull()) exitCode = Text(code.toString());
        return true;
    }
};

} // namespace

// The module's one entry; the same contract as Skriptschicht::Ausfuehren.
extern "C" __attribute__((visibility("default"))) bool
tolvane_skript_ausfuehren(const std::string& text, long limitMs, std::string& exitCode, std::string& fehler) {
    JsMaschine maschine;
    return maschine.Ausfuehren(text, limitMs, exitCode, fehler);
}

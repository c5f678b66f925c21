// Scripts before and after a profile: JavaScript in a fresh QJSEngine per script, so that nothing
// of an earlier script (its main(), its ExitCode) is left behind. This file is the script module
// (libtolvane_skript.so), which the run support opens with the first script (Skriptmodul.cpp): the
// program starts without Qt Qml.
#include "runsupport/ExterneAktionen.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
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

// The boxes of the script's host, for the engine: MsgBox and InputBox call them on the
// script's thread.
class Dialoge : public QObject {
    Q_OBJECT
  public:
    explicit Dialoge(const Skriptdialoge& d) : d_(d) {}
    Q_INVOKABLE int MsgBox(const QString& text, int knoepfe, const QString& titel) const {
        return d_.MsgBox ? d_.MsgBox(Text(text), knoepfe, Text(titel)) : 1;
    }
    Q_INVOKABLE QString InputBox(const QString& text, const QString& titel, const QString& vorgabe) const {
        return d_.InputBox ? QString::fromStdString(d_.InputBox(Text(text), Text(titel), Text(vorgabe))) : QString();
    }

  private:
    const Skriptdialoge& d_;
};

// The script's view of the boxes: VBScript's names, arguments and constants.
constexpr const char* kDialogfunktionen = R"(
var vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;
function MsgBox(text, buttons, title) {
    return __dialoge.MsgBox(text === undefined ? "" : String(text), buttons === undefined ? 0 : Number(buttons) | 0,
                            title === undefined ? "" : String(title));
}
function InputBox(text, title, vorgabe) {
    return __dialoge.InputBox(text === undefined ? "" : String(text), title === undefined ? "" : String(title),
                              vorgabe === undefined ? "" : String(vorgabe));
}
)";

class JsMaschine : public Skriptschicht {
  public:
    using Skriptschicht::Ausfuehren;
    bool Ausfuehren(const std::string& text, long limitMs, const Skriptdialoge* dialoge, std::string& exitCode,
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
        // The boxes, where the host gives them; the engine does not own the object.
        std::unique_ptr<Dialoge> boxen;
        if (dialoge) {
            boxen = std::make_unique<Dialoge>(*dialoge);
            QJSEngine::setObjectOwnership(boxen.get(), QJSEngine::CppOwnership);
            engine.globalObject().setProperty(QStringLiteral("__dialoge"), engine.newQObject(boxen.get()));
            engine.evaluate(QString::fromUtf8(kDialogfunktionen), QStringLiteral("dialoge"));
        }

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
extern "C" __attribute__((visibility("default"))) bool tolvane_skript_starten(const std::string& text, long limitMs,
                                                                              const Skriptdialoge* dialoge,
                                                                              std::string& exitCode,
                                                                              std::string& fehler) {
    JsMaschine maschine;
    return maschine.Ausfuehren(text, limitMs, dialoge, exitCode, fehler);
}

#include "Skriptmaschine.moc"

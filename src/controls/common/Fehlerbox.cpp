/*
 * Turns a caught exception into a numbered error text and delivers it to an installed handler, to
 * standard error or to a modal box, in that order of preference. The handler is shared by all
 * threads and guarded by g_mutex.
 */
#include "controls/common/Fehlerbox.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <mutex>
#include <new>
#include <stdexcept>

namespace qxControls {

ControlError ControlError::From(const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    // The casts look at the dynamic type, so the exception must be caught by reference; a copy
    // sliced to std::exception would end up as 5.
    if (dynamic_cast<const std::overflow_error*>(&e)) return {6, text};
    if (dynamic_cast<const std::bad_alloc*>(&e)) return {7, text};
    if (dynamic_cast<const std::out_of_range*>(&e) || dynamic_cast<const std::invalid_argument*>(&e))
        return {380, text};
    return {5, text};
}

namespace modMain {
namespace {
std::mutex g_mutex;
std::function<void(const QString&, const QString&)> g_handler;
} // namespace

QString ErrorBoxText(const QString& procedure, int statement, const ControlError& error,
                     const QStringList& extras, bool withValues) {
    QString text = procedure + ", Line: " + QString::number(statement) +
                   ", Err: " + QString::number(error.Number) + " - " + error.Description;
    if (withValues) {
        QString e;
        // Each value brings its own leading comma, so a and b give " (, a, b)" and an empty list
        // gives " ()".
        for (const QString& v : extras)
            e += ", " + v;
        text += " (" + e + ")";
    }
    return text;
}

void ShowErrorBox(const QString& procedure, const QString& controlName, int statement,
                  const ControlError& error, const QStringList& extras, bool withValues) {
    const QString text = ErrorBoxText(procedure, statement, error, extras, withValues);
    std::function<void(const QString&, const QString&)> handler;
    {
        // The handler is copied under the lock and called after its release, so it may itself call
        // SetErrorBoxHandler without a deadlock.
        std::lock_guard lock(g_mutex);
        handler = g_handler;
    }
    if (handler) {
        handler(controlName, text);
    } else if (!qApp || QGuiApplication::platformName() == "offscreen" ||
               QGuiApplication::platformName() == "minimal") {
        std::fprintf(stderr, "%s: %s\n", controlName.toUtf8().constData(), text.toUtf8().constData());
    } else {
        QMessageBox::critical(nullptr, controlName, text, QMessageBox::Ok);
    }
}

void SetErrorBoxHandler(std::function<void(const QString&, const QString&)> handler) {
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

} // namespace modMain
} // namespace qxControls

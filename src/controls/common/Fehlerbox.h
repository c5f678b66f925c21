#pragma once
// The error box of the control libraries. A control library keeps no log and does not use the
// program's error report: an error that one of its procedures catches is shown in a box of its own.
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace qxControls {

// An error as the box shows it: number and description.
struct ControlError {
    long Number = 0;
    QString Description;
    // The number and text of an exception (6 overflow, 7 out of memory, 380 invalid value, else 5).
    static ControlError From(const std::exception& e);
};

namespace modMain {

// "<procedure>, Line: <statement>, Err: <number> - <description> (<, value>…)"; without values
// (withValues false) the text ends after the description.
QString ErrorBoxText(const QString& procedure, int statement, const ControlError& error,
                     const QStringList& extras = {}, bool withValues = true);

// Shows the text in a modal box with the error icon and an OK button, titled with the control's
// class name. Without a display (offscreen platform) the text goes to standard error instead of a
// box that nobody could close.
void ShowErrorBox(const QString& procedure, const QString& controlName, int statement,
                  const ControlError& error, const QStringList& extras = {}, bool withValues = true);

// Replaces the box (tests); an empty handler restores it.
void SetErrorBoxHandler(std::function<void(const QString& title, const QString& text)> handler);

} // namespace modMain
} // namespace qxControls

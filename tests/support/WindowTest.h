#pragma once
// Helpers for window tests (programs declared with tolvane_test(... WINDOW)).
#include <QDir>
#include <QString>
#include <QWidget>

namespace testsupport {

// Saves what the widget shows as screenshots/<name>.png in the build folder; returns the path.
inline QString Screenshot(QWidget* widget, const QString& name) {
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/" + name + ".png";
    widget->grab().save(path);
    return path;
}

}  // namespace testsupport

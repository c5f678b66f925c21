#pragma once
// The text of a std::string (UTF-8) as a QString, as the windows put engine texts into controls.
#include <QString>

#include <string>

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

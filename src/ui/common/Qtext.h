#pragma once
// The text of a std::string (UTF-8) as a QString, as the windows put engine texts into controls,
// and back, as they hand what the user typed to the engine.
#include <QString>

#include <string>

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

inline std::string S(const QString& s) {
    return s.toStdString();
}

#pragma once
// The text of a std::string (UTF-8) as a QString, as the windows put engine texts into controls,
// and back, as they hand what the user typed to the engine; and the test of a file name's ending
// the windows' lists sort their entries by.
#include <QString>

#include <string>
#include <string_view>

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

inline std::string S(const QString& s) {
    return s.toStdString();
}

// Whether the file name `name` ends in `endung` (".pas"), the case of ASCII letters aside.
inline bool EndetAuf(std::string_view name, std::string_view endung) {
    if (name.size() < endung.size()) return false;
    name.remove_prefix(name.size() - endung.size());
    const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < endung.size(); ++i)
        if (klein(name[i]) != klein(endung[i])) return false;
    return true;
}

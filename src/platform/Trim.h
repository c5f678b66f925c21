#pragma once
// Text trimmed at both ends. Leerzeichen::Trim is the VB Trim: leading and trailing blanks, while
// tabs and line breaks stay; LeerUndTab::Trim also takes tabs, Leerraum::Trim tabs and line breaks
// (the output of other programs); Zeichen takes any set of characters. A file picks its Trim with a
// using-declaration.
#include <string>
#include <string_view>

namespace Trimmen {

// `s` without the characters of `zeichen` at both ends; "" when nothing else is left.
inline std::string Zeichen(const std::string& s, std::string_view zeichen) {
    const size_t a = s.find_first_not_of(zeichen);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(zeichen) - a + 1);
}

namespace Leerzeichen {
inline std::string Trim(const std::string& s) {
    return Zeichen(s, " ");
}
} // namespace Leerzeichen

namespace LeerUndTab {
inline std::string Trim(const std::string& s) {
    return Zeichen(s, " \t");
}
} // namespace LeerUndTab

namespace Leerraum {
inline std::string Trim(const std::string& s) {
    return Zeichen(s, " \t\r\n");
}
} // namespace Leerraum

} // namespace Trimmen

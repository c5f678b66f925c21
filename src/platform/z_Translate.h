#pragma once
// The language table: every visible text by number with its German default.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace z_Translate {

// The text number `number` in the chosen language, or the German default; "%!" becomes a line
// break and "%1" … "%n" the arguments (replaced from the highest number down). A placeholder
// without an argument stays. Never fails.
std::string TLv(int32_t number, std::string_view germanDefault, const std::vector<std::string>& args);

inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s; }
template <typename T>
    requires std::is_arithmetic_v<T>
std::string ToText(T v) {
    return std::to_string(v);
}

template <typename... Args>
std::string TL(int32_t number, std::string_view germanDefault, const Args&... args) {
    return TLv(number, germanDefault, std::vector<std::string>{ToText(args)...});
}

// Loads a language file (UTF-8 lines "T<n>=<text>"); an empty path or id 7 selects German.
// Returns false when the file cannot be read (the table then stays German).
bool LoadLanguageFile(const std::string& path);
// The file of a language id in the program folder: "lang_en.txt" for 9, "lang_fr.txt" for 12,
// "lang_it.txt" for 16, "lang_nl.txt" for 19; "" for German (7) and unknown ids.
std::string LanguageFileName(int sprachId);
void UseGerman();
bool LanguageLoaded();

// No desktop.ini on this system: the caller falls back to the file name.
inline std::string GetNameLocal(const std::string&, const std::string&) { return ""; }

} // namespace z_Translate

using z_Translate::TL;

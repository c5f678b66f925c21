#pragma once
// A text cut at one separator character, as the stored lists (day lists, attachments, retry
// rules, search paths) are written.
#include <string>
#include <string_view>
#include <vector>

namespace Textteile {

// Every item between the separators, empty ones too; "" gives no item.
inline std::vector<std::string> Teile(std::string_view text, char trenner) {
    std::vector<std::string> teile;
    if (text.empty()) return teile;
    size_t start = 0;
    for (size_t ende; (ende = text.find(trenner, start)) != std::string_view::npos; start = ende + 1)
        teile.emplace_back(text.substr(start, ende - start));
    teile.emplace_back(text.substr(start));
    return teile;
}

} // namespace Textteile

#include "platform/z_Translate.h"
#include "platform/AtomicFile.h"

#include <mutex>
#include <unordered_map>

namespace z_Translate {
namespace {
std::mutex g_mutex;
std::unordered_map<int32_t, std::string> g_table;
bool g_loaded = false;

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}
} // namespace

std::string TLv(int32_t number, std::string_view germanDefault, const std::vector<std::string>& args) {
    std::string text(germanDefault);
    if (number > 0) {
        std::lock_guard lock(g_mutex);
        if (g_loaded) {
            const auto it = g_table.find(number);
            if (it != g_table.end()) text = it->second;
        }
    }
    ReplaceAll(text, "%!", "\n");
    // From the highest number down, so "%1" never eats the start of "%10". An argument's own
    // text is not searched again for placeholders of lower numbers.
    std::vector<std::pair<size_t, size_t>> done; // replaced ranges
    for (size_t i = args.size(); i >= 1; --i) {
        const std::string ph = "%" + std::to_string(i);
        size_t p = 0;
        while ((p = text.find(ph, p)) != std::string::npos) {
            bool inside = false;
            for (auto& [b, e] : done) inside = inside || (p >= b && p < e);
            if (inside) {
                p += ph.size();
                continue;
            }
            const std::string& arg = args[i - 1];
            text.replace(p, ph.size(), arg);
            const long delta = static_cast<long>(arg.size()) - static_cast<long>(ph.size());
            for (auto& [b, e] : done)
                if (b > p) b += delta, e += delta;
            done.emplace_back(p, p + arg.size());
            p += arg.size();
        }
    }
    return text;
}

bool LoadLanguageFile(const std::string& path) {
    if (path.empty()) {
        UseGerman();
        return true;
    }
    std::string content;
    if (!AtomicFile::Read(path, content)) return false;
    std::unordered_map<int32_t, std::string> table;
    size_t pos = 0;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < content.size()) {
        auto end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 3 || (line[0] != 'T' && line[0] != 't')) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        try {
            table[std::stoi(line.substr(1, eq - 1))] = line.substr(eq + 1);
        } catch (...) {
        }
    }
    std::lock_guard lock(g_mutex);
    g_table = std::move(table);
    g_loaded = true;
    return true;
}

std::string LanguageFileName(int sprachId) {
    switch (sprachId) {
    case 9: return "lang_en.txt";
    case 12: return "lang_fr.txt";
    case 16: return "lang_it.txt";
    case 19: return "lang_nl.txt";
    default: return "";
    }
}

void UseGerman() {
    std::lock_guard lock(g_mutex);
    g_table.clear();
    g_loaded = false;
}

bool LanguageLoaded() {
    std::lock_guard lock(g_mutex);
    return g_loaded;
}

} // namespace z_Translate

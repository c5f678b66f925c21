#include "platform/z_INI.h"
#include "platform/AtomicFile.h"
#include "platform/z_API_Helper_Functions.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <ctime>

namespace z_INI {
namespace {

std::mutex g_mutex;
std::function<void(const std::string&)> g_failureLog;

struct CacheEntry {
    ino_t ino;
    off_t size;
    timespec mtime;
    IniDocument doc;
};
std::map<std::string, CacheEntry> g_cache;

void LogFailure(const std::string& line) {
    std::function<void(const std::string&)> log;
    {
        std::lock_guard lock(g_mutex);
        log = g_failureLog;
    }
    if (log) log(line);
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool HasBadChar(const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

std::string Unquote(const std::string& raw) {
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') return raw.substr(1, raw.size() - 2);
    return raw;
}

std::string Cap(std::string s, size_t cap) {
    if (s.size() <= cap) return s;
    // Never cut inside a UTF-8 sequence.
    size_t n = cap;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
    return s;
}

std::string ErrorText() { return z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::LastError()); }

} // namespace

std::string FoldName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < name.size()) {
            // U+00C0 … U+00DE (but U+00D7) fold to U+00E0 … U+00FE.
            unsigned char d = static_cast<unsigned char>(name[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(d);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool NamesEqual(const std::string& a, const std::string& b) {
    return a.size() == b.size() && FoldName(a) == FoldName(b);
}

void IniDocument::Parse(const std::string& text) {
    lines_.clear();
    size_t pos = 0;
    // A BOM left by another editor is skipped.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        pos = end + 1;
        Line line;
        const std::string t = Trim(raw);
        if (!t.empty() && t.front() == '[' && t.find(']') != std::string::npos) {
            line.kind = Line::Section;
            line.text = Trim(t.substr(1, t.find(']') - 1));
        } else if (!t.empty() && t.front() != ';' && t.find('=') != std::string::npos) {
            line.kind = Line::Entry;
            const auto eq = t.find('=');
            line.text = Trim(t.substr(0, eq));
            line.value = Trim(t.substr(eq + 1));
        } else {
            line.text = raw;
        }
        lines_.push_back(std::move(line));
    }
    Reindex();
}

void IniDocument::Reindex() {
    sections_.clear();
    keys_.clear();
    size_t section = std::string::npos;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section) {
            section = i;
            sections_.emplace(FoldName(lines_[i].text), i);
        } else if (lines_[i].kind == Line::Entry && section != std::string::npos) {
            keys_.emplace(std::pair(section, FoldName(lines_[i].text)), i);
        }
    }
}

std::string IniDocument::Serialize() const {
    std::string out;
    for (const auto& l : lines_) {
        switch (l.kind) {
        case Line::Section: out += "[" + l.text + "]\n"; break;
        case Line::Entry: out += l.text + "=" + l.value + "\n"; break;
        default: out += l.text + "\n"; break;
        }
    }
    return out;
}

int IniDocument::FindSection(const std::string& section) const {
    const auto it = sections_.find(FoldName(section));
    return it == sections_.end() ? -1 : static_cast<int>(it->second);
}

int IniDocument::FindKey(int sectionLine, const std::string& key) const {
    const auto it = keys_.find(std::pair(static_cast<size_t>(sectionLine), FoldName(key)));
    return it == keys_.end() ? -1 : static_cast<int>(it->second);
}

std::optional<std::string> IniDocument::Get(const std::string& section, const std::string& key) const {
    const int s = FindSection(section);
    if (s < 0) return std::nullopt;
    const int k = FindKey(s, key);
    if (k < 0) return std::nullopt;
    return Unquote(lines_[static_cast<size_t>(k)].value);
}

bool IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
    if (HasBadChar(section) || HasBadChar(key) || HasBadChar(value) || key.empty() ||
        key.find('=') != std::string::npos || key.front() == '[' || key.front() == ';' || Trim(key) != key ||
        section.find(']') != std::string::npos || Trim(section) != section)
        return false;
    std::string stored = value;
    if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"') stored = "\"" + stored + "\"";
    // Surrounding blanks would be trimmed on read: keep them by quoting.
    else if (!stored.empty() && (stored.front() == ' ' || stored.back() == ' ' || stored.front() == '\t' ||
                                 stored.back() == '\t'))
        stored = "\"" + stored + "\"";
    int s = FindSection(section);
    if (s < 0) {
        sections_.emplace(FoldName(section), lines_.size());
        keys_.emplace(std::pair(lines_.size(), FoldName(key)), lines_.size() + 1);
        lines_.push_back(Line{Line::Section, section, ""});
        lines_.push_back(Line{Line::Entry, key, stored});
        return true;
    }
    const int k = FindKey(s, key);
    if (k >= 0) {
        lines_[static_cast<size_t>(k)].value = stored;
        return true;
    }
    // Append after the section's last entry (blank and comment lines at its end stay after it).
    size_t insert = static_cast<size_t>(s) + 1;
    for (size_t i = insert; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
        if (lines_[i].kind == Line::Entry) insert = i + 1;
    lines_.insert(lines_.begin() + static_cast<long>(insert), Line{Line::Entry, key, stored});
    if (insert + 1 == lines_.size())
        keys_.emplace(std::pair(static_cast<size_t>(s), FoldName(key)), insert);
    else
        Reindex(); // the lines below moved
    return true;
}

bool IniDocument::DeleteKey(const std::string& section, const std::string& key) {
    const int s = FindSection(section);
    if (s < 0) return false;
    const int k = FindKey(s, key);
    if (k < 0) return false;
    lines_.erase(lines_.begin() + k);
    Reindex();
    return true;
}

bool IniDocument::DeleteSection(const std::string& section) {
    const int s = FindSection(section);
    if (s < 0) return false;
    size_t end = static_cast<size_t>(s) + 1;
    while (end < lines_.size() && lines_[end].kind != Line::Section) ++end;
    lines_.erase(lines_.begin() + s, lines_.begin() + static_cast<long>(end));
    Reindex();
    return true;
}

bool IniDocument::HasSection(const std::string& section) const { return FindSection(section) >= 0; }

std::vector<std::string> IniDocument::Sections() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.kind == Line::Section) out.push_back(l.text);
    return out;
}

std::vector<std::string> IniDocument::Keys(const std::string& section) const {
    std::vector<std::string> out;
    const int s = FindSection(section);
    if (s < 0) return out;
    for (size_t i = static_cast<size_t>(s) + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
        if (lines_[i].kind == Line::Entry) out.push_back(lines_[i].text);
    return out;
}

bool Load(const std::string& file, IniDocument& doc) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) {
        doc = IniDocument();
        return false;
    }
    {
        std::lock_guard lock(g_mutex);
        const auto it = g_cache.find(file);
        if (it != g_cache.end() && it->second.ino == st.st_ino && it->second.size == st.st_size &&
            it->second.mtime.tv_sec == st.st_mtim.tv_sec && it->second.mtime.tv_nsec == st.st_mtim.tv_nsec) {
            doc = it->second.doc;
            return true;
        }
    }
    std::string text;
    if (!AtomicFile::Read(file, text)) {
        doc = IniDocument();
        return false;
    }
    doc.Parse(text);
    // Like git's racy-clean rule: a file changed within the last second could change again
    // without a visible difference in inode, size and time, so it is not cached yet.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_mtim.tv_sec < 2) return true;
    std::lock_guard lock(g_mutex);
    if (g_cache.size() > 256) g_cache.clear();
    g_cache[file] = CacheEntry{st.st_ino, st.st_size, st.st_mtim, doc};
    return true;
}

void Forget(const std::string& file) {
    std::lock_guard lock(g_mutex);
    g_cache.erase(file);
}

std::string Save(const std::string& file, const IniDocument& doc) {
    Forget(file);
    AtomicFile::Lock lock(file);
    return AtomicFile::Write(file, doc.Serialize());
}

std::string Update(const std::string& file, const std::function<bool(IniDocument&)>& change) {
    Forget(file);
    AtomicFile::Lock lock(file);
    IniDocument doc;
    std::string text;
    if (AtomicFile::Read(file, text)) {
        doc.Parse(text);
    } else if (errno != ENOENT) {
        return ErrorText();
    }
    if (!change(doc)) return "";
    return AtomicFile::Write(file, doc.Serialize());
}

std::string ProfileGetItemW(const std::string& section, const std::string& key, const std::string& def,
                            const std::string& file) {
    IniDocument doc;
    Load(file, doc);
    return Cap(doc.Get(section, key).value_or(def), 4095);
}

std::string ProfileGetItem(const std::string& section, const std::string& key, const std::string& def,
                           const std::string& file) {
    IniDocument doc;
    Load(file, doc);
    return Cap(doc.Get(section, key).value_or(def), 2047);
}

bool ProfileSaveItemW(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& file) {
    bool refused = false;
    std::string error = Update(file, [&](IniDocument& doc) {
        refused = !doc.Set(section, key, value);
        return !refused;
    });
    if (refused) error = z_API_Helper_Functions::GetAPIErrorText(true, z_API_Helper_Functions::ERROR_INVALID_PARAMETER);
    if (error.empty()) return true;
    LogFailure("ERROR: " + error);
    // The value is left out of the log line: it may be a scrambled password or hold line breaks.
    LogFailure("WRITEW: " + section + " , " + key + " , " + file);
    return false;
}

bool ProfileSaveItem(const std::string& section, const std::string& key, const std::string& value,
                     const std::string& file) {
    return ProfileSaveItemW(section, key, value, file);
}

bool ProfileDeleteSection(const std::string& section, const std::string& file) {
    const std::string error = Update(file, [&](IniDocument& doc) { return doc.DeleteSection(section); });
    if (error.empty()) return true;
    LogFailure("ERROR: " + error);
    LogFailure("DELSECW: " + section + " , " + file);
    return false;
}

bool ProfileDeleteKey(const std::string& section, const std::string& key, const std::string& file) {
    const std::string error = Update(file, [&](IniDocument& doc) { return doc.DeleteKey(section, key); });
    if (error.empty()) return true;
    LogFailure("ERROR: " + error);
    return false;
}

std::vector<std::string> ProfileGetSections(const std::string& file) {
    IniDocument doc;
    Load(file, doc);
    return doc.Sections();
}

std::vector<std::string> ProfileGetKeys(const std::string& section, const std::string& file) {
    IniDocument doc;
    Load(file, doc);
    return doc.Keys(section);
}

void SetFailureLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(g_mutex);
    g_failureLog = std::move(log);
}

} // namespace z_INI

#include "profiles/Profilliste.h"

#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace modVorgang {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The path with every link and "." / ".." resolved; nothing when it does not exist.
std::optional<fs::path> Resolve(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::canonical(path, ec);
    if (ec) return std::nullopt;
    return p;
}

// True when `resolved` is `root` or lies below it (whole components compared).
bool Inside(const fs::path& resolved, const fs::path& root) {
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == resolved.end() || *p != *r) return false;
    return true;
}

// The resolved profile folder; nothing when it does not exist.
std::optional<fs::path> ProfileRoot() {
    return Resolve(Ctx().ProfilOrdner);
}

// A resolved path inside the profile folder written from the profile folder as the program
// knows it, so that group names and log lines stay the same however the item was spelled.
std::string Rebase(const fs::path& resolved, const fs::path& root) {
    const std::string rel = resolved.lexically_relative(root).generic_string();
    std::string base = Ctx().ProfilOrdner;
    if (!base.empty() && base.back() != '/') base += '/';
    return rel == "." ? base.substr(0, base.size() - 1) : base + rel;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void LogError(const std::string& text) {
    modMain::LogProtokoll(text, true);
}

// Entries in a stable order: case-insensitive by name, then by bytes (the platform's own order
// would change from folder to folder and run to run).
std::vector<std::string> ReadNames(DIR* d) {
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

void Walk(const std::string& folder, CStringCollection& list, bool withSubfolders, const fs::path& root,
          std::vector<FolderId>& chain) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    const FolderId id{st.st_dev, st.st_ino};
    if (std::find(chain.begin(), chain.end(), id) != chain.end()) return; // a link back into the walk
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    chain.push_back(id);
    std::string name, path;
    try {
        const std::vector<std::string> names = ReadNames(d);
        ::closedir(d);
        d = nullptr;
        for (const std::string& n : names) {
            name = n;
            path = folder + name;
            struct stat ls {
            }, s{};
            if (::lstat(path.c_str(), &ls) != 0 || ::stat(path.c_str(), &s) != 0)
                continue; // gone or dangling
            if (S_ISLNK(ls.st_mode)) {
                const auto target = Resolve(path);
                if (!target || !Inside(*target, root)) continue; // a link out of the profile folder
            }
            if (S_ISDIR(s.st_mode)) {
                if (withSubfolders) Walk(path + "/", list, withSubfolders, root, chain);
            } else if (S_ISREG(s.st_mode) && z_Filesystem::xHasExtension(name, ".pas")) {
                list.Add(path);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("KZ_GetAllProfils", "modVorgang", e,
                              {folder, withSubfolders ? "True" : "False", name, path});
    }
    if (d) ::closedir(d);
    chain.pop_back();
}

bool AddFolderItem(const std::string& item, CStringCollection& list, const std::optional<fs::path>& root) {
    const bool withSubfolders = EndsWith(item, "/*");
    const std::string folder = withSubfolders ? item.substr(0, item.size() - 1) : item;
    const auto resolved = IsFolder(folder) ? Resolve(folder) : std::nullopt;
    if (!resolved) {
        LogError(TL(3256, "Der Profilorder '%1' konnte nicht gefunden werden.", item));
        return false;
    }
    if (!root || !Inside(*resolved, *root)) {
        LogError(TL(3257, "Der Ordner '%1' muss sich in dem Profilordner '%2' befinden!", item,
                    Ctx().ProfilOrdner));
        return false;
    }
    std::vector<FolderId> chain;
    Walk(Rebase(*resolved, *root) + "/", list, withSubfolders, *root, chain);
    return true;
}

bool AddProfileItem(const std::string& item, CStringCollection& list, const std::optional<fs::path>& root) {
    if (item.empty() || !IsFile(item)) {
        LogError(TL(493, "Das Profil '%1' konnte nicht gefunden werden.", item));
        return false;
    }
    const fs::path p(item);
    const auto resolved = Resolve(item);
    const auto parent = Resolve(p.parent_path().empty() ? "." : p.parent_path().string());
    // Both the folder that holds the item and the file it finally names must be inside.
    if (!root || !resolved || !parent || !Inside(*resolved, *root) || !Inside(*parent, *root)) {
        LogError(TL(494, "Das Profil '%1' muss sich in dem Profilordner '%2' befinden!", item,
                    Ctx().ProfilOrdner));
        return false;
    }
    list.Add(Rebase(*parent / p.filename(), *root));
    return true;
}

} // namespace

int Profilliste_KZ_zusammenstellen(CStringCollection& list) {
    size_t current = 0;
    int unbrauchbar = 0;
    try {
        const std::vector<std::string> items = Ctx().Kommando.KommandozeilenProfile;
        const auto root = ProfileRoot();
        for (const std::string& item : items) {
            ++current;
            const bool ok = EndsWith(item, "/") || EndsWith(item, "/*")
                                ? AddFolderItem(item, list, root)
                                : AddProfileItem(item, list, root); // an empty item is reported and skipped
            if (!ok) ++unbrauchbar;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Profilliste_KZ_zusammenstellen", "modVorgang", e, {std::to_string(current)});
        ++unbrauchbar;
    }
    return unbrauchbar;
}

void KZ_GetAllProfils(const std::string& folder, CStringCollection& list, bool withSubfolders) {
    const auto root = ProfileRoot();
    if (!root) return;
    std::string f = folder;
    if (!f.empty() && f.back() != '/') f += '/';
    std::vector<FolderId> chain;
    Walk(f, list, withSubfolders, *root, chain);
}

} // namespace modVorgang

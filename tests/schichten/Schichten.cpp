#include "Schichten.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace schichten {

std::vector<std::string> FolderOrdnung(const fs::path& readme) {
    std::ifstream in(readme);
    std::vector<std::string> ordnung;
    std::string line;
    bool imAbschnitt = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            if (imAbschnitt) break;
            imAbschnitt = line == "## Folders";
            continue;
        }
        if (!imAbschnitt) continue;
        // A row: "| `src/<folder>/` | …"; its first cell names the folder.
        const size_t a = line.find_first_not_of(" \t");
        if (a == std::string::npos || line[a] != '|') continue;
        const size_t b = line.find_first_not_of(" \t", a + 1);
        if (b == std::string::npos || line.compare(b, 5, "`src/") != 0) continue;
        const size_t e = line.find('`', b + 5);
        if (e == std::string::npos) continue;
        std::string folder = line.substr(b + 5, e - b - 5);
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        if (!folder.empty()) ordnung.push_back(folder);
    }
    return ordnung;
}

namespace {

bool IstQuelle(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp";
}

// The listed folder that holds `rel` (a path relative to the source root): the longest match.
int FolderVon(const std::string& rel, const std::vector<std::string>& ordnung) {
    int best = -1;
    for (size_t i = 0; i < ordnung.size(); ++i) {
        const std::string& f = ordnung[i];
        if (rel.size() > f.size() && rel.compare(0, f.size(), f) == 0 && rel[f.size()] == '/' &&
            (best < 0 || f.size() > ordnung[best].size()))
            best = static_cast<int>(i);
    }
    return best;
}

// The folders of the graph that lie on a ring (strongly connected parts of more than one
// folder), each part sorted by the table's order.
std::vector<std::vector<int>> Ringe(const std::map<int, std::set<int>>& kanten, int n) {
    std::vector<int> index(n, -1), low(n, 0), stapel;
    std::vector<bool> aufStapel(n, false);
    std::vector<std::vector<int>> ringe;
    int zaehler = 0;
    std::function<void(int)> besuche = [&](int v) {
        index[v] = low[v] = zaehler++;
        stapel.push_back(v);
        aufStapel[v] = true;
        if (auto it = kanten.find(v); it != kanten.end())
            for (int w : it->second) {
                if (index[w] < 0) {
                    besuche(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (aufStapel[w]) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] == index[v]) {
            std::vector<int> teil;
            int w;
            do {
                w = stapel.back();
                stapel.pop_back();
                aufStapel[w] = false;
                teil.push_back(w);
            } while (w != v);
            if (teil.size() > 1) {
                std::sort(teil.begin(), teil.end());
                ringe.push_back(teil);
            }
        }
    };
    for (int v = 0; v < n; ++v)
        if (index[v] < 0) besuche(v);
    return ringe;
}

// The path of a `#include "…"` line (blanks allowed around the '#').
bool IncludeZiel(const std::string& line, std::string& ziel) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return false;
    const size_t e = line.find('"', i + 1);
    if (e == std::string::npos || e == i + 1) return false;
    ziel = line.substr(i + 1, e - i - 1);
    return true;
}

} // namespace

std::vector<std::string> Pruefe(const fs::path& srcRoot, const std::vector<std::string>& ordnung) {
    std::vector<std::string> befunde;
    std::map<int, std::set<int>> kanten;
    std::vector<fs::path> dateien;
    for (const auto& e : fs::recursive_directory_iterator(srcRoot))
        if (e.is_regular_file() && IstQuelle(e.path())) dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    std::set<std::string> ungelistet;
    for (const fs::path& datei : dateien) {
        const std::string rel = fs::relative(datei, srcRoot).generic_string();
        const int von = FolderVon(rel, ordnung);
        if (von < 0) {
            ungelistet.insert(fs::path(rel).parent_path().generic_string());
            continue;
        }
        std::ifstream in(datei);
        std::string line;
        while (std::getline(in, line)) {
            std::string ziel;
            if (!IncludeZiel(line, ziel)) continue;
            // Includes are written from the source root; one beside the file stays in its folder.
            if (!fs::exists(srcRoot / ziel)) continue;
            const int nach = FolderVon(fs::path(ziel).lexically_normal().generic_string(), ordnung);
            if (nach < 0 || nach == von) continue;
            kanten[von].insert(nach);
            if (nach > von)
                befunde.push_back(rel + " includes " + ziel + ": src/" + ordnung[nach] +
                                  "/ is listed after src/" + ordnung[von] + "/");
        }
    }
    for (const std::string& f : ungelistet)
        befunde.push_back("src/" + f + "/ holds sources but is not in the Folders table");
    for (const auto& ring : Ringe(kanten, static_cast<int>(ordnung.size()))) {
        std::string text = "include ring between";
        for (int f : ring)
            text += " src/" + ordnung[f] + "/";
        befunde.push_back(text);
    }
    return befunde;
}

} // namespace schichten

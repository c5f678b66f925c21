// Numbers and dates in files must not follow the process locale (Qt sets it from the desktop):
// no call in src/ that reads or writes a number or a date by the locale, outside the places below
// that write what the user sees.
#include "Schichten.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using schichten::OhneKommentare;

struct Regel {
    const char* was;
    const char* stichwort; // in every line the pattern finds (spares the slow pattern elsewhere)
    std::regex muster;
    bool Trifft(const std::string& zeile) const {
        return zeile.find(stichwort) != std::string::npos && std::regex_search(zeile, muster);
    }
};

const std::vector<Regel>& Regeln() {
    static const std::vector<Regel> r{
        {"strtod/strtof/strtold/atof", "to", std::regex(R"(\b(strtod|strtof|strtold|atof)\s*\()")},
        {"std::stod/stof/stold", "sto", std::regex(R"(\bsto(d|f|ld)\s*\()")},
        {"scanf of a number", "scanf", std::regex(R"(\b[sf]?scanf\s*\()")},
        {"printf of a floating-point number", "printf",
         std::regex(R"(printf\s*\([^;]*"[^"]*%[-+ #0-9.*]*[lL]?[fFgGeEaA])")},
        {"std::to_string of a floating-point number", "to_string",
         std::regex(R"(\bto_string\s*\(\s*(static_cast<double>|double\s*\())")},
        {"strftime and put_time", "time", std::regex(R"(\b(strftime|put_time|get_time|strptime)\s*\()")},
        {"a global C++ locale", "locale::global", std::regex(R"(locale::global\s*\()")},
        {"QLocale::system", "QLocale::system", std::regex(R"(QLocale::system\s*\()")},
    };
    return r;
}

// Places that write what the user sees, where the locale's decimal sign is meant: the file below
// src/ and the rule.
const std::set<std::pair<std::string, std::string>> kErlaubt{
    {"copyrun/Speedtest.cpp", "printf of a floating-point number"},
    {"filesystem/modMScrypt.cpp", "printf of a floating-point number"},
    {"runsupport/Inhaltsvergleich.cpp", "printf of a floating-point number"},
    {"runsupport/Programme.cpp", "printf of a floating-point number"}, // "%.0f": no decimal sign
};

std::vector<std::string> Befunde(const fs::path& src) {
    std::vector<std::string> befunde;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string endung = e.path().extension().string();
        if (!e.is_regular_file() || (endung != ".cpp" && endung != ".h")) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = OhneKommentare(s.str());
        const std::string relativ = fs::relative(e.path(), src).generic_string();
        std::istringstream zeilen(text);
        std::string zeile;
        for (int nr = 1; std::getline(zeilen, zeile); ++nr)
            for (const Regel& r : Regeln())
                if (r.Trifft(zeile) && !kErlaubt.count({relativ, r.was}))
                    befunde.push_back(relativ + ":" + std::to_string(nr) + ": " + r.was + ": " + zeile);
    }
    return befunde;
}

} // namespace

TEST(Gebietsschema, NoNumberOrDateInTheSourcesFollowsTheProcessLocale) {
    const std::vector<std::string> befunde = Befunde(fs::path(testsupport::Quellordner()) / "src");
    std::string text;
    for (const std::string& b : befunde) text += b + "\n";
    EXPECT_TRUE(befunde.empty()) << "Use platform/Zahltext (std::to_chars/from_chars) for numbers in files, "
                                    "VbFormat for dates:\n"
                                 << text;
}

TEST(Gebietsschema, TheCheckFindsWhatItLooksFor) {
    // Each rule on a line it must catch, and nothing in comments.
    const std::vector<std::pair<std::string, bool>> faelle{
        {"double v = std::strtod(t.c_str(), &e);", true},
        {"const double v = std::stod(s, &n);", true},
        {"x = atof(p);", true},
        {"std::snprintf(b, sizeof b, \"%.15g\", v);", true},
        {"std::snprintf(b, sizeof b, \"%0*lld\", n, v);", false},
        {"std::strftime(buf, sizeof buf, \"%a\", &t);", true},
        {"// strtod( in a comment", false},
        {"/* std::stod( */ int n = 0;", false},
        {"const long n = std::stol(t, &ende);", false},
        {"const long n = std::strtol(t, &ende, 10);", false},
    };
    for (const auto& [zeile, gefunden] : faelle) {
        const std::string ohne = OhneKommentare(zeile);
        bool treffer = false;
        for (const Regel& r : Regeln()) treffer |= r.Trifft(ohne);
        EXPECT_EQ(treffer, gefunden) << zeile;
    }
}

#include "reporting/Zahlformat.h"

#include <clocale>
#include <cmath>
#include <cstdio>

namespace zahlformat {
namespace {

std::string Tausender() {
    const lconv* lc = std::localeconv();
    return lc && lc->thousands_sep && *lc->thousands_sep ? lc->thousands_sep : ",";
}
std::string Dezimal() {
    const lconv* lc = std::localeconv();
    return lc && lc->decimal_point && *lc->decimal_point ? lc->decimal_point : ".";
}

std::string Format(double value, int decimals, bool group) {
    double scale = std::pow(10.0, decimals);
    const long double scaled = std::llround(std::fabs(value) * scale);
    const long long ganz = static_cast<long long>(scaled / scale);
    const long long rest = static_cast<long long>(scaled - static_cast<long double>(ganz) * scale);
    std::string digits = std::to_string(ganz), out;
    if (group) {
        const std::string sep = Tausender();
        const int n = static_cast<int>(digits.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) out += sep;
            out += digits[static_cast<size_t>(i)];
        }
    } else {
        out = digits;
    }
    if (decimals > 0) {
        char frac[32];
        std::snprintf(frac, sizeof frac, "%0*lld", decimals, rest);
        out += Dezimal() + frac;
    }
    return (value < 0 && (ganz != 0 || rest != 0) ? "-" : "") + out;
}

} // namespace

std::string Gruppiert(double value, int decimals) {
    return Format(value, decimals, true);
}
std::string Festkomma(double value, int decimals) {
    return Format(value, decimals, false);
}

std::string Tausendergruppen(int64_t wert) {
    const std::string ziffern = std::to_string(wert < 0 ? -wert : wert);
    std::string aus;
    for (size_t i = 0; i < ziffern.size(); ++i) {
        if (i && (ziffern.size() - i) % 3 == 0) aus += ',';
        aus += ziffern[i];
    }
    return wert < 0 ? "-" + aus : aus;
}

std::string Stundenzeit(int64_t sekunden) {
    const long long s = sekunden < 0 ? 0 : static_cast<long long>(sekunden);
    char b[40];
    std::snprintf(b, sizeof b, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return b;
}

} // namespace zahlformat

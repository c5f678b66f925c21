#include "reporting/Zahlformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace {

// Counts and times in the logs read the same whatever the desktop's locale: "," between the
// thousands, h:mm:ss, and a time below zero (a clock set back) as none.
TEST(ZahlformatTest, CountsAndTimesOfTheLogsIgnoreTheLocale) {
    struct Fall {
        int64_t wert;
        const char* gruppen;
        const char* zeit;
    };
    const Fall faelle[] = {
        {0, "0", "0:00:00"},
        {59, "59", "0:00:59"},
        {999, "999", "0:16:39"},
        {1000, "1,000", "0:16:40"},
        {3661, "3,661", "1:01:01"},
        {360000, "360,000", "100:00:00"},
        {-5, "-5", "0:00:00"},
        {-1234567, "-1,234,567", "0:00:00"},
        {9876543210, "9,876,543,210", "2743484:13:30"},
    };
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        for (const auto& f : faelle) {
            EXPECT_EQ(zahlformat::Tausendergruppen(f.wert), f.gruppen) << locale << " " << f.wert;
            EXPECT_EQ(zahlformat::Stundenzeit(f.wert), f.zeit) << locale << " " << f.wert;
        }
    }
    std::setlocale(LC_ALL, vorher.c_str());
}

// Numbers shown in the progress panel take the locale's signs; "," groups where the locale has no
// separator of its own, and a value that rounds to nothing has no sign.
TEST(ZahlformatTest, ShownNumbersTakeTheLocalesSigns) {
    struct Fall {
        const char* locale;
        double wert;
        int stellen;
        const char* gruppiert;
        const char* festkomma;
    };
    const Fall faelle[] = {
        {"C.UTF-8", 1234567.891, 2, "1,234,567.89", "1234567.89"},
        {"C.UTF-8", 999.996, 2, "1,000.00", "1000.00"},
        {"C.UTF-8", -0.004, 2, "0.00", "0.00"},
        {"C.UTF-8", -1234.5, 0, "-1,235", "-1235"},
        {"de_DE.UTF-8", 1234567.891, 2, "1.234.567,89", "1234567,89"},
        {"de_DE.UTF-8", -12.5, 1, "-12,5", "-12,5"},
    };
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    for (const auto& f : faelle) {
        if (!std::setlocale(LC_ALL, f.locale)) continue;
        EXPECT_EQ(zahlformat::Gruppiert(f.wert, f.stellen), f.gruppiert) << f.locale << " " << f.wert;
        EXPECT_EQ(zahlformat::Festkomma(f.wert, f.stellen), f.festkomma) << f.locale << " " << f.wert;
    }
    std::setlocale(LC_ALL, vorher.c_str());
}

} // namespace

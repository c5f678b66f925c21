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

} // namespace

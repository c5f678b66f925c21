#include "platform/DateSerial.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The serial straight from localtime_r, the way every date was converted before offsets were
// remembered per hour.
double Erwartet(time_t t, long nsec) {
    tm local{};
    localtime_r(&t, &local);
    int y = local.tm_year + 1900;
    const unsigned m = static_cast<unsigned>(local.tm_mon + 1);
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(local.tm_mday) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097LL + doe - 719468;
    const double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + nsec / 1e9;
    return static_cast<double>(days + 25569) + secs / 86400.0;
}

class Zone {
  public:
    explicit Zone(const char* tz) {
        if (const char* alt = std::getenv("TZ")) alt_ = alt;
        Setzen(tz);
    }
    ~Zone() {
        if (alt_)
            setenv("TZ", alt_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void Setzen(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

  private:
    std::optional<std::string> alt_;
};

} // namespace

// Every second around the changes of daylight saving time converts exactly as localtime_r does,
// in zones that change by an hour, by half an hour (Lord Howe), within a UTC hour (St. John's),
// and with leap seconds.
TEST(DateSerialTest, DatesAroundZoneChangesConvertExactly) {
    struct Fall {
        const char* zone;
        time_t change; // an instant of a change
    };
    const Fall faelle[] = {
        {"Europe/Berlin", 1774746000},       // 2026-03-29 01:00 UTC, 02:00 → 03:00
        {"Europe/Berlin", 1792890000},       // 2026-10-25 01:00 UTC, 03:00 → 02:00
        {"America/New_York", 1772953200},    // 2026-03-08 07:00 UTC
        {"Australia/Lord_Howe", 1775314800}, // 2026-04-04 15:00 UTC, 02:00 → 01:30
        {"America/St_Johns", 1772947800},    // 2026-03-08 05:30 UTC, within a UTC hour
        // The same names and offsets as the zone before: only TZ tells them apart.
        {"UTC", 1483228800},
        {"right/UTC", 1483228800}, // 2017-01-01 00:00 UTC, after a leap second
    };
    for (const Fall& f : faelle) {
        Zone zone(f.zone);
        for (time_t t = f.change - 2 * 3600; t <= f.change + 2 * 3600; ++t) {
            const long nsec = (t % 7) * 123456789 % 1000000000;
            ASSERT_EQ(DateSerial::FromTimespec(timespec{t, nsec}), Erwartet(t, nsec)) << f.zone << " " << t;
        }
        // Dates far apart, before 1970 too, met in turns.
        for (const time_t t : {time_t(-2208988800), time_t(1774746000), time_t(-1), time_t(946684799),
                               time_t(1774746000), time_t(-2208988800)})
            ASSERT_EQ(DateSerial::FromTimespec(timespec{t, 0}), Erwartet(t, 0)) << f.zone << " " << t;
    }
}

// A date converted in one zone is converted afresh once the zone changes.
TEST(DateSerialTest, ChangeOfZoneIsSeen) {
    Zone zone("Europe/Berlin");
    const timespec ts{1780000000, 0};
    const double berlin = DateSerial::FromTimespec(ts);
    EXPECT_EQ(berlin, Erwartet(ts.tv_sec, 0));
    Zone::Setzen("America/New_York");
    const double newYork = DateSerial::FromTimespec(ts);
    EXPECT_EQ(newYork, Erwartet(ts.tv_sec, 0));
    EXPECT_NE(newYork, berlin);
    Zone::Setzen("Europe/Berlin");
    EXPECT_EQ(DateSerial::FromTimespec(ts), berlin);
}

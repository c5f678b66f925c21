#include "platform/DateSerial.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>

#include <unistd.h>

namespace DateSerial {
namespace {

constexpr int64_t kEpochOffsetDays = 25569; // 1970-01-01 as a serial

// Days from 1970-01-01 of a civil date (proleptic Gregorian), Howard Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

std::mutex g_clockMutex;
Clock g_clock;
std::atomic<bool> g_clockSet{false}; // spares the lock in Now() while no clock is set

double Serial(int64_t days, int64_t secondOfDay, long nsec) {
    return static_cast<double>(days + kEpochOffsetDays) +
           (static_cast<double>(secondOfDay) + nsec / 1e9) / 86400.0;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The wall time of `local` as days since 1970-01-01 and seconds of the day.
void WallTime(const tm& local, int64_t& days, int64_t& secondOfDay) {
    days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// A walk converts the dates of many files, mostly from few hours. localtime_r for each of them is
// the larger part of that work, so the zone offset of a UTC hour is remembered once the hour is
// known to have one offset throughout and its wall times follow from that offset alone (no leap
// seconds); other hours always ask localtime_r. What is remembered belongs to the zone it was
// taken from: a change of TZ, or other zone names or offsets set by tzset, drop them.
class Stundenoffsets {
  public:
    // The offset of the hour holding `t`; false when the hour must be converted directly.
    bool Offset(time_t t, long& offset) {
        PruefeZone();
        const int64_t stunde = FloorDiv(static_cast<int64_t>(t), 3600);
        Eintrag& e = eintraege_[static_cast<uint64_t>(stunde) % kPlaetze];
        if (!e.belegt || e.stunde != stunde) {
            e.stunde = stunde;
            e.belegt = true;
            e.gleichmaessig = Pruefen(stunde, e.offset);
            Merken(); // localtime_r sets tzname to the abbreviations of the hour's era
        }
        offset = e.offset;
        return e.gleichmaessig;
    }

    // Takes the state of tzset as it is now as the zone's own.
    void Merken() {
        name0_ = tzname[0];
        name1_ = tzname[1];
        timezone_ = timezone;
        daylight_ = daylight;
    }

  private:
    static constexpr size_t kPlaetze = 512;
    struct Eintrag {
        int64_t stunde = 0;
        long offset = 0;
        bool belegt = false;
        bool gleichmaessig = false;
    };

    // True when the first and the last second of the hour have the same offset and their wall
    // times are what that offset gives.
    static bool Pruefen(int64_t stunde, long& offset) {
        long offsets[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const time_t t = static_cast<time_t>(stunde * 3600 + (i == 0 ? 0 : 3599));
            tm local{};
            if (!localtime_r(&t, &local)) return false;
            int64_t days = 0, sod = 0;
            WallTime(local, days, sod);
            const int64_t wall = static_cast<int64_t>(t) + local.tm_gmtoff;
            if (days != FloorDiv(wall, 86400) || sod != wall - FloorDiv(wall, 86400) * 86400) return false;
            offsets[i] = local.tm_gmtoff;
        }
        offset = offsets[0];
        return offsets[0] == offsets[1];
    }

    void PruefeZone() {
        bool gleich =
            name0_ == tzname[0] && name1_ == tzname[1] && timezone_ == timezone && daylight_ == daylight;
        if (!TzStelleGleich()) {
            // The environment changed: look TZ up again and compare its text.
            const char* tz = TzSuchen();
            gleich = gleich && (tz != nullptr) == tzDa_ && (!tz || tz_ == tz);
            tzDa_ = tz != nullptr;
            tz_ = tz ? tz : "";
        }
        if (gleich) return;
        Merken();
        for (Eintrag& e : eintraege_)
            e.belegt = false;
    }

    // True when the environment still holds TZ where and as it was found (a few pointer
    // comparisons instead of searching the environment for every date). setenv and putenv put a
    // new text in place, unsetenv moves the entries after the removed one.
    bool TzStelleGleich() const {
        if (environ != umgebung_ || !umgebung_) return false;
        if (tzStelle_) return *tzStelle_ == tzText_;
        return umgebung_[anzahl_] == nullptr && (anzahl_ == 0 || umgebung_[anzahl_ - 1] == letzter_);
    }
    const char* TzSuchen() {
        umgebung_ = environ;
        tzStelle_ = nullptr;
        tzText_ = nullptr;
        anzahl_ = 0;
        letzter_ = nullptr;
        if (!umgebung_) return nullptr;
        for (char** e = umgebung_; *e; ++e, ++anzahl_) {
            letzter_ = *e;
            if (!tzStelle_ && (*e)[0] == 'T' && (*e)[1] == 'Z' && (*e)[2] == '=') tzStelle_ = e, tzText_ = *e;
        }
        return tzText_ ? tzText_ + 3 : nullptr;
    }

    Eintrag eintraege_[kPlaetze];
    char** umgebung_ = nullptr; // environ when TZ was looked up
    char** tzStelle_ = nullptr; // its TZ entry, or null
    const char* tzText_ = nullptr;
    size_t anzahl_ = 0;             // entries of environ then
    const char* letzter_ = nullptr; // the last of them
    bool tzDa_ = false;
    std::string tz_;
    const char* name0_ = nullptr;
    const char* name1_ = nullptr;
    long timezone_ = 0;
    int daylight_ = 0;
};

} // namespace

double FromTimespec(const timespec& ts) {
    thread_local Stundenoffsets offsets;
    const time_t t = ts.tv_sec;
    long offset = 0;
    int64_t days = 0, secondOfDay = 0;
    if (offsets.Offset(t, offset)) {
        const int64_t wall = static_cast<int64_t>(t) + offset;
        days = FloorDiv(wall, 86400);
        secondOfDay = wall - days * 86400;
    } else {
        tm local{};
        localtime_r(&t, &local);
        offsets.Merken();
        WallTime(local, days, secondOfDay);
    }
    return Serial(days, secondOfDay, ts.tv_nsec);
}

timespec ToTimespec(double serial) {
    double whole = std::floor(serial);
    double frac = serial - whole;
    // Round to microseconds first: a double serial carries about that much.
    int64_t micros = std::llround(frac * 86400.0 * 1e6);
    if (micros >= 86400LL * 1000000) {
        micros -= 86400LL * 1000000;
        whole += 1;
    }
    int y, m, d;
    CivilFromDays(static_cast<int64_t>(whole) - kEpochOffsetDays, y, m, d);
    tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    const int64_t secOfDay = micros / 1000000;
    local.tm_hour = static_cast<int>(secOfDay / 3600);
    local.tm_min = static_cast<int>(secOfDay / 60 % 60);
    local.tm_sec = static_cast<int>(secOfDay % 60);
    local.tm_isdst = -1;
    timespec ts{};
    ts.tv_sec = mktime(&local);
    ts.tv_nsec = static_cast<long>(micros % 1000000) * 1000;
    return ts;
}

double FromTimeT(time_t t) {
    return FromTimespec(timespec{t, 0});
}
time_t ToTimeT(double serial) {
    return ToTimespec(serial).tv_sec;
}

double FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Normalise month overflow like mktime, then count days directly (no zone involved).
    int64_t y = year + (month - 1) / 12;
    int mm = (month - 1) % 12;
    if (mm < 0) {
        mm += 12;
        --y;
    }
    const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mm + 1), 1) + (day - 1);
    return static_cast<double>(days + kEpochOffsetDays) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

Parts ToParts(double serial) {
    double whole = std::floor(serial);
    int64_t ms = std::llround((serial - whole) * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += 1;
    }
    const int64_t days = static_cast<int64_t>(whole) - kEpochOffsetDays;
    Parts p{};
    CivilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    // 1970-01-01 was a Thursday (5 with Sunday = 1).
    p.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
    return p;
}

void SetClock(Clock clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
    g_clockSet = static_cast<bool>(g_clock);
}

bool ClockReplaced() {
    return g_clockSet.load(std::memory_order_acquire);
}

double Now() {
    if (g_clockSet.load(std::memory_order_acquire)) {
        std::lock_guard lock(g_clockMutex);
        if (g_clock) return g_clock();
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    ts.tv_nsec = ts.tv_nsec / 1000000 * 1000000;
    return FromTimespec(ts);
}

std::string IniDateValue(double serial) {
    return std::to_string(std::llround(serial * 1e10));
}

double FromIniDateValue(const std::string& text) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    return static_cast<double>(v) / 1e10;
}

} // namespace DateSerial

#include "platform/DateSerial.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>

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

} // namespace

double FromTimespec(const timespec& ts) {
    tm local{};
    time_t t = ts.tv_sec;
    localtime_r(&t, &local);
    const int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
    return static_cast<double>(days + kEpochOffsetDays) + secs / 86400.0;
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

double FromTimeT(time_t t) { return FromTimespec(timespec{t, 0}); }
time_t ToTimeT(double serial) { return ToTimespec(serial).tv_sec; }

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
}

double Now() {
    {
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

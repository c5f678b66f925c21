#pragma once
// The scheduler's clock. Every decision reads the time through it, so that tests can set the
// time instead of waiting for it.
#include <cstdint>

class Uhr {
  public:
    virtual ~Uhr() = default;
    // Now as a local date serial (days since 30 December 1899, time of day as the fraction).
    virtual double Jetzt() const = 0;
    // A steady millisecond count for measuring spans.
    virtual int64_t Millisekunden() const = 0;
    // Seconds since the system started.
    virtual double Laufzeit() const = 0;
};

// The system's clocks (DateSerial::Now, CLOCK_MONOTONIC, CLOCK_BOOTTIME).
class SystemUhr : public Uhr {
  public:
    double Jetzt() const override;
    int64_t Millisekunden() const override;
    double Laufzeit() const override;
};

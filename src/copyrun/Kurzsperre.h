#pragma once
// Locks that are held for microseconds at a time by a few threads: taking one is tried on the
// processor for a moment before the thread sleeps for it, since a sleeping thread may take much
// longer to be woken (on a virtual machine above all), and every sleeper costs the thread that
// unlocks a system call.
#include <chrono>
#include <mutex>

namespace kurzsperre {

inline void Pausieren() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

inline void Sperren(std::unique_lock<std::mutex>& lk) {
    for (int i = 0; i < 256; ++i) {
        if (lk.try_lock()) return;
        Pausieren();
    }
    lk.lock();
}

// As Sperren, trying on the processor for up to `dauer` before the thread sleeps: for a lock that
// many threads take in turn, each for a moment, where a sleeper is woken much later than the lock
// is free again.
inline void Sperren(std::unique_lock<std::mutex>& lk, std::chrono::nanoseconds dauer) {
    if (lk.try_lock()) return; // the usual case: no clock read for it
    const auto bis = std::chrono::steady_clock::now() + dauer;
    for (unsigned i = 1;; ++i) {
        if (lk.try_lock()) return;
        Pausieren();
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= bis) break;
    }
    lk.lock();
}

// A held lock, taken as Sperren takes it.
inline std::unique_lock<std::mutex> Gesperrt(std::mutex& m) {
    std::unique_lock<std::mutex> lk(m, std::defer_lock);
    Sperren(lk);
    return lk;
}

} // namespace kurzsperre

#pragma once
// What the process holds once and a test may replace: an implementation of an interface (the
// system's own one, made on first use, unless another is installed) and a hook (a function the
// program or a test sets). Both are read and replaced under their own lock; what is read is a
// copy, so that it runs without the lock.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

template <typename Schnittstelle> class Austauschbar {
  public:
    using Hersteller = std::shared_ptr<Schnittstelle> (*)();

    constexpr explicit Austauschbar(Hersteller system) : system_(system) {}
    Austauschbar(const Austauschbar&) = delete;
    Austauschbar& operator=(const Austauschbar&) = delete;

    // The installed implementation, or the system's own one, made now when none is there.
    std::shared_ptr<Schnittstelle> Holen() {
        std::lock_guard lock(mutex_);
        if (!aktuell_) aktuell_ = system_();
        return aktuell_;
    }
    // Installs `ersatz`; an empty pointer brings the system's own one back on the next use.
    void Setzen(std::shared_ptr<Schnittstelle> ersatz) {
        std::lock_guard lock(mutex_);
        aktuell_ = std::move(ersatz);
    }

  private:
    std::mutex mutex_;
    std::shared_ptr<Schnittstelle> aktuell_;
    Hersteller system_;
};

// The maker of an Austauschbar whose system implementation `System` is made with no arguments.
template <typename System, typename Schnittstelle> std::shared_ptr<Schnittstelle> Herstellen() {
    return std::make_shared<System>();
}

template <typename Signatur> class Rueckruf {
  public:
    void Setzen(std::function<Signatur> f) {
        std::lock_guard lock(mutex_);
        f_ = std::move(f);
    }
    // A copy of the hook (empty when none is set).
    std::function<Signatur> Holen() const {
        std::lock_guard lock(mutex_);
        return f_;
    }

  private:
    mutable std::mutex mutex_;
    std::function<Signatur> f_;
};

// A wait that tests make instant: `haken` when one is set, a plain sleep otherwise.
inline void WartenUeber(const Rueckruf<void(int)>& haken, int ms) {
    if (const auto w = haken.Holen())
        w(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

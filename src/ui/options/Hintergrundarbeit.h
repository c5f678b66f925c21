#pragma once
// The long work of a tool window (a download, an export, an import, a speed test) on one worker
// thread. What the work shows reaches the window through its Vorgangsadapter; when the work is
// done, `fertig` runs on the window's thread, after everything the work set before.
#include "ui/common/Vorgangsadapter.h"

#include <atomic>
#include <functional>
#include <thread>

class Hintergrundarbeit {
  public:
    explicit Hintergrundarbeit(Vorgangsadapter& adapter) : m_Adapter(adapter) {}
    ~Hintergrundarbeit() { Warten(); }
    Hintergrundarbeit(const Hintergrundarbeit&) = delete;
    Hintergrundarbeit& operator=(const Hintergrundarbeit&) = delete;

    // True from Starten until `fertig` has run.
    bool Laeuft() const { return m_Laeuft; }
    void Starten(std::function<void()> arbeit, std::function<void()> fertig) {
        Warten();
        m_Laeuft = true;
        m_Thread = std::thread([this, arbeit = std::move(arbeit), fertig = std::move(fertig)]() mutable {
            arbeit();
            m_Adapter.Auftrag([this, fertig = std::move(fertig)] {
                Warten();
                m_Laeuft = false;
                fertig();
            });
        });
    }
    // Waits for the worker to end (the window stops the work before).
    void Warten() {
        if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) m_Thread.join();
    }

  private:
    Vorgangsadapter& m_Adapter;
    std::thread m_Thread;
    bool m_Laeuft = false;
};

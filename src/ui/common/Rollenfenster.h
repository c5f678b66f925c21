#pragma once
// The window a windowed role shows, for the messages a second start of the program sends it
// ("close", "raise"). They arrive on another thread, at any time from before the window is made
// until after it is gone.
#include <QMetaObject>
#include <QPointer>

#include <mutex>

template <class Fenster> class Rollenfenster {
  public:
    // The role's window from now on; nullptr when it goes.
    void Setzen(Fenster* fenster) {
        std::lock_guard lock(m_Mutex);
        m_Fenster = fenster;
    }

    // Calls `f` with the window on its thread, when the role has one; does not wait.
    template <class F> void Senden(F f) {
        std::lock_guard lock(m_Mutex);
        Fenster* fenster = m_Fenster;
        if (!fenster) return;
        QMetaObject::invokeMethod(
            fenster, [fenster, f] { f(*fenster); }, Qt::QueuedConnection);
    }

  private:
    std::mutex m_Mutex;
    QPointer<Fenster> m_Fenster;
};

#pragma once
// The scheduler thread. It runs the engine's passes and, between them, sleeps until the next
// instant at which a pass can decide something (a timerfd that clock changes and resume also
// wake) or until an event: a command, a change of the task folder or the settings, the mount
// table, the network, a watched folder. Window commands reach the engine only through the queue;
// a task's copy run works on this thread, and the host serves the queue where the task lets it
// (its wait before the profiles, the run's DoEvents, the end of the run).
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SessionEnd;
class frmScheduler;
class Uhr;

class SchedulerSchleife {
  public:
    SchedulerSchleife(frmScheduler& scheduler, Uhr& uhr);
    ~SchedulerSchleife();
    SchedulerSchleife(const SchedulerSchleife&) = delete;
    SchedulerSchleife& operator=(const SchedulerSchleife&) = delete;

    // Runs the loop on a thread of its own.
    void Starten();
    // Runs the loop on the calling thread until Beenden (the service's main loop).
    void Laufen();
    // Ends the loop after the current pass; safe from any thread and from a signal handler.
    void Beenden();
    // Waits until the loop's own thread has ended (after Beenden); not from that thread.
    void Warten();
    // Queues a command for the scheduler thread (activate, deactivate, start now, close, …).
    void Befehl(std::function<void()> befehl);
    // Runs the queued commands; never a pass (a pass does not run inside a running task).
    void DoEvents();
    // On the loop's thread inside a pass (a task's wait before its profiles): runs the queued
    // commands, then waits up to `ms` for the next one or the loop's end, and runs what came.
    void Ruhen(int ms);
    // Hands the system's announcements of shut-down and sleep to the scheduler as commands, and
    // lets the scheduler hold them back.
    void SessionEndVerbinden(SessionEnd& sitzung);
    // Times the loop woke up so far.
    uint64_t Weckrufe() const { return weckrufe_.load(); }

  private:
    frmScheduler& s_;
    Uhr& uhr_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> weckrufe_{0};
    int weckFd_ = -1;
    std::mutex mutex_;
    std::deque<std::function<void()>> befehle_;
};

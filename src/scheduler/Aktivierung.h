#pragma once
// The activation part of the scheduler: switching it on under the start lock (the holder of the
// lock is the only active scheduler), off at once, or off after the running task.
#include "startup/Mutexe.h"

class Schedulerrahmen;

class Aktivierung {
  public:
    explicit Aktivierung(Schedulerrahmen& rahmen) : rahmen_(rahmen) {}

    // Activates under the start lock (refused while a task runs, the service is started or
    // another scheduler is active).
    void Timer_Start();
    // Deactivates at once; TimerStoppen deactivates after the running task.
    void Timer_Stop();
    void TimerStoppen();
    // A deactivation was requested while a task might run; a start by the user drops it.
    bool StoppenAngefordert() const { return stoppen_; }
    void StoppenVerwerfen() { stoppen_ = false; }

  private:
    Schedulerrahmen& rahmen_;
    bool stoppen_ = false;
    // The start lock and its twin while active.
    z_MainInit::HMutex startsperre_[2];
};

#pragma once
// The start planning of the scheduler: the decision pass over every row (whether a task is due
// now, the text of its "Nächster Start" cell and the value that column sorts by), the interval,
// weekly and monthly schedules with their calendar helpers, the execution window of a due task
// and the scheduler-wide window kept while a task's own one is in force.
#include "platform/RunContext.h"

#include <string>

class Schedulerrahmen;
struct TaskZeile;

class Startplanung {
  public:
    explicit Startplanung(Schedulerrahmen& rahmen) : rahmen_(rahmen) {}

    // The decision pass over every row; with nichtGestartetMelden the missed starts are reported.
    void Timer_GetNextStart(bool nichtGestartetMelden);
    // A due row outside its execution window (its own, or the scheduler-wide one) is not due.
    void Timer_GetNextStart_Ausschlusszeit(int zeile);
    // The scheduler-wide execution window as the options hold it now (kept for tasks without
    // their own).
    void AusschlusszeitSichern();
    // Takes the scheduler-wide window of the options just read (OptionenLaden) as the one in force.
    void AusfuehrungszeitraumUebernehmen();
    // The scheduler-wide window in force.
    const ProgramOptions::AusschlusszeitOptionen& Ausschlusszeit() const { return ausschlusszeit_; }
    // True when a connection target (placeholders expanded) is reachable; a target that does not
    // answer within 2 s counts as unreachable.
    bool Check_Verbindung(const std::string& ziel);

    // Calendar helpers of the schedules. weekday: Sunday 1 … Saturday 7 (8 acts as Sunday);
    // month 0 and year 0 mean the current ones; n 5 is the last occurrence.
    double GetWeekdayOfMonth(int weekday, int month, int year, int n) const;
    static int GetMaxDayFromMonth(double datum);

  private:
    // The derived values of one row's evaluation.
    struct Werte {
        double now, D, t, S, T, W, I, E, L, Ld, Lt, Ds;
        bool fresh;
    };
    struct Ergebnis {
        std::string text = "-";
        double wert = 0;
        bool heute = false;
    };
    void Intervall(TaskZeile& z, const Werte& v, Ergebnis& e);
    std::string Timer_GetNextStart_Woche(TaskZeile& z, const Werte& v, Ergebnis& e);
    std::string Timer_GetNextStart_Monatlich(TaskZeile& z, const Werte& v, Ergebnis& e);

    Schedulerrahmen& rahmen_;
    // The scheduler-wide execution window, kept while a task's own one is in force.
    ProgramOptions::AusschlusszeitOptionen ausschlusszeit_;
};

#pragma once
// The copy-method speed test: a freshly written test file is copied from a source folder to a
// target folder by the copy methods A (the copy run's system copy), B (the same with the progress
// routine) and C (the buffered loop, once per data packet size), each copy timed; every step goes
// to the log and a summary names the drives and marks the fastest measurement. The window runs
// Start on its worker thread and shows what the Anzeige receives.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace modSpeedtest {

// What the window's controls hold when "Test starten" is clicked.
struct Einstellungen {
    std::string Quellordner, Zielordner; // as typed
    int32_t TestdateiMB = 100;
    bool Methode[3] = {false, false, false}; // A, B, C
    bool Liste = false;                      // C measures the list (else the range)
    std::string Datenpakete = "4096,8192,16384,32768,131072,262144";
    int32_t Start = 4096, Ende = 65536, Schritt = 4096;
};

// Receives the course of a test; called on the thread that runs Start.
class Anzeige {
  public:
    virtual ~Anzeige() = default;
    // One line of the log pane (without time).
    virtual void LogIt(const std::string& text) = 0;
    // Percent of the current copy, 0 to 100.
    virtual void Fortschritt(int prozent) { (void)prozent; }
    // A failure the user is shown in a message box as well (the test file could not be made).
    virtual void Meldung(const std::string& text) { (void)text; }
};

// The checks before a test, in order: "" when it may start, else the message (3395 to 3403).
std::string Pruefen(const Einstellungen& e);

// The packet sizes method C measures: the list's entries (blanks trimmed) or the range from
// Start to Ende in steps of Schritt. An entry above 2147483647 is logged as too high, one that is
// no positive whole number as invalid; both are skipped.
std::vector<int32_t> Datenpakete(const Einstellungen& e, Anzeige& anzeige);

// The facts of a folder's drive that the summary names.
struct Laufwerk {
    std::string Ordner; // trimmed, with a closing "/"
    bool Netz = false;  // on a network file system: only the cluster size is named
    std::string Typ, Dateisystem, Seriennummer;
    int64_t Clustergroesse = 0;
};
Laufwerk LaufwerkVon(const std::string& ordner);
// The line "Quelle: …" or "Ziel: …" of a drive; `imTest` the form of a measurement's log.
std::string Laufwerkszeile(const Laufwerk& l, bool quelle, bool imTest);

struct Ergebnis {
    uint8_t Methode = 0;       // 0 A, 1 B, 2 C
    int32_t Datenpaket = 0;    // bytes, 0 for A and B
    int32_t Zeitaufwand = 0;   // milliseconds
    double Datendurchsatz = 0; // MB per second
    bool Schnellste = false;
};

// Runs the test of `e` (checked with Pruefen). `stop` ends it at the next check: after a method,
// after each C size, and inside the copies of B and C (A cannot be interrupted). Only complete
// copies are measured: a failed or stopped copy is logged and left out of the results, and a
// failed C copy ends the C series. The summary is written in every case. Returns the results.
std::vector<Ergebnis> Start(const Einstellungen& e, Anzeige& anzeige, const std::atomic<bool>& stop);

// Seconds with two decimals ("1.25").
std::string FormatZeit(int32_t millisekunden);
// MB per second as the log writes it: the MB for a copy under one millisecond, else "##0.00".
std::string Durchsatztext(const Ergebnis& r, int32_t testdateiMB);
// One line of the summary: letter, time, throughput, the C packet size, the mark of the fastest.
std::string Zusammenfassungszeile(const Ergebnis& r, bool mitMarke);

} // namespace modSpeedtest

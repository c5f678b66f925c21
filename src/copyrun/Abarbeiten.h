#pragma once
// Carrying out a copy preview: the report that the preview left in the main window is worked
// profile row by profile row and folder pair by folder pair. Every row pair is carried out by the
// action it holds (as the preview decided it or the user changed it), through the same file
// operations as the direct copy run (frmKV). Row pairs are removed from both report sides at
// once, so both sides always keep the same number of rows in the same order.
//
// The main window calls Start_Abarbeiten from its "carry out" command; it reports through
// Ctx().AktuellesVorgangsfenster and reads the run state afresh at every test.
#include <cstdint>
#include <memory>

class Dateizugriff;
class Snapshotquelle;
class Vorschaufenster;

namespace modAbarbeiten {

// The main window's state around carrying out.
struct Abarbeitungszustand {
    // The report holds a copy preview that may be carried out (the preview sets it, carrying
    // out clears it: the same report is never carried out twice).
    uint8_t ReportAbarbeitbar = 0;
    // Set when a carrying out ended with at least one error.
    bool FehlerExitCode = false;
    // The error count of the last carrying out (read by tests and the exit code).
    int32_t LetzteFehleranzahl = 0;
    // The snapshot service of the main window: locked source files are read from a snapshot of
    // their volume for profiles that ask for it. One snapshot serves the pairs of the run until a
    // pair needs another volume; it is released at the run end. None: the run window's own, made
    // by the snapshot agent.
    Snapshotquelle* Snapshot = nullptr;
    // The file access of the copies; empty: the real one (tests make reads or writes fail).
    std::shared_ptr<Dateizugriff> Zugriff;
};

// Cleared with the run context.
Abarbeitungszustand& Zustand();

// Carries out the report of modVorgang::ReportLauf(); `fenster` offers the report window's
// operations and starts a new preview afterwards when the host asks for one.
void Start_Abarbeiten(Vorschaufenster& fenster);

} // namespace modAbarbeiten

#pragma once
// The shared parts of a run's progress panel: the current action, the durations, the folder-pair
// progress and the per-file progress of copies and moves, shown through the run's host.
#include <cstdint>
#include <string>

namespace modVorgang {

void Vorgang_ShowAktionInfo(const std::string& aktion, const std::string& item, const std::string& quelle,
                            const std::string& ziel);
void Vorgang_ResetInfoDisplay();
void Show_Fortschritt_Dauer_All();
// bytes 0 stands for OrdnerpaarBytes.
void Show_Fortschritt_Ordnerpaar(int64_t bytes);

// Progress of a copy or move of one file: the file's total size and the bytes transferred so
// far; neuerStream marks the call that begins a new stream. Returns 0 to continue, 1 to cancel.
int Vorgang_CopyFileExProgress(int64_t total, int64_t uebertragen, bool neuerStream = false);
int Vorgang_MoveFileProgress(int64_t total, int64_t uebertragen, bool neuerStream = false);
void Vorgang_AnimateTaskbarIcon();

// Holds a transfer while the run is paused, the window answering; returns when the run goes on
// or is stopped.
void WarteWaehrendPause();

// Sets the file-progress state before a transfer (size text, start, the two refresh moments).
void DateifortschrittVorbereiten(int64_t groesse);

// "H:MM:SS" of whole seconds (hours not padded, may exceed 24).
std::string Dauertext(int64_t sekunden);
// Whole seconds between two date serials.
int64_t SekundenZwischen(double von, double bis);

} // namespace modVorgang

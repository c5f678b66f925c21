#pragma once
// The steps of a file conflict's treatment, written once for both ways of running: the copy run's
// walk takes them as it meets the conflict (the source's file in the first pass, the target's in
// the second), carrying out a preview takes them from the pair's rows (the source's row, then the
// target's). Each side's file takes one turn; what a turn does (which copy it makes and under
// which name, which files take new names after it, whether it settles the conflict) is decided
// here, the copy itself goes through the caller's copier, the renames through
// dateiausfuehrung::KonfliktdateienUmbenennen, the settling through dateiausfuehrung::KonfliktBeilegen.
#include "copyrun/Dateiausfuehrung.h"
#include "runsupport/Dateikonflikt.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Laufprofil;

namespace konfliktschritte {

// One side's turn in a conflict that `Behandlung` treats.
struct Zug {
    modVorgang::Konfliktbehandlung Behandlung = modVorgang::Konfliktbehandlung::Offen;
    // 0: the profile's source file's turn (the first), 1: the target file's (the second).
    uint8_t Seite = 0;
    // This side's file and the other side's file.
    const std::string& Eigen;
    const std::string& Gegen;
    // The name a conflict copy of `Eigen` is made of (modVorgang::Konfliktname).
    const std::string& Name;
    // Of the second turn: the first was taken. Of the first: the second follows. (The run always
    // takes both turns; carrying out takes a turn only where the side's row asks for it.)
    bool AndererZug = true;
    // "Both renamed": the first turn leaves its file's rename to the second, which renames both as
    // one step (the run: its second pass must meet the pair under its names). Else each turn
    // renames its own file.
    bool BeideImZweiten = false;
};

// What a turn does to the files.
enum class Zugart : uint8_t {
    Nichts,         // no copy (the renames, if any, alone)
    Kopie,          // `Eigen` is copied beside `Gegen` under `Kopiename`
    Ueberschreiben, // `Eigen` replaces `Gegen` under its name (the other version is safe in a copy)
    Belegt,         // the name the copy needs is taken: nothing is done
    Offen,          // the treatment cannot go on: the conflict stays open for the user
};

struct Zugplan {
    Zugart Art = Zugart::Nichts;
    std::string Kopiename; // Kopie: the copy's name in the folder of `Gegen`
    // After the copy succeeded (or with Nichts, at once): the files that take their new names, as
    // one step.
    std::vector<dateiausfuehrung::Konfliktumbenennung> Umbenennungen;
    // The turn ends the conflict: once it is done, the conflict is settled (KonfliktBeilegen).
    bool Beilegen = false;
};

// Whether the first turn's copy at `pfad` may stand for the source's version (beside its check of
// the content): the run takes only copies it made itself.
using Kopiegilt = std::function<bool(const std::string& pfad)>;

// The plan of one turn. `muster`: the four name patterns (KopieDateiendung, …Q, …Z, …U); `frei`:
// entries that do not count as taken for a copy's name. The treatments:
// - Kopie: each side's file is copied beside the other's under the first pattern; the second turn
//   settles the conflict.
// - KopienUmbenannt: the first turn copies the source's file beside the target's under the Q
//   pattern; the second copies the target's beside the source's under the Z pattern, and then the
//   source's file takes the Q name and the target's the Z name. Where the second copy cannot be
//   had (modVorgang::ZweiteKonfliktkopieMoeglich), the target's version replaces the source's file
//   under its name, if the first copy holds the source's version; else the conflict stays open.
//   A first turn without a second renames the target's file to the Z name.
// - Umbenennen: each turn renames its own file to the U name; with `BeideImZweiten` the second
//   turn renames both, as one step.
// - any other treatment: nothing here (the copy of a file that wins goes by the copy rules).
Zugplan ZugplanVon(const Laufprofil& lauf, const std::array<std::string, 4>& muster, const Zug& zug,
                   const modVorgang::Konfliktnamefrei& frei = {}, const Kopiegilt& kopieGilt = {});

// Whether the regular files `a` and `b` hold the same content.
bool GleicherInhalt(const Laufprofil& lauf, const std::string& a, const std::string& b);

} // namespace konfliktschritte

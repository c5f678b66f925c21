#pragma once
// What carrying out a preview does with the entry of one report row, named as the decision named
// it. The preview writes it, the user's edits change it to another, carrying out acts on it; the
// row's code (its picture, colours and legend) is what is shown of it, made of it here and read
// back here. Per side: the two rows of a pair each carry their own (the user may change one side
// only), and a copy names the other side as its target whichever side the row is on.
#include <cstdint>

namespace modVorgang {
enum class Konfliktbehandlung : uint8_t;
}

enum class Zeilenaktion : uint8_t {
    Keine,         // no entry of a pair: profile, information and statistics rows
    Unveraendert,  // the entry stays; where both sides stay, attributes and letter case follow
    Kopieren,      // copied to the other side (a folder: made there)
    Erstellt,      // made by the other side's copy
    Ersetzt,       // replaced by the other side's copy
    Loeschen,      // deleted on its side (a folder with everything below)
    Filtern,       // a filter takes it out of the run
    Konfliktkopie, // a conflict: a copy of it beside the other side's file, named by the treatment
    Konflikt,      // a conflict left open (asked where the profile asks)
    IdentischNeu,  // the same on both sides, new to the reference list
    Fehlt,         // its side has no entry of the name
    Fehler,        // it could not be read or carried out
    Wurzel,        // the root folder of its side of the pair
};

namespace ReportAktion {
// The code shown for the action on side `seite` (0 source, 1 target) of a folder or file row.
uint8_t Von(Zeilenaktion aktion, int seite, bool ordner);
} // namespace ReportAktion

// The action a row's code shows (Keine for codes of no entry).
Zeilenaktion ZeilenaktionVon(uint8_t code);
// Whether the code is one of a folder row (the pair's roots included).
bool Ordnercode(uint8_t code);

// The actions the two rows of a conflict take as its treatment settles it (the row of the
// profile's source, the row of its target).
struct Konfliktaktionen {
    Zeilenaktion quelle, ziel;
};
Konfliktaktionen KonfliktaktionenVon(modVorgang::Konfliktbehandlung behandlung);

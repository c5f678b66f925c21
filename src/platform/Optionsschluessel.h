#pragma once
// The keys of the option sections of Tolvane.ini ([Optionen], [OptionenTimer], [OptionenST]), and
// the named keys of the sections a window keeps for itself that more than one file reads ([PE],
// [Scheduler], [Allgemein]), as one table: section, key, stored form, default and the field of ProgramOptions it fills. The
// program's loader reads every key through it, the options windows find the key and default of
// each control through the field it edits, and the windows that read or write a key of these
// sections themselves (bars shown, tool tips, window places) name it by its field, so a key and
// its default are written only here.
#include "platform/RunContext.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace z_INI {
class IniDocument;
}

namespace Optionsschluessel {

inline constexpr const char* kOptionen = "Optionen";
inline constexpr const char* kTimer = "OptionenTimer";
inline constexpr const char* kST = "OptionenST";
inline constexpr const char* kPE = "PE";
inline constexpr const char* kScheduler = "Scheduler";
inline constexpr const char* kAllgemein = "Allgemein";

enum class Art : uint8_t {
    Flag,           // "0"/"1" (any other number counts as set)
    Zahl,           // a whole number; text that is no number takes the default
    Text,           // unchanged
    Getrimmt,       // blanks and tabs around are dropped
    OhneLeerzeichen, // every blank is dropped
    Verschluesselt, // scrambled (modMainAll::Crypt)
    Tageszeit,      // a date value (IniDateValue) of which only the time of day counts
};

// Which role's loader fills the field from this key: a few fields are read from [Optionen] by the
// program and from [OptionenTimer] by the scheduler roles.
enum class Rolle : uint8_t { Alle, Programm, Scheduler };

using Feldzeiger = std::variant<uint8_t*, int32_t*, double*, std::string*>;
using Feld = Feldzeiger (*)(ProgramOptions&);

struct Schluessel {
    const char* Sektion;
    const char* Name;
    Art Typ;
    const char* Vorgabe; // the stored form that counts when the key is missing
    Feld Ziel;
    Rolle Wer = Rolle::Alle;
    // The spelling the options window writes the key under, where it differs from the one it
    // is read by (INI keys are read regardless of case).
    const char* Geschrieben = nullptr;
    // Whether a write goes to the registry stand-in as well (a window's own keys do not).
    bool Gespiegelt = true;
};

const std::vector<Schluessel>& Tabelle();
// The row of the field `feld` in `sektion`; throws std::logic_error when the table has none.
const Schluessel& Von(std::string_view sektion, Feld feld);
// The row of the field at `feld` of `o` in `sektion` (for a field picked at run time, such as one
// of an array); throws std::logic_error when the table has none.
const Schluessel& Von(std::string_view sektion, ProgramOptions& o, Feldzeiger feld);
// The row of the key `name` in `sektion`; throws std::logic_error when the table has none.
const Schluessel& Von(std::string_view sektion, std::string_view name);

// The stored value of a key in Tolvane.ini, its default when the key is missing; read from the
// file at each call.
std::string Gespeichert(const Schluessel& s);
std::string Gespeichert(std::string_view sektion, Feld feld);
// True when the key of `feld` is stored as "1" (its default counts when the key is missing).
bool Eingeschaltet(std::string_view sektion, Feld feld);
// Writes the stored form `wert` of a key into Tolvane.ini (and its registry mirror where the key
// has one) under the spelling the options windows write; false when the write failed.
bool Speichern(const Schluessel& s, const std::string& wert);
bool Speichern(std::string_view sektion, Feld feld, const std::string& wert);

// Fills `o` from the keys of the option sections in `doc` (missing keys take their defaults);
// `scheduler`: the scheduler roles read the fields they share with the program from their section.
void Lesen(const z_INI::IniDocument& doc, ProgramOptions& o, bool scheduler);

} // namespace Optionsschluessel

// A field of ProgramOptions as a table row names it.
#define OPTIONSFELD(m) [](ProgramOptions& o) -> ::Optionsschluessel::Feldzeiger { return &o.m; }

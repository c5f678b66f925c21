#pragma once
// The plain keys of the profile file as one table: section, key, stored form, default and the
// record field. The reader and the writer both walk it, so a key can never be read under one
// name and written under another. Numbered entries, the chain keys and the derived fields are
// handled by the reader and the writer themselves.
#include "profiles/AktuellesProfil.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace profiles {

enum class Art {
    U8,         // flag or 8-bit integer
    I16,        // 16-bit signed integer
    I32,        // 32-bit signed integer
    Zahl,       // double
    Betrag,     // whole bytes (stored as a decimal amount)
    Text,       // unchanged
    TextFrage,  // double quotes stored as "?"
    TextInv,    // double quotes stored as "¿"
    TextZeilen, // line breaks stored as "°^"
    Datum,      // date serial stored as IniDateValue; missing: now
    Tageszeit,  // seconds of a day stored as a date serial of today
    Passwort,   // scrambled text
    Muster,     // conflict-copy name pattern; missing: the language's default
};

using FeldZeiger = std::variant<uint8_t*, int16_t*, int32_t*, int64_t*, double*, std::string*>;

struct Schluessel {
    const char* Sektion;
    const char* Name;
    Art Kodierung;
    const char* Vorgabe; // stored form used when the key is missing (Muster: index of the default)
    bool Kopf;           // also written by a partial write
    FeldZeiger (*Feld)(ProfilEinstellungen&);
};

// Keys read before the numbered folder lists (copy options) and after them (everything else).
const std::vector<Schluessel>& KopieroptionSchluessel();
const std::vector<Schluessel>& WeitereSchluessel();

// Value forms.
std::string KodiereFrage(const std::string& value, const std::string& ersatz);
std::string DekodiereFrage(const std::string& stored, const std::string& ersatz);
std::string KodiereZeilen(const std::string& value);
std::string DekodiereZeilen(const std::string& stored);
// Numbers as the file holds them: blanks around, a sign, digits and an optional fraction with
// "." or ",". False for anything else (the empty text included).
bool ParseZahl(std::string_view text, double& out);
std::string ZahlText(double v);

} // namespace profiles

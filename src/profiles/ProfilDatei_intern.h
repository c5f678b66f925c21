#pragma once
// Pieces shared by the reader, the writer and the normaliser of the profile file.
#include "profiles/AktuellesProfil.h"

#include <string>

namespace z_INI {
class IniDocument;
}

namespace profiles {

// A data error of a profile: a line in the program log (as an error) and in error.log.
void LogDatenfehler(const std::string& text);
bool DateiExistiert(const std::string& path);
// Kind of a filter text: 0 name, 1 path, 2 name pattern, 3 path pattern.
int32_t FilterTyp(const std::string& text, bool platzhalterAlsText);
// Date-difference unit of an age-filter time unit 0-7; "" outside.
std::string Intervall(uint8_t zeitart);
void LeseVerkettung(const z_INI::IniDocument& doc, ProfilEinstellungen& p);
std::string LesenIn(const std::string& path, ProfilEinstellungen& out);
std::string TextLesenIn(const std::string& text, const std::string& path, ProfilEinstellungen& out);
void Normalisiere(ProfilEinstellungen& p);

} // namespace profiles

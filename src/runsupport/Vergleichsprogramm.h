#pragma once
// Starting the external comparison program of the option PrgVergleich for two files.
#include <string>
#include <vector>

namespace modGlobalFunctions {

// The argument vector for PrgVergleich: the option is split once into arguments, the first is
// the program (a name without "/" is looked up in PATH); every "%1" becomes the first path and
// every "%2" the second inside the argument that holds it, so each path stays part of one
// argument whatever it contains. Empty when the option lacks a placeholder or the program is not
// found (`fehler` then holds the message text to show with the information icon).
std::vector<std::string> PrgVergleichArgumente(const std::string& option, const std::string& erste,
                                               const std::string& zweite, std::string& fehler);

// Starts the comparison program for the two files without waiting. "" when started, else the
// message text (information icon) that the caller shows.
std::string PrgVergleichStarten(const std::string& erste, const std::string& zweite);

// GetWordObject has no word processor to offer on this system: documents listed in
// PrgVergleichWord go to the comparison program like any other file.

} // namespace modGlobalFunctions

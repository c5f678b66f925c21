#pragma once

#include <string>

namespace modMain {

// The program's command line as the logs show it: start-up hands it over once it has read it,
// and its secrets ("-ServicePW=…") are masked on the way in, so no log can show them.
void SetBefehlszeile(const std::string& line);
std::string Befehlszeile();

} // namespace modMain

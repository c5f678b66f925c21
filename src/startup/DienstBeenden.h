#pragma once
// The service's orderly end: the steps other layers register (drive links removed, dial-up
// connections ended) run in order, then the process ends.
#include <functional>
#include <string>

namespace modMainAll {

// Adds a step that runs when the service ends (e.g. "LaufwerkEntfernen", "DFÜ_Beenden").
void AddDienstEndeSchritt(const std::string& name, std::function<void()> step);
// Runs the steps (a failing step is logged to Service.log and the others still run), then ends
// the process with `exitCode` through the exit function.
void DienstBeenden(int exitCode = 0);
// How the process ends (default std::exit); tests replace it.
void SetProzessEnde(std::function<void(int)> exitFunction);

} // namespace modMainAll

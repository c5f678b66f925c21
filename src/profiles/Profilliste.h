#pragma once
// The list of profile files that a run started from the command line works through; the
// command-line run window and the main window's command-line preview and copy run build it alike.
#include "platform/CStringCollection.h"

#include <string>

namespace modVorgang {

// Turns the quoted items of the parsed command line (Ctx().Kommando.KommandozeilenProfile) into
// profile files appended to `list` (item = full path, key "", tag 0), in command-line order:
//   ".../"  every profile directly in that folder,
//   ".../*" every profile in that folder and all folders below it (depth first),
//   else    the profile file itself.
// Every item must lie inside the profile folder Ctx().ProfilOrdner once ".." and links are
// resolved. An item that names nothing usable is logged as an error line and skipped; the
// others go on. An empty list tells the caller that nothing can run. Returns the number of items
// so skipped.
int Profilliste_KZ_zusammenstellen(CStringCollection& list);

// Appends the profile files (names ending in ".pas", any case) found in `folder` (ending in "/"),
// and with `withSubfolders` those of every folder below it, each subfolder's profiles where the
// subfolder was met. A folder that cannot be read adds nothing. Links are followed only while they
// stay inside the profile folder, and never into a folder that is already being listed.
void KZ_GetAllProfils(const std::string& folder, CStringCollection& list, bool withSubfolders);

} // namespace modVorgang

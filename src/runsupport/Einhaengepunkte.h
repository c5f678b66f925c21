#pragma once
// Folders that hold another mounted file system are no part of a pair's trees: the walk of a run
// and the copy preview's scan leave such a folder out on both sides, never enter it, and never
// take its counterpart for deleted.
#include <string>
#include <sys/types.h>

namespace modVorgang {

// Whether `pfad`, an entry of a folder on the device `ordnerGeraet`, is a folder on another
// device (a link at its end is not followed).
bool Eingehaengt(dev_t ordnerGeraet, const std::string& pfad);

// The information line that the folder `pfad` is left out.
std::string EingehaengtMeldung(const std::string& pfad);

} // namespace modVorgang

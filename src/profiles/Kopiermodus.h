#pragma once
// The copy mode of a profile record. Code outside this folder reads the mode only through
// `KopiermodusVon` and compares it with the `KM_*` names.
#include "profiles/AktuellesProfil.h"

namespace profiles {

inline Kopiermodi KopiermodusVon(const ProfilEinstellungen& p) {
    return static_cast<Kopiermodi>(p.Kopiermodus);
}

} // namespace profiles

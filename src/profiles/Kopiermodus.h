#pragma once
// The copy mode of a profile record. Code outside this folder reads the mode only through
// `KopiermodusVon` and compares it with the `KM_*` names.
#include "profiles/AktuellesProfil.h"

namespace profiles {

inline Kopiermodi KopiermodusVon(const ProfilEinstellungen& p) {
    return static_cast<Kopiermodi>(p.Kopiermodus);
}

// How a run of the profile walks its pairs (a mode outside the known ones walks one way).
inline Kopiermodustyp KopiermodustypVon(const ProfilEinstellungen& p) {
    switch (KopiermodusVon(p)) {
    case KM_Synchronisieren:
    case KM_Auffuellen:
        return KT_Zweiweg;
    case KM_Sicherung:
        return KT_Sicherung;
    default:
        return KT_Einweg;
    }
}
// Whether each pair is walked both ways.
inline bool Zweiweg(const ProfilEinstellungen& p) {
    return KopiermodustypVon(p) == KT_Zweiweg;
}

} // namespace profiles

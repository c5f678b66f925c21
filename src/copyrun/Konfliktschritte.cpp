#include "copyrun/Konfliktschritte.h"

#include "filesystem/Baumzugriff.h"
#include "runsupport/Laufprofil.h"
#include "runsupport/modVorgang.h"

#include <sys/stat.h>

namespace konfliktschritte {

namespace {

// A path's folder with its "/" at the end, and its name.
std::string Ordner(const std::string& pfad) {
    const auto p = pfad.rfind('/');
    return p == std::string::npos ? std::string() : pfad.substr(0, p + 1);
}
std::string Name(const std::string& pfad) {
    const auto p = pfad.rfind('/');
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// `pfad` under the name that `muster` makes of its own.
dateiausfuehrung::Konfliktumbenennung Umbenennung(const std::string& pfad, const std::string& muster,
                                                  bool zielseite) {
    return {pfad, Ordner(pfad) + modVorgang::Konfliktname(muster, Name(pfad)), zielseite};
}

} // namespace

bool GleicherInhalt(const Laufprofil& lauf, const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return z_Baum::Lstat(a, sa) == 0 && z_Baum::Lstat(b, sb) == 0 && S_ISREG(sa.st_mode) &&
           S_ISREG(sb.st_mode) && sa.st_size == sb.st_size && modVorgang::Compare2Files(lauf, a, b, true);
}

Zugplan ZugplanVon(const Laufprofil& lauf, const std::array<std::string, 4>& muster, const Zug& zug,
                   const modVorgang::Konfliktnamefrei& frei, const Kopiegilt& kopieGilt) {
    using modVorgang::Konfliktbehandlung;
    const auto& p = lauf.Profil();
    const bool erster = zug.Seite == 0;
    const bool quelleZuerst = !erster && zug.AndererZug; // the second turn after the first
    // The profile's source file and target file.
    const std::string& quelle = erster ? zug.Eigen : zug.Gegen;
    const std::string& ziel = erster ? zug.Gegen : zug.Eigen;
    Zugplan plan;
    const auto kopie = [&](const std::string& m) {
        if (modVorgang::KonfliktnameBelegt(p, m, zug.Name, Ordner(zug.Gegen), zug.Eigen, false, frei)) {
            plan.Art = Zugart::Belegt;
            return false;
        }
        plan.Art = Zugart::Kopie;
        plan.Kopiename = modVorgang::Konfliktname(m, zug.Name);
        return true;
    };
    switch (zug.Behandlung) {
    case Konfliktbehandlung::Kopie:
        kopie(muster[0]);
        plan.Beilegen = quelleZuerst;
        break;
    case Konfliktbehandlung::KopienUmbenannt:
        if (erster) {
            if (kopie(muster[1]) && !zug.AndererZug)
                plan.Umbenennungen = {Umbenennung(ziel, muster[2], true)};
            break;
        }
        if (quelleZuerst &&
            !modVorgang::ZweiteKonfliktkopieMoeglich(p, muster, zug.Name, quelle, ziel, frei)) {
            // The source's version must lie in the first turn's copy beside the target's file.
            const std::string ersteKopie = Ordner(ziel) + modVorgang::Konfliktname(muster[1], Name(ziel));
            if ((kopieGilt && !kopieGilt(ersteKopie)) || !GleicherInhalt(lauf, quelle, ersteKopie)) {
                plan.Art = Zugart::Offen;
                break;
            }
            plan.Art = Zugart::Ueberschreiben;
            plan.Beilegen = true;
            break;
        }
        if (!kopie(muster[2])) break;
        plan.Umbenennungen.push_back(Umbenennung(ziel, muster[2], true));
        if (quelleZuerst) plan.Umbenennungen.push_back(Umbenennung(quelle, muster[1], false));
        plan.Beilegen = quelleZuerst;
        break;
    case Konfliktbehandlung::Umbenennen:
        // Both files renamed in one turn are one step: a kill between them must not leave one
        // file under its old name (the next run would take it for new and copy it across).
        if (erster && zug.AndererZug && zug.BeideImZweiten) break;
        plan.Umbenennungen.push_back(Umbenennung(zug.Eigen, muster[3], !erster));
        if (quelleZuerst && zug.BeideImZweiten)
            plan.Umbenennungen.push_back(Umbenennung(quelle, muster[3], false));
        plan.Beilegen = quelleZuerst;
        break;
    default:
        break;
    }
    return plan;
}

} // namespace konfliktschritte

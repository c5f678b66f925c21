// Whether an existing target file is overwritten, and whether two file times count as equal.
#include "runsupport/modVorgang.h"

#include "filesystem/z_Filesystem.h"
#include "platform/Programmlog.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace modVorgang {

namespace {

// The difference is covered by the exact shift (one hour by default), with the tolerance around it.
bool VersatzDeckt(const profiles::ProfilEinstellungen& p, double d) {
    if (p.ZieldateiBehandeln.ZeitunterschiedIgnorieren != 1) return false;
    const double a = std::fabs(d), s = p.ZieldateiBehandeln.ZeitunterschiedIgnorierenZeit;
    if (a == s) return true;
    if (p.ZieldateiBehandeln.Zeitdifferenz != 1) return false;
    const double t = p.ZieldateiBehandeln.ZeitdifferenzSekunden;
    return (a > s && a - s <= t) || (a < s && a + t >= s);
}

bool ToleranzDeckt(const profiles::ProfilEinstellungen& p, double d) {
    return p.ZieldateiBehandeln.Zeitdifferenz == 1 &&
           std::fabs(d) <= p.ZieldateiBehandeln.ZeitdifferenzSekunden;
}

double Datumstext(const std::string& text) {
    double wert = 0;
    const char* anfang = text.data();
    const char* ende = text.data() + text.size();
    while (anfang < ende && *anfang == ' ')
        ++anfang;
    const auto r = std::from_chars(anfang, ende, wert);
    if (r.ec != std::errc() || r.ptr != ende || !std::isfinite(wert))
        throw std::invalid_argument("not a date: '" + text + "'");
    return wert;
}

std::atomic<int> g_schritt{1};

// The date cut to `schritt` seconds, as a file system that keeps no finer dates cuts it (never
// rounded: a source at .9996 s is kept as the second below it). Put on a grid of 10 microseconds
// first: a serial holds about half of one, the reference list's text about 9, and a date and its
// own list entry must fall into one second.
int64_t Abgeschnitten(double serial, int schritt) {
    const auto zehntel = static_cast<int64_t>(std::llround(serial * 86400e5));
    const int64_t s = zehntel >= 0 ? zehntel / 100000 : -((-zehntel + 99999) / 100000);
    const int64_t r = std::max(schritt, 1);
    return (s >= 0 ? s / r : -((-s + r - 1) / r)) * r;
}

} // namespace

double ZeitdifferenzInSekunden(double erste, double zweite, int schritt) {
    // Two dates closer than the grid are one date (a file's and its list entry's, which the
    // list's text and the zone's shift carry a few microseconds apart): cut apart, they could
    // fall on both sides of a second.
    if (std::fabs(erste - zweite) * 86400e5 < 1.0) return 0;
    return static_cast<double>(Abgeschnitten(erste, schritt) - Abgeschnitten(zweite, schritt));
}

double ZeitdifferenzInSekunden(double erste, double zweite) {
    return ZeitdifferenzInSekunden(erste, zweite, g_schritt.load(std::memory_order_relaxed));
}

void SetDatumsschritt(int sekunden) {
    g_schritt = std::max(sekunden, 1);
}

int Datumsschritt() {
    return g_schritt.load();
}

void DatumsschrittFuer(const std::string& quelle, const std::string& ziel) {
    SetDatumsschritt(std::max(z_Filesystem::xDateStep(z_Filesystem::xExistingFolderOrAbove(quelle)),
                              z_Filesystem::xDateStep(z_Filesystem::xExistingFolderOrAbove(ziel))));
}

bool CheckDateiKopieren(const profiles::ProfilEinstellungen& profil, const double& differenz,
                        const std::string& quelle, const std::string& ziel, int64_t quellGroesse,
                        int64_t zielGroesse) {
    bool kopieren = false;
    try {
        const double d = differenz;
        const double t = profil.ZieldateiBehandeln.ZeitdifferenzSekunden;
        bool datumsregel = false;
        switch (profil.ZieldateiBehandeln.Art) {
        case 1:
            kopieren = true;
            break;
        case 2:
            datumsregel = !VersatzDeckt(profil, d);
            if (datumsregel) kopieren = profil.ZieldateiBehandeln.Zeitdifferenz == 1 ? d > t : d > 0;
            break;
        case 3:
            datumsregel = !VersatzDeckt(profil, d);
            if (datumsregel)
                kopieren = profil.ZieldateiBehandeln.Zeitdifferenz == 1 ? std::fabs(d) > t : d != 0;
            break;
        case 4:
            kopieren = quellGroesse != zielGroesse;
            break;
        case 5:
            kopieren = !Compare2Files(profil, quelle, ziel, true, true);
            break;
        default:
            break;
        }
        if (datumsregel && profil.ZieldateiBehandeln.ZusatzoptionAktiv == 1) {
            switch (profil.ZieldateiBehandeln.ZusatzoptionArt) {
            case 0:
                if (!kopieren) kopieren = !Compare2Files(profil, quelle, ziel, true, true);
                break;
            case 1:
                if (kopieren) kopieren = !Compare2Files(profil, quelle, ziel, true, true);
                break;
            case 2:
                if (!kopieren) kopieren = quellGroesse != zielGroesse;
                break;
            case 3:
                if (kopieren) kopieren = quellGroesse != zielGroesse;
                break;
            default:
                break;
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("CheckDateiKopieren", "modVorgang", e,
                              {std::to_string(differenz), quelle, ziel, std::to_string(quellGroesse),
                               std::to_string(zielGroesse)});
    }
    return kopieren;
}

uint8_t CheckDateiReferenzliste(const profiles::ProfilEinstellungen& profil, const std::string& aktuell,
                                const std::string& referenz) {
    try {
        const double d = ZeitdifferenzInSekunden(Datumstext(aktuell), Datumstext(referenz));
        if (d == 0 || VersatzDeckt(profil, d) || ToleranzDeckt(profil, d)) return 0;
        return d < 0 ? 2 : 7;
    } catch (const std::exception& e) {
        modMain::FehlerReport("CheckDateiReferenzliste", "modVorgang", e, {aktuell, referenz});
        return 7;
    }
}

std::optional<uint8_t> CheckDateiReferenzliste(const profiles::ProfilEinstellungen& profil,
                                               const Referenzlistenabfrage& liste, const std::string& pfad,
                                               double aktuell) {
    const auto zeit = liste.Referenzzeit(pfad);
    if (!zeit || *zeit <= 0) return std::nullopt;
    const double d = ZeitdifferenzInSekunden(aktuell, *zeit);
    if (d == 0 || VersatzDeckt(profil, d) || ToleranzDeckt(profil, d)) return uint8_t{0};
    return uint8_t(d < 0 ? 2 : 7);
}

void ZeitdifferenzBereinigen(const profiles::ProfilEinstellungen& profil, double& differenz) {
    if (VersatzDeckt(profil, differenz) || ToleranzDeckt(profil, differenz)) differenz = 0;
}

} // namespace modVorgang

// The folder scan: each side of a pair is listed on a thread of its own through directory
// descriptors into a compact tree; the two trees are then put into the report, the source side
// first and the target side matched onto its placeholder rows.
#include "preview/Kopiervorschau.h"

#include "filesystem/DosAttrib.h"
#include "runsupport/Einhaengepunkte.h"
#include "runsupport/Einseitentscheidung.h"
#include "filesystem/MountTable.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Vorgangsfenster.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/Programmlog.h"
#include "platform/Fehlerlog.h"
#include "platform/z_Translate.h"
#include "profiles/Kopiermodus.h"
#include "referencelist/Referenzliste.h"
#include "runsupport/Erreichbarkeit.h"
#include "runsupport/Zielnamen.h"
#include "runsupport/modFilter.h"

#include <cerrno>
#include <unordered_set>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace modVorschau {

namespace {

constexpr uint32_t kNurLesen = 0x1, kVersteckt = 0x2, kOrdner = 0x10, kNormal = 0x80,
                   kAbzweigung = 0x400;
constexpr double kOrdnerReferenzdatum = 37722;

enum Zustand : uint8_t {
    Betreten = 0,        // listed (folders: entered)
    NichtBetreten = 1,   // a folder listed but not entered
    FehlerBeimLesen = 2, // a folder whose listing failed
    KinderEntfernen = 3, // an excluded target folder of a two-way profile: its rows lose their content
};

struct Knoten {
    std::string name;
    int64_t size = 0;
    double e = 0, a = 0, z = 0;
    uint32_t attr = 0;
    int32_t erstes = -1, anzahl = 0; // children lie together
    int32_t fehler = 0;              // errno of a failed listing
    bool ordner = false;
    bool gefiltert = false; // listed below a folder that is entered only because excluded folders are scanned
    bool kinderGefiltert = false; // a folder: its content is listed that way
    bool ausgelassen = false;     // a name one side cannot tell from another: not synchronised
    bool eingehaengt = false;     // a folder that holds another mounted file system (not entered)
    uint8_t zustand = Betreten;
};

// Local date serials from file times; the zone offset is looked up once per quarter hour.
class Zeitumrechner {
  public:
    double operator()(const statx_timestamp& ts) {
        const int64_t viertel = ts.tv_sec >= 0 ? ts.tv_sec / 900 : (ts.tv_sec - 899) / 900;
        if (viertel != viertel_) {
            time_t t = ts.tv_sec;
            tm l{};
            localtime_r(&t, &l);
            versatz_ = l.tm_gmtoff;
            viertel_ = viertel;
        }
        return static_cast<double>(ts.tv_sec + versatz_) / 86400.0 + 25569.0 + ts.tv_nsec / 86400e9;
    }

  private:
    int64_t viertel_ = INT64_MIN;
    long versatz_ = 0;
};

// A path in a folder; the root "/" gets no second separator.
std::string Pfad(const std::string& ordner, std::string_view name) {
    std::string p;
    p.reserve(ordner.size() + name.size() + 1);
    p += ordner;
    if (p.empty() || p.back() != '/') p += '/';
    p += name;
    return p;
}

// The folder that keeps the volume's snapshots is no user data: a scan of the volume's root
// leaves it out.
bool Schnappschussordner(const std::string& ordner, const char* name) {
    if (std::strcmp(name, ".tolvane-snapshots") != 0) return false;
    const auto volume = z_MountTable::VolumeOf(ordner);
    return volume && volume->MountPoint == ordner;
}

std::mutex g_pruefung;

// The entries found by all scanning threads, shown at most once a second by whichever thread is
// due first.
std::atomic<int64_t> g_gefunden{0};
std::atomic<double> g_naechsteAnzeige{0};

void FortschrittZeigen(int64_t neu) {
    const int64_t gesamt = g_gefunden += neu;
    const double jetzt = z_API_Helper_Functions::GetNowAsDouble();
    double faellig = g_naechsteAnzeige.load();
    if (jetzt <= faellig || !g_naechsteAnzeige.compare_exchange_strong(faellig, jetzt + 1.0 / 86400.0))
        return;
    if (Vorgangsfenster* host = Ctx().AktuellesVorgangsfenster)
        host->SetFortschrittText(0, TL(2536, "Gefundene Dateien+Ordner: ") + std::to_string(gesamt));
} // the periodic reachability check of both scanning threads
std::function<int(const std::string&)> g_lesefehler;

// Opens a folder below `dfd` (or a path for AT_FDCWD); -1 with errno set.
int OrdnerOeffnen(int dfd, const char* name, const std::string& voll) {
    if (g_lesefehler) {
        if (const int e = g_lesefehler(voll)) return errno = e, -1;
    }
    return openat(dfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

struct Seitenscan {
    const Laufprofil& p;
    const Ordnerpaar* paar;
    int seite;
    bool attributeLesen;
    std::vector<Knoten> k;
    int32_t dateien = 0, ordner = 0;
    int64_t bytes = 0;
    uint32_t schritt = 0;
    Zeitumrechner zeit;

    bool fehlergrenze = false; // the error limit was reached before the scan
    int32_t eingehaengte = 0;  // folders found that hold another mounted file system

    bool Halt(const std::string& position) {
        auto& ctx = Ctx();
        if (fehlergrenze) return true;
        if (ctx.Vorgangsstatus.load() == 1) modVorgang::Pause();
        if (ctx.Vorgangsstatus.load() >= 2) return true;
        if ((++schritt & 255) == 0) FortschrittZeigen(256);
        if ((schritt & 255) == 0 && p.Profil().QuelleZielUeberpruefen.Aktiv == 1 &&
            (seite == 0 ? p.Profil().QuelleZielUeberpruefen.QUeberpruefen
                        : p.Profil().QuelleZielUeberpruefen.ZUeberpruefen) == 1) {
            std::lock_guard lock(g_pruefung);
            if (z_API_Helper_Functions::GetNowAsDouble() > modVorgang::PaarWerte().NaechsteOrdnerpruefung) {
                std::string q, z;
                modVorgang::CheckIfQuelleZielExist(p, position, q, z, false, false);
            }
        }
        return ctx.Vorgangsstatus.load() >= 2;
    }

    // Lists the folder open at `fd` (taken over) into the children of node `i`.
    // A subfolder opened but left for another thread (the first level when the scan is split).
    struct Offen {
        int32_t knoten;
        int fd;
        std::string pfad;
    };
    std::vector<Offen>* offen = nullptr;

    void Liste(int fd, const std::string& pfad, int32_t i) {
        DIR* d = fdopendir(fd);
        if (!d) {
            k[i].zustand = FehlerBeimLesen, k[i].fehler = errno;
            close(fd);
            return;
        }
        const int dfd = dirfd(d);
        struct stat eigen {};
        const bool geraetBekannt = fstat(dfd, &eigen) == 0;
        const int32_t erstes = static_cast<int32_t>(k.size());
        const bool gefiltert = k[i].kinderGefiltert;
        // Entries put back under their own names from the folder a letter-case rename left them
        // in (the listing may show them again).
        std::vector<std::string> zurueck;
        errno = 0;
        while (dirent* e = readdir(d)) {
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
            if (Halt(pfad)) break;
            if (!zurueck.empty() && std::find(zurueck.begin(), zurueck.end(), n) != zurueck.end()) continue;
            if (n[0] == '.' && modVorgang::SchreibweiseLiegengeblieben(n)) {
                std::string fehler; // (the run reports it)
                std::string name =
                    modVorgang::SchreibweiseZuruecklegen(z_Filesystem::xWithTrailingSlash(pfad), n, fehler);
                if (!name.empty()) {
                    zurueck.push_back(std::move(name));
                    n = zurueck.back().c_str();
                }
                errno = 0;
            }
            if (n[0] == '.' && (Schnappschussordner(pfad, n) || z_Filesystem::xCopyTempPid(n))) continue;
            struct statx st;
            if (statx(dfd, n, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                      STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME,
                      &st) != 0) {
                if (errno == ENOENT) {
                    errno = 0;
                    continue; // gone since it was listed
                }
                // An entry that cannot be looked at leaves the listing incomplete: the folder
                // is an error, never a folder with fewer entries.
                break;
            }
            // FIFOs, sockets and devices are never copied nor compared (reading one can block).
            if (S_ISFIFO(st.stx_mode) || S_ISSOCK(st.stx_mode) || S_ISCHR(st.stx_mode) || S_ISBLK(st.stx_mode))
                continue;
            Knoten& c = k.emplace_back();
            c.name = n;
            c.gefiltert = c.kinderGefiltert = gefiltert;
            c.ordner = S_ISDIR(st.stx_mode);
            c.a = zeit(st.stx_mtime);
            c.z = zeit(st.stx_atime);
            c.e = (st.stx_mask & STATX_BTIME) ? zeit(st.stx_btime) : c.a;
            uint32_t at = 0;
            if ((st.stx_mode & S_IWUSR) == 0) at |= kNurLesen;
            if (n[0] == '.') at |= kVersteckt;
            if (c.ordner) at |= kOrdner;
            // A link is listed as an entry of its own and never followed out of the tree.
            if (S_ISLNK(st.stx_mode)) at |= kAbzweigung;
            if (attributeLesen) at |= z_DosAttrib::Read(Pfad(pfad, n)) & ~z_DosAttrib::kDerivedBits;
            c.attr = at ? at : kNormal;
            if (c.ordner) {
                ++ordner;
            } else {
                c.size = static_cast<int64_t>(st.stx_size);
                ++dateien, bytes += c.size;
            }
            errno = 0;
        }
        if (errno != 0 && errno != EINTR) k[i].zustand = FehlerBeimLesen, k[i].fehler = errno;
        k[i].erstes = erstes;
        k[i].anzahl = static_cast<int32_t>(k.size()) - erstes;
        const int32_t ende = static_cast<int32_t>(k.size());
        for (int32_t c = erstes; c < ende && Ctx().Vorgangsstatus.load() < 2; ++c) {
            if (!k[c].ordner) continue;
            const std::string voll = Pfad(pfad, k[c].name);
            if (geraetBekannt && modVorgang::Eingehaengt(eigen.st_dev, voll)) {
                k[c].eingehaengt = true, k[c].zustand = NichtBetreten;
                ++eingehaengte;
                continue;
            }
            if (!Betreten(c, voll)) continue;
            const int cfd = OrdnerOeffnen(dfd, k[c].name.c_str(), voll);
            if (cfd < 0) {
                k[c].zustand = FehlerBeimLesen, k[c].fehler = errno;
                continue;
            }
            if (offen)
                offen->push_back({c, cfd, voll});
            else
                Liste(cfd, voll, c);
        }
        closedir(d);
    }

    // Decides whether folder node `c` is entered (and whether below an excluded folder).
    bool Betreten(int32_t c, const std::string& voll) {
        Knoten& n = k[c];
        if (n.attr & kAbzweigung) return n.zustand = NichtBetreten, false;
        if (n.kinderGefiltert) return true;
        if (paar && paar->OhneUnterordner != 0) return n.zustand = NichtBetreten, false;
        if (p.OrdnerfilterAktiv == 0) return true;
        Verzeichniseintrag wfd{n.a, n.e, n.z, n.attr};
        double geaendert = n.a;
        uint32_t attr = n.attr;
        const bool r = modFilter::Check_Filter_Ordner(p, n.name, voll, n.e, geaendert, wfd, n.z, "", attr);
        // An inclusion list does not keep target folders from being scanned.
        if (!r || (seite == 1 && p.Profil().FilterOrdner.OrdnerInkEx == 0)) return true;
        if (p.Profil().FilterOrdner.OrdnerScannen == 1) return n.kinderGefiltert = true, true;
        n.zustand = (seite == 1 && profiles::KopiermodusVon(p) == profiles::KM_Synchronisieren)
                        ? KinderEntfernen
                        : NichtBetreten;
        return false;
    }
};

std::string FehlerText(const std::string& ordner, int fehler) {
    return TL(20013, "Der Ordner '%1' konnte nicht gelesen werden: %2", ordner,
        z_API_Helper_Functions::ErrnoText(fehler));
}

// Puts the scanned trees into the report.
struct Einfuegen {
    Vorschauumgebung& u;
    Paarvorschauwerte& w;
    Report& r;
    std::string zipEndung;
    bool ohneUnterordner = false; // the pair leaves out subfolders: no folder bookkeeping
    // Target entries (by index) that pair with a source entry spelt otherwise: that spelling.
    std::unordered_map<int32_t, std::string> schreibweisen = {};

    void Buchen(const std::string& schluessel, double datum) {
        Referenzliste* ref = u.Referenz;
        if (!ref) return;
        const auto ergebnis = ref->Add(schluessel, datum, 2);
        // Met again: an entry of the last synchronisation that still exists.
        if (!ergebnis.added && u.ReferenzlisteGeladen) ref->SetTag(ergebnis.position, 1);
    }
    bool DateienBuchen() const {
        return u.Profil->Profil().Strukturkonflikt.GegenueberLoeschen == 1 ||
               u.Profil->Profil().Dateikonflikt.DateiDatumskonflikt == 1;
    }
    bool OrdnerBuchen(const Knoten& n) const {
        return u.Profil->Profil().Strukturkonflikt.OrdnerGegenueberLoeschen == 1 && !n.gefiltert &&
               !ohneUnterordner;
    }

    static void Werte(Reporteintrag& z, const Knoten& n) {
        z.text = n.name;
        z.size = n.size, z.edatum = n.e, z.adatum = n.a, z.zdatum = n.z, z.attr = n.attr;
        z.fo = n.ordner ? FoOrdner : FoDatei;
    }

    // A folder that cannot be listed is an error of that folder, never an empty folder.
    void OrdnerFehler(int seite, int32_t zeile, const std::string& voll, int fehler, bool markieren = true) {
        if (markieren) {
            auto& z = r.Seite(seite).Zeile(zeile);
            z.SetAktion(seite, Zeilenaktion::Fehler);
            z.bild = z.aktion;
        }
        const std::string text = modVorgang::AngezeigterText(FehlerText(voll, fehler));
        modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
        z_MainInit::LogFehler(text);
        modVorgang::Report_AddInfoStatistik(seite, ReportAktion::OrdnerFehler, 0, 1);
    }

    int64_t Quelle(const std::vector<Knoten>& k, int32_t i, int32_t zeile, const std::string& pfad) {
        int64_t summe = 0;
        const Knoten& f = k[i];
        for (int32_t c = f.erstes; c >= 0 && c < f.erstes + f.anzahl; ++c) {
            const Knoten& n = k[c];
            if (n.ausgelassen) continue;
            // The full path only where it is needed (folders, bookkeeping, the archive rule).
            std::string voll;
            if (n.ordner || DateienBuchen() || u.Profil->Profil().Sicherung.NurBeiArchivAttr == 1)
                voll = Pfad(pfad, n.name);
            Reporteintrag q, z;
            Werte(q, n);
            z.text = n.ordner ? n.name : n.name + zipEndung;
            z.fo = q.fo;
            q.SetAktion(0, Zeilenaktion::Unveraendert);
            z.SetAktion(1, Zeilenaktion::Fehlt);
            z.bild = z.aktion;
            q.size = n.ordner ? 0 : n.size;
            const int32_t neu = r.ZeilenpaarHinzufuegen(zeile, q, z);
            r.Seite(0).Zeile(neu).bild = 0;
            w.ReportZeilenGesamt += 2;
            if (n.ordner) {
                if (OrdnerBuchen(n)) Buchen(voll + "/", kOrdnerReferenzdatum);
                const int64_t b = n.zustand == Betreten ? Quelle(k, c, neu, voll) : 0;
                summe += b;
                auto& zeileQ = r.Seite(0).Zeile(neu);
                zeileQ.size = b;
                if (zeileQ.ersterKind < 0) zeileQ.bild = ReportAktion::OrdnerOhneAktion;
                if (n.zustand == FehlerBeimLesen) OrdnerFehler(0, neu, voll, n.fehler);
            } else {
                summe += n.size;
                if (!n.gefiltert && DateienBuchen()) Buchen(voll, n.a);
                if (u.Profil->Profil().Sicherung.NurBeiArchivAttr == 1 && !w.ArchivattributGefunden &&
                    modVorgang::ArchivbitGesetzt(n.attr)) {
                    uint32_t attr = n.attr;
                    Verzeichniseintrag wfd{n.a, n.e, n.z, n.attr};
                    if (modFilter::Check_Filter_Datei(*u.Profil, {}, voll, n.name, n.a, n.size, n.e, wfd, n.z,
                                                      attr) == 0)
                        w.ArchivattributGefunden = true;
                }
            }
        }
        return summe;
    }

    int64_t Ziel(const std::vector<Knoten>& k, int32_t i, int32_t zeile, const std::string& pfad) {
        int64_t summe = 0;
        const Knoten& f = k[i];
        if (f.anzahl == 0) return 0;
        // The placeholder rows the source prepared, by name and kind; each is taken once. Both
        // sides mostly list in the same order, so the next placeholder is tried first and the
        // look-up table is built only when that fails.
        auto& zs = r.Seite(1);
        auto frei = [&](int32_t c, bool ordner) {
            const auto& row = zs.Zeile(c);
            return row.Aktion() == Zeilenaktion::Fehlt && row.fo == (ordner ? FoOrdner : FoDatei);
        };
        int32_t naechster = zs.Zeile(zeile).ersterKind;
        bool tabelle = false;
        std::unordered_map<std::string, int32_t> ordnerPl, dateiPl;
        auto suchen = [&](const Knoten& n, int32_t c) -> int32_t {
            const auto paar = schreibweisen.find(c);
            const std::string& name = paar == schreibweisen.end() ? n.name : paar->second;
            if (!tabelle && naechster >= 0 && frei(naechster, n.ordner) &&
                zs.Zeile(naechster).text == name) {
                const int32_t gefunden = naechster;
                naechster = zs.Zeile(naechster).naechster;
                return gefunden;
            }
            if (!tabelle) {
                tabelle = true;
                for (int32_t c = zs.Zeile(zeile).ersterKind; c >= 0; c = zs.Zeile(c).naechster) {
                    if (frei(c, true)) ordnerPl.try_emplace(zs.Zeile(c).text, c);
                    if (frei(c, false)) dateiPl.try_emplace(zs.Zeile(c).text, c);
                }
            }
            auto& plaetze = n.ordner ? ordnerPl : dateiPl;
            const auto it = plaetze.find(name);
            if (it == plaetze.end()) return -1;
            const int32_t gefunden = it->second;
            plaetze.erase(it);
            return gefunden;
        };
        for (int32_t c = f.erstes; c < f.erstes + f.anzahl; ++c) {
            const Knoten& n = k[c];
            if (n.ausgelassen) continue;
            std::string voll;
            if (n.ordner || DateienBuchen()) voll = Pfad(pfad, n.name);
            if (!n.ordner) {
                summe += n.size;
                if (!n.gefiltert && DateienBuchen()) Buchen(voll, n.a);
                if (u.Profil->Profil().DateiZippen.Aktiv == 1 &&
                    !(n.name.size() >= 4 && n.name.compare(n.name.size() - 4, 4, ".zip") == 0))
                    continue; // counted, not listed
            } else if (OrdnerBuchen(n)) {
                Buchen(voll + "/", kOrdnerReferenzdatum);
            }
            int32_t zeileZ = suchen(n, c);
            if (zeileZ >= 0) {
                auto& z = zs.Zeile(zeileZ);
                Werte(z, n);
                z.SetAktion(1, Zeilenaktion::Unveraendert);
                z.bild = 0;
                if (n.ordner) z.size = 0;
            } else {
                Reporteintrag q, z;
                Werte(z, n);
                if (n.ordner) z.size = 0;
                z.SetAktion(1, Zeilenaktion::Unveraendert);
                q.text = n.name, q.fo = z.fo;
                q.SetAktion(0, Zeilenaktion::Fehlt);
                zeileZ = r.ZeilenpaarHinzufuegen(zeile, q, z);
                zs.Zeile(zeileZ).bild = 0;
                w.ReportZeilenGesamt += 2;
            }
            if (!n.ordner) continue;
            int64_t b = 0;
            if (n.zustand == KinderEntfernen)
                r.KinderEntfernen(zeileZ);
            else if (n.zustand == Betreten)
                b = Ziel(k, c, zeileZ, voll);
            summe += b;
            auto& z = zs.Zeile(zeileZ);
            z.size = b;
            if (z.ersterKind < 0) z.bild = ReportAktion::OrdnerOhneAktion;
            if (n.zustand == FehlerBeimLesen) OrdnerFehler(1, zeileZ, voll, n.fehler);
        }
        return summe;
    }
};

bool AttributeNoetig(const Laufprofil& p) {
    return p.Profil().FilterDateien.AttributeFiltern.Aktiv == 1 ||
           p.Profil().FilterOrdner.AttributeFiltern.Aktiv == 1 ||
           p.Profil().Kopierregeln.DateiArchivKopieren == 1 || p.Profil().Sicherung.NurBeiArchivAttr == 1;
}

// Takes the names of a folder's two listings (node `qi` of the source tree, `zi` of the target
// tree, -1 for a side without the folder) that a side cannot hold or that differ only in letter
// case where a side folds case out of the report, as the run's walk does, and goes on into the
// folders below (those only the target holds where the pair is two-way). Each name is reported
// once, as the run reports it: a source name, and a name only the target holds that the source
// cannot hold.
enum class Melden { Nichts, Alles, Unhaltbare };
void NamenAuslassen(std::vector<Knoten>& q, int32_t qi, std::vector<Knoten>* z, int32_t zi, const std::string& pfad,
                    bool zweiweg, bool falten, bool beschraenkt,
                    std::unordered_map<int32_t, std::string>& schreibweisen, Melden melden = Melden::Alles) {
    auto kinder = [](std::vector<Knoten>& k, int32_t i) {
        return std::pair{k[i].erstes < 0 ? 0 : k[i].erstes, k[i].erstes < 0 ? 0 : k[i].erstes + k[i].anzahl};
    };
    modVorgang::Zielnamenregel regel(falten, beschraenkt);
    std::unordered_set<std::string_view> quellnamen;
    if (qi >= 0)
        for (auto [c, e] = kinder(q, qi); c < e; ++c) {
            regel.Hinzufuegen(q[c].name, modVorgang::Walked);
            quellnamen.insert(q[c].name);
        }
    if (z && zi >= 0)
        for (auto [c, e] = kinder(*z, zi); c < e; ++c)
            regel.Hinzufuegen((*z)[c].name, modVorgang::Opposite);
    auto melde = [&](const Knoten& n) {
        const std::string text = modVorgang::AngezeigterText(regel.Meldung(Pfad(pfad, n.name), n.name));
        modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
        z_MainInit::LogFehler(text);
        modVorgang::Report_AddInfoStatistik(0, n.ordner ? ReportAktion::OrdnerFehler : ReportAktion::DateiFehler, 0, 1);
    };
    const bool moeglich = regel.Moeglich();
    std::unordered_map<std::string_view, int32_t> zielordner;
    if (z && zi >= 0)
        for (auto [c, e] = kinder(*z, zi); c < e; ++c) {
            Knoten& n = (*z)[c];
            n.ausgelassen = moeglich && regel.Ausgelassen(n.name);
            if (n.ausgelassen && zweiweg && melden != Melden::Nichts && z_Filesystem::xNameRefused(n.name) &&
                !quellnamen.count(n.name))
                melde(n);
            // One entry of each side under one name in two spellings: a pair, by the source's.
            std::string_view paarname = n.name;
            if (std::string partner = moeglich ? regel.Partner(n.name) : std::string(); !partner.empty())
                paarname = schreibweisen.insert_or_assign(c, std::move(partner)).first->second;
            if (n.ordner && !n.ausgelassen) zielordner.emplace(paarname, c);
        }
    if (qi >= 0)
        for (auto [c, e] = kinder(q, qi); c < e; ++c) {
            Knoten& n = q[c];
            n.ausgelassen = moeglich && regel.Ausgelassen(n.name);
            if (n.ausgelassen) {
                if (melden == Melden::Alles || (melden == Melden::Unhaltbare && z_Filesystem::xNameRefused(n.name)))
                    melde(n);
                continue;
            }
            if (!n.ordner) continue;
            const auto it = zielordner.find(n.name);
            const int32_t gegen = it == zielordner.end() ? -1 : it->second;
            if (gegen >= 0) zielordner.erase(it);
            NamenAuslassen(q, c, z, gegen, Pfad(pfad, n.name), zweiweg, falten, beschraenkt, schreibweisen, melden);
        }
    if (zweiweg)
        for (const auto& [name, c] : zielordner)
            NamenAuslassen(*z, c, nullptr, -1, Pfad(pfad, name), zweiweg, falten, beschraenkt, schreibweisen,
                           melden == Melden::Nichts ? Melden::Nichts : Melden::Unhaltbare);
}

// Takes the folders that hold another mounted file system out of the report on both sides, as the
// run's walk does (node `qi` of the source tree, `zi` of the target tree, -1 for a side without the
// folder): a side that left such a folder out would leave its counterpart unpaired, to be copied
// or deleted (whatever kind of entry it is). Each is reported once, by the side that is the mount
// point (the source first).
void EingehaengteAuslassen(std::vector<Knoten>& q, int32_t qi, std::vector<Knoten>* z, int32_t zi,
                           const std::string& qpfad, const std::string& zpfad,
                           const std::unordered_map<int32_t, std::string>& schreibweisen) {
    auto kinder = [](std::vector<Knoten>& k, int32_t i) {
        return std::pair{k[i].erstes < 0 ? 0 : k[i].erstes, k[i].erstes < 0 ? 0 : k[i].erstes + k[i].anzahl};
    };
    auto melden = [](const std::string& ordner, const Knoten& n) {
        modMain::LogProtokoll(modVorgang::EingehaengtMeldung(Pfad(ordner, n.name)), false, 0, false, true,
                              Protokollkategorie::Info);
    };
    // Target entries by the name they pair under (the source's spelling where it differs).
    auto paarname = [&](int32_t c) -> std::string_view {
        const auto it = schreibweisen.find(c);
        return it == schreibweisen.end() ? std::string_view((*z)[c].name) : std::string_view(it->second);
    };
    std::unordered_map<std::string_view, int32_t> zielnamen;
    if (z && zi >= 0)
        for (auto [c, e] = kinder(*z, zi); c < e; ++c)
            if (!(*z)[c].ausgelassen) zielnamen.emplace(paarname(c), c);
    if (qi >= 0)
        for (auto [c, e] = kinder(q, qi); c < e; ++c) {
            Knoten& n = q[c];
            if (n.ausgelassen) continue;
            const auto it = zielnamen.find(n.name);
            Knoten* gegen = it == zielnamen.end() ? nullptr : &(*z)[it->second];
            const int32_t gi = gegen ? it->second : -1;
            if (gegen) zielnamen.erase(it);
            if (n.eingehaengt || (gegen && gegen->eingehaengt)) {
                melden(n.eingehaengt ? qpfad : zpfad, n);
                n.ausgelassen = true;
                if (gegen) gegen->ausgelassen = true;
            } else if (n.ordner || (gegen && gegen->ordner)) {
                // A folder facing a file is walked on its side alone.
                const bool beide = n.ordner && (!gegen || gegen->ordner);
                EingehaengteAuslassen(q, n.ordner ? c : -1, z, beide || !n.ordner ? gi : -1, Pfad(qpfad, n.name),
                                      Pfad(zpfad, gegen ? gegen->name : n.name), schreibweisen);
            }
        }
    // The folders only the target holds, in their order.
    if (z && zi >= 0)
        for (auto [c, e] = kinder(*z, zi); c < e; ++c) {
            Knoten& n = (*z)[c];
            const auto it = zielnamen.find(paarname(c));
            if (!n.ordner || it == zielnamen.end() || it->second != c) continue;
            if (n.eingehaengt) {
                melden(zpfad, n);
                n.ausgelassen = true;
                continue;
            }
            EingehaengteAuslassen(q, -1, z, c, Pfad(qpfad, n.name), Pfad(zpfad, n.name), schreibweisen);
        }
}

// Lists one side. The subfolders of the root are listed by `faeden` threads, each into a tree of
// its own, which are then joined in their order, so the result is that of one walk.
void Einlesen(Seitenscan& s, const std::string& wurzel, unsigned faeden) {
    s.k.reserve(1024);
    s.k.emplace_back().ordner = true;
    const int fd = g_lesefehler && g_lesefehler(wurzel)
                       ? (errno = g_lesefehler(wurzel), -1)
                       : open(wurzel.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A target folder that does not exist yet (a new backup or per-source folder) is empty;
        // any other failure is an error of the side.
        if (!(s.seite == 1 && errno == ENOENT)) s.k[0].zustand = FehlerBeimLesen, s.k[0].fehler = errno;
        return;
    }
    std::vector<Seitenscan::Offen> offen;
    s.offen = &offen;
    s.Liste(fd, wurzel, 0);
    s.offen = nullptr;

    std::vector<std::unique_ptr<Seitenscan>> teile(offen.size());
    std::atomic<size_t> naechster{0};
    auto arbeiten = [&] {
        for (size_t t = naechster++; t < offen.size(); t = naechster++) {
            auto teil = std::make_unique<Seitenscan>(
                Seitenscan{s.p, s.paar, s.seite, s.attributeLesen, {}, 0, 0, 0, 0, {}});
            teil->fehlergrenze = s.fehlergrenze;
            Knoten& w = teil->k.emplace_back();
            w.ordner = true, w.kinderGefiltert = s.k[offen[t].knoten].kinderGefiltert;
            if (Ctx().Vorgangsstatus.load() < 2)
                teil->Liste(offen[t].fd, offen[t].pfad, 0);
            else
                close(offen[t].fd);
            teile[t] = std::move(teil);
        }
    };
    {
        std::vector<std::jthread> helfer;
        for (unsigned h = 1; h < faeden && h < offen.size(); ++h)
            helfer.emplace_back(arbeiten);
        arbeiten();
    }
    size_t gesamt = s.k.size();
    for (const auto& teil : teile)
        gesamt += teil->k.size();
    s.k.reserve(gesamt);
    for (size_t t = 0; t < offen.size(); ++t) {
        Seitenscan& teil = *teile[t];
        Knoten& c = s.k[offen[t].knoten];
        const int32_t versatz = static_cast<int32_t>(s.k.size()) - 1;
        c.zustand = teil.k[0].zustand, c.fehler = teil.k[0].fehler, c.anzahl = teil.k[0].anzahl;
        c.erstes = teil.k[0].erstes >= 0 ? teil.k[0].erstes + versatz : -1;
        for (size_t i = 1; i < teil.k.size(); ++i) {
            Knoten& n = s.k.emplace_back(std::move(teil.k[i]));
            if (n.erstes >= 0) n.erstes += versatz;
        }
        s.dateien += teil.dateien, s.ordner += teil.ordner, s.bytes += teil.bytes;
        s.eingehaengte += teil.eingehaengte;
        teile[t].reset();
    }
}

} // namespace

void SetLesefehler(std::function<int(const std::string&)> fehler) {
    g_lesefehler = std::move(fehler);
}

bool BeideSeitenEinlesen(Vorschauumgebung& u, const std::string& quelle, const std::string& ziel,
                         bool zielEinlesen, int32_t wurzel, Paarvorschauwerte& w) {
    const Laufprofil& p = *u.Profil;
    const Ordnerpaar* paar = nullptr;
    if (u.Paare && u.Paare->OrdnerpaarAktuell >= 0 &&
        static_cast<size_t>(u.Paare->OrdnerpaarAktuell) < u.Paare->Ordnerpaare.size())
        paar = &u.Paare->Ordnerpaare[static_cast<size_t>(u.Paare->OrdnerpaarAktuell)];
    const bool attribute = AttributeNoetig(p);
    Seitenscan q{p, paar, 0, attribute, {}, 0, 0, 0, 0, {}};
    Seitenscan z{p, paar, 1, attribute, {}, 0, 0, 0, 0, {}};
    // With the error limit reached the scan lists nothing.
    q.fehlergrenze = z.fehlergrenze =
        Ctx().Options.KopiervorgangAnhalten == 1 &&
        modVorgang::ReportLauf().Statistik.Fehlergesamt >= Ctx().Options.AnzahlFehler;
    const std::string qw = z_Filesystem::xNoTrailingSlash(quelle), zw = z_Filesystem::xNoTrailingSlash(ziel);
    g_gefunden = 0;
    g_naechsteAnzeige = z_API_Helper_Functions::GetNowAsDouble() + 1.0 / 86400.0;
    {
        // The two sides lie on different volumes as a rule: each is listed on its own thread.
        std::jthread zielFaden;
        // Listing is bound by the kernel's path look-ups: a few threads per side help, more only
        // contend.
        const unsigned faeden = std::clamp(std::thread::hardware_concurrency() / 4, 2u, 4u);
        if (zielEinlesen) zielFaden = std::jthread([&] { Einlesen(z, zw, faeden); });
        Einlesen(q, qw, faeden);
    }
    w.ScanDateien = {q.dateien, z.dateien};
    w.ScanOrdner = {q.ordner, z.ordner};
    w.ScanBytes = {q.bytes, z.bytes};

    // Names a side cannot hold, and names that differ only in letter case on a side that folds
    // case, are not synchronised.
    const bool zweiweg = profiles::Zweiweg(p);
    const bool falten = modVorgang::NamenFalten(qw, z_Filesystem::xExistingFolderOrAbove(zw), zweiweg);
    const bool beschraenkt =
        modVorgang::NamenBeschraenkt(qw, z_Filesystem::xExistingFolderOrAbove(zw), zweiweg);
    std::unordered_map<int32_t, std::string> schreibweisen;
    if (falten || beschraenkt)
        NamenAuslassen(q.k, 0, zielEinlesen ? &z.k : nullptr, zielEinlesen ? 0 : -1, qw, zweiweg, falten, beschraenkt,
                       schreibweisen);

    if (q.eingehaengte > 0 || (zielEinlesen && z.eingehaengte > 0))
        EingehaengteAuslassen(q.k, 0, zielEinlesen ? &z.k : nullptr, zielEinlesen ? 0 : -1, qw, zw, schreibweisen);

    Report& r = modVorgang::ReportLauf().Baeume;
    Einfuegen e{u, w, r, p.Profil().DateiZippen.Aktiv == 1 ? ".zip" : ""};
    e.ohneUnterordner = paar && paar->OhneUnterordner != 0;
    e.schreibweisen = std::move(schreibweisen);
    bool ok = true;
    if (q.k[0].zustand == FehlerBeimLesen) {
        e.OrdnerFehler(0, wurzel, qw, q.k[0].fehler, false);
        ok = false;
    }
    r.Reservieren(q.k.size());
    e.Quelle(q.k, 0, wurzel, qw);
    if (zielEinlesen) {
        if (z.k[0].zustand == FehlerBeimLesen) {
            e.OrdnerFehler(1, wurzel, zw, z.k[0].fehler, false);
            ok = false;
        }
        e.Ziel(z.k, 0, wurzel, zw);
    }
    return ok;
}

} // namespace modVorschau

// Progress refresh, size formats and folder statistics of a run.
#include "copyrun/Abgleich.h"
#include "copyrun/Ordnerleser.h"
#include "copyrun/frmKV_intern.h"
#include "profiles/Kopiermodus.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"
#include "reporting/Berichtsstand.h"
#include "reporting/Fortschritt.h"
#include "reporting/Zahlformat.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cmath>
#include <thread>

using kv::TL;

void frmKV::Aktualisierungspruefung() {
    if (kv::Jetzt() > k_.NaechsteAktualisierung) CheckAndRefresh();
}

namespace {
// Between two refreshes the durations and the pair's progress are shown every quarter second.
constexpr double kAnzeigeIntervall = 0.25 / 86400.0;
} // namespace

void frmKV::FortschrittSpiegeln() {
    Fortschrittsstand& f = modReporting::Fortschritt();
    const Kopierpool::Voraus voraus = abgleich_ ? abgleich_->PoolVoraus() : Kopierpool::Voraus{};
    f.VorgangStartzeit = VorgangStartzeit;
    f.ProfilStartzeit = ProfilStartzeit;
    f.OrdnerpaarStartzeit = OrdnerpaarStartzeit;
    f.OrdnerpaarGroesse = k_.ReportXFilesize.Gesamt;
    f.OrdnerpaarEinheit = static_cast<double>(k_.ReportXFilesize.Teiler);
    f.OrdnerpaarGroesseText = k_.ReportXFilesize.Text;
    f.OrdnerpaarBytes = k_.BytesErledigt + voraus.bytes;
    f.OrdnerpaarEintraege = k_.EintraegeGesamt;
    f.OrdnerpaarEintraegeErledigt =
        std::min<int64_t>(k_.EintraegeErledigt + voraus.dateien, std::max<int64_t>(k_.EintraegeGesamt, 0));
}

void frmKV::PaarfortschrittZeigen(int64_t offen) {
    try {
        k_.NaechsteAnzeige = kv::Jetzt() + kAnzeigeIntervall;
        // The pair's progress as the profile asks for it, always while a preview is carried out.
        const bool paar = (k_.Fortschrittsanzeige(k_.Lauf.Profil()) == 1 || Ctx().AktuellerVorgangTyp == 2) &&
                          !k_.FortschrittImFenstertitel;
        if (paar && zaehlung_) ZaehlungUebernehmen(false);
        FortschrittSpiegeln();
        modVorgang::Show_Fortschritt_Dauer_All();
        if (!paar || OrdnerpaarStartzeit == 0) return;
        const int64_t bytes = modReporting::Fortschritt().OrdnerpaarBytes - std::max<int64_t>(offen, 0);
        modVorgang::Show_Fortschritt_Ordnerpaar(std::max<int64_t>(bytes, 0));
    } catch (const std::exception& e) {
        modMain::FehlerReport("PaarfortschrittZeigen", "frmKV", e, {std::to_string(offen)});
    }
}

void frmKV::CheckAndRefresh() {
    try {
        auto& c = Ctx();
        auto& h = kv::Host();
        // The host tells whether it is minimised to the task bar now.
        k_.FortschrittImFenstertitel = h.FortschrittImFenstertitel();
        const bool anzeige = k_.Fortschrittsanzeige(k_.Lauf.Profil()) == 1;
        if (anzeige && zaehlung_) ZaehlungUebernehmen(false);
        FortschrittSpiegeln();
        modVorgang::Show_Fortschritt_Dauer_All();
        if (c.StartMode == SM_Scheduler && c.Options.Ausschlusszeit.Beenden == 1 && dienste_->InAusschlusszeit()) {
            kv::LogFehlerzeile(TL(496,
                                  "Das Profil '%1' wird abgebrochen, da es sich außerhalb des festgelegten "
                                  "Ausführungszeitraums befindet.",
                                  c.AktuellerProfilname));
            c.Vorgangsstatus = 3;
            c.Abbruchgrund = 4;
        }
        if (anzeige) {
            const Fortschrittsstand& f = modReporting::Fortschritt();
            if (k_.FortschrittImFenstertitel) {
                const double gesamt = f.OrdnerpaarGroesse > 0 ? static_cast<double>(f.OrdnerpaarGroesse) : 1.0;
                // Above 100 when files grew after they were counted (a total still being counted
                // is never below what was done).
                const long prozent =
                    static_cast<long>(std::floor(static_cast<double>(f.OrdnerpaarBytes) / gesamt * 100.0));
                const std::string text = std::to_string(ProfilNummer) + "/" + std::to_string(ProfilAnzahl) +
                                         "  " + std::to_string(Paare.OrdnerpaarAktuell + 1) + "/" +
                                         std::to_string(Paare.Ordnerpaare.size()) + "  " +
                                         std::to_string(prozent) + "%";
                h.SetCaption(text);
                h.SetTaskbarIconToolTipText(text);
            } else if (OrdnerpaarStartzeit != 0) {
                modVorgang::Show_Fortschritt_Ordnerpaar(0);
            }
        }
        k_.NaechsteAktualisierung = kv::Jetzt() + c.AktualisierungsIntervall;
        k_.NaechsteAnzeige = kv::Jetzt() + kAnzeigeIntervall;
    } catch (const std::exception& e) {
        modMain::FehlerReport("CheckAndRefresh", "frmKV", e);
    }
}

void frmKV::FilesizeFormatSetzen(FilesizeFormat& f) {
    kv::FilesizeFormatSetzen(f);
}

void frmKV::InitReportXFilesizeFormat() {
    FilesizeFormatSetzen(k_.ReportXFilesize);
}

namespace {

struct Zaehler {
    frmKV& kv;
    OrdnerStatistik Stats(const std::string& pfad) {
        OrdnerStatistik s;
        if (Ctx().Vorgangsstatus.load() > 1) return s;
        kv::Host().SetVorgangInfo(10, pfad);
        // Below its root no link is followed on the way or at the end.
        const int fd = z_Baum::OpenFolder(pfad, O_RDONLY | O_NOFOLLOW);
        if (fd < 0) return s;
        DIR* d = ::fdopendir(fd);
        if (!d) {
            ::close(fd);
            return s;
        }
        const auto& paar = kv.Kontext().FilterUmgebung.Paar;
        while (dirent* e = ::readdir(d)) {
            if (kv::Jetzt() > kv.Kontext().NaechsteAktualisierung) {
                kv.Kontext().FortschrittImFenstertitel = kv::Host().FortschrittImFenstertitel();
                if (kv.Kontext().FortschrittImFenstertitel)
                    kv::Host().SetCaption(std::to_string(kv.Kontext().ProfilNummer) + "/" +
                                          std::to_string(kv.Kontext().ProfilAnzahl) + "  " +
                                          std::to_string(kv.Kontext().Paare.OrdnerpaarAktuell + 1) + "/" +
                                          std::to_string(kv.Kontext().Paare.Ordnerpaare.size()) + "  " +
                                          std::to_string(s.Dateien) + "...");
                kv.Kontext().NaechsteAktualisierung = kv::Jetzt() + Ctx().AktualisierungsIntervall;
            }
            if (Ctx().Vorgangsstatus.load() > 1) break;
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            struct stat st {};
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                ++s.Ordner;
                if (paar && paar->OhneUnterordner) continue;
                if (kv.Kontext().FilterAktiv) {
                    double geaendert = 0;
                    uint32_t attr = 0x10;
                    if (modFilter::Check_Filter_Ordner(kv.Kontext().Lauf, name, pfad + "/" + name, 0,
                                                       geaendert, {}, 0, "", attr))
                        continue;
                }
                const OrdnerStatistik u = Stats(pfad + "/" + name);
                s.Dateien += u.Dateien;
                s.Ordner += u.Ordner;
                s.Bytes += u.Bytes;
            } else {
                // Files and links (a link is copied as a link, never followed).
                ++s.Dateien;
                s.Bytes += st.st_size;
            }
        }
        ::closedir(d);
        return s;
    }
};

} // namespace

OrdnerStatistik frmKV::GetOrdnerStats(const std::string& pfad) {
    try {
        Zaehler z{*this};
        return z.Stats(z_Filesystem::xNoTrailingSlash(pfad));
    } catch (const std::exception& e) {
        modMain::FehlerReport("GetOrdnerStats", "frmKV", e, {pfad});
        return {};
    }
}

// ---- totals counted beside the walk ------------------------------------------------------------

namespace {
// What the count keeps for a walk into a target with entries at most (see ZaehlungStarten).
constexpr size_t kVorlistenGegenGefuellt = size_t{8} << 20;
} // namespace

// Counts what GetOrdnerStats counts (without folder filters) on a thread of its own, so that the
// walk need not wait for a pass of its own over the tree. The thread only lists folders and adds
// to the counters; it touches nothing else of the run. The totals only serve the display: the
// threads run at a low priority, so that they hardly slow the walk and its listings down, yet
// not at the lowest (a count that a busy machine gives no processor at all leaves the pane at
// "done / done" for the whole run); a walk that ends first does not wait for them (they stop at
// their next entry and are joined later). The count of a one-way pair's source keeps its listings
// for the walk (`vorlisten`), which then need not look at every entry a second time.
struct frmKV::Hintergrundzaehlung {
    std::atomic<int64_t> eintraege{0};
    std::atomic<int64_t> bytes{0};
    std::atomic<bool> stopp{false};
    std::atomic<bool> unvollstaendig{false}; // stopped before every folder was counted
    std::atomic<int> laufend{0};             // threads still counting
    bool ohneUnterordner = false;
    std::string gegenwurzel; // the first root's counterpart: listings are kept while it is empty
    Vorlisten vorlisten;
    std::vector<std::thread> faeden; // one for each root

    ~Hintergrundzaehlung() {
        stopp = true;
        Warten();
    }
    void Warten() {
        for (auto& t : faeden)
            if (t.joinable()) t.join();
    }

    // `pfad` is the folder's path ending in "/"; `baumBehalten`: the listings of the tree are kept
    // for the walk; `vonHinten`: the subfolders are counted from the last (see Unterordner).
    // A folder the walk's listings took first is not read again: its sums and subfolders are
    // known (Vorlisten::Gezaehlt).
    void Ordner(int fd, const std::string& pfad, bool baumBehalten, bool vonHinten) {
        Vorlisten::Summen vorher;
        if (vorlisten.Vorgezaehlt(pfad, vorher)) {
            eintraege += vorher.eintraege;
            bytes += vorher.bytes;
            if (!ohneUnterordner) Unterordner(fd, pfad, vorher.unterordner, baumBehalten, vonHinten);
            ::close(fd);
            return;
        }
        Ordnerleser d(fd);
        int64_t n = 0, b = 0;
        bool behalten = baumBehalten;
        std::vector<std::string> unter;
        std::vector<Listeneintrag> liste;
        unsigned char typ = 0;
        while (const char* name = d.Naechster(typ)) {
            if (stopp.load(std::memory_order_relaxed)) {
                unvollstaendig = true;
                behalten = false;
                break;
            }
            struct stat st {};
            if (::fstatat(d.Fd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                // A listing with holes would make present files look missing (as FolderAuflisten).
                if (errno != ENOENT) behalten = false;
                continue;
            }
            ++n;
            if (S_ISDIR(st.st_mode)) {
                if (!ohneUnterordner) unter.emplace_back(name);
            } else {
                b += st.st_size;
            }
            // The walk clears up temporary files by their age, which a kept listing does not hold.
            if (behalten && z_Filesystem::xCopyTempPid(name)) behalten = false;
            if (behalten) liste.push_back({name, st});
        }
        // A listing that broke off is no listing of the folder (its sums are still shown).
        if (d.Fehler() != 0) behalten = false;
        eintraege += n;
        bytes += b;
        if (behalten) vorlisten.Ablegen(pfad, liste);
        liste = {};
        Unterordner(d.Fd(), pfad, unter, baumBehalten, vonHinten);
    }

    void Unterordner(int fd, const std::string& pfad, const std::vector<std::string>& unter,
                     bool baumBehalten, bool vonHinten) {
        // Where the walk takes the count's listings and has more to do than copy, the count goes
        // through the subfolders from the last: the walk lists from the first, each takes what the
        // other listed first (the walk the count's listings, the count the walk's sums:
        // Vorlisten::Gezaehlt), and so they meet once rather than list the same folders side by
        // side. A count ahead of a first copy goes from the first, with the walk close behind it;
        // so does one whose listings the walk does not take (a two-way pair: from the last it
        // held the walk's sums longer and was slower on eight processors).
        for (size_t i = 0; i < unter.size(); ++i) {
            const std::string& name = unter[vonHinten ? unter.size() - 1 - i : i];
            if (stopp.load()) {
                unvollstaendig = true;
                break;
            }
            // A subfolder the walk's listings counted already is opened only to go below it.
            const std::string unterpfad = pfad + name + "/";
            Vorlisten::Summen vorher;
            const bool gezaehlt = vorlisten.Vorgezaehlt(unterpfad, vorher);
            if (gezaehlt) {
                eintraege += vorher.eintraege;
                bytes += vorher.bytes;
                if (ohneUnterordner || vorher.unterordner.empty()) continue;
            }
            const int u = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (u < 0) continue;
            if (!gezaehlt) {
                Ordner(u, unterpfad, baumBehalten, vonHinten);
                continue;
            }
            Unterordner(u, unterpfad, vorher.unterordner, baumBehalten, vonHinten);
            ::close(u);
        }
    }

    // Whether the counterpart holds nothing (or is missing).
    bool GegenseiteLeer() const { return !gegenwurzel.empty() && z_Filesystem::xDirEmpty_W(gegenwurzel); }
};

bool frmKV::ZaehlungStarten(const std::vector<std::string>& wurzeln) {
    zaehlung_.reset();
    zaehlungBeendet_.reset();
    if (FilterAktiv) return false;
    auto z = std::make_shared<Hintergrundzaehlung>();
    z->ohneUnterordner = FilterUmgebung.Paar && FilterUmgebung.Paar->OhneUnterordner;
    // Only where the walk takes its listings from the listing threads (Sync_Kopiervorgang).
    if (!profiles::Zweiweg(k_.Lauf) && !z->ohneUnterordner &&
        k_.Lauf.Profil().Kopierregeln.DateiInZielKopierenOhneUntVerz != 1 &&
        Auflistungsvorrat::Faedenzahl() > 0)
        z->gegenwurzel = AktuellerZielordner;
    else
        z->vorlisten.Schliessen(); // no listings for the walk, only the sums the other way
    // The sums of the walk's listings serve the count of every root it counts: the source of a
    // one-way pair, both sides of a two-way pair (whose walk lists both).
    std::vector<std::string> gezaehlt;
    for (const auto& w : wurzeln)
        gezaehlt.push_back(z_Filesystem::xNoTrailingSlash(w) + "/");
    z->vorlisten.ZaehlWurzeln(std::move(gezaehlt));
    Hintergrundzaehlung* roh = z.get();
    z->laufend = static_cast<int>(wurzeln.size());
    for (size_t i = 0; i < wurzeln.size(); ++i) {
        z->faeden.emplace_back([roh, pfad = z_Filesystem::xNoTrailingSlash(wurzeln[i]), erste = i == 0] {
            // A low priority: on a busy machine the thread gets a small share of a processor (no
            // privileges needed to lower one's own priority).
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
            const int fd = z_Baum::Open(pfad, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            const std::string ordner = pfad + "/";
            // Listings are kept for the walk of the first root only (where it takes them at all:
            // else the store is closed already).
            const bool behalten = erste && !roh->gegenwurzel.empty();
            const bool vonHinten = behalten && !roh->GegenseiteLeer();
            // Where the target holds entries the walk takes a listing only while it is fresh: a
            // count far ahead of a long walk (much to copy) keeps no more than a few MB it may
            // never take.
            if (vonHinten) roh->vorlisten.Begrenzen(kVorlistenGegenGefuellt);
            if (fd >= 0) roh->Ordner(fd, ordner, behalten, vonHinten);
            if (--roh->laufend == 0) roh->vorlisten.ZaehlungBeendet();
        });
    }
    zaehlung_ = std::move(z);
    return true;
}

Vorlisten* frmKV::ZaehlungslistenFuerDenLauf() {
    return zaehlung_ ? &zaehlung_->vorlisten : nullptr;
}

void frmKV::ZaehlungUebernehmen(bool beenden) {
    if (!zaehlung_) return;
    // The walk has ended (or was cancelled): the count is not waited for (its threads see the
    // stop at their next entry and are joined later).
    if (beenden) zaehlung_->stopp = true;
    // Whether the count is complete first: a thread adds what it counted before it ends.
    const bool unvollstaendig = zaehlung_->laufend.load() > 0 || zaehlung_->unvollstaendig.load();
    int64_t eintraege = zaehlung_->eintraege.load();
    int64_t bytes = zaehlung_->bytes.load();
    if (unvollstaendig && Ctx().Vorgangsstatus.load() <= 1) {
        // While the count lags behind the walk the totals are at least what the walk and the copy
        // pool's workers ahead of it have done (never more done than there is); a walk that ended
        // first met all there was to do.
        const Kopierpool::Voraus voraus = beenden || !abgleich_ ? Kopierpool::Voraus{} : abgleich_->PoolVoraus();
        eintraege = std::max<int64_t>(eintraege, k_.EintraegeErledigt + voraus.dateien);
        bytes = std::max<int64_t>(bytes, k_.BytesErledigt + voraus.bytes);
    }
    k_.EintraegeGesamt = static_cast<int32_t>(std::clamp<int64_t>(eintraege, 1, INT32_MAX));
    if (std::max<int64_t>(bytes, 1) != k_.ReportXFilesize.Gesamt) {
        k_.ReportXFilesize.Gesamt = std::max<int64_t>(bytes, 1);
        InitReportXFilesizeFormat();
    }
    // Joined when the next count starts or the run window goes.
    if (beenden) {
        zaehlung_->vorlisten.Schliessen();
        zaehlung_->vorlisten.ZaehlungBeendet();
        zaehlungBeendet_ = std::move(zaehlung_);
    }
}

int32_t frmKV::Fehleranzahl() const {
    return kv::Fehleranzahl();
}

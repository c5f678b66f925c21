// The walk part of a copy run (Abgleich.h): one pass over a folder that decides and acts on
// every entry. Its run collection, its conflicts, its deletion walk and the copies the pool makes
// ahead have files of their own (Abgleich_intern.h).
#include "copyrun/Abgleich.h"
#include "copyrun/Abgleich_intern.h"
#include "copyrun/Dateiausfuehrung.h"

#include "copyrun/Laufdienste.h"
#include "copyrun/Laufschritte.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/MountTable.h"
#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "preview/Report.h"
#include "profiles/Kopiermodus.h"
#include "runsupport/Dateikonflikt.h"
#include "runsupport/Einhaengepunkte.h"
#include "runsupport/Einseitentscheidung.h"
#include "runsupport/Erreichbarkeit.h"
#include "runsupport/Zielnamen.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>
#include <cerrno>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

using kv::TL;

namespace {

std::vector<uint32_t> NachNamen(const std::vector<Eintrag>& liste) {
    std::vector<uint32_t> pos(liste.size());
    for (size_t i = 0; i < pos.size(); ++i)
        pos[i] = static_cast<uint32_t>(i);
    std::sort(pos.begin(), pos.end(), [&](uint32_t a, uint32_t b) { return liste[a].name < liste[b].name; });
    return pos;
}

// The position of `name` in `liste` by its positions sorted by name; -1 when it is not there.
long Suchen(const std::vector<Eintrag>& liste, const std::vector<uint32_t>& namen, std::string_view name) {
    const auto it = std::lower_bound(namen.begin(), namen.end(), name,
                                     [&](uint32_t a, std::string_view n) { return liste[a].name < n; });
    return it != namen.end() && liste[*it].name == name ? static_cast<long>(*it) : -1;
}

} // namespace

const Listeneintrag* Abgleich::Ordnerblick::Gegen(std::string_view name) const {
    if (name.empty()) return nullptr;
    long i = -1;
    if (gegenTipp < gegen.size() && gegen[gegenTipp].name == name) {
        i = static_cast<long>(gegenTipp);
    } else {
        if (gegenNamen.size() != gegen.size()) gegenNamen = NachNamen(gegen);
        i = Suchen(gegen, gegenNamen, name);
        if (i < 0) return nullptr;
    }
    gegenTipp = static_cast<size_t>(i) + 1;
    return &gegen[static_cast<size_t>(i)];
}

void Abgleich::Ordnerblick::GegenEntfernen(std::string_view name) {
    if (const Listeneintrag* e = Gegen(name)) {
        gegen[static_cast<size_t>(e - gegen.data())].name.clear(); // an empty name is never looked for
        gegenNamen.clear();                                        // sorted again when needed
    }
}

int Abgleich::Ordnerblick::Quelle(std::string_view name) const {
    if (!quelle || name.empty()) return -1;
    long i = -1;
    if (quelleTipp < quelle->size() && (*quelle)[quelleTipp].name == name) {
        i = static_cast<long>(quelleTipp);
    } else {
        if (quelleNamen.size() != quelle->size()) quelleNamen = NachNamen(*quelle);
        i = Suchen(*quelle, quelleNamen, name);
        if (i < 0) return -1;
    }
    quelleTipp = static_cast<size_t>(i) + 1;
    const mode_t m = (*quelle)[static_cast<size_t>(i)].st.st_mode;
    return S_ISDIR(m) || S_ISLNK(m) ? 1 : 0;
}

Abgleich::Abgleich(Laufrahmen& rahmen) : rahmen_(rahmen), k_(rahmen.Kontext()) {}

Abgleich::~Abgleich() {
    if (laden_.joinable()) laden_.join();
    if (einhaengungen_ >= 0) ::close(einhaengungen_);
}

void Abgleich::Ablegen(bool an) {
    ablegen_ = an;
    if (!an) return;
    if (einhaengungen_ >= 0) ::close(einhaengungen_);
    einhaengungen_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    einhaengungGeaendert_ = false;
    // Read after the table is watched: a change in between is seen as one, and found no change.
    einhaengungsbild_ = z_MountTable::MountsAround({k_.AktuellerQuellordner, k_.AktuellerZielordner});
}

void Abgleich::AblageLeeren() {
    ablage_.Leeren();
    if (einhaengungen_ >= 0) ::close(einhaengungen_);
    einhaengungen_ = -1;
}

bool Abgleich::EinhaengungenUnveraendert() {
    if (einhaengungen_ < 0 || einhaengungGeaendert_) return false;
    // The kernel marks the open table once anything was mounted or unmounted since it was opened
    // (and only once: the mark is taken by the look).
    // Mounts elsewhere (a machine with containers or automounts makes them all the time) change
    // nothing of the pair: only the mounts on, above or below its roots count, read afresh after
    // the mark was taken (a mount meanwhile marks the table again).
    pollfd w{einhaengungen_, POLLPRI, 0};
    if (::poll(&w, 1, 0) < 0 || (w.revents & POLLNVAL) != 0) {
        einhaengungGeaendert_ = true;
    } else if ((w.revents & (POLLPRI | POLLERR)) != 0) {
        const auto jetzt = z_MountTable::MountsAround({k_.AktuellerQuellordner, k_.AktuellerZielordner});
        einhaengungGeaendert_ = !einhaengungsbild_ || jetzt != einhaengungsbild_;
    }
    return !einhaengungGeaendert_;
}

void Abgleich::LaufBeginnt() {
    ::clock_gettime(CLOCK_REALTIME, &laufbeginn_);
}

// ---- small helpers ----------------------------------------------------------------------------

void Abgleich::PauseProEintrag() {
    const int hostMs = kv::Host().PauseMs();
    const int ms = hostMs >= 0 ? hostMs : (k_.PauseAn ? k_.PauseMs : 0);
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int32_t Abgleich::Zeile(uint8_t seite, int32_t eltern, bool istDatei, const std::string& pfad,
                        const std::string& name, int32_t aktion, int64_t groesse) {
    const int32_t zeile = modVorgang::NodeHinzufuegen(seite, eltern, istDatei, pfad, name, aktion);
    auto& report = modVorgang::ReportLauf();
    if (groesse < 0 || !istDatei || Ctx().StartMode != SM_Hauptfenster || report.KeineAktionenReportfenster == 1) return zeile;
    // The side the row went to (the second pass of a two-way run enters mirrored).
    const int s = profiles::Zweiweg(k_.Lauf) && k_.Rueckrichtung() == 1 ? 1 - seite : seite;
    if (ReportSeite& baum = report.Baeume.Seite(s); baum.Gueltig(zeile) && baum.Zeile(zeile).fo == FoDatei)
        baum.Zeile(zeile).size = groesse;
    return zeile;
}

std::string Abgleich::ZielpfadVon(const std::string& quellpfad, const std::string& name) const {
    if (k_.Lauf.Profil().Kopierregeln.DateiInZielKopierenOhneUntVerz == 1)
        return k_.AktuellerZielordner + name;
    // Made in one piece, with room for the ".zip" of a zipped copy.
    std::string pfad;
    pfad.reserve(k_.AktuellerZielordner.size() + quellpfad.size() - k_.AktuellerQuellordner.size() + 4);
    pfad.append(k_.AktuellerZielordner).append(quellpfad, k_.AktuellerQuellordner.size());
    return pfad;
}

bool Abgleich::WurzelVorhanden(const std::string& wurzel) {
    // Before anything is deleted because its counterpart is missing, the counterpart's root must
    // still be there: a share or a removable drive that drops out must not look like deletions.
    const double jetzt = kv::Jetzt();
    if (wurzel == letzteWurzel_ && jetzt - letzteWurzelpruefung_ < 0.2 / 86400.0) return true;
    if (IstOrdner(wurzel)) {
        letzteWurzel_ = wurzel;
        letzteWurzelpruefung_ = jetzt;
        return true;
    }
    letzteWurzel_.clear();
    const bool quelle = (wurzel == k_.AktuellerQuellordner) == (k_.Rueckrichtung() == 0);
    kv::LogFehlerzeile(quelle ? TL(5005, "Der Quellordner '%1' konnte nicht gefunden werden.", wurzel)
                              : TL(5006, "Der Zielordner '%1' konnte nicht gefunden werden.", wurzel));
    kv::FehlerZaehlen();
    Ctx().Abbruchgrund = quelle ? 1 : 2;
    Ctx().Vorgangsstatus = 4;
    return false;
}

bool Abgleich::WurzelNochDa() {
    letzteWurzel_.clear();
    return WurzelVorhanden(k_.AktuellerZielordner);
}

bool Abgleich::ListeKenntInhalt(const std::string& wurzel) {
    bool da = false;
    Laufliste().ForEachIn(z_Filesystem::xWithTrailingSlash(wurzel), [&](long) { da = true; });
    return da;
}

void Abgleich::NetzwurzelVerlegen(const std::string& ort, const std::string& lokal) {
    if (ort == lokal) return;
    Laufliste().WurzelLeihen(ort, lokal);
    verlegt_ = true;
}

void Abgleich::NetzwurzelnZurueck() {
    if (!verlegt_) return;
    Laufliste().WurzelnZurueck();
    verlegt_ = false;
}

void Abgleich::FlachNamenSammeln() {
    // In flat mode every file of the walked side lands in the target root: the deletion walk
    // compares target files with all these names, not only with the root's own files.
    flachNamen_.clear();
    flachUnvollstaendig_ = false;
    std::vector<std::string> offen{k_.AktuellerQuellordner};
    while (!offen.empty()) {
        const std::string o = offen.back();
        offen.pop_back();
        std::vector<Eintrag> l;
        if (!Auflisten(o, l)) {
            // Names that could not be collected could be anywhere: no file is taken as missing.
            flachUnvollstaendig_ = true;
            continue;
        }
        for (const auto& e : l) {
            if (S_ISDIR(e.st.st_mode)) {
                if (!Ausgenommen(e.name, true)) offen.push_back(o + e.name + "/");
            } else {
                flachNamen_.insert(e.name);
            }
        }
    }
    flachNamenGesammelt_ = true;
}

// ---- the walk of one folder -------------------------------------------------------------------

SyncErgebnis Abgleich::Sync_Kopiervorgang(const std::string& ordner, int32_t quellzeile, int32_t zielzeile) {
    SyncErgebnis erg;
    std::string name;
    // The copies made ahead for the pair and not taken go with the end of the root's walk.
    // The copies of the folder it did not take go with the walk of the folder.
    struct PoolEnde {
        Abgleich& kv;
        const std::string& ordner;
        const bool wurzel;
        ~PoolEnde() {
            if (wurzel)
                kv.kopierpool_.reset(), kv.ohneKopierpool_ = false, kv.kopierpoolOrdner_.clear();
            else if (kv.kopierpool_)
                kv.kopierpool_->OrdnerVerlassen(ordner);
        }
    } poolEnde{*this, ordner, ordner == k_.AktuellerQuellordner};
    // A target folder the pool made with its copies in it: what lies in it is the walk's to take.
    const bool zielNeu = !eingesetzt_.empty() && ordner == eingesetzt_;
    if (zielNeu) eingesetzt_.clear();
    try {
        if (kv::Status() > 1) return erg;
        erg.OrdnerLeer = -1;
        k_.KonfliktkopieName.clear();
        bool zielpfadErstellt = false;
        const auto& p = k_.Lauf.Profil();
        std::vector<Eintrag> liste;
        kv::Host().SetVorgangInfo(10, z_Filesystem::xNoTrailingSlash(ordner));
        // The walk of a pair's root lists the folders ahead of itself on a few threads.
        std::unique_ptr<Auflistungsvorrat> eigenerVorrat;
        // A second pass with kept listings lists only the folders the first one changed, itself;
        // where the store was full, the rest on threads as the first pass does.
        const bool ausAblage = k_.Rueckrichtung() == 1 && !ablage_.Leer();
        if (!vorrat_ && (!ausAblage || ablage_.Voll()) && ordner == k_.AktuellerQuellordner &&
            p.Kopierregeln.DateiInZielKopierenOhneUntVerz != 1 &&
            !(k_.FilterUmgebung.Paar && k_.FilterUmgebung.Paar->OhneUnterordner))
            if (const int n = Auflistungsvorrat::Faedenzahl())
                eigenerVorrat = std::make_unique<Auflistungsvorrat>(
                    k_.AktuellerQuellordner, k_.AktuellerZielordner, n,
                    k_.Rueckrichtung() == 0 ? rahmen_.ZaehlungslistenFuerDenLauf() : nullptr);
        // The pool takes new folders' listings from the supply while it exists.
        struct VorratZurueck {
            Abgleich& kv;
            bool eigen;
            ~VorratZurueck() {
                if (!eigen) return;
                if (kv.kopierpool_) kv.kopierpool_->ListenVon(nullptr);
                kv.vorrat_ = nullptr;
            }
        } vorratZurueck{*this, eigenerVorrat != nullptr};
        if (eigenerVorrat) vorrat_ = eigenerVorrat.get(), rueckgabe_.reserve(kRueckgabe);
        Auflistungsvorrat::Listen vorab;
        const std::string relativ = ordner.substr(k_.AktuellerQuellordner.size());
        const bool abgelegt = ausAblage && p.Kopierregeln.DateiInZielKopierenOhneUntVerz != 1 &&
                              ablage_.Nehmen(relativ, vorab.gegen, vorab.liste);
        const bool ausVorrat = !abgelegt && vorrat_ && vorrat_->Holen(ordner, vorab, &rueckgabe_);
        rueckgabe_.clear();
        bool gelistet = false;
        if (abgelegt) {
            gelistet = true;
            liste = std::move(vorab.liste);
        } else if (ausVorrat) {
            gelistet = vorab.gelistet;
            liste = std::move(vorab.liste);
            if (!gelistet) errno = vorab.fehler;
        } else {
            gelistet = Auflisten(ordner, liste);
        }
        // A folder that cannot be listed is an error, never an empty folder: nothing below it or
        // below its counterpart is decided (above all nothing deleted because it seems missing).
        auto lesefehler = [&](const std::string& pfad, uint8_t seite) {
            erg.OrdnerLeer = 0;
            kv::LogFehlerzeile(TL(9104, "Der Ordner '%1' konnte nicht gelesen werden. (%2)", pfad,
                                  z_API_Helper_Functions::GetAPIErrorText(true, -1)));
            modVorgang::Report_AddInfoStatistik(seite, 14, 0, 1);
            return erg;
        };
        if (!gelistet) return lesefehler(ordner, 0);
        if (!abgelegt) TemporaerdateienAufraeumen(ordner, liste, laufbeginn_);
        Ordnerblick blick;
        Ordnerblick* vorher = blick_;
        struct Zurueck {
            Ordnerblick*& ziel;
            Ordnerblick* wert;
            ~Zurueck() { ziel = wert; }
        } zurueck{blick_, vorher};
        // The folder's listings go back to the listing threads when the walk leaves it (so that
        // the walk does not free what they took: see Auflistungsvorrat::frei_).
        struct ListenZurueck {
            Abgleich& a;
            std::vector<Eintrag>& liste;
            std::vector<Eintrag>& gegen;
            ~ListenZurueck() {
                if (!a.vorrat_ || a.rueckgabe_.size() + 2 > a.rueckgabe_.capacity()) return;
                a.rueckgabe_.push_back(std::move(liste));
                a.rueckgabe_.push_back(std::move(gegen));
            }
        } listenZurueck{*this, liste, blick.gegen};
        if (p.Kopierregeln.DateiInZielKopierenOhneUntVerz != 1) {
            const std::string gegen = k_.AktuellerZielordner + ordner.substr(k_.AktuellerQuellordner.size());
            int gegenFehler = 0;
            if (zielNeu)
                ; // empty, whatever a listing ahead saw
            else if (abgelegt)
                blick.gegen = std::move(vorab.gegen), blick.ausAblage = true;
            else if (ausVorrat && !zurueckgelegt_)
                blick.gegen = std::move(vorab.gegen), gegenFehler = vorab.gegenFehler;
            else if (!Auflisten(gegen, blick.gegen))
                gegenFehler = errno;
            // A counterpart that does not exist (yet) is empty; one that cannot be read is not.
            if (gegenFehler != 0 && gegenFehler != ENOENT && gegenFehler != ENOTDIR) {
                errno = gegenFehler;
                return lesefehler(gegen, 1);
            }
            if (!abgelegt && TemporaerdateienAufraeumen(gegen, blick.gegen, laufbeginn_))
                zurueckgelegt_ = true;
            blick.gueltig = true;
            blick.quelle = &liste;
        }
        if ((blick.gueltig && k_.NamenFalten) || k_.NamenBeschraenkt) NamenAuslassen(ordner, liste, blick);
        EingehaengteAuslassen(ordner, liste, blick);
        blick_ = &blick;
        if (blick.gueltig && !blick.ausAblage)
            PoolOrdnerBetreten(ordner, k_.AktuellerZielordner + relativ, liste);
        const uint64_t aenderungenVorher = aenderungen_;
        if (p.Kopierregeln.DatenImZielLoeschen == 1) {
            // The deletion walk reports only what it did to the opposite side; the folder's own
            // emptiness is still to be seen.
            erg.AktionZiel = Sync_Loeschen(ordner, zielzeile).AktionZiel;
            if (kv::Status() > 1) return erg;
        }
        const auto& o = Ctx().Options;
        Pfade pfade;
        for (const auto& e : liste) {
            if (e.name.empty()) continue; // taken out of the walk
            name = e.name;
            PauseProEintrag();
            const bool istOrdner = S_ISDIR(e.st.st_mode);
            if (Ausgenommen(name, istOrdner)) continue;
            if (!k_.KonfliktkopieName.empty() && name == k_.KonfliktkopieName &&
                !k_.konfliktkopien_.count(ordner + name)) {
                if (const long pos = Laufliste().Find(ordner + name)) Laufliste().Remove(pos);
                continue;
            }
            erg.OrdnerLeer = 0;
            k_.EintragErledigt(ordner);
            if (p.QuelleZielUeberpruefen.Aktiv == 1 && kv::Jetzt() > k_.NaechsteExistenzpruefung) {
                // Both roots as configured; an unreachable one ends the profile (status 4).
                std::string q, z;
                modVorgang::CheckIfQuelleZielExist(k_.Lauf, ordner + e.name, q, z, false, false);
                k_.NaechsteExistenzpruefung = kv::Jetzt() + 5.0 / 86400.0;
            }
            Aktualisierungspruefung();
            if ((o.KopiervorgangAnhalten == 1 && kv::Fehleranzahl() >= o.AnzahlFehler) || kv::Status() > 1)
                return erg;
            if (kv::Status() == 1) modVorgang::Pause();
            if (istOrdner)
                OrdnerSchritte(ordner, name, 0x10, quellzeile, zielzeile, erg, e.st.st_dev);
            else if (Sonderdatei(e.st))
                SonderdateiUebergehen(ordner + name);
            else
                DateiBearbeiten(ordner, name, e.st, quellzeile, zielzeile, erg, zielpfadErstellt, pfade);
        }
        // Entries renamed to the source's letter case are listed by their new names.
        if (!blick.verlegt.empty() && (Eintraege() || (p.Strukturkonflikt.Aktiv == 1 &&
                                                       p.Strukturkonflikt.OrdnerGegenueberLoeschen == 1)))
            for (const auto& [alt, neu] : blick.verlegt)
                Laufliste().SchreibweiseVerlegen(alt, neu);
        // Nothing changed here or below: the second pass may take these listings as they are.
        if (ablegen_ && k_.Rueckrichtung() == 0 && blick.gueltig && aenderungen_ == aenderungenVorher &&
            kv::Status() <= 1)
            ablage_.Ablegen(relativ, liste, blick.gegen, k_.FilterAktiv != 0);
    } catch (const std::exception& ex) {
        modMain::FehlerReport("Sync_Kopiervorgang", "frmKV", ex,
                              {Ctx().AktuellerProfilname, ordner, std::to_string(k_.Paare.OrdnerpaarAktuell),
                               k_.AktuellerQuellordner, k_.AktuellerZielordner,
                               std::to_string(k_.Rueckrichtung()), name});
    }
    return erg;
}

int Abgleich::OrdnerSchritte(const std::string& ordner, const std::string& name, uint32_t attr,
                             int32_t quellzeile, int32_t zielzeile, SyncErgebnis& erg, dev_t geraet) {
    const auto& p = k_.Lauf.Profil();
    const Ordnerpaar* paar = k_.FilterUmgebung.Paar;
    if (paar && paar->OhneUnterordner) return 0;
    const std::string quellpfad = ordner + name;
    const std::string zielpfad = ZielpfadVon(quellpfad, name);
    Eintragsaktion aktion = OrdnerVorhanden;
    bool zielDa = false;
    dev_t zielGeraet = 0;
    if (blick_ && blick_->gueltig) {
        const Eintrag* g = blick_->Gegen(name);
        zielDa = g && (S_ISDIR(g->st.st_mode) || (S_ISLNK(g->st.st_mode) && IstOrdner(zielpfad)));
        if (g && S_ISDIR(g->st.st_mode)) zielGeraet = g->st.st_dev;
        // What the first pass saw may be old by now: a missing folder is looked for again.
        if (!zielDa && blick_->ausAblage) zielDa = IstOrdner(zielpfad);
    } else {
        zielDa = IstOrdner(zielpfad);
    }
    if (!zielDa && p.QuelleZielUeberpruefen.Aktiv == 1) {
        std::string q, z;
        modVorgang::CheckIfQuelleZielExist(k_.Lauf, zielpfad, q, z, false, true);
        if (kv::Status() > 1) return 0;
        zielDa = IstOrdner(zielpfad);
    }
    bool gefiltert = false;
    if (k_.FilterAktiv) {
        double geaendert = 0;
        gefiltert =
            modFilter::Check_Filter_Ordner(k_.Lauf, name, quellpfad, 0, geaendert, {}, 0, zielpfad, attr);
    }
    const bool strukturEintraege =
        p.Strukturkonflikt.Aktiv == 1 && p.Strukturkonflikt.OrdnerGegenueberLoeschen == 1;
    // What only the run's reference list tells of the folder.
    struct Fakten final : modVorgang::Ordnerfakten {
        Abgleich& a;
        const std::string& pfad;
        Fakten(Abgleich& abgleich, const std::string& p) : a(abgleich), pfad(p) {}
        bool ListeNutzbar() const override { return !a.OhneReferenzliste(); }
        bool UnveraendertLaut() const override {
            return a.Laufliste().Exists(pfad + "/") && a.WieZuletzt(pfad + "/");
        }
    } fakten(*this, quellpfad);
    modVorgang::Ordnerlage lage;
    lage.Rueckrichtung = k_.Rueckrichtung() == 1;
    lage.Gefiltert = gefiltert;
    lage.GegenDa = zielDa;
    const auto entscheidung = modVorgang::OrdneraktionVon(p, lage, fakten);
    using Art = modVorgang::Dateiaktionsart;
    if (gefiltert) {
        if (entscheidung.Art == Art::FilternGegenLoeschen) {
            const uint8_t code = OrdnerAusfuehren(entscheidung, quellpfad, zielpfad, 0) > 0
                                     ? ReportAktion::OrdnerFehler
                                     : ReportAktion::OrdnerLoeschen;
            Zeile(1, zielzeile, false, zielpfad, name, code);
        } else if (zielDa) {
            rahmen_.Dienste().LogProfilTask(3, zielpfad);
            Zeile(1, zielzeile, false, zielpfad, name, ReportAktion::OrdnerFiltern);
            modVorgang::Report_AddInfoStatistik(1, ReportAktion::OrdnerFiltern, 0, 1);
        }
        rahmen_.Dienste().LogProfilTask(3, quellpfad);
        modVorgang::Report_AddInfoStatistik(0, ReportAktion::OrdnerFiltern, 0, 1);
        Zeile(0, quellzeile, false, quellpfad, name, ReportAktion::OrdnerFiltern);
        erg.AktionQuelle = 1;
        return Ausgelassen;
    }
    // The folder was deleted on the other side since the last synchronisation. When something
    // in it changed since, or was made in it, the folder is made again on the other side and
    // walked like any: what changed or is new is copied back with its folders, and what the list
    // knows unchanged goes by the rule for single files (and below by this rule again).
    if (entscheidung.Art == Art::Loeschen && entscheidung.Grund == modVorgang::kOrdnerGegenueber) {
        if (!WurzelVorhanden(k_.AktuellerZielordner)) return 0;
        rahmen_.Dienste().LogProfilTask(6, quellpfad + "/");
        uint8_t code = ReportAktion::OrdnerFehler;
        if (OrdnerAusfuehren(entscheidung, quellpfad, zielpfad, 0) == 0)
            code = ReportAktion::OrdnerLoeschen, aktion = Geloescht;
        Zeile(0, quellzeile, false, quellpfad, name, code);
        if (aktion == Geloescht) {
            if (const long pos = Laufliste().Find(quellpfad + "/")) Laufliste().Remove(pos);
            if (const long pos = Laufliste().Find(zielpfad + "/")) Laufliste().Remove(pos);
        }
        return aktion;
    }
    const int32_t quellzeileNeu =
        Zeile(0, quellzeile, false, quellpfad, name, ReportAktion::OrdnerOhneAktion);
    auto verschobenEntfernen = [&](const SyncErgebnis& kind, bool erstellt) {
        if (p.Kopierregeln.DatenInQuelleLoeschen != 1 || p.Kopierregeln.DatenVerschiebenOrdnerLoeschen != 1)
            return;
        if (!(kind.AktionQuelle == 1 ||
              (kind.OrdnerLeer == -1 && p.Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle == 1)))
            return;
        if (!z_Filesystem::xDirEmpty_W(quellpfad)) return;
        if (!rahmen_.LeerenOrdnerEntfernen(quellpfad, 0).empty()) return;
        rahmen_.Dienste().LogProfilTask(1, erstellt ? TL(2722, "Quellordner '%1' gelöscht.", quellpfad)
                                                    : TL(2723, "Quellordner '%1' gelöscht.", quellpfad));
        modVorgang::Report_AddInfoStatistik(0, ReportAktion::OrdnerLoeschen, 0, 1);
        erg.AktionQuelle = 1;
        rahmen_.NodeIconChange(0, quellzeileNeu, ReportAktion::OrdnerLoeschen);
    };
    if (zielDa) {
        dateiausfuehrung::Dateipaar paar{quellpfad, zielpfad, 0};
        paar.Ordner = paar.BeideDa = true;
        dateiausfuehrung::Ausfuehren(rahmen_, kUnveraendert, paar);
        const bool zweiwege = profiles::KopiermodusVon(p) == profiles::KM_Synchronisieren ||
                              profiles::KopiermodusVon(p) == profiles::KM_Auffuellen;
        bool abstieg = true;
        if (k_.Rueckrichtung() == 1 && zweiwege) {
            if (k_.m_ZielLeer == 1)
                abstieg = false;
            else if (Ctx().StartMode == SM_Hauptfenster && p.Fortschritt.KeineAktionenReportfenster == 0 &&
                     quellzeile > 0) {
                const auto& s = modVorgang::ReportLauf().Baeume.Seite(1);
                if (s.Gueltig(quellzeile) && s.Zeile(quellzeile).aktion == ReportAktion::OrdnerErstellen)
                    abstieg = false;
            }
        }
        if (abstieg) {
            const int32_t zielzeileNeu =
                Zeile(1, zielzeile, false, zielpfad, name, ReportAktion::OrdnerOhneAktion);
            eingang_ = {quellpfad + "/", geraet, zielGeraet};
            const SyncErgebnis kind = Sync_Kopiervorgang(quellpfad + "/", quellzeileNeu, zielzeileNeu);
            eingang_ = {}; // (not taken where the walk of the folder ended early)
            if (kind.HatDateien == -1) rahmen_.ZipOrdnerHinzufuegen(quellpfad);
            kv::Host().SetVorgangInfo(10, z_Filesystem::xNoTrailingSlash(ordner));
            if (kind.AktionZiel == 0) rahmen_.NodeEntfernen(1, zielpfad, zielzeileNeu);
            verschobenEntfernen(kind, false);
            if (kind.AktionQuelle == 0 && erg.AktionQuelle == 0)
                rahmen_.NodeEntfernen(0, quellpfad, quellzeileNeu);
            if (erg.AktionQuelle == 0) erg.AktionQuelle = kind.AktionQuelle;
            if (erg.AktionZiel == 0) erg.AktionZiel = kind.AktionZiel;
        }
        // Once nothing works below it any more (listings ahead, copies of the pool by path).
        if (p.Ordneroptionen.OrdnerSchreibweiseKopieren == 1) SchreibweiseUebertragen(name, zielpfad, true);
    } else {
        if (p.Zip.Sichern == 0) {
            if (entscheidung.Art == Art::Loeschen) { // the other side is master
                if (!WurzelVorhanden(k_.AktuellerZielordner)) return 0;
                uint8_t code = ReportAktion::OrdnerFehler;
                if (OrdnerAusfuehren(entscheidung, quellpfad, zielpfad, 0) == 0)
                    code = ReportAktion::OrdnerLoeschen, aktion = Geloescht;
                rahmen_.NodeIconChange(0, quellzeileNeu, code);
                return aktion;
            }
            if (!IstOrdner(kv::Elternordner(zielpfad)) && !WurzelNochDa()) return 0;
            if (!DateiFuerOrdnerWeg(zielpfad, name, zielzeile)) {
                erg.AktionZiel = 1;
                return 0;
            }
            // The pool's temporary folder of the copies made ahead becomes the folder, made as a
            // folder made here (its attributes as the source folder's).
            const bool eingesetzt = kopierpool_ && kopierpool_->OrdnerEinsetzen(quellpfad + "/", zielpfad);
            if (rahmen_.xOrdnerErstellen(zielpfad, quellpfad, name, zielzeile, eingesetzt) == 0) {
                erg.AktionZiel = 1;
                return 0;
            }
            if (eingesetzt) eingesetzt_ = quellpfad + "/";
            aktion = NeuKopiert;
            k_.NeuAufDerGegenseite(kv::Elternordner(zielpfad));
        }
        const int32_t zielzeileNeu =
            Zeile(1, zielzeile, false, zielpfad, name, ReportAktion::OrdnerErstellen);
        eingang_ = {quellpfad + "/", geraet, 0};
        const SyncErgebnis kind = Sync_Kopiervorgang(quellpfad + "/", quellzeileNeu, zielzeileNeu);
        eingang_ = {};
        if (kind.HatDateien == -1) rahmen_.ZipOrdnerHinzufuegen(quellpfad);
        if (p.Zip.Sichern == 0 && p.Ordneroptionen.DatumUbertragenOrdner == 1) {
            const std::string t = z_Filesystem::xCopyFileDate_W(quellpfad, zielpfad);
            if (!t.empty())
                kv::LogFehlerzeile(
                    TL(2996, "Es ist ein Fehler beim Übertragen des Ordnerdatums aufgetreten: %1 (%2 -> %3)",
                       t, quellpfad, zielpfad));
        }
        kv::Host().SetVorgangInfo(10, z_Filesystem::xNoTrailingSlash(ordner));
        // A folder the decision leaves unmade (the profile copies no missing entries) is made for
        // its walk only and goes again when nothing came into it.
        const bool nurFuerDenGang =
            p.Ordneroptionen.KeineLeerenOrdnerErstellen == 1 || entscheidung.Art == Art::Nichts;
        if (p.Zip.Sichern == 0 && (p.Kopierregeln.DateiInZielKopierenOhneUntVerz == 1 ||
                                   (nurFuerDenGang && kind.AktionZiel == 0))) {
            // The folder was only made for the time of its walk: taken away again if it is empty,
            // never with content.
            z_Filesystem::RemoveDirectoryForce_W(zielpfad);
            aktion = Geloescht;
            if (erg.AktionZiel == 1 && p.Kopierregeln.DateiInZielKopierenOhneUntVerz == 0)
                rahmen_.NodeEntfernen(1, zielpfad, zielzeileNeu);
        } else if (p.Zip.Sichern == 0) {
            modVorgang::Report_AddInfoStatistik(1, ReportAktion::OrdnerErstellen, 0, 1);
            erg.AktionZiel = 1;
        }
        verschobenEntfernen(kind, true);
        if (erg.AktionQuelle == 0) erg.AktionQuelle = kind.AktionQuelle;
        if (erg.AktionZiel == 0) erg.AktionZiel = kind.AktionZiel;
        if (erg.AktionZiel == 0) rahmen_.NodeEntfernen(1, zielpfad, zielzeileNeu);
        if (kind.AktionQuelle == 0) rahmen_.NodeEntfernen(0, quellpfad, quellzeileNeu);
    }
    if (strukturEintraege &&
        ((aktion == OrdnerVorhanden && k_.Rueckrichtung() == 0) || aktion == NeuKopiert)) {
        OrdnerEintragen(quellpfad + "/");
        OrdnerEintragen(zielpfad + "/");
    }
    return aktion;
}

bool Abgleich::DateiFuerOrdnerWeg(const std::string& zielpfad, const std::string& name, int32_t zielzeile) {
    struct stat alt {};
    if (z_Baum::Lstat(zielpfad, alt) != 0 || S_ISDIR(alt.st_mode)) return true;
    if (S_ISLNK(alt.st_mode) && IstOrdner(zielpfad)) return true;
    // A file where the folder goes: the other side replaced it by this folder. It goes where
    // deletions go when the list knows it unchanged; otherwise both stay and the run says so.
    if (OhneReferenzliste() || Sonderdatei(alt) || !UnveraendertLaut(zielpfad, alt)) {
        kv::LogFehlerzeile(
            TL(20006,
               "Der Ordner '%1' konnte nicht erstellt werden: an seiner Stelle liegt eine Datei, "
               "die sich seit der letzten Synchronisation geändert hat oder die die Referenzliste "
               "nicht kennt.",
               zielpfad));
        modVorgang::Report_AddInfoStatistik(1, ReportAktion::OrdnerFehler, 0, 1);
        Zeile(1, zielzeile, false, zielpfad, name, ReportAktion::OrdnerFehler);
        return false;
    }
    if (!WurzelVorhanden(k_.AktuellerQuellordner)) return false;
    rahmen_.Dienste().LogProfilTask(6, zielpfad);
    int32_t grund = 2;
    const std::string f = rahmen_.DateiLoeschen(zielpfad, 1, true, grund);
    if (!f.empty()) {
        kv::LogFehlerzeile(f);
        modVorgang::Report_AddInfoStatistik(1, ReportAktion::DateiFehler, 0, 1);
        Zeile(1, zielzeile, true, zielpfad, name, ReportAktion::DateiFehler);
        return false;
    }
    rahmen_.Dienste().LogProfilTask(1, zielpfad);
    modVorgang::Report_AddInfoStatistik(1, ReportAktion::DateiLoeschen, 0, 1);
    Laufliste().Remove(zielpfad);
    return true;
}

// ---- one file ---------------------------------------------------------------------------------

void Abgleich::DateiBearbeiten(const std::string& ordner, const std::string& name,
                               const struct stat& gelistet, int32_t quellzeile, int32_t zielzeile,
                               SyncErgebnis& erg, bool& zielpfadErstellt, Pfade& pfade) {
    const auto& p = k_.Lauf.Profil();
    const Ordnerpaar* paar = k_.FilterUmgebung.Paar;
    // Files lying directly in the pair's root are left out when the pair says so.
    if (paar && paar->OhneDateienErsteEbene && ordner == k_.AktuellerQuellordner) return;
    erg.HatDateien = -1;
    // The folder's part of both paths stays in the buffers from one file to the next: only the
    // name is written. (Whatever gives `zielpfad` another folder clears `pfade.bereit`.)
    if (!pfade.bereit) {
        pfade.quelle.assign(ordner);
        pfade.ziel = ZielpfadVon(ordner, {});
        pfade.quelleLaenge = pfade.quelle.size();
        pfade.zielLaenge = pfade.ziel.size();
        pfade.bereit = true;
        pfade.listeBereit = false;
    }
    pfade.quelle.resize(pfade.quelleLaenge);
    pfade.quelle.append(name);
    pfade.ziel.resize(pfade.zielLaenge);
    pfade.ziel.append(name);
    Laufdatei d(ordner, name, pfade.quelle, pfade.ziel, pfade, erg, zielpfadErstellt, quellzeile, zielzeile,
                gelistet);
    const std::string& quellpfad = d.quellpfad;
    std::string& zielpfad = d.zielpfad;
    if (p.DateiZippen.Aktiv == 1) zielpfad += ".zip", d.zielname += ".zip";
    if (Eintraege() && k_.Rueckrichtung() == 1) {
        // The second pass enters both files at the end; their look-ups start now, by the name
        // in each folder (looked for once per folder).
        auto& l = Laufliste();
        if (!pfade.listeBereit) {
            pfade.listeQuelle = l.Ordnernummer(std::string_view(pfade.quelle).substr(0, pfade.quelleLaenge));
            pfade.listeZiel = l.Ordnernummer(std::string_view(pfade.ziel).substr(0, pfade.zielLaenge));
            pfade.listeBereit = true;
        }
        l.VormerkenIn(pfade.listeQuelle, name);
        l.VormerkenIn(pfade.listeZiel, d.zielname);
    }
    if (!GegenueberSehen(d)) return;
    bool gefiltert = false;
    if (k_.FilterAktiv) {
        // The file's attributes, read only when a filter asks for them: the preview filters
        // by the attributes its scan read, so the run must see the same ones.
        uint32_t attr = 0;
        if (p.FilterDateien.AttributeFiltern.Aktiv == 1 ||
            (p.Kopierregeln.DateiArchivKopieren == 1 && p.Kopierregeln.DateiArchivKopierenFiltern == 1))
            attr = z_Filesystem::xGetFileAttributesWide(quellpfad);
        Verzeichniseintrag wfd;
        wfd.Attribute = attr;
        wfd.Geaendert = d.quelldatum;
        wfd.Erstellt = d.quelldatum;
        wfd.Zugriff = Datum(d.st.st_atim);
        gefiltert = modFilter::Check_Filter_Datei(k_.Lauf, k_.FilterUmgebung, quellpfad, name, d.quelldatum,
                                                  d.groesse, d.quelldatum, wfd, wfd.Zugriff, attr) == 1;
    }
    if (!gefiltert && !d.zielDa) {
        if (p.Dateikonflikt.DateiDatumskonflikt == 1 && k_.Rueckrichtung() == 1 &&
            Laufliste().Tag(quellpfad) >= kVermerkKopieNeu + KonfliktKopie) {
            // A conflict copy the first pass made: nothing more to do with it.
            if (const long pos = Laufliste().Find(quellpfad)) Laufliste().Remove(pos);
            return;
        }
        // A conflict copy this run made, met again: its settled entry stays, nothing is decided.
        if (k_.konfliktkopien_.count(quellpfad)) return;
    }
    modVorgang::Dateilage lage;
    lage.Rueckrichtung = k_.Rueckrichtung() == 1;
    lage.Gefiltert = gefiltert;
    lage.GegenDa = d.zielDa;
    lage.Datum = d.quelldatum, lage.Groesse = d.groesse;
    if (d.zielDa) lage.GegenDatum = d.Zieldatum(), lage.GegenGroesse = d.zst.st_size;
    lage.Pfad = &quellpfad, lage.GegenPfad = &zielpfad;
    lage.QuelleZielBehandeln = k_.Konfliktfrage.QuelleZielBehandeln;
    const std::string& wurzel = k_.AktuellerQuellordner;
    if (quellpfad.size() > wurzel.size() && quellpfad.compare(0, wurzel.size(), wurzel) == 0)
        lage.Relativ = std::string_view(quellpfad).substr(wurzel.size());
    lage.Vollsicherung = &k_.Lauf.VollsicherungOrdner;
    std::string vollsatzdatei;
    lage.Vollsatzdatei = &vollsatzdatei;
    const Laufdateifakten fakten(*this, d);
    const auto aktion = modVorgang::DateiaktionVon(p, lage, fakten);
    if (gefiltert) {
        GefiltertAusfuehren(d, aktion);
    } else if (!d.zielDa) {
        EinseitigAusfuehren(d, aktion, vollsatzdatei);
    } else {
        BeidseitigAusfuehren(d, aktion, fakten);
        return;
    }
    if (Eintraege())
        LaufeintragNachDatei(d.aktion, quellpfad, zielpfad, d.quelldatum, 0, d.x, d.kopieErfolgreich);
}

int32_t Abgleich::OrdnerAusfuehren(const modVorgang::Dateiaktion& a, const std::string& eigen,
                                   const std::string& gegen, uint8_t seite) {
    dateiausfuehrung::Dateipaar paar{eigen, gegen, seite};
    paar.Ordner = true;
    return dateiausfuehrung::Ausfuehren(rahmen_, a, paar);
}

bool Abgleich::Eintraege() const {
    const auto& p = k_.Lauf.Profil();
    return p.Strukturkonflikt.GegenueberLoeschen == 1 || p.Dateikonflikt.DateiDatumskonflikt == 1;
}

bool Abgleich::GegenueberSehen(Laufdatei& d) {
    bool nachsehen = !(blick_ && blick_->gueltig); // the counterpart is looked at by its path
    if (!nachsehen) {
        if (const Eintrag* g = blick_->Gegen(d.zielname)) d.zst = g->st, d.zielDa = !S_ISDIR(d.zst.st_mode);
        if (blick_->ausAblage &&
            (!d.zielDa || d.zst.st_size != d.st.st_size || d.zst.st_mtim.tv_sec != d.st.st_mtim.tv_sec ||
             d.zst.st_mtim.tv_nsec != d.st.st_mtim.tv_nsec)) {
            // The first pass's view of a pair that may need an action: both files are looked at
            // afresh, so that nothing is done on what may have changed since.
            if (z_Baum::Lstat(d.quellpfad, d.st) != 0 || S_ISDIR(d.st.st_mode) || Sonderdatei(d.st))
                return false; // changed meanwhile: the next run sees it
            d.zst = {};
            d.zielDa = false;
            nachsehen = true;
        }
    }
    // A conflict copy this run made in place of the counterpart is there, whatever the listing
    // taken before says.
    if (!nachsehen && !d.zielDa && k_.konfliktkopien_.count(d.zielpfad)) nachsehen = true, d.zst = {};
    // The file as it is now counts as done, whatever becomes of it.
    d.groesse = d.st.st_size;
    d.quelldatum = Datum(d.st.st_mtim);
    k_.BytesErledigt += d.groesse;
    if (nachsehen && z_Baum::Lstat(d.zielpfad, d.zst) == 0) {
        d.zielDa = !S_ISDIR(d.zst.st_mode);
    } else if (nachsehen && errno != ENOENT && errno != ENOTDIR) {
        // A counterpart that cannot be looked at is not missing: nothing is decided for it.
        kv::LogFehlerzeile(TL(20007, "Die Datei '%1' konnte nicht gelesen werden. (%2)", d.zielpfad,
                              z_API_Helper_Functions::GetAPIErrorText(true, -1)));
        modVorgang::Report_AddInfoStatistik(1, ReportAktion::DateiFehler, 0, 1);
        return false;
    }
    return true;
}

void Abgleich::QuelleLoeschen(Laufdatei& d, const modVorgang::Dateiaktion& a, bool gegenueber) {
    if (!WurzelVorhanden(k_.AktuellerZielordner)) return;
    if (gegenueber) rahmen_.Dienste().LogProfilTask(6, d.quellpfad);
    if (dateiausfuehrung::Ausfuehren(rahmen_, a, {d.quellpfad, d.zielpfad, 0}) > 0) return;
    Zeile(0, d.quellzeile, true, d.quellpfad, d.name, ReportAktion::DateiLoeschen);
    d.erg.AktionQuelle = 1;
    d.aktion = Geloescht;
}

int32_t Abgleich::Kopieren(Laufdatei& d, const modVorgang::Dateiaktion& a, int copySource,
                           bool altesZielSichern) {
    const auto& p = k_.Lauf.Profil();
    // A ZIP backup only gathers: nothing is made in the target.
    if (p.Zip.Sichern == 0 && !d.zielpfadErstellt && !IstOrdner(kv::Elternordner(d.zielpfad))) {
        // A root that went meanwhile is not made again: it ends the pair.
        if (!WurzelNochDa()) {
            modVorgang::Report_AddInfoStatistik(1, ReportAktion::DateiFehler, 0, 1);
            return int32_t{1};
        }
        std::string f;
        z_Filesystem::xCreatePath(kv::Elternordner(d.zielpfad), f);
    }
    d.zielpfadErstellt = true;
    dateiausfuehrung::Dateipaar paar{d.quellpfad, d.zielpfad, 0};
    paar.Groesse = d.groesse;
    paar.Name = &d.name;
    paar.Gelistet = S_ISREG(d.st.st_mode) ? &d.st : nullptr;
    paar.IstLink = S_ISLNK(d.st.st_mode);
    paar.Herkunft = copySource;
    paar.AltesZielSichern = altesZielSichern;
    return dateiausfuehrung::Ausfuehren(rahmen_, a, paar);
}

void Abgleich::KopieEintragen(Laufdatei& d, int32_t r, uint8_t erfolgCode) {
    // On success (r <= 0) the target row gets `erfolgCode`, and a move marks the source row as
    // deleted; a failed copy is an error row.
    const auto& p = k_.Lauf.Profil();
    uint8_t code = ReportAktion::DateiFehler;
    if (r <= 0) {
        code = erfolgCode;
        if (p.Kopierregeln.DatenInQuelleLoeschen == 1) {
            d.erg.AktionQuelle = 1;
            Zeile(0, d.quellzeile, true, d.quellpfad, d.name, ReportAktion::DateiLoeschen);
        }
    } else {
        d.kopieErfolgreich = false;
    }
    // A ZIP backup only gathers the file for its archive: it gets no row in the target folder.
    if (p.Zip.Sichern != 1 || code == ReportAktion::DateiFehler)
        Zeile(1, d.zielzeile, true, d.zielpfad, d.zielname, code,
              code == ReportAktion::DateiFehler ? -1 : d.groesse);
    d.erg.AktionZiel = 1;
}

void Abgleich::GefiltertAusfuehren(Laufdatei& d, const modVorgang::Dateiaktion& a) {
    rahmen_.ZipAusschlussHinzufuegen(d.quellpfad);
    if (a.Art == modVorgang::Dateiaktionsart::FilternGegenLoeschen) {
        const uint8_t code = dateiausfuehrung::Ausfuehren(rahmen_, a, {d.quellpfad, d.zielpfad, 0}) > 0
                                 ? ReportAktion::DateiFehler
                                 : ReportAktion::DateiLoeschen;
        Zeile(1, d.zielzeile, true, d.zielpfad, d.zielname, code);
        if (code == ReportAktion::DateiLoeschen)
            Zeile(0, d.quellzeile, true, d.quellpfad, d.name, ReportAktion::DateiFiltern);
    } else if (d.zielDa) {
        rahmen_.Dienste().LogProfilTask(3, d.zielpfad);
        modVorgang::Report_AddInfoStatistik(1, ReportAktion::DateiFiltern, 0, 1);
    }
    d.erg.AktionQuelle = 1;
    modVorgang::Report_AddInfoStatistik(0, ReportAktion::DateiFiltern, 0, 1);
    rahmen_.Dienste().LogProfilTask(3, d.quellpfad);
    d.aktion = Ausgelassen;
}

void Abgleich::EinseitigAusfuehren(Laufdatei& d, const modVorgang::Dateiaktion& a,
                                   const std::string& vollsatzdatei) {
    using Art = modVorgang::Dateiaktionsart;
    // A file a deletion rule takes is not copied, whether or not its deletion succeeds.
    if (a.Art == Art::Loeschen) {
        QuelleLoeschen(d, a, a.Grund == modVorgang::Loeschgrund(modVorgang::Einseitloeschung::Gegenueber));
        return;
    }
    if (kv::Status() > 1) return;
    if (a.Sicherung == modVorgang::Dateisicherung::Vollsicherung) {
        dateiausfuehrung::Dateipaar paar{d.quellpfad, d.zielpfad, 0};
        paar.Vollsatzdatei = &vollsatzdatei;
        paar.AktionZiel = &d.erg.AktionZiel;
        dateiausfuehrung::Ausfuehren(rahmen_, a, paar);
        return;
    }
    if (a.Art != Art::Kopieren) return;
    const int32_t r = Kopieren(d, a, 3, false);
    if (r <= 0) d.aktion = NeuKopiert, k_.NeuAufDerGegenseite(kv::Elternordner(d.zielpfad));
    KopieEintragen(d, r, ReportAktion::DateiErstellen);
}

void Abgleich::BeidseitigAusfuehren(Laufdatei& d, const modVorgang::Dateiaktion& a,
                                    const Laufdateifakten& fakten) {
    const auto& p = k_.Lauf.Profil();
    const double zieldatum = d.Zieldatum();
    double diff = modVorgang::ZeitdifferenzInSekunden(d.quelldatum, zieldatum);
    if (p.Dateikonflikt.DateiDatumskonflikt == 1 && diff != 0)
        modVorgang::ZeitdifferenzBereinigen(k_.Lauf, diff);
    d.aktion = Beidseitig;
    const bool kopie = a.Art == modVorgang::Dateiaktionsart::Kopieren;
    // Both files as the last run left them, though their dates differ: nothing to copy.
    const bool beideWieZuletzt =
        a.Art == modVorgang::Dateiaktionsart::Nichts && a.Grund == modVorgang::Dateiaktion::kWieZuletzt;
    if (a.Art == modVorgang::Dateiaktionsart::Konflikt) KonfliktEntscheiden(d, a, fakten, zieldatum);
    const Eintragsaktion e = d.aktion;
    if (e == KonfliktQuelleKopiert || e == KonfliktZielKopiert || e == KonfliktKopie ||
        e == KonfliktKopienUmbenannt || kopie) {
        // A conflict copy replaces no file of the other side (its name is new there).
        const int32_t r =
            Kopieren(d, kDateiUeberschreiben, 4, e != KonfliktKopie && e != KonfliktKopienUmbenannt);
        if (r <= 0 && e == Beidseitig) d.aktion = Ueberschrieben;
        KopieEintragen(d, r, ReportAktion::DateiUeberschreiben);
    } else if (e == Beidseitig) {
        dateiausfuehrung::Dateipaar paar{d.quellpfad, d.zielpfad, 0};
        paar.BeideDa = true;
        dateiausfuehrung::Ausfuehren(rahmen_, kUnveraendert, paar);
        if (p.Dateioptionen.DateiSchreibweiseKopieren == 1) SchreibweiseUebertragen(d.name, d.zielpfad, false);
    }
    if (!d.umbenennungen.empty() && d.kopieErfolgreich && k_.Rueckrichtung() == 1) KonfliktUmbenennen(d);
    if (Eintraege() && k_.Rueckrichtung() == 1 && d.kopieErfolgreich && d.beilegen) {
        dateiausfuehrung::KonfliktBeilegen(rahmen_, Laufliste(), d.ordner, kv::Elternordner(d.zielpfad) + "/",
                                           d.name, 0);
        return;
    }
    // A pair whose other file is the newer one in the second pass was changed there since the
    // first pass: it is not settled, its entries stay as loaded, and the next run carries the
    // newer file across.
    const bool offen =
        Eintraege() && d.aktion == Beidseitig && k_.Rueckrichtung() == 1 && !kopie && !beideWieZuletzt &&
        diff < 0 &&
        modVorgang::CheckDateiKopieren(k_.Lauf, -diff, d.zielpfad, d.quellpfad, d.zst.st_size, d.groesse);
    if (Eintraege())
        LaufeintragNachDatei(d.aktion, d.quellpfad, d.zielpfad, d.quelldatum, zieldatum, d.x,
                             d.kopieErfolgreich && !offen, &d.pfade);
}

void Abgleich::SchreibweiseUebertragen(const std::string& name, const std::string& zielpfad, bool ordner) {
    // The profile's target takes the source's letter case (the second pass finds them alike).
    if (!blick_ || k_.Rueckrichtung() != 0) return;
    if (const auto it = blick_->schreibweisen.find(name); it != blick_->schreibweisen.end()) {
        // A target that folds case: the walk went by the source's spelling, the target's own
        // entry takes it.
        const std::string f = modVorgang::SchreibweiseUebertragen(zielpfad, it->second, ordner);
        if (!f.empty())
            kv::LogFehlerzeile(f);
        else
            ++aenderungen_; // the second pass lists the folder afresh
        return;
    }
    const auto it = blick_->quellschreibweisen.find(name);
    if (it == blick_->quellschreibweisen.end() || zielpfad.size() < k_.AktuellerZielordner.size()) return;
    // A source that folds case, a target that does not: the walk went by the target's spelling
    // (the one path both sides find), and the target's entry takes the source's now.
    const std::string eltern = zielpfad.substr(0, zielpfad.size() - name.size());
    const std::string f = modVorgang::SchreibweiseUebertragen(eltern + it->second, name, ordner);
    if (!f.empty()) {
        kv::LogFehlerzeile(f);
        return;
    }
    ++aenderungen_;
    const std::string ende = ordner ? "/" : "";
    const std::string quelle = k_.AktuellerQuellordner + eltern.substr(k_.AktuellerZielordner.size());
    blick_->verlegt.emplace_back(zielpfad + ende, eltern + it->second + ende);
    blick_->verlegt.emplace_back(quelle + name + ende, quelle + it->second + ende);
}

void Abgleich::NamenAuslassen(const std::string& ordner, std::vector<Eintrag>& liste, Ordnerblick& blick) {
    modVorgang::Zielnamenregel regel(k_.NamenFalten && blick.gueltig, k_.NamenBeschraenkt);
    for (const auto* seite : {&liste, &blick.gegen})
        for (const auto& e : *seite)
            regel.Hinzufuegen(e.name, seite == &liste ? modVorgang::Walked : modVorgang::Opposite);
    if (!regel.Moeglich()) return;
    // One entry on each side under one name in two spellings, where a side folds case: the entry
    // there goes by the other side's spelling (the counterpart's by the walked side's where it
    // folds, keeping its own for the letter case).
    const bool gegenFaltet = k_.Rueckrichtung() == 0 ? k_.ZielFaltet : k_.QuelleFaltet;
    bool eine = false;
    for (auto& e : gegenFaltet ? blick.gegen : liste)
        if (std::string partner = regel.Partner(e.name); !partner.empty()) {
            if (gegenFaltet)
                blick.schreibweisen.emplace(partner, e.name);
            else if (k_.Rueckrichtung() == 0)
                blick.quellschreibweisen.emplace(partner, e.name);
            e.name = std::move(partner);
            eine = true;
        }
    // Names a side cannot hold or tell apart are neither copied nor deleted on either side: a file
    // the side never held is never taken for deleted there. Each is reported once, in the first
    // pass (the second may take its listings from it): a name of the walked side, and in a
    // two-way pair a name only the other side holds that this side cannot hold.
    const bool melden = k_.Rueckrichtung() == 0;
    std::unordered_set<std::string_view> namen;
    for (const auto& e : liste)
        if (!e.name.empty()) namen.insert(e.name);
    for (auto& e : blick.gegen) {
        if (e.name.empty() || !regel.Ausgelassen(e.name)) continue;
        eine = true;
        if (melden && profiles::Zweiweg(k_.Lauf) && z_Filesystem::xNameRefused(e.name) &&
            !namen.count(e.name)) {
            kv::LogFehlerzeile(regel.Meldung(k_.AktuellerZielordner + ordner.substr(k_.AktuellerQuellordner.size()) +
                                                 e.name,
                                             e.name));
            modVorgang::Report_AddInfoStatistik(1, S_ISDIR(e.st.st_mode) ? 14 : 13, 0, 1);
        }
        e.name.clear();
    }
    namen.clear();
    for (auto& e : liste) {
        if (e.name.empty() || !regel.Ausgelassen(e.name)) continue;
        eine = true;
        if (melden) {
            kv::LogFehlerzeile(regel.Meldung(ordner + e.name, e.name));
            modVorgang::Report_AddInfoStatistik(0, S_ISDIR(e.st.st_mode) ? 14 : 13, 0, 1);
        }
        e.name.clear();
    }
    if (!eine) return;
    blick.gegenNamen.clear();
    blick.quelleNamen.clear();
}

void Abgleich::EingehaengteAuslassen(const std::string& ordner, std::vector<Eintrag>& liste, Ordnerblick& blick) {
    // A folder that holds another mounted file system is no part of the tree: it is neither copied
    // into nor deleted from, on either side, and its counterpart is never taken for deleted.
    // A subfolder's device is the one its listing saw (looked at in the folder, as lstat does);
    // an entry without one (a listing kept in the compact form) is looked at afresh in the
    // folder, opened once. The folder's own device is the one its parent's listing saw, else it is
    // looked at. A folder without subfolders costs nothing.
    Eingang eingang;
    if (eingang_.ordner == ordner) eingang = eingang_;
    eingang_ = {};
    bool eine = false;
    auto auslassen = [&](const std::string& von, std::vector<Eintrag>& seite, std::vector<Eintrag>& andere,
                         dev_t geraet) {
        int fd = -1;
        struct Schliessen {
            int& fd;
            ~Schliessen() {
                if (fd >= 0) ::close(fd);
            }
        } schliessen{fd};
        bool ohne = false; // the folder could not be looked at: nothing is taken out
        auto ordnerOffen = [&] {
            if (fd < 0 && !ohne) {
                fd = z_Baum::OpenFolder(von, O_PATH);
                ohne = fd < 0;
            }
            return fd >= 0;
        };
        for (auto& e : seite) {
            if (ohne) return;
            if (e.name.empty() || !S_ISDIR(e.st.st_mode)) continue;
            // Listings the first pass kept, with their mount points taken out then, and nothing
            // mounted or unmounted since.
            if (blick.ausAblage && EinhaengungenUnveraendert()) return;
            if (geraet == 0) {
                struct stat o {};
                if (!ordnerOffen() || ::fstat(fd, &o) != 0) return;
                geraet = o.st_dev;
            }
            dev_t dort = e.st.st_dev;
            if (dort == 0) {
                struct stat st {};
                if (!ordnerOffen() || ::fstatat(fd, e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISDIR(st.st_mode))
                    continue;
                dort = st.st_dev;
            }
            if (dort == geraet) continue;
            const std::string pfad = von + e.name;
            if (k_.Rueckrichtung() == 0) kv::LogBeide(modVorgang::EingehaengtMeldung(pfad));
            for (auto& g : andere)
                if (g.name == e.name) g.name.clear();
            e.name.clear();
            eine = true;
        }
    };
    auslassen(ordner, liste, blick.gegen, eingang.quelle);
    if (blick.gueltig)
        auslassen(k_.AktuellerZielordner + ordner.substr(k_.AktuellerQuellordner.size()), blick.gegen, liste,
                  eingang.ziel);
    if (!eine) return;
    blick.gegenNamen.clear();
    blick.quelleNamen.clear();
}

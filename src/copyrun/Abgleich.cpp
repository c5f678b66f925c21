// The walk part of a copy run (Abgleich.h): one pass over a folder that decides and acts on
// every entry, the deletion walk of target-only entries, the two-way rules with the run
// collection and its reading, and the copies the pool makes ahead of the walk.
#include "copyrun/Abgleich.h"
#include "copyrun/Dateiausfuehrung.h"
#include "snapshotclient/Snapshotquelle.h"

#include "copyrun/Laufdienste.h"
#include "copyrun/Laufschritte.h"
#include "filesystem/Baumzugriff.h"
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
#include <typeinfo>
#include <vector>

using kv::TL;

namespace {

constexpr double kOrdnerdatum = 37722;
// A file of the other side that the deletion walk takes.
constexpr modVorgang::Dateiaktion kDateiLoeschen{modVorgang::Dateiaktionsart::Loeschen,
                                                 modVorgang::Aktionsrichtung::EigeneSeite};
constexpr modVorgang::Dateiaktion kOrdnerLoeschen = kDateiLoeschen;
// An entry both sides hold that nothing replaces.
constexpr modVorgang::Dateiaktion kUnveraendert{};
// A file both sides hold copied over the other side's (or beside it, as a conflict copy).
constexpr modVorgang::Dateiaktion kDateiUeberschreiben{modVorgang::Dateiaktionsart::Kopieren};

using Eintrag = Listeneintrag;

// Lists a folder completely before anything in it changes. False when it cannot be listed.
bool Auflisten(const std::string& ordner, std::vector<Eintrag>& aus) {
    return FolderAuflisten(ordner, aus);
}

// Entries that are never part of a pair: the partial file of an unfinished copy and the
// snapshot folder of a volume.
bool Ausgenommen(const std::string& name, bool ordner) {
    if (ordner) return name == ".tolvane-snapshots";
    return z_Filesystem::xCopyTempPid(name) != 0;
}

// FIFOs, sockets and device nodes: no data of a file to copy, and opening one can wait for ever.
bool Sonderdatei(const struct stat& st) {
    return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
}

void SonderdateiUebergehen(const std::string& pfad) {
    kv::LogBeide(TL(20005, "'%1' ist keine gewöhnliche Datei und wird übergangen.", pfad));
}

bool IstOrdner(const std::string& pfad) {
    struct stat st {};
    return z_Baum::Stat(pfad, st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the regular files `a` and `b` hold the same content.
bool GleicherInhalt(const Laufprofil& lauf, const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return z_Baum::Lstat(a, sa) == 0 && z_Baum::Lstat(b, sb) == 0 && S_ISREG(sa.st_mode) &&
           S_ISREG(sb.st_mode) && sa.st_size == sb.st_size && modVorgang::Compare2Files(lauf, a, b, true);
}

double Datum(const timespec& ts) {
    return DateSerial::FromTimespec(ts);
}

std::string Zahl(double d) {
    return Referenzliste::NumberText(d);
}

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
    pollfd w{einhaengungen_, POLLPRI, 0};
    if (::poll(&w, 1, 0) < 0 || (w.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0) einhaengungGeaendert_ = true;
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

// ---- run collection ---------------------------------------------------------------------------

void Abgleich::ReferenzlisteLadenBeginnen(std::shared_ptr<Laufdienste> dienste, std::string datei,
                                          std::vector<Referenzliste::Ordnerpaar> paare) {
    Laufliste(); // a list still being read for an earlier profile
    verlegt_ = false;
    // Nothing of the run is touched on the thread but the list (no progress display: the walk
    // shows its own meanwhile).
    geladen_ = false;
    laden_ =
        std::thread([this, dienste = std::move(dienste), datei = std::move(datei), paare = std::move(paare)] {
            try {
                dienste->ReferenzlisteLesen(k_.m_Laufliste, datei, paare);
            } catch (...) {
                k_.m_Laufliste.Clear(); // taken as a first synchronisation
            }
            geladen_ = true;
        });
}

Referenzliste& Abgleich::Laufliste() {
    if (laden_.joinable()) {
        laden_.join();
        if (k_.m_Laufliste.Count() == 0) k_.ErsteSynchronisation = 1;
        // The folders met while the list was read, entered as if it had been there all along.
        std::vector<std::string> vorgemerkt;
        vorgemerkt.swap(ordnerVorgemerkt_);
        for (const auto& k : vorgemerkt)
            OrdnerEintragen(k);
    }
    return k_.m_Laufliste;
}

bool Abgleich::OhneReferenzliste() {
    return OhneListendaten() || k_.ListeVeraltet;
}

bool Abgleich::OhneListendaten() {
    Laufliste();
    return k_.ErsteSynchronisation != 0 || k_.m_PaarOhneListe;
}

void Abgleich::OrdnerEintragen(const std::string& schluessel) {
    if (laden_.joinable() && !geladen_) {
        ordnerVorgemerkt_.push_back(schluessel);
        return;
    }
    auto& l = Laufliste();
    const auto r = l.Add(schluessel, kOrdnerdatum, 0);
    if (!r.added) l.SetTag(r.position, 0);
}

void Abgleich::LaufeintragNachDatei(Eintragsaktion aktion, const std::string& q, const std::string& z,
                                    double qd, double zd, int x, bool kopieErfolgreich) {
    // The list is asked for only where an entry changes (a first pass with nothing to enter need
    // not wait for its reading).
    auto setzen = [&](const std::string& k, double d) {
        auto& l = Laufliste();
        const auto r = l.Add(k, d, 0);
        if (!r.added) l.SetDate(r.position, d), l.SetTag(r.position, 0);
    };
    auto tagNull = [&](const std::string& k, double d) {
        auto& l = Laufliste();
        const auto r = l.Add(k, d, 0);
        if (!r.added) l.SetTag(r.position, 0);
    };
    auto nurTag = [&](const std::string& k) {
        auto& l = Laufliste();
        if (const long pos = l.Find(k)) l.SetTag(pos, 0);
    };
    if (!kopieErfolgreich) {
        // A failed copy, or a pair left open, changes nothing of the last synchronisation: the
        // listed entries are written again as they were loaded.
        nurTag(q);
        nurTag(z);
        return;
    }
    switch (aktion) {
    case KonfliktQuelleKopiert:
    case KonfliktZielKopiert:
    case Ueberschrieben:
        setzen(q, qd);
        setzen(z, qd);
        break;
    case Beidseitig:
        if (k_.Rueckrichtung() == 1) setzen(q, qd), setzen(z, zd);
        break;
    case NeuKopiert:
        tagNull(q, qd);
        setzen(z, z_Filesystem::xGetFileDateLastWriteByPath_W(z));
        break;
    case Geloescht:
        Laufliste().Remove(q);
        Laufliste().Remove(z);
        break;
    case KonfliktOffen:
        if (x < 9) nurTag(q), nurTag(z);
        break;
    default:
        break;
    }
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
            else if (ausVorrat)
                blick.gegen = std::move(vorab.gegen), gegenFehler = vorab.gegenFehler;
            else if (!Auflisten(gegen, blick.gegen))
                gegenFehler = errno;
            // A counterpart that does not exist (yet) is empty; one that cannot be read is not.
            if (gegenFehler != 0 && gegenFehler != ENOENT && gegenFehler != ENOTDIR) {
                errno = gegenFehler;
                return lesefehler(gegen, 1);
            }
            if (!abgelegt) TemporaerdateienAufraeumen(gegen, blick.gegen, laufbeginn_);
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

bool Abgleich::UnveraendertLaut(const std::string& pfad, const struct stat& st) {
    const long pos = Laufliste().Find(pfad);
    return pos && Laufliste().Tag(pos) != 2 &&
           modVorgang::CheckDateiReferenzliste(k_.Lauf, Zahl(Datum(st.st_mtim)),
                                               Zahl(Laufliste().Date(pos))) == 0 &&
           WieGegenueber(pfad, pos);
}

bool Abgleich::WieGegenueber(const std::string& pfad, long pos) {
    // A conflict left both versions under one name (each side keeps its own): the other side's
    // deletion was of its version, not of this one.
    if (k_.Lauf.Profil().Kopierregeln.DateiInZielKopierenOhneUntVerz == 1) return true;
    std::string gegenpfad;
    if (pfad.compare(0, k_.AktuellerQuellordner.size(), k_.AktuellerQuellordner) == 0)
        gegenpfad = k_.AktuellerZielordner + pfad.substr(k_.AktuellerQuellordner.size());
    else if (pfad.compare(0, k_.AktuellerZielordner.size(), k_.AktuellerZielordner) == 0)
        gegenpfad = k_.AktuellerQuellordner + pfad.substr(k_.AktuellerZielordner.size());
    else
        return true;
    const long gegen = Laufliste().Find(gegenpfad);
    return !gegen || modVorgang::CheckDateiReferenzliste(k_.Lauf, Zahl(Laufliste().Date(pos)),
                                                         Zahl(Laufliste().Date(gegen))) == 0;
}

bool Abgleich::WieZuletzt(const std::string& ordner) {
    std::vector<Eintrag> liste;
    if (!Auflisten(ordner, liste)) return false; // what cannot be seen is not taken for unchanged
    for (const auto& e : liste) {
        const bool istOrdner = S_ISDIR(e.st.st_mode);
        if (Ausgenommen(e.name, istOrdner)) continue;
        const std::string pfad = ordner + e.name;
        if (istOrdner ? !Laufliste().Exists(pfad + "/") || !WieZuletzt(pfad + "/")
                      : !UnveraendertLaut(pfad, e.st))
            return false;
    }
    return true;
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

namespace {

// Tags the first pass of a two-way run leaves on list entries for the second: the outcome of a
// conflict added to them (an entry made by the first pass, or one the list held), and the entry of
// the conflict copy it made the same way.
constexpr int32_t kVermerkNeu = 9, kVermerkVorhanden = 11;
constexpr int32_t kVermerkKopieNeu = 13, kVermerkKopieVorhanden = 15;
// Both files are to be renamed in the second pass.
constexpr int32_t kVermerkUmbenennenNeu = 20, kVermerkUmbenennenVorhanden = 21;
// The pair was left to the user in the first pass.
constexpr int32_t kVermerkGefragt = 2;

} // namespace

// The working values of one file of the walk: its paths and listings, and what the run made of it.
struct Abgleich::Laufdatei {
    Laufdatei(const std::string& o, const std::string& n, const std::string& q, std::string& z, Pfade& p,
              SyncErgebnis& e, bool& erstellt, int32_t qz, int32_t zz, const struct stat& gelistet)
        : ordner(o), name(n), quellpfad(q), zielpfad(z), pfade(p), erg(e), zielpfadErstellt(erstellt),
          quellzeile(qz), zielzeile(zz), zielname(n), st(gelistet) {}
    const std::string& ordner;
    const std::string& name;
    const std::string& quellpfad;
    std::string& zielpfad; // the counterpart, or the conflict copy that takes its place
    Pfade& pfade;
    SyncErgebnis& erg;
    bool& zielpfadErstellt;
    int32_t quellzeile, zielzeile;
    std::string zielname;
    struct stat st;
    struct stat zst {};
    bool zielDa = false;
    int64_t groesse = 0;
    double quelldatum = 0; // the date of `st` once the counterpart was looked at
    Eintragsaktion aktion = Unentschieden;
    int x = 9; // the walked file's state in a conflict
    bool kopieErfolgreich = true;
    std::string umbenennenA, umbenennenB; // the patterns of both files' new names
    // The counterpart's date: where both files carry the same time (a pair in step) the walked
    // file's, converted once.
    double Zieldatum() const {
        return zst.st_mtim.tv_sec == st.st_mtim.tv_sec && zst.st_mtim.tv_nsec == st.st_mtim.tv_nsec
                   ? quelldatum
                   : Datum(zst.st_mtim);
    }
};

// What only the run's listings and its reference list tell of a file.
struct Abgleich::Laufdateifakten final : modVorgang::Dateifakten {
    Abgleich& a;
    const Laufdatei& d;
    // The reference dates of both files, once looked up (<= 0: not yet, or not listed).
    mutable double srcRef = 0, tgtRef = 0;
    Laufdateifakten(Abgleich& abgleich, const Laufdatei& datei) : a(abgleich), d(datei) {}
    bool ListeNutzbar() const override { return !a.OhneReferenzliste(); }
    bool UnveraendertLaut() const override {
        auto& l = a.Laufliste();
        const long pos = l.Find(d.quellpfad);
        return pos && l.Tag(pos) != 2 &&
               modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(d.quelldatum), Zahl(l.Date(pos))) == 0 &&
               a.WieGegenueber(d.quellpfad, pos);
    }
    bool Referenz(modVorgang::Referenzklassen& ref) const override {
        if (a.OhneListendaten() || !a.Laufliste().Find(d.quellpfad)) return false;
        srcRef = a.Laufliste().Date(d.quellpfad);
        if (srcRef <= 0) return false;
        tgtRef = a.Laufliste().Date(d.zielpfad);
        if (tgtRef <= 0) return false;
        const double zieldatum = d.Zieldatum();
        ref = {modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(d.quelldatum), Zahl(srcRef)),
               modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(zieldatum), Zahl(tgtRef)),
               modVorgang::CheckDateiReferenzliste(a.k_.Lauf, Zahl(srcRef), Zahl(tgtRef))};
        return true;
    }
    bool IdentischLaut() const override { return false; } // carried out as Nichts
    bool InhaltGleich() const override {
        return modVorgang::Compare2Files(a.k_.Lauf, d.quellpfad, d.zielpfad, true);
    }
    uint32_t Attribute() const override { return z_Filesystem::xGetFileAttributesWide(d.quellpfad); }
};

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
        // The second pass enters both files at the end; their look-ups start now.
        Laufliste().Vormerken(quellpfad);
        Laufliste().Vormerken(zielpfad);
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

modVorgang::Konfliktnamefrei Abgleich::KonfliktnameFrei() const {
    // Copies this run made are free for it, and so, after a run that did not end (its list does
    // not describe it), is a file holding the very version meant for its place: that run's half
    // of the same conflict.
    return [this](const std::string& pfad, const std::string& version) {
        return k_.konfliktkopien_.count(pfad) > 0 ||
               (k_.LaufAbgebrochen && GleicherInhalt(k_.Lauf, version, pfad));
    };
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
    if (!d.umbenennenA.empty() && d.kopieErfolgreich && k_.Rueckrichtung() == 1) KonfliktUmbenennen(d);
    if (Eintraege() && k_.Rueckrichtung() == 1 && d.kopieErfolgreich &&
        (d.aktion == KonfliktKopie || d.aktion == KonfliktKopienUmbenannt || d.aktion == KonfliktUmbenannt)) {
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
                             d.kopieErfolgreich && !offen);
}

void Abgleich::KonfliktEntscheiden(Laufdatei& d, const modVorgang::Dateiaktion& a,
                                   const Laufdateifakten& fakten, double zieldatum) {
    const auto& p = k_.Lauf.Profil();
    const auto& endungen = k_.KopieDateiendungVon(p);
    const std::string& quellpfad = d.quellpfad;
    const std::string& name = d.name;
    d.x = a.Grund / 10;
    const int y = a.Grund % 10;
    const bool erster = k_.Rueckrichtung() == 0;
    if (erster) rahmen_.Dienste().LogProfilTask(7, quellpfad + " <--> " + d.zielpfad);
    using modVorgang::Konfliktbehandlung;
    const auto behandeln = a.Behandlung;
    if (behandeln == Konfliktbehandlung::Offen) {
        d.aktion = KonfliktOffen;
        if (erster && k_.Konfliktfrage.QuelleZielKopierenNachfragen == 1 && k_.m_KonfliktNachfrage) {
            double srcRef = fakten.srcRef, tgtRef = fakten.tgtRef;
            if (srcRef <= 0) srcRef = Laufliste().Find(quellpfad) ? Laufliste().Date(quellpfad) : -1;
            if (tgtRef <= 0) tgtRef = Laufliste().Find(d.zielpfad) ? Laufliste().Date(d.zielpfad) : -1;
            // The question keeps the profile's "ask no more" and time-out rules.
            auto& frage = k_.Konfliktfrage;
            const std::string code = std::to_string(d.x) + std::to_string(y);
            const auto antwort = modVorgang::KonfliktbehandlungVon(modVorgang::AskUserForAction(
                k_.Lauf, frage, quellpfad, d.zielpfad, d.quelldatum, zieldatum, d.groesse, d.zst.st_size,
                srcRef, tgtRef, code, modGlobalFunctions::GetDateiInfo(d.x * 10 + y)));
            if (antwort == Konfliktbehandlung::ZielKopieren) {
                if (d.x == 9) {
                    Laufliste().Add(d.zielpfad, zieldatum - 1, kVermerkGefragt);
                    Laufliste().Add(quellpfad, d.quelldatum - 1, kVermerkGefragt);
                }
                if (const long pos = Laufliste().Find(d.zielpfad)) Laufliste().SetTag(pos, kVermerkGefragt);
                d.aktion = KonfliktOhneKopie;
            } else if (antwort == Konfliktbehandlung::Umbenennen) {
                d.aktion = KonfliktUmbenannt;
            } else if (antwort == Konfliktbehandlung::QuelleKopieren ||
                       antwort == Konfliktbehandlung::Kopie ||
                       antwort == Konfliktbehandlung::KopienUmbenannt) {
                d.aktion = static_cast<Eintragsaktion>(antwort);
            }
        } else if (!erster) {
            const int32_t tag = Laufliste().Tag(quellpfad);
            if (tag == -1)
                d.aktion = KonfliktOhneKopie;
            else if (tag == kVermerkGefragt)
                d.aktion = KonfliktZielKopiert;
            else if (tag == kVermerkNeu + KonfliktKopie || tag == kVermerkNeu + KonfliktKopienUmbenannt)
                d.aktion = static_cast<Eintragsaktion>(tag - kVermerkNeu), Laufliste().Remove(quellpfad);
            else if (tag == kVermerkVorhanden + KonfliktKopie ||
                     tag == kVermerkVorhanden + KonfliktKopienUmbenannt)
                d.aktion = static_cast<Eintragsaktion>(tag - kVermerkVorhanden);
            else if (tag == kVermerkUmbenennenNeu || tag == kVermerkUmbenennenVorhanden)
                d.aktion = KonfliktUmbenannt; // a rename asked for in the first pass
        }
    }
    if (d.aktion == KonfliktQuelleKopiert || d.aktion == KonfliktZielKopiert) return;
    // A treatment that gives the files new names, where a name cannot be had, leaves the conflict
    // open for the user.
    const auto benannt =
        behandeln == Konfliktbehandlung::Umbenennen || d.aktion == KonfliktUmbenannt
            ? Konfliktbehandlung::Umbenennen
        : d.aktion == KonfliktKopie || d.aktion == KonfliktKopienUmbenannt
            ? static_cast<Konfliktbehandlung>(d.aktion)
        : behandeln == Konfliktbehandlung::Kopie || behandeln == Konfliktbehandlung::KopienUmbenannt
            ? behandeln
            : Konfliktbehandlung::Offen;
    if (benannt != Konfliktbehandlung::Offen &&
        modVorgang::KonfliktBleibtOffen(p, endungen, benannt, name, erster ? quellpfad : d.zielpfad,
                                        erster ? d.zielpfad : quellpfad, KonfliktnameFrei())) {
        d.aktion = Ausgelassen;
        return;
    }
    if (behandeln == Konfliktbehandlung::QuelleKopieren && erster) {
        d.aktion = KonfliktQuelleKopiert;
    } else if (behandeln == Konfliktbehandlung::ZielKopieren && !erster) {
        d.aktion = KonfliktZielKopiert;
    } else if (behandeln == Konfliktbehandlung::Umbenennen || d.aktion == KonfliktUmbenannt) {
        if (const long pos = Laufliste().Find(quellpfad)) Laufliste().SetTag(pos, 0);
        if (!erster) {
            if (const long pos = Laufliste().Find(d.zielpfad)) Laufliste().SetTag(pos, 0);
        } else {
            const auto r = Laufliste().Add(d.zielpfad, d.quelldatum, kVermerkUmbenennenNeu);
            if (!r.added) Laufliste().SetTag(r.position, kVermerkUmbenennenVorhanden);
        }
        d.aktion = KonfliktUmbenannt;
        if (!erster) d.umbenennenA = d.umbenennenB = endungen[3];
    } else if ((behandeln == Konfliktbehandlung::Offen || behandeln == Konfliktbehandlung::QuelleKopieren ||
                behandeln == Konfliktbehandlung::ZielKopieren) &&
               d.aktion != KonfliktKopie && d.aktion != KonfliktKopienUmbenannt) {
        if (d.aktion != KonfliktOffen) d.aktion = KonfliktOhneKopie;
    } else {
        KonfliktkopieVorbereiten(d, behandeln);
    }
}

void Abgleich::KonfliktkopieVorbereiten(Laufdatei& d, modVorgang::Konfliktbehandlung behandeln) {
    const auto& p = k_.Lauf.Profil();
    const auto& endungen = k_.KopieDateiendungVon(p);
    const bool erster = k_.Rueckrichtung() == 0;
    if (const long pos = Laufliste().Find(d.quellpfad)) Laufliste().SetTag(pos, 0);
    if (!erster) {
        if (const long pos = Laufliste().Find(d.zielpfad)) Laufliste().SetTag(pos, 0);
    } else {
        const auto r = Laufliste().Add(d.zielpfad, d.quelldatum, kVermerkNeu + d.aktion);
        if (!r.added) Laufliste().SetTag(r.position, kVermerkVorhanden + d.aktion);
    }
    if (d.aktion != KonfliktKopie && d.aktion != KonfliktKopienUmbenannt)
        d.aktion = static_cast<Eintragsaktion>(behandeln);
    // The conflict copy's name.
    const std::string muster = d.aktion == KonfliktKopie ? endungen[0] : erster ? endungen[1] : endungen[2];
    const std::string neu = modVorgang::Konfliktname(muster, d.zielname);
    const std::string kopiepfad = kv::Elternordner(d.zielpfad) + "/" + neu;
    if (d.aktion == KonfliktKopienUmbenannt && !erster &&
        !modVorgang::ZweiteKonfliktkopieMoeglich(p, endungen, d.name, d.zielpfad, d.quellpfad,
                                                 KonfliktnameFrei())) {
        // The walked side's version goes over the other side's file under its name where the
        // source's version is safe in the copy the first pass made beside the walked file; the
        // settling gives each side both. Otherwise the conflict stays open for the user.
        const std::string ersteKopie = d.ordner + modVorgang::Konfliktname(endungen[1], d.name);
        if (!k_.konfliktkopien_.count(ersteKopie) || !GleicherInhalt(k_.Lauf, d.zielpfad, ersteKopie))
            d.aktion = Ausgelassen;
        return;
    }
    if (d.aktion == KonfliktKopienUmbenannt && !erster) {
        d.umbenennenA = endungen[1];
        d.umbenennenB = endungen[2];
    }
    d.zielpfad = kopiepfad;
    d.pfade.bereit = false;
    d.zielname = neu;
    k_.konfliktkopien_.insert(kopiepfad);
    if (erster) {
        const auto r = Laufliste().Add(kopiepfad, d.quelldatum, kVermerkKopieNeu + d.aktion);
        if (!r.added) Laufliste().SetTag(r.position, kVermerkKopieVorhanden + d.aktion);
    }
    k_.KonfliktkopieName = neu;
}

void Abgleich::KonfliktUmbenennen(Laufdatei& d) {
    // Both conflicting files take their new names: the walked side's file the second pattern,
    // the file of the profile's source the first. Both renames are one step: a kill between them
    // must not leave one file under its old name (the next run would take it for new and copy it
    // across).
    const std::string& quellpfad = d.quellpfad;
    const std::string profilQuelle =
        k_.AktuellerZielordner + quellpfad.substr(k_.AktuellerQuellordner.size());
    auto neuerName = [&](const std::string& muster) { return modVorgang::Konfliktname(muster, d.name); };
    dateiausfuehrung::KonfliktdateienUmbenennen(
        rahmen_, {{quellpfad, d.ordner + neuerName(d.umbenennenB), true},
                  {profilQuelle, kv::Elternordner(profilQuelle) + "/" + neuerName(d.umbenennenA), false}});
    if (const long pos = Laufliste().Find(quellpfad)) Laufliste().Remove(pos);
    if (const long pos = Laufliste().Find(profilQuelle)) Laufliste().Remove(pos);
}

// ---- the deletion walk --------------------------------------------------------------------------

SyncErgebnis Abgleich::Sync_Loeschen(const std::string& ordner, int32_t zielzeile) {
    SyncErgebnis erg;
    std::string name;
    try {
        const auto& p = k_.Lauf.Profil();
        const std::string gegen = z_Filesystem::xWithTrailingSlash(
            k_.AktuellerZielordner + ordner.substr(k_.AktuellerQuellordner.size()));
        // The walked folder's path as the counterpart of `gegen` (source paths of its entries).
        const std::string quellordner = k_.AktuellerQuellordner + gegen.substr(k_.AktuellerZielordner.size());
        // The counterpart's listing: the walk's own where it has one (removed entries keep an empty
        // name there), else listed here.
        const bool ausBlick = blick_ && blick_->gueltig;
        std::vector<Eintrag> eigene;
        if (ausBlick) {
            if (blick_->gegen.empty()) return erg; // nothing there, or no folder at all
        } else {
            if (!IstOrdner(gegen)) return erg;
            if (!Auflisten(gegen, eigene)) return erg;
        }
        const std::vector<Eintrag>& liste = ausBlick ? blick_->gegen : eigene;
        kv::Host().SetVorgangInfo(10, z_Filesystem::xNoTrailingSlash(gegen));
        // Nothing is done below a counterpart that is no folder (any more): looked at before the
        // first entry that is acted on.
        int gegenOrdner = ausBlick ? -1 : 1;
        auto gegenDa = [&] {
            if (gegenOrdner < 0) gegenOrdner = IstOrdner(gegen) ? 1 : 0;
            return gegenOrdner == 1;
        };
        auto quelleHat = [&](const std::string& n, bool ordner) {
            // Kept listings may be old by now: what they miss is looked for again.
            if (!ausBlick || (blick_->ausAblage && blick_->Quelle(n) < 0)) {
                // Only an entry that is certainly not there counts as missing.
                const std::string pfad = quellordner + n;
                struct stat st {};
                if (z_Baum::Lstat(pfad, st) != 0) return errno != ENOENT && errno != ENOTDIR;
                if (S_ISLNK(st.st_mode)) return ordner ? IstOrdner(pfad) : true;
                return ordner == S_ISDIR(st.st_mode);
            }
            const int art = blick_->Quelle(n);
            if (art < 0) return false;
            if (ordner) return art == 1;
            // A link may stand for either; it always counts as a counterpart.
            struct stat st {};
            return art == 0 || (z_Baum::Lstat((quellordner + n), st) == 0 && S_ISLNK(st.st_mode));
        };
        std::vector<std::string> geloescht;
        const bool flach =
            p.Kopierregeln.DateiInZielKopierenOhneUntVerz == 1 && gegen == k_.AktuellerZielordner;
        if (flach && !flachNamenGesammelt_) FlachNamenSammeln();
        const Ordnerpaar* paar = k_.FilterUmgebung.Paar;
        const auto& o = Ctx().Options;
        for (size_t i = 0; i < liste.size(); ++i) {
            const Eintrag& e = liste[i];
            if (e.name.empty()) continue;
            name = e.name;
            PauseProEintrag();
            const bool istOrdner = S_ISDIR(e.st.st_mode);
            Aktualisierungspruefung();
            if ((o.KopiervorgangAnhalten == 1 && kv::Fehleranzahl() >= o.AnzahlFehler) || kv::Status() > 1)
                return erg;
            if (kv::Status() == 1) modVorgang::Pause();
            uint8_t code = ReportAktion::Keine;
            if (istOrdner) {
                if (Ausgenommen(name, true) && gegen == k_.AktuellerZielordner) continue;
                if (quelleHat(name, true)) continue;
                if (p.Kopierregeln.DatenImZielLoeschenWelche != 0 &&
                    p.Kopierregeln.DatenImZielLoeschenWelche != 2)
                    continue;
                // With the subfolders left out of the pair, the other side's folders are no
                // business of this pair either.
                if (paar && paar->OhneUnterordner) continue;
                if (!gegenDa()) return erg;
                const std::string eintrag = gegen + name;
                bool gefiltert = false;
                if (p.FilterOrdner.OrdnerZielAnwenden == 1 && k_.FilterAktiv) {
                    double g = 0;
                    uint32_t attr = 0x10;
                    gefiltert = modFilter::Check_Filter_Ordner(k_.Lauf, name, eintrag, 0, g, {}, 0, "", attr);
                }
                if (gefiltert) {
                    code = ReportAktion::OrdnerFiltern;
                    rahmen_.Dienste().LogProfilTask(3, eintrag);
                } else {
                    if (!WurzelVorhanden(k_.AktuellerQuellordner)) return erg;
                    code = ReportAktion::OrdnerFehler;
                    if (OrdnerAusfuehren(kOrdnerLoeschen, eintrag, eintrag, 1) == 0)
                        code = ReportAktion::OrdnerLoeschen, geloescht.push_back(name);
                    erg.AktionZiel = 1;
                }
                if (gefiltert) modVorgang::Report_AddInfoStatistik(1, code, 0, 1);
                Zeile(1, zielzeile, false, eintrag, name, code);
            } else {
                if (Ausgenommen(name, false)) {
                    // What an interrupted copy left behind is no data of anyone's; a copy still
                    // running elsewhere keeps its file.
                    if (Liegengeblieben(gegen, e, laufbeginn_) && gegenDa()) z_Baum::Unlink((gegen + name));
                    continue;
                }
                if (p.Kopierregeln.DatenImZielLoeschenWelche != 0 &&
                    p.Kopierregeln.DatenImZielLoeschenWelche != 1)
                    continue;
                if (Sonderdatei(e.st)) {
                    if (!gegenDa()) return erg;
                    SonderdateiUebergehen(gegen + name);
                    continue;
                }
                if (paar && paar->OhneDateienErsteEbene && gegen == k_.AktuellerZielordner) continue;
                // A zipped copy's counterpart is the file without ".zip".
                std::string ohneZip;
                if (p.DateiZippen.Aktiv == 1 && name.size() > 4 &&
                    name.compare(name.size() - 4, 4, ".zip") == 0)
                    ohneZip = name.substr(0, name.size() - 4);
                const std::string& gegenname = ohneZip.empty() ? name : ohneZip;
                if (quelleHat(gegenname, false)) continue;
                if (flach && (flachUnvollstaendig_ || flachNamen_.count(gegenname))) continue;
                if (!gegenDa()) return erg;
                const std::string eintrag = gegen + name;
                const double datum = Datum(e.st.st_mtim);
                uint32_t attr = 0;
                Verzeichniseintrag wfd;
                wfd.Geaendert = datum;
                const bool gefiltert = k_.FilterAktiv && modFilter::Check_Filter_Datei(
                                                             k_.Lauf, k_.FilterUmgebung, eintrag, name, datum,
                                                             e.st.st_size, datum, wfd, 0, attr) != 0;
                if (gefiltert) {
                    code = ReportAktion::DateiFiltern;
                    rahmen_.Dienste().LogProfilTask(3, eintrag);
                } else {
                    if (!WurzelVorhanden(k_.AktuellerQuellordner)) return erg;
                    // The file of the other side is the walked one here: it goes on its own side.
                    code = ReportAktion::DateiFehler;
                    if (dateiausfuehrung::Ausfuehren(rahmen_, kDateiLoeschen, {eintrag, eintrag, 1}) == 0) {
                        code = ReportAktion::DateiLoeschen;
                        geloescht.push_back(name);
                        if (const long pos = Laufliste().Find(eintrag)) Laufliste().Remove(pos);
                    }
                    erg.AktionZiel = 1;
                }
                if (gefiltert) modVorgang::Report_AddInfoStatistik(1, code, 0, 1);
                Zeile(1, zielzeile, true, eintrag, name, code);
            }
        }
        if (ausBlick)
            for (const auto& n : geloescht)
                blick_->GegenEntfernen(n);
    } catch (const std::exception& ex) {
        modMain::FehlerReport("Sync_Loeschen", "frmKV", ex, {ordner, name});
    }
    return erg;
}

Kopierpool* Abgleich::Pool(const std::string& zielordner, bool klonen) {
    if (ohneKopierpool_ || !blick_ || !blick_->gueltig || !blick_->quelle || blick_->ausAblage)
        return nullptr;
    if (!kopierpool_) {
        // Only copies the walk makes with the system routine straight from its listing, and only
        // with a file access that may be used from several threads (the program's own).
        const auto& p = k_.Lauf.Profil();
        const int n = Kopierpool::Faedenzahl(k_.AktuellerQuellordner, zielordner);
        const uint8_t routine = k_.KopierroutineVon(p).Routine;
        // A pair whose source has a snapshot copies alone: each file is first tried for use.
        const bool snapshot =
            rahmen_.Snapshot() && !rahmen_.Snapshot()->SnapshotPfad(k_.AktuellerQuellordner).empty();
        if (n <= 1 || routine == 2 || routine == 3 || snapshot || k_.FilterAktiv ||
            p.Dateioptionen.DateigroesseUeberwachen == 1 ||
            p.Kopierregeln.DateiInZielKopierenOhneUntVerz == 1 || p.Zip.Sichern == 1 ||
            p.Kopierregeln.DatenInQuelleLoeschen == 1 || p.DateiZippen.Aktiv != 0 || k_.PauseAn ||
            typeid(rahmen_.Zugriff()) != typeid(Dateizugriff)) {
            ohneKopierpool_ = true;
            return nullptr;
        }
        try {
            kopierpool_ = std::make_unique<Kopierpool>(
                n, rahmen_.Zugriff(), klonen, [] { return Ctx().Vorgangsstatus.load() > 1; },
                [] { return Ctx().Vorgangsstatus.load() == 1; });
            kopierpool_->ListenVon(vorrat_);
            // While the walk waits for the workers the pane goes on showing what they do.
            kopierpool_->WartenMit([this] { rahmen_.PaarfortschrittZeigen(0); });
        } catch (const std::system_error&) {
            ohneKopierpool_ = true; // no threads to be had: the walk copies alone, as it always could
            return nullptr;
        }
    }
    return kopierpool_.get();
}

void Abgleich::SchreibweiseUebertragen(const std::string& name, const std::string& zielpfad, bool ordner) {
    // The profile's target takes the source's letter case (the second pass finds them alike).
    if (!blick_ || k_.Rueckrichtung() != 0) return;
    const auto it = blick_->schreibweisen.find(name);
    if (it == blick_->schreibweisen.end()) return;
    const std::string f = modVorgang::SchreibweiseUebertragen(zielpfad, it->second, ordner);
    if (!f.empty()) kv::LogFehlerzeile(f);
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
            if (gegenFaltet) blick.schreibweisen.emplace(partner, e.name);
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

void Abgleich::PoolOrdnerBetreten(const std::string& ordner, const std::string& ziel,
                                  const std::vector<Eintrag>& liste) {
    // Copies are made ahead into new folders only where every new file of a new folder is copied
    // (not linked to a full backup, left out by its archive bit, deleted as the master's, or left
    // alone). Permissions copied onto a new folder would reach the files made in it, not those
    // made ahead.
    const auto& p = k_.Lauf.Profil();
    if (ohneKopierpool_ || rahmen_.RechteModus() != 0 || p.Sicherung.Differenziell.Aktiv == 1 ||
        p.Kopierregeln.DateiArchivKopieren == 1 || p.Strukturkonflikt.MasterDatenLoeschen == 1 ||
        p.Kopierregeln.NichtvorhandeneDatenKopieren != 1)
        return;
    std::vector<Kopierpool::Unterordner> neu;
    const size_t tipp = blick_->gegenTipp; // the walk's own look-ups go on where they were
    for (const auto& e : liste) {
        if (e.name.empty() || !S_ISDIR(e.st.st_mode) || Ausgenommen(e.name, true) || blick_->Gegen(e.name))
            continue;
        // A folder the list knows may be one deleted on the other side: the walk may delete it.
        if (!OhneReferenzliste() && Laufliste().Exists(ordner + e.name + "/")) continue;
        neu.push_back({e.name, true});
    }
    blick_->gegenTipp = tipp;
    if (neu.empty() ? !kopierpool_ : !IstOrdner(ziel)) return;
    if (Kopierpool* pool = Pool(ziel, true)) pool->OrdnerBetreten(ordner, ziel, neu);
}

Kopierpool::Ergebnis Abgleich::VorausKopie(const std::string& quelle, std::string& temp, bool klonen) {
    using E = Kopierpool::Ergebnis;
    if (!Pool(kv::Elternordner(temp), klonen)) return E::Unbekannt;
    const E e = kopierpool_->Abholen(quelle, temp);
    if (e != E::Unbekannt) return e;

    // Not one of the pool's: the pool gets the new files that follow it in the folder's listing,
    // up to the next subfolder (the walk goes into it first) or large file.
    const size_t s = quelle.find_last_of('/');
    if (s == std::string::npos) return e;
    const std::string ordner = quelle.substr(0, s + 1);
    const std::string_view name = std::string_view(quelle).substr(s + 1);
    const auto& liste = *blick_->quelle;
    const bool gleicherOrdner = ordner == kopierpoolOrdner_;
    size_t i = gleicherOrdner ? std::min(kopierpoolBis_, liste.size()) : 0;
    while (i < liste.size() && liste[i].name != name)
        ++i;
    if (i == liste.size() && gleicherOrdner)
        for (i = 0; i < liste.size() && liste[i].name != name;)
            ++i;
    // A large file is copied alone, with the whole bandwidth.
    if (i < liste.size() && S_ISREG(liste[i].st.st_mode) && liste[i].st.st_size > Kopierpool::kGrosseDatei)
        kopierpool_->Alleine();
    if (i == liste.size() || (gleicherOrdner && i < kopierpoolBis_)) return e;
    std::vector<Kopierpool::Kopie> kopien;
    const size_t tipp = blick_->gegenTipp; // the walk's own look-ups go on where they were
    size_t j = i + 1;
    for (; j < liste.size() && kopien.size() < Kopierpool::kHoechstensVorgemerkt; ++j) {
        const Listeneintrag& x = liste[j];
        if (x.name.empty()) continue;
        if (S_ISDIR(x.st.st_mode) || (S_ISREG(x.st.st_mode) && x.st.st_size > Kopierpool::kGrosseDatei))
            break;
        // New files only: what has a counterpart, or a partial file's name, the walk decides on.
        if (!S_ISREG(x.st.st_mode) || blick_->Gegen(x.name) || z_Filesystem::xCopyTempPid(x.name)) continue;
        const std::string pfad = ordner + x.name;
        // A listed file may be one deleted on the other side: the walk may delete it instead.
        if (!OhneReferenzliste() && Laufliste().Exists(pfad)) continue;
        kopien.push_back({pfad, ZielpfadVon(pfad, x.name), x.st});
    }
    blick_->gegenTipp = tipp;
    kopierpoolOrdner_ = ordner;
    kopierpoolBis_ = j;
    if (!kopien.empty()) kopierpool_->Vormerken(std::move(kopien));
    return e;
}

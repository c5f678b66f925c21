// The copy run's walk, its run collection: the run's reference list, read on a thread of its own
// while the walk begins, what the walk enters in it for each file and folder, and what the walk
// asks of it (unchanged since the last synchronisation).
#include "copyrun/Abgleich_intern.h"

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
                                    double qd, double zd, int x, bool kopieErfolgreich, const Pfade* pfade) {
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
        if (k_.Rueckrichtung() != 1) break;
        if (pfade && pfade->bereit && pfade->listeBereit && &q == &pfade->quelle && &z == &pfade->ziel) {
            // The paths are the walked folder's buffers: each file is looked for by its name in
            // its folder (see DateiBearbeiten).
            auto& l = Laufliste();
            l.DateiSetzen(q, pfade->quelleLaenge, pfade->listeQuelle, qd);
            l.DateiSetzen(z, pfade->zielLaenge, pfade->listeZiel, zd);
        } else {
            setzen(q, qd), setzen(z, zd);
        }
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

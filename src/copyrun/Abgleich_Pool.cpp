// The copy run's walk, the copies the pool makes ahead of it: new files and new folders' files
// copied on a few threads while the walk goes on.
#include "copyrun/Abgleich_intern.h"
#include "snapshotclient/Snapshotquelle.h"

#include <typeinfo>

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

// The copy run's walk, its two-way conflicts: a file changed on both sides since the last
// synchronisation is decided in the first pass (asked where the profile asks) and treated in both,
// each pass taking its side's turn (konfliktschritte); the list's tags carry the first pass's
// outcome to the second.
#include "copyrun/Abgleich_intern.h"
#include "copyrun/Dateiausfuehrung.h"
#include "copyrun/Konfliktschritte.h"
#include "runsupport/Dateikonflikt.h"
#include "runsupport/Einseitentscheidung.h"

modVorgang::Konfliktnamefrei Abgleich::KonfliktnameFrei() const {
    // Copies this run made are free for it, and so, after a run that did not end (its list does
    // not describe it), is a file holding the very version meant for its place: that run's half
    // of the same conflict.
    return [this](const std::string& pfad, const std::string& version) {
        // The set look-up comes first, so file contents are compared only after a run that did not
        // end and only for a name this run has not used itself. The function returned holds this
        // object by pointer and must not outlive it.
        return k_.konfliktkopien_.count(pfad) > 0 ||
               (k_.LaufAbgebrochen && konfliktschritte::GleicherInhalt(k_.Lauf, version, pfad));
    };
}

// Settles one conflict in three stages: a treatment left open is replaced by the user's answer
// (first pass) or by the tag that answer left in the list (second pass); a treatment needing new
// names is dropped if a name cannot be had; what remains becomes d.aktion, with list tags and
// rename plan. The passes walk opposite sides, so the first pass's d.zielpfad is the second pass's
// quellpfad.
void Abgleich::KonfliktEntscheiden(Laufdatei& d, const modVorgang::Dateiaktion& a,
                                   const Laufdateifakten& fakten, double zieldatum) {
    const auto& p = k_.Lauf.Profil();
    const auto& endungen = k_.KopieDateiendungVon(p);
    const std::string& quellpfad = d.quellpfad;
    const std::string& name = d.name;
    // Grund packs two digits: 93 gives x = 9 and y = 3. The question below gets them joined again,
    // as the text "93" and as the number 93.
    d.x = a.Grund / 10;
    const int y = a.Grund % 10;
    const bool erster = k_.Rueckrichtung() == 0;
    if (erster) rahmen_.Dienste().LogProfilTask(7, quellpfad + " <--> " + d.zielpfad);
    using modVorgang::Konfliktbehandlung;
    const auto behandeln = a.Behandlung;
    if (behandeln == Konfliktbehandlung::Offen) {
        // Stays so when nobody is asked, or when the answer or tag matches none of the cases
        // below.
        d.aktion = KonfliktOffen;
        if (erster && k_.Konfliktfrage.QuelleZielKopierenNachfragen == 1 && k_.m_KonfliktNachfrage) {
            double srcRef = fakten.srcRef, tgtRef = fakten.tgtRef;
            // A reference date the facts do not supply is looked up in the list; -1 tells the
            // question that the list has none either.
            if (srcRef <= 0) srcRef = Laufliste().Find(quellpfad) ? Laufliste().Date(quellpfad) : -1;
            if (tgtRef <= 0) tgtRef = Laufliste().Find(d.zielpfad) ? Laufliste().Date(d.zielpfad) : -1;
            // The question keeps the profile's "ask no more" and time-out rules.
            auto& frage = k_.Konfliktfrage;
            const std::string code = std::to_string(d.x) + std::to_string(y);
            const auto antwort = modVorgang::KonfliktbehandlungVon(modVorgang::AskUserForAction(
                k_.Lauf, frage, quellpfad, d.zielpfad, d.quelldatum, zieldatum, d.groesse, d.zst.st_size,
                srcRef, tgtRef, code, modGlobalFunctions::GetDateiInfo(d.x * 10 + y)));
            // The other side's file is to win, but a pass copies only from the walked side to the
            // other. This pass therefore copies nothing and tags the entry; the second pass,
            // walking that other side, finds the tag under its quellpfad and makes the copy.
            if (antwort == Konfliktbehandlung::ZielKopieren) {
                if (d.x == 9) {
                    // Add leaves an entry already listed as it is. A new one gets a date one lower
                    // than the file's own, so it does not record the present version as
                    // synchronised.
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
                // The cast needs both enumerations to give these three treatments the same
                // numbers: 1, 3 and 4 on this side.
                d.aktion = static_cast<Eintragsaktion>(antwort);
            }
        } else if (!erster) {
            // Reads back what the first pass noted. The action is the tag less its base:
            // kVermerkNeu + 3 gives 3, KonfliktKopie. An entry tagged on the kVermerkNeu base was
            // added only to carry the note and is removed again; one on the kVermerkVorhanden base
            // was listed before and stays.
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
    // The walked file simply replaces the other under the same name, so neither a name check nor a
    // plan is needed.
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
    // Both passes hand over the paths in the same order, the profile's source before its target,
    // hence the swap in the second pass.
    if (benannt != Konfliktbehandlung::Offen &&
        modVorgang::KonfliktBleibtOffen(p, endungen, benannt, name, erster ? quellpfad : d.zielpfad,
                                        erster ? d.zielpfad : quellpfad, KonfliktnameFrei())) {
        // Leaving here comes before the tags are reset and before any rename is planned.
        d.aktion = Ausgelassen;
        return;
    }
    // A treatment fixed beforehand is carried out in the one pass that walks the winning side; in
    // the other pass it falls through to KonfliktOhneKopie below.
    if (behandeln == Konfliktbehandlung::QuelleKopieren && erster) {
        d.aktion = KonfliktQuelleKopiert;
    } else if (behandeln == Konfliktbehandlung::ZielKopieren && !erster) {
        d.aktion = KonfliktZielKopiert;
    } else if (behandeln == Konfliktbehandlung::Umbenennen || d.aktion == KonfliktUmbenannt) {
        // Find gives 0 for a path not listed, so only existing entries are touched.
        if (const long pos = Laufliste().Find(quellpfad)) Laufliste().SetTag(pos, 0);
        if (!erster) {
            if (const long pos = Laufliste().Find(d.zielpfad)) Laufliste().SetTag(pos, 0);
        } else {
            // The tag tells the second pass that a rename was asked for, and whether the entry was
            // new or already listed.
            const auto r = Laufliste().Add(d.zielpfad, d.quelldatum, kVermerkUmbenennenNeu);
            if (!r.added) Laufliste().SetTag(r.position, kVermerkUmbenennenVorhanden);
        }
        d.aktion = KonfliktUmbenannt;
        const auto plan =
            konfliktschritte::ZugplanVon(k_.Lauf, endungen,
                                         {Konfliktbehandlung::Umbenennen, erster ? uint8_t{0} : uint8_t{1},
                                          quellpfad, d.zielpfad, d.zielname, true, true});
        d.umbenennungen = plan.Umbenennungen;
        d.beilegen = plan.Beilegen;
    } else if ((behandeln == Konfliktbehandlung::Offen || behandeln == Konfliktbehandlung::QuelleKopieren ||
                behandeln == Konfliktbehandlung::ZielKopieren) &&
               d.aktion != KonfliktKopie && d.aktion != KonfliktKopienUmbenannt) {
        if (d.aktion != KonfliktOffen) d.aktion = KonfliktOhneKopie;
    } else {
        KonfliktkopieVorbereiten(d, behandeln);
    }
}

// Notes the treatment in the list, plans the copy and then turns d.zielpfad and d.zielname to the
// copy's name, so that the copy that follows lands beside the other file. The tags must be set
// first, while d.zielpfad still names the conflicting file.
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
    // An action from the user's answer or from the first pass's tag takes precedence over the
    // treatment passed in.
    if (d.aktion != KonfliktKopie && d.aktion != KonfliktKopienUmbenannt)
        d.aktion = static_cast<Eintragsaktion>(behandeln);
    const auto plan = konfliktschritte::ZugplanVon(
        k_.Lauf, endungen,
        {static_cast<modVorgang::Konfliktbehandlung>(d.aktion), erster ? uint8_t{0} : uint8_t{1}, d.quellpfad,
         d.zielpfad, d.zielname},
        KonfliktnameFrei(), [this](const std::string& pfad) { return k_.konfliktkopien_.count(pfad) > 0; });
    d.beilegen = plan.Beilegen;
    if (plan.Art == konfliktschritte::Zugart::Ueberschreiben) return; // over the other side's file
    if (plan.Art != konfliktschritte::Zugart::Kopie) {
        d.aktion = Ausgelassen;
        return;
    }
    const std::string& neu = plan.Kopiename;
    const std::string kopiepfad = kv::Elternordner(d.zielpfad) + "/" + neu;
    d.umbenennungen = plan.Umbenennungen;
    d.zielpfad = kopiepfad;
    // The target no longer is the folder's part plus the walked name. With this cleared,
    // LaufeintragNachDatei enters by whole path instead of by the folder's length and number.
    d.pfade.bereit = false;
    d.zielname = neu;
    // From here on KonfliktnameFrei counts this path as free for the conflict, although a file may
    // lie there.
    k_.konfliktkopien_.insert(kopiepfad);
    if (erster) {
        // The copy is tagged on bases of its own, apart from those used for the conflicting file.
        const auto r = Laufliste().Add(kopiepfad, d.quelldatum, kVermerkKopieNeu + d.aktion);
        if (!r.added) Laufliste().SetTag(r.position, kVermerkKopieVorhanden + d.aktion);
    }
    k_.KonfliktkopieName = neu;
}

void Abgleich::KonfliktUmbenennen(Laufdatei& d) {
    // Both conflicting files take their new names as one step (konfliktschritte::ZugplanVon); the
    // list forgets them under their old names.
    dateiausfuehrung::KonfliktdateienUmbenennen(rahmen_, d.umbenennungen);
    // Only the old names are taken out; the new ones are not entered here.
    for (const auto& u : d.umbenennungen)
        if (const long pos = Laufliste().Find(u.Von)) Laufliste().Remove(pos);
}

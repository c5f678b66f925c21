// Manual actions on the report and the report's context-menu commands.
#include "preview/Reportaktionen.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "preview/Report.h"
#include "profiles/AktuellesProfil.h"
#include "profiles/Kopiermodus.h"
#include "profiles/ProfilDatei.h"
#include "runsupport/Erreichbarkeit.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <sys/stat.h>

namespace modReportaktionen {

namespace {

using A = Zeilenaktion;

Report& Baeume() {
    return modVorgang::ReportLauf().Baeume;
}
Reporteintrag& Zeile(int s, int32_t i) {
    return Baeume().Seite(s).Zeile(i);
}
Zeilenaktion Aktion(int s, int32_t i) {
    return Zeile(s, i).Aktion();
}
bool Ist(Zeilenaktion a, std::initializer_list<Zeilenaktion> aktionen) {
    return std::find(aktionen.begin(), aktionen.end(), a) != aktionen.end();
}
bool Farbig() {
    return Ctx().Options.VorschauFarbig == 1;
}
bool IstOrdner(int s, int32_t i) {
    return modVorgang::Node_IsOrdner(Zeile(s, i));
}
// An index that is not valid on the side becomes -1, so the ancestor loops can end on a plain test
// for a >= 0.
int32_t Eltern(int s, int32_t i) {
    const int32_t e = Zeile(s, i).eltern;
    return Baeume().Seite(s).Gueltig(e) ? e : -1;
}
std::vector<int32_t> Kinder(int s, int32_t i) {
    return Baeume().Seite(s).Kinder(i);
}

// Writes the action and its picture; the colour step follows the option.
void Setzen(int s, int32_t i, Zeilenaktion a) {
    // SetAktion has to run first: the picture is taken from the code it leaves in the row, not
    // from the value passed in.
    auto& z = Zeile(s, i);
    z.SetAktion(s, a);
    z.bild = z.aktion;
}
// Changes a row on one side only. The partner is neither read nor coloured, so callers use this
// where each side is handled by itself.
void Einzel(int s, int32_t i, Zeilenaktion a) {
    Setzen(s, i, a);
    if (Farbig()) modVorgang::Node_SetColorAndFont(s, i);
}
// A child keeps its action and is not rewritten when nothing changes.
void EinzelWennAnders(int s, int32_t i, Zeilenaktion a) {
    if (Aktion(s, i) != a) Einzel(s, i, a);
}
// Both actions are written before the one colour step, so the colouring of the pair finds the new
// state on both sides.
void Paar(int s, int32_t i, Zeilenaktion aR, int o, int32_t j, Zeilenaktion aP) {
    Setzen(s, i, aR);
    Setzen(o, j, aP);
    if (Farbig()) modVorgang::Node_SetColorAndFont(s, i, o, j);
}
// Colour step alone, for the ancestor loops, which write one or both sides with Setzen first and
// then colour the pair once per level.
void Farbschritt(int s, int32_t i, int o, int32_t j) {
    if (Farbig()) modVorgang::Node_SetColorAndFont(s, i, o, j);
}

// The actions a file or folder row's copy may replace, and those a file copied over may have.
constexpr std::initializer_list<Zeilenaktion> kKopierbar = {
    A::Konfliktkopie, A::Unveraendert, A::Loeschen, A::Ersetzt, A::Filtern, A::Konflikt, A::IdentischNeu};
// The same as kKopierbar plus Kopieren: a file that was itself to be copied the other way can
// still be overwritten. Fehlt and Erstellt are in neither list, because there is no existing file
// behind them.
constexpr std::initializer_list<Zeilenaktion> kUeberschreibbar = {
    A::Konfliktkopie, A::Unveraendert, A::Loeschen, A::Ersetzt,
    A::Filtern,       A::Kopieren,     A::Konflikt, A::IdentischNeu};

// ---- Subtree routines (the row passed in stays as it is) -----------------------------------------

// What a change asked for below a row makes of its children: folders and files whose actions
// are in the lists get the new action, those made by a copy are not there on this side.
struct Unterbaumregel {
    // The lists do not own their elements. The rules are built inside the call to Unterbaum and
    // live until that call ends; a rule copied and kept for later would refer to arrays that are
    // gone.
    std::initializer_list<Zeilenaktion> ordner;
    Zeilenaktion ordnerNeu;
    std::initializer_list<Zeilenaktion> dateien;
    Zeilenaktion dateiNeu;
};

// Walks one side depth first and never looks at the partner, so a caller that wants both sides
// changed calls it once for each. An action that is in no list and is not Erstellt stays as it is.
void Unterbaum(int s, int32_t row, const Unterbaumregel& r) {
    for (int32_t c : Kinder(s, row)) {
        const Zeilenaktion k = Aktion(s, c);
        if (IstOrdner(s, c)) {
            if (Ist(k, r.ordner))
                EinzelWennAnders(s, c, r.ordnerNeu);
            else if (k == A::Erstellt)
                Einzel(s, c, A::Fehlt);
            // Goes down even when the folder itself kept its action, since rows deeper down may
            // still carry one from the lists.
            Unterbaum(s, c, r);
        } else {
            if (Ist(k, r.dateien))
                Einzel(s, c, r.dateiNeu);
            else if (k == A::Erstellt)
                Einzel(s, c, A::Fehlt);
        }
    }
}

// Releases everything below a row on one side. Example: a file with Kopieren becomes Unveraendert,
// and one with Erstellt becomes Fehlt because the copy that would have made it is dropped.
// Konflikt is not in the file list, so a file in conflict keeps that state here, while Keine on
// the file row itself releases it.
void AktionKeine(int s, int32_t row) {
    Unterbaum(s, row,
              {{A::Loeschen, A::Filtern, A::Kopieren},
               A::Unveraendert,
               {A::Konfliktkopie, A::Loeschen, A::Ersetzt, A::Filtern, A::Kopieren},
               A::Unveraendert});
}

// Unlike AktionKeine this also takes in Unveraendert rows and files in conflict, so that whatever
// exists below a filtered folder shows as filtered. Rows with Erstellt become Fehlt, as a filtered
// source no longer creates them.
void AktionFiltern(int s, int32_t row) {
    Unterbaum(s, row,
              {{A::Unveraendert, A::Loeschen, A::Kopieren},
               A::Filtern,
               {A::Konfliktkopie, A::Unveraendert, A::Loeschen, A::Ersetzt, A::Kopieren, A::Konflikt},
               A::Filtern});
}

// Marks the whole subtree as not there, whatever the rows said before. Used on the side where the
// folder itself is or becomes Fehlt: nothing can exist below a missing folder.
void Report_SetIconsToNichtVorhandenR(int s, int32_t row) {
    for (int32_t c : Kinder(s, row)) {
        EinzelWennAnders(s, c, A::Fehlt);
        if (IstOrdner(s, c)) Report_SetIconsToNichtVorhandenR(s, c);
    }
}

// Carries a deletion on side s down to the rows below and adjusts their partners. The row passed
// in is left to Loeschen, which sets it afterwards. Children are taken from side s and looked up
// on side o under the same index.
void AktionLoeschen(int s, int32_t r, int o, int32_t p) {
    const auto kr = Kinder(s, r);
    if (kr.empty() || Kinder(o, p).empty()) return;
    for (int32_t c : kr) {
        // An index that exists on one side only has no partner to adjust, and reading it on side o
        // would be invalid.
        if (!Baeume().Seite(o).Gueltig(c)) continue;
        const Zeilenaktion a = Aktion(s, c), b = Aktion(o, c);
        Zeilenaktion na = a, nb = b;
        if (IstOrdner(s, c)) {
            // A folder with Fehlt stays Fehlt, since there is nothing to delete; one that was only
            // planned goes back to Fehlt.
            if (Ist(a, {A::Unveraendert, A::Filtern, A::Kopieren}))
                na = A::Loeschen;
            else if (a == A::Erstellt)
                na = A::Fehlt;
            // The partner loses whatever depended on side s: a planned folder is not created, and
            // a copy towards the deleted side is dropped.
            if (Ist(b, {A::Fehlt, A::Erstellt}))
                nb = A::Fehlt;
            else if (b == A::Kopieren)
                nb = A::Unveraendert;
        } else {
            if (Ist(a, {A::Konfliktkopie, A::Unveraendert, A::Ersetzt, A::Filtern, A::Kopieren, A::Konflikt}))
                na = A::Loeschen;
            else if (a == A::Erstellt)
                na = A::Fehlt;
            // Example: a file pair Kopieren/Ersetzt becomes Loeschen/Unveraendert, because the
            // partner is no longer overwritten. Kopieren/Erstellt becomes Loeschen/Fehlt.
            if (Ist(b, {A::Fehlt, A::Erstellt}))
                nb = A::Fehlt;
            else if (Ist(b, {A::Konfliktkopie, A::Ersetzt, A::Kopieren}))
                nb = A::Unveraendert;
        }
        // Unchanged pairs are not rewritten, but the descent below happens either way, because the
        // children can differ from their folder.
        if (na != a || nb != b) Paar(s, c, na, o, c, nb);
        if (IstOrdner(s, c)) AktionLoeschen(s, c, o, c);
    }
}

// A file of side `s` copied to the other side: what becomes of its partner of action `b`.
Zeilenaktion Kopiert(Zeilenaktion b) {
    if (Ist(b, kUeberschreibbar)) return A::Ersetzt;
    return b == A::Fehlt ? A::Erstellt : b;
}

// Copies everything below a row from side s to side o. Rows that are missing on side s are left
// alone together with their partners, so files found only on the target are neither deleted nor
// changed.
void AktionKopierenUnterordnerAnpassenR(int s, int32_t r, int o, int32_t p) {
    const auto kr = Kinder(s, r);
    if (kr.empty() || Kinder(o, p).empty()) return;
    for (int32_t c : kr) {
        if (!Baeume().Seite(o).Gueltig(c)) continue;
        const Zeilenaktion a = Aktion(s, c), b = Aktion(o, c);
        Zeilenaktion na = a, nb = b;
        if (IstOrdner(s, c)) {
            // A folder is copied only where the target lacks it. Where both sides have it, there
            // is nothing to do for the folder itself and both rows become Unveraendert, which also
            // lifts a filter or deletion that would contradict copying its content.
            if (Ist(b, {A::Fehlt, A::Erstellt}))
                na = A::Kopieren, nb = A::Erstellt;
            else if (!Ist(a, {A::Fehlt, A::Erstellt}))
                na = nb = A::Unveraendert;
        } else {
            if (Ist(a, kKopierbar)) na = A::Kopieren;
            // Tests na, not a, so a file that already had Kopieren gets its partner set again too.
            // Examples: Loeschen/Fehlt becomes Kopieren/Erstellt, and Unveraendert/Kopieren
            // becomes Kopieren/Ersetzt, which turns the copy direction round.
            if (na == A::Kopieren) nb = Kopiert(b);
        }
        if (na != a || nb != b) Paar(s, c, na, o, c, nb);
        if (IstOrdner(s, c)) AktionKopierenUnterordnerAnpassenR(s, c, o, c);
    }
}

// ---- Ancestor routines (errors end them silently) ---------------------------------------------------

void AktionKopierenOberordnerAnpassen(int s, int32_t r, int o, int32_t p) {
    // An exception leaves the levels already changed as they are, and the caller goes on to set
    // the row itself.
    try {
        int32_t a = Eltern(s, r), b = Eltern(o, p);
        while (a >= 0 && b >= 0) {
            const Zeilenaktion ca = Aktion(s, a), cb = Aktion(o, b);
            // Example: for a copied file whose two parent folders are missing on the target, both
            // levels become Kopieren/Erstellt, and the climb then ends at the root pair, whose
            // action matches none of the cases.
            if (cb == A::Fehlt) {
                Setzen(o, b, A::Erstellt);
                Setzen(s, a, A::Kopieren);
            } else if (Ist(cb, {A::Filtern, A::Loeschen})) {
                Setzen(o, b, A::Unveraendert);
                // The source folder is released only if it was filtered or to be deleted; any
                // other action it has stays.
                if (Ist(ca, {A::Filtern, A::Loeschen})) Setzen(s, a, A::Unveraendert);
            } else if (ca == A::Loeschen) {
                // The target folder is in order here, but the source folder must not be deleted
                // while something below it is to be copied.
                Setzen(s, a, A::Unveraendert);
            } else {
                // An ancestor that already fits, for instance Erstellt from an earlier copy, ends
                // the climb; the folders above it are not examined.
                break;
            }
            Farbschritt(s, a, o, b);
            a = Eltern(s, a), b = Eltern(o, b);
        }
    } catch (const std::exception&) {
    }
}

// If a row is released, the folders above it can no longer be deleted or filtered as a whole. Each
// side is tested separately, and the climb ends at the first level where neither side had such an
// action.
void AktionKeineOberordnerAnpassenR(int s, int32_t r, int o, int32_t p) {
    try {
        // The release goes up the ancestors and ends there; other folders are not touched.
        int32_t a = Eltern(s, r), b = Eltern(o, p);
        // Goes on while either side still has an ancestor; a side that has run out stays at -1 and
        // is skipped.
        while (a >= 0 || b >= 0) {
            bool gesetzt = false;
            if (a >= 0 && Ist(Aktion(s, a), {A::Loeschen, A::Filtern}))
                Setzen(s, a, A::Unveraendert), gesetzt = true;
            if (b >= 0 && Ist(Aktion(o, b), {A::Loeschen, A::Filtern}))
                Setzen(o, b, A::Unveraendert), gesetzt = true;
            if (!gesetzt) break;
            if (a >= 0 && b >= 0) Farbschritt(s, a, o, b);
            a = a >= 0 ? Eltern(s, a) : -1;
            b = b >= 0 ? Eltern(o, b) : -1;
        }
    } catch (const std::exception&) {
    }
}

// ---- The rules of the requests for one row pair ----------------------------------------------------

void Keine(int s, int32_t i, int o) {
    const bool ordner = IstOrdner(s, i);
    // Applied to each side on its own. Example: the pair Kopieren/Erstellt becomes
    // Unveraendert/Fehlt, and Ersetzt/Kopieren becomes Unveraendert on both sides.
    auto neu = [&](Zeilenaktion a) {
        if (a == A::Erstellt) return A::Fehlt;
        const bool frei =
            ordner
                ? Ist(a, {A::Loeschen, A::Filtern, A::Kopieren})
                : Ist(a, {A::Konfliktkopie, A::Loeschen, A::Ersetzt, A::Filtern, A::Kopieren, A::Konflikt});
        return frei ? A::Unveraendert : a;
    };
    const Zeilenaktion nr = neu(Aktion(s, i)), np = neu(Aktion(o, i));
    AktionKeineOberordnerAnpassenR(s, i, o, i);
    Paar(s, i, nr, o, i, np);
    // The partner folder will not be created, so nothing below it can exist there, and the copies
    // planned below this folder have lost their target and are released. The block after this does
    // the same with the sides swapped.
    if (ordner && np == A::Fehlt) {
        Report_SetIconsToNichtVorhandenR(o, i);
        AktionKeine(s, i);
    }
    if (ordner && nr == A::Fehlt) {
        Report_SetIconsToNichtVorhandenR(s, i);
        AktionKeine(o, i);
    }
}

// Sets one pair to be copied from s to o. For a folder this plans only the folder, not its
// content; the rows below belong to MA_KopierenDieser and MA_KopierenAlle.
void Kopieren(int s, int32_t i, int o) {
    Zeilenaktion np;
    if (IstOrdner(s, i)) {
        // A folder the target already has needs no copy. The return comes before the ancestor
        // step, so nothing at all changes.
        if (Aktion(o, i) != A::Fehlt) return;
        np = A::Erstellt;
    } else {
        np = Aktion(o, i) == A::Fehlt ? A::Erstellt : A::Ersetzt;
    }
    AktionKopierenOberordnerAnpassen(s, i, o, i);
    Paar(s, i, A::Kopieren, o, i, np);
}

// Deletes on side s only. The partner is not deleted; it just loses an action that relied on this
// row, and for a folder the subtree is handled first.
void Loeschen(int s, int32_t i, int o) {
    const Zeilenaktion p = Aktion(o, i);
    Zeilenaktion np = p;
    if (IstOrdner(s, i)) {
        AktionLoeschen(s, i, o, i);
        // An existing partner folder keeps its action here; only one that was planned but not yet
        // there falls back to Fehlt.
        if (Ist(p, {A::Fehlt, A::Erstellt})) np = A::Fehlt;
    } else {
        if (Ist(p, {A::Fehlt, A::Erstellt}))
            np = A::Fehlt;
        else if (Ist(p, {A::Ersetzt, A::Kopieren}))
            np = A::Unveraendert;
    }
    Paar(s, i, A::Loeschen, o, i, np);
}

void KopieErstellen(int s, int32_t i, int o) {
    const Zeilenaktion p = Aktion(o, i);
    // A partner that already is a Konfliktkopie stays one, so both files of a pair can be marked.
    // Any other existing partner becomes Unveraendert, as this request no longer overwrites it.
    const Zeilenaktion np = Ist(p, {A::Fehlt, A::Erstellt}) ? A::Fehlt
                            : p == A::Konfliktkopie         ? p
                                                            : A::Unveraendert;
    // The copy goes to the other side, so the folders above must exist there just as for a plain
    // copy.
    AktionKopierenOberordnerAnpassen(s, i, o, i);
    Paar(s, i, A::Konfliktkopie, o, i, np);
}

// Releases the files directly in the folder, on both sides. The two sides are walked separately,
// so a file without a partner row is reached too. Subfolders and the folder's own action stay as
// they are.
void KeineDieser(int s, int32_t i, int o) {
    for (int seite : {s, o})
        for (int32_t c : Kinder(seite, i)) {
            if (IstOrdner(seite, c)) continue;
            const Zeilenaktion k = Aktion(seite, c);
            if (Ist(k, {A::Konfliktkopie, A::Loeschen, A::Ersetzt, A::Filtern, A::Kopieren}))
                Einzel(seite, c, A::Unveraendert);
            else if (Ist(k, {A::Fehlt, A::Erstellt}))
                Einzel(seite, c, A::Fehlt);
        }
}

// The folder rule of the recursive copies: create the missing side, else release both.
void OrdnerKopieren(int s, int32_t i, int o) {
    // The roots of a folder pair keep the action Wurzel; only their content is copied.
    if (Aktion(s, i) == A::Wurzel) return;
    if (Ist(Aktion(o, i), {A::Fehlt, A::Erstellt}))
        Paar(s, i, A::Kopieren, o, i, A::Erstellt);
    else
        Paar(s, i, A::Unveraendert, o, i, A::Unveraendert);
}

// Copies the files directly in the folder; subfolders are skipped. The folder pair is set first,
// so a target folder that is missing is planned along with its files.
void KopierenDieser(int s, int32_t i, int o) {
    OrdnerKopieren(s, i, o);
    if (!Kinder(s, i).empty() && !Kinder(o, i).empty())
        for (int32_t c : Kinder(s, i)) {
            // Rows without a partner index cannot be set as a pair and are passed over.
            if (IstOrdner(s, c) || !Baeume().Seite(o).Gueltig(c)) continue;
            Zeilenaktion a = Aktion(s, c), b = Aktion(o, c);
            if (Ist(a, kKopierbar)) a = A::Kopieren;
            if (a == A::Kopieren) b = Kopiert(b);
            Paar(s, c, a, o, c, b);
        }
    AktionKopierenOberordnerAnpassen(s, i, o, i);
}

// Copies the whole subtree. For a root pair neither the row nor its ancestors are touched, and the
// work starts with its children.
void KopierenAlle(int s, int32_t i, int o) {
    if (Aktion(s, i) != A::Wurzel) {
        OrdnerKopieren(s, i, o);
        AktionKopierenOberordnerAnpassen(s, i, o, i);
    }
    AktionKopierenUnterordnerAnpassenR(s, i, o, i);
}

// Filters a pair with everything below it. Side s is filtered in any case; the partner is filtered
// only if it really exists. Example: Kopieren/Erstellt becomes Filtern/Fehlt, while
// Kopieren/Ersetzt becomes Filtern on both sides.
void Filtern(int s, int32_t i, int o) {
    const Zeilenaktion p = Aktion(o, i);
    if (IstOrdner(s, i)) {
        AktionFiltern(s, i);
        Zeilenaktion np;
        if (Ist(p, {A::Fehlt, A::Erstellt})) {
            np = A::Fehlt;
            // The folder is not created on this side after all, so the rows planned below it go
            // back to Fehlt as well.
            Report_SetIconsToNichtVorhandenR(o, i);
        } else {
            np = A::Filtern;
            AktionFiltern(o, i);
        }
        Paar(s, i, A::Filtern, o, i, np);
    } else {
        Paar(s, i, A::Filtern, o, i, Ist(p, {A::Fehlt, A::Erstellt}) ? A::Fehlt : A::Filtern);
    }
}

bool IstFilterZeichen(char c) {
    return c == '*' || c == '?' || c == '#';
}

} // namespace

// ---- Queries --------------------------------------------------------------------------------------

bool CheckPossibleAktion(int seite, int32_t zeile, int anfrage) {
    try {
        // The stored code is kept beside the action because it also tells folders from files,
        // which the last requests need.
        const uint8_t code = Zeile(seite, zeile).aktion;
        const Zeilenaktion a = ZeilenaktionVon(code);
        switch (anfrage) {
        case MA_Keine:
            return Ist(a, {A::Kopieren, A::Erstellt, A::Ersetzt, A::Loeschen, A::Filtern, A::Konfliktkopie,
                           A::Konflikt, A::IdentischNeu});
        case MA_Kopieren:
            return Ist(a, kKopierbar);
        case MA_Loeschen:
            return Ist(a, {A::Unveraendert, A::Kopieren, A::Ersetzt, A::Filtern, A::Konfliktkopie,
                           A::Konflikt, A::IdentischNeu});
        case MA_Filtern:
            return Ist(a, {A::Unveraendert, A::Kopieren, A::Ersetzt, A::Loeschen, A::Konfliktkopie,
                           A::Konflikt, A::IdentischNeu});
        case MA_KopieErstellen:
            // A file's action only.
            return !Ordnercode(code) && Ist(a, {A::Unveraendert, A::Kopieren, A::Ersetzt, A::Loeschen,
                                                A::Filtern, A::Konflikt, A::IdentischNeu});
        case MA_KeineDieser:
        case MA_KeineAlle:
        case MA_KopierenDieser:
        case MA_KopierenAlle:
            // A folder's action only (the pair's roots too).
            return Ordnercode(code) &&
                   Ist(a, {A::Unveraendert, A::Kopieren, A::Loeschen, A::Filtern, A::Wurzel});
        default:
            return false;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("CheckPossibleAktion", "frmMain", e,
                              {std::to_string(zeile), std::to_string(anfrage)});
        return false;
    }
}

// Partners share the index, so the result is the row number itself once it is valid on both sides.
int32_t SetTreeViewNodesContextMenu(int aktiveSeite, int32_t zeile) {
    const int andere = aktiveSeite == 0 ? 1 : 0;
    return Baeume().Seite(aktiveSeite).Gueltig(zeile) && Baeume().Seite(andere).Gueltig(zeile) ? zeile : -1;
}

bool Report_NodeIsFolderOrFile(int seite, int32_t zeile) {
    // The side and the index are tested before the row is read, so callers can pass unchecked
    // values and use this as the first test.
    if (seite < 0 || seite > 1 || !Baeume().Seite(seite).Gueltig(zeile)) return false;
    const uint8_t fo = Zeile(seite, zeile).fo;
    return fo == FoOrdner || fo == FoDatei;
}

// Climbs from the row itself to the first row that is a profile row or lies on level 0, and
// returns the text kept in its data. Data of another type, a row that is not valid or an error
// gives "".
std::string Report_GetProfil(int seite, int32_t zeile) {
    try {
        auto& s = Baeume().Seite(seite);
        int32_t i = zeile;
        while (s.Gueltig(i)) {
            const auto& z = s.Zeile(i);
            if (z.aktion == ReportAktion::Profil || z.ebene == 0) {
                const Datenwert d = s.Daten(i);
                return std::holds_alternative<std::string>(d) ? std::get<std::string>(d) : std::string();
            }
            i = z.eltern;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_GetProfil", "frmMain", e, {std::to_string(zeile)});
    }
    return "";
}

std::string Report_GetFullpathOfNode(int seite, int32_t zeile, bool AddSlash, bool WithoutNodeText) {
    auto& s = Baeume().Seite(seite);
    if (!s.Gueltig(zeile)) return "";
    const auto& z = s.Zeile(zeile);
    std::string pfad = WithoutNodeText ? std::string() : z.text;
    // Stops below level 0, so the text of a row on that level never becomes part of the path of
    // the rows under it.
    for (int32_t e = z.eltern; s.Gueltig(e) && s.Zeile(e).ebene >= 1; e = s.Zeile(e).eltern) {
        std::string teil = s.Zeile(e).text;
        // A text that already ends in "/" gets no second one. Example: root "/data/", folder "a"
        // and file "b.txt" give "/data/a/b.txt"; a root "/" gives "/a/b.txt".
        if (teil.empty() || teil.back() != '/') teil += '/';
        pfad = teil + pfad;
    }
    if (AddSlash && z.fo == FoOrdner && (pfad.empty() || pfad.back() != '/')) pfad += '/';
    return pfad;
}

std::string Report_GetLokalerPfad(int seite, int32_t zeile, bool AddSlash) {
    return modVorgang::LokalerPfad(Report_GetFullpathOfNode(seite, zeile, AddSlash, false));
}

Profilart ProfilartLesen(const std::string& profildatei) {
    Profilart a;
    profiles::ProfilEinstellungen p;
    // A non-empty result is an error text; the fields then keep their defaults of 0.
    if (!modGlobalFunctions::ProfilDateiLesenIn(profildatei, p).empty()) return a;
    a.Kopiermodus = profiles::KopiermodusVon(p), a.DateiZippen = p.DateiZippen.Aktiv,
    a.DateiDatumskonflikt = p.Dateikonflikt.DateiDatumskonflikt,
    a.Strukturkonflikt = p.Strukturkonflikt.Aktiv;
    return a;
}

// ---- Commands --------------------------------------------------------------------------------------

void Ausfuehren(const Auswahl& auswahl, int anfrage) {
    try {
        const int s = auswahl.AktiveReportSeite == 1 ? 1 : 0, o = 1 - s;
        for (int32_t i : auswahl.Zeilen) {
            // The permission is tested when the row's turn comes, not beforehand, because an
            // earlier row may have changed it. Example: with a folder and a file in it both
            // selected for filtering, the folder filters the file as well, and the file is then
            // skipped since Filtern is not allowed on Filtern.
            if (!Report_NodeIsFolderOrFile(s, i) || !CheckPossibleAktion(s, i, anfrage)) continue;
            // The rules read and write side o under the same index, so a row without a partner
            // must not reach them.
            if (SetTreeViewNodesContextMenu(s, i) < 0) continue;
            switch (anfrage) {
            case MA_Keine:
                Keine(s, i, o);
                break;
            case MA_Kopieren:
                Kopieren(s, i, o);
                break;
            case MA_Loeschen:
                Loeschen(s, i, o);
                break;
            case MA_Filtern:
                Filtern(s, i, o);
                break;
            case MA_KopieErstellen:
                if (!IstOrdner(s, i)) KopieErstellen(s, i, o);
                break;
            case MA_KeineDieser:
                if (IstOrdner(s, i)) KeineDieser(s, i, o);
                break;
            case MA_KeineAlle:
                // Each side is released on its own; the folder row itself keeps its action.
                if (IstOrdner(s, i)) AktionKeine(s, i), AktionKeine(o, i);
                break;
            case MA_KopierenDieser:
                if (IstOrdner(s, i)) KopierenDieser(s, i, o);
                break;
            case MA_KopierenAlle:
                if (IstOrdner(s, i)) KopierenAlle(s, i, o);
                break;
            default:
                break;
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ausfuehren", "frmMain", e, {std::to_string(anfrage)});
    }
}

void TreeViewAktionFiltern(int seite, int32_t zeile) {
    const int s = seite == 1 ? 1 : 0;
    if (SetTreeViewNodesContextMenu(s, zeile) < 0) return;
    Filtern(s, zeile, 1 - s);
}

// The tests run from the general to the particular: request, preview, side and copy mode, and only
// then the row. Side 1 is the narrower one: it offers nothing for zipped files or KM_Sicherung.
bool AktionAngeboten(const Auswahl& auswahl, int anfrage, const Profilart& art) {
    if (anfrage < 0 || anfrage > 8 || auswahl.Zeilen.empty()) return false;
    if (modVorgang::ReportLauf().ReportIstVorschau != 1) return false;
    const int s = auswahl.AktiveReportSeite == 1 ? 1 : 0;
    if (s == 1 && (art.DateiZippen == 1 || art.Kopiermodus == profiles::KM_Sicherung)) return false;
    const bool kopieren = anfrage == MA_Kopieren || anfrage == MA_KopieErstellen ||
                          anfrage == MA_KopierenDieser || anfrage == MA_KopierenAlle;
    // Copying from side 1 means copying against the usual direction, which is offered only in the
    // two modes named here.
    if (kopieren && s == 1 && art.Kopiermodus != profiles::KM_Synchronisieren &&
        art.Kopiermodus != profiles::KM_Auffuellen)
        return false;
    if (anfrage == MA_KopieErstellen &&
        !(art.Kopiermodus == profiles::KM_Synchronisieren && art.DateiDatumskonflikt == 1))
        return false;
    // With several rows the menu does not look at them singly; Ausfuehren tests each and skips
    // those that do not allow the request.
    if (auswahl.Zeilen.size() > 1) return true;
    const int32_t i = auswahl.Zeilen[0];
    if (!Report_NodeIsFolderOrFile(s, i) || !CheckPossibleAktion(s, i, anfrage)) return false;
    if (anfrage == MA_KopieErstellen) return !IstOrdner(s, i);
    // The requests from MA_KeineDieser upwards work on a folder's content, so an empty folder does
    // not get them.
    if (anfrage >= MA_KeineDieser) return IstOrdner(s, i) && !Kinder(s, i).empty();
    return true;
}

// Example: key 4 is request 3, MA_Filtern. Key 0 gives -1 and key 10 gives 9, and both are refused
// by the range test. True means the command was run, not that a row changed.
bool Taste(const Auswahl& auswahl, int taste, const Profilart& art) {
    const int anfrage = taste - 1;
    if (!AktionAngeboten(auswahl, anfrage, art)) return false;
    Ausfuehren(auswahl, anfrage);
    return true;
}

std::string FiltertextFuer(const std::string& name, bool platzhalterAlsText) {
    // A name without any of the three characters needs no brackets and is returned as it is.
    // Example: "Foto#1.jpg" becomes "Foto[#]1.jpg".
    if (platzhalterAlsText || std::none_of(name.begin(), name.end(), IstFilterZeichen)) return name;
    std::string t;
    for (char c : name) {
        if (IstFilterZeichen(c) || c == '[')
            t += std::string("[") + c + "]";
        else
            t += c;
    }
    return t;
}

// Each row is written to its profile first and then filtered in the report, so the report does not
// show a filter the profile lacks. Rows finished before the command ends keep both changes.
void FilterHinzufuegen(const Auswahl& auswahl, bool mitPfad) {
    try {
        const int s = auswahl.AktiveReportSeite == 1 ? 1 : 0;
        for (int32_t i : auswahl.Zeilen) {
            if (!Report_NodeIsFolderOrFile(s, i)) continue;
            // Looked up for each row, since the selected rows can belong to different profiles.
            const std::string profil = Report_GetProfil(s, i);
            const std::string pfad = Report_GetFullpathOfNode(s, i, true, false);
            struct stat st {};
            if (pfad.empty() ||
                z_Baum::Stat(z_Filesystem::xNoTrailingSlash(Report_GetLokalerPfad(s, i, true)), st) != 0)
                return; // gone: the command ends
            // Folder or file is decided by what lies on disk now, not by the row, and selects the
            // list and the keys used below.
            const bool ordner = S_ISDIR(st.st_mode);
            const std::string ohne = z_Filesystem::xNoTrailingSlash(pfad);
            // Without a "/" in the path, rfind returns npos and adding 1 wraps to 0, so the whole
            // text is used. Example: "/data/a/b.txt" gives "b.txt".
            const std::string text = mitPfad ? ohne : ohne.substr(ohne.rfind('/') + 1);
            const std::string modusKey = ordner ? "OrdnerInkEx" : "DateiInkEx";
            const std::string platzhalterKey = ordner ? "OrdnerPlatzhalter" : "DateiPlatzhalter";
            const std::string liste = ordner ? "FilterOrdner" : "FilterDateien";
            bool einschluss = false;
            // The free place is searched and filled within one update, so the number found belongs
            // to the same document that is changed.
            const std::string fehler = z_INI::Update(profil, [&](z_INI::IniDocument& doc) {
                int n = 0;
                // The list ends at its first empty or absent entry: with F0 and F1 filled, the new
                // text goes to F2.
                while (!doc.Get(liste, "F" + std::to_string(n)).value_or("").empty())
                    ++n;
                // An include list stays an include list: the row is not added to it.
                if (doc.Get("Filter", modusKey).value_or("1") == "0" && n > 0) {
                    // Tells the code after the update why nothing was added, so that this case
                    // gets its own message.
                    einschluss = true;
                    return false;
                }
                // Reached with an exclude list or with an empty one; an empty include list is
                // switched to "1" here before its first entry is written.
                doc.Set("Filter", modusKey, "1");
                const bool alsText = doc.Get("Filter", platzhalterKey).value_or("0") == "1";
                doc.Set(liste, "F" + std::to_string(n), FiltertextFuer(text, alsText));
                doc.Set(liste, "F" + std::to_string(n) + "Check", "1");
                return true;
            });
            if (einschluss) {
                modMain::LogProtokoll(
                    TL(20014,
                       "'%1' wurde nicht zur Filterliste hinzugefügt: Die Liste des Profils '%2' "
                       "enthält nur einzuschließende Einträge.",
                       text, profil));
                continue;
            }
            if (!fehler.empty()) {
                // Only what was written is filtered in the report.
                modMain::LogProtokoll(fehler, true);
                continue;
            }
            // Runs without a permission test, so the row is filtered whatever its current action
            // is, together with its subtree and partner.
            TreeViewAktionFiltern(s, i);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("FilterHinzufügen", "frmMain", e);
    }
}

} // namespace modReportaktionen

// The long report operations over the engine's report (sorting, statistics rows, clean-ups,
// folder walks). Everything goes by the rows' permanent indexes: partner rows share them.
#include "preview/Reportoperationen.h"

#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/Vorgangsfenster.h"
#include "platform/Programmoptionen.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "preview/Report.h"
#include "reporting/Fortschritt.h"
#include "runsupport/modFilter.h"
#include "runsupport/modVorgang.h"

#include <algorithm>
#include <array>
#include <mutex>

using z_Translate::TL;

namespace modReportoperationen {

namespace {

// Sorts, trims, filters and expands the two-sided report, and writes its statistics rows. Changes
// that concern a pair of rows address both sides with one row index. The longer walks share one
// pattern: go through the rows, change them, and call Aktualisieren, which passes on progress,
// lets events run and returns the stop request. The time of the next refresh lives in the shared
// Zustand(), so it carries over from one walk to the next. The Lauf functions wrap the same
// operations for a run and send progress to the process window. The constant is a time in days:
// 5.787e-6 * 86400 is about 0.5 seconds.
constexpr double kHalbeSekunde = 5.787e-6;

Report& Baeume() { return modVorgang::ReportLauf().Baeume; }

// One refresh point of a walk: progress and events at most every `abstand` days; true to stop.
bool Aktualisieren(const Fortschritt& f, int64_t erledigt, int64_t gesamt, double abstand = kHalbeSekunde) {
    // Only the progress and event callbacks are throttled; Stopp is asked on every call, so a stop
    // takes effect at the next row. Each callback may be empty and is tested before use. After a
    // reset the stored moment is 0, so the first call refreshes at once.
    auto& z = Zustand();
    const double jetzt = DateSerial::Now();
    if (jetzt > z.NaechsteAktualisierung) {
        // Integer division rounds down: 2 of 3 rows gives 66. A total of 0 is skipped, which also
        // avoids dividing by zero.
        if (f.Wert && gesamt > 0) f.Wert(static_cast<int>(erledigt * 100 / gesamt));
        if (f.Ereignisse) f.Ereignisse();
        z.NaechsteAktualisierung = jetzt + abstand;
    }
    return f.Stopp && f.Stopp();
}

bool in(int x, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), x) != l.end(); }

// One empty side is enough to count as empty, because the paired operations need rows on both.
bool Leer() { return Baeume().Seite(0).Anzahl() == 0 || Baeume().Seite(1).Anzahl() == 0; }

// An index that is not valid on this side is ignored, so callers can pass the index of a partner
// row without checking it first.
void Aufklappen(int seite, int32_t i, bool offen) {
    auto& s = Baeume().Seite(seite);
    if (s.Gueltig(i)) s.Zeile(i).aufgeklappt = offen;
}

// Opens row `i` of one side and every ancestor of it up to its folder-pair root.
void VorfahrenOeffnen(int seite, int32_t i) {
    auto& s = Baeume().Seite(seite);
    // The loop begins at the parent, so row `i` keeps its own state. It ends before the first
    // ancestor below level 1, which leaves the top-level profile row unchanged.
    for (int32_t e = s.Gueltig(i) ? s.Zeile(i).eltern : -1; e >= 0 && s.Gueltig(e); e = s.Zeile(e).eltern) {
        if (s.Zeile(e).ebene < 1) break;
        s.Zeile(e).aufgeklappt = true;
    }
}

} // namespace

// The reset handler is registered once, on first use. It assigns a fresh Anzeige to the same
// static object, so references handed out earlier stay valid and see the default values after a
// reset.
Anzeige& Zustand() {
    static Anzeige anzeige;
    static std::once_flag eingetragen;
    std::call_once(eingetragen, [] { RunContext::OnReset([] { anzeige = Anzeige{}; }); });
    return anzeige;
}

// Walks without recursion, so deep folder trees cannot exhaust the call stack. Example: row 0 has
// children 1 and 2, and row 1 has child 3. The walk goes down to 3 while stacking the next
// siblings -1 and 2, then pops 2, then -1, and returns 0, 1, 3, 2.
std::vector<int32_t> Zeilenfolge(const ReportSeite& seite, bool ohneVerborgene) {
    std::vector<int32_t> folge;
    folge.reserve(static_cast<size_t>(seite.Anzahl()));
    std::vector<int32_t> stapel;
    for (int32_t i = seite.ErsteOben(); i >= 0;) {
        const Reporteintrag& z = seite.Zeile(i);
        const bool verborgen = ohneVerborgene && seite.Verborgen(i);
        if (!verborgen) folge.push_back(i);
        // A hidden row is neither listed nor entered, so its whole subtree drops out.
        if (z.ersterKind >= 0 && !verborgen) {
            // The sibling is stacked even when it is -1; the loop below pops until it finds a real
            // row or the stack is empty.
            stapel.push_back(z.naechster);
            i = z.ersterKind;
            continue;
        }
        i = z.naechster;
        while (i < 0 && !stapel.empty()) {
            i = stapel.back();
            stapel.pop_back();
        }
    }
    return folge;
}

// Compares row counts only, not the rows themselves. A false result also writes to the program
// log, so callers test Leer() first to keep an empty report from producing that line.
bool IsTreeViewNodeCountEqual() {
    if (Baeume().Seite(0).Anzahl() == Baeume().Seite(1).Anzahl()) return true;
    modMain::LogProtokoll(TL(1739, "Die Aktion kann nicht durchgeführt werden, da beide Reportfenster eine "
                                   "unterschiedliche Anzahl von Einträgen enthalten."),
                          true, 0, false, false, Protokollkategorie::Info);
    return false;
}

// Unlike IsTreeViewNodeCountEqual this logs nothing, so it can be used simply to choose between
// paired and one-sided handling.
bool Ausgerichtet() {
    return Baeume().Seite(0).Anzahl() == Baeume().Seite(1).Anzahl() &&
           modVorgang::ReportLauf().ReportIstVorschau == 1;
}

// ---- Sorting ------------------------------------------------------------------------------

void Report_Sortieren(const Fortschritt& f) {
    modVorgang::Vorgang_ShowAktionInfo(TL(2466, "Reporteinträge werden sortiert..."), "", "", "");
    // Sort key of one child. The lower-case text is computed once per child here instead of in
    // every comparison.
    struct Schluessel {
        uint8_t fo;
        std::string klein;
        int32_t zeile;
    };
    std::vector<Schluessel> kinder;
    for (int s = 0; s < 2; ++s) {
        ReportSeite& seite = Baeume().Seite(s);
        const int32_t grenze = seite.Indexgrenze();
        for (int32_t i = 0; i < grenze; ++i) {
            if (!seite.Gueltig(i)) continue;
            Reporteintrag& eltern = seite.Zeile(i);
            // Rows above level 1 and rows with fewer than two children have nothing to sort; equal
            // first and last child means exactly one.
            if (eltern.ebene < 1 || eltern.ersterKind < 0 || eltern.ersterKind == eltern.letzterKind) continue;
            kinder.clear();
            for (int32_t k = eltern.ersterKind; k >= 0; k = seite.Zeile(k).naechster)
                kinder.push_back({seite.Zeile(k).fo, modFilter::Klein(seite.Zeile(k).text), k});
            // Example: "A.txt" and "a.txt" have the same lower-case text, so the exact bytes
            // decide and "A.txt" comes first. Without this last step their order would depend on
            // the order in which they were added.
            std::stable_sort(kinder.begin(), kinder.end(), [&](const Schluessel& a, const Schluessel& b) {
                if (a.fo != b.fo) return a.fo < b.fo;
                if (a.klein != b.klein) return a.klein < b.klein;
                return seite.Zeile(a.zeile).text < seite.Zeile(b.zeile).text;
            });
            // Sorting only rewrites the links between rows; no row changes its index, so the
            // pairing of the two sides survives. The last child must get -1 as its sibling,
            // otherwise walks along the chain would not end.
            eltern.ersterKind = kinder.front().zeile;
            eltern.letzterKind = kinder.back().zeile;
            for (size_t k = 0; k < kinder.size(); ++k)
                seite.Zeile(kinder[k].zeile).naechster = k + 1 < kinder.size() ? kinder[k + 1].zeile : -1;
            // Each side counts as half of the work: with a limit of 500, row 250 on side 1 is 750
            // of 1000, or 75 percent.
            if (Aktualisieren(f, int64_t{s} * grenze + i, 2 * int64_t{grenze})) {
                // Sorting cannot be stopped; the question only lets events through.
            }
        }
    }
    if (f.Wert) f.Wert(0);
}

// ---- Statistics rows ----------------------------------------------------------------------

namespace {

// Reuses an existing child with the text "INFO", so repeated calls add no second one. An invalid
// profile index throws, and Report_InitInfos catches and reports it.
int32_t InfoZeile(int seite, int32_t profil) {
    ReportSeite& s = Baeume().Seite(seite);
    if (!s.Gueltig(profil)) throw std::out_of_range("profile row " + std::to_string(profil));
    for (int32_t k = s.Zeile(profil).ersterKind; k >= 0; k = s.Zeile(k).naechster)
        if (s.Zeile(k).text == "INFO") return k;
    const int32_t i = s.Hinzufuegen(profil, "INFO");
    s.Zeile(i).bild = s.Zeile(i).aktion = ReportAktion::Infos;
    return i;
}

} // namespace

// Called with `init` it only makes sure that the INFO rows exist and applies their display
// options; the statistics rows are left alone. An error is reported and not passed on, and the
// index returned then is still the resolved target row if the fallback to `profilQ` had already
// been applied.
int32_t Report_InitInfos(int32_t profilQ, int32_t profilZ, bool init) {
    try {
        auto& zustand = modVorgang::ReportLauf();
        if (profilZ < 0) profilZ = profilQ;
        const std::array<int32_t, 2> info{InfoZeile(0, profilQ), InfoZeile(1, profilZ)};
        const auto& o = Ctx().Options;
        if (o.Report.InfoAufklappen == 1)
            for (int s = 0; s < 2; ++s) Aufklappen(s, info[s], true);
        if (o.VorschauFarbig == 1) modVorgang::Node_SetColorAndFont(0, info[0], 1, info[1]);
        if (init) return profilZ;

        const bool v = zustand.ReportIstVorschau == 1;
        const InfoStatistik& st = zustand.Statistik.Info;
        // One statistics row for both sides: `wert[0]` is shown on the source side and `wert[1]`
        // on the target side. `bytes` marks the row whose label and picture depend on the side and
        // whose value is formatted as a size.
        struct Zeile {
            std::string label;
            std::array<double, 2> wert;
            uint8_t bild, fo;
            bool bytes = false;
        };
        auto paar = [](const std::array<int32_t, 2>& a) { return std::array<double, 2>{double(a[0]), double(a[1])}; };
        // The `fo` values rise from 3 to 12 in the order of this list. Report_Sortieren compares
        // `fo` before the text, so the rows keep this order after sorting, whatever the language
        // of the labels.
        const std::vector<Zeile> zeilen = {
            {v ? TL(208, "Dateien gefiltert: ") : TL(199, "Dateien gefiltert: "), paar(st.DateienGefiltert), 9, 3},
            {v ? TL(209, "Dateien überschreiben: ") : TL(200, "Dateien überschrieben: "), paar(st.DateienUeberschrieben), 7, 4},
            {v ? TL(210, "Dateien erstellen: ") : TL(201, "Dateien erstellt: "), paar(st.DateienErstellt), 21, 5},
            {v ? TL(211, "Dateien löschen: ") : TL(202, "Dateien gelöscht: "), paar(st.DateienGeloescht), 6, 6},
            {v ? TL(2506, "Dateien zu sichern: ") : TL(203, "Dateien gesichert: "), paar(st.DateienGesichert), 27, 7},
            {v ? TL(212, "Ordner erstellen: ") : TL(204, "Ordner erstellt: "), paar(st.OrdnerErstellt), 4, 8},
            {v ? TL(213, "Ordner löschen: ") : TL(205, "Ordner gelöscht: "), paar(st.OrdnerGeloescht), 3, 9},
            {v ? TL(214, "Ordner gefiltert: ") : TL(206, "Ordner gefiltert: "), paar(st.OrdnerGefiltert), 10, 10},
            {TL(216, "Fehlermeldungen: "), paar(st.Fehler), 23, 11},
            // The source side names what goes into the target, and shows the target's total.
            {"", {st.BytesKopiert[1], st.BytesKopiert[0]}, 0, 12, true},
        };
        const std::array<std::string, 2> bytesLabel = {
            v ? TL(215, "Daten ins Ziel zu kopieren: ") : TL(207, "Daten ins Ziel kopiert: "),
            v ? TL(3325, "Daten in Quelle zu kopieren: ") : TL(3324, "Daten in Quelle kopiert: ")};
        // Removes the rows of an earlier call, so refilling replaces the figures instead of adding
        // to them.
        for (int s = 0; s < 2; ++s) Baeume().Seite(s).KinderEntfernen(info[s]);
        for (int s = 0; s < 2; ++s) {
            ReportSeite& seite = Baeume().Seite(s);
            for (const Zeile& z : zeilen) {
                // A row is left out only when both values are zero. With 3 errors on the source
                // and 0 on the target both sides get the row, one showing 3 and the other 0, so
                // both sides gain the same number of rows and the count check in the other
                // operations still holds.
                if (z.wert[0] <= 0 && z.wert[1] <= 0) continue;
                std::string text;
                if (z.bytes)
                    text = bytesLabel[s] + modGlobalFunctions::FormatBytes(Zustand().Groessenformat, z.wert[s], true);
                else
                    text = z.label + std::to_string(static_cast<int64_t>(z.wert[s]));
                const int32_t i = seite.Hinzufuegen(info[s], text);
                seite.Zeile(i).bild = z.bytes ? (s == 0 ? 16 : 18) : z.bild;
                seite.Zeile(i).fo = z.fo;
            }
        }
        return profilZ;
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_InitInfos", "frmMain", e);
        return profilZ;
    }
}

// ---- Clean-ups ----------------------------------------------------------------------------

namespace {

// Decides for one pair of rows and changes nothing. Rows that are neither file nor folder are kept
// by every kind of clean-up. `leer` must describe the folder at the moment of the call, since
// children may have been removed earlier in the same pass.
bool Entfernen(Bereinigung art, const Reporteintrag& q, const Reporteintrag& z, bool leer) {
    const int a = q.aktion, b = z.aktion;
    const bool datei = q.fo == FoDatei, ordner = q.fo == FoOrdner;
    switch (art) {
    case Bereinigung::Identische:
        if (datei) return (a == 5 && b == 5) || (a == 26 && b == 26);
        return ordner && leer && a == 1 && b == 1;
    case Bereinigung::OhneAktion:
        // Unlike Identische, this also accepts mixed pairs: 5 on one side and 20 on the other is
        // removed here but kept there.
        if (datei) return (in(a, {5, 20}) && in(b, {5, 20})) || (a == 26 && b == 26);
        return ordner && leer && in(a, {1, 19}) && in(b, {1, 19});
    case Bereinigung::Gefilterte:
    case Bereinigung::GefilterteOhneLoeschaktion:
        if (datei) return (a == 9 && b == 20) || (a == 20 && b == 9) || (a == 9 && b == 9);
        // Filtered folders go even when they still hold entries. The pair 10 and 3 is the only
        // difference between the two kinds: Gefilterte removes it, GefilterteOhneLoeschaktion
        // keeps it.
        return ordner && ((a == 10 && b == 19) || (a == 19 && b == 10) || (a == 10 && b == 10) ||
                          (art == Bereinigung::Gefilterte && a == 10 && b == 3));
    case Bereinigung::NurBeidseitigGeaendert:
        if (datei) return !(a == 25 && b == 25);
        return ordner && leer;
    }
    return false;
}

} // namespace

void Bereinigen(Bereinigung art, const Fortschritt& f) {
    try {
        if (Leer() || !IsTreeViewNodeCountEqual()) return;
        Report& r = Baeume();
        // The order is fixed before anything is removed, so the loop does not depend on links that
        // the removals change.
        const std::vector<int32_t> folge = Zeilenfolge(r.Seite(0));
        const auto n = static_cast<int64_t>(folge.size());
        const double abstand = art == Bereinigung::OhneAktion ? 2 * kHalbeSekunde : kHalbeSekunde;
        // Going backwards through the pre-order reaches children before their parent. A folder
        // whose last child has just been removed therefore counts as empty when its turn comes and
        // can go in the same pass.
        for (int64_t p = n - 1; p >= 0; --p) {
            const int32_t i = folge[static_cast<size_t>(p)];
            ReportSeite& q = r.Seite(0);
            ReportSeite& z = r.Seite(1);
            // Level 2 is the first that may be removed, so profile rows and the rows directly
            // below them stay. The validity checks guard against indexes in the fixed list that no
            // longer exist on a side.
            if (q.Gueltig(i) && z.Gueltig(i) && q.Zeile(i).ebene >= 2) {
                const Reporteintrag& a = q.Zeile(i);
                const Reporteintrag& b = z.Zeile(i);
                // `a` and `b` refer to rows of the report and must not be used after the removal;
                // the branch that reads them again runs only when the row stays.
                if (Entfernen(art, a, b, a.ersterKind < 0)) {
                    r.ZeileEntfernen(i);
                } else if (art == Bereinigung::NurBeidseitigGeaendert && a.fo == FoDatei && a.aktion == 25 &&
                           b.aktion == 25) {
                    Aufklappen(0, a.eltern, true);
                    Aufklappen(1, b.eltern, true);
                }
            }
            // Must come before Aktualisieren, which moves the refresh moment forward; afterwards
            // this condition would hardly ever be true. The number shown counts down, because `p`
            // is the number of rows still to check.
            if (art == Bereinigung::Identische && f.Status && DateSerial::Now() > Zustand().NaechsteAktualisierung)
                f.Status(std::to_string(p) + " \\ " + std::to_string(n));
            // A stop ends the pass but does not bring back rows already removed.
            if (Aktualisieren(f, n - p, n, abstand)) break;
        }
    } catch (const std::exception& e) {
        // Indexed by the value of Bereinigung, so the entries must keep the order of that enum.
        // Both kinds of filter clean-up report under the same name.
        static const char* namen[] = {"Report_RemoveIdenticalFiles", "Report_RemoveFilesNoAction",
                                      "Report_RemoveFilteredFiles", "Report_RemoveFilteredFiles",
                                      "Report_RemoveAndShowOnlyFilesEditedOnBothSides"};
        modMain::FehlerReport(namen[static_cast<int>(art)], "frmMain", e);
    }
}

// Has no error handling of its own; in a run, Ausfuehren catches and reports what is thrown here.
void Report_RemoveProfilesWithoutActions() {
    if (Leer() || !IsTreeViewNodeCountEqual()) return;
    Report& r = Baeume();
    const ReportSeite& q = r.Seite(0);
    // The profile rows are collected first, because removing one while following its sibling link
    // would cut the chain being walked.
    std::vector<int32_t> profile;
    for (int32_t i = q.ErsteOben(); i >= 0; i = q.Zeile(i).naechster) profile.push_back(i);
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) {
        bool bleibt = false;
        // Only the source side decides. One root row with at least one child is enough to keep the
        // profile, and the search stops there.
        for (int32_t k = q.Zeile(*it).ersterKind; k >= 0 && !bleibt; k = q.Zeile(k).naechster)
            bleibt = q.Zeile(k).aktion == ReportAktion::Quelle && q.Zeile(k).ersterKind >= 0;
        if (!bleibt) r.ZeileEntfernen(*it);
    }
}

// ---- Folder walks -------------------------------------------------------------------------

bool HatAktion(bool ordner, int art, int quelle, int ziel) {
    if (ordner) {
        if (quelle == ReportAktion::Quelle) return false;
        switch (art) {
        case 0: return in(quelle, {3, 4, 10, 14, 15}) || in(ziel, {3, 4, 10, 14, 17});
        case 1: return quelle == 15 || ziel == 17;
        case 2: return in(quelle, {3, 4, 14, 15}) || in(ziel, {3, 4, 14, 17});
        default: return false;
        }
    }
    switch (art) {
    case 0: return in(quelle, {2, 6, 7, 9, 13, 16, 21, 25, 26}) || in(ziel, {6, 7, 9, 13, 18, 21, 24});
    case 1: return quelle == 16 || ziel == 18;
    case 2: return in(quelle, {2, 6, 7, 13, 16, 21, 25, 26}) || in(ziel, {6, 7, 13, 18, 21, 24});
    default: return false;
    }
}

void Report_AlleOrdnerAufklappen(bool oeffnen, const Fortschritt& f) {
    try {
        Report& r = Baeume();
        // Gives up only when both sides are empty; a report with rows on one side takes the
        // one-sided path below.
        if (r.Seite(0).Anzahl() == 0 && r.Seite(1).Anzahl() == 0) return;
        if (Ausgerichtet()) {
            const std::vector<int32_t> folge = Zeilenfolge(r.Seite(0));
            const auto n = static_cast<int64_t>(folge.size());
            for (int64_t p = 0; p < n; ++p) {
                const Reporteintrag& z = r.Seite(0).Zeile(folge[static_cast<size_t>(p)]);
                const int32_t i = folge[static_cast<size_t>(p)];
                // Tested before the folder check, so root rows open even when everything else is
                // being closed.
                if (z.aktion == ReportAktion::Quelle) {
                    Aufklappen(0, i, true), Aufklappen(1, i, true);
                } else if (z.fo == FoOrdner) {
                    Aufklappen(0, i, oeffnen), Aufklappen(1, i, oeffnen);
                }
                if (Aktualisieren(f, p + 1, n)) return;
            }
            return;
        }
        const int64_t n = int64_t{r.Seite(0).Anzahl()} + r.Seite(1).Anzahl();
        int64_t erledigt = 0;
        // Without alignment an index may stand for different rows on the two sides, so each side
        // is handled on its own. Visiting order does not matter, and the plain index range is
        // enough.
        for (int s = 0; s < 2; ++s) {
            ReportSeite& seite = r.Seite(s);
            for (int32_t i = 0; i < seite.Indexgrenze(); ++i) {
                if (!seite.Gueltig(i)) continue;
                if (seite.Zeile(i).fo == FoOrdner) seite.Zeile(i).aufgeklappt = oeffnen;
                if (Aktualisieren(f, ++erledigt, n)) return;
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_AlleOrdnerAufklappen", "frmMain", e);
    }
}

void Report_AlleOrdnerMitAktionenAufklappen(int art, const Fortschritt& f) {
    try {
        if (Leer() || !IsTreeViewNodeCountEqual()) return;
        Report& r = Baeume();
        const std::vector<int32_t> folge = Zeilenfolge(r.Seite(0));
        const auto n = static_cast<int64_t>(folge.size());
        // Parents must come before their children here. A folder without an action is closed first
        // and opened again when a row below it has one; in the reverse order the parent would
        // close over it.
        for (int64_t p = 0; p < n; ++p) {
            const int32_t i = folge[static_cast<size_t>(p)];
            const Reporteintrag& q = r.Seite(0).Zeile(i);
            // A missing partner counts as action 0, which no set in HatAktion contains, so only
            // the source side decides.
            const int ziel = r.Seite(1).Gueltig(i) ? r.Seite(1).Zeile(i).aktion : 0;
            if (q.fo == FoOrdner || q.fo == FoDatei) {
                const bool ordner = q.fo == FoOrdner;
                const bool aktion = HatAktion(ordner, art, q.aktion, ziel);
                if (ordner) {
                    Aufklappen(0, i, aktion), Aufklappen(1, i, aktion);
                }
                // Every ancestor up to the root opens, so the row is in view.
                if (aktion) VorfahrenOeffnen(0, i), VorfahrenOeffnen(1, i);
            }
            if (Aktualisieren(f, p, n)) return;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_AlleOrdnerMitAktionenAufklappen", "frmMain", e);
    }
}

void Report_OrdnerAufklappen(int seite, int32_t zeile, bool oeffnen, const Fortschritt& f) {
    try {
        Report& r = Baeume();
        ReportSeite& s = r.Seite(seite);
        if (!s.Gueltig(zeile) || s.Zeile(zeile).ersterKind < 0) return;
        // The children are read from the given side only; the partner rows are reached through the
        // same indexes, which is why this needs an aligned report.
        const bool beide = Ausgerichtet();
        std::vector<int32_t> offen{zeile};
        int64_t erledigt = 0;
        const int64_t n = s.Anzahl();
        while (!offen.empty()) {
            const int32_t i = offen.back();
            offen.pop_back();
            Aufklappen(seite, i, oeffnen);
            if (beide) Aufklappen(1 - seite, i, oeffnen);
            for (int32_t k = s.Zeile(i).ersterKind; k >= 0; k = s.Zeile(k).naechster) offen.push_back(k);
            // Progress is measured against all rows of the side, so a small subtree ends well
            // below 100 percent.
            if (Aktualisieren(f, ++erledigt, n)) return;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Report_OrdnerAufklappen", "frmMain", e);
    }
}

void Report_AlleProfileAufklappen(bool oeffnen) {
    for (int s = 0; s < 2; ++s) {
        ReportSeite& seite = Baeume().Seite(s);
        // Follows only the top-level chain; rows below the profiles keep their state.
        for (int32_t i = seite.ErsteOben(); i >= 0; i = seite.Zeile(i).naechster) seite.Zeile(i).aufgeklappt = oeffnen;
    }
}

// ---- View filter ----

namespace {
// The enclosing # signs make the match exact: code 5 is searched as "#5#" and is not found in
// "#15#16#". The list must therefore begin and end with #.
bool Gewaehlt(const std::string& liste, int code) {
    return liste.find("#" + std::to_string(code) + "#") != std::string::npos;
}
} // namespace

// Errors are not caught here and reach the caller. Nothing is changed before the second loop, so
// an error in the deciding walk leaves the report as it was.
bool Report_Filtern(const std::string& dateien, const std::string& ordner, const Fortschritt& f) {
    Report& b = Baeume();
    const ReportSeite& q = b.Seite(0);
    const ReportSeite& z = b.Seite(1);
    const int32_t n = q.Indexgrenze();
    // Children and hidden children per row; every row's children come after it, so a walk from
    // the last index to the first decides them before their parent.
    std::vector<int32_t> kinder(static_cast<size_t>(n), 0), verborgeneKinder(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i)
        if (q.Gueltig(i) && q.Zeile(i).eltern >= 0) ++kinder[static_cast<size_t>(q.Zeile(i).eltern)];
    // The outcome is collected first and put in force only when the walk ran to its end: a stop
    // leaves both trees as they were.
    std::vector<uint8_t> verborgen(static_cast<size_t>(n), 0), oeffnen(static_cast<size_t>(n), 0);
    for (int32_t i = n - 1; i >= 0; --i) {
        if (q.Gueltig(i)) {
            const Reporteintrag& r = q.Zeile(i);
            const int ziel = z.Gueltig(i) ? z.Zeile(i).aktion : 0;
            const auto u = static_cast<size_t>(i);
            if (r.ebene <= 1) {
                // Rows up to level 1 are never hidden. A root opens only if some child stays
                // shown; with no children the counts are 0 and 0, and it keeps its state.
                if (r.aktion == ReportAktion::Quelle && verborgeneKinder[u] != kinder[u]) oeffnen[u] = 1;
            } else {
                bool weg = false;
                if (r.fo == FoOrdner) {
                    // Example: with 3 children and 2 hidden, the folder stays and opens. With all
                    // 3 hidden, its own action codes decide. An empty folder has 0 of 0 hidden and
                    // is decided by its codes too.
                    weg = verborgeneKinder[u] == kinder[u] && !Gewaehlt(ordner, r.aktion) && !Gewaehlt(ordner, ziel);
                    if (!weg) oeffnen[u] = 1;
                } else if (r.fo == FoDatei) {
                    weg = !Gewaehlt(dateien, r.aktion) && !Gewaehlt(dateien, ziel);
                }
                // Passes the result up: the parent has a lower index and is visited later, when
                // its count is complete.
                if (weg && r.eltern >= 0) ++verborgeneKinder[static_cast<size_t>(r.eltern)];
                verborgen[u] = weg;
            }
        }
        if (Aktualisieren(f, n - i, n)) return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (!q.Gueltig(i)) continue;
        // Also written for rows that stay shown, which clears the mark left by an earlier filter.
        if (q.Zeile(i).ebene > 1) b.SetVerborgen(i, verborgen[static_cast<size_t>(i)] != 0);
        if (oeffnen[static_cast<size_t>(i)]) {
            Aufklappen(0, i, true);
            Aufklappen(1, i, true);
        }
    }
    b.FilterEinschalten();
    return true;
}

// ---- Inside a run ----

Fortschritt Laufanzeige() {
    // Only Wert is set. Walks started through this object therefore get no event handling and are
    // never asked to stop.
    Fortschritt f;
    f.Wert = [](int p) {
        // The window is looked up on each call instead of being stored, so progress is simply
        // dropped while there is none.
        if (Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster) h->SetFortschrittWert(1, p);
    };
    return f;
}

namespace Lauf {

namespace {

bool Bereit() {
    return !Leer() && IsTreeViewNodeCountEqual();
}

// The check comes before Ausfuehren, so a refused clean-up neither shows its status text nor moves
// the file bar.
void Bereinige(Bereinigung art, const std::string& status, const char* name) {
    if (!Bereit()) return;
    Ausfuehren(status, name, [art](const Fortschritt& f) { Bereinigen(art, f); });
}

} // namespace

// Standard exceptions from `arbeit` end here, so the bar reaches 100 and the run continues after a
// failed operation too. Bereinigen reports its own errors, so `name` matters for work that lets
// them through.
void Ausfuehren(const std::string& status, const char* name,
                const std::function<void(const Fortschritt&)>& arbeit) {
    if (!status.empty()) modVorgang::Vorgang_ShowAktionInfo(status, "", "", "");
    if (Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster) h->SetFortschrittWert(1, 0);
    try {
        arbeit(Laufanzeige());
    } catch (const std::exception& e) {
        modMain::FehlerReport(name, "frmMain", e);
    }
    if (Vorgangsfenster* h = Ctx().AktuellesVorgangsfenster) h->SetFortschrittWert(1, 100);
}

void Report_Sortieren() {
    // The sort shows its own action info and finishes by setting progress to 0, so the file bar
    // ends at 0 here and not at 100 as after Ausfuehren.
    modReportoperationen::Report_Sortieren(Laufanzeige());
}

void Report_RemoveIdenticalFiles() {
    Bereinige(Bereinigung::Identische, TL(281, "Identische Dateien werden entfernt"),
              "Report_RemoveIdenticalFiles");
}

void Report_RemoveFilesNoAction() {
    Bereinige(Bereinigung::OhneAktion, TL(3045, "Daten ohne Aktion werden entfernt"),
              "Report_RemoveFilesNoAction");
}

void Report_RemoveFilteredFiles(bool ohneLoeschaktion) {
    Bereinige(ohneLoeschaktion ? Bereinigung::GefilterteOhneLoeschaktion : Bereinigung::Gefilterte,
              TL(283, "Gefilterte Daten werden entfernt"), "Report_RemoveFilteredFiles");
}

void Report_RemoveAndShowOnlyFilesEditedOnBothSides() {
    Bereinige(Bereinigung::NurBeidseitigGeaendert, TL(1740, "Beidseitig geänderte Dateien werden angezeigt"),
              "Report_RemoveAndShowOnlyFilesEditedOnBothSides");
}

void Report_RemoveProfilesWithoutActions() {
    if (!Bereit()) return;
    // The namespace prefix inside the lambda is required: without it the name would resolve to
    // this Lauf function, which would then call itself without end.
    Ausfuehren("", "Report_RemoveProfilesWithoutActions",
               [](const Fortschritt&) { modReportoperationen::Report_RemoveProfilesWithoutActions(); });
}

void Report_AlleOrdnerMitAktionenAufklappen(int art) {
    if (!Bereit()) return;
    Ausfuehren(TL(284, "Ordner werden aufgeklappt"), "Report_AlleOrdnerMitAktionenAufklappen",
               [art](const Fortschritt& f) {
                   modReportoperationen::Report_AlleOrdnerMitAktionenAufklappen(art, f);
               });
}

} // namespace Lauf

} // namespace modReportoperationen

// The report model and the primitives that write it.
#include "preview/Report.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "runsupport/Einseitentscheidung.h"

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

// Actions ------------------------------------------------------------------------------------

std::string ReportAktion::Text(int aktion) {
    // The case labels are the numeric values of the ReportAktion enum, so a code renumbered there
    // has to be renumbered here too. Code 0 and the counted-only 27 end in the default branch.
    switch (aktion) {
    case 1:
        return TL(1549, "Ordner ohne Aktion");
    case 2:
        return TL(1547, "Dateikopie im Ziel erstellen");
    case 3:
        return TL(1554, "Ordner löschen");
    case 4:
        return TL(1550, "Nicht vorhandenen Ordner erstellen");
    case 5:
        return TL(1536, "Datei ohne Aktion");
    case 6:
        return TL(1543, "Datei löschen");
    case 7:
        return TL(1538, "Vorhandene Datei mit gegenüberliegender Datei überschreiben");
    case 8:
        return TL(1531, "Profil");
    case 9:
        return TL(1542, "Datei filtern");
    case 10:
        return TL(1553, "Ordner filtern");
    case 11:
        return TL(1532, "Quelle");
    case 12:
        return TL(1533, "Ziel");
    case 13:
        return TL(1545, "Datei mit Fehlermeldung");
    case 14:
        return TL(1556, "Ordner mit Fehlermeldung");
    case 15:
        return TL(1552, "Ordner im Ziel erstellen");
    case 16:
        return TL(1540, "Datei nach rechts kopieren");
    case 17:
        return TL(1551, "Ordner in Quelle erstellen");
    case 18:
        return TL(1541, "Datei nach links kopieren");
    case 19:
        return TL(1555, "Ordner nicht vorhanden");
    case 20:
        return TL(1544, "Datei nicht vorhanden");
    case 21:
        return TL(1539, "Nicht vorhandene Datei erstellen");
    case 22:
        return TL(1534, "Infos");
    case 23:
        return TL(1535, "Fehler");
    case 24:
        return TL(1548, "Dateikopie in Quelle erstellen");
    case 25:
        return TL(1546, "Dateikonflikt");
    case 26:
        return TL(1537, "Identische Datei in Quelle und Ziel neu vorhanden");
    default:
        return "";
    }
}

// Art decides the form, not the number: Wert 2 gives "2" as a single code and "02" as a conflict
// code.
std::string DateiInfoCode::Zelle() const {
    if (Art == 0) return "";
    if (Art == 1) return std::to_string(Wert);
    // Integer division yields the two digits: Wert 77 gives 7 and 7, Wert 2 gives 0 and 2. The
    // leading zero is what keeps a conflict whose first digit is 0 two characters wide.
    return std::string{static_cast<char>('0' + Wert / 10 % 10), static_cast<char>('0' + Wert % 10)};
}

// One side -----------------------------------------------------------------------------------

int32_t ReportSeite::Hinzufuegen(int32_t eltern, const std::string& text) {
    // A negative parent asks for a top-level row. A parent that is out of range or already removed
    // is refused before anything changes, so no row can be hung below a removed one.
    if (eltern >= 0 && !Gueltig(eltern)) throw std::out_of_range("report row " + std::to_string(eltern));
    // Row indexes are int32_t with -1 meaning "none", so the slot count must stay within that type
    // for the cast below to hold.
    if (zeilen_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("report full");
    // Removed rows keep their slot, so the slot count is always an unused index and existing
    // indexes never shift.
    const auto i = static_cast<int32_t>(zeilen_.size());
    // Growing the vector may move every row, which invalidates references from earlier Zeile
    // calls. The parent is therefore looked up by index after this line, not before.
    Reporteintrag& z = zeilen_.emplace_back();
    z.text = text;
    z.eltern = eltern;
    if (eltern < 0) {
        // Keeping the last row makes appending possible without walking the chain; the first row
        // of an empty side becomes the start of the chain instead.
        if (letzteOben_ >= 0)
            zeilen_[letzteOben_].naechster = i;
        else
            ersteOben_ = i;
        letzteOben_ = i;
    } else {
        // With parent 0 and new rows 1 and 2, row 1 becomes both first and last child. Row 2 is
        // then linked as the successor of row 1 and replaces it as last child.
        Reporteintrag& e = zeilen_[eltern];
        z.ebene = static_cast<uint16_t>(e.ebene + 1);
        if (e.letzterKind >= 0)
            zeilen_[e.letzterKind].naechster = i;
        else
            e.ersterKind = i;
        e.letzterKind = i;
    }
    ++lebend_;
    return i;
}

// Walks the sibling chain in insertion order and compares text byte for byte, so the cost grows
// with the number of children. A parent of -1 also gives -1: top-level rows are not searched.
int32_t ReportSeite::KindSuchen(int32_t eltern, const std::string& text) const {
    if (!Gueltig(eltern)) return -1;
    for (int32_t k = zeilen_[eltern].ersterKind; k >= 0; k = zeilen_[k].naechster)
        if (zeilen_[k].text == text) return k;
    return -1;
}

// The result is a snapshot of indexes, so the caller may remove rows while going through it. An
// invalid parent gives an empty list.
std::vector<int32_t> ReportSeite::Kinder(int32_t eltern) const {
    std::vector<int32_t> out;
    if (!Gueltig(eltern)) return out;
    for (int32_t k = zeilen_[eltern].ersterKind; k >= 0; k = zeilen_[k].naechster)
        out.push_back(k);
    return out;
}

// Works through the subtree with an explicit list instead of recursion, so deep folder trees do
// not use up the call stack. Each entry in the list is the first row of one sibling chain.
void ReportSeite::KinderEntfernen(int32_t i) {
    if (!Gueltig(i)) return;
    // For a row without children this holds -1, which the inner loop skips at once.
    std::vector<int32_t> offen{zeilen_[i].ersterKind};
    while (!offen.empty()) {
        int32_t k = offen.back();
        offen.pop_back();
        // The chain is followed through rows just marked as removed, which works because their
        // naechster links are left intact here.
        for (; k >= 0; k = zeilen_[k].naechster) {
            Reporteintrag& z = zeilen_[k];
            if (z.ersterKind >= 0) offen.push_back(z.ersterKind);
            z.entfernt = true;
            // Swapping with an empty string gives the text's memory back, although the row's slot
            // itself stays in the vector.
            std::string().swap(z.text);
            daten_.erase(k);
            --lebend_;
        }
    }
    // Without this reset a later Hinzufuegen would link its new row behind a removed last child,
    // where no walk from the parent could reach it.
    zeilen_[i].ersterKind = zeilen_[i].letzterKind = -1;
}

void ReportSeite::ZeileEntfernen(int32_t i) {
    if (!Gueltig(i)) return;
    // The children go first; otherwise they would still count as valid rows with no path leading
    // to them.
    KinderEntfernen(i);
    Reporteintrag& z = zeilen_[i];
    // These references point at the ends of the chain that holds the row, either its parent's or
    // the side's top level, so the unlinking below serves both cases.
    int32_t& erste = z.eltern >= 0 ? zeilen_[z.eltern].ersterKind : ersteOben_;
    int32_t& letzte = z.eltern >= 0 ? zeilen_[z.eltern].letzterKind : letzteOben_;
    int32_t vorher = -1;
    // The chain is linked forwards only, so the predecessor has to be found by walking from the
    // start.
    for (int32_t k = erste; k >= 0 && k != i; k = zeilen_[k].naechster)
        vorher = k;
    if (vorher >= 0)
        zeilen_[vorher].naechster = z.naechster;
    else
        erste = z.naechster;
    // Removing 6 from the chain 4, 5, 6 leaves 5 as the last row. Removing a sole child leaves -1
    // at both ends, because no predecessor was found.
    if (letzte == i) letzte = vorher;
    z.naechster = -1;
    z.entfernt = true;
    std::string().swap(z.text);
    daten_.erase(i);
    --lebend_;
}

void ReportSeite::Leeren() {
    // The swap releases the vector's memory, which clear() would keep. Indexes start again at 0,
    // so any index held from before is meaningless afterwards.
    std::vector<Reporteintrag>().swap(zeilen_);
    daten_.clear();
    ersteOben_ = letzteOben_ = -1;
    lebend_ = 0;
    alleAnzeigen_ = true;
}

// A row without a stored value gives the monostate alternative, and the lookup does not create an
// entry.
Datenwert ReportSeite::Daten(int32_t i) const {
    const auto it = daten_.find(i);
    return it == daten_.end() ? Datenwert{} : it->second;
}

// Both sides ---------------------------------------------------------------------------------

int32_t Report::ProfilzeileHinzufuegen(const std::string& text, const std::string& profildatei) {
    int32_t i = -1;
    // Both sides get the row in the same pass. The index returned is the target side's, which
    // equals the source side's as long as both hold the same number of slots.
    for (auto& s : seiten_) {
        i = s.Hinzufuegen(-1, text);
        auto& z = s.Zeile(i);
        z.aktion = z.bild = ReportAktion::Profil;
        z.aufgeklappt = true;
        s.SetDaten(i, profildatei);
    }
    return i;
}

int32_t Report::ZeilenpaarHinzufuegen(int32_t eltern, const Reporteintrag& quelle,
                                      const Reporteintrag& ziel) {
    // Checked before either side is touched, so a refused call leaves both unchanged.
    // NodeHinzufuegen writes to one side only, so the slot counts can differ after it.
    if (seiten_[0].Indexgrenze() != seiten_[1].Indexgrenze()) throw std::logic_error("report sides differ");
    const Reporteintrag* eintraege[2] = {&quelle, &ziel};
    int32_t i = -1;
    for (int s = 0; s < 2; ++s) {
        i = seiten_[s].Hinzufuegen(eltern, eintraege[s]->text);
        Reporteintrag& z = seiten_[s].Zeile(i);
        const Reporteintrag& e = *eintraege[s];
        // Tree links and level are not taken from the passed entries, since Hinzufuegen has
        // already set them for this position. The hidden flag is not copied either, so new rows
        // start out visible.
        z.size = e.size, z.edatum = e.edatum, z.adatum = e.adatum, z.zdatum = e.zdatum, z.attr = e.attr;
        // An entry without a picture of its own takes its action code as the picture number:
        // aktion 6 with bild 0 gives picture 6.
        z.aktion = e.aktion, z.bild = e.bild ? e.bild : e.aktion, z.fo = e.fo, z.stil = e.stil;
        z.aufgeklappt = e.aufgeklappt, z.info = e.info;
    }
    return i;
}

int32_t Report::EinseitigHinzufuegen(int32_t eltern, int seite, const Reporteintrag& eintrag) {
    Reporteintrag platzhalter;
    platzhalter.text = eintrag.text;
    // The kind must be set before SetAktion, which reads it to choose between the folder and the
    // file code.
    platzhalter.fo = eintrag.fo;
    platzhalter.SetAktion(1 - seite, Zeilenaktion::Fehlt);
    return seite == 0 ? ZeilenpaarHinzufuegen(eltern, eintrag, platzhalter)
                      : ZeilenpaarHinzufuegen(eltern, platzhalter, eintrag);
}

void Report::KinderEntfernen(int32_t i) {
    for (auto& s : seiten_)
        s.KinderEntfernen(i);
}

void Report::ZeileEntfernen(int32_t i) {
    for (auto& s : seiten_)
        s.ZeileEntfernen(i);
}

void Report::Leeren() {
    for (auto& s : seiten_)
        s.Leeren();
}

void Report::SetVerborgen(int32_t i, bool verborgen) {
    // Validity is tested on each side separately, so an index that is missing or removed on one
    // side is skipped there and still handled on the other.
    for (auto& s : seiten_)
        if (s.Gueltig(i)) s.Zeile(i).verborgen = verborgen;
}

void Report::FilterEinschalten() {
    for (auto& s : seiten_)
        s.SetAlleAnzeigen(false);
}

void Report::FilterZuruecksetzen() {
    for (auto& s : seiten_)
        s.SetAlleAnzeigen(true);
}

bool Report::Ausgerichtet() const {
    const auto& a = seiten_[0];
    const auto& b = seiten_[1];
    if (a.Anzahl() != b.Anzahl() || a.Indexgrenze() != b.Indexgrenze()) return false;
    // Removed slots are compared as well, because partners are matched by index and a row removed
    // on one side alone breaks the pairing. Names are not compared.
    for (int32_t i = 0; i < a.Indexgrenze(); ++i)
        if (a.Zeile(i).entfernt != b.Zeile(i).entfernt || a.Zeile(i).eltern != b.Zeile(i).eltern)
            return false;
    return true;
}

// Looks by action ----------------------------------------------------------------------------

void ReportStileLaden(Reportzustand& zustand, const std::string& iniDatei) {
    // The default goes in as text, so a missing key is parsed like a stored one. Text that does
    // not start with a number, or a number too large for long, makes stol throw and gives the
    // default as well.
    auto zahl = [&](const std::string& key, long def) {
        try {
            return std::stol(z_INI::ProfileGetItem(Farbschluessel::Sektion, key, std::to_string(def), iniDatei));
        } catch (const std::exception&) {
            return def;
        }
    };
    namespace K = Farbschluessel;
    // Defaults come from a fresh object rather than from the current looks, so loading again does
    // not carry over values whose keys have since gone.
    const ReportStil v; // what a missing key gives
    for (int n = 1; n <= 26; ++n) {
        const std::string k = std::to_string(n);
        ReportStil& s = zustand.Stile[n];
        s.Backcolor = zahl(K::Backcolor + k, v.Backcolor);
        s.Frontcolor = zahl(K::Frontcolor + k, v.Frontcolor);
        s.Font = z_INI::ProfileGetItem(K::Sektion, K::Font + k, v.Font, iniDatei);
        // The file holds the size in hundredths of a point, hence the default of 8 is passed as
        // 800. The division drops fractions: 825 gives 8.
        s.Fontsize = static_cast<int>(zahl(K::Fontsize + k, v.Fontsize * 100L) / 100);
        s.Bold = zahl(K::Bold + k, v.Bold) != 0;
        s.Italic = zahl(K::Italic + k, v.Italic) != 0;
        s.Strike = zahl(K::Strike + k, v.Strike) != 0;
        s.Underline = zahl(K::Underline + k, v.Underline) != 0;
    }
}

// Primitives ---------------------------------------------------------------------------------

namespace modVorgang {

namespace {
std::once_flag g_resetEingetragen;
std::unique_ptr<Reportzustand> g_zustand;
// Guards the creation and release of the state object, not the access to its contents.
std::mutex g_zustandMutex;

// In a two-way copy whose return pass is running, source and target swap roles, so side 0 becomes
// 1 and side 1 becomes 0. In other cases the side passes through unchanged.
int Gegenseite(int seite, const Reportzustand& z) {
    return z.Statistik.KopiermodusTyp == profiles::KT_Zweiweg && z.Rueckrichtung == 1 ? 1 - seite : seite;
}

// Adds `wert` to a counter; a counter that would leave the 32-bit range keeps its value.
void Addieren(int32_t& zaehler, int64_t wert) {
    // The sum is formed in 64 bits so that it can pass the limit without wrapping: 2147483647 + 1
    // gives 2147483648, which the check then refuses before the counter is written.
    const int64_t neu = int64_t{zaehler} + wert;
    if (neu > std::numeric_limits<int32_t>::max() || neu < std::numeric_limits<int32_t>::min())
        throw std::overflow_error("counter overflow");
    zaehler = static_cast<int32_t>(neu);
}
} // namespace

Reportzustand& ReportLauf() {
    // The reset handler is registered once per process, however often the state is recreated.
    std::call_once(g_resetEingetragen, [] {
        RunContext::OnReset([] {
            std::lock_guard lock(g_zustandMutex);
            g_zustand.reset();
        });
    });
    std::lock_guard lock(g_zustandMutex);
    // After a reset the next call builds a new state with default values. A reference obtained
    // before the reset then points to a destroyed object, so fetch it anew instead of storing it.
    if (!g_zustand) g_zustand = std::make_unique<Reportzustand>();
    return *g_zustand;
}

int32_t NodeHinzufuegen(uint8_t seite, int32_t parent, bool istDatei, const std::string& vollerPfad,
                        const std::string& name, int32_t aktion) {
    int32_t index = 0;
    try {
        auto& z = ReportLauf();
        if (Ctx().StartMode != SM_Hauptfenster || z.KeineAktionenReportfenster == 1) return 0;
        // The caller passes the side as the copy pass sees it; from here on the mapped side is
        // used, also for the colour call below, which does no mapping itself.
        const int s = Gegenseite(seite, z);
        auto& baum = z.Baeume.Seite(s);
        // A name identifies a folder exactly, as the file system does.
        if (!istDatei) index = baum.KindSuchen(parent, name);
        // A file always gets a new row, even if its name is already there. A reused folder row
        // keeps its earlier action and picture, and the action passed in is ignored.
        if (istDatei || index < 0) {
            index = baum.Hinzufuegen(parent, name);
            auto& zeile = baum.Zeile(index);
            zeile.aktion = zeile.bild = static_cast<uint8_t>(aktion);
        }
        baum.Zeile(index).fo = istDatei ? FoDatei : FoOrdner;
        if (Ctx().Options.VorschauFarbig == 1) Node_SetColorAndFont(s, index);
    } catch (const std::exception& e) {
        modMain::FehlerReport("NodeHinzufuegen", "modVorgang", e,
                              {std::to_string(seite), std::to_string(parent), istDatei ? "1" : "0",
                               vollerPfad, name, std::to_string(aktion)});
        // A folder search without a match leaves -1 here if adding the row then throws; callers
        // are promised 0 in that case.
        if (index < 0) index = 0;
    }
    return index;
}

void Report_AddInfoStatistik(int32_t seite, int32_t aktion, double menge, int32_t anzahl) {
    try {
        // Must precede the mapping and the array accesses: a side of 2 would otherwise index past
        // the two counters, or become -1 when swapped.
        if (seite != 0 && seite != 1) throw std::out_of_range("side " + std::to_string(seite));
        auto& z = ReportLauf();
        auto& st = z.Statistik;
        auto& info = st.Info;
        const int s = Gegenseite(seite, z);
        auto bytes = [&] {
            // Whole bytes: the sum is taken in 64-bit integers so it stays exact.
            info.BytesKopiert[s] =
                static_cast<double>(std::llround(info.BytesKopiert[s]) + std::llround(menge));
        };
        switch (aktion) {
        case 7:
            // The count comes first on purpose: if it would overflow, the exception skips bytes(),
            // so the file count and the byte total stay in step.
            Addieren(info.DateienUeberschrieben[s], 1), bytes();
            break;
        case 2:
        case 21:
        case 24:
            Addieren(info.DateienErstellt[s], 1), bytes();
            break;
        case 6:
            Addieren(info.DateienGeloescht[s], 1);
            break;
        case 3:
            Addieren(info.OrdnerGeloescht[s], 1);
            break;
        case 4:
            Addieren(info.OrdnerErstellt[s], 1);
            break;
        case 9:
            Addieren(info.DateienGefiltert[s], 1);
            break;
        case 10:
            Addieren(info.OrdnerGefiltert[s], 1);
            break;
        case 13:
        case 14:
        case 23: {
            // Both sums are made on copies and written back together. If the total is at its
            // limit, the side's count, already raised in its copy, is not stored either.
            int32_t seiteFehler = info.Fehler[s], gesamt = st.Fehlergesamt;
            Addieren(seiteFehler, anzahl);
            Addieren(gesamt, anzahl);
            info.Fehler[s] = seiteFehler, st.Fehlergesamt = gesamt;
            break;
        }
        case 27:
            // For this code menge carries a number of files, not bytes, so 3.0 raises the counter
            // by 3 and the byte total stays as it is.
            Addieren(info.DateienGesichert[s], static_cast<int64_t>(std::llround(menge)));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport(
            "Report_AddInfoStatistik", "modVorgang", e,
            {std::to_string(seite), std::to_string(aktion), std::to_string(menge), std::to_string(anzahl)});
    }
}

void Node_SetColorAndFont(int seite, int32_t zeile, int zweiteSeite, int32_t zweiteZeile) {
    try {
        auto& z = ReportLauf();
        auto stil = [&](int s, int32_t i) {
            auto& row = z.Baeume.Seite(s).Zeile(i);
            // Matches the filled entries 1 to 26 of Reportzustand::Stile. Rejecting others here
            // keeps stil usable as an index into that array.
            if (row.aktion < 1 || row.aktion > 26)
                throw std::out_of_range("action " + std::to_string(row.aktion));
            row.stil = row.aktion;
        };
        stil(seite, zeile);
        // The second row is handled after the first, so an error there leaves the first row with
        // its new look.
        if (zweiteSeite >= 0 && zweiteZeile >= 0) stil(zweiteSeite, zweiteZeile);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Node_SetColorAndFont", "modVorgang", e,
                              {std::to_string(seite), std::to_string(zeile)});
    }
}

bool Node_IsOrdner(const Reporteintrag& zeile) {
    // Decided by the kind cell alone, so a row whose kind was never set does not count as a
    // folder.
    return zeile.fo == FoOrdner;
}

} // namespace modVorgang

std::string modGlobalFunctions::GetDateiInfo(int32_t code) {
    // The number comes without its Art, so a single code 2 and the conflict code "02" give the
    // same text.
    switch (code) {
    case 2:
        return TL(3352, "Die Zieldatei wurde durch eine ältere Datei ersetzt.");
    case 3:
        return TL(3348, "Strukturkonflikt - Der gegenüberliegende Ordner wurde seit der letzten "
                        "Synchronisation gelöscht.");
    case 8:
        return TL(3346, "Der Ordner wird aufgrund der Synchronisationsoption 'Master' gelöscht.");
    case 9:
        return TL(3349, "Strukturkonflikt - Die gegenüberliegende Datei wurde seit der letzten "
                        "Synchronisation gelöscht.");
    case 10:
        return TL(3347, "Die Datei wird aufgrund der Synchronisationsoption 'Master' gelöscht.");
    case DateiInfoCode::kVollsicherung:
        return TL(21300, "Die Vollsicherung enthält die Datei unverändert; sie wird nicht erneut gesichert.");
    case 20:
        return TL(3351, "Die Quelldatei wurde durch eine ältere Datei ersetzt.");
    case 27:
        return TL(3480, "Die Quelldatei wurde durch eine ältere Datei ersetzt und die Zieldatei seit der "
                        "letzten Synchronisation geändert.");
    case 72:
        return TL(3481, "Die Zieldatei wurde durch eine ältere Datei ersetzt und die Quelldatei seit der "
                        "letzten Synchronisation geändert.");
    case 77:
        return TL(
            3350,
            "Die Dateien besitzen ein unterschiedliches Änderungsdatum seit der letzten Synchronisation.");
    case 88:
        return TL(3540, "Die Quell- und Zieldatei besitzen eine unterschiedliche Größe.");
    case 89:
        return TL(3482, "Die Quell- und Zieldatei besitzen einen unterschiedlichen Inhalt.");
    case 99:
        return TL(3353, "Die Quell- und Zieldatei besitzen ein unterschiedliches Änderungsdatum und wurden "
                        "seit der letzten Synchronisation in Quelle und Ziel neu hinzugefügt.");
    default:
        return "";
    }
}

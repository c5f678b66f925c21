// Filter matching of the loaded profile.
#include "runsupport/modFilter.h"

#include "runsupport/Einseitentscheidung.h"

#include "platform/DateSerial.h"
#include "platform/Programmlog.h"
#include "platform/Fehlerlog.h"
#include "platform/Utf8.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"

#include <QString>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

std::string AltersIntervall(int zeitart) {
    static const char* texte[] = {"s", "n", "h", "d", "ww", "m", "q", "yyyy"};
    return zeitart >= 0 && zeitart <= 7 ? texte[zeitart] : "d";
}

namespace modFilter {

namespace {

constexpr uint32_t kDateiBits =
    0x20 | 0x80 | 0x2 | 0x4 | 0x1 | 0x400 | 0x100 | 0x800 | 0x1000 | 0x4000 | 0x200 | 0x2000;
constexpr uint32_t kOrdnerBits = 0x20 | 0x80 | 0x2 | 0x4 | 0x1 | 0x400 | 0x100 | 0x800 | 0x1000 | 0x4000;
constexpr uint32_t kVerzeichnis = 0x10;

// A byte that is not part of a well-formed character stands for itself, in the range of the
// low surrogates (U+DC80-U+DCFF), where no character of a name can be: an overlong "[" or "*"
// is no wildcard, and a stray byte never equals a real letter.
std::u32string Zeichen(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t n = Utf8::Zeichen(s, i, cp);
        out += n ? cp : 0xDC00 + static_cast<unsigned char>(s[i]);
        i += n ? n : 1;
    }
    return out;
}

// One element of a compiled pattern.
struct Element {
    enum Art { Zeichen, Eins, Stern, Ziffer, Liste } art;
    explicit Element(Art a, char32_t zeichen = 0) : art(a), c(zeichen) {}
    char32_t c = 0;
    bool nicht = false;
    std::vector<std::pair<char32_t, char32_t>> bereiche;
};

std::optional<std::vector<Element>> Uebersetzen(const std::u32string& m) {
    std::vector<Element> out;
    for (size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        if (c == U'?')
            out.emplace_back(Element::Eins);
        else if (c == U'*') {
            if (out.empty() || out.back().art != Element::Stern) out.emplace_back(Element::Stern);
        } else if (c == U'#')
            out.emplace_back(Element::Ziffer);
        else if (c == U'[') {
            const size_t ende = m.find(U']', i + 1);
            if (ende == std::u32string::npos) return std::nullopt;
            Element e(Element::Liste);
            size_t j = i + 1;
            if (j < ende && m[j] == U'!') e.nicht = true, ++j;
            for (; j < ende; ++j) {
                if (j + 2 < ende && m[j + 1] == U'-') {
                    if (m[j + 2] < m[j]) return std::nullopt; // a descending range
                    e.bereiche.push_back({m[j], m[j + 2]});
                    j += 2;
                } else
                    e.bereiche.push_back({m[j], m[j]});
            }
            out.push_back(std::move(e));
            i = ende;
        } else {
            out.emplace_back(Element::Zeichen, c);
        }
    }
    return out;
}

bool Passt(const Element& e, char32_t c) {
    switch (e.art) {
    case Element::Zeichen:
        return e.c == c;
    case Element::Eins:
        return true;
    case Element::Ziffer:
        return c >= U'0' && c <= U'9';
    case Element::Liste: {
        bool drin = false;
        for (const auto& [a, b] : e.bereiche)
            drin = drin || (c >= a && c <= b);
        return drin != e.nicht;
    }
    default:
        return false;
    }
}

bool Vergleichen(const std::u32string& t, const std::vector<Element>& m) {
    // "[]" matches no character at all: it is dropped before matching.
    std::vector<const Element*> el;
    for (const auto& e : m)
        if (!(e.art == Element::Liste && e.bereiche.empty() && !e.nicht)) el.push_back(&e);
    size_t ti = 0, mi = 0, sternM = std::string::npos, sternT = 0;
    while (ti < t.size()) {
        if (mi < el.size() && el[mi]->art == Element::Stern) {
            sternM = mi++;
            sternT = ti;
        } else if (mi < el.size() && Passt(*el[mi], t[ti])) {
            ++mi, ++ti;
        } else if (sternM != std::string::npos) {
            mi = sternM + 1;
            ti = ++sternT;
        } else
            return false;
    }
    while (mi < el.size() && el[mi]->art == Element::Stern)
        ++mi;
    return mi == el.size();
}

bool IstAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Equality and pattern test of one text against one entry in the list's mode.
bool Gleich(const std::string& a, const std::string& b, bool grossKlein) {
    return grossKlein ? modFilterBinary::EqualBinary(a, b) : a == b;
}
bool Muster(const std::string& text, const Filtereintrag& e, bool grossKlein) {
    if (e.Ungueltig) return false;
    return Like(text, e.Text, grossKlein).value_or(false);
}

std::string OhneSchraegstrich(std::string s) {
    if (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

double Datum(uint8_t wahl, double geaendert, double erstellt, double zugriff, const Verzeichniseintrag& wfd) {
    switch (wahl) {
    case 1:
        return erstellt != 0 ? erstellt : wfd.Erstellt;
    case 2:
        return zugriff != 0 ? zugriff : wfd.Zugriff;
    default:
        return geaendert != 0 ? geaendert : wfd.Geaendert;
    }
}

// Range limits and the date compare as the serials they are: the time of day always takes part.
bool ZeitraumFiltert(uint8_t art, double d, double d1, double d2) {
    return art == 0 ? (d >= d1 && d <= d2) : (d < d1 || d > d2);
}

bool AlterFiltert(uint8_t art, const std::string& intervall, int32_t n, double d) {
    const int64_t alter = Alter(intervall, d, DateSerial::Now());
    return art == 0 ? alter >= n : alter < n;
}

void Fehler(const std::string& text) {
    modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
    z_MainInit::LogFehler(text, true, true);
}

// Expands, folds and re-types each entry; removes unticked ones; marks and reports patterns that
// cannot be matched. Returns the number of entries before the walk.
size_t ListeVorbereiten(Filterliste& liste, bool grossKlein, uint8_t platzhalter) {
    const size_t vorher = liste.Eintraege.size();
    std::vector<Filtereintrag> bleiben;
    for (auto& e : liste.Eintraege) {
        if (!e.Aktiv) continue;
        // Expanded first, then folded: an expansion with capitals must still match.
        e.Text = z_System::ReplaceSystemvariablen(e.Text);
        if (!grossKlein) e.Text = Klein(e.Text);
        e.Typ = FilterTyp_Festlegen(e.Text, platzhalter);
        e.Ungueltig = (e.Typ == FilterNameMuster || e.Typ == FilterPfadMuster) && !MusterGueltig(e.Text);
        if (e.Ungueltig) Fehler(TL(20024, "Ungültiger Filter '%1': Der Filter wird nicht angewendet.", e.Text));
        bleiben.push_back(std::move(e));
    }
    liste.Eintraege = std::move(bleiben);
    return vorher;
}

void EinheitUmrechnen(std::string& intervall, int32_t& anzahl) {
    int64_t faktor = 0;
    if (intervall == "m")
        faktor = 30;
    else if (intervall == "q")
        faktor = 90;
    else if (intervall == "ww")
        faktor = 7;
    else if (intervall == "yyyy")
        faktor = 365;
    if (faktor == 0) return;
    const int64_t tage = int64_t{anzahl} * faktor;
    if (tage > std::numeric_limits<int32_t>::max() || tage < std::numeric_limits<int32_t>::min()) {
        // Kept in its own unit, which the age rule counts as well.
        Fehler(TL(20025, "Die Altersgrenze %1 (%2) des Filters ist zu groß und wird nicht in Tage umgerechnet.",
                  anzahl, intervall));
        return;
    }
    anzahl = static_cast<int32_t>(tage);
    intervall.assign(1, 'd'); // assigning the literal trips g++ 12's false -Wrestrict
}

int64_t GanzeSekunden(double serial) {
    const auto ms = static_cast<int64_t>(std::llround(serial * 86400000.0));
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t Abrunden(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

std::string Klein(const std::string& text) {
    if (IstAscii(text)) {
        std::string s = text;
        for (auto& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

std::optional<bool> Like(const std::string& text, const std::string& muster, bool) {
    // A scan tests the same few patterns against every entry: each is compiled once per thread.
    thread_local std::unordered_map<std::string, std::optional<std::vector<Element>>> uebersetzt;
    auto it = uebersetzt.find(muster);
    if (it == uebersetzt.end()) {
        if (uebersetzt.size() > 512) uebersetzt.clear();
        it = uebersetzt.emplace(muster, Uebersetzen(Zeichen(muster))).first;
    }
    if (!it->second) return std::nullopt;
    return Vergleichen(Zeichen(text), *it->second);
}

bool MusterGueltig(const std::string& muster) {
    return Uebersetzen(Zeichen(muster)).has_value();
}

uint8_t FilterTyp_Festlegen(const std::string& text, uint8_t platzhalterIgnorieren) {
    const bool muster = platzhalterIgnorieren == 0 && text.find_first_of("*?#") != std::string::npos;
    const bool pfad = text.find('/') != std::string::npos;
    return pfad ? (muster ? FilterPfadMuster : FilterPfad) : (muster ? FilterNameMuster : FilterName);
}

void Init_All_Filters(Laufprofil& p) {
    try {
        if (!p.Dateifilterliste.Eintraege.empty())
            ListeVorbereiten(p.Dateifilterliste, p.Profil().FilterDateien.DateiGrossKleinschreibung == 1,
                             p.Profil().FilterDateien.DateiPlatzhalter);
        p.DateiAlter = AltersgrenzeAus(p.Profil().FilterDateien.Tage.Anzahl,
                                       p.Profil().FilterDateien.Tage.FilternIntervall);
        p.OrdnerAlter = AltersgrenzeAus(p.Profil().FilterOrdner.Tage.Anzahl,
                                        p.Profil().FilterOrdner.Tage.FilternIntervall);
        EinheitUmrechnen(p.DateiAlter.Intervall, p.DateiAlter.Anzahl);
        EinheitUmrechnen(p.OrdnerAlter.Intervall, p.OrdnerAlter.Anzahl);
        if (!p.Ordnerfilterliste.Eintraege.empty()) {
            p.OrdnerfilterAktiv = 1;
            ListeVorbereiten(p.Ordnerfilterliste, p.Profil().FilterOrdner.OrdnerGrossKleinschreibung == 1,
                             p.Profil().FilterOrdner.OrdnerPlatzhalter);
            if (p.Ordnerfilterliste.Eintraege.empty()) p.OrdnerfilterAktiv = 0;
        }
        if (p.OrdnerfilterAktiv == 0 &&
            (p.Profil().FilterOrdner.AttributeFiltern.Aktiv == 1 ||
             p.Profil().FilterOrdner.Tage.Filtern == 1 || p.Profil().FilterOrdner.Zeitraum.Aktiv == 1))
            p.OrdnerfilterAktiv = 1;
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_All_Filters", "modFilter", e);
    }
}

bool Check_Filter_Dateien(const Laufprofil& p, const std::string& name, const std::string& pfad) {
    if (p.Dateifilterliste.AktiveBeimLesen <= 0) return false;
    const bool gk = p.Profil().FilterDateien.DateiGrossKleinschreibung == 1;
    const std::string n = gk ? name : Klein(name);
    const std::string f = gk ? pfad : Klein(pfad);
    for (const auto& e : p.Dateifilterliste.Eintraege) {
        switch (e.Typ) {
        case FilterName:
            if (Gleich(n, e.Text, gk)) return true;
            break;
        case FilterPfad:
            if (Gleich(f, e.Text, gk)) return true;
            break;
        case FilterNameMuster:
            if (Muster(n, e, gk)) return true;
            break;
        case FilterPfadMuster:
            if (Muster(f, e, gk)) return true;
            break;
        default:
            break;
        }
    }
    return false;
}

int Check_Filter_Datei(const Laufprofil& p, const Filterumgebung& u, const std::string& pfad,
                       const std::string& name, double geaendert, int64_t groesse, double erstellt,
                       const Verzeichniseintrag& wfd, double zugriff, uint32_t& attribute) {
    if (p.Profil().Kopierregeln.DateiArchivKopieren == 1 &&
        p.Profil().Kopierregeln.DateiArchivKopierenFiltern == 1) {
        if (attribute == 0) attribute = wfd.Attribute;
        if (!modVorgang::ArchivbitGesetzt(attribute)) return 1;
    }
    if (p.Profil().FilterDateien.AttributeFiltern.Aktiv == 1) {
        if (attribute == 0) attribute = wfd.Attribute;
        const auto set = static_cast<uint32_t>(p.Profil().FilterDateien.AttributeFiltern.Set);
        if (p.Profil().FilterDateien.AttributeFiltern.CheckType == 0 ? (attribute & set & kDateiBits) != 0
                                                                     : attribute == set)
            return 1;
    }
    if (p.Profil().FilterDateien.DateigroesseFiltern == 1 &&
        (p.Profil().FilterDateien.DateigroesseArt == 0 ? groesse < p.Profil().FilterDateien.Dateigroesse
                                                       : groesse > p.Profil().FilterDateien.Dateigroesse))
        return 1;
    if (p.Profil().FilterDateien.Zeitraum.Aktiv == 1 &&
        ZeitraumFiltert(
            p.Profil().FilterDateien.Zeitraum.Art,
            Datum(p.Profil().FilterDateien.Zeitraum.Vergleichsdatum, geaendert, erstellt, zugriff, wfd),
            p.Profil().FilterDateien.Zeitraum.Datum1, p.Profil().FilterDateien.Zeitraum.Datum2))
        return 1;
    if (p.Profil().FilterDateien.Tage.Filtern == 1 && p.DateiAlter.Anzahl > 0 &&
        AlterFiltert(p.Profil().FilterDateien.Tage.FilternArt, p.DateiAlter.Intervall, p.DateiAlter.Anzahl,
                     Datum(p.Profil().FilterDateien.Tage.Vergleichsdatum, geaendert, erstellt, zugriff, wfd)))
        return 1;
    if (p.Dateifilterliste.AktiveBeimLesen > 0) {
        const bool m = Check_Filter_Dateien(p, name, pfad);
        if (m == (p.Profil().FilterDateien.DateiInkEx == 1)) return 1;
    }
    if (u.Paar && u.Paar->OhneDateienErsteEbene == 1 && u.Rueckrichtung == 0) {
        const auto pos = pfad.rfind('/');
        const std::string ordner = pos == std::string::npos ? "" : pfad.substr(0, pos + 1);
        if (ordner == OhneSchraegstrich(u.Paar->Quelle) + "/") return 1;
    }
    return 0;
}

bool Check_Filter_Ordner(const Laufprofil& p, const std::string& name, const std::string& pfad,
                         double erstellt, double& geaendert, const Verzeichniseintrag& wfd, double zugriff,
                         const std::string& zweiterPfad, uint32_t& attribute) {
    try {
        if (p.Profil().FilterOrdner.AttributeFiltern.Aktiv == 1) {
            if (attribute == 0) attribute = wfd.Attribute;
            const auto set = static_cast<uint32_t>(p.Profil().FilterOrdner.AttributeFiltern.Set);
            if (p.Profil().FilterOrdner.AttributeFiltern.CheckType == 0 ? (attribute & set & kOrdnerBits) != 0
                                                                        : attribute == set + kVerzeichnis)
                return true;
        }
        auto datum = [&](uint8_t wahl) {
            if (wahl != 1 && wahl != 2 && geaendert == 0) geaendert = wfd.Geaendert;
            return Datum(wahl, geaendert, erstellt, zugriff, wfd);
        };
        if (p.Profil().FilterOrdner.Zeitraum.Aktiv == 1 &&
            ZeitraumFiltert(p.Profil().FilterOrdner.Zeitraum.Art,
                            datum(p.Profil().FilterOrdner.Zeitraum.Vergleichsdatum),
                            p.Profil().FilterOrdner.Zeitraum.Datum1, p.Profil().FilterOrdner.Zeitraum.Datum2))
            return true;
        if (p.Profil().FilterOrdner.Tage.Filtern == 1 && p.OrdnerAlter.Anzahl > 0 &&
            AlterFiltert(p.Profil().FilterOrdner.Tage.FilternArt, p.OrdnerAlter.Intervall,
                         p.OrdnerAlter.Anzahl, datum(p.Profil().FilterOrdner.Tage.Vergleichsdatum)))
            return true;
        if (p.Ordnerfilterliste.AktiveBeimLesen <= 0) return false;
        const bool gk = p.Profil().FilterOrdner.OrdnerGrossKleinschreibung == 1;
        const std::string n = gk ? name : Klein(name);
        const std::string f = OhneSchraegstrich(gk ? pfad : Klein(pfad));
        const std::string z = OhneSchraegstrich(gk ? zweiterPfad : Klein(zweiterPfad));
        bool treffer = false;
        for (const auto& e : p.Ordnerfilterliste.Eintraege) {
            switch (e.Typ) {
            case FilterName:
                treffer = Gleich(n, e.Text, gk);
                break;
            case FilterNameMuster:
                treffer = Muster(n, e, gk);
                break;
            case FilterPfadMuster:
                treffer = Muster(f, e, gk);
                break;
            case FilterPfad:
                // Below the entry means below it as a folder: "/data" covers "/data/x", never "/data2".
                treffer = Gleich(f, e.Text, gk) || (!z.empty() && Gleich(z, e.Text, gk)) ||
                          (p.Profil().FilterOrdner.Unterordner == 1 && f.size() > e.Text.size() &&
                           f.compare(0, e.Text.size(), e.Text) == 0 && f[e.Text.size()] == '/');
                break;
            default:
                treffer = false;
                break;
            }
            if (treffer) break;
        }
        return treffer == (p.Profil().FilterOrdner.OrdnerInkEx == 1);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Check_Filter_Ordner", "modFilter", e, {name, pfad, zweiterPfad});
        return false;
    }
}

int64_t Alter(const std::string& intervall, double datum, double jetzt) {
    const int64_t s1 = GanzeSekunden(datum), s2 = GanzeSekunden(jetzt);
    if (intervall == "s") return s2 - s1;
    if (intervall == "n") return Abrunden(s2, 60) - Abrunden(s1, 60);
    if (intervall == "h") return Abrunden(s2, 3600) - Abrunden(s1, 3600);
    const int64_t t1 = Abrunden(s1, 86400), t2 = Abrunden(s2, 86400);
    if (intervall == "ww")
        return Abrunden(t2 - 1, 7) - Abrunden(t1 - 1, 7); // weeks begin on Sunday (serial 1)
    if (intervall == "m" || intervall == "q" || intervall == "yyyy") {
        const auto a = DateSerial::ToParts(datum), b = DateSerial::ToParts(jetzt);
        if (intervall == "yyyy") return b.year - a.year;
        if (intervall == "q") return (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3);
        return (b.year * 12 + b.month) - (a.year * 12 + a.month);
    }
    return t2 - t1;
}

} // namespace modFilter

namespace modFilterBinary {
bool LikeBinary(const std::string& text, const std::string& muster) {
    return modFilter::Like(text, muster, true).value_or(false);
}
bool EqualBinary(const std::string& a, const std::string& b) {
    return a == b;
}
} // namespace modFilterBinary

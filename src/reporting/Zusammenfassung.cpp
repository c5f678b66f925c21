#include "reporting/Zusammenfassung.h"

#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "reporting/Berichtsstand.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace modVorgang {
namespace {

int32_t Add(int64_t a, int64_t b) {
    const int64_t s = a + b;
    if (s > std::numeric_limits<int32_t>::max() || s < std::numeric_limits<int32_t>::min())
        throw std::overflow_error("Overflow");
    return static_cast<int32_t>(s);
}
int32_t Beide(const std::array<int32_t, 2>& a) {
    return Add(a[0], a[1]);
}

struct Zahlen {
    int32_t fehler, kopiert, erstellt, geloescht, gesichert, ordnerErstellt, ordnerGeloescht;
    int32_t dateikonflikte, dateiStruktur, ordnerStruktur, hardlinks;
    double bytesZiel, bytesQuelle;
};

Zahlen Profilzahlen(const modReporting::Vorgangsstatistik& s) {
    return {s.Fehleranzahl,
            Beide(s.DateienKopiert),
            Beide(s.DateienErstellt),
            Beide(s.DateienGeloescht),
            Beide(s.DateienGesichert),
            Beide(s.OrdnerErstellt),
            Beide(s.OrdnerGeloescht),
            s.Dateikonflikte,
            s.DateiStrukturkonflikte,
            s.OrdnerStrukturkonflikte,
            s.Hardlinks,
            s.BytesKopiert[1],
            s.BytesKopiert[0]};
}

Zahlen Summenzahlen(const modReporting::Vorgangsstatistik& s) {
    return {s.SummeFehler,
            s.SummeKopiert,
            s.SummeErstellt,
            s.SummeGeloescht,
            s.SummeGesichert,
            s.SummeOrdnerErstellt,
            s.SummeOrdnerGeloescht,
            s.SummeDateikonflikte,
            s.SummeDateiStrukturkonflikte,
            s.SummeOrdnerStrukturkonflikte,
            s.SummeHardlinks,
            s.SummeBytesZiel,
            s.SummeBytesQuelle};
}

void Summieren(modReporting::Vorgangsstatistik& s) {
    modReporting::Vorgangsstatistik n = s; // all or nothing: the sums change only when every addition fits
    n.SummeKopiert = Add(n.SummeKopiert, Beide(s.DateienKopiert));
    n.SummeErstellt = Add(n.SummeErstellt, Beide(s.DateienErstellt));
    n.SummeGeloescht = Add(n.SummeGeloescht, Beide(s.DateienGeloescht));
    n.SummeGesichert = Add(n.SummeGesichert, Beide(s.DateienGesichert));
    n.SummeOrdnerErstellt = Add(n.SummeOrdnerErstellt, Beide(s.OrdnerErstellt));
    n.SummeOrdnerGeloescht = Add(n.SummeOrdnerGeloescht, Beide(s.OrdnerGeloescht));
    n.SummeDateikonflikte = Add(n.SummeDateikonflikte, s.Dateikonflikte);
    n.SummeDateiStrukturkonflikte = Add(n.SummeDateiStrukturkonflikte, s.DateiStrukturkonflikte);
    n.SummeOrdnerStrukturkonflikte = Add(n.SummeOrdnerStrukturkonflikte, s.OrdnerStrukturkonflikte);
    n.SummeHardlinks = Add(n.SummeHardlinks, s.Hardlinks);
    n.SummeFehler = Add(n.SummeFehler, s.Fehleranzahl);
    n.SummeBytesQuelle += s.BytesKopiert[0];
    n.SummeBytesZiel += s.BytesKopiert[1];
    s = n;
}

void Liste(std::string& liste, int32_t n, int nr, const char* text) {
    if (n <= 0) return;
    if (!liste.empty()) liste += ", ";
    liste += TL(nr, text, n);
}

std::string Volumen(double bytes) {
    return modGlobalFunctions::FormatBytes(Ctx().Options.Dateigroesse.Format, bytes, true);
}

std::string Text(const Zahlen& z, bool profil, bool& aenderungen) {
    std::string t;
    if (z.fehler > 0) t = TL(2365, "Fehlermeldungen: %1#", z.fehler);
    const int32_t summe =
        Add(Add(Add(Add(Add(Add(Add(Add(z.kopiert, z.erstellt), z.geloescht), z.ordnerErstellt),
                            z.ordnerGeloescht),
                        z.dateikonflikte),
                    z.dateiStruktur),
                z.ordnerStruktur),
            z.hardlinks);
    aenderungen = summe != 0;
    if (summe == 0) {
        t += TL(491, "INFO: Es wurden keine Änderungen durchgeführt.");
    } else {
        std::string dateien;
        Liste(dateien, z.kopiert, 3239, "%1 kopiert");
        Liste(dateien, z.erstellt, 3240, "%1 erstellt");
        Liste(dateien, z.geloescht, 3241, "%1 gelöscht");
        Liste(dateien, z.gesichert, 3242, "%1 gesichert");
        if (profil)
            Liste(dateien, z.dateikonflikte, 3243, "%1 Dateikonflikt(e)");
        else
            Liste(dateien, z.dateikonflikte, 4087, "%1 Datumskonflikt(e)");
        Liste(dateien, z.dateiStruktur, 3244, "%1 Strukturkonflikt(e)");
        Liste(dateien, z.hardlinks, 3285, "%1 Hardlink(s)");
        if (!dateien.empty()) t += TL(3245, "Dateien: ") + dateien + "#";
        std::string ordner;
        Liste(ordner, z.ordnerErstellt, 3246, "%1 erstellt");
        Liste(ordner, z.ordnerGeloescht, 3247, "%1 gelöscht");
        Liste(ordner, z.ordnerStruktur, 3248, "%1 Strukturkonflikt(e)");
        if (!ordner.empty()) t += TL(3249, "Ordner: ") + ordner + "#";
        if (z.bytesZiel > 0)
            t += TL(489, "Datenvolumen in die Zielordner kopiert: %1#", Volumen(z.bytesZiel));
        if (z.bytesQuelle > 0)
            t += TL(490, "Datenvolumen in die Quellordner kopiert: %1#", Volumen(z.bytesQuelle));
    }
    if (!t.empty() && t.back() == '#') t.pop_back();
    return t;
}

std::vector<std::string> Zeilen(const std::string& t) {
    if (t.rfind("INFO:", 0) == 0) return {t.size() > 6 ? t.substr(6) : std::string()};
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t hash = t.find('#', start);
        out.push_back(t.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    return out;
}

void Schreiben(bool profil) {
    std::vector<std::string> zeilen;
    bool aenderungen = false;
    try {
        modReporting::Vorgangsstatistik& s = modReporting::Statistik();
        if (profil) Summieren(s);
        if (!ZusammenfassungZeilen(profil, zeilen, aenderungen)) throw std::overflow_error("Overflow");
        if (profil && aenderungen) modReporting::AenderungenErfolgt() = true;
    } catch (const std::exception& e) {
        modMain::FehlerReport(profil ? "Report_SaveInfoStatistik" : "Report_SaveInfoStatistikAllProfiles",
                              "modVorgang", e);
        return;
    }
    for (const std::string& z : zeilen)
        modMain::LogProtokoll(z, false, 0, false, profil, Protokollkategorie::Info);
}

} // namespace

bool ZusammenfassungZeilen(bool profil, std::vector<std::string>& zeilen, bool& aenderungen) {
    try {
        const modReporting::Vorgangsstatistik& s = modReporting::Statistik();
        zeilen = Zeilen(Text(profil ? Profilzahlen(s) : Summenzahlen(s), profil, aenderungen));
        return true;
    } catch (const std::overflow_error&) {
        zeilen.clear();
        return false;
    }
}

void Report_SaveInfoStatistik() {
    Schreiben(true);
}
void Report_SaveInfoStatistikAllProfiles() {
    Schreiben(false);
}

} // namespace modVorgang

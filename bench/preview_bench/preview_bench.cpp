// Times the copy preview of one folder pair of a 1:1 profile (scan of both sides and the
// comparison) and reports the rows and the actions it found. Not a test: run it through run.sh.
#include "preview/Kopiervorschau.h"

#include "platform/RunContext.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// Builds the settings and a list with a single folder pair in memory, runs the preview on them
// once and then walks the resulting report to count rows that call for an action. The exit code
// doubles as a check: 0 needs a completed comparison and no such row, so two differing folders end
// with 1 although the timings are printed.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    profiles::ProfilEinstellungen einstellungen = Laufvorgabe();
    einstellungen.Kopiermodus = 0;
    einstellungen.ZieldateiBehandeln.Art = 2;
    einstellungen.Kopierregeln.DatenImZielLoeschen = 1;
    Laufprofil profil(einstellungen);
    Ordnerpaarliste paare;
    Ordnerpaar paar;
    paar.Quelle = argv[1], paar.Ziel = argv[2];
    paare.Ordnerpaare = {paar};
    // Highest valid index, not a count: one pair gives 0.
    paare.OrdnerpaarLetzterIndex = 0;
    Vorschauumgebung u;
    // The environment holds plain pointers to these locals, so both must outlive the preview call.
    u.Profil = &profil;
    u.Paare = &paare;

    const auto start = std::chrono::steady_clock::now();
    auto& report = modVorgang::ReportLauf();
    const int32_t zeile = report.Baeume.ProfilzeileHinzufuegen("PROFIL: bench", "bench.pas");
    const Paarvorschauwerte w = modVorschau::OrdnerpaarVorschau(u, 0, zeile);
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int64_t mitAktion = 0;
    const auto& q = report.Baeume.Seite(0);
    const auto& z = report.Baeume.Seite(1);
    for (int32_t i = 0; i < q.Indexgrenze(); ++i) {
        // Skips indices without a valid row and rows whose kind was never set; both sides are read
        // at the same index.
        if (!q.Gueltig(i) || q.Zeile(i).fo == FoNichtGesetzt) continue;
        const int a = q.Zeile(i).aktion, b = z.Zeile(i).aktion;
        // A pair counts once, as soon as either side has a code outside its own idle set. 5/5 and
        // 11/12 do not count, 16/21 does, and 12/12 does too because 12 is idle on side 1 alone.
        if ((a != 1 && a != 5 && a != 11) || (b != 1 && b != 5 && b != 12)) ++mitAktion;
    }
    std::printf(
        "preview: %.3f s, source %d files %d folders, target %d files %d folders, rows %d, rows with an "
        "action %lld, errors %d\n",
        sekunden, w.ScanDateien[0], w.ScanOrdner[0], w.ScanDateien[1], w.ScanOrdner[1], q.Anzahl(),
        static_cast<long long>(mitAktion), report.Statistik.Fehlergesamt);
    return mitAktion == 0 && w.Verglichen ? 0 : 1;
}

#include "copyrun/Dateiausfuehrung.h"

#include "copyrun/Laufdienste.h"
#include "copyrun/Laufhilfen.h"
#include "copyrun/Laufkontext.h"
#include "copyrun/Laufrahmen.h"
#include "copyrun/Laufschritte.h"
#include "platform/z_API_Helper_Functions.h"
#include "preview/Report.h"
#include "referencelist/Referenzliste.h"

using kv::TL;

namespace dateiausfuehrung {

namespace {

int32_t Loeschen(Laufrahmen& rahmen, const std::string& pfad, uint8_t seite, bool ordner) {
    std::string f;
    if (ordner) {
        f = rahmen.OrdnerLoeschen(pfad, seite, false);
    } else {
        int32_t grund = 2; // deleted
        f = rahmen.DateiLoeschen(pfad, seite, true, grund);
    }
    if (!f.empty()) {
        kv::LogFehlerzeile(f);
        modVorgang::Report_AddInfoStatistik(
            seite, ordner ? ReportAktion::OrdnerFehler : ReportAktion::DateiFehler, 0, 1);
        return 1;
    }
    rahmen.Dienste().LogProfilTask(1, pfad);
    modVorgang::Report_AddInfoStatistik(
        seite, ordner ? ReportAktion::OrdnerLoeschen : ReportAktion::DateiLoeschen, 0, 1);
    return 0;
}

int32_t Kopieren(Laufrahmen& rahmen, const modVorgang::Dateiaktion& a, const Dateipaar& paar) {
    static const std::string ohneName;
    // The copier hands the replaced file to data safety only once the new content is complete.
    if (paar.AltesZielSichern) rahmen.AltesZielSichernSetzen(true);
    const int32_t fehler =
        rahmen.GelisteteDateiKopieren(paar.Eigen, paar.Gegen, paar.Groesse, paar.Name ? *paar.Name : ohneName,
                                      paar.Herkunft, paar.Gelistet, paar.IstLink);
    if (fehler > 0) {
        modVorgang::Report_AddInfoStatistik(1, ReportAktion::DateiFehler, 0, fehler);
        return fehler;
    }
    if (rahmen.Kontext().Lauf.Profil().Kopierregeln.DatenInQuelleLoeschen == 1)
        modVorgang::Report_AddInfoStatistik(0, ReportAktion::DateiLoeschen, 0, 1);
    modVorgang::Report_AddInfoStatistik(
        1, a.Neu ? ReportAktion::DateiErstellen : ReportAktion::DateiUeberschreiben,
        static_cast<double>(paar.Groesse), 1);
    return 0;
}

} // namespace

int32_t Ausfuehren(Laufrahmen& rahmen, const modVorgang::Dateiaktion& a, const Dateipaar& paar) {
    using Art = modVorgang::Dateiaktionsart;
    if (a.Sicherung == modVorgang::Dateisicherung::Vollsicherung) {
        if (!paar.Vollsatzdatei) return 0;
        uint8_t verlinkt = 0;
        laufschritte::VollsatzVerlinken(rahmen.Kontext(), *paar.Vollsatzdatei, paar.Gegen,
                                        paar.AktionZiel ? *paar.AktionZiel : verlinkt);
        return 0;
    }
    switch (a.Art) {
    case Art::Loeschen:
        return Loeschen(rahmen, paar.Eigen, paar.Seite, paar.Ordner);
    case Art::FilternGegenLoeschen:
        return Loeschen(rahmen, paar.Gegen, paar.Seite == 0 ? 1 : 0, paar.Ordner);
    case Art::Kopieren:
        return Kopieren(rahmen, a, paar);
    case Art::Nichts:
        if (paar.BeideDa)
            laufschritte::UnveraendertAngleichen(rahmen.Kontext(), paar.Eigen, paar.Gegen, paar.Ordner);
        return 0;
    default:
        return 0;
    }
}

std::vector<bool> KonfliktdateienUmbenennen(Laufrahmen& rahmen, const std::vector<Konfliktumbenennung>& dateien) {
    const auto& p = rahmen.Kontext().Lauf.Profil();
    const std::string notiz = laufschritte::UmbenennungsnotizPfad(
        Referenzliste::FilePath(p.AktuellerProfilordner, p.AktuellerProfilname));
    std::vector<laufschritte::Umbenennung> vorgemerkt;
    for (const auto& d : dateien)
        vorgemerkt.push_back({d.Von, d.Nach});
    if (dateien.size() > 1) {
        const std::string f = laufschritte::UmbenennungenVormerken(notiz, vorgemerkt);
        if (!f.empty())
            kv::LogFehlerzeile(
                TL(20301, "Die Umbenennung von '%1' konnte nicht vorgemerkt werden: %2", dateien.front().Von, f));
    }
    std::vector<bool> erledigt;
    for (const auto& d : dateien) {
        const int fehler = rahmen.Dienste().Umbenennen(d.Von, d.Nach);
        erledigt.push_back(fehler == 0);
        if (!fehler) continue;
        const std::string grund = z_API_Helper_Functions::GetAPIErrorText(
            true, z_API_Helper_Functions::WinErrorFromErrno(fehler));
        kv::LogFehlerzeile(
            d.Zielseite
                ? TL(3478, "Beim Umbenennen der Zieldatei '%1' in '%2' ist ein Fehler aufgetreten: %3", d.Von,
                     d.Nach, grund)
                : TL(3479, "Beim Umbenennen der Quelldatei '%1' in '%2' ist ein Fehler aufgetreten: %3", d.Von,
                     d.Nach, grund));
    }
    if (dateien.size() > 1) laufschritte::UmbenennungenErledigt(notiz);
    return erledigt;
}

} // namespace dateiausfuehrung

// Handing a profile's counters to the run summary, and emptying it at run and profile starts.
#include "copyrun/Profilstatistik.h"

#include "reporting/Berichtsstand.h"
#include "reporting/Zusammenfassung.h"

namespace laufschritte {

bool ProfilstatistikSchreiben(const InfoStatistik& info, int32_t hardlinks, int32_t fehler) {
    auto& st = modReporting::Statistik();
    st.DateienKopiert = info.DateienUeberschrieben;
    st.DateienErstellt = info.DateienErstellt;
    st.DateienGeloescht = info.DateienGeloescht;
    st.DateienGesichert = info.DateienGesichert;
    st.OrdnerErstellt = info.OrdnerErstellt;
    st.OrdnerGeloescht = info.OrdnerGeloescht;
    st.BytesKopiert = info.BytesKopiert;
    st.Hardlinks = hardlinks;
    st.Fehleranzahl = fehler;
    // The flag answers for this profile alone.
    modReporting::AenderungenErfolgt() = false;
    modVorgang::Report_SaveInfoStatistik();
    return modReporting::AenderungenErfolgt();
}

void ProfilstatistikZuruecksetzen() {
    modReporting::Statistik().ProfilZuruecksetzen();
}

void LaufstatistikZuruecksetzen() {
    auto& st = modReporting::Statistik();
    st.ProfilZuruecksetzen();
    st.SummenZuruecksetzen();
}

} // namespace laufschritte

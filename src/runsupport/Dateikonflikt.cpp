// The file-conflict question.
#include "runsupport/Dateikonflikt.h"

#include "platform/RunContext.h"
#include "platform/Vorgangsfenster.h"
#include "platform/Programmlog.h"

namespace modVorgang {

int AntwortDesEintrags(int eintrag, double quelldatum, double zieldatum) {
    if (eintrag >= 1 && eintrag <= 6) return eintrag - 1;
    if (eintrag == 7) return quelldatum > zieldatum ? 1 : 2;
    return -1;
}

uint8_t AskUserForAction(Laufprofil& profil, const std::string& quelle, const std::string& ziel,
                         double quelldatum, double zieldatum, int64_t quellgroesse, int64_t zielgroesse,
                         double refQuelle, double refZiel, const std::string& grund,
                         const std::string& grundText, double quellErstellt, double zielErstellt) {
    try {
        Vorgangsfenster* host = Ctx().AktuellesVorgangsfenster;
        if (!host) return 0;
        Dateikonfliktfrage frage;
        frage.Quelldatei = quelle, frage.Zieldatei = ziel;
        frage.Quelldatum = quelldatum, frage.Zieldatum = zieldatum;
        frage.QuelldatumErstellung = quellErstellt, frage.ZieldatumErstellung = zielErstellt;
        frage.Quellsize = quellgroesse, frage.Zielsize = zielgroesse;
        // Files new on both sides have no reference dates.
        const bool neu = grund == "99";
        frage.RefQuelldatum = neu ? -1 : refQuelle;
        frage.RefZieldatum = neu ? -1 : refZiel;
        frage.Grund = grundText;
        frage.TimeoutSekunden = profil.QuelleZielKopierenNachfragenTimeout == 1
                                    ? profil.QuelleZielKopierenNachfragenTimeoutSekunden
                                    : 0;
        Dateikonfliktantwort antwort = host->AskDateikonflikt(frage);
        if (antwort.Aktion < 0 || antwort.Aktion > 5) antwort.Aktion = 0;
        if (antwort.Zeitablauf && profil.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen == 1) {
            ++profil.NachfragenTimeoutZaehler;
            if (profil.NachfragenTimeoutZaehler ==
                profil.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl) {
                profil.QuelleZielKopierenNachfragen = 0;
                profil.QuelleZielBehandeln = 0;
            }
        }
        if (antwort.NichtMehrFragen) {
            profil.QuelleZielBehandeln = static_cast<uint8_t>(antwort.Aktion);
            if (antwort.Aktion == 0) profil.QuelleZielKopierenNachfragen = 0;
        }
        return static_cast<uint8_t>(antwort.Aktion);
    } catch (const std::exception& e) {
        modMain::FehlerReport("AskUserForAction", "modVorgang", e, {quelle, ziel});
        return 0;
    }
}

} // namespace modVorgang

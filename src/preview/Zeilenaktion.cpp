// The one place where a row's action becomes the code shown for it, and where a code is read
// back as an action.
#include "preview/Report.h"
#include "runsupport/Einseitentscheidung.h"

uint8_t ReportAktion::Von(Zeilenaktion aktion, int seite, bool ordner) {
    const bool quelle = seite == 0;
    switch (aktion) {
    case Zeilenaktion::Keine:
        break;
    case Zeilenaktion::Unveraendert:
        return ordner ? OrdnerOhneAktion : DateiOhneAktion;
    case Zeilenaktion::Kopieren:
        if (ordner) return quelle ? OrdnerImZielErstellen : OrdnerInQuelleErstellen;
        return quelle ? DateiNachRechts : DateiNachLinks;
    case Zeilenaktion::Erstellt:
        return ordner ? OrdnerErstellen : DateiErstellen;
    case Zeilenaktion::Ersetzt:
        return DateiUeberschreiben;
    case Zeilenaktion::Loeschen:
        return ordner ? OrdnerLoeschen : DateiLoeschen;
    case Zeilenaktion::Filtern:
        return ordner ? OrdnerFiltern : DateiFiltern;
    case Zeilenaktion::Konfliktkopie:
        return quelle ? DateikopieImZiel : DateikopieInQuelle;
    case Zeilenaktion::Konflikt:
        return Dateikonflikt;
    case Zeilenaktion::IdentischNeu:
        return IdentischNeu;
    case Zeilenaktion::Fehlt:
        return ordner ? OrdnerNichtVorhanden : DateiNichtVorhanden;
    case Zeilenaktion::Fehler:
        return ordner ? OrdnerFehler : DateiFehler;
    case Zeilenaktion::Wurzel:
        return quelle ? Quelle : Ziel;
    }
    return Keine;
}

Zeilenaktion ZeilenaktionVon(uint8_t code) {
    using namespace ReportAktion;
    switch (code) {
    case OrdnerOhneAktion:
    case DateiOhneAktion:
        return Zeilenaktion::Unveraendert;
    case OrdnerImZielErstellen:
    case OrdnerInQuelleErstellen:
    case DateiNachRechts:
    case DateiNachLinks:
        return Zeilenaktion::Kopieren;
    case OrdnerErstellen:
    case DateiErstellen:
        return Zeilenaktion::Erstellt;
    case DateiUeberschreiben:
        return Zeilenaktion::Ersetzt;
    case OrdnerLoeschen:
    case DateiLoeschen:
        return Zeilenaktion::Loeschen;
    case OrdnerFiltern:
    case DateiFiltern:
        return Zeilenaktion::Filtern;
    case DateikopieImZiel:
    case DateikopieInQuelle:
        return Zeilenaktion::Konfliktkopie;
    case Dateikonflikt:
        return Zeilenaktion::Konflikt;
    case IdentischNeu:
        return Zeilenaktion::IdentischNeu;
    case OrdnerNichtVorhanden:
    case DateiNichtVorhanden:
        return Zeilenaktion::Fehlt;
    case OrdnerFehler:
    case DateiFehler:
        return Zeilenaktion::Fehler;
    case Quelle:
    case Ziel:
        return Zeilenaktion::Wurzel;
    default:
        return Zeilenaktion::Keine;
    }
}

bool Ordnercode(uint8_t code) {
    using namespace ReportAktion;
    switch (code) {
    case OrdnerOhneAktion:
    case OrdnerLoeschen:
    case OrdnerErstellen:
    case OrdnerFiltern:
    case Quelle:
    case Ziel:
    case OrdnerFehler:
    case OrdnerImZielErstellen:
    case OrdnerInQuelleErstellen:
    case OrdnerNichtVorhanden:
        return true;
    default:
        return false;
    }
}

Konfliktaktionen KonfliktaktionenVon(modVorgang::Konfliktbehandlung behandlung) {
    using modVorgang::Konfliktbehandlung;
    switch (behandlung) {
    case Konfliktbehandlung::Offen:
        break;
    case Konfliktbehandlung::QuelleKopieren:
        return {Zeilenaktion::Kopieren, Zeilenaktion::Ersetzt};
    case Konfliktbehandlung::ZielKopieren:
        return {Zeilenaktion::Ersetzt, Zeilenaktion::Kopieren};
    case Konfliktbehandlung::Kopie:
    case Konfliktbehandlung::KopienUmbenannt:
    case Konfliktbehandlung::Umbenennen:
        return {Zeilenaktion::Konfliktkopie, Zeilenaktion::Konfliktkopie};
    }
    return {Zeilenaktion::Konflikt, Zeilenaktion::Konflikt};
}

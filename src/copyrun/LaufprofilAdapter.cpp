// The subset of the profile record that run support reads, taken from the loaded profile.
#include "copyrun/LaufprofilAdapter.h"

namespace copyrun {

namespace {
// Turns the profile's parallel lists for text, tick and type into one list of entries. The texts
// lead: with anzahl 3, two texts, one tick (true) and no types, it makes two entries, the first
// active, the second inactive, both of type 0.
Filterliste Filter(const std::vector<std::string>& texte, const std::vector<bool>& check,
                   const std::vector<int32_t>& typ, int anzahl) {
    Filterliste l;
    // Both limits are needed: the stored count may be larger than the list, and texts beyond the
    // count are not taken over.
    for (int i = 0; i < anzahl && i < static_cast<int>(texte.size()); ++i) {
        Filtereintrag e;
        e.Text = texte[i];
        // A missing tick means inactive, so a tick list that is too short switches filters off
        // rather than on.
        e.Aktiv = i < static_cast<int>(check.size()) && check[i];
        // The target field takes the type as eight bits, so a type has to stay within 0 to 255 to
        // arrive unchanged.
        e.Typ = static_cast<uint8_t>(i < static_cast<int>(typ.size()) ? typ[i] : 0);
        l.Eintraege.push_back(e);
        // Counts the active entries as they are at this moment; a later change of an entry's Aktiv
        // does not move the number.
        if (e.Aktiv) ++l.AktiveBeimLesen;
    }
    return l;
}
} // namespace

// Builds the record field by field. A setting that run support is to see must be added here too,
// else it keeps the default of Laufprofil without any message.
Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& p) {
    Laufprofil l;
    // Only the path list is checked against the count. The other source lists are indexed with the
    // same i and must be at least as long as the paths taken. Inactive folders are taken over as
    // well, with Aktiv false.
    for (int i = 0; i < p.QuellordnerAnzahl && i < static_cast<int>(p.QuellordnerPfad.size()); ++i) {
        Ordnereintrag e;
        e.Pfad = p.QuellordnerPfad[i];
        e.Aktiv = p.QuellordnerCheck[i];
        e.OhneUnterordner = p.QuellordnerOhneUnterordner[i];
        e.OhneDateienErsteEbene = p.QuellordnerOhneDateien[i];
        e.Benutzer = p.QuellordnerBenutzer[i];
        e.Passwort = p.QuellordnerPasswort[i];
        l.Quellordnerliste.push_back(e);
    }
    // Target entries get no values for OhneUnterordner and OhneDateienErsteEbene, which are taken
    // from source lists only; both stay at the defaults of Ordnereintrag.
    for (int i = 0; i < p.ZielordnerAnzahl && i < static_cast<int>(p.ZielordnerPfad.size()); ++i) {
        Ordnereintrag e;
        e.Pfad = p.ZielordnerPfad[i];
        e.Aktiv = p.ZielordnerCheck[i];
        e.Benutzer = p.ZielordnerBenutzer[i];
        e.Passwort = p.ZielordnerPasswort[i];
        l.Zielordnerliste.push_back(e);
    }
    l.Ordner1zu1Modus = p.Ordner1zu1Modus;
    l.QuelleImZielErstellen = p.QuelleImZielErstellen;
    l.QuelleImZielErstellenWie = p.QuelleImZielErstellenWie;
    l.QuelleImZielErstellenInklusiveLW = p.QuelleImZielErstellenInklusiveLW;
    l.Dateiberechtigungen = p.Dateiberechtigungen;
    l.DateiberechtigungenNeuanlegen = p.DateiberechtigungenNeuanlegen;
    l.SicherungDifferenziellHardlink = p.SicherungDifferenziellHardlink;
    l.ZieldateiBehandeln = p.ZieldateiBehandeln;
    l.Zeitdifferenz = p.Zeitdifferenz;
    l.ZeitdifferenzSekunden = p.ZeitdifferenzSekunden;
    l.ZeitunterschiedIgnorieren = p.ZeitunterschiedIgnorieren;
    l.ZeitunterschiedIgnorierenZeit = p.ZeitunterschiedIgnorierenZeit;
    l.ZieldateiBehandelnZusatzoptionAktiv = p.ZieldateiBehandelnZusatzoptionAktiv;
    l.ZieldateiBehandelnZusatzoptionArt = p.ZieldateiBehandelnZusatzoptionArt;
    l.Kopierregel_BinaervergleichMethode = p.Kopierregel_BinaervergleichMethode;
    l.KopierroutineCbytes = p.KopierroutineCbytes;
    l.KopierroutineCpause = p.KopierroutineCpause;
    l.KeineAktionenReportfenster = p.KeineAktionenReportfenster;
    // Files and folders go through the same helper, so the rules for short lists hold for both,
    // and each list has its own count of active entries.
    l.Dateifilterliste = Filter(p.FilterDateienText, p.FilterDateienCheck, p.FilterDateienTyp, p.FilterDateienAnzahl);
    l.Ordnerfilterliste = Filter(p.FilterOrdnerText, p.FilterOrdnerCheck, p.FilterOrdnerTyp, p.FilterOrdnerAnzahl);
    l.OrdnerfilterAktiv = p.OrdnerfilterAktiv;
    l.DateiPlatzhalter = p.DateiPlatzhalter;
    l.OrdnerPlatzhalter = p.OrdnerPlatzhalter;
    l.DateiGrossKleinschreibung = p.DateiGrossKleinschreibung;
    l.OrdnerGrossKleinschreibung = p.OrdnerGrossKleinschreibung;
    l.DateiInkEx = p.DateiInkEx;
    l.OrdnerInkEx = p.OrdnerInkEx;
    l.Unterordner = p.Unterordner;
    l.OrdnerScannen = p.OrdnerScannen;
    l.OrdnerZielAnwenden = p.OrdnerZielAnwenden;
    l.AttributeFiltern = p.AttributeFiltern;
    l.AttributeFilternOrdner = p.AttributeFilternOrdner;
    // The set is carried on as an unsigned 32-bit value, which keeps the bit pattern: -1 becomes
    // 4294967295.
    l.AttributeFilternSet = static_cast<uint32_t>(p.AttributeFilternSet);
    l.AttributeFilternSetOrdner = static_cast<uint32_t>(p.AttributeFilternSetOrdner);
    l.AttributeFilternCheckType = p.AttributeFilternCheckType;
    l.AttributeFilternOrdnerCheckType = p.AttributeFilternOrdnerCheckType;
    l.Zeitraum = p.Zeitraum;
    l.OrdnerZeitraum = p.OrdnerZeitraum;
    l.ZeitraumArt = p.ZeitraumArt;
    l.OrdnerZeitraumArt = p.OrdnerZeitraumArt;
    l.ZeitraumDatum1 = p.ZeitraumDatum1;
    l.ZeitraumDatum2 = p.ZeitraumDatum2;
    l.OrdnerZeitraumDatum1 = p.OrdnerZeitraumDatum1;
    l.OrdnerZeitraumDatum2 = p.OrdnerZeitraumDatum2;
    l.ZeitraumVergleichsdatum = p.ZeitraumVergleichsdatum;
    l.OrdnerZeitraumVergleichsdatum = p.OrdnerZeitraumVergleichsdatum;
    l.TageFiltern = p.TageFiltern;
    l.OrdnerTageFiltern = p.OrdnerTageFiltern;
    l.TageAnzahl = p.TageAnzahl;
    l.OrdnerTageAnzahl = p.OrdnerTageAnzahl;
    l.TageFilternArt = p.TageFilternArt;
    l.OrdnerTageFilternArt = p.OrdnerTageFilternArt;
    l.TageFilternZeitart = p.TageFilternZeitart;
    l.OrdnerTageFilternZeitart = p.OrdnerTageFilternZeitart;
    // An empty interval must not overwrite the default that Laufprofil brings along; the folder
    // interval below follows the same rule.
    if (!p.TageFilternIntervall.empty()) l.TageFilternIntervall = p.TageFilternIntervall;
    if (!p.OrdnerTageFilternIntervall.empty()) l.OrdnerTageFilternIntervall = p.OrdnerTageFilternIntervall;
    l.TageVergleichsdatum = p.TageVergleichsdatum;
    l.OrdnerTageVergleichsdatum = p.OrdnerTageVergleichsdatum;
    l.DateigroesseFiltern = p.DateigroesseFiltern;
    l.DateigroesseArt = p.DateigroesseArt;
    l.Dateigroesse = p.Dateigroesse;
    l.DateiArchivKopieren = p.DateiArchivKopieren;
    l.DateiArchivKopierenFiltern = p.DateiArchivKopierenFiltern;
    return l;
}

} // namespace copyrun

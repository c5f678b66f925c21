// The run-support view of the profile record.
#include "runsupport/LaufprofilAus.h"

#include "reporting/Berichtsstand.h"
#include "reporting/ProfilLog.h"

#include <algorithm>

namespace {

template <typename T> T Am(const std::vector<T>& v, size_t i, T vorgabe = T{}) {
    return i < v.size() ? v[i] : vorgabe;
}

size_t Anzahl(int16_t anzahl, size_t groesse) {
    return std::min(static_cast<size_t>(std::max<int16_t>(anzahl, 0)), groesse);
}

Filterliste Filter(const std::vector<std::string>& text, const std::vector<bool>& check,
                   const std::vector<int32_t>& typ, int16_t anzahl, int16_t aktiv) {
    Filterliste l;
    for (size_t i = 0; i < Anzahl(anzahl, text.size()); ++i)
        l.Eintraege.push_back({text[i], Am(check, i, false), static_cast<uint8_t>(Am(typ, i)), false});
    l.AktiveBeimLesen = aktiv;
    return l;
}

} // namespace

Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& p) {
    Laufprofil l;
    for (size_t i = 0; i < Anzahl(p.QuellordnerAnzahl, p.QuellordnerPfad.size()); ++i)
        l.Quellordnerliste.push_back({p.QuellordnerPfad[i], Am(p.QuellordnerCheck, i, false),
                                      Am(p.QuellordnerOhneUnterordner, i), Am(p.QuellordnerOhneDateien, i),
                                      Am(p.QuellordnerBenutzer, i), Am(p.QuellordnerPasswort, i),
                                      Am(p.QuellordnerVerbunden, i)});
    for (size_t i = 0; i < Anzahl(p.ZielordnerAnzahl, p.ZielordnerPfad.size()); ++i)
        l.Zielordnerliste.push_back({p.ZielordnerPfad[i], Am(p.ZielordnerCheck, i, false), 0, 0,
                                     Am(p.ZielordnerBenutzer, i), Am(p.ZielordnerPasswort, i),
                                     Am(p.ZielordnerVerbunden, i)});
#define F(name) l.name = p.name
    F(Ordner1zu1Modus), F(QuelleImZielErstellen), F(QuelleImZielErstellenWie),
        F(QuelleImZielErstellenInklusiveLW);
    F(Dateiberechtigungen), F(DateiberechtigungenNeuanlegen), F(SicherungDifferenziellHardlink);
    F(ZieldateiBehandeln), F(Zeitdifferenz), F(ZeitdifferenzSekunden), F(ZeitunterschiedIgnorieren);
    F(ZeitunterschiedIgnorierenZeit), F(ZieldateiBehandelnZusatzoptionAktiv),
        F(ZieldateiBehandelnZusatzoptionArt);
    F(Kopierregel_BinaervergleichMethode), F(KopierroutineCbytes), F(KopierroutineCpause);
    F(KeineAktionenReportfenster);
    l.Dateifilterliste = Filter(p.FilterDateienText, p.FilterDateienCheck, p.FilterDateienTyp,
                                p.FilterDateienAnzahl, p.FilterDateienAktiv);
    l.Ordnerfilterliste = Filter(p.FilterOrdnerText, p.FilterOrdnerCheck, p.FilterOrdnerTyp,
                                 p.FilterOrdnerAnzahl, p.FilterOrdnerAktiv);
    F(OrdnerfilterAktiv), F(DateiPlatzhalter), F(OrdnerPlatzhalter), F(DateiGrossKleinschreibung);
    F(OrdnerGrossKleinschreibung), F(DateiInkEx), F(OrdnerInkEx), F(Unterordner), F(OrdnerScannen);
    F(OrdnerZielAnwenden), F(AttributeFiltern), F(AttributeFilternOrdner), F(AttributeFilternCheckType);
    F(AttributeFilternOrdnerCheckType);
    l.AttributeFilternSet = static_cast<uint32_t>(p.AttributeFilternSet);
    l.AttributeFilternSetOrdner = static_cast<uint32_t>(p.AttributeFilternSetOrdner);
    F(Zeitraum), F(OrdnerZeitraum), F(ZeitraumArt), F(OrdnerZeitraumArt), F(ZeitraumDatum1),
        F(ZeitraumDatum2);
    F(OrdnerZeitraumDatum1), F(OrdnerZeitraumDatum2), F(ZeitraumVergleichsdatum),
        F(OrdnerZeitraumVergleichsdatum);
    F(TageFiltern), F(OrdnerTageFiltern), F(TageAnzahl), F(OrdnerTageAnzahl), F(TageFilternArt);
    F(OrdnerTageFilternArt), F(TageFilternZeitart), F(OrdnerTageFilternZeitart);
    if (!p.TageFilternIntervall.empty()) l.TageFilternIntervall = p.TageFilternIntervall;
    if (!p.OrdnerTageFilternIntervall.empty()) l.OrdnerTageFilternIntervall = p.OrdnerTageFilternIntervall;
    F(TageVergleichsdatum), F(OrdnerTageVergleichsdatum), F(DateigroesseFiltern), F(DateigroesseArt);
    F(Dateigroesse), F(DateiArchivKopieren), F(DateiArchivKopierenFiltern);

    F(Kopiermodus), F(NichtvorhandeneDatenKopieren), F(KeineLeerenOrdnerErstellen), F(DatenImZielLoeschen);
    F(DatenImZielLoeschenWelche), F(GefilterteDatenImZielLoeschen), F(GefilterteDatenImZielLoeschenWelche);
    F(DateiZippen), F(NTFSabzweigungspunkte), F(DatumUbertragenOrdner), F(SicherungNurBeiArchivAttr);
    F(ZipSichern), F(SicherungOrdner), F(OrdnerProQuelleNeuErstellen), F(SicherungsordnerReihenfolge);
    F(SicherungDifferenziell), F(SicherungDifferenziellPfad);
    F(DateiDatumskonflikt), F(SyncGroesseCheck), F(SyncInhaltCheck), F(QuelleZielBehandeln);
    F(Strukturkonflikt), F(GegenueberLoeschen), F(GegenueberLoeschenWO), F(OrdnerGegenueberLoeschen);
    F(OrdnerGegenueberLoeschenWO), F(MasterDatenLoeschen), F(Master), F(MasterDateiOrdner);
    F(QuelleZielKopierenNachfragen), F(QuelleZielKopierenNachfragenWann),
        F(QuelleZielKopierenNachfragenTimeout);
    F(QuelleZielKopierenNachfragenTimeoutSekunden), F(KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen);
    F(KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl), F(NachfragenTimeoutZaehler);
    F(QuelleZielUeberpruefen), F(QuelleZielUeberpruefenBeimProfilstart), F(QuelleZielQUeberpruefen);
    F(QuelleZielZUeberpruefen), F(QZVersuche), F(QZZeitabstand), F(FreienSpeicherplatzErmitteln);
    F(DatenLoeschen), F(Backupordner), F(BackupordnerLogin), F(BackupordnerPW), F(BackupordnerVerbunden);
    F(Profil), F(Tolvane), F(Timer), F(Kzeile), F(Vorschau);
#undef F
    l.Profilname = p.AktuellerProfilname;
    return l;
}

void ProfilLogZuordnen(const profiles::ProfilEinstellungen& p) {
    auto& r = modReporting::Profil();
    r.Logdatei = p.Logdatei;
    r.LoeschenInLog = p.LoeschenInLog;
    r.KopierenInLog = p.KopierenInLog;
    r.FilterInLog = p.FilterInLog;
    r.BackupInLog = p.BackupInLog;
    r.LogStrukturkonflikt = p.LogStrukturkonflikt;
    r.LogDateidatumskonflikt = p.LogDateidatumskonflikt;
    r.LogKopieren = p.LogKopieren;
    r.LogTempOrdner = p.LogTempOrdner;
    r.Email_Versenden = p.Email_Versenden;
    r.Email_Aktionen_Versenden = p.Email_Aktionen_Versenden;
    r.Fortschrittsanzeige = p.Fortschrittsanzeige;
    r.AktuellerProfilordner = p.AktuellerProfilordner;
    r.ProfilMailLogDatei = p.EmailTempLogdatei;
}

void ProfilLogOeffnen(profiles::ProfilEinstellungen& p) {
    ProfilLogZuordnen(p);
    modVorgang::Init_ProfilLog();
    const auto& r = modReporting::Profil();
    p.TempProfilLogdatei = r.TempProfilLogDatei;
    p.TempKopierLogdatei = r.TempKopierLogDatei;
}

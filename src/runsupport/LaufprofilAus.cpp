// The run-support view of the profile record: the record and what a run derives from it.
#include "runsupport/LaufprofilAus.h"

#include "profiles/ProfilDatei.h"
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

const profiles::ProfilEinstellungen& Laufvorgabe() {
    // A run without a profile holds the options of an empty profile file.
    static const profiles::ProfilEinstellungen vorgabe = profiles::Profilvorgabe();
    return vorgabe;
}

Altersgrenze AltersgrenzeAus(int32_t anzahl, const std::string& intervall) {
    return {anzahl, intervall.empty() ? std::string("d") : intervall};
}

Laufprofil LaufprofilAus(const profiles::ProfilEinstellungen& p) {
    Laufprofil l(p);
    l.DateiAlter = AltersgrenzeAus(p.TageAnzahl, p.TageFilternIntervall);
    l.OrdnerAlter = AltersgrenzeAus(p.OrdnerTageAnzahl, p.OrdnerTageFilternIntervall);
    for (size_t i = 0; i < Anzahl(p.QuellordnerAnzahl, p.QuellordnerPfad.size()); ++i)
        l.Quellordnerliste.push_back({p.QuellordnerPfad[i], Am(p.QuellordnerCheck, i, false),
                                      Am(p.QuellordnerOhneUnterordner, i), Am(p.QuellordnerOhneDateien, i),
                                      Am(p.QuellordnerBenutzer, i), Am(p.QuellordnerPasswort, i),
                                      Am(p.QuellordnerVerbunden, i)});
    for (size_t i = 0; i < Anzahl(p.ZielordnerAnzahl, p.ZielordnerPfad.size()); ++i)
        l.Zielordnerliste.push_back({p.ZielordnerPfad[i], Am(p.ZielordnerCheck, i, false), 0, 0,
                                     Am(p.ZielordnerBenutzer, i), Am(p.ZielordnerPasswort, i),
                                     Am(p.ZielordnerVerbunden, i)});
    l.Dateifilterliste = Filter(p.FilterDateienText, p.FilterDateienCheck, p.FilterDateienTyp,
                                p.FilterDateienAnzahl, p.FilterDateienAktiv);
    l.Ordnerfilterliste = Filter(p.FilterOrdnerText, p.FilterOrdnerCheck, p.FilterOrdnerTyp,
                                 p.FilterOrdnerAnzahl, p.FilterOrdnerAktiv);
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

void ProfilLogOeffnen(const profiles::ProfilEinstellungen& p) {
    ProfilLogZuordnen(p);
    modVorgang::Init_ProfilLog();
}

// The copy run's walk, its deletion walk: the entries only the other side holds, deleted where
// the profile deletes them.
#include "copyrun/Abgleich_intern.h"

SyncErgebnis Abgleich::Sync_Loeschen(const std::string& ordner, int32_t zielzeile) {
    SyncErgebnis erg;
    std::string name;
    try {
        const auto& p = k_.Lauf.Profil();
        const std::string gegen = z_Filesystem::xWithTrailingSlash(
            k_.AktuellerZielordner + ordner.substr(k_.AktuellerQuellordner.size()));
        // The walked folder's path as the counterpart of `gegen` (source paths of its entries).
        const std::string quellordner = k_.AktuellerQuellordner + gegen.substr(k_.AktuellerZielordner.size());
        // The counterpart's listing: the walk's own where it has one (removed entries keep an empty
        // name there), else listed here.
        const bool ausBlick = blick_ && blick_->gueltig;
        std::vector<Eintrag> eigene;
        if (ausBlick) {
            if (blick_->gegen.empty()) return erg; // nothing there, or no folder at all
        } else {
            if (!IstOrdner(gegen)) return erg;
            if (!Auflisten(gegen, eigene)) return erg;
        }
        const std::vector<Eintrag>& liste = ausBlick ? blick_->gegen : eigene;
        kv::Host().SetVorgangInfo(10, z_Filesystem::xNoTrailingSlash(gegen));
        // Nothing is done below a counterpart that is no folder (any more): looked at before the
        // first entry that is acted on.
        int gegenOrdner = ausBlick ? -1 : 1;
        auto gegenDa = [&] {
            if (gegenOrdner < 0) gegenOrdner = IstOrdner(gegen) ? 1 : 0;
            return gegenOrdner == 1;
        };
        auto quelleHat = [&](const std::string& n, bool ordner) {
            // Kept listings may be old by now: what they miss is looked for again.
            if (!ausBlick || (blick_->ausAblage && blick_->Quelle(n) < 0)) {
                // Only an entry that is certainly not there counts as missing.
                const std::string pfad = quellordner + n;
                struct stat st {};
                if (z_Baum::Lstat(pfad, st) != 0) return errno != ENOENT && errno != ENOTDIR;
                if (S_ISLNK(st.st_mode)) return ordner ? IstOrdner(pfad) : true;
                return ordner == S_ISDIR(st.st_mode);
            }
            const int art = blick_->Quelle(n);
            if (art < 0) return false;
            if (ordner) return art == 1;
            // A link may stand for either; it always counts as a counterpart.
            struct stat st {};
            return art == 0 || (z_Baum::Lstat((quellordner + n), st) == 0 && S_ISLNK(st.st_mode));
        };
        std::vector<std::string> geloescht;
        const bool flach =
            p.Kopierregeln.DateiInZielKopierenOhneUntVerz == 1 && gegen == k_.AktuellerZielordner;
        if (flach && !flachNamenGesammelt_) FlachNamenSammeln();
        const Ordnerpaar* paar = k_.FilterUmgebung.Paar;
        const auto& o = Ctx().Options;
        for (size_t i = 0; i < liste.size(); ++i) {
            const Eintrag& e = liste[i];
            if (e.name.empty()) continue;
            name = e.name;
            PauseProEintrag();
            const bool istOrdner = S_ISDIR(e.st.st_mode);
            Aktualisierungspruefung();
            if ((o.KopiervorgangAnhalten == 1 && kv::Fehleranzahl() >= o.AnzahlFehler) || kv::Status() > 1)
                return erg;
            if (kv::Status() == 1) modVorgang::Pause();
            uint8_t code = ReportAktion::Keine;
            if (istOrdner) {
                if (Ausgenommen(name, true) && gegen == k_.AktuellerZielordner) continue;
                if (quelleHat(name, true)) continue;
                if (p.Kopierregeln.DatenImZielLoeschenWelche != 0 &&
                    p.Kopierregeln.DatenImZielLoeschenWelche != 2)
                    continue;
                // With the subfolders left out of the pair, the other side's folders are no
                // business of this pair either.
                if (paar && paar->OhneUnterordner) continue;
                if (!gegenDa()) return erg;
                const std::string eintrag = gegen + name;
                bool gefiltert = false;
                if (p.FilterOrdner.OrdnerZielAnwenden == 1 && k_.FilterAktiv) {
                    double g = 0;
                    uint32_t attr = 0x10;
                    gefiltert = modFilter::Check_Filter_Ordner(k_.Lauf, name, eintrag, 0, g, {}, 0, "", attr);
                }
                if (gefiltert) {
                    code = ReportAktion::OrdnerFiltern;
                    rahmen_.Dienste().LogProfilTask(3, eintrag);
                } else {
                    if (!WurzelVorhanden(k_.AktuellerQuellordner)) return erg;
                    code = ReportAktion::OrdnerFehler;
                    if (OrdnerAusfuehren(kOrdnerLoeschen, eintrag, eintrag, 1) == 0)
                        code = ReportAktion::OrdnerLoeschen, geloescht.push_back(name);
                    erg.AktionZiel = 1;
                }
                if (gefiltert) modVorgang::Report_AddInfoStatistik(1, code, 0, 1);
                Zeile(1, zielzeile, false, eintrag, name, code);
            } else {
                if (Ausgenommen(name, false)) {
                    // What an interrupted copy left behind is no data of anyone's; a copy still
                    // running elsewhere keeps its file.
                    if (Liegengeblieben(gegen, e, laufbeginn_) && gegenDa()) z_Baum::Unlink((gegen + name));
                    continue;
                }
                if (p.Kopierregeln.DatenImZielLoeschenWelche != 0 &&
                    p.Kopierregeln.DatenImZielLoeschenWelche != 1)
                    continue;
                if (Sonderdatei(e.st)) {
                    if (!gegenDa()) return erg;
                    SonderdateiUebergehen(gegen + name);
                    continue;
                }
                if (paar && paar->OhneDateienErsteEbene && gegen == k_.AktuellerZielordner) continue;
                // A zipped copy's counterpart is the file without ".zip".
                std::string ohneZip;
                if (p.DateiZippen.Aktiv == 1 && name.size() > 4 &&
                    name.compare(name.size() - 4, 4, ".zip") == 0)
                    ohneZip = name.substr(0, name.size() - 4);
                const std::string& gegenname = ohneZip.empty() ? name : ohneZip;
                if (quelleHat(gegenname, false)) continue;
                if (flach && (flachUnvollstaendig_ || flachNamen_.count(gegenname))) continue;
                if (!gegenDa()) return erg;
                const std::string eintrag = gegen + name;
                const double datum = Datum(e.st.st_mtim);
                uint32_t attr = 0;
                Verzeichniseintrag wfd;
                wfd.Geaendert = datum;
                const bool gefiltert = k_.FilterAktiv && modFilter::Check_Filter_Datei(
                                                             k_.Lauf, k_.FilterUmgebung, eintrag, name, datum,
                                                             e.st.st_size, datum, wfd, 0, attr) != 0;
                if (gefiltert) {
                    code = ReportAktion::DateiFiltern;
                    rahmen_.Dienste().LogProfilTask(3, eintrag);
                } else {
                    if (!WurzelVorhanden(k_.AktuellerQuellordner)) return erg;
                    // The file of the other side is the walked one here: it goes on its own side.
                    code = ReportAktion::DateiFehler;
                    if (dateiausfuehrung::Ausfuehren(rahmen_, kDateiLoeschen, {eintrag, eintrag, 1}) == 0) {
                        code = ReportAktion::DateiLoeschen;
                        geloescht.push_back(name);
                        if (const long pos = Laufliste().Find(eintrag)) Laufliste().Remove(pos);
                    }
                    erg.AktionZiel = 1;
                }
                if (gefiltert) modVorgang::Report_AddInfoStatistik(1, code, 0, 1);
                Zeile(1, zielzeile, true, eintrag, name, code);
            }
        }
        if (ausBlick)
            for (const auto& n : geloescht)
                blick_->GegenEntfernen(n);
    } catch (const std::exception& ex) {
        modMain::FehlerReport("Sync_Loeschen", "frmKV", ex, {ordner, name});
    }
    return erg;
}

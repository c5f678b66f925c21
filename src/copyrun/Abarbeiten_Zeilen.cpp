// Carrying out a copy preview: the report execution walk, the row executors for folders and
// files, and the conflicts and unchanged entries the walk works itself.
#include "copyrun/Abarbeiten_intern.h"
#include "copyrun/Dateiausfuehrung.h"
#include "copyrun/Konfliktschritte.h"
#include "copyrun/Laufschritte.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"
#include "platform/z_API_Helper_Functions.h"
#include "preview/Vorschaulauf.h"
#include "profiles/Kopiermodus.h"
#include "runsupport/Dateikonflikt.h"
#include "runsupport/Einseitentscheidung.h"
#include "runsupport/Erreichbarkeit.h"
#include "runsupport/Zielnamen.h"
#include "reporting/Berichtsstand.h"
#include "runsupport/ExterneAktionen.h"
#include "snapshotclient/Snapshotquelle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

using kv::TL;

namespace modAbarbeiten {

namespace {

constexpr double kOrdnerdatum = 37722;
// The action a row's deletion of a file or folder maps to.
constexpr modVorgang::Dateiaktion kDateiLoeschen{modVorgang::Dateiaktionsart::Loeschen,
                                                 modVorgang::Aktionsrichtung::EigeneSeite};
// An entry both sides hold that nothing replaces.
constexpr modVorgang::Dateiaktion kUnveraendert{};
// The reasons of a row whose entry goes because the other side deleted it since the last
// synchronisation (a file, a folder).
const DateiInfoCode kGegenueberGeloescht =
    DateiInfoCode::Einzel(modVorgang::Loeschgrund(modVorgang::Einseitloeschung::Gegenueber));
const DateiInfoCode kOrdnerGegenueberGeloescht = DateiInfoCode::Einzel(3);

bool Existiert(const std::string& pfad) {
    struct stat st {};
    return z_Baum::Lstat(pfad, st) == 0;
}

void Zaehlen(int seite, int code, double menge, int32_t anzahl) {
    modVorgang::Report_AddInfoStatistik(seite, code, menge, anzahl);
}

// Whether a side's row of a row pair stands for an entry that is there: a row of a name its side
// lacks (shown only, or to be created there) is none.
bool Vorhanden(const Report& baeume, int seite, int32_t zeile) {
    if (!baeume.Seite(seite).Gueltig(zeile)) return false;
    const Zeilenaktion a = baeume.Seite(seite).Zeile(zeile).Aktion();
    return a != Zeilenaktion::Fehlt && a != Zeilenaktion::Erstellt;
}

// Whether the progress counts a side's entry: as a direct run counts the entries of its walks, the
// source's, and in a two-way mode the target's too.
bool Gezaehlt(bool zweiweg, const Report& baeume, int seite, int32_t zeile) {
    return (seite == 0 || zweiweg) && Vorhanden(baeume, seite, zeile);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared helpers

void Abarbeitung::Markieren(int seite, int32_t zeile, Zeilenaktion aktion) {
    if (!Baeume().Seite(seite).Gueltig(zeile)) return;
    auto& z = Z(seite, zeile);
    z.SetAktion(seite, aktion);
    z.bild = z.aktion;
}

void Abarbeitung::Fehlertext(const std::string& fehler) {
    // The local folder of a network location in the text is named by the location.
    const std::string text = modVorgang::AngezeigterText(fehler);
    z_MainInit::LogFehler(text, true, true);
    modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
}

Referenzliste* Abarbeitung::Liste() {
    return modVorschaulauf::Zustand().Listen.Aktuelle();
}

bool Abarbeitung::DateiListe() const {
    const auto& p = kv_.Kontext().Lauf.Profil();
    return p.Strukturkonflikt.GegenueberLoeschen == 1 || p.Dateikonflikt.DateiDatumskonflikt == 1;
}

bool Abarbeitung::Stopp() const {
    const auto& c = Ctx();
    return (c.Options.KopiervorgangAnhalten == 1 && kv_.Fehleranzahl() >= c.Options.AnzahlFehler) ||
           c.Vorgangsstatus.load() > 1;
}

void Abarbeitung::Refresh() {
    auto& c = Ctx();
    auto& h = kv::Host();
    const double jetzt = kv::Jetzt();
    if (jetzt <= kv_.Kontext().NaechsteAktualisierung) return;
    kv_.Kontext().FortschrittImFenstertitel = h.FortschrittImFenstertitel();
    if (kv_.Kontext().FortschrittImFenstertitel) {
        const int64_t prozent = kv_.Kontext().ReportXFilesize.Gesamt > 0
                                    ? kv_.Kontext().BytesErledigt * 100 / kv_.Kontext().ReportXFilesize.Gesamt
                                    : 0;
        h.SetCaption(std::to_string(kv_.Kontext().ProfilNummer) + "/" +
                     std::to_string(kv_.Kontext().ProfilAnzahl) + "  " + std::to_string(paarindex_ + 1) +
                     "/" + std::to_string(paaranzahl_) + "  " + std::to_string(prozent) + "%");
    } else {
        FortschrittSpiegeln();
        modVorgang::Show_Fortschritt_Dauer_All();
        modVorgang::Show_Fortschritt_Ordnerpaar(0);
    }
    h.DoEvents();
    kv_.Kontext().NaechsteAktualisierung = jetzt + c.AktualisierungsIntervall;
}

void Abarbeitung::FortschrittSpiegeln() {
    kv_.FortschrittSpiegeln();
}

void Abarbeitung::SnapshotFreigeben() {
    Snapshotquelle* s = kv_.AktuelleSnapshotquelle();
    if (!s) return;
    try {
        s->Init_VSS_Ende();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_VSS_Ende", "frmKV", e);
    }
}

int32_t Abarbeitung::GetFolderCount(int32_t zeile) {
    int32_t n = 0;
    auto& s = Baeume().Seite(0);
    for (int32_t r = zeile; s.Gueltig(r); r = s.Zeile(r).naechster)
        if (s.Zeile(r).fo == FoOrdner) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// The walk

bool Abarbeitung::Aktionen(int32_t zeile) {
    bool ergebnis = false;
    auto& c = Ctx();
    const auto& p = kv_.Kontext().Lauf.Profil();
    const bool zweiweg = profiles::Zweiweg(p);
    auto& baeume = Baeume();
    auto& q = baeume.Seite(0);
    auto& t = baeume.Seite(1);
    try {
        if (!q.Gueltig(zeile) || q.Zeile(zeile).ersterKind < 0) return false;
        kv::Host().SetVorgangInfo(10, Pfad(0, zeile, false));
        int32_t sz = q.Zeile(zeile).ersterKind;
        // Names a side cannot hold, and names that differ only in letter case on a side that
        // folds case, are neither copied nor deleted (the preview left them out, the volume may be
        // another).
        modVorgang::Zielnamenregel gruppen(kv_.Kontext().NamenFalten, kv_.Kontext().NamenBeschraenkt);
        if (kv_.Kontext().NamenFalten)
            for (int32_t k = sz; k >= 0; k = q.Zeile(k).naechster)
                for (int s = 0; s < 2; ++s)
                    if (baeume.Seite(s).Gueltig(k))
                        gruppen.Hinzufuegen(Z(s, k).text, s == 0 ? modVorgang::Walked : modVorgang::Opposite);
        while (sz >= 0) {
            if (gruppen.Moeglich() &&
                (gruppen.Ausgelassen(Z(0, sz).text) || (t.Gueltig(sz) && gruppen.Ausgelassen(Z(1, sz).text)))) {
                const int seite = gruppen.Ausgelassen(Z(0, sz).text) ? 0 : 1;
                const auto& z = Z(seite, sz);
                Fehlertext(gruppen.Meldung(Pfad(seite, sz, false), z.text));
                Zaehlen(0, z.fo == FoOrdner ? ReportAktion::OrdnerFehler : ReportAktion::DateiFehler, 0, 1);
                kv_.Kontext().EintraegeErledigt +=
                    Gezaehlt(zweiweg, baeume, 0, sz) + Gezaehlt(zweiweg, baeume, 1, sz);
                sz = q.Zeile(sz).naechster;
                continue;
            }
            Paarergebnis ergebnisPaar = Paarergebnis::Nichts;
            bool entfernen = false;
            const int32_t tz = sz; // partners share the index
            // Each side's entry counts as it is reached (the actions below change the rows).
            const bool zielZaehlt = Gezaehlt(zweiweg, baeume, 1, sz);
            kv_.Kontext().EintraegeErledigt += Gezaehlt(zweiweg, baeume, 0, sz);
            Refresh();
            if (Stopp()) return ergebnis;
            if (c.Vorgangsstatus.load() == 1) modVorgang::Pause();
            // A conflict the preview met is one the run meets: logged whatever settles it.
            if (Z(0, sz).fo == FoDatei &&
                (Z(0, sz).info.IstKonflikt() || Z(0, sz).Aktion() == Zeilenaktion::Konflikt))
                kv_.Dienste().LogProfilTask(7, Pfad(0, sz) + " <--> " + Pfad(1, sz));

            for (uint8_t seite = 0; seite < 2; ++seite) {
                if (seite == 1) kv_.Kontext().EintraegeErledigt += zielZaehlt;
                if (!baeume.Seite(seite).Gueltig(sz)) continue;
                if (q.Zeile(sz).fo == FoDatei) kv_.Kontext().BytesErledigt += Z(seite, sz).size;
                if (!Schritt(seite, sz, ergebnisPaar, ergebnis)) return ergebnis;
            }

            const bool hatKinder = q.Gueltig(sz) && q.Zeile(sz).ersterKind >= 0;
            if (!hatKinder) {
                if (p.Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle == 1 && Z(0, sz).fo == FoOrdner &&
                    Z(0, sz).Aktion() != Zeilenaktion::Fehlt && Z(0, sz).Aktion() != Zeilenaktion::Filtern)
                    entfernen = true;
            } else if (ergebnisPaar == Paarergebnis::Verworfen) {
                baeume.KinderEntfernen(sz);
            } else {
                const bool verschoben = Aktionen(sz);
                if (verschoben) {
                    if (p.Kopierregeln.DatenVerschiebenOrdnerLoeschen == 1) entfernen = true;
                } else {
                    // A folder made on the other side takes the date of its original.
                    const Zeilenaktion a = Z(0, sz).Aktion();
                    if (p.Zip.Sichern != 1 && p.Ordneroptionen.DatumUbertragenOrdner == 1 &&
                        (a == Zeilenaktion::Kopieren || a == Zeilenaktion::Erstellt)) {
                        const bool zumZiel = a == Zeilenaktion::Kopieren;
                        const std::string von = Pfad(zumZiel ? 0 : 1, sz, false);
                        const std::string nach = Pfad(zumZiel ? 1 : 0, sz, false);
                        const std::string e = z_Filesystem::xCopyFileDate_W(von, nach);
                        if (!e.empty())
                            Fehlertext(TL(2995,
                                          "Es ist ein Fehler beim Übertragen des Ordnerdatums aufgetreten: "
                                          "%1 (%2 -> %3)",
                                          e, von, nach));
                    }
                    if (p.Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle == 1) entfernen = true;
                }
                kv::Host().SetVorgangInfo(10, Pfad(0, zeile, false));
            }

            if (entfernen) {
                const std::string pfad = Pfad(0, sz);
                if (z_Filesystem::xExistFolder_W(pfad) && z_Filesystem::xDirEmpty_W(pfad) &&
                    kv_.LeerenOrdnerEntfernen(pfad, 0).empty()) {
                    kv_.Dienste().LogProfilTask(1, TL(2511, "Quellordner '%1' gelöscht.", pfad));
                    Zaehlen(0, 3, 0, 1);
                    Markieren(0, sz, Zeilenaktion::Loeschen);
                }
            }

            const int32_t naechster = q.Zeile(sz).naechster;
            if (ergebnisPaar == Paarergebnis::Nichts && q.Zeile(sz).ersterKind < 0 &&
                t.Zeile(tz).ersterKind < 0)
                baeume.ZeileEntfernen(sz);
            sz = naechster;
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Abarbeiten_Aktionen", "frmMain", e, {Pfad(0, zeile, false)});
    }
    return ergebnis;
}

bool Abarbeitung::Schritt(uint8_t seite, int32_t zeile, Paarergebnis& paar, bool& verschoben) {
    const auto& p = kv_.Kontext().Lauf.Profil();
    const uint8_t andere = seite == 0 ? 1 : 0;
    const bool ordner = Z(seite, zeile).fo == FoOrdner;
    const auto& gegen = Baeume().Seite(andere);
    // Rows of both sides share their index: the partner is the same row of the other side.
    switch (Z(seite, zeile).Aktion()) {
    case Zeilenaktion::Loeschen:
        if (CheckQuelleZiel(zeile) > 1) return false;
        if (ordner) {
            OrdnerLoeschen(zeile, seite, zeile);
            paar = Paarergebnis::Verworfen;
        } else {
            DateiLoeschen(zeile, seite, zeile);
            paar = Paarergebnis::Durchgefuehrt;
        }
        break;
    case Zeilenaktion::Kopieren:
        if (ordner) {
            OrdnerErstellen(zeile, andere, zeile);
        } else {
            DateiKopieren(zeile, seite, zeile);
            // A source file moved: its folder may go when the walk below it ends.
            if (seite == 0 && p.Kopierregeln.DatenInQuelleLoeschen == 1 &&
                Z(seite, zeile).Aktion() == Zeilenaktion::Loeschen)
                verschoben = true;
        }
        paar = Paarergebnis::Durchgefuehrt;
        break;
    case Zeilenaktion::Konfliktkopie:
        DateiKopieErstellen(zeile, seite, zeile);
        paar = Paarergebnis::Durchgefuehrt;
        break;
    case Zeilenaktion::Konflikt:
        // The source's row settles it for both; an open conflict leaves the pair untouched.
        if (seite == 0) {
            const int r = Konflikt(zeile);
            if (r == 1)
                paar = Paarergebnis::Durchgefuehrt;
            else if (r == 0)
                paar = Paarergebnis::Nichts;
        }
        break;
    case Zeilenaktion::Erstellt:
        // A folder made on this side was made by its partner's row.
        if (!ordner) paar = Paarergebnis::Durchgefuehrt;
        break;
    case Zeilenaktion::Ersetzt:
        paar = Paarergebnis::Durchgefuehrt;
        break;
    case Zeilenaktion::Filtern:
        Zaehlen(seite, ordner ? ReportAktion::OrdnerFiltern : ReportAktion::DateiFiltern, 0, 1);
        if (ordner) {
            if (p.Strukturkonflikt.OrdnerGegenueberLoeschen == 1 && Liste())
                Liste()->Remove(Pfad(seite, zeile));
            paar = Paarergebnis::Verworfen;
        } else if (DateiListe() && Liste()) {
            Liste()->Remove(Pfad(seite, zeile));
        }
        break;
    case Zeilenaktion::Unveraendert:
        if (ordner) {
            if (seite == 0 && gegen.Zeile(zeile).Aktion() == Zeilenaktion::Unveraendert)
                UnveraenderterOrdner(zeile);
            if (seite == 1 && p.Strukturkonflikt.OrdnerGegenueberLoeschen == 1 &&
                gegen.Zeile(zeile).Aktion() != Zeilenaktion::Fehlt && Liste()) {
                for (int s : {1, 0}) {
                    const auto r = Liste()->Add(Pfad(s, zeile), kOrdnerdatum, 3);
                    if (!r.added) Liste()->SetTag(r.position, 3);
                }
            }
        } else if (seite == 0) {
            Hardlink(zeile);
            if (gegen.Zeile(zeile).Aktion() == Zeilenaktion::Unveraendert) UnveraenderteDatei(zeile);
        }
        break;
    case Zeilenaktion::IdentischNeu:
        // A file alike on both sides is an unchanged file, as the run's walk takes it (its
        // attributes and letter case follow the source), new to the list.
        if (seite == 0 && Z(0, zeile).fo == FoDatei && gegen.Gueltig(zeile) &&
            gegen.Zeile(zeile).Aktion() == Zeilenaktion::IdentischNeu)
            UnveraenderteDatei(zeile);
        if (DateiListe() && Liste()) Liste()->SetTag(Pfad(seite, zeile), 3);
        break;
    case Zeilenaktion::Keine:
    case Zeilenaktion::Fehlt:
    case Zeilenaktion::Fehler:
    case Zeilenaktion::Wurzel:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Counting and re-checking

void Abarbeitung::EintraegeUndGroesseZaehlen(int32_t zeile) {
    const bool zweiweg = profiles::Zweiweg(kv_.Kontext().Lauf.Profil());
    auto& baeume = Baeume();
    auto& q = baeume.Seite(0);
    for (int32_t k = q.Zeile(zeile).ersterKind; k >= 0;) {
        const int32_t n = q.Zeile(k).naechster;
        if (q.Verborgen(k)) {
            // Hidden by the view filter: the row pair leaves both sides unworked and uncounted.
            baeume.ZeileEntfernen(k);
            k = n;
            continue;
        }
        kv_.Kontext().EintraegeGesamt += Gezaehlt(zweiweg, baeume, 0, k) + Gezaehlt(zweiweg, baeume, 1, k);
        // Only files' bytes: the walk counts its done bytes by the files (a folder row shows the
        // size of its contents, which the files below it count already).
        if (q.Zeile(k).fo == FoDatei) kv_.Kontext().ReportXFilesize.Gesamt += q.Zeile(k).size + Z(1, k).size;
        if (q.Zeile(k).fo == FoOrdner) EintraegeUndGroesseZaehlen(k);
        k = n;
    }
}

int Abarbeitung::CheckQuelleZiel(int32_t zeile) {
    try {
        if (kv_.Kontext().Lauf.Profil().QuelleZielUeberpruefen.Aktiv != 1) return 0;
        const double jetzt = kv::Jetzt();
        if (jetzt <= kv_.Kontext().NaechsteExistenzpruefung) return 0;
        kv_.Kontext().NaechsteExistenzpruefung = jetzt + 1.0 / 86400.0;
        std::string quelle, ziel;
        modVorgang::CheckIfQuelleZielExist(kv_.Kontext().Lauf, Pfad(0, zeile), quelle, ziel, false, false);
        return Ctx().Vorgangsstatus.load();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Abarbeiten_CheckQuelleZiel", "frmMain", e);
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Folders

void Abarbeitung::OrdnerErstellen(int32_t zeile, uint8_t seite, int32_t partner) {
    try {
        const auto& p = kv_.Kontext().Lauf.Profil();
        if (p.Kopierregeln.DateiInZielKopierenOhneUntVerz == 1 ||
            (profiles::KopiermodusVon(p) == profiles::KM_Sicherung && p.Zip.Sichern == 1))
            return;
        const std::string pfad = Pfad(seite, partner, false);
        std::string fehler;
        int32_t anzahl = 0;
        if (modVorgang::xCreatePathTolvane(kv_.Kontext().Lauf, pfad, fehler, seite, false, anzahl,
                                           kv_.Kontext().NTFSRechteModus) != 1) {
            Zaehlen(seite, 14, 0, 1);
            Fehlertext(TL(276, "Fehler beim Erstellen von Ordner '%1': %2", pfad, fehler));
            Markieren(seite, partner, Zeilenaktion::Fehler);
            return;
        }
        Zaehlen(seite, 4, 0, 1);
        kv_.Dienste().LogProfilTask(2, TL(1433, "Zielordner '%1' erstellt.", pfad));
        if (p.Strukturkonflikt.Aktiv == 1 && p.Strukturkonflikt.OrdnerGegenueberLoeschen == 1 && Liste()) {
            for (const std::string& key :
                 {z_Filesystem::xWithTrailingSlash(pfad), Pfad(seite == 0 ? 1 : 0, zeile)}) {
                const auto r = Liste()->Add(key, kOrdnerdatum, 3);
                if (!r.added) Liste()->SetTag(r.position, 3);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Abarbeiten_Ordner_Erstellen", "frmMain", e);
    }
}

void Abarbeitung::OrdnerLoeschen(int32_t zeile, uint8_t seite, int32_t partner) {
    try {
        const std::string pfad = Pfad(seite, zeile, false);
        modVorgang::Vorgang_ShowAktionInfo(TL(2052, "LÖSCHE ORDNER"), pfad, "-", "-");
        if (Z(seite, zeile).info == kOrdnerGegenueberGeloescht)
            kv_.Dienste().LogProfilTask(6, z_Filesystem::xWithTrailingSlash(pfad));
        dateiausfuehrung::Dateipaar paar{pfad, pfad, seite};
        paar.Ordner = true;
        if (dateiausfuehrung::Ausfuehren(kv_.Rahmen(), kDateiLoeschen, paar) > 0) {
            Markieren(seite, zeile, Zeilenaktion::Fehler);
            return;
        }
        if (kv_.Kontext().Lauf.Profil().Strukturkonflikt.OrdnerGegenueberLoeschen == 1 && Liste()) {
            OrdnerLoeschenR(seite, zeile);
            Liste()->Remove(z_Filesystem::xWithTrailingSlash(pfad));
            const std::string gegen = Pfad(seite == 0 ? 1 : 0, partner);
            if (Liste()->Tag(gegen) == 0) Liste()->Remove(gegen);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Abarbeiten_Ordner_Löschen", "frmMain", e);
    }
}

void Abarbeitung::OrdnerLoeschenR(uint8_t seite, int32_t zeile) {
    // Rows of both sides share their index: the partner of a child is the same index.
    auto& s = Baeume().Seite(seite);
    const uint8_t andere = seite == 0 ? 1 : 0;
    for (int32_t k = s.Zeile(zeile).ersterKind; k >= 0; k = s.Zeile(k).naechster) {
        if (s.Zeile(k).fo == FoOrdner) OrdnerLoeschenR(seite, k);
        Liste()->Remove(Pfad(seite, k));
        const std::string gegen = Pfad(andere, k);
        if (Liste()->Tag(gegen) == 0) Liste()->Remove(gegen);
    }
}

// ---------------------------------------------------------------------------------------------
// Files

// The log and the report name a copy from the right side as one back.
void Abarbeitung::Richtung(uint8_t quellseite) {
    kv_.Kontext().SetRueckrichtung(quellseite);
}

void Abarbeitung::DateiKopieren(int32_t von, uint8_t seite, int32_t nach) {
    Richtung(seite);
    const uint8_t zielseite = seite == 0 ? 1 : 0;
    std::string quelle, ziel;
    try {
        const auto& p = kv_.Kontext().Lauf.Profil();
        quelle = Pfad(seite, von);
        bool zielDa = false;
        if (p.Kopierregeln.DateiInZielKopierenOhneUntVerz == 1) {
            ziel = kv_.Kontext().AktuellerZielordner + Z(zielseite, nach).text;
            const double datum = z_Filesystem::xGetFileDateLastWriteByPath_W(ziel);
            if (Existiert(ziel) && datum > 0) {
                const double diff = modVorgang::ZeitdifferenzInSekunden(Z(seite, von).adatum, datum);
                if (!modVorgang::CheckDateiKopieren(kv_.Kontext().Lauf, diff, quelle, ziel,
                                                    Z(seite, von).size,
                                                    z_Filesystem::xGetFileSizeByPath_W(ziel)))
                    return;
                zielDa = true;
            }
        } else {
            ziel = Pfad(zielseite, nach);
        }
        const std::string name = Z(seite, von).text;
        kv::Host().SetVorgangInfo(12, name);
        // The target's row says whether the copy makes the file or replaces one.
        const Zeilenaktion zielaktion = Z(zielseite, nach).Aktion();
        modVorgang::Dateiaktion kopie{modVorgang::Dateiaktionsart::Kopieren};
        kopie.Neu = zielaktion == Zeilenaktion::Erstellt;
        dateiausfuehrung::Dateipaar paar{quelle, ziel, seite};
        paar.Groesse = Z(seite, von).size;
        paar.Name = &name;
        paar.AltesZielSichern = zielDa || zielaktion == Zeilenaktion::Ersetzt;
        if (dateiausfuehrung::Ausfuehren(kv_.Rahmen(), kopie, paar) > 0) {
            if (kopie.Neu && DateiListe() && Liste()) Liste()->Remove(quelle);
            Markieren(zielseite, nach, Zeilenaktion::Fehler);
            return;
        }
        // A file copied over takes the letter case of the copied name (a failure leaves it).
        if (auto& z = Z(zielseite, nach);
            zielaktion == Zeilenaktion::Ersetzt && p.Kopierregeln.DateiInZielKopierenOhneUntVerz != 1 &&
            z.text != name && z_Filesystem::xCaseKey(z.text) == z_Filesystem::xCaseKey(name)) {
            const std::string neu = Elternpfad(zielseite, nach) + name;
            if (modVorgang::SchreibweiseUebertragen(neu, z.text, false, true).empty()) ziel = neu, z.text = name;
        }
        if (p.Kopierregeln.DatenInQuelleLoeschen == 1) Markieren(seite, von, Zeilenaktion::Loeschen);
        if (DateiListe() && Liste()) {
            // Entries only after a copy that succeeded; a moved source is no entry of its side.
            for (const std::string& key : {quelle, ziel}) {
                if (!Existiert(key)) continue;
                const double datum = z_Filesystem::xGetFileDateLastWriteByPath_W(key);
                const auto r = Liste()->Add(key, datum, 3);
                if (!r.added) Liste()->SetDate(r.position, datum), Liste()->SetTag(r.position, 3);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport(
            "Abarbeiten_Datei_kopieren", "frmMain", e,
            {quelle, ziel, std::to_string(modVorschaulauf::Zustand().Listen.m_ReferenzlisteIndex)});
    }
}

void Abarbeitung::DateiKopieErstellen(int32_t zeile, uint8_t seite, int32_t partner) {
    Richtung(seite);
    try {
        const auto& p = kv_.Kontext().Lauf.Profil();
        const auto& endungen = kv_.Kontext().KopieDateiendungVon(p);
        const uint8_t andere = seite == 0 ? 1 : 0;
        const std::string eigenerPfad = Pfad(seite, zeile), partnerpfad = Pfad(andere, partner);
        const std::string name = Z(seite, zeile).text;
        int behandlung = kv_.Kontext().Konfliktfrage.QuelleZielBehandeln;
        // The conflict treatment chosen for this pair overrides the profile's.
        if (auto it = dZeilen_.find(zeile); it != dZeilen_.end()) behandlung = it->second;
        if (behandlung < 3 || behandlung > 5) {
            // No treatment says how to name the copy: never a copy onto the folder itself.
            Zaehlen(seite, 13, 0, 1);
            Fehlertext(TL(
                9201,
                "Für die Datei '%1' ist keine Art der Dateikopie festgelegt; es wurde keine Kopie erstellt.",
                eigenerPfad));
            Markieren(andere, partner, Zeilenaktion::Fehler);
            return;
        }
        using modVorgang::Konfliktbehandlung;
        const auto art = modVorgang::KonfliktbehandlungVon(static_cast<uint8_t>(behandlung));
        const std::string& quellpfad = seite == 0 ? eigenerPfad : partnerpfad;
        const std::string& zielpfad = seite == 0 ? partnerpfad : eigenerPfad;
        // The source's row takes the first step, and asks for every name the conflict needs;
        // the target's row then takes its own.
        const bool nachQuelle = seite == 1 && Z(andere, partner).Aktion() == Zeilenaktion::Konfliktkopie;
        if (!nachQuelle && modVorgang::KonfliktBleibtOffen(p, endungen, art, name, quellpfad, zielpfad)) {
            // A name it needs cannot be had: the conflict stays open for the user.
            Markieren(seite, zeile, Zeilenaktion::Konflikt);
            Markieren(andere, partner, Zeilenaktion::Konflikt);
            return;
        }
        const std::string eigenerOrdner = Elternpfad(seite, zeile);
        const std::string partnerOrdner = Elternpfad(andere, partner);
        // A source's row whose target row takes the second turn, a target's row after the source's.
        const bool andererZug =
            seite == 0 ? Z(andere, partner).Aktion() == Zeilenaktion::Konfliktkopie : nachQuelle;
        const auto plan = konfliktschritte::ZugplanVon(
            kv_.Kontext().Lauf, endungen, {art, seite, eigenerPfad, partnerpfad, name, andererZug}, {},
            [](const std::string& pfad) { return Existiert(pfad); });
        using konfliktschritte::Zugart;
        if (plan.Art == Zugart::Belegt) return;
        if (plan.Art == Zugart::Offen) {
            Markieren(0, zeile, Zeilenaktion::Konflikt);
            Markieren(1, zeile, Zeilenaktion::Konflikt);
            return;
        }
        if (plan.Art == Zugart::Kopie || plan.Art == Zugart::Ueberschreiben) {
            const std::string ziel = plan.Art == Zugart::Kopie ? partnerOrdner + plan.Kopiename : partnerpfad;
            const int32_t fehler = kv_.Datei_Kopieren(eigenerPfad, ziel, Z(seite, zeile).size, name, 2);
            if (fehler > 0) {
                Zaehlen(seite, 13, 0, fehler);
                Markieren(andere, partner, Zeilenaktion::Fehler);
                return;
            }
            // A copy beside the other side's file counts as the run counts it, the target's version
            // over the source's file on the source's side.
            const int zaehlseite =
                plan.Art == Zugart::Ueberschreiben || kv_.Kontext().Rueckrichtung() != 1 ? andere : seite;
            Zaehlen(zaehlseite, Z(andere, partner).aktion, static_cast<double>(Z(seite, zeile).size), 1);
        }
        if (!plan.Umbenennungen.empty()) {
            // Each row then names a file of its side: after both copies of "both renamed, each
            // with a copy" the other's version under its new name.
            const bool ueberKreuz = art == Konfliktbehandlung::KopienUmbenannt && seite == 1;
            const auto erledigt =
                dateiausfuehrung::KonfliktdateienUmbenennen(kv_.Rahmen(), plan.Umbenennungen);
            for (size_t i = 0; i < erledigt.size(); ++i) {
                const auto& u = plan.Umbenennungen[i];
                const int s = u.Zielseite != ueberKreuz ? 1 : 0;
                if (erledigt[i]) Z(s, zeile).text = u.Nach.substr(u.Nach.rfind('/') + 1);
            }
            if (art == Konfliktbehandlung::KopienUmbenannt && seite == 0) Z(seite, zeile).text = "";
        }
        // The target's row ends the pair's conflict: it is settled as the run settles it.
        if (plan.Beilegen && DateiListe() && Liste())
            dateiausfuehrung::KonfliktBeilegen(kv_.Rahmen(), *Liste(), eigenerOrdner, partnerOrdner, name, 3);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Abarbeiten_Datei_Kopie_Erstellen", "frmMain", e);
    }
}

void Abarbeitung::DateiLoeschen(int32_t zeile, uint8_t seite, int32_t partner) {
    std::string pfad;
    try {
        pfad = Pfad(seite, zeile);
        modVorgang::Vorgang_ShowAktionInfo(TL(2051, "LÖSCHE DATEI"), pfad, "-", "-");
        if (Z(seite, zeile).info == kGegenueberGeloescht) kv_.Dienste().LogProfilTask(6, pfad);
        const std::string gegen = Pfad(seite == 0 ? 1 : 0, partner);
        if (dateiausfuehrung::Ausfuehren(kv_.Rahmen(), kDateiLoeschen, {pfad, gegen, seite}) > 0) {
            Markieren(seite, zeile, Zeilenaktion::Fehler);
            return;
        }
        if (DateiListe() && Liste()) {
            Liste()->Remove(pfad);
            if (Liste()->Tag(gegen) == 0) Liste()->Remove(gegen);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Abarbeiten_Datei_löschen", "frmMain", e, {pfad});
    }
}

// ---------------------------------------------------------------------------------------------
// Conflicts and unchanged entries

int Abarbeitung::Konflikt(int32_t zeile) {
    const std::string s = Pfad(0, zeile), t = Pfad(1, zeile);
    auto& frage = kv_.Kontext().Konfliktfrage;
    if (frage.QuelleZielKopierenNachfragen != 1 || Z(1, zeile).Aktion() != Zeilenaktion::Konflikt) return -1;
    int behandlung = frage.QuelleZielBehandeln;
    if (behandlung == 0) {
        const Referenzliste* l = Liste();
        const double refS = l ? l->Date(s) : 0, refT = l ? l->Date(t) : 0;
        const auto& a = Z(0, zeile);
        const auto& b = Z(1, zeile);
        behandlung = modVorgang::AskUserForAction(
            kv_.Kontext().Lauf, frage, s, t, a.adatum, b.adatum, a.size, b.size, refS, refT, a.info.Zelle(),
            modGlobalFunctions::GetDateiInfo(a.info.Zahl()), a.edatum, b.edatum);
    }
    // The rows take the actions the preview gives a conflict so settled, and are carried out so.
    using modVorgang::Konfliktbehandlung;
    const auto art = behandlung >= 0 && behandlung <= 5
                         ? modVorgang::KonfliktbehandlungVon(static_cast<uint8_t>(behandlung))
                         : Konfliktbehandlung::Offen;
    if (art == Konfliktbehandlung::Offen) return 0;
    const Konfliktaktionen aktionen = KonfliktaktionenVon(art);
    Markieren(0, zeile, aktionen.quelle);
    Markieren(1, zeile, aktionen.ziel);
    switch (art) {
    case Konfliktbehandlung::QuelleKopieren:
        DateiKopieren(zeile, 0, zeile);
        break;
    case Konfliktbehandlung::ZielKopieren:
        break; // the target's row copies its file back in this walk
    default:
        dZeilen_[zeile] = behandlung;
        DateiKopieErstellen(zeile, 0, zeile);
        break;
    }
    return 1;
}

void Abarbeitung::UnveraenderterOrdner(int32_t zeile) {
    const auto& p = kv_.Kontext().Lauf.Profil();
    const std::string s = Pfad(0, zeile), t = Elternpfad(1, zeile) + Z(1, zeile).text;
    if (p.Ordneroptionen.OrdnerAttributeKopieren == 1 || kv_.Kontext().NTFSRechteModus == 1) {
        dateiausfuehrung::Dateipaar paar{s, t, 0};
        paar.Ordner = paar.BeideDa = true;
        dateiausfuehrung::Ausfuehren(kv_.Rahmen(), kUnveraendert, paar);
    }
    if (p.Ordneroptionen.OrdnerSchreibweiseKopieren == 1) SchreibweiseUebertragen(zeile, true);
}

void Abarbeitung::SchreibweiseUebertragen(int32_t zeile, bool ordner) {
    // The target row goes by the name it now has (the rows below it compose their paths of it).
    const std::string eltern = Elternpfad(1, zeile);
    const std::string alt = Z(1, zeile).text, neu = Z(0, zeile).text;
    const std::string f = modVorgang::SchreibweiseUebertragen(eltern + neu, alt, ordner, true);
    if (!f.empty()) {
        Fehlertext(f);
        return;
    }
    Z(1, zeile).text = neu;
    // The list knows the entry, and all below a folder, by the name it has now, as the run's
    // walk lists it (the scan listed the old one).
    if (alt != neu && Liste()) {
        const std::string ende = ordner ? "/" : "";
        Liste()->SchreibweiseVerlegen(eltern + alt + ende, eltern + neu + ende);
    }
}

void Abarbeitung::UnveraenderteDatei(int32_t zeile) {
    const auto& p = kv_.Kontext().Lauf.Profil();
    const std::string s = Pfad(0, zeile);
    const std::string eltern = Elternpfad(1, zeile);
    const std::string t = eltern + Z(1, zeile).text;
    dateiausfuehrung::Dateipaar paar{s, t, 0};
    paar.BeideDa = true;
    dateiausfuehrung::Ausfuehren(kv_.Rahmen(), kUnveraendert, paar);
    if (p.Dateioptionen.DateiSchreibweiseKopieren == 1) SchreibweiseUebertragen(zeile, false);
}

void Abarbeitung::Hardlink(int32_t zeile) {
    // The preview decided it: its full backup holds the file unchanged.
    const auto& z = Z(0, zeile);
    if (z.info != DateiInfoCode::Einzel(DateiInfoCode::kVollsicherung)) return;
    const std::string& voll = kv_.Kontext().Lauf.VollsicherungOrdner;
    const std::string s = Pfad(0, zeile);
    const std::string& wurzel = kv_.Kontext().AktuellerQuellordner;
    if (voll.empty() || s.size() <= wurzel.size()) return;
    const std::string satzdatei =
        modVorgang::VollsatzdateiVon(voll, std::string_view(s).substr(wurzel.size()));
    // Linked as the run links it.
    modVorgang::Dateiaktion verlinken;
    verlinken.Sicherung = modVorgang::Dateisicherung::Vollsicherung;
    const std::string ziel = Elternpfad(1, zeile) + z.text;
    dateiausfuehrung::Dateipaar paar{s, ziel, 0};
    paar.Vollsatzdatei = &satzdatei;
    dateiausfuehrung::Ausfuehren(kv_.Rahmen(), verlinken, paar);
}

} // namespace modAbarbeiten

// The profile frame: one profile from its start to its end, whether the walk decides as it goes
// or the rows of a preview are carried out (see frmKV::Profilweg for where the two differ).
#include "backup/Backupordner.h"
#include "copyrun/Laufschritte.h"
#include "copyrun/Profilstatistik.h"
#include "copyrun/frmKV_intern.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"
#include "platform/Programmoptionen.h"
#include "platform/z_INI.h"
#include "platform/z_System.h"
#include "preview/Reportoperationen.h"
#include "profiles/Kopiermodus.h"
#include "profiles/ProfilDatei.h"
#include "reporting/Berichtsstand.h"
#include "reporting/Fortschritt.h"
#include "reporting/LogWartung.h"
#include "reporting/ProfilLog.h"
#include "reporting/Zusammenfassung.h"
#include "runsupport/Erreichbarkeit.h"
#include "runsupport/ExterneAktionen.h"
#include "runsupport/LaufprofilAus.h"

#include <sys/stat.h>

using kv::TL;

using kv::Existiert;
using kv::IstOrdner;

frmKV::ProfilErgebnis frmKV::ProfilDurchlaufen(const Profilweg& w) {
    return Profilrahmen(*this).Durchlaufen(w);
}

frmKV::ProfilErgebnis frmKV::Profilrahmen::Durchlaufen(const Profilweg& w) {
    auto& c = Ctx();
    ProfilErgebnis erg;
    if (w.Fortschrittsfrist) k_.NaechsteAktualisierung = kv::Jetzt() + c.AktualisierungsIntervall;
    if (!w.Vorschau) {
        // The walk's own state: its list and collections, the flat names of the last profile.
        f_.Laufliste().Clear();
        f_.DeleteCollections();
    }
    auto& report = modVorgang::ReportLauf();
    report.Statistik = Vorgangsstatistik{};
    k_.ReportTiefe = 2;
    k_.SetRueckrichtung(0);
    if (!w.Vorschau) f_.abgleich_->FlachNamenVergessen();
    k_.Profillauf.HardlinksErstellt = 0;
    f_.verkettungAus_ = false;

    laufschritte::VorigesMaillogLoeschen(profil_);
    if (w.Pfad.empty() || !modGlobalFunctions::ProfilDateiLesen(w.Pfad, profil_)) {
        erg.fehler = 1;
        return erg;
    }
    if (w.Verknuepfung != 1) return erg;
    const auto& p = profil_;
    // "%MDL:n%" stands for this profile's drive links while it runs.
    const modExtern::Laufwerksprofil laufwerke(profil_);
    // Two runs of one profile never work at once: the lock is held until the profile ends.
    const auto sperre = kv::ProfilBelegen(w.Pfad, p);
    if (!sperre) {
        erg.fehler = 1;
        return erg;
    }
    struct StartzeitAbwarten {
        std::thread& t;
        ~StartzeitAbwarten() {
            if (t.joinable()) t.join();
        }
    } startzeitAbwarten{startzeit_};
    erg.begonnen = true;
    const std::string ar2 = Referenzliste::FilePath(p.AktuellerProfilordner, p.AktuellerProfilname);
    const std::string modusName = ProfilBeginnen(w, erg.fehler);
    bool profilOK = ProfilEinrichten(w, erg.fehler);
    laufschritte::WurzelvolumesLaden(k_);
    Listenstand liste;
    liste.konflikte = p.Strukturkonflikt.Aktiv == 1 || p.Dateikonflikt.DateiDatumskonflikt == 1;
    if (!w.Vorschau) {
        k_.ListeVeraltet = false;
        k_.LaufAbgebrochen = false;
    }
    if (profilOK && !ProfillisteOeffnen(w, ar2, liste, erg.fehler)) profilOK = false;

    if (profilOK) {
        if (!w.Vorschau) {
            f_.DeleteCollections();
            k_.ErsteSynchronisation = 0;
            if (liste.konflikte) {
                kv::Host().SetVorgangInfo(
                    2, TL(1399, "Die Referenzliste der letzten Synchronisation wird geladen"));
                f_.ReferenzlisteLadenBeginnen();
            }
        }
        if (p.Backup.DatenLoeschen == 2 && !k_.Profillauf.Backup.AktuellerBackupordner.empty() &&
            !modBackup::BackupGenerationenCheckOrdner(k_.Profillauf.Backup))
            ++erg.fehler;
        int32_t zeileQ = -1, zeileZ = -1;
        if (w.ProfilzeilenAnlegen && c.StartMode == SM_Hauptfenster) {
            const int32_t z = report.Baeume.ProfilzeileHinzufuegen(
                TL(532, "PROFIL") + ": " + p.AktuellerProfilname + "   (" + modusName + ")", w.Pfad);
            for (int s = 0; s < 2; ++s) {
                auto& zeile = report.Baeume.Seite(s).Zeile(z);
                zeile.aktion = zeile.bild = 8;
                zeile.aufgeklappt = true;
            }
            zeileQ = zeileZ = z;
            modReportoperationen::Report_InitInfos(zeileQ, zeileZ, true);
        } else if (w.ProfilzeilenAnlegen && c.Dienstmodus) {
            k_.Profillauf.FortschrittAus = true;
        }
        if (!liste.ohneJournal) w.Ordnerpaare(erg, zeileQ, zeileZ);
        const bool gesichert = f_.KopienSichern();
        erg.fehler += f_.Fehleranzahl();
        if (w.ProfilzeilenAnlegen && c.StartMode == SM_Hauptfenster)
            modReportoperationen::Report_InitInfos(zeileQ, zeileZ, false);
        NachDenPaaren(w, ar2, liste, gesichert, erg.fehler);
    }
    if (profilOK || w.StatistikTrotzAbbruch) ProfilstatistikAbschliessen(w, ar2, liste, erg.fehler);
    laufschritte::ProfilAbschliessen(k_, *f_.dienste_, profil_, *w.Paare, erg.fehler);
    return erg;
}

std::string frmKV::Profilrahmen::ProfilBeginnen(const Profilweg& w, int32_t& fehler) {
    auto& c = Ctx();
    auto& h = kv::Host();
    auto& report = modVorgang::ReportLauf();
    const auto& p = profil_;
    ProfilLogZuordnen(p);
    if (w.Vorschau) modVorgang::Vorgang_ResetInfoDisplay();
    auto startzeit = [wert = DateSerial::IniDateValue(kv::Jetzt()), pfad = w.Pfad] {
        try {
            z_INI::ProfileSaveItemW("Allgemein", "LastStart", wert, pfad);
        } catch (...) {
            // Not written: the profile shows its start before, as when the file cannot be written.
        }
    };
    if (w.Vorschau || c.StartMode == SM_Hauptfenster) {
        // The profile list shows the start time it reads from the file.
        startzeit();
        kv::Hauptfenster().Profilliste_ShowProfilInfos(w.Pfad);
    } else {
        startzeit_ = std::thread(std::move(startzeit));
    }
    k_.ProfilStartzeit = kv::Jetzt();
    laufschritte::ProfilstatistikZuruecksetzen();
    f_.verkettungAus_ = w.OhneVerkettung;
    if (!w.Vorschau) {
        // Carrying out counts its profile rows itself.
        ++k_.ProfilNummer;
        if (c.StartMode == SM_Scheduler && modReporting::Task().ProfilStart)
            modReporting::Task().ProfilStart(TL(4081, "%1/%2 - Profil '%3' gestartet...",
                                                std::to_string(k_.ProfilNummer),
                                                std::to_string(k_.ProfilAnzahl), p.AktuellerProfilname));
    }

    const std::string anzeigename = p.AktuellerProfilAnzeigepfad + p.AktuellerProfilname;
    laufschritte::ProfilAnzeigen(k_, p,
                                 w.Vorschau ? TL(262, "in Bearbeitung...") : TL(1393, "in Bearbeitung..."));
    if (w.ProfildauerZeigen) h.SetVorgangInfo(18, "0:00:00");
    if (w.PaarbalkenBeimStart) {
        h.SetFortschrittWert(3, 0);
        h.SetFortschrittMax(3, 1);
    }
    modMain::LogProtokoll(TL(532, "PROFIL") + ": " + anzeigename, false, modMain::kColourBlue, true);
    const std::string modusName = modVorgang::GetKopiermodusName(p, report.Statistik.KopiermodusTyp);
    report.Statistik.Profilname = p.AktuellerProfilname;
    report.Statistik.Startzeit = k_.ProfilStartzeit;
    if (!w.Vorschau) report.KeineAktionenReportfenster = p.Fortschritt.KeineAktionenReportfenster;
    h.SetVorgangInfo(5, modusName);
    h.SetTaskbarIconToolTipText(w.Vorschau ? TL(1738, "Kopiervorgang Profil '%1' läuft", anzeigename)
                                           : TL(1749, "Kopiervorgang Profil: %1", anzeigename));
    if (w.StatusZuruecksetzen) {
        // A cancel of the profile before ends with it; a pause asked for meanwhile holds this one.
        if (c.Vorgangsstatus.load() != 1) c.Vorgangsstatus = 0;
        c.Abbruchgrund = 0;
    }
    if (w.ListeWaehlen) w.ListeWaehlen();
    if (w.Vorschau) {
        // Carrying out trims the log named after the profile file before the profile's start.
        fehler += laufschritte::ProfillogKuerzen(
            p, w.Pfad.size() > 4 ? w.Pfad.substr(0, w.Pfad.size() - 4) + ".log" : "", w.LoeschfehlerZaehlen);
    }
    // The conflict question asks in this kind of run only where the profile says so.
    k_.ProfilBeginnt(p, w.Nachfragebit);
    if (w.FilterVorbereiten) {
        modFilter::Init_All_Filters(k_.Lauf);
        k_.FilterAktiv =
            (!k_.Lauf.Dateifilterliste.Eintraege.empty() || !k_.Lauf.Ordnerfilterliste.Eintraege.empty() ||
             p.FilterDateien.AttributeFiltern.Aktiv || p.FilterOrdner.AttributeFiltern.Aktiv ||
             p.FilterDateien.Zeitraum.Aktiv || p.FilterOrdner.Zeitraum.Aktiv ||
             p.FilterDateien.Tage.Filtern || p.FilterOrdner.Tage.Filtern ||
             p.FilterDateien.DateigroesseFiltern)
                ? 1
                : 0;
    }
    if (!w.Vorschau)
        fehler += laufschritte::ProfillogKuerzen(p, modVorgang::Profilprotokoll(), w.LoeschfehlerZaehlen);
    {
        auto logs = f_.dienste_->ProfilLogOeffnen(p);
        k_.Profillauf.TempProfilLogdatei = std::move(logs.Profil);
        k_.Profillauf.TempKopierLogdatei = std::move(logs.Kopie);
    }
    f_.dienste_->LogProfilTask(4, laufschritte::Anwendungszeile());
    kv::LogBeide(TL(1883, "KOPIERMODUS: ") + modusName);
    return modusName;
}

bool frmKV::Profilrahmen::ProfilEinrichten(const Profilweg& w, int32_t& profilfehler) {
    const auto& p = profil_;
    Ordnerpaarliste& paare = *w.Paare;
    bool profilOK = true;
    paare = Ordnerpaarliste{};
    if (w.PaareAusProfil) {
        if (const std::string f = modVorgang::GetAllFoldersFromProfil(k_.Lauf, paare); !f.empty()) {
            profilOK = false;
            kv::LogFehlerzeile(f);
            ++profilfehler;
        }
    }
    // The actions before the profile see the profile's errors so far; carrying out's from 0.
    const int32_t vorher = w.Vorschau ? profilfehler : 0;
    int32_t fehler = profilfehler - vorher;
    if (profilOK)
        f_.dienste_->ExterneAktionen(profil_, 0, profilOK, fehler, w.PaareAusProfil ? &paare : nullptr);
    if (profilOK && w.DifferenziellPruefen && p.Sicherung.Differenziell.Aktiv == 1) {
        const std::string voll = z_System::ReplaceSystemvariablen(p.Sicherung.Differenziell.Pfad);
        if (!modVorgang::IstWurzelpfad(voll) || !IstOrdner(voll)) {
            profilOK = false;
            kv::LogFehlerzeile(
                TL(2719,
                   "Der notwendige Pfad der Vollsicherung für die differenzielle Sicherung konnte "
                   "nicht gefunden werden! Das Profil wird abgebrochen. (%1)",
                   voll));
            ++fehler;
        }
    }
    k_.Profillauf.Backup.AktuellerBackupordner.clear();
    if (profilOK && !f_.BackupordnerVorbereiten(fehler)) profilOK = false;
    profilfehler = vorher + fehler;
    if (profilOK && w.ArchivPruefen && profiles::KopiermodusVon(p) == profiles::KM_Sicherung &&
        p.Sicherung.NurBeiArchivAttr == 1 && !laufschritte::ArchivdateienVorhanden(k_))
        profilOK = false;
    modVorgang::ReportLauf().Statistik.Profilname = p.AktuellerProfilname;
    return profilOK;
}

Referenzliste* frmKV::Profilrahmen::ProfilListe(const Profilweg& w) {
    // The run reads its own list, carrying out takes its preview's.
    return w.Vorschauliste ? w.Vorschauliste() : &f_.Laufliste();
}

bool frmKV::Profilrahmen::ProfillisteOeffnen(const Profilweg& w, const std::string& ar2, Listenstand& liste,
                                             int32_t& fehler) {
    if (!liste.konflikte || !ProfilListe(w)) return true;
    // The list is marked open before the run acts, with a journal of what the run changes in it:
    // the next run after one that ends without writing it (killed, or the list could not be
    // saved) applies the journal to the list and decides as from the list the run would have
    // written. A run that can keep no journal does not act.
    const auto zustand = w.Vorschau ? Referenzliste::Markenzustand::Zu : Referenzliste::Zustand(ar2);
    liste.warOffen = w.Vorschau ? Referenzliste::Offen(ar2) : zustand != Referenzliste::Markenzustand::Zu;
    liste.geoeffnet = laufschritte::ListeOeffnen(
        *ProfilListe(w), ar2, w.Vorschau ? Referenzliste::Form::Vorschau : Referenzliste::Form::Laufliste);
    bool ok = true;
    if (!liste.geoeffnet) {
        ++fehler;
        // Carrying out goes on to its end steps without its pairs; the run ends its profile.
        if (w.Vorschau)
            liste.ohneJournal = true;
        else
            ok = false;
    } else if (zustand == Referenzliste::Markenzustand::Veraltet && Existiert(ar2)) {
        kv::LogBeide(TL(20097,
                        "Die Referenzliste '%1' beschreibt nicht den letzten Lauf, er wurde nicht zu "
                        "Ende geführt: es wird nichts aufgrund der Referenzliste gelöscht.",
                        ar2));
    }
    if (!w.Vorschau) {
        k_.ListeVeraltet = zustand == Referenzliste::Markenzustand::Veraltet;
        k_.LaufAbgebrochen = liste.warOffen;
    }
    return ok;
}

void frmKV::Profilrahmen::NachDenPaaren(const Profilweg& w, const std::string& ar2, const Listenstand& liste,
                                        bool gesichert, int32_t& fehler) {
    auto& c = Ctx();
    const auto& p = profil_;
    const auto amLimit = [&] {
        return c.Options.KopiervorgangAnhalten == 1 && f_.Fehleranzahl() >= c.Options.AnzahlFehler;
    };
    const bool limit = amLimit();
    Referenzliste* l = ProfilListe(w);
    if (w.Vorschau && l) l->WurzelnZurueck(); // network locations name their entries again
    // A walk the error limit stopped did not meet every entry: keep what it did not meet.
    if (!w.Vorschau && limit) l->MarkEndedEarly();
    // Read completely before the profile ends, also when nothing needed it.
    if (l) fehler += laufschritte::JournalAbschliessen(*l, ar2);
    if (liste.konflikte && c.Abbruchgrund == 0 && gesichert && l && !liste.ohneJournal) {
        if (w.Vorschau && amLimit()) l->MarkEndedEarly();
        if (w.Vorschau)
            modVorgang::Vorgang_ShowAktionInfo(
                TL(270, "Die Referenzliste der durchgeführten Synchronisation wird gespeichert"), "", "", "");
        else
            kv::Host().SetVorgangInfo(
                2, TL(1421, "Die Referenzliste der durchgeführten Synchronisation wird gespeichert"));
        if (const std::string f = w.ListeSpeichern ? w.ListeSpeichern() : f_.ReferenzlisteSpeichern();
            !f.empty()) {
            kv::LogFehlerzeile(
                TL(20090, "Die Referenzliste '%1' konnte nicht gespeichert werden: %2", ar2, f));
            ++fehler;
        }
    }
    laufschritte::LeerenBackupordnerEntfernen(k_);
    fehler += f_.BackupordnerZippen();
    if (laufschritte::BackupordnerTrennen(k_) != 0) {
        if (!w.Vorschau) kv::FehlerZaehlen();
        ++fehler;
    }
    if (w.Abbruchzeilen) {
        if (limit || c.Vorgangsstatus.load() == 4) {
            kv::LogFehlerzeile(
                TL(1422, "Das Profil '%1' wurde wegen Fehler abgebrochen!", p.AktuellerProfilname));
            ++fehler;
        }
        if (c.Vorgangsstatus.load() > 1)
            kv::LogBeide(TL(1423, "Das Profil '%1' wurde abgebrochen!", p.AktuellerProfilname));
    }
    if (w.Vorschau && profiles::KopiermodusVon(p) == profiles::KM_Sicherung) {
        std::string zielordner;
        modVorgang::DeleteEmptySicherungsOrdner(p, "", zielordner);
    }
}

void frmKV::Profilrahmen::ProfilstatistikAbschliessen(const Profilweg& w, const std::string& ar2,
                                                      const Listenstand& liste, int32_t& fehler) {
    auto& report = modVorgang::ReportLauf();
    const Ordnerpaarliste& paare = *w.Paare;
    laufschritte::ProfilstatistikLoggen(k_, paare);
    if (w.Statistikzeilen) w.Statistikzeilen();
    // The profile's counters go to the run summary; the conflicts the profile log counted stay.
    k_.AenderungenDurchgefuehrt = laufschritte::ProfilstatistikSchreiben(
        report.Statistik.Info, k_.Profillauf.HardlinksErstellt,
        w.Vorschau ? f_.Fehleranzahl() : report.Statistik.Fehlergesamt);
    // A run that changed nothing leaves the list it read as true as it was.
    if (!w.Vorschau) f_.Laufliste().JournalBeenden();
    laufschritte::WurzelvolumesSichern(k_);
    if (liste.geoeffnet && !liste.warOffen && !k_.AenderungenDurchgefuehrt && Referenzliste::Offen(ar2))
        Referenzliste::Schliessen(ar2);
    // A backup keeps its profile log in the target of its last pair.
    if (w.Vorschau)
        fehler += laufschritte::ProfillogSichern(k_, k_.AktuellerZielordner);
    else if (!paare.Ordnerpaare.empty())
        fehler += laufschritte::ProfillogSichern(
            k_, z_Filesystem::xWithTrailingSlash(paare.Ordnerpaare.back().Ziel));
}

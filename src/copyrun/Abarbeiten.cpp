// Carrying out a copy preview: the run frame, the profile frame and the folder-pair frame.
#include "copyrun/Abarbeiten.h"

#include "copyrun/Abarbeiten_intern.h"
#include "copyrun/Laufschritte.h"
#include "copyrun/Profilstatistik.h"
#include "profiles/Kopiermodus.h"
#include "runsupport/LaufprofilAus.h"
#include "filesystem/Baumzugriff.h"
#include "filesystem/z_Filesystem.h"
#include "platform/Programmoptionen.h"
#include "platform/modProcess.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "preview/Vorschaulauf.h"
#include "backup/Backupordner.h"
#include "backup/Sicherungsgenerationen.h"
#include "reporting/LogWartung.h"
#include "reporting/Zusammenfassung.h"
#include "runsupport/Einseitentscheidung.h"
#include "runsupport/Erreichbarkeit.h"
#include "runsupport/Zielnamen.h"
#include "filesystem/MountTable.h"
#include "runsupport/ExterneAktionen.h"
#include "snapshotclient/Snapshotquelle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

using kv::TL;

namespace modAbarbeiten {

namespace {
std::once_flag g_reset;
Abarbeitungszustand g_zustand;
} // namespace

Abarbeitungszustand& Zustand() {
    std::call_once(g_reset, [] { RunContext::OnReset([] { g_zustand = Abarbeitungszustand{}; }); });
    return g_zustand;
}

bool KommandozeileMitEndeAktion() {
    const auto& k = Ctx().Kommando;
    return !(k.KommandozeilenEndeAktion == 255 || k.KommandozeilenLauf != 1);
}

// ---------------------------------------------------------------------------------------------
// Run frame

void Abarbeitung::Lauf(Vorschaufenster& fenster) {
    auto& c = Ctx();
    auto& h = kv::Host();
    auto& baeume = Baeume();
    // Entry checks.
    if (baeume.Seite(0).Anzahl() < 3) {
        NachLauf(fenster);
        return;
    }
    if (baeume.Seite(0).Anzahl() != baeume.Seite(1).Anzahl() || !baeume.Ausgerichtet()) {
        const std::string t = TL(1739, "Die Aktion kann nicht durchgeführt werden, da beide Reportfenster eine "
                                       "unterschiedliche Anzahl von Einträgen enthalten.");
        z_MainInit::LogFehler(t);
        modMain::LogProtokoll(t, true, 0, false, false, Protokollkategorie::Info);
        return;
    }
    if (c.Vorgangsstatus.load() == 1) {
        c.Vorgangsstatus = 0;
        return;
    }

    bool abgestuerzt = false;
    try {
        // Run start.
        kv_.SetSnapshotquelle(Zustand().Snapshot);
        if (Zustand().Zugriff) kv_.SetDateizugriff(Zustand().Zugriff);
        c.AktuellerVorgangTyp = 2;
        laufschritte::LaufstatistikZuruecksetzen();
        kv_.Kontext().VorgangStartzeit = kv::Jetzt();
        kv_.Kontext().ProfilNummer = 0;
        h.SetVorgangInfo(17, "0:00:00");
        modMain::LogProtokoll("%=", false, 0, false, false, Protokollkategorie::Info);
        modMain::LogProtokoll(TL(260, "Kopiervorschau abarbeiten"), false, 0, true, false, Protokollkategorie::Info);
        modMain::LogProtokoll("%=", false, 0, false, false, Protokollkategorie::Info);
        if (c.Options.Sound.VorgangstartAbspielen == 1)
            kv_.Dienste().SoundAbspielen(c.Options.Sound.Vorgangstart);
        modVorgang::ReportLauf().ReportIstVorschau = 0;
        kv::Hauptfenster().Report_LockWindows();
        h.StartTaskbarIconAnimation();
        modVorgang::Vorgang_ResetInfoDisplay();
        kv::Hauptfenster().Init_MainWindow(1, 2);
        kv::Hauptfenster().DisableControls(false);
        c.VorgangAktiv = true;
        if (c.Options.FehlerlogdateiLoeschen == 1) z_Baum::Unlink((c.LogOrdner + "/error.log"));
        caption_ = h.Caption();
        Zustand().ReportAbarbeitbar = 0;
        c.Vorgangsstatus = 0;
        c.Abbruchgrund = 0;
        if (!KommandozeileMitEndeAktion()) {
            kv::Hauptfenster().SetPCausschalten(false);
            if (c.Options.KopiervorschauErstellen == 1) kv::Hauptfenster().SetKopiervorschauErstellen(true);
        }
        if (c.Options.Prio == 1) h.SetAnwendungsprioritaet(true);
        kv_.Kontext().ProfilAnzahl = 0;
        for (int32_t i = baeume.Seite(0).ErsteOben(); i >= 0; i = baeume.Seite(0).Zeile(i).naechster)
            ++kv_.Kontext().ProfilAnzahl;

        // Profile loop.
        for (profilzeile_ = baeume.Seite(0).ErsteOben(); profilzeile_ >= 0;
             profilzeile_ = baeume.Seite(0).Zeile(profilzeile_).naechster) {
            if (baeume.Seite(0).Kinder(profilzeile_).size() <= 1) continue;
            ProfilAbarbeiten(fenster);
            if (c.Vorgangsstatus.load() > 1) {
                if (!KommandozeileMitEndeAktion()) kv::Hauptfenster().SetPCausschalten(false);
                break;
            }
            if (c.Options.KopiervorgangAnhalten == 1 && kv_.Fehleranzahl() >= c.Options.AnzahlFehler) break;
            modMain::LogProtokoll("%-", false, 0, false, false, Protokollkategorie::Info);
        }
    } catch (const std::exception& e) {
        abgestuerzt = true;
        modMain::FehlerReport("Start_Abarbeiten", "frmMain", e,
                              {c.AktuellerProfilname, std::to_string(kv_.Kontext().ProfilNummer),
                               std::to_string(kv_.Kontext().ProfilAnzahl), kv_.Kontext().AktuellerQuellordner,
                               kv_.Kontext().AktuellerZielordner, std::to_string(fehler_)});
    }
    LaufEnde(abgestuerzt);
    if (!abgestuerzt) NachLauf(fenster);
}

void Abarbeitung::LaufEnde(bool abgestuerzt) {
    auto& c = Ctx();
    auto& h = kv::Host();
    auto& baeume = Baeume();
    // The snapshot goes first, also after an unexpected error: none outlives its run.
    SnapshotFreigeben();
    laufschritte::MaillogBeenden(kv_.GeladenesProfil());
    try {
        if (abgestuerzt) {
            h.SetCaption(caption_);
            h.SetAnwendungsprioritaet(false);
            h.StopTaskbarIconAnimation();
            kv::Hauptfenster().Init_MainWindow(2, 0);
            kv::Hauptfenster().EnableControls();
            c.VorgangAktiv = false;
            kv::Hauptfenster().Report_UnlockWindows(true);
            modVorschaulauf::Zustand().Listen.Leeren();
            return;
        }
        // The profile rows after the one reached lose their rows when the run was interrupted.
        if (c.Vorgangsstatus.load() > 0 && profilzeile_ >= 0 && baeume.Seite(0).Gueltig(profilzeile_)) {
            for (int32_t p = baeume.Seite(0).Zeile(profilzeile_).naechster; p >= 0;
                 p = baeume.Seite(0).Zeile(p).naechster)
                baeume.KinderEntfernen(p);
        }
        modVorschaulauf::Zustand().Listen.Leeren();
        kv_.VerschobeneQuellordnerLeeren();
        if (profileAbgearbeitet_ > 1) {
            modMain::LogProtokoll(TL(3776, "GESAMT-STATISTIK:"), false, 0, false, false, Protokollkategorie::Info);
            modMain::LogProtokoll(TL(3780, "Profile: %1", profileAbgearbeitet_), false, 0, false, false,
                                  Protokollkategorie::Info);
            modMain::LogProtokoll(TL(272, "Zeitaufwand: %1",
                                     z_System::GetDateFromDiff(kv_.Kontext().VorgangStartzeit, kv::Jetzt())),
                                  false, 0, false, false, Protokollkategorie::Info);
            modVorgang::Report_SaveInfoStatistikAllProfiles();
        }
        const int status = c.Vorgangsstatus.load();
        if (status == 3)
            modMain::LogProtokoll(TL(273, "'Kopiervorschau abarbeiten' vom Anwender gestoppt."), false, 0x8000, true,
                                  false, Protokollkategorie::Info);
        else if (status == 4)
            modMain::LogProtokoll(TL(274, "'Kopiervorschau abarbeiten' wegen Fehler beendet."), false, 0x8000, true,
                                  false, Protokollkategorie::Info);
        else
            modMain::LogProtokoll(TL(275, "'Kopiervorschau abarbeiten' beendet."), false, 0, false, false,
                                  Protokollkategorie::Info);
        if (fehler_ > 0)
            modMain::LogProtokoll(modTranslate::GetFehleranzahlHinweis(fehler_), false, modMain::kColourRed, true,
                                  false, Protokollkategorie::Info);
        h.SetAnwendungsprioritaet(false);
        h.SetCaption(caption_);
        kv::Hauptfenster().Init_MainWindow(2, 0);
        kv::Hauptfenster().EnableControls();
        c.VorgangAktiv = false;
        kv::Hauptfenster().Report_UnlockWindows(true);
        if (c.Options.Sound.VorgangsendeAbspielen == 1)
            kv_.Dienste().SoundAbspielen(c.Options.Sound.Vorgangsende);
        h.StopTaskbarIconAnimation();
        if (fehler_ > 0) Zustand().FehlerExitCode = true;
    } catch (const std::exception& e) {
        modMain::FehlerReport("Start_Abarbeiten", "frmMain", e, {"end steps", std::to_string(fehler_)});
    }
    Zustand().LetzteFehleranzahl = fehler_;
}

void Abarbeitung::NachLauf(Vorschaufenster& fenster) {
    auto& c = Ctx();
    auto& h = kv::Host();
    if (c.Kommando.KommandozeilenHardwareEntfernen == 1) {
        Ordnerpaarliste keine;
        modVorgang::HardwareSicherEntfernen(laufwerke_, keine);
        c.Kommando.KommandozeilenHardwareEntfernen = 0;
    }
    auto& hf = kv::Hauptfenster();
    if (hf.PCausschaltenFehler() && hf.PCausschalten() && fehler_ > 0) hf.SetPCausschalten(false);
    if (kv::Hauptfenster().PCausschalten()) {
        // The system action chosen in the window; the window knows its list (code 6 closes it).
        std::string fehler;
        const int code = kv::Hauptfenster().ComputerBeendenAktion();
        if (code == 6) {
            kv::Hauptfenster().Schliessen();
        } else if (!modProcess::PerformSystemAction(code, kv::Hauptfenster().ComputerBeendenErzwingen(), &fehler)) {
            const std::string t = TL(2434, "Beim Beenden der Sitzung ist ein Fehler aufgetreten: %1", fehler);
            z_MainInit::LogFehler(t);
            modMain::LogProtokoll(t, true, 0, false, false, Protokollkategorie::Info);
        }
        return;
    }
    if (kv::Hauptfenster().KopiervorschauErstellen()) {
        modVorschaulauf::Start_Kopiervorschau(2, false, false, fenster);
        return;
    }
    if (fehler_ >= 1 && c.Options.Report.FehlerHinweis == 1)
        h.ShowMessage(modTranslate::GetFehleranzahlHinweis(fehler_));
}

// ---------------------------------------------------------------------------------------------
// Profile frame

void Abarbeitung::ProfilAbarbeiten(Vorschaufenster& fenster) {
    auto& c = Ctx();
    auto& baeume = Baeume();
    laufschritte::ProfilstatistikZuruecksetzen();
    ++kv_.Kontext().ProfilNummer;
    if (c.Options.Sound.PWAbspielen == 1 && kv_.Kontext().ProfilNummer > 1)
        kv_.Dienste().SoundAbspielen(c.Options.Sound.PW);
    auto& listen = modVorschaulauf::Zustand().Listen;

    frmKV::Profilweg w;
    const Datenwert daten = baeume.Seite(0).Daten(profilzeile_);
    w.Pfad = std::holds_alternative<std::string>(daten) ? std::get<std::string>(daten) : "";
    w.Vorschau = true;
    w.Nachfragebit = 2; // carrying out a preview asks by its own bit
    w.Fortschrittsfrist = w.StatusZuruecksetzen = w.FilterVorbereiten = w.ProfildauerZeigen = false;
    w.LoeschfehlerZaehlen = w.PaareAusProfil = w.DifferenziellPruefen = w.ArchivPruefen = false;
    w.ProfilzeilenAnlegen = w.Abbruchzeilen = w.StatistikTrotzAbbruch = false;
    w.PaarbalkenBeimStart = true;
    w.Paare = &Paare;
    // The preview's reference list of this profile: chosen by the profile's folder and name, and
    // loaded when it holds entries and its file is there and not empty.
    w.ListeWaehlen = [this, &listen] {
        const auto& p = kv_.GeladenesProfil();
        listen.ReferenzlisteGeladen = 0;
        const bool konflikte = p.Dateikonflikt.DateiDatumskonflikt == 1 || p.Strukturkonflikt.Aktiv == 1;
        if (konflikte && listen.Waehlen(p.AktuellerProfilordner + p.AktuellerProfilname)) {
            const Referenzliste* l = listen.Aktuelle();
            const std::string ar2 = Referenzliste::FilePath(p.AktuellerProfilordner, p.AktuellerProfilname);
            if (l && l->Count() > 0 && z_Filesystem::xExistFile_W(ar2) &&
                z_Filesystem::xGetFileSizeByPath_W(ar2) > 0)
                listen.ReferenzlisteGeladen = 1;
        } else {
            listen.m_ReferenzlisteIndex = -1;
        }
    };
    w.Vorschauliste = [&listen] { return listen.Aktuelle(); };
    w.ListeSpeichern = [this, &listen] {
        const std::string f = listen.ReferenzlisteSpeichern(wurzeln_);
        listen.Freigeben();
        return f;
    };
    // The report's rows of the pairs; the rows of the pairs not worked leave the report.
    w.Ordnerpaare = [this, &c, &baeume](frmKV::ProfilErgebnis& erg, int32_t, int32_t) {
        const int32_t vorher = fehler_;
        kv_.VerschobeneQuellordnerLeeren();
        int32_t letzte = -1;
        OrdnerpaareAbarbeiten(letzte);
        if (c.Vorgangsstatus.load() > 0 && letzte >= 0 && baeume.Seite(0).Gueltig(letzte)) {
            for (int32_t r = baeume.Seite(0).Zeile(letzte).naechster; r >= 0;) {
                const int32_t n = baeume.Seite(0).Zeile(r).naechster;
                baeume.ZeileEntfernen(r);
                r = n;
            }
        }
        kv::Host().SetCaption(caption_);
        // The pairs' errors are the profile's.
        erg.fehler += fehler_ - vorher;
        fehler_ = vorher;
    };
    w.Statistikzeilen = [this, &fenster] { fenster.Report_InitInfos(profilzeile_, false); };

    const frmKV::ProfilErgebnis erg = kv_.ProfilDurchlaufen(w);
    if (erg.begonnen) ++profileAbgearbeitet_;
    fehler_ += erg.fehler;
    kv_.KVEmailVersenden(fehler_, 2);
}

// ---------------------------------------------------------------------------------------------
// Folder-pair frame

void Abarbeitung::OrdnerpaareAbarbeiten(int32_t& letzte) {
    auto& baeume = Baeume();
    const std::vector<int32_t> kinder = baeume.Seite(0).Kinder(profilzeile_);
    paaranzahl_ = 0;
    wurzeln_.clear();
    for (int32_t r : kinder) {
        if (baeume.Seite(0).Zeile(r).fo != FoOrdner) continue;
        // The reference list is written with the roots of every pair of the report, also of the
        // pairs a stop leaves unworked: their listed entries must stay in the list.
        const std::string q = z_Filesystem::xWithTrailingSlash(
            z_Filesystem::xNoTrailingSlash(modReportaktionen::Report_GetFullpathOfNode(0, r, false, false)));
        const std::string z = z_Filesystem::xWithTrailingSlash(
            z_Filesystem::xNoTrailingSlash(modReportaktionen::Report_GetFullpathOfNode(1, r, false, false)));
        wurzeln_.push_back(Referenzlistenwurzel(PaarAusProfil(kv_.Kontext().Lauf, paaranzahl_, q, z)));
        ++paaranzahl_;
    }
    // The pairs are the report's root rows; each file's action is the one its rows hold.
    frmKV::Paarweg w;
    w.Anzahl = paaranzahl_;
    w.Vorschau = true;
    w.Einrichten = [this](frmKV::Paarstand& s) { return PaarEinrichten(s); };
    w.Zaehlen = [this](frmKV::Paarstand& s) { EintraegeUndGroesseZaehlen(s.WurzelQ); };
    w.Durchgang = [this](frmKV::Paarstand& s) { Aktionen(s.WurzelQ); };
    w.FehlerZaehlen = [this] { ++fehler_; };
    w.NurWennLaeuft = w.EintraegeAufEins = w.GenerationenVorher = w.Fortschrittsfrist = false;
    w.Paarende = w.SatzLeeren = w.StatistikVorLeeren = false;
    w.FortschrittImmer = w.FehlergrenzeBeendet = w.WurzelzeilePruefen = w.StatistikNachStopp = true;
    int32_t nummer = 0;
    for (int32_t r = kinder.empty() ? -1 : kinder.front(); r >= 0; r = baeume.Seite(0).Zeile(r).naechster) {
        letzte = r;
        if (baeume.Seite(0).Zeile(r).fo != FoOrdner) continue;
        frmKV::Paarstand s;
        s.Index = nummer++;
        s.WurzelQ = s.WurzelZ = r;
        kv_.OrdnerpaarDurchlaufen(w, s);
        if (s.Ende) return;
    }
}

bool Abarbeitung::PaarEinrichten(frmKV::Paarstand& s) {
    const int32_t r = s.WurzelQ;
    auto& c = Ctx();
    auto& h = kv::Host();
    const auto& p = kv_.GeladenesProfil();
    paarindex_ = s.Index;
    kv_.Kontext().FortschrittImFenstertitel = h.FortschrittImFenstertitel();
    if (kv_.Kontext().FortschrittImFenstertitel)
        h.SetCaption(std::to_string(kv_.Kontext().ProfilNummer) + "/" +
                     std::to_string(kv_.Kontext().ProfilAnzahl) + "  " + std::to_string(s.Index + 1) + "/" +
                     std::to_string(paaranzahl_));
    if (p.DateiZippen.Aktiv == 1 ||
        (profiles::KopiermodusVon(p) == profiles::KM_Sicherung && p.Zip.Sichern == 1))
        kv_.Init_ZipControl(paarindex_, paaranzahl_);
    // The root rows name a network location as the profile does.
    const std::string quellzeile =
        z_Filesystem::xNoTrailingSlash(modReportaktionen::Report_GetFullpathOfNode(0, r, false, false));
    const std::string zielzeile =
        z_Filesystem::xNoTrailingSlash(modReportaktionen::Report_GetFullpathOfNode(1, r, false, false));
    h.SetVorgangInfo(3, quellzeile);
    h.SetVorgangInfo(4, zielzeile);
    kv::LogBeide(TL(1884, "QUELLE: ") + quellzeile);
    kv::LogBeide(TL(1885, "ZIEL: ") + zielzeile);
    const Ordnerpaar paar =
        PaarAusProfil(kv_.Kontext().Lauf, paarindex_, z_Filesystem::xWithTrailingSlash(quellzeile),
                      z_Filesystem::xWithTrailingSlash(zielzeile));
    Paare.Ordnerpaare.push_back(paar);
    Paare.OrdnerpaarAktuell = static_cast<int16_t>(paarindex_);
    // A root that is no absolute path ("." or "..", say) would be the working folder's.
    if (!modVorgang::IstWurzelpfad(paar.Quelle) || !modVorgang::IstWurzelpfad(paar.Ziel)) {
        kv::LogFehlerzeile(!modVorgang::IstWurzelpfad(paar.Quelle)
                               ? TL(1407, "Der Quellordner '%1' konnte nicht gefunden werden. (%2)",
                                    paar.Quelle, modVorgang::WurzelpfadFehler())
                               : TL(1410, "Der Zielordner '%1' konnte nicht gefunden werden. (%2)", paar.Ziel,
                                    modVorgang::WurzelpfadFehler()));
        ++fehler_;
        return false;
    }
    for (const auto& [seite, pfad] : {std::pair{true, paar.Quelle}, std::pair{false, paar.Ziel}}) {
        const std::string f = modVorgang::HasFolderPassword(kv_.Kontext().Lauf, pfad, seite, true);
        if (!f.empty()) {
            kv::LogFehlerzeile(f);
            ++fehler_;
            c.Vorgangsstatus = 2;
            s.Ende = true;
            return false;
        }
        laufschritte::AnmeldungMerken(kv_.Kontext(), pfad, seite);
    }
    // A network location is worked on through the local folder of its mount, as the run and
    // the preview reach it; a mount gone since the preview is made again.
    bool erreicht = true;
    for (const bool seite : {true, false}) {
        std::string wurzel = seite ? paar.Quelle : paar.Ziel;
        if (const std::string f = modVorgang::NetzwurzelOeffnen(wurzel); !f.empty() && erreicht) {
            kv::LogFehlerzeile(
                seite ? TL(1407, "Der Quellordner '%1' konnte nicht gefunden werden. (%2)", paar.Quelle, f)
                      : TL(1410, "Der Zielordner '%1' konnte nicht gefunden werden. (%2)", paar.Ziel, f));
            ++fehler_;
            erreicht = false;
        } else if (f.empty() && Liste()) {
            // The list knows the location's entries under the local folder while the pair is worked.
            const std::string& ort = seite ? paar.Quelle : paar.Ziel;
            if (modVorgang::IstNetzadresse(ort))
                Liste()->WurzelLeihen(z_Filesystem::xWithTrailingSlash(ort),
                                      z_Filesystem::xWithTrailingSlash(wurzel));
        }
    }
    if (!erreicht) return false;
    const std::string quelle = z_Filesystem::xNoTrailingSlash(modVorgang::LokalerPfad(quellzeile));
    const std::string ziel = z_Filesystem::xNoTrailingSlash(modVorgang::LokalerPfad(zielzeile));
    kv_.Kontext().AktuellerQuellordner = z_Filesystem::xWithTrailingSlash(quelle);
    kv_.Kontext().AktuellerZielordner = z_Filesystem::xWithTrailingSlash(ziel);
    // Below its roots the pair's file operations never go through a link.
    for (const std::string& wurzel : {kv_.Kontext().AktuellerQuellordner, kv_.Kontext().AktuellerZielordner})
        s.Baeume.push_back(std::make_unique<z_Baum::Wurzel>(wurzel));
    // A target the carrying out is still to make is probed by the folder it goes into.
    kv_.Kontext().NTFSRechteModus =
        modVorgang::NTFS_Check_Init(kv_.Kontext().Lauf, kv_.Kontext().Profillauf.HardlinksAus,
                                    kv_.Kontext().AktuellerQuellordner,
                                    z_Filesystem::xWithTrailingSlash(z_Filesystem::xExistingFolderOrAbove(
                                        kv_.Kontext().AktuellerZielordner)))
            .BerechtigungenModus;
    modVorgang::AddLaufwerksbuchstabe(laufwerke_, kv_.Kontext().AktuellerQuellordner);
    modVorgang::AddLaufwerksbuchstabe(laufwerke_, kv_.Kontext().AktuellerZielordner);
    // A root on a volume that is not mounted is a drive that is not ready: nothing of the
    // pair is done, and its target is never made on the disk under the mount point.
    // So is a root whose path leads to another volume than after the last run.
    auto fehltText = [&](const std::string& ort, const std::string& lokal) {
        std::string t = z_MountTable::AbsentVolumeText(lokal);
        if (t.empty() && laufschritte::VolumeGewechselt(kv_.Kontext(), ort, lokal))
            t = z_API_Helper_Functions::GetAPIErrorText(
                true, static_cast<int>(z_API_Helper_Functions::ERROR_NOT_READY));
        return t;
    };
    const std::string quelleFehlt = fehltText(paar.Quelle, quelle);
    const std::string zielFehlt = quelleFehlt.empty() ? fehltText(paar.Ziel, ziel) : "";
    if (!quelleFehlt.empty() || !zielFehlt.empty()) {
        kv::LogFehlerzeile(!quelleFehlt.empty()
                               ? TL(1407, "Der Quellordner '%1' konnte nicht gefunden werden. (%2)",
                                    z_Filesystem::xWithTrailingSlash(quellzeile), quelleFehlt)
                               : TL(1410, "Der Zielordner '%1' konnte nicht gefunden werden. (%2)",
                                    z_Filesystem::xWithTrailingSlash(zielzeile), zielFehlt));
        ++fehler_;
        return false;
    }
    if (!z_Filesystem::xExistFolder_W(ziel)) {
        std::string fehler;
        int32_t anzahl = 0;
        if (modVorgang::xCreatePathTolvane(kv_.Kontext().Lauf, ziel, fehler, 1, true, anzahl) != 1) {
            kv::LogFehlerzeile(TL(265, "Fehler beim Erstellen des Zielordners '%1': %2", zielzeile, fehler));
            ++fehler_;
            c.Vorgangsstatus = 2;
            s.Ende = true;
            return false;
        }
        laufschritte::ZielordnerAngelegt(kv_.Dienste(), z_Filesystem::xWithTrailingSlash(ziel), anzahl);
    }
    laufschritte::VolumeMerken(kv_.Kontext(), paar.Quelle, quelle);
    laufschritte::VolumeMerken(kv_.Kontext(), paar.Ziel, ziel);
    laufschritte::PaarvolumesEinrichten(kv_.Kontext(), kv_.Kontext().AktuellerQuellordner,
                                        kv_.Kontext().AktuellerZielordner);
    // A copy's date as its volume shows it once its server has closed it is the one listed.
    kv_.KopienPaarBeginnt(kv_.Kontext().AktuellerQuellordner, kv_.Kontext().AktuellerZielordner,
                          [this](const std::string& kopie, const timespec& datum) {
                              if (Referenzliste* l = Liste())
                                  if (const long pos = l->Find(kopie))
                                      l->SetDate(pos, DateSerial::FromTimespec(datum));
                          });
    kv_.Kontext().Lauf.VollsicherungOrdner.clear();
    if (profiles::KopiermodusVon(p) == profiles::KM_Sicherung) {
        if (p.Sicherung.Ordner == 1) z_Filesystem::xChangeFileDate_W(ziel, 0);
        if (!kv_.SicherungGenerationenVorher()) ++fehler_;
        kv_.Kontext().Lauf.VollsicherungOrdner =
            modVorgang::VollsicherungDesPaares(kv_.Kontext().Lauf, kv_.Kontext().AktuellerQuellordner);
    }
    // The full backup a differential one links to is a root of the pair as well.
    s.Baeume.push_back(std::make_unique<z_Baum::Wurzel>(kv_.Kontext().Lauf.VollsicherungOrdner));
    s.Quellwurzel = kv_.Kontext().AktuellerQuellordner;
    s.Ziel = kv_.Kontext().AktuellerZielordner;
    s.Wurzelzeilen = true;
    s.OhneUnterordner = paar.OhneUnterordner == 1;
    return true;
}

void Start_Abarbeiten(Vorschaufenster& fenster) {
    try {
        Abarbeitung lauf;
        lauf.Lauf(fenster);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Start_Abarbeiten", "frmMain", e);
    }
}

} // namespace modAbarbeiten

// The preview of one folder pair: logins and reachability, the effective target folder, the root
// rows, both scans with their summaries, and the comparison.
#include "preview/Kopiervorschau.h"

#include "backup/BackupNamen.h"
#include "backup/BackupProfil.h"
#include "filesystem/MountTable.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Vorgangsfenster.h"
#include "platform/Programmoptionen.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/Fehlerlog.h"
#include "platform/z_Translate.h"
#include "profiles/Kopiermodus.h"
#include "referencelist/Referenzliste.h"
#include "reporting/Berichtsstand.h"
#include "runsupport/Einseitentscheidung.h"
#include "runsupport/Erreichbarkeit.h"

#include <cerrno>
#include <sys/stat.h>

namespace modVorschau {

namespace {

// The local folder of a network location in the text is named by the location.
void FehlerMelden(const std::string& fehler) {
    const std::string text = modVorgang::AngezeigterText(fehler);
    modMain::LogProtokoll(text, true, 0, false, true, Protokollkategorie::Fehler);
    z_MainInit::LogFehler(text);
    modVorgang::Report_AddInfoStatistik(0, ReportAktion::Fehler, 0, 1);
}

void Info(const std::string& text) {
    modMain::LogProtokoll(text, false, 0, false, true, Protokollkategorie::Info);
}

Vorgangsfenster* Host() {
    return Ctx().AktuellesVorgangsfenster;
}
void Zeigen(int label, const std::string& text) {
    if (Vorgangsfenster* h = Host()) h->SetVorgangInfo(label, text);
}
// Logged and shown on the info line.
void InfoZeigen(const std::string& text) {
    Info(text);
    Zeigen(2, text);
    if (Vorgangsfenster* h = Host()) h->DoEvents();
}

std::string LetzterFehler(int fehler) {
    return z_API_Helper_Functions::ErrnoText(fehler);
}

// A root row: the folder without its trailing "/", with its attributes and dates when it exists.
// A root reached through the local folder of a network location is named by the location.
void Wurzelwerte(Reporteintrag& z, const std::string& ordner, int seite) {
    z.text = z_Filesystem::xNoTrailingSlash(modVorgang::AngezeigterPfad(ordner));
    z.fo = FoOrdner;
    z.SetAktion(seite, Zeilenaktion::Wurzel);
    z.bild = z.aktion;
    z.aufgeklappt = true;
    if (!z_Filesystem::xExistFolder_W(ordner)) return;
    z.attr = z_Filesystem::xGetFileAttributesWide(z_Filesystem::xNoTrailingSlash(ordner));
    z.edatum = z_Filesystem::xGetFileDateCreationByPath_W(z_Filesystem::xNoTrailingSlash(ordner));
    z.adatum = z_Filesystem::xGetFileDateLastWriteByPath_W(z_Filesystem::xNoTrailingSlash(ordner));
}

std::string Seitenzeile(int nummer, const char* vorgabe, const Paarvorschauwerte& w, int seite,
                        const std::string& ordner) {
    const auto volume = z_MountTable::VolumeOf(ordner);
    std::string dateisystem, bezeichnung, art;
    if (volume) {
        dateisystem = volume->FsType, bezeichnung = volume->Label;
        std::string fehler;
        int32_t typ = 0;
        art = z_Filesystem::xGetDriveTypeString(volume->MountPoint, typ);
        (void)fehler;
    }
    return TL(
        nummer, vorgabe,
        modGlobalFunctions::FormatBytes(Ctx().Options.Dateigroesse.Format, double(w.ScanBytes[seite]), true),
        w.ScanDateien[seite], w.ScanOrdner[seite], dateisystem, bezeichnung, art);
}

// An empty root while the list knows entries below it (a mount point without its drive, an
// emptied or replaced disk) carries no deletion: a two-way pair is then compared as a first
// synchronisation, as the run does it.
bool OhneListe(const Vorschauumgebung& u, const std::string& quelle, const std::string& ziel) {
    const Laufprofil& p = *u.Profil;
    if (!u.ReferenzlisteGeladen || !u.Referenz || !profiles::Zweiweg(p) ||
        (p.Profil().Strukturkonflikt.Aktiv != 1 && p.Profil().Dateikonflikt.DateiDatumskonflikt != 1))
        return false;
    bool ohne = false;
    for (const std::string& wurzel : {quelle, ziel}) {
        bool bekannt = false;
        u.Referenz->ForEachIn(z_Filesystem::xWithTrailingSlash(wurzel), [&](long) { bekannt = true; });
        if (!bekannt || !z_Filesystem::xDirEmpty_W(wurzel)) continue;
        ohne = true;
        Info(TL(20010,
                "Der Ordner '%1' ist leer, die Referenzliste kennt aber Einträge darin: das Ordnerpaar wird "
                "wie eine erste Synchronisation behandelt, es wird nichts gelöscht.",
                wurzel));
    }
    return ohne;
}

// The preview's list knows a root given as a network location by the location, between previews
// and until the preview is carried out; while the pair is compared it lists the root under the local
// folder the scan reads, and the location takes its entries back when the pair ends.
struct Listenwurzeln {
    Referenzliste* liste;
    ~Listenwurzeln() {
        if (liste) liste->WurzelnZurueck();
    }
    void Leihen(const std::string& ort, const std::string& lokal) const {
        if (liste && modVorgang::IstNetzadresse(ort))
            liste->WurzelLeihen(z_Filesystem::xWithTrailingSlash(ort),
                                z_Filesystem::xWithTrailingSlash(lokal));
    }
};

} // namespace

Paarvorschauwerte OrdnerpaarVorschau(Vorschauumgebung& u, int16_t index, int32_t profilzeile) {
    Paarvorschauwerte w;
    Laufprofil& p = *u.Profil;
    auto& zs = modVorgang::ReportLauf();
    auto& werte = modVorgang::PaarWerte();
    if (!werte.Zaehlen)
        werte.Zaehlen = [](int s, int a, double m, int n) {
            modVorgang::Report_AddInfoStatistik(s, a, m, n);
        };
    const Listenwurzeln listenwurzeln{u.Referenz};
    try {
        auto& paare = *u.Paare;
        paare.OrdnerpaarAktuell = index;
        Ordnerpaar& paar = paare.Ordnerpaare.at(static_cast<size_t>(index));
        modVorgang::GetKopiermodusName(p, zs.Statistik.KopiermodusTyp);

        // 1. Source folder
        if (Vorgangsfenster* h = Host()) {
            h->SetFortschrittText(3, std::to_string(index + 1) + " / " +
                                         std::to_string(paare.OrdnerpaarLetzterIndex + 1));
            h->SetFortschrittWert(3, index + 1);
        }
        Zeigen(2, TL(241, "Quellordner '%1' wird überprüft...", paar.Quelle));
        // A root that is no absolute path ("." or "..", say) would be the working folder's.
        if (!modVorgang::IstWurzelpfad(paar.Quelle))
            return FehlerMelden(TL(242, "Der Quellordner '%1' konnte nicht gefunden werden. (%2)", paar.Quelle,
                                   modVorgang::WurzelpfadFehler())),
                   w;
        if (!modVorgang::IstWurzelpfad(paar.Ziel))
            return FehlerMelden(TL(244, "Der Zielordner '%1' konnte nicht gefunden werden. (%2)", paar.Ziel,
                                   modVorgang::WurzelpfadFehler())),
                   w;
        std::string fehler = modVorgang::HasFolderPassword(p, paar.Quelle, true, true);
        if (!fehler.empty()) return FehlerMelden(fehler), w;
        // A network location is read through the local folder of its mount, as the run reads it;
        // the pair keeps the location, by which its login is closed at the profile's end.
        std::string quelle = paar.Quelle;
        if (const std::string f = modVorgang::NetzwurzelOeffnen(quelle); !f.empty())
            return FehlerMelden(
                       TL(242, "Der Quellordner '%1' konnte nicht gefunden werden. (%2)", paar.Quelle, f)),
                   w;
        listenwurzeln.Leihen(paar.Quelle, quelle);
        struct stat st {};
        // A root on a volume that is not mounted is a drive that is not ready, never the empty
        // folder (or the disk) under its mount point.
        if (const std::string f = z_MountTable::AbsentVolumeText(quelle); !f.empty())
            return FehlerMelden(
                       TL(242, "Der Quellordner '%1' konnte nicht gefunden werden. (%2)", paar.Quelle, f)),
                   w;
        if (const int r = stat(quelle.c_str(), &st); r != 0 || !S_ISDIR(st.st_mode)) {
            // The system's error where there is none; a file where the folder is to be else (the
            // errno of an earlier call says nothing about it).
            const int e = r != 0 && errno ? errno : ENOTDIR;
            return FehlerMelden(TL(242, "Der Quellordner '%1' konnte nicht gefunden werden. (%2)",
                                   paar.Quelle, LetzterFehler(e))),
                   w;
        }
        werte.AktuelleQuelle = z_Filesystem::xWithTrailingSlash(quelle);
        p.VollsicherungOrdner = modVorgang::VollsicherungDesPaares(p, werte.AktuelleQuelle);
        Info(TL(1884, "QUELLE: ") + modVorgang::AngezeigterPfad(werte.AktuelleQuelle));
        zs.ZweiterDurchlauf = 0;

        // 2. Target folder
        Zeigen(2, TL(243, "Zielordner '%1' wird überprüft...", z_Filesystem::xWithTrailingSlash(paar.Ziel)));
        fehler = modVorgang::HasFolderPassword(p, paar.Ziel, false, true);
        if (!fehler.empty()) return FehlerMelden(fehler), w;
        std::string ziel = paar.Ziel;
        if (const std::string f = modVorgang::NetzwurzelOeffnen(ziel); !f.empty())
            return FehlerMelden(TL(244, "Der Zielordner '%1' konnte nicht gefunden werden. (%2)",
                                   z_Filesystem::xWithTrailingSlash(paar.Ziel), f)),
                   w;
        listenwurzeln.Leihen(paar.Ziel, ziel);
        werte.AktuellesZiel = z_Filesystem::xWithTrailingSlash(ziel);
        if (const std::string f = z_MountTable::AbsentVolumeText(werte.AktuellesZiel); !f.empty())
            return FehlerMelden(TL(244, "Der Zielordner '%1' konnte nicht gefunden werden. (%2)",
                                   z_Filesystem::xWithTrailingSlash(paar.Ziel), f)),
                   w;
        if (!z_Filesystem::xExistFolder_W(werte.AktuellesZiel)) {
            std::string f;
            int32_t anzahl = 0;
            modVorgang::xCreatePathTolvane(p, werte.AktuellesZiel, f, 255, false, anzahl);
        }
        if (const int r = stat(werte.AktuellesZiel.c_str(), &st); r != 0 || !S_ISDIR(st.st_mode)) {
            // The system's error where there is none; a file where the folder is to be else (the
            // errno of an earlier call says nothing about it).
            const int e = r != 0 && errno ? errno : ENOTDIR;
            return FehlerMelden(TL(244, "Der Zielordner '%1' konnte nicht gefunden werden. (%2)",
                                   z_Filesystem::xWithTrailingSlash(paar.Ziel), LetzterFehler(e))),
                   w;
        }
        const std::string zielwurzel = werte.AktuellesZiel;
        std::string ordnername;
        if (p.Profil().Ordneroptionen.QuelleImZielErstellen == 1) {
            ordnername =
                z_Filesystem::xNoTrailingSlash(modVorgang::GetQuellordnerImZiel(p, werte.AktuelleQuelle));
            if (ordnername == "/") ordnername.clear();
            if (!ordnername.empty())
                werte.AktuellesZiel = z_Filesystem::xWithTrailingSlash(werte.AktuellesZiel + ordnername);
        }
        if (p.Profil().Sicherung.Ordner == 1 && profiles::KopiermodusVon(p) == profiles::KM_Sicherung) {
            if (p.Profil().Sicherung.OrdnerProQuelleNeuErstellen == 1 || u.SicherungNameAktuell.empty()) {
                // The set is named for the pair as the run names it: the previewed profile's
                // pattern, the pair's source and target roots.
                BackupLauf backup(p.Profil());
                backup.AktuellerQuellordner = werte.AktuelleQuelle;
                backup.AktuellerZielordner = zielwurzel;
                u.SicherungNameAktuell =
                    u.SicherungName ? u.SicherungName() : modGlobalFunctions::GetSicherungName(backup);
            }
            werte.AktuellesZiel =
                z_Filesystem::xWithTrailingSlash(werte.AktuellesZiel + u.SicherungNameAktuell);
            if (!ordnername.empty() && p.Profil().Sicherung.OrdnerReihenfolge == 1)
                werte.AktuellesZiel =
                    z_Filesystem::xWithTrailingSlash(zielwurzel + u.SicherungNameAktuell + "/" + ordnername);
        }
        if (Vorgangsfenster* h = Host()) {
            h->SetFortschrittWert(0, 0);
            if (h->FortschrittImFenstertitel())
                h->SetCaption(std::to_string(u.ProfilNummer) + "/" + std::to_string(u.ProfilAnzahl) + "  " +
                              std::to_string(index + 1) + "/" + std::to_string(paare.OrdnerpaarLetzterIndex + 1));
        }
        Info(TL(1885, "ZIEL: ") + modVorgang::AngezeigterPfad(werte.AktuellesZiel));

        // Dates are compared in the steps both volumes keep them in.
        modVorgang::DatumsschrittFuer(werte.AktuelleQuelle, werte.AktuellesZiel);

        // 3. Root rows
        Reporteintrag q, z;
        Wurzelwerte(q, werte.AktuelleQuelle, 0);
        Wurzelwerte(z, werte.AktuellesZiel, 1);
        const int32_t wurzel = zs.Baeume.ZeilenpaarHinzufuegen(profilzeile, q, z);
        w.QuellWurzel = w.ZielWurzel = wurzel;
        if (Ctx().Options.VorschauFarbig == 1) modVorgang::Node_SetColorAndFont(0, wurzel, 1, wurzel);
        Zeigen(3, modVorgang::AngezeigterPfad(werte.AktuelleQuelle));
        Zeigen(4, modVorgang::AngezeigterPfad(werte.AktuellesZiel));
        Zeigen(6, "-");
        Zeigen(16, "-");
        zs.Statistik.PaarStartzeit = z_API_Helper_Functions::GetNowAsDouble();
        modReporting::Fortschritt().OrdnerpaarStartzeit = zs.Statistik.PaarStartzeit;

        // 4. Scans
        InfoZeigen(TL(245, "Quelle wird eingelesen"));
        const bool zielEinlesen =
            !(profiles::KopiermodusVon(p) == profiles::KM_Sicherung && p.Profil().Zip.Sichern == 1);
        // Both sides are read at once.
        if (zielEinlesen) InfoZeigen(TL(249, "Ziel wird eingelesen"));
        const bool gelesen =
            BeideSeitenEinlesen(u, werte.AktuelleQuelle, werte.AktuellesZiel, zielEinlesen, wurzel, w);
        paar.QuelleBytes = w.ScanBytes[0];
        Info(Seitenzeile(1934, "Info Quelle: %1, %2 Datei(en), %3 Ordner, '%4', '%5', '%6'", w, 0,
                         werte.AktuelleQuelle));
        if (zielEinlesen) {
            paar.ZielBytes = w.ScanBytes[1];
            Info(Seitenzeile(1935, "Info Ziel: %1, %2 Datei(en), %3 Ordner, '%4', '%5', '%6'", w, 1,
                             werte.AktuellesZiel));
        }

        // 5. Comparison
        if (!profiles::Zweiweg(*u.Profil)) w.ReportZeilenGesamt /= 2;
        if (w.ReportZeilenGesamt == 0) w.ReportZeilenGesamt = 1;
        w.ReportZeilenVerglichen = 0;
        werte.NaechsteOrdnerpruefung = z_API_Helper_Functions::GetNowAsDouble() + 1.1574e-5;
        if (modVorgang::LaeuftWeiter()) {
            if (p.Profil().QuelleZielUeberpruefen.Aktiv == 1) {
                std::string qq = werte.AktuelleQuelle, zz = z_Filesystem::xWithTrailingSlash(ziel);
                modVorgang::CheckIfQuelleZielExist(p, "", qq, zz, false, false);
            }
            // A side that could not be listed would look empty: nothing of the pair is compared.
            if (gelesen && modVorgang::LaeuftWeiter() && !u.OhneAktionen &&
                !(p.Profil().Sicherung.NurBeiArchivAttr == 1 && !w.ArchivattributGefunden)) {
                Vorschauumgebung v = u;
                if (OhneListe(u, werte.AktuelleQuelle, werte.AktuellesZiel)) v.ReferenzlisteGeladen = false;
                Vergleichen(v, wurzel, w);
            }
        }

        Zeigen(7, "-");
        Zeigen(16, std::to_string(w.ReportZeilenVerglichen) + " / " + std::to_string(w.ReportZeilenGesamt));

        // 6. End of the pair
        auto& rq = zs.Baeume.Seite(0).Zeile(wurzel);
        rq.size = paar.QuelleBytes;
        zs.Baeume.Seite(1).Zeile(wurzel).size = zielEinlesen ? paar.ZielBytes : 0;
        zs.ZweiterDurchlauf = 1;
        if (Vorgangsfenster* h = Host()) h->SetFortschrittWert(0, 100), h->DoEvents();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Start_Kopiervorschau", "frmMain", e, {std::to_string(index)});
    }
    return w;
}

} // namespace modVorschau

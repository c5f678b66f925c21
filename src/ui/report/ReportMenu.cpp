// The report's context menu.
#include "ui/report/ReportMenu.h"
#include "profiles/Kopiermodus.h"
#include "ui/report/ReportBefehle.h"

#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "preview/Report.h"
#include "ui/common/CommandBars.h"
#include "ui/common/ShellContextMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>

#include <sys/stat.h>

using modReportaktionen::Auswahl;
namespace R = ReportBefehl;

namespace ReportMenu {
namespace {

// Does not test the index: callers first ask Gueltig or Report_NodeIsFolderOrFile.
const Reporteintrag& Zeile(int s, int32_t i) { return modVorgang::ReportLauf().Baeume.Seite(s).Zeile(i); }

// One entry of the menu while it is worked out: only what is enabled and visible is made.
struct Eintrag {
    int Art = 1; // 1 plain, 2 submenu
    int Id = 0;
    int CaptionNr = 0;
    const char* Caption = "";
    int Icon = 9999;
    bool Gruppe = false;
    // An and Sichtbar are decided by separate rules, and an entry needs both. One that lacks
    // either is left out of the menu, not shown greyed.
    bool An = true;
    bool Sichtbar = true;
    std::vector<Eintrag> Kinder;
};

Eintrag E(int art, int id, int nr, const char* text, int icon, bool gruppe, bool an) {
    Eintrag e;
    e.Art = art, e.Id = id, e.CaptionNr = nr, e.Caption = text, e.Icon = icon, e.Gruppe = gruppe, e.An = an;
    return e;
}

int Vorhanden(const std::string& pfad) { // 0 none, 1 folder, 2 file
    struct stat st {};
    // Trailing slashes are cut because stat fails for a file written as "/a/b.txt/"; a lone "/" is
    // kept.
    std::string p = pfad;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty() || ::stat(p.c_str(), &st) != 0) return 0;
    // Whatever exists and is no folder counts as a file. stat follows symbolic links, so a link
    // counts as its target and a dangling one as 0.
    return S_ISDIR(st.st_mode) ? 1 : 2;
}

} // namespace

// Tells whether a menu may be shown and trims the selection to the rows it applies to. An empty
// selection gives false.
bool MenueAuswahl(Auswahl& auswahl) {
    const int s = auswahl.AktiveReportSeite == 1 ? 1 : 0;
    // A single row is only tested for being a folder or file; the list stays as it is.
    if (auswahl.Zeilen.size() == 1) return modReportaktionen::Report_NodeIsFolderOrFile(s, auswahl.Zeilen[0]);
    std::vector<int32_t> bleibt;
    std::string profil;
    bool erste = true;
    // Runs from the last row to the first, so the last usable row sets the profile, and inserting
    // at the front keeps the old order. Invalid rows and levels below 2 are dropped. Example: of
    // rows 3 (level 1), 5 and 9, the rows 5 and 9 remain if they share a profile; if not, the
    // result is false and the selection is unchanged.
    for (auto it = auswahl.Zeilen.rbegin(); it != auswahl.Zeilen.rend(); ++it) {
        if (!modVorgang::ReportLauf().Baeume.Seite(s).Gueltig(*it) || Zeile(s, *it).ebene < 2) continue;
        const std::string p = modReportaktionen::Report_GetProfil(s, *it);
        if (erste) profil = p, erste = false;
        else if (p != profil) return false;
        bleibt.insert(bleibt.begin(), *it);
    }
    auswahl.Zeilen = bleibt;
    return !bleibt.empty();
}

QMenu* Init_Report_Kontextmenu(cCommandBars& cbrReport, const Auswahl& auswahl) {
    using namespace modReportaktionen;
    if (auswahl.Zeilen.empty()) return nullptr;
    const int s = auswahl.AktiveReportSeite == 1 ? 1 : 0;
    // The first row stands for the whole selection: icons, captions and profile settings are taken
    // from it. With several rows MenueAuswahl must have run before, so that they belong to one
    // profile.
    const int32_t i = auswahl.Zeilen.front();
    if (!Report_NodeIsFolderOrFile(s, i)) return nullptr;
    try {
        const Reporteintrag& z = Zeile(s, i);
        const bool ordner = modVorgang::Node_IsOrdner(z);
        const bool datei = !ordner;
        const std::string pfad = Report_GetLokalerPfad(s, i, true);
        const bool vorschau = modVorgang::ReportLauf().ReportIstVorschau == 1;
        const bool kinder = !modVorgang::ReportLauf().Baeume.Seite(s).Kinder(i).empty();
        const Profilart art = ProfilartLesen(Report_GetProfil(s, i));
        // On the target side of a profile that zips or works in KM_Sicherung, the blocks that
        // switch on keine, kopieren, loeschen, filtern and kopieErstellen are skipped.
        const bool gesperrt = s == 1 && (art.DateiZippen == 1 || art.Kopiermodus == profiles::KM_Sicherung);
        // Copying from the source side is open in each mode, copying from the target side only in
        // the two modes named here.
        const bool kopierbar = s == 0 || art.Kopiermodus == profiles::KM_Synchronisieren ||
                               art.Kopiermodus == profiles::KM_Auffuellen;

        // These five commands start switched off, and only the preview rules below switch them on.
        // The report of a copy run therefore offers none of them.
        Eintrag keine = E(1, R::KeineAktion, 115, "Keine Aktion", datei ? 5 : 1, false, false);
        Eintrag kopieren =
            E(1, R::Kopieren, 116, "Kopieren", datei ? (s == 0 ? 16 : 18) : (s == 0 ? 15 : 17), false, false);
        Eintrag loeschen = E(1, R::Loeschen, 117, "Löschen", datei ? 6 : 3, false, false);
        Eintrag filtern = E(1, R::Filtern, 118, "Filtern", datei ? 9 : 10, false, false);
        Eintrag kopieErstellen = E(1, R::KopieErstellen, 119, "Kopie erstellen", s == 0 ? 2 : 24, false, false);
        Eintrag rekKeine = E(2, R::PopupKeineAktion, 120, "Keine Aktion", 5, true, true);
        rekKeine.Kinder = {E(1, R::KeineAktionDateien, 121, "Alle Dateien in diesem Ordner", 63, false, true),
                           E(1, R::KeineAktionAlle, 122, "Alle Dateien und Unterordner", 64, false, true)};
        Eintrag rekKopieren = E(2, R::PopupKopieren, 123, "Kopieren", s == 0 ? 16 : 18, false, true);
        rekKopieren.Kinder = {E(1, R::KopierenDateien, 124, "Alle Dateien in diesem Ordner", 63, false, true),
                              E(1, R::KopierenAlle, 125, "Alle Dateien und Unterordner", 64, false, true)};
        Eintrag filterliste =
            E(2, R::PopupFilterliste, 126, "zur Filterliste hinzufügen", datei ? 9 : 10, true, true);
        // Files and folders share the two command numbers; only caption and icon differ.
        filterliste.Kinder = {datei ? E(1, R::FilterlisteName, 1518, "Dateiname", 5, false, true)
                                    : E(1, R::FilterlisteName, 1520, "Ordnername", 1, false, true),
                              datei ? E(1, R::FilterlistePfad, 1519, "Dateipfad", 81, false, true)
                                    : E(1, R::FilterlistePfad, 1521, "Ordnerpfad", 65, false, true)};
        Eintrag unterordner = E(2, R::PopupUnterordner, 129, "Alle Unterordner", 65, true, true);
        unterordner.Kinder = {E(1, R::UnterordnerAufklappen, 130, "aufklappen", 66, false, true),
                              E(1, R::UnterordnerZuklappen, 131, "zuklappen", 1, false, true)};
        Eintrag zwischenablage = E(2, R::PopupZwischenablage, 3549, "Zwischenablage", 122, true, true);
        if (datei)
            zwischenablage.Kinder = {E(1, R::PfadKopieren, 3550, "Pfad", 9999, false, true),
                                     E(1, R::PfadDateinameKopieren, 3551, "Pfad+Dateiname", 9999, false, true)};
        else
            zwischenablage.Kinder = {E(1, R::PfadDateinameKopieren, 3552, "Pfad", 9999, false, true)};
        Eintrag oeffnen = E(1, R::Oeffnen, 132, "Öffnen", datei ? 67 : 71, true, true);
        Eintrag oeffnenMit = E(1, R::OeffnenMit, 133, "Öffnen mit", 68, false, true);
        Eintrag dateipfad = E(1, R::DateipfadOeffnen, 3927, "Dateipfad öffnen", 71, false, true);
        Eintrag eigenschaften = E(1, R::Eigenschaften, 134, "Eigenschaften", datei ? 69 : 72, false, true);
        Eintrag explorer = E(1, R::ExplorerKontextmenue, 3663, "Dateimanager-Kontextmenü", 9999, false, true);
        Eintrag vergleichen = E(1, R::Vergleichen, 135, "Vergleichen", 70, true, true);

        // Only ever hides. No rule makes an entry visible again, so the order of the calls does
        // not matter.
        auto aus = [](std::initializer_list<Eintrag*> l) {
            for (Eintrag* e : l) e->Sichtbar = false;
        };
        // The request numbers as used below: 0 no action, 1 copy, 2 delete, 3 filter, 4 create a
        // copy, 5 and 6 the two extents of "Keine Aktion" for a folder, 7 and 8 those of copying.
        auto erlaubt = [&](int anfrage) { return CheckPossibleAktion(s, i, anfrage); };

        if (auswahl.Zeilen.size() == 1) {
            if (z.aktion != ReportAktion::Profil && !pfad.empty()) {
                // Asks the disk, not the report: an entry may have gone since the report was made,
                // or may exist on the other side only.
                const int da = Vorhanden(pfad);
                if (ordner) {
                    if (da != 1) aus({&oeffnen, &eigenschaften, &filterliste});
                    if (!kinder) aus({&unterordner});
                    // The same limit as in MenueAuswahl: rows above level 2 take no actions and
                    // cannot go to the filter list.
                    if (z.ebene < 2) aus({&filterliste, &filtern, &loeschen, &kopieren, &keine, &rekKeine, &rekKopieren});
                } else if (da == 2) {
                    // No word processor on this system: documents go to the comparison program too.
                    if (!(vorschau && !Ctx().Options.PrgVergleich.empty() && art.DateiZippen != 1)) aus({&vergleichen});
                } else {
                    // No file stands at this path, so the commands that need one go, and the
                    // actions with them. Clipboard, file path and file manager menu remain.
                    aus({&oeffnen, &oeffnenMit, &eigenschaften, &vergleichen, &filterliste, &filtern, &loeschen,
                         &kopieren, &keine, &kopieErstellen});
                }
            }
            if (!vorschau) {
                if (ordner) aus({&rekKeine, &rekKopieren});
            } else if (!gesperrt) {
                if (ordner) {
                    // One allowed extent is enough: if request 5 is refused and 6 granted, the
                    // submenu appears with both of its entries. A folder without children in the
                    // report has nothing to apply it to.
                    if (!(kinder && (erlaubt(5) || erlaubt(6)))) aus({&rekKeine});
                    if (!(kinder && (erlaubt(7) || erlaubt(8)) && kopierbar)) aus({&rekKopieren});
                }
                keine.An = erlaubt(0);
                loeschen.An = erlaubt(2);
                filtern.An = erlaubt(3);
                if (kopierbar) {
                    // A second copy is on offer only where a date conflict can call for it: for
                    // files, in KM_Synchronisieren, with the date conflict setting at 1.
                    if (datei && art.Kopiermodus == profiles::KM_Synchronisieren &&
                        art.DateiDatumskonflikt == 1)
                        kopieErstellen.An = erlaubt(4);
                    kopieren.An = erlaubt(1);
                }
            }
        } else if (vorschau && !gesperrt) {
            // With several rows CheckPossibleAktion is not asked, since it judges one row.
            // Opening, properties and comparing are meant for one entry and are switched off.
            filterliste.An = keine.An = loeschen.An = filtern.An = true;
            if (ordner) rekKeine.An = rekKopieren.An = false;
            else oeffnenMit.An = vergleichen.An = false;
            oeffnen.An = eigenschaften.An = false;
            if (kopierbar) {
                kopieren.An = true;
                if (datei) kopieErstellen.An = true;
            }
        } else if (!vorschau && ordner) {
            // A copy run's report offers no actions, also for several rows.
            aus({&rekKeine, &rekKopieren});
        }

        // This list alone sets the order in the menu. It holds pointers to the local entries, so
        // later changes to them would still count.
        std::vector<Eintrag*> reihe{&keine, &kopieren, &loeschen, &filtern};
        if (datei) reihe.push_back(&kopieErstellen);
        if (ordner) reihe.insert(reihe.end(), {&rekKeine, &rekKopieren});
        reihe.push_back(&filterliste);
        if (ordner) reihe.push_back(&unterordner);
        reihe.insert(reihe.end(), {&zwischenablage, &oeffnen});
        if (datei) reihe.insert(reihe.end(), {&oeffnenMit, &dateipfad});
        reihe.insert(reihe.end(), {&eigenschaften, &explorer});
        if (datei) reihe.push_back(&vergleichen);

        auto* menue = new QMenu(cbrReport.Host());
        menue->setObjectName(QStringLiteral("ReportMenu"));
        auto hinzufuegen = [&](QWidget* ziel, const Eintrag& e) {
            // A separator is made only if something already stands above it in the main menu. If
            // the four single actions are left out, the menu thus does not begin with a line.
            // Submenu entries get none.
            Befehlstabelle::Zeile z{.Id = e.Id, .TextNr = e.CaptionNr, .Text = e.Caption, .Bild = e.Icon,
                                    .Gruppe = e.Gruppe && !menue->isEmpty() && ziel == menue};
            if (e.Art == 2) {
                z.Typ = Befehlstabelle::Art::PopupMitBild;
                z.Name = Befehlstabelle::NameVon(R::PopupNamen, e.Id);
            }
            return Befehlstabelle::Eintrag(cbrReport, ziel, z);
        };
        for (const Eintrag* e : reihe) {
            if (!e->An || !e->Sichtbar) continue;
            QAction* a = hinzufuegen(menue, *e);
            if (a && a->menu())
                for (const Eintrag& k : e->Kinder) hinzufuegen(a->menu(), k);
        }
        // A null result tells the caller that there is nothing to show; the empty menu would
        // otherwise live on as a child of the host.
        if (menue->isEmpty()) {
            delete menue;
            return nullptr;
        }
        return menue;
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Report_Kontextmenu", "frmMain", e, {std::to_string(i)});
        return nullptr;
    }
}

void tvwR_MouseUp(cCommandBars& cbrReport, Auswahl auswahl, int32_t aktuelleZeile, QWidget* baum,
                  const QPoint& punkt, int& letzterBefehl) {
    try {
        // The selection was passed by value, so MenueAuswahl can trim it here without changing the
        // caller's.
        if (Ctx().VorgangAktiv || !MenueAuswahl(auswahl)) return;
        QMenu* menue = Init_Report_Kontextmenu(cbrReport, auswahl);
        if (!menue) return;
        // The variable belongs to the caller and receives the command chosen while the menu is
        // open. It is reset first, as an earlier ExplorerKontextmenue would otherwise open the
        // file manager menu again.
        letzterBefehl = 0;
        // exec returns only when the menu has closed. Without a tree the point is taken as a
        // screen position.
        menue->exec(baum ? baum->mapToGlobal(punkt) : punkt);
        menue->deleteLater();
        if (letzterBefehl != R::ExplorerKontextmenue) return;
        // Several rows: the file manager menu of the current row.
        const int s = auswahl.AktiveReportSeite == 1 ? 1 : 0;
        const int32_t zeile = auswahl.Zeilen.size() == 1 ? auswahl.Zeilen[0] : aktuelleZeile;
        // With several rows the current row has not passed MenueAuswahl and need not be part of
        // the selection, so it is tested here.
        if (!modReportaktionen::Report_NodeIsFolderOrFile(s, zeile)) return;
        Dateimanagermenue::ShellContextMenu(baum, modReportaktionen::Report_GetLokalerPfad(s, zeile, true),
                                            punkt);
    } catch (const std::exception& e) {
        modMain::FehlerReport("tvwR_MouseUp", "frmMain", e, {});
    }
}

} // namespace ReportMenu

// The copy-mode pages together: the value lists of the option pages, filled once per window, the
// dependent-enabling pass after a load, the checks before a save, and the options of the folder
// page that the copy mode governs. Page 10, the folder options, is here too.
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"
#include "ui/profileeditor/PEBindung.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using PEKopiermodus::Feldliste;
using PEKopiermodus::kModul;
using PEKopiermodus::Regeln;
using z_Translate::TL;

PESeitenKopiermodus::PESeitenKopiermodus(frmPE& pe) : QObject(&pe), m_pe(pe) {
    const Regeln r(pe);
    const PEKopiermodus::Stillhalten still(r.Ladeflag());
    Init_Formatausdruck();
    Init_Combobox_Values();
    m_Kopiermodus = new PESeiteKopiermodus(pe, *this);
    m_Konflikte = new PESeiteKonflikte(pe, *this);
    m_Sicherung = new PESeiteSicherung(pe, *this);
    m_Dateioptionen = new PESeiteDateioptionen(pe, *this);
    m_Ordneroptionen = new PESeiteOrdneroptionen(pe, *this);
    m_Kopierregeln = new PESeiteKopierregeln(pe, *this);
    Verbinden();
}

void PESeitenKopiermodus::Verbinden() {
    const Regeln r(m_pe);
    // Every switch frame: its contents follow its box; the pages' rules run after it.
    for (qxFrame* f : m_pe.findChildren<qxFrame*>())
        if (f->ShowCheckbox()) connect(f, &qxFrame::Click, this, [f] { PEKopiermodus::Rahmenschalter(f); });
    for (PESeite* s : std::initializer_list<PESeite*>{m_Kopiermodus, m_Kopierregeln, m_Konflikte,
                                                      m_Dateioptionen, m_Sicherung, m_Ordneroptionen})
        s->Erstellen();
    // The folder page's options that the copy mode governs.
    if (auto* c = m_pe.Steuer<QCheckBox>(PE_FELD(Ordneroptionen.QuelleImZielErstellen)))
        connect(c, &QCheckBox::toggled, this, [this] { QuellordnerErstellen_Click(); });
    if (auto* c = m_pe.Steuer<QCheckBox>(PE_FELD(Ordneroptionen.Ordner1zu1Modus)))
        connect(c, &QCheckBox::toggled, this, [this] { Ordner1zu1Modus_Click(); });
    // The folder statistics of the general options: its two options only with it.
    if (auto* c = m_pe.Steuer<QCheckBox>(PE_FELD(Fortschritt.OrdnergroesseErmitteln)))
        connect(c, &QCheckBox::toggled, this, [this](bool an) {
            try {
                const Regeln r(m_pe);
                for (Regeln::Feld n :
                     Feldliste{PE_FELD(Fortschritt.OrdnergroesseErmittelnFehlerAusgeben),
                               PE_FELD(Fortschritt.Opt_OrdnergroesseErmittelnFilterVerwenden)})
                    if (an)
                        r.Frei(n, true);
                    else
                        r.Aus(n, false);
            } catch (const std::exception& e) {
                modMain::FehlerReport("chkOpt_Click", kModul, e);
            }
        });
    r.EigenschaftsfilterVerbinden();
}

// ------------------------------------------------------------------------------------------------
// Value lists

void PESeitenKopiermodus::Init_Formatausdruck() {
    try {
        static const char* const kAusdruecke[] = {"%p% (yy_mm_dd hh_mm_ss)", "yy_mm_dd hh_mm_ss",
                                                  "yyyy-mm-dd - ddd hhmm", "yyyymmdd_hhmm"};
        for (const char* a : kAusdruecke)
            for (PEBindung::Feld box : PEKopiermodus::Feldliste{
                     PE_FELD(Sicherung.Name), PE_FELD(Zip.DateiName), PE_FELD(Backup.OrdnerUnterordnerText),
                     PE_FELD(Backup.ZippenDateiname)})
                if (auto* c = m_pe.Steuer<QComboBox>(box)) {
                    const QString text = c->currentText();
                    c->addItem(a);
                    c->setEditText(text);
                }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Formatausdruck", kModul, e);
    }
}

void PESeitenKopiermodus::Init_Combobox_Values() {
    try {
        using Eintraege = std::vector<std::pair<int, const char*>>;
        auto fuellen = [this](PEBindung::Feld feld, const Eintraege& eintraege, int start) {
            auto* c = m_pe.Steuer<QComboBox>(feld);
            if (!c) return;
            c->clear();
            for (auto [nr, text] : eintraege)
                c->addItem(Q(TL(nr, text)));
            c->setCurrentIndex(start);
        };
        const Eintraege datum = {{2626, "Änderungsdatum überprüfen"},
                                 {2627, "Erstellungsdatum überprüfen"},
                                 {3056, "Zugriffsdatum überprüfen"}};
        // The comparison dates of the folder filters (0, 1) and the file filters (2, 3).
        const PEBindung::Feld vergleich[4] = {
            PE_FELD(FilterOrdner.Zeitraum.Vergleichsdatum), PE_FELD(FilterOrdner.Tage.Vergleichsdatum),
            PE_FELD(FilterDateien.Zeitraum.Vergleichsdatum), PE_FELD(FilterDateien.Tage.Vergleichsdatum)};
        for (int i = 0; i < 4; ++i)
            fuellen(vergleich[i], datum, i < 2 ? 1 : 0);
        // The property filters of files (0) and folders (1).
        const PEBindung::Feld attribute[2] = {PE_FELD(FilterDateien.AttributeFiltern.CheckType),
                                              PE_FELD(FilterOrdner.AttributeFiltern.CheckType)};
        const PEBindung::Feld alter[2] = {PE_FELD(FilterDateien.Tage.FilternArt),
                                          PE_FELD(FilterOrdner.Tage.FilternArt)};
        const PEBindung::Feld alterArt[2] = {PE_FELD(FilterDateien.Tage.FilternZeitart),
                                             PE_FELD(FilterOrdner.Tage.FilternZeitart)};
        const PEBindung::Feld zeitraum[2] = {PE_FELD(FilterDateien.Zeitraum.Art),
                                             PE_FELD(FilterOrdner.Zeitraum.Art)};
        for (int i = 0; i < 2; ++i) {
            fuellen(attribute[i],
                    {{2628, "mind. ein Attribut muss vorhanden sein"},
                     {2629, "alle Attribute müssen vorhanden sein"}},
                    0);
            fuellen(alter[i], {{994, "älter als"}, {995, "jünger als"}}, -1);
            fuellen(alterArt[i],
                    {{1583, "Sekunde(n)"},
                     {1584, "Minute(n)"},
                     {1585, "Stunde(n)"},
                     {1586, "Tag(e)"},
                     {1587, "Woche(n)"},
                     {1588, "Monat(e)"},
                     {1589, "Quartal(e)"},
                     {1590, "Jahr(e)"}},
                    -1);
            fuellen(zeitraum[i], {{996, "innerhalb"}, {997, "außerhalb"}}, -1);
        }
        fuellen(PE_FELD(FilterDateien.DateigroesseArt), {{998, "kleiner"}, {999, "größer"}}, -1);
        fuellen(PE_FELD(Zip.PfadSichern),
                {{1961, "kompletten Pfad speichern"},
                 {1962, "Pfad ohne Quellpfad speichern"},
                 {1963, "nur Dateinamen speichern"}},
                -1);
        fuellen(PE_FELD(Strukturkonflikt.GegenueberLoeschenWO),
                {{2142, "Quelle und Ziel"}, {2143, "Quelle"}, {2144, "Ziel"}}, 0);
        fuellen(PE_FELD(Strukturkonflikt.OrdnerGegenueberLoeschenWO),
                {{2145, "Quelle und Ziel"}, {2146, "Quelle"}, {2147, "Ziel"}}, 0);
        fuellen(PE_FELD(Strukturkonflikt.Master), {{816, "Quelle"}, {815, "Ziel"}, {814, "Quelle und Ziel"}},
                0);
        const Eintraege dateiOrdner = {{2272, "Dateien und Ordner"}, {2273, "Dateien"}, {2274, "Ordner"}};
        fuellen(PE_FELD(Strukturkonflikt.MasterDateiOrdner), dateiOrdner, 0);
        fuellen(PE_FELD(Kopierregeln.DatenImZielLoeschenWelche), dateiOrdner, 0);
        fuellen(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschenWelche), dateiOrdner, 0);
        // The backup's ZIP file (0) and the ZIP copies of the copy rules (1).
        const PEBindung::Feld stufe[2] = {PE_FELD(Zip.SichernKompression), PE_FELD(DateiZippen.Kompression)};
        const PEBindung::Feld verfahren[2] = {PE_FELD(Zip.SichernKompressionVerfahren),
                                              PE_FELD(DateiZippen.KompressionVerfahren)};
        for (int i = 0; i < 2; ++i) {
            if (auto* c = m_pe.Steuer<QComboBox>(stufe[i])) {
                c->clear();
                const std::pair<int, const char*> stufen[] = {
                    {1026, "Keine"}, {1027, "Schnell"}, {1028, "Normal"}, {1029, "Maximal"}};
                for (int s = 0; s < 4; ++s)
                    c->addItem(Q(TL(stufen[s].first, stufen[s].second)), PEBindung::Stufen[s]);
                c->setCurrentIndex(2);
            }
            fuellen(verfahren[i], {{0, "Deflate"}, {0, "Deflate64"}, {0, "BWT"}, {0, "LZMA"}}, 0);
        }
        fuellen(PE_FELD(Zip.SichernPWcrypt), {{2630, "Standard"}, {2631, "AES"}}, 0);
        fuellen(PE_FELD(DateiZippen.PWvmethode), {{3791, "Keine"}, {2630, "Standard"}, {2631, "AES"}}, 0);
        const Eintraege fenster = {{3499, "Versteckt"},           {3500, "Normal"},
                                   {3501, "Minimiert"},           {3502, "Maximiert"},
                                   {3503, "Normal (ohne Fokus)"}, {3504, "Minimiert (ohne Fokus)"}};
        fuellen(PE_FELD(Prg.AusfuehrenStartFF), fenster, 1);
        fuellen(PE_FELD(Prg.AusfuehrenEndeFF), fenster, 1);
        fuellen(PE_FELD(Email.Wann_Versenden),
                {{3639, "immer"},
                 {3640, "nur bei Fehler"},
                 {3641, "nur bei Änderungen"},
                 {3642, "nur bei Fehler und Änderungen"},
                 {3643, "nur bei Fehler oder Änderungen"}},
                0);
        for (PEBindung::Feld einheit :
             PEKopiermodus::Feldliste{PE_FELD(Zip.SplittenEinheit), PE_FELD(FilterDateien.DateigroesseTyp)})
            fuellen(einheit, {{3887, "Bytes"}, {0, "KB"}, {0, "MB"}, {0, "GB"}}, -1);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Combobox_Values", kModul, e);
    }
}

// ------------------------------------------------------------------------------------------------
// After a load, before a save

void PESeitenKopiermodus::Geladen() {
    // The pass runs as a load: nothing it sets marks the profile changed. The flag is given
    // back on every way out, also after an error.
    const Regeln r(m_pe);
    const PEKopiermodus::Stillhalten still(r.Ladeflag());
    try {
        for (qxFrame* f : m_pe.findChildren<qxFrame*>())
            if (f->ShowCheckbox()) PEKopiermodus::Rahmenschalter(f);
        r.Frei(PE_FELD(Dateioptionen.VSS), true);
        // How the source folder is made in the target waits for its box: a load that leaves the
        // box unticked never reaches the box's handler. The choice stays as it is.
        if (!r.Ist(PE_FELD(Ordneroptionen.QuelleImZielErstellen))) {
            r.Frei(r.W(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie), 0), false);
            r.Frei(r.W(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie), 1), false);
            r.Frei(PE_FELD(Ordneroptionen.QuelleImZielErstellenInklusiveLW), false);
        }
        // The folder statistics' two options follow it, their ticks as loaded.
        const bool statistik = r.Ist(PE_FELD(Fortschritt.OrdnergroesseErmitteln));
        r.Frei(PE_FELD(Fortschritt.OrdnergroesseErmittelnFehlerAusgeben), statistik);
        r.Frei(PE_FELD(Fortschritt.Opt_OrdnergroesseErmittelnFilterVerwenden), statistik);
        // ZIP backups carry no permissions (their frame keeps the box locked).
        const bool zip = r.Ist(PE_FELD(Zip.Sichern));
        r.Frei(PE_FELD(Dateiberechtigungen.Aktiv), !zip);
        // Moving the source files: no verification, no permissions, no attribute changes.
        if (r.Ist(PE_FELD(Kopierregeln.DatenInQuelleLoeschen))) {
            r.Frei(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschen), true),
                r.Frei(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle), true);
            r.Aus(PE_FELD(Binaervergleich.Aktiv), false);
            r.Aus(PE_FELD(Dateiberechtigungen.Aktiv), false);
            for (Regeln::Feld f : Feldliste{PE_FELD(Dateiattribute.Quelle), PE_FELD(Dateiattribute.Ziel)})
                r.Frei(f, false), r.An(f, false);
        } else {
            r.Aus(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschen), false),
                r.Aus(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle), false);
            r.Frei(PE_FELD(Binaervergleich.Aktiv), true);
            r.Frei(PE_FELD(Dateiberechtigungen.Aktiv), !zip);
            r.Frei(PE_FELD(Dateiattribute.Quelle), true), r.Frei(PE_FELD(Dateiattribute.Ziel), true);
        }
        r.Frei(PE_FELD(Email.Versenden), true);
        r.EigenschaftsfilterFreigaben();
        for (Regeln::Feld n :
             Feldliste{PE_FELD(Kopierregeln.DatenImZielLoeschen), PE_FELD(Dateiberechtigungen.Aktiv),
                       PE_FELD(DateiZippen.Aktiv), PE_FELD(Strukturkonflikt.GegenueberLoeschen),
                       PE_FELD(Strukturkonflikt.OrdnerGegenueberLoeschen)})
            if (auto* c = m_pe.Steuer<QCheckBox>(n); c && !c->testAttribute(Qt::WA_ForceDisabled)) {
                // The box's own rule, as its click runs it.
                c->blockSignals(true);
                c->setChecked(!c->isChecked());
                c->blockSignals(false);
                c->toggle();
            }
        if (auto* c = m_pe.Steuer<QCheckBox>(PE_FELD(Strukturkonflikt.MasterDatenLoeschen));
            c && !c->testAttribute(Qt::WA_ForceDisabled))
            for (QWidget* n :
                 {r.W(PE_FELD(Strukturkonflikt.Master)), r.W(PE_FELD(Strukturkonflikt.MasterDateiOrdner)),
                  m_Konflikte->Masterbeschriftungen()[0], m_Konflikte->Masterbeschriftungen()[1]})
                r.Frei(n, c->isChecked());
        m_Konflikte->Nachfragen_Regeln();
        m_Sicherung->SetOptionSicherungsordnerErstellen();
        // The ZIP settings of page 16 follow their box, also where the mode locks it.
        r.Frei(m_Kopierregeln->ZipEinstellungen(), r.Ist(PE_FELD(DateiZippen.Aktiv)));
        if (r.Ist(PE_FELD(Zip.AlleQuellenInEineZipdatei))) r.Frei(PE_FELD(Zip.Splitten), false);
        m_Sicherung->NamenZeigen();
        m_Dateioptionen->Geladen();
        m_Konflikte->Geladen();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Controls_Ueberpruefen", kModul, e);
    }
}

bool PESeitenKopiermodus::Pruefen() {
    return m_Sicherung->Pruefen() && m_Dateioptionen->Pruefen() && m_Konflikte->Pruefen();
}

// ------------------------------------------------------------------------------------------------
// The folder page's options

void PESeitenKopiermodus::QuellordnerErstellen_Click() {
    int schritt = 1;
    try {
        const Regeln r(m_pe);
        if (r.Ist(PE_FELD(Ordneroptionen.QuelleImZielErstellen))) {
            r.Waehle(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie), 0);
            for (QWidget* n : {r.W(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie), 0),
                               r.W(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie), 1),
                               r.W(PE_FELD(Ordneroptionen.QuelleImZielErstellenInklusiveLW))})
                r.Frei(n, true);
        } else {
            schritt = 2;
            r.Keine(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie));
            r.Frei(r.W(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie), 0), false),
                r.Frei(r.W(PE_FELD(Ordneroptionen.QuelleImZielErstellenWie), 1), false);
            r.Aus(PE_FELD(Ordneroptionen.QuelleImZielErstellenInklusiveLW), false);
            // Several sources into one target folder, not as subfolders: they would mix there.
            if (!r.Laedt() && m_pe.Ordner_GetSelectCount(0) > 1 && !r.Ist(PE_FELD(Kopiermodus), 5) &&
                !r.Ist(PE_FELD(Ordneroptionen.Ordner1zu1Modus))) {
                schritt = 3;
                r.Abhaken(0);
                Unicode::MsgBoxW(TL(2319, "HINWEIS: Aus Gründen der Datensicherheit wurden alle Quellordner "
                                          "deaktiviert. Bitte überprüfen Sie die Quellordnerliste."),
                                 Unicode::vbInformation);
                r.Zeigen(5);
            }
        }
        schritt = 4;
        m_Sicherung->SetOptionSicherungsordnerErstellen();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("QuellordnerErstellen_Click", kModul, e, {std::to_string(schritt)});
    }
}

void PESeitenKopiermodus::Ordner1zu1Modus_Click() {
    int schritt = 1;
    try {
        const Regeln r(m_pe);
        if (r.Laedt()) return;
        const bool an = r.Ist(PE_FELD(Ordneroptionen.Ordner1zu1Modus));
        // Pairing needs lists of the same length; switching it off always clears the ticks.
        const profiles::ProfilEinstellungen p = m_pe.MitOrdnernDerSeite();
        if (!an || p.Quellordner.Anzahl != p.Zielordner.Anzahl) {
            schritt = 2;
            r.Abhaken(0, true), r.Abhaken(1, true);
        }
        schritt = 3;
        r.Frei(PE_FELD(Ordneroptionen.QuelleImZielErstellen), an || !r.Ist(PE_FELD(Kopiermodus), 3));
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Ordner1zu1Modus_Click", kModul, e, {std::to_string(schritt)});
    }
}

// ------------------------------------------------------------------------------------------------
// Page 10: the folder options

PESeiteOrdneroptionen::PESeiteOrdneroptionen(frmPE& pe, PESeitenKopiermodus& alle)
    : Seite(pe, 10, alle), m_Pruefen(Steuer<qxFrame>(PE_FELD(QuelleZielUeberpruefen.Aktiv))),
      m_PruefenBei{Steuer<QCheckBox>(PE_FELD(QuelleZielUeberpruefen.QUeberpruefen)),
                   Steuer<QCheckBox>(PE_FELD(QuelleZielUeberpruefen.ZUeberpruefen)),
                   Steuer<QCheckBox>(PE_FELD(QuelleZielUeberpruefen.OhneKVS)),
                   Steuer<QCheckBox>(PE_FELD(QuelleZielUeberpruefen.BeimProfilstart))} {}

void PESeiteOrdneroptionen::Erstellen() {
    // The reachability check: never on with neither side to test.
    Rahmen(m_Pruefen, [this](qxFrame* f81) {
        const Regeln r = R();
        if (f81->Value() != 1) return;
        if (!r.Ist(m_PruefenBei[0]) && !r.Ist(m_PruefenBei[1]))
            for (QCheckBox* c : {m_PruefenBei[0], m_PruefenBei[1]})
                r.An(c, true);
    });
    for (int i = 0; i < 4; ++i)
        Box(m_PruefenBei[static_cast<size_t>(i)],
            [this, i](const Regeln&, bool) { chkOptQuelleZielUeberpruefen_Click(i); });
}

void PESeiteOrdneroptionen::chkOptQuelleZielUeberpruefen_Click(int) {
    const Regeln r = R();
    if (!r.Ist(m_PruefenBei[0]) && !r.Ist(m_PruefenBei[1])) r.An(m_Pruefen, false);
}

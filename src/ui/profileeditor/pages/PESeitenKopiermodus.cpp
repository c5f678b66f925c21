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
            for (const char* box : {"cboSicherungNameOrdner", "cboSicherungNameZipdatei",
                                    "cboBackupordnerUnterordner", "cboBackupordnerZipdatei"})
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
        auto fuellen = [this](const QString& name, const Eintraege& eintraege, int start) {
            auto* c = m_pe.Steuer<QComboBox>(name);
            if (!c) return;
            c->clear();
            for (auto [nr, text] : eintraege)
                c->addItem(Q(TL(nr, text)));
            c->setCurrentIndex(start);
        };
        const Eintraege datum = {{2626, "Änderungsdatum überprüfen"},
                                 {2627, "Erstellungsdatum überprüfen"},
                                 {3056, "Zugriffsdatum überprüfen"}};
        for (int i = 0; i < 4; ++i)
            fuellen(Regeln::N("cboFilterVergeichsdatum", i), datum, i < 2 ? 1 : 0);
        for (int i = 0; i < 2; ++i) {
            fuellen(Regeln::N("cboFilterAttribute", i),
                    {{2628, "mind. ein Attribut muss vorhanden sein"},
                     {2629, "alle Attribute müssen vorhanden sein"}},
                    0);
            fuellen(Regeln::N("cboFilterAlter", i), {{994, "älter als"}, {995, "jünger als"}}, -1);
            fuellen(Regeln::N("cboFilterAlterArt", i),
                    {{1583, "Sekunde(n)"},
                     {1584, "Minute(n)"},
                     {1585, "Stunde(n)"},
                     {1586, "Tag(e)"},
                     {1587, "Woche(n)"},
                     {1588, "Monat(e)"},
                     {1589, "Quartal(e)"},
                     {1590, "Jahr(e)"}},
                    -1);
            fuellen(Regeln::N("cboFilterZeitraum", i), {{996, "innerhalb"}, {997, "außerhalb"}}, -1);
        }
        fuellen("cboFilterGroesse", {{998, "kleiner"}, {999, "größer"}}, -1);
        fuellen("cboSicherungZipPfad",
                {{1961, "kompletten Pfad speichern"},
                 {1962, "Pfad ohne Quellpfad speichern"},
                 {1963, "nur Dateinamen speichern"}},
                -1);
        fuellen("cboStrukturkonfliktDateien", {{2142, "Quelle und Ziel"}, {2143, "Quelle"}, {2144, "Ziel"}},
                0);
        fuellen("cboStrukturkonfliktOrdner", {{2145, "Quelle und Ziel"}, {2146, "Quelle"}, {2147, "Ziel"}},
                0);
        fuellen("cboSyncMaster", {{816, "Quelle"}, {815, "Ziel"}, {814, "Quelle und Ziel"}}, 0);
        const Eintraege dateiOrdner = {{2272, "Dateien und Ordner"}, {2273, "Dateien"}, {2274, "Ordner"}};
        fuellen("cboSyncMasterDateiOrdner", dateiOrdner, 0);
        fuellen("cboStandard(1)", dateiOrdner, 0);
        fuellen("cboStandard(2)", dateiOrdner, 0);
        for (int i = 0; i < 2; ++i) {
            if (auto* c = m_pe.Steuer<QComboBox>(Regeln::N("cboSicherungKomprimierung", i))) {
                c->clear();
                const std::pair<int, const char*> stufen[] = {
                    {1026, "Keine"}, {1027, "Schnell"}, {1028, "Normal"}, {1029, "Maximal"}};
                for (int s = 0; s < 4; ++s)
                    c->addItem(Q(TL(stufen[s].first, stufen[s].second)), PEBindung::Stufen[s]);
                c->setCurrentIndex(2);
            }
            fuellen(Regeln::N("cboSicherungKomprimierungsverfahren", i),
                    {{0, "Deflate"}, {0, "Deflate64"}, {0, "BWT"}, {0, "LZMA"}}, 0);
        }
        fuellen("cboSicherungKomprimierungVerschluesselungsmethode(0)", {{2630, "Standard"}, {2631, "AES"}},
                0);
        fuellen("cboSicherungKomprimierungVerschluesselungsmethode(1)",
                {{3791, "Keine"}, {2630, "Standard"}, {2631, "AES"}}, 0);
        const Eintraege fenster = {{3499, "Versteckt"},           {3500, "Normal"},
                                   {3501, "Minimiert"},           {3502, "Maximiert"},
                                   {3503, "Normal (ohne Fokus)"}, {3504, "Minimiert (ohne Fokus)"}};
        fuellen("cboStandard(4)", fenster, 1);
        fuellen("cboStandard(5)", fenster, 1);
        fuellen("cboEmailRule",
                {{3639, "immer"},
                 {3640, "nur bei Fehler"},
                 {3641, "nur bei Änderungen"},
                 {3642, "nur bei Fehler und Änderungen"},
                 {3643, "nur bei Fehler oder Änderungen"}},
                0);
        for (const char* einheit : {"cboSicherungSplitEinheit", "cboFilterGroesseTyp"})
            fuellen(einheit, {{0, "Bytes"}, {0, "KB"}, {0, "MB"}, {0, "GB"}}, -1);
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
        // ZIP backups carry no permissions (their frame keeps the box locked).
        const bool zip = r.Ist(PE_FELD(Zip.Sichern));
        r.Frei(PE_FELD(Dateiberechtigungen.Aktiv), !zip);
        // Moving the source files: no verification, no permissions, no attribute changes.
        if (r.Ist(PE_FELD(Kopierregeln.DatenInQuelleLoeschen))) {
            r.Frei(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschen), true),
                r.Frei(PE_FELD(Kopierregeln.DatenVerschiebenOrdnerLoeschenAlle), true);
            r.Aus(PE_FELD(Binaervergleich.Aktiv), false);
            r.Aus(PE_FELD(Dateiberechtigungen.Aktiv), false);
            for (const char* f : {"qxFrame1(63)", "qxFrame1(64)"})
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
        for (const char* n : {"chkOptKopierregeln(9)", "chkOptKopierregeln(7)", "chkOptKopierregeln(2)",
                              "chkOptDateiGegenueberLoeschen", "chkOptOrdnerGegenueberLoeschen"})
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
                  r.W("Label1(70)"), r.W("Label1(71)")})
                r.Frei(n, c->isChecked());
        m_Konflikte->Nachfragen_Regeln();
        m_Sicherung->SetOptionSicherungsordnerErstellen();
        // The ZIP settings of page 16 follow their box, also where the mode locks it.
        r.Frei("qxFrame1(82)", r.Ist(PE_FELD(DateiZippen.Aktiv)));
        if (r.Ist(PE_FELD(Zip.AlleQuellenInEineZipdatei))) r.Frei(PE_FELD(Zip.Splitten), false);
        for (auto [name, label] : {std::pair{"cboSicherungNameOrdner", "Label1(63)"},
                                   std::pair{"cboSicherungNameZipdatei", "Label1(64)"}})
            if (auto* c = m_pe.Steuer<QComboBox>(name))
                if (auto* l = qobject_cast<QLabel*>(m_pe.Steuerelement(label))) m_pe.ShowSicherungName(c, l);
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
        if (!an || m_pe.m_Ordner[0]->rowCount() != m_pe.m_Ordner[1]->rowCount()) {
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

void PESeiteOrdneroptionen::Erstellen() {
    // The reachability check: never on with neither side to test.
    Rahmen(81, [this](qxFrame* f81) {
        const Regeln r = R();
        if (f81->Value() != 1) return;
        if (!r.Ist(PE_FELD(QuelleZielUeberpruefen.QUeberpruefen)) &&
            !r.Ist(PE_FELD(QuelleZielUeberpruefen.ZUeberpruefen)))
            for (QWidget* n : {r.W(PE_FELD(QuelleZielUeberpruefen.QUeberpruefen)),
                               r.W(PE_FELD(QuelleZielUeberpruefen.ZUeberpruefen))})
                r.An(n, true);
    });
    for (int i = 0; i < 4; ++i)
        Box(Regeln::N("chkOptQuelleZielUeberpruefen", i),
            [this, i](const Regeln&, bool) { chkOptQuelleZielUeberpruefen_Click(i); });
}

void PESeiteOrdneroptionen::chkOptQuelleZielUeberpruefen_Click(int) {
    const Regeln r = R();
    if (!r.Ist(PE_FELD(QuelleZielUeberpruefen.QUeberpruefen)) &&
        !r.Ist(PE_FELD(QuelleZielUeberpruefen.ZUeberpruefen)))
        r.An(PE_FELD(QuelleZielUeberpruefen.Aktiv), false);
}

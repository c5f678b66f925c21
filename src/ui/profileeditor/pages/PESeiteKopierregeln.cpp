// Page 16, the copy rules: deleting in the target, moving the source files, ZIP copies, the
// permissions, copying without folder structure, and the overwrite rule with its additions.
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "platform/RunContext.h"

#include <string>

using PEKopiermodus::Feldliste;
using PEKopiermodus::kModul;
using PEKopiermodus::Regeln;

// Ties the check boxes and frames of the copy rules together, so that one choice enables, locks or
// clears the others. The constructor only gathers the controls: those bound to a profile field
// come through Steuer or FeldSteuer, the remaining ones from the editor's parts. Erstellen then
// attaches handlers, which receive the current state as a Regeln object. Changes to the overwrite
// rule run through Set_Kopierregeln, followed by the refresh of the comparison method on the file
// options page. Moving is handed to m_alle, whose pass covers its consequences.
PESeiteKopierregeln::PESeiteKopierregeln(frmPE& pe, PESeitenKopiermodus& alle)
    : Seite(pe, 16, alle), m_ZielLoeschen(Steuer<QCheckBox>(PE_FELD(Kopierregeln.DatenImZielLoeschen))),
      m_GefiltertLoeschen(Steuer<QCheckBox>(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschen))),
      m_Verschieben(Steuer<QCheckBox>(PE_FELD(Kopierregeln.DatenInQuelleLoeschen))),
      m_OhneStruktur(Steuer<QCheckBox>(PE_FELD(Kopierregeln.DateiInZielKopierenOhneUntVerz))),
      m_Zip(Steuer<QCheckBox>(PE_FELD(DateiZippen.Aktiv))),
      m_Welche(FeldSteuer(PE_FELD(Kopierregeln.DatenImZielLoeschenWelche))),
      m_GefiltertWelche(FeldSteuer(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschenWelche))),
      m_WelcheLabel(pe.Teile.Kopierregeln.Welche[0]), m_GefiltertWelcheLabel(pe.Teile.Kopierregeln.Welche[1]),
      m_ZipEinstellungen(pe.Teile.Kopierregeln.Zip), m_ZipKlartext(pe.Teile.Kopierregeln.Klartext),
      m_Rechte(Steuer<QCheckBox>(PE_FELD(Dateiberechtigungen.Aktiv))),
      m_RechteNeu(Steuer<QCheckBox>(PE_FELD(Dateiberechtigungen.Neuanlegen))),
      m_Besitzer(Steuer<QCheckBox>(PE_FELD(Dateiberechtigungen.Besitzer))),
      m_BesitzerOhneFehler(Steuer<QCheckBox>(PE_FELD(Dateiberechtigungen.BesitzerShowNoError))),
      m_NtfsSichern(Steuer<QCheckBox>(PE_FELD(Backup.OrdnerCopyNTFS))),
      m_Zusatz(Steuer<qxFrame>(PE_FELD(ZieldateiBehandeln.ZusatzoptionAktiv))),
      m_Toleranz(Steuer<qxFrame>(PE_FELD(ZieldateiBehandeln.ZeitunterschiedIgnorieren))),
      m_Zeitdifferenz(Steuer<qxFrame>(PE_FELD(ZieldateiBehandeln.Zeitdifferenz))),
      m_Hauptregel(pe.Teile.Kopierregeln.Hauptregel) {}

void PESeiteKopierregeln::Erstellen() {
    Verbinden_Loeschen();
    Verbinden_Rechte();
    Klartextschalter(m_ZipKlartext, PE_FELD(DateiZippen.PW));
    // The overwrite rule: its additions, and the comparison method it may need.
    for (Regeln::Feld g :
         Feldliste{PE_FELD(ZieldateiBehandeln.Art), PE_FELD(ZieldateiBehandeln.ZusatzoptionArt)})
        Gruppe(g, [this](int) {
            // The int passed in is ignored. Set_Kopierregeln reads the whole state again through
            // R(), so the same two calls serve the main rule, its addition and the frame below.
            Set_Kopierregeln();
            m_alle.Dateioptionen().EnableDisable_Methode_Inhaltsvergleich();
        });
    Rahmen(m_Zusatz, [this](qxFrame*) {
        Set_Kopierregeln();
        m_alle.Dateioptionen().EnableDisable_Methode_Inhaltsvergleich();
    });
}

void PESeiteKopierregeln::Verbinden_Loeschen() {
    // Deleting in the target: box 10 and the lists beside 9 and 10 only with box 9.
    Box(m_ZielLoeschen, [this](const Regeln& r, bool an) {
        try {
            // The lists beside the deleting rules are the user's only in the custom and backup modes.
            const bool eigen = r.Ist(PE_FELD(Kopiermodus), 2) || r.Ist(PE_FELD(Kopiermodus), 5);
            // With box 9 ticked, box 10 still opens only in modes 2 and 5; in another mode it
            // stays locked.
            if (!an)
                r.Aus(m_GefiltertLoeschen, false);
            else
                r.Frei(m_GefiltertLoeschen, eigen);
            // Example: mode 2, box 9 ticked, box 10 not: the first list and its label open, the
            // second pair stays locked until box 10 is ticked.
            r.Frei(m_Welche, an && eigen);
            r.Frei(m_WelcheLabel, an && eigen);
            r.Frei(m_GefiltertWelche, an && eigen && r.Ist(m_GefiltertLoeschen));
            r.Frei(m_GefiltertWelcheLabel, an && eigen && r.Ist(m_GefiltertLoeschen));
            // Several sources into one target, not as subfolders: deleting there would remove
            // the other sources' data, so the sources are switched off.
            if (an && m_pe.Ordner_GetSelectCount(0) > 1 &&
                !r.Ist(PE_FELD(Ordneroptionen.QuelleImZielErstellen)) &&
                !r.Ist(PE_FELD(Ordneroptionen.Ordner1zu1Modus)))
                r.Abhaken(0);
        } catch (const std::exception& e) {
            modMain::FehlerReport("DatenImZielLoeschen_Click", kModul, e);
        }
    });
    Box(m_GefiltertLoeschen, [this](const Regeln& r, bool an) {
        r.Frei(m_GefiltertWelche, an);
        r.Frei(m_GefiltertWelcheLabel, an);
    });
    // Moving the source files: the dependent-enabling pass sets what moving excludes.
    Box(m_Verschieben, [this](const Regeln&, bool) { m_alle.Geladen(); });
    // Without folder structure: no ZIP copies, no moving, no deleting in the target.
    Box(m_OhneStruktur, [this](const Regeln& r, bool an) {
        for (QCheckBox* c : {m_Zip, m_Verschieben, m_ZielLoeschen, m_GefiltertLoeschen})
            if (an)
                r.Aus(c, false);
            else
                r.Frei(c, true);
    });
}

void PESeiteKopierregeln::Verbinden_Rechte() {
    Box(m_Zip, [this](const Regeln& r, bool an) {
        r.Frei(m_ZipEinstellungen, an);
        // Has to come after the ZIP settings are enabled, so that the plain text switch ends up
        // locked whatever the ZIP box says.
        if (Ctx().Options.Passwortschutz.SPWD == 1) r.Frei(m_ZipKlartext, false);
    });
    Box(m_Rechte, [this](const Regeln& r, bool an) {
        if (!an)
            for (QCheckBox* c : {m_RechteNeu, m_Besitzer, m_BesitzerOhneFehler})
                r.Aus(c, false);
        else {
            r.Frei(m_RechteNeu, an);
            r.Frei(m_Besitzer, an);
            // Needs two ticks, permissions and owner. The handler of the owner box tests the same
            // pair from its side, so it does not matter which of the two the user ticks first.
            r.Frei(m_BesitzerOhneFehler, an && r.Ist(m_Besitzer));
            r.Frei(m_NtfsSichern, true);
        }
        if (!an) r.An(m_NtfsSichern, false);
    });
    Box(m_Besitzer,
        [this](const Regeln& r, bool an) { r.Frei(m_BesitzerOhneFehler, an && r.Ist(m_Rechte)); });
}

// Brings the additions and the time frames in line with the chosen overwrite rule and the copy
// mode. It depends on nothing but the current state of the controls, so it can be called again at
// any time.
void PESeiteKopierregeln::Set_Kopierregeln() {
    // Goes into the error report to show how far the method came: 1 once the state is read, 2 in
    // the locking branch, 3 at the time frames.
    int schritt = 0;
    try {
        const Regeln r = R();
        // Values 2 and 3 of the rule count as date rules; the additions, the tolerance and the
        // time difference apply only to them.
        const bool datum =
            r.Ist(PE_FELD(ZieldateiBehandeln.Art), 2) || r.Ist(PE_FELD(ZieldateiBehandeln.Art), 3);
        const bool eigen = r.Ist(PE_FELD(Kopiermodus), 2) || r.Ist(PE_FELD(Kopiermodus), 5);
        schritt = 1;
        if (eigen && datum) {
            for (int i = 0; i < 4; ++i)
                r.Frei(r.W(PE_FELD(ZieldateiBehandeln.ZusatzoptionArt), i), true);
            r.Frei(m_Zusatz, true);
        } else {
            schritt = 2;
            for (int i = 0; i < 4; ++i)
                r.Frei(r.W(PE_FELD(ZieldateiBehandeln.ZusatzoptionArt), i), false);
            r.Frei(m_Zusatz, false);
            // The tick is dropped only when the rule itself no longer compares dates. Rule 3 in
            // mode 1 locks the frame but keeps its tick, so going back to mode 2 brings the user's
            // choice back.
            if (!datum) r.An(m_Zusatz, false);
        }
        schritt = 3;
        // Unlike the additions, these two frames do not ask for the copy mode: a date rule opens
        // them in any mode.
        for (qxFrame* f : {m_Toleranz, m_Zeitdifferenz}) {
            if (!datum) r.An(f, false);
            r.Frei(f, datum);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Set_Kopierregeln", kModul, e, {std::to_string(schritt)});
    }
}

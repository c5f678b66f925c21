// Page 16, the copy rules: deleting in the target, moving the source files, ZIP copies, the
// permissions, copying without folder structure, and the overwrite rule with its additions.
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "platform/RunContext.h"

#include <string>

using PEKopiermodus::Feldliste;
using PEKopiermodus::kModul;
using PEKopiermodus::Regeln;

void PESeiteKopierregeln::Erstellen() {
    Verbinden_Loeschen();
    Verbinden_Rechte();
    Klartextschalter("chkPasswortKlartext(1)", "txtSicherungZipPW(1)");
    // The overwrite rule: its additions, and the comparison method it may need.
    for (const char* g : {"optKopierregel", "optKopierregelZusatz"})
        Gruppe(g, [this](int) {
            Set_Kopierregeln();
            m_alle.Dateioptionen().EnableDisable_Methode_Inhaltsvergleich();
        });
    Rahmen(65, [this](qxFrame*) {
        Set_Kopierregeln();
        m_alle.Dateioptionen().EnableDisable_Methode_Inhaltsvergleich();
    });
}

void PESeiteKopierregeln::Verbinden_Loeschen() {
    // Deleting in the target: box 10 and the lists beside 9 and 10 only with box 9.
    Box(PE_FELD(Kopierregeln.DatenImZielLoeschen), [this](const Regeln& r, bool an) {
        try {
            // The lists beside the deleting rules are the user's only in the custom and backup modes.
            const bool eigen = r.Ist(PE_FELD(Kopiermodus), 2) || r.Ist(PE_FELD(Kopiermodus), 5);
            if (!an)
                r.Aus(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschen), false);
            else
                r.Frei(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschen), eigen);
            r.Frei(PE_FELD(Kopierregeln.DatenImZielLoeschenWelche), an && eigen);
            r.Frei("Label1(32)", an && eigen);
            r.Frei(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschenWelche),
                   an && eigen && r.Ist(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschen)));
            r.Frei("Label1(36)", an && eigen && r.Ist(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschen)));
            // Several sources into one target, not as subfolders: deleting there would remove
            // the other sources' data, so the sources are switched off.
            if (an && m_pe.Ordner_GetSelectCount(0) > 1 && !r.Ist(PE_FELD(Ordneroptionen.QuelleImZielErstellen)) &&
                !r.Ist(PE_FELD(Ordneroptionen.Ordner1zu1Modus)))
                r.Abhaken(0);
        } catch (const std::exception& e) {
            modMain::FehlerReport("DatenImZielLoeschen_Click", kModul, e);
        }
    });
    Box(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschen), [](const Regeln& r, bool an) {
        r.Frei(PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschenWelche), an);
        r.Frei("Label1(36)", an);
    });
    // Moving the source files: the dependent-enabling pass sets what moving excludes.
    Box(PE_FELD(Kopierregeln.DatenInQuelleLoeschen), [this](const Regeln&, bool) { m_alle.Geladen(); });
    // Without folder structure: no ZIP copies, no moving, no deleting in the target.
    Box(PE_FELD(Kopierregeln.DateiInZielKopierenOhneUntVerz), [](const Regeln& r, bool an) {
        for (int i : {2, 3, 9, 10})
            if (an)
                r.Aus(Regeln::R(i), false);
            else
                r.Frei(Regeln::R(i), true);
    });
}

void PESeiteKopierregeln::Verbinden_Rechte() {
    Box(PE_FELD(DateiZippen.Aktiv), [](const Regeln& r, bool an) {
        r.Frei("qxFrame1(82)", an);
        if (Ctx().Options.Passwortschutz.SPWD == 1) r.Frei("chkPasswortKlartext(1)", false);
    });
    Box(PE_FELD(Dateiberechtigungen.Aktiv), [](const Regeln& r, bool an) {
        if (!an)
            for (Regeln::Feld f :
                 Feldliste{PE_FELD(Dateiberechtigungen.Neuanlegen), PE_FELD(Dateiberechtigungen.Besitzer),
                           PE_FELD(Dateiberechtigungen.BesitzerShowNoError)})
                r.Aus(f, false);
        else {
            r.Frei(PE_FELD(Dateiberechtigungen.Neuanlegen), an);
            r.Frei(PE_FELD(Dateiberechtigungen.Besitzer), an);
            r.Frei(PE_FELD(Dateiberechtigungen.BesitzerShowNoError),
                   an && r.Ist(PE_FELD(Dateiberechtigungen.Besitzer)));
            r.Frei(PE_FELD(Backup.OrdnerCopyNTFS), true);
        }
        if (!an) r.An(PE_FELD(Backup.OrdnerCopyNTFS), false);
    });
    Box(PE_FELD(Dateiberechtigungen.Besitzer), [](const Regeln& r, bool an) {
        r.Frei(PE_FELD(Dateiberechtigungen.BesitzerShowNoError),
               an && r.Ist(PE_FELD(Dateiberechtigungen.Aktiv)));
    });
}

void PESeiteKopierregeln::Set_Kopierregeln() {
    int schritt = 0;
    try {
        const Regeln r = R();
        const bool datum = r.Ist(PE_FELD(ZieldateiBehandeln.Art), 2) || r.Ist(PE_FELD(ZieldateiBehandeln.Art), 3);
        const bool eigen = r.Ist(PE_FELD(Kopiermodus), 2) || r.Ist(PE_FELD(Kopiermodus), 5);
        schritt = 1;
        if (eigen && datum) {
            for (int i = 0; i < 4; ++i)
                r.Frei(r.W(PE_FELD(ZieldateiBehandeln.ZusatzoptionArt), i), true);
            r.Frei(PE_FELD(ZieldateiBehandeln.ZusatzoptionAktiv), true);
        } else {
            schritt = 2;
            for (int i = 0; i < 4; ++i)
                r.Frei(r.W(PE_FELD(ZieldateiBehandeln.ZusatzoptionArt), i), false);
            r.Frei(PE_FELD(ZieldateiBehandeln.ZusatzoptionAktiv), false);
            if (!datum) r.An(PE_FELD(ZieldateiBehandeln.ZusatzoptionAktiv), false);
        }
        schritt = 3;
        for (const char* f : {"qxFrame1(66)", "qxFrame1(67)"}) {
            if (!datum) r.An(f, false);
            r.Frei(f, datum);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Set_Kopierregeln", kModul, e, {std::to_string(schritt)});
    }
}

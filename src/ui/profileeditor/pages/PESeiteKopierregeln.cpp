// Page 16, the copy rules: deleting in the target, moving the source files, ZIP copies, the
// permissions, copying without folder structure, and the overwrite rule with its additions.
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "platform/RunContext.h"

#include <string>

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
    Box(Regeln::R(9), [this](const Regeln& r, bool an) {
        try {
            // The lists beside the deleting rules are the user's only in the custom and backup modes.
            const bool eigen = r.Ist("optKopierModus(2)") || r.Ist("optKopierModus(5)");
            if (!an)
                r.Aus(Regeln::R(10), false);
            else
                r.Frei(Regeln::R(10), eigen);
            r.Frei("cboStandard(1)", an && eigen);
            r.Frei("Label1(32)", an && eigen);
            r.Frei("cboStandard(2)", an && eigen && r.Ist(Regeln::R(10)));
            r.Frei("Label1(36)", an && eigen && r.Ist(Regeln::R(10)));
            // Several sources into one target, not as subfolders: deleting there would remove
            // the other sources' data, so the sources are switched off.
            if (an && m_pe.Ordner_GetSelectCount(0) > 1 && !r.Ist("chkOptStandard(1)") &&
                !r.Ist("chkOptStandard(0)"))
                r.Abhaken(0);
        } catch (const std::exception& e) {
            modMain::FehlerReport("DatenImZielLoeschen_Click", kModul, e);
        }
    });
    Box(Regeln::R(10), [](const Regeln& r, bool an) {
        r.Frei("cboStandard(2)", an);
        r.Frei("Label1(36)", an);
    });
    // Moving the source files: the dependent-enabling pass sets what moving excludes.
    Box(Regeln::R(3), [this](const Regeln&, bool) { m_alle.Geladen(); });
    // Without folder structure: no ZIP copies, no moving, no deleting in the target.
    Box(Regeln::R(11), [](const Regeln& r, bool an) {
        for (int i : {2, 3, 9, 10})
            if (an)
                r.Aus(Regeln::R(i), false);
            else
                r.Frei(Regeln::R(i), true);
    });
}

void PESeiteKopierregeln::Verbinden_Rechte() {
    Box(Regeln::R(2), [](const Regeln& r, bool an) {
        r.Frei("qxFrame1(82)", an);
        if (Ctx().Options.Passwortschutz.SPWD == 1) r.Frei("chkPasswortKlartext(1)", false);
    });
    Box(Regeln::R(7), [](const Regeln& r, bool an) {
        if (!an)
            for (int i : {8, 12, 13})
                r.Aus(Regeln::R(i), false);
        else {
            r.Frei(Regeln::R(8), an);
            r.Frei(Regeln::R(12), an);
            r.Frei(Regeln::R(13), an && r.Ist(Regeln::R(12)));
            r.Frei(Regeln::R(15), true);
        }
        if (!an) r.An(Regeln::R(15), false);
    });
    Box(Regeln::R(12), [](const Regeln& r, bool an) { r.Frei(Regeln::R(13), an && r.Ist(Regeln::R(7))); });
}

void PESeiteKopierregeln::Set_Kopierregeln() {
    int schritt = 0;
    try {
        const Regeln r = R();
        const bool datum = r.Ist("optKopierregel(2)") || r.Ist("optKopierregel(3)");
        const bool eigen = r.Ist("optKopierModus(2)") || r.Ist("optKopierModus(5)");
        schritt = 1;
        if (eigen && datum) {
            for (int i = 0; i < 4; ++i)
                r.Frei(Regeln::N("optKopierregelZusatz", i), true);
            r.Frei("qxFrame1(65)", true);
        } else {
            schritt = 2;
            for (int i = 0; i < 4; ++i)
                r.Frei(Regeln::N("optKopierregelZusatz", i), false);
            r.Frei("qxFrame1(65)", false);
            if (!datum) r.An("qxFrame1(65)", false);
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

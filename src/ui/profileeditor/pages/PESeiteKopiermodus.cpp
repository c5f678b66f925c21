// Page 0, the copy mode: the mode's rule table (reset, forced values, locked and free controls,
// page tree, direction picture, conflict pages, caption and description), step by step.
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"

#include <QFont>
#include <QPlainTextEdit>

#include <string>

using PEKopiermodus::kModul;
using PEKopiermodus::Regeln;
using z_Translate::TL;

void PESeiteKopiermodus::Binden() {
    PESeite::Binden();
    if (PEFeld* f = Feld("optKopierModus")) f->SchonGewaehlt = [this](int modus) { Init_Kopiermodus(modus); };
}

void PESeiteKopiermodus::optKopierModus_Click(int index) {
    try {
        const Regeln r = R();
        r.Waehle(Regeln::N("optKopierModus", index));
        Init_Kopiermodus(index);
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("optKopierModus_Click", kModul, e, {std::to_string(index)});
    }
}

void PESeiteKopiermodus::Init_Kopiermodus(int m) {
    int schritt = 0;
    try {
        const Regeln r = R();
        // 1. The reset, the same for every mode.
        schritt = 1;
        Grundstellung(r);
        // 2. The mode's own settings.
        schritt = 2;
        Moduswerte(r, m);
        // 3. The page tree, 4. the backup page, 5. the main rule.
        schritt = 3;
        Seitenbaum(r, m);
        // 6. Direction and folder pairing.
        schritt = 6;
        Richtung(r, m);
        // 7. The conflict pages.
        schritt = 7;
        Konfliktseiten(r, m);
        // 9. The order of source and backup folder.
        m_alle.Sicherung().SetOptionSicherungsordnerErstellen();
        // 8. The chosen mode's caption in bold, its description.
        schritt = 8;
        Beschriftung(r, m);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Kopiermodus", kModul, e, {std::to_string(m), std::to_string(schritt)});
    }
}

void PESeiteKopiermodus::Grundstellung(const Regeln& r) {
    auto R = Regeln::R;
    auto F = Regeln::F;
    // Box 11 first: unticking it frees the boxes the reset then locks.
    r.Aus(R(11), false);
    r.Aus(R(2), false);
    r.An(R(0), true), r.Frei(R(0), false);
    r.Aus(R(9), false);
    for (int i : {3, 4, 5, 10})
        r.Aus(R(i), false);
    r.Aus("chkOptStandard(26)", false);
    r.An(F(63), false), r.An(F(64), false);
    r.An(F(75), false), r.Frei(F(75), false);
    r.An(F(74), false), r.An(F(73), false);
    r.Aus(R(6), false), r.Aus(R(14), false);
    r.Aus("chkSicherungNurBeiArchivattribut", false);
    r.Aus("chkSicherungDifferenziell", false);
    for (const char* n : {"Label1(94)", "txtSicherungPfadVollsicherung", "cmdSicherungPfadVollsicherung"})
        r.Frei(n, false);
    r.Frei("chkSicherungDifferenziellHardlink", false), r.An("chkSicherungDifferenziellHardlink", false);
    for (int i : {76, 77, 78})
        r.Frei(F(i), false), r.An(F(i), false);
    for (int i : {7, 8, 12, 13})
        r.An(R(i), false);
    r.Frei(R(8), false), r.Frei(R(12), false), r.Frei(R(7), true);
    r.Waehle("optQuelleZielBehandeln(0)");
    r.Aus("chkOptKopieImmerUeberschreiben", false);
    r.Aus("chkOptDateiGegenueberLoeschen", false);
    r.Aus("chkOptOrdnerGegenueberLoeschen", false);
    r.Frei("chkOptWelcheKopierenNachfragen", false), r.An("chkOptWelcheKopierenNachfragen", false);
    for (const char* n : {"cmdReferenzlisteZuruecksetzen", "chkOptDateidkonflikt_InhaltPruefen(0)",
                          "chkOptDateidkonflikt_InhaltPruefen(1)"})
        r.Frei(n, false);
    r.Aus("chkOptMasterAktiv", false);
    for (const char* n : {"cboSyncMaster", "cboSyncMasterDateiOrdner", "Label1(70)", "Label1(71)",
                          "cboStrukturkonfliktDateien", "cboStrukturkonfliktOrdner"})
        r.Frei(n, false);
    r.Frei("chkOptStandard(0)", true), r.An("chkOptStandard(0)", false);
}

void PESeiteKopiermodus::Moduswerte(const Regeln& r, int m) {
    auto R = Regeln::R;
    auto F = Regeln::F;
    switch (m) {
    case 0:
        r.An(R(9), true), r.An(R(10), true);
        r.Waehle("optKopierregel(3)");
        r.An(F(65), true), r.Frei(F(65), false);
        r.Waehle("optKopierregelZusatz(2)");
        for (int i : {6, 14, 10})
            r.Frei(R(i), true);
        break;
    case 1:
        r.Waehle("optKopierregel(2)");
        r.An(F(65), true), r.Frei(F(65), false);
        r.Waehle("optKopierregelZusatz(2)");
        for (int i : {6, 14, 0})
            r.Frei(R(i), true);
        break;
    case 2:
        r.An(R(10), false);
        r.Waehle("optKopierregel(0)");
        r.An(F(65), false);
        for (int i : {6, 14, 2, 0, 9, 3, 4, 5, 10, 11})
            r.Frei(R(i), true);
        break;
    case 3:
        r.Waehle("optKopierregel(2)");
        r.Frei(R(0), true);
        r.Frei("chkOptMasterAktiv", true);
        r.An(F(65), false);
        break;
    case 4:
        r.Waehle("optKopierregel(0)");
        r.An(F(65), false);
        break;
    case 5:
        r.Waehle("optKopierregel(3)");
        r.An(F(65), true), r.Frei(F(65), true);
        r.Waehle("optKopierregelZusatz(2)"), r.Frei("optKopierregelZusatz(2)", true);
        r.An(R(9), false), r.Frei(R(9), true);
        r.Frei(R(6), true), r.Frei(R(14), true);
        r.Frei(F(75), true);
        for (int i : {3, 4, 5})
            r.Frei(R(i), true);
        r.Frei("chkSicherungNurBeiArchivattribut", true);
        r.Frei(R(10), true);
        r.Frei("chkSicherungDifferenziell", true);
        break;
    default:
        break;
    }
}

void PESeiteKopiermodus::Seitenbaum(const Regeln& r, int m) {
    m_pe.Init_Menu_Off();
    for (int i : {73, 74, 75, 48})
        r.Frei(Regeln::F(i), m == 5);
    r.Frei(Regeln::F(6), m == 2 || m == 5);
}

void PESeiteKopiermodus::Richtung(const Regeln& r, int m) {
    const bool zweiWege = m == 3 || m == 4;
    if (QWidget* w = r.W("imgKopierrichtung(2)")) w->setVisible(zweiWege);
    if (QWidget* w = r.W("imgKopierrichtung(3)")) w->setVisible(!zweiWege);
    if (zweiWege) {
        if (m_pe.Ordner_GetSelectCount(1) > 1 && !r.Ist("chkOptStandard(0)")) {
            // The mode's own change of the ticks, not a user's: no overlap check per row.
            r.Abhaken(1);
            m_pe.ProfilGeaendert();
        }
        if (m_pe.Ordner_GetSelectCount(0) > 1 && !r.Ist("chkOptStandard(0)")) {
            ShowMessageQuelleZielErstellen();
            r.An("chkOptStandard(1)", true), r.Frei("chkOptStandard(1)", false);
        } else
            r.Frei("chkOptStandard(1)", true);
    } else {
        r.Frei("chkOptStandard(1)", true);
        r.An("chkOptStandard(26)", true), r.Frei("chkOptStandard(26)", true);
    }
}

void PESeiteKopiermodus::Konfliktseiten(const Regeln& r, int m) {
    for (int i : {3, 4, 5})
        r.Frei(Regeln::F(i), m == 3);
    r.Frei("chkOptDateidatumskonflikt", m == 3), r.An("chkOptDateidatumskonflikt", false);
    r.Frei("chkOptStrukturkonflikt", m == 3), r.An("chkOptStrukturkonflikt", false);
    for (int i = 0; i < 6; ++i)
        r.Frei(Regeln::N("optQuelleZielBehandeln", i), false);
    if (m != 3) r.Keine("optQuelleZielBehandeln");
}

void PESeiteKopiermodus::Beschriftung(const Regeln& r, int m) {
    for (int i = 0; i < 6; ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(r.W(Regeln::N("optKopierModus", i)))) {
            QFont f = b->font();
            f.setBold(b->isChecked());
            b->setFont(f);
        }
    // The chosen mode's description.
    constexpr size_t kEintrag[6] = {1, 2, 15, 16, 4, 0};
    const std::vector<std::string>& texte = m_pe.m_sVorlagenbeschreibung;
    if (auto* t = qobject_cast<QPlainTextEdit*>(r.W("txtVorlageBeschreibung(1)")))
        t->setPlainText(m >= 0 && m < 6 && kEintrag[m] < texte.size() ? Q(texte[kEintrag[m]]) : QString());
}

void PESeiteKopiermodus::ShowMessageQuelleZielErstellen() {
    const Regeln r = R();
    if (r.Laedt() || r.Ist("chkOptStandard(1)")) return;
    Unicode::MsgBoxW(TL(2318,
                        "HINWEIS: Aus Gründen der Datensicherheit wurde die Ordneroption 'Quellordner im "
                        "Zielordner erstellen' aktiviert."),
                     Unicode::vbInformation);
}

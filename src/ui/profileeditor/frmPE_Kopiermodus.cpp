// The copy mode's hooks on the editor: the calls of the load, the save and the templates go on to
// the copy-mode pages (pages/PESeitenKopiermodus.h); the previews of the backup names and the
// count of a folder list's ticked folders.
#include "ui/profileeditor/frmPE.h"

#include "backup/BackupNamen.h"
#include "platform/Programmlog.h"
#include "ui/common/Qtext.h"
#include "ui/profileeditor/pages/PESeiteOrdner.h"
#include "ui/profileeditor/pages/PESeitenKopiermodus.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr const char* kModul = "frmPE";

} // namespace

int frmPE::Ordner_GetSelectCount(int liste) const {
    return m_Ordnerseite ? m_Ordnerseite->AktivAnzahl(liste) : 0;
}

void frmPE::ShowSicherungName(QComboBox* box, QLabel* label) {
    try {
        const auto& p = m_Profil;
        std::string quelle;
        for (const std::string& q : p.Quellordner.Pfad)
            if (!q.empty()) {
                quelle = q;
                break;
            }
        label->setText(Q(modGlobalFunctions::BuildSicherungsnamen(box->currentText().toStdString(),
                                                                  m_sProfilname, quelle, 0)));
    } catch (const std::exception& e) {
        modMain::FehlerReport("ShowSicherungName", kModul, e);
    }
}

void frmPE::Controls_Ueberpruefen() {
    if (m_Kopiermodus) m_Kopiermodus->Geladen();
}

bool frmPE::Eingaben_Pruefen() {
    return !m_Kopiermodus || m_Kopiermodus->Pruefen();
}

void frmPE::optKopierModus_Click(int index) {
    if (m_Kopiermodus) m_Kopiermodus->Kopiermodus().optKopierModus_Click(index);
}

void frmPE::Init_Kopiermodus(int m) {
    if (m_Kopiermodus) m_Kopiermodus->Kopiermodus().Init_Kopiermodus(m);
}

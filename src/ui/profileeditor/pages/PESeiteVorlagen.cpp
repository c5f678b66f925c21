// The copy templates on the copy mode page: choosing one shows its description, "Übernehmen"
// applies it to the controls; choosing from a value list marks the profile changed.
#include "ui/profileeditor/pages/PESeiteVorlagen.h"

#include "ui/common/Qtext.h"
#include "ui/profileeditor/frmPE.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

void PESeiteVorlagen::cboStandard_Click(int index) {
    if (index > 0) {
        m_pe.ProfilGeaendert();
        return;
    }
    QComboBox* liste = m_pe.Teile.Kopiermodus.Vorlagen;
    QPlainTextEdit* text = m_pe.Teile.Kopiermodus.Vorlagenbeschreibung;
    QPushButton* knopf = m_pe.Teile.Kopiermodus.Uebernehmen;
    if (!liste || !text || !knopf) return;
    const int n = liste->currentIndex();
    const bool vorlage = n > 0 && static_cast<size_t>(n) < m_pe.m_sVorlagenbeschreibung.size();
    text->setPlainText(vorlage ? Q(m_pe.m_sVorlagenbeschreibung[static_cast<size_t>(n)]) : QString());
    text->setEnabled(vorlage);
    knopf->setEnabled(vorlage);
}

void PESeiteVorlagen::cmdVorlageUebernehmen_Click() {
    QComboBox* liste = m_pe.Teile.Kopiermodus.Vorlagen;
    if (!liste || liste->currentIndex() <= 0) return;
    m_pe.Kopiervorlage_Einstellen(liste->currentIndex());
    m_pe.ProfilGeaendert();
}

void PESeiteVorlagen::Erstellen() {
    if (QComboBox* liste = m_pe.Teile.Kopiermodus.Vorlagen)
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { cboStandard_Click(0); });
    // The value lists of the deleting rules, the dial-up entry and the programs' windows.
    const PEBindung::Feld listen[] = {PE_FELD(Kopierregeln.DatenImZielLoeschenWelche),
                                      PE_FELD(Kopierregeln.GefilterteDatenImZielLoeschenWelche),
                                      PE_FELD(RAS.Eintrag), PE_FELD(Prg.AusfuehrenStartFF),
                                      PE_FELD(Prg.AusfuehrenEndeFF)};
    for (int i = 1; i <= 5; ++i)
        if (auto* c = m_pe.Steuer<QComboBox>(listen[i - 1]))
            connect(c, &QComboBox::activated, this, [this, i] { cboStandard_Click(i); });
    if (QPushButton* k = m_pe.Teile.Kopiermodus.Uebernehmen)
        connect(k, &QPushButton::clicked, this, [this] { cmdVorlageUebernehmen_Click(); });
}

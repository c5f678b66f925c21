#include "ui/profileeditor/pages/PESeite.h"

#include "platform/RunContext.h"
#include "ui/profileeditor/frmPE.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

PESeite::PESeite(frmPE& pe, int nummer) : QObject(pe.picPE[static_cast<size_t>(nummer)]), m_pe(pe), m_nummer(nummer) {}

QWidget* PESeite::Seite() const {
    return m_pe.picPE[static_cast<size_t>(m_nummer)];
}

bool PESeite::Laedt() const {
    return m_pe.m_bProfilWirdGeladen;
}

void PESeite::Seitengroesse() const {
    m_pe.Seitengroesse();
}

void PESeite::Klartextschalter(const QString& schalter, const QString& feld) {
    auto* c = m_pe.findChild<QCheckBox*>(schalter);
    if (!c) return;
    connect(c, &QCheckBox::toggled, this, [this, c, feld](bool an) {
        if (Ctx().Options.Passwortschutz.SPWD == 1) {
            const QSignalBlocker b(c);
            c->setChecked(false);
            return;
        }
        if (auto* t = m_pe.Steuer<QLineEdit>(feld))
            t->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
    });
}

#include "ui/profileeditor/pages/PESeite.h"

#include "ui/profileeditor/frmPE.h"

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

#pragma once
// The log page: how long the profile log keeps its entries, which actions it logs, and whether,
// to whom, after which runs and under which rule it is mailed.
#include "ui/profileeditor/pages/PESeite.h"

class PESeiteProtokoll : public PESeite {
  public:
    explicit PESeiteProtokoll(frmPE& pe) : PESeite(pe, 15) {}

    void Erstellen() override;
    void Geladen() override;

  private:
    void chkOptProtokollEintraegeLoeschen_Click();
    // The enabling that follows the switches of frames 79 (actions) and 80 (mail).
    void Protokollrahmen();
};

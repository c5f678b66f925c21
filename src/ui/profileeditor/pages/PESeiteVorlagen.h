#pragma once
// The copy templates on the copy mode page: the template list cboStandard(0) with its
// description and "Übernehmen", and the value lists of the option pages that mark the profile
// changed when one is chosen. The templates themselves and their descriptions are the editor's
// (the new-profile wizard offers them too).
#include "ui/profileeditor/pages/PESeite.h"

class PESeiteVorlagen : public PESeite {
  public:
    // The template list is no setting of the profile: the copy mode page holds page 0's rows.
    explicit PESeiteVorlagen(frmPE& pe) : PESeite(pe, 0, {}) {}

    void Erstellen() override;

  private:
    // 0: the template list (its description and button follow the choice); 1-5: a value list.
    void cboStandard_Click(int index);
    void cmdVorlageUebernehmen_Click();
};

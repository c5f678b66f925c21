#pragma once
// What the filter wizard and the filter history dialog need of the profile editor: the folder
// grids, the folder filter list with its ticks, the programs that run with the wizard, and the
// hand-over of a filter text. The editor implements it; tests fake it.
#include <cstdint>
#include <string>
#include <vector>

class PEFilterSeite {
  public:
    struct Eintrag {
        std::string Text;
        bool Check = false;
    };
    virtual ~PEFilterSeite() = default;

    // The rows of the source (0) or target (1) folder grid, as entered, with their ticks.
    virtual std::vector<Eintrag> lvwOrdner(int index) const = 0;
    // The folder filter list in stored order.
    virtual std::vector<Eintrag> lstFilterOrdner() const = 0;
    // Ticks entry `i` (the editor validates it and may untick it again).
    virtual void FilterOrdnerAnhaken(int i) = 0;
    // Appends a ticked entry.
    virtual void FilterOrdnerAnhaengen(const std::string& text) = 0;
    virtual void FilterOrdnerLeeren() = 0;
    // Box 6 (program before) or 7 (program after) of chkOptPrgStartenBei: "Filterwizard".
    virtual bool chkOptPrgStartenBei(int index) const = 0;
    virtual std::string txtPrgStart() const = 0;
    virtual std::string txtPrgEnde() const = 0;
    // Ticks an equal entry of the file (0) or folder (other) filter list, else appends the text.
    virtual void FiltertextHinzufügen(uint8_t liste, const std::string& text) = 0;
};

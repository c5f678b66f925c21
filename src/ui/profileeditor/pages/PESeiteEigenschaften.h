#pragma once
// Page 17, the filters by the properties of files (0) and folders (1): by attributes, by age, by
// a period, and for files by size. Each rule's switch frees the controls it governs; the size box
// takes digits only, as many as its unit allows.
#include "ui/profileeditor/pages/PESeite.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

class PESeiteEigenschaften : public PESeite {
  public:
    explicit PESeiteEigenschaften(frmPE& pe);

    // The rules' switches and the size box.
    void Erstellen() override;
    // The enabling that follows the switches.
    void Freigaben();

  private:
    struct Seite {
        QCheckBox* Attribute;                 // filter by attributes
        std::vector<QWidget*> Attributfelder; // the attributes' boxes and how they combine
        QCheckBox* Alter;                     // filter by age
        std::vector<QWidget*> Alterfelder;
        QCheckBox* Zeitraum; // filter by a period
        std::vector<QWidget*> Zeitraumfelder;
    };
    std::array<Seite, 2> m_Seite;
    QCheckBox* m_Groesse;
    QLineEdit* m_GroesseWert;
    QComboBox* m_GroesseEinheit;
    std::vector<QWidget*> m_Groessenfelder;
};

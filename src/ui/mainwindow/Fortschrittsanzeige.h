#pragma once
// The progress panel of the main window (scVorgang): the running copy, the last action and the
// run's options, in three frames on picVorgang. Its values and bars are the run hosts' shared
// Vorgangsanzeige.
#include "controls/layout/qxScrollContainer/ScrollContainer.h"
#include "ui/common/Vorgangsanzeige.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class SpinTextbox;
class qxFrame;

class Fortschrittsanzeige : public ScrollContainer {
    Q_OBJECT
  public:
    explicit Fortschrittsanzeige(QWidget* parent = nullptr);
    ~Fortschrittsanzeige() override;

    QWidget* picVorgang = nullptr;
    std::array<qxFrame*, 3> fraFortschritt{};
    QCheckBox* chkAnwendungsprioritaet = nullptr;
    QCheckBox* chkPause = nullptr;
    SpinTextbox* txtPause = nullptr;
    QCheckBox* chkPCausschalten = nullptr;
    QCheckBox* chkPCausschaltenErzwingen = nullptr;
    QCheckBox* chkPCausschaltenFehler = nullptr;
    QComboBox* cboComputerBeenden = nullptr;
    QCheckBox* chkKopiervorschauErstellen = nullptr;
    // The values and bars (lblVorgangInfo, pbrFortschritt) and how a run writes them.
    std::unique_ptr<Vorgangsanzeige> Werte;
    std::array<QLabel*, Vorgangsadapter::kLabels> lblVorgangInfo{};
    std::array<QProgressBar*, Vorgangsadapter::kBalken> pbrFortschritt{};
    QPushButton* cmdHilfe = nullptr;
    std::array<QPushButton*, 3> cmdVorgang{};
    QLabel* Label1_4 = nullptr; // "Profil :" before lblVorgangInfo(0)

    // Fits the page and its frames to the container's width (never below the page's own width);
    // the values at the right of a row take the width the frames gain.
    void scVorgang_Resize();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    int m_Seitenbreite = 0;                              // picVorgang's own width
    std::vector<std::pair<QWidget*, int>> m_BisZumRand; // a value and its gap to the frame's right
};

#pragma once
// Fixtures of the tests that build a copy preview and carry it out.
#include "LaufTestSupport.h"
#include "copyrun/Abarbeiten.h"
#include "preview/Kopiervorschau.h"
#include "preview/Report.h"
#include "preview/Vorschaulauf.h"

#include <string>
#include <vector>

namespace lauftest {

// The main window as the preview and its carrying-out see it: the ticked profiles, and the
// statistics row the report window puts first below a profile row.
class Berichtfenster : public Vorschaufenster {
  public:
    std::vector<std::string> angehakt;
    int vorschauen = 0;
    std::vector<std::string> AngehakteProfile() override {
        ++vorschauen;
        return angehakt;
    }
    void Report_InitInfos(int32_t profilzeile, bool init) override {
        auto& b = modVorgang::ReportLauf().Baeume;
        if (!init || !b.Seite(0).Kinder(profilzeile).empty()) return;
        Reporteintrag info;
        info.text = "INFO";
        info.fo = FoStatistik;
        b.ZeilenpaarHinzufuegen(profilzeile, info, info);
    }
};

// The preview's step for one folder pair: compares the pair (the preview layer's own step).
inline void VorschauVergleichtJedesPaar() {
    modVorschaulauf::SetPaarschritt([](Paarschrittumgebung& u, int16_t i, int32_t zeile) {
        Vorschauumgebung v;
        v.Profil = u.Profil, v.Paare = u.Paare, v.Referenz = u.Referenz;
        v.ReferenzlisteGeladen = u.ReferenzlisteGeladen, v.OhneAktionen = u.OhneAktionen;
        return modVorschau::OrdnerpaarVorschau(v, i, zeile).Verglichen;
    });
}

// A run fixture whose preview compares every folder pair and whose run windows take the
// recording services.
class AbarbeitungsTest : public LaufTest {
  protected:
    void SetUp() override {
        LaufTest::SetUp();
        frmKV::SetStandardDienste(dienste_);
        VorschauVergleichtJedesPaar();
    }
    void TearDown() override {
        modVorschaulauf::SetPaarschritt({});
        frmKV::SetStandardDienste(nullptr);
        LaufTest::TearDown();
    }

    // Builds the preview of `profile` and makes it ready to be carried out.
    void Vorschau(const std::vector<std::string>& profile) {
        fenster_.angehakt = profile;
        modVorschaulauf::Start_Kopiervorschau(0, false, false, fenster_);
        modAbarbeiten::Zustand().ReportAbarbeitbar = 1;
        host_.logLines.clear();
    }

    Berichtfenster fenster_;
};

} // namespace lauftest

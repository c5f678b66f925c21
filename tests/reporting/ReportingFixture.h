#pragma once
#include "platform/RunContext.h"
#include "platform/Vorgangsfenster.h"
#include "reporting/Berichtsanschluss.h"
#include "reporting/Berichtsstand.h"
#include "TestSupport.h"

#include <map>
#include <string>
#include <vector>

// A host that remembers the progress panel.
class PanelHost : public testsupport::RecordingHost {
  public:
    std::map<int, std::string> labels;
    std::map<int, int> bars;
    std::vector<int> bilder;
    int events = 0;
    void SetVorgangInfo(int i, const std::string& t) override { labels[i] = t; }
    void SetFortschrittWert(int i, int v) override { bars[i] = v; }
    void SetFortschrittText(int, const std::string&) override {}
    void SetTaskbarIconBild(int b) override { bilder.push_back(b); }
    void DoEvents() override { ++events; }
};

// A fresh data folder with a profile "Daten" in its own folder and reporting installed.
class ReportingTest : public testsupport::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modReporting::Install();
        Ctx().AktuellerProfilname = "Daten";
        profilordner_ = Ctx().ProfilOrdner;
        modReporting::Profil().AktuellerProfilordner = profilordner_;
    }
    std::string profilordner_;
};

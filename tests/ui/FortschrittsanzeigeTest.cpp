#include "ui/common/Fortschrittsanzeige.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

// A pane whose controls are built after its run started: what the run set before is shown once
// they are, in order, and nothing of the pane is touched before.
TEST(FortschrittsanzeigeTest, APutOffPageShowsWhatTheRunSetBeforeItWasBuilt) {
    for (const bool vomFenster : {true, false}) {
        SCOPED_TRACE(vomFenster ? "built by the window" : "built by the first value shown");
        QWidget fenster;
        auto* pane = new Fortschrittsanzeige(Fortschrittsanzeige::Kommandozeile, &fenster,
                                             Fortschrittsanzeige::Aufbau::Spaeter);
        std::string titel;
        pane->CaptionZeigen = [&](const std::string& t) { titel = t; };
        pane->resize(500, 300); // a resize before the build changes nothing
        EXPECT_EQ(pane->picVorgang, nullptr);
        std::thread([&] {
            pane->SetVorgangInfo(3, "Datei a.txt");
            pane->SetFortschrittMax(0, 10);
            pane->SetFortschrittWert(0, 4);
            pane->SetPause(true, 15);
            pane->SetCaption("1/1  1/1");
        }).join();
        // The run's side holds its values at once; the controls are not there yet.
        EXPECT_EQ(pane->PauseMs(), 15);
        EXPECT_EQ(pane->Caption(), "1/1  1/1");
        EXPECT_EQ(pane->picVorgang, nullptr);
        if (vomFenster) {
            pane->Aufbauen();
            ASSERT_NE(pane->picVorgang, nullptr);
        }
        QTRY_VERIFY(pane->picVorgang && pane->lblVorgangInfo[3]->text() == "Datei a.txt");
        EXPECT_EQ(pane->pbrFortschritt[0]->maximum(), 10);
        EXPECT_EQ(pane->pbrFortschritt[0]->value(), 4);
        EXPECT_TRUE(pane->chkPause->isChecked());
        EXPECT_EQ(pane->txtPause->Value(), 15);
        EXPECT_EQ(titel, "1/1  1/1");
        // Built once: a second call keeps the controls.
        QLabel* label = pane->lblVorgangInfo[3];
        pane->Aufbauen();
        EXPECT_EQ(pane->lblVorgangInfo[3], label);
        // The user's pause reaches the run's side.
        pane->chkPause->setChecked(false);
        EXPECT_EQ(pane->PauseMs(), 0);
    }
}

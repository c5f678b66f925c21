#include "ui/common/Rollenfenster.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// What reached the window, and on which thread.
struct Fenster : QObject {
    std::vector<QThread*> aufrufe;
};

void Senden(Rollenfenster<Fenster>& rolle) {
    // From another thread, as a second start of the program sends its message.
    std::thread t([&] { rolle.Senden([](Fenster& f) { f.aufrufe.push_back(QThread::currentThread()); }); });
    t.join();
    QCoreApplication::processEvents();
}

} // namespace

TEST(RollenfensterTest, AMessageReachesOnlyTheWindowThatIsSetAndOnItsThread) {
    Rollenfenster<Fenster> rolle;
    auto fenster = std::make_unique<Fenster>();
    Senden(rolle);
    EXPECT_TRUE(fenster->aufrufe.empty());

    rolle.Setzen(fenster.get());
    Senden(rolle);
    EXPECT_EQ(fenster->aufrufe, std::vector<QThread*>{fenster->thread()});

    rolle.Setzen(nullptr);
    Senden(rolle);
    EXPECT_EQ(fenster->aufrufe.size(), 1u);
}

// Under the sanitizer a call on a gone window is a use after free.
TEST(RollenfensterTest, AWindowThatGoesIsNotReached) {
    Rollenfenster<Fenster> rolle;
    auto fenster = std::make_unique<Fenster>();
    rolle.Setzen(fenster.get());
    // Queued before the window went.
    std::thread t([&] { rolle.Senden([](Fenster& f) { f.aufrufe.push_back(nullptr); }); });
    t.join();
    fenster.reset();
    QCoreApplication::processEvents();
    // Sent after it went, without being unset.
    Senden(rolle);
}

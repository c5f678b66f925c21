#pragma once
// Every window of the program, built as the program builds it (offscreen, at its opening size),
// in one table; the layout check and the check of the desktop's words walk it, each window on
// all its pages.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fensterliste {

struct Fenster {
    const char* name;   // the window's name in failure messages and screenshots
    const char* ordner; // its folder below src/ui/
    std::function<std::unique_ptr<QWidget>()> bauen;
    // The object name of a page tree (a QTreeWidget whose rows choose the pages); empty: none.
    const char* seitenbaum = "";
    // The object name of a combo box whose entries choose what a page shows; empty: none.
    const char* wahl = "";
    // The object name of a tool bar whose switch buttons choose the pages; empty: none.
    const char* seitenleiste = "";
};

// The table (the fixture's fakes must be in place while a window is built and shown).
const std::vector<Fenster>& Alle();

// Shows each page of `fenster` in turn (the rows of its page tree, the tabs of its tab widgets,
// the pages of its stacked widgets; with `leistenseiten` also the pages its bar's switch buttons
// choose) and calls `pruefen` with the page's name each time.
void JedeSeite(QWidget* fenster, const Fenster& art, const std::function<void(const QString&)>& pruefen,
               bool leistenseiten = false);

} // namespace fensterliste

#include "FakeSystemd.h"
#include "TestSupport.h"

// The program's fakes while the windows are built: a systemd, a tray, message boxes and help
// that answer at once, a copy run that ends at once; a profile, a task and a data folder.
class Fensterumgebung : public testsupport::DataFolderTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<FakeSystemd> systemd_ = std::make_shared<FakeSystemd>();
    testsupport::TempDir xdg_;
};

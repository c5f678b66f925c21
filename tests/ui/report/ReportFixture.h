#pragma once
// The report pane's test fixture: a pane shown offscreen with a run host, previews of fixture
// folders as the main window runs them, and small reports built row by row.
#include "WindowTest.h"
#include "TestSupport.h"

#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "preview/Report.h"
#include "preview/Vorschaulauf.h"
#include "ui/common/CommandBars.h"
#include "ui/report/ReportBefehle.h"
#include "ui/report/ReportFenster.h"
#include "ui/report/ReportModel.h"
#include "preview/Reportoperationen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testsupport;
namespace R = ReportBefehl;

// The numbered pictures live in the main window's library.

namespace reporttest {

class Anbindung : public Reportanbindung {
  public:
    std::vector<std::string> aufrufe;
    std::string status = "-";
    bool laufmodus = false;
    void Laufmodus(bool an) override { laufmodus = an; }
    void SetStatusBarText(const std::string& t) override { status = t; }
    void Ask_Report_Abarbeiten() override { aufrufe.push_back("abarbeiten"); }
    void Start_Kopiervorschau(int von) override { aufrufe.push_back("vorschau " + std::to_string(von)); }
    void KopiervorschauAbarbeitenErlaubt(bool an) override { aufrufe.push_back(an ? "122 an" : "122 aus"); }
};

// The run host: the report calls of a run go to the pane.
class Host : public RecordingHost, public StillesHauptfenster {
  public:
    ReportFenster* pane = nullptr;
    void Report_LockWindows() override { pane->Report_LockWindows(); }
    void Report_UnlockWindows(bool r) override { pane->Report_UnlockWindows(r); }
    void DisableControls(bool s) override { pane->DisableControls(s); }
    void EnableControls() override { pane->EnableControls(); }
};

class Vorschau : public ReportVorschaufenster {
  public:
    using ReportVorschaufenster::ReportVorschaufenster;
    std::vector<std::string> profile;
    std::vector<std::string> AngehakteProfile() override { return profile; }
};

inline Report& Baeume() { return modVorgang::ReportLauf().Baeume; }

class ReportFensterTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modGlobalFunctions::OptionenLaden();
        Ctx().Options.KopiervorschauOhneBestaetigung = 1;
        pane = std::make_unique<ReportFenster>(anbindung);
        pane->resize(900, 500);
        pane->show();
        host.pane = pane.get();
        Ctx().AktuellesVorgangsfenster = &host;
        vorschau = std::make_unique<Vorschau>(*pane);
    }
    void TearDown() override {
        Ctx().AktuellesVorgangsfenster = nullptr;
        vorschau.reset();
        pane.reset();
        DataFolderTest::TearDown();
    }

    std::string Profil(const std::string& name, int kopiermodus) {
        const std::string pfad = Ctx().ProfilOrdner + name + ".pas";
        MakeDirs(Ctx().ProfilOrdner);
        WriteFile(pfad, "[Allgemein]\nKopiermodus=" + std::to_string(kopiermodus) + "\n[Quellordner]\nQ0=" +
                            tmp / "q" + "\nQ0Check=1\n[Zielordner]\nZ0=" + tmp / "z" + "\nZ0Check=1\n");
        return pfad;
    }
    // A preview as the main window runs it: trees set up and locked, run mode, unlock at the end.
    void Kopiervorschau(const std::string& profil) {
        vorschau->profile = {profil};
        pane->Init_Report_Treeviews(true);
        pane->Report_LockWindows();
        pane->DisableControls(false);
        modVorschaulauf::Start_Kopiervorschau(0, false, false, *vorschau);
        pane->EnableControls();
        pane->Report_UnlockWindows(true);
    }
    // The fixture: folder b with x.txt, file a, k.txt on both sides, five files only in the target.
    void Baumfixture() {
        MakeDirs(tmp / "q/b");
        MakeDirs(tmp / "z");
        WriteFile(tmp / "q/b/x.txt", "x");
        WriteFile(tmp / "q/a", "a");
        WriteFile(tmp / "q/k.txt", "k");
        WriteFile(tmp / "z/k.txt", "k");
        for (int i = 1; i <= 5; ++i) WriteFile(tmp / ("z/del" + std::to_string(i) + ".txt"), "d");
    }

    // The row of a side whose text is `text` (first in pre-order), -1 when none.
    static int32_t Zeile(int seite, const std::string& text) {
        for (int32_t i : modReportoperationen::Zeilenfolge(Baeume().Seite(seite)))
            if (Baeume().Seite(seite).Zeile(i).text == text) return i;
        return -1;
    }
    static std::vector<std::string> Texte(int seite, int32_t eltern) {
        std::vector<std::string> t;
        for (int32_t k : Baeume().Seite(seite).Kinder(eltern)) t.push_back(Baeume().Seite(seite).Zeile(k).text);
        return t;
    }
    QModelIndex Index(int seite, int32_t zeile) const { return pane->Modelle[seite]->IndexVon(zeile); }
    // Where a row's name is painted.
    QPoint Punkt(int seite, int32_t zeile) const {
        QTreeView* t = pane->tvwR[seite];
        const QModelIndex x = pane->Modelle[seite]->IndexVon(zeile, ReportModel::SpalteName);
        t->scrollTo(x);
        return t->visualRect(x).center();
    }
    // A right click on a row as the user makes it (press and release, `mit` held on both); the
    // entry `id` (searched in the submenus too) is chosen on the menu shown, 0 chooses none.
    // Returns the menu's top-level ids, "no menu" when none showed. `bild`: a screenshot of the
    // pane with the menu open.
    // The pointer moved onto a row with no button held, as the user's hand moves it. (QTest's
    // own moves carry the buttons its earlier clicks left pressed in its bookkeeping; the tree
    // takes such a move for a drag and selects the rows it passes.)
    void Ueberfahren(int seite, int32_t zeile) {
        QWidget* v = pane->tvwR[seite]->viewport();
        const QPoint p = Punkt(seite, zeile);
        QMouseEvent e(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    std::string Rechtsklick(int seite, int32_t zeile, int id, const QString& bild = {},
                            Qt::KeyboardModifiers mit = {}) {
        std::string ids = "no menu";
        bool gesehen = false;
        QTimer::singleShot(50, [&] {
            gesehen = true;
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m) return;
            ids.clear();
            for (const QAction* a : m->actions())
                if (!a->isSeparator()) ids += (ids.empty() ? "" : " ") + a->objectName().toStdString();
            if (!bild.isEmpty()) {
                QPixmap p = pane->grab();
                QPainter maler(&p);
                maler.drawPixmap(pane->mapFromGlobal(m->pos()), m->grab());
                maler.end();
                QDir().mkpath(SCREENSHOT_DIR);
                p.save(QString(SCREENSHOT_DIR) + "/" + bild + ".png");
            }
            QAction* gewaehlt = nullptr;
            std::function<void(QMenu*)> suchen = [&](QMenu* menue) {
                for (QAction* a : menue->actions()) {
                    if (a->menu()) suchen(a->menu());
                    else if (id && a->property("Id").toInt() == id && !gewaehlt) gewaehlt = a;
                }
            };
            suchen(m);
            m->close();
            if (gewaehlt) gewaehlt->trigger();
        });
        QTest::mouseClick(pane->tvwR[seite]->viewport(), Qt::RightButton, mit, Punkt(seite, zeile));
        // Until the menu was looked at (and its command carried out).
        (void)QTest::qWaitFor([&] { return gesehen; });
        QCoreApplication::processEvents();
        return ids;
    }
    QAction* Befehl(int bar, int id) const { return cCommandBars::FindControl(pane->Leiste(bar), id); }

    // A report built row by row: profile P (file of profile `profil`), root "/daten" on both sides.
    int32_t profilzeile = -1, wurzel = -1;
    void KleinerReport(const std::string& profil = "") {
        auto& z = modVorgang::ReportLauf();
        pane->Init_Report_Treeviews(true);
        z.Baeume.Leeren();
        z.ReportIstVorschau = 1;
        profilzeile = z.Baeume.ProfilzeileHinzufuegen("PROFIL: P", profil);
        Reporteintrag q, t;
        q.text = t.text = "/daten";
        q.fo = t.fo = FoOrdner;
        q.aktion = ReportAktion::Quelle, t.aktion = ReportAktion::Ziel;
        q.aufgeklappt = t.aufgeklappt = true;
        wurzel = z.Baeume.ZeilenpaarHinzufuegen(profilzeile, q, t);
    }
    int32_t Paar(int32_t eltern, const std::string& text, uint8_t fo, int a, int b) {
        Reporteintrag q, t;
        q.text = t.text = text;
        q.fo = t.fo = fo;
        q.aktion = static_cast<uint8_t>(a), t.aktion = static_cast<uint8_t>(b);
        return Baeume().ZeilenpaarHinzufuegen(eltern, q, t);
    }
    void Zeigen() {
        pane->Report_LockWindows();
        pane->Report_UnlockWindows(true);
    }

    Anbindung anbindung;
    Host host;
    TempDir tmp;
    std::unique_ptr<ReportFenster> pane;
    std::unique_ptr<Vorschau> vorschau;
};

} // namespace reporttest

using namespace reporttest;

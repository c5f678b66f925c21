// The copy mode chosen in the editor as the main window opens it: the profile stores the mode
// and the row shows it, and the preview of the new mode marks the target-only file for deletion.
#include "TestSupport.h"
#include "WindowTest.h"

#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_INI.h"
#include "preview/Report.h"
#include "ui/common/Unicode.h"
#include "ui/mainwindow/frmMain.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profilelist/ProfilBefehle.h"
#include "ui/profilelist/ProfillisteBefehle.h"
#include "ui/profilelist/ProfillisteModel.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace testsupport;
namespace P = ProfilBefehl;

namespace {

class ProfileditorKopiermodusHauptfenster : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        modMainAll::StoreSettingsGlobal("FirstStart", "1");
        MakeDirs(Ctx().ProfilOrdner);
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
    }
    void TearDown() override {
        fenster.reset();
        Unicode::SetMsgBoxHandler(nullptr);
        DataFolderTest::TearDown();
    }
    std::unique_ptr<frmMain> fenster;
    std::vector<std::string> meldungen;
    TempDir baum;
};

TEST_F(ProfileditorKopiermodusHauptfenster, EinsZuEinsKopieGewaehltGespeichertUndVorgeschaut) {
    WriteFile(baum / "q/beide.txt", "a");
    WriteFile(baum / "z/beide.txt", "a");
    WriteFile(baum / "z/nurziel.txt", "b");
    const std::string datei = Ctx().ProfilOrdner + "Daten.pas";
    WriteFile(datei, "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=" + (baum / "q/") +
                         "\nQ0Check=1\n[Zielordner]\nZ0=" + (baum / "z/") + "\nZ0Check=1\n");
    fenster = std::make_unique<frmMain>(std::make_shared<Hauptfensterdienste>());
    frmMain& w = *fenster;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto zeile = [&] {
        QStandardItem* z = w.m_Profilliste->ZeileVonPfad(datei);
        return z ? z : w.m_Profilliste->ZeileVonPfad(Ctx().ProfilOrdner + "daten.pas");
    };
    ASSERT_TRUE(zeile());
    EXPECT_EQ(ProfillisteModel::Zelle(zeile(), 1)->text(), "Aktualisieren");
    w.tvwPL->setCurrentIndex(zeile()->index());

    bool gesehen = false;
    auto* t = new QTimer(&w);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [&, t] {
        auto* pe = qobject_cast<frmPE*>(QApplication::activeModalWidget());
        if (!pe || !pe->isVisible()) return;
        t->stop();
        auto* knopf = pe->Steuer<QRadioButton>("optKopierModus(0)");
        EXPECT_EQ(knopf->text(), "1:1 Kopie");
        QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(8, knopf->height() / 2));
        gesehen = knopf->isChecked() && knopf->font().bold();
        QTest::mouseClick(pe->cmdMain[0], Qt::LeftButton);
    });
    t->start();
    w.m_ProfillisteBefehle->tvwPL_ItemDblClick(zeile()->index());
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(w.findChild<frmPE*>());
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
    EXPECT_EQ(z_INI::ProfileGetItemW("Allgemein", "Kopiermodus", "", datei), "0");
    // The mode's forced rules as stored: copy missing data, delete in the target, rule 4.
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "NichtvorhandeneDatenKopieren", "", datei), "1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "DatenImZielLöschen", "", datei), "1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "ZieldateiBehandeln", "", datei), "3");
    ASSERT_TRUE(zeile());
    EXPECT_EQ(ProfillisteModel::Zelle(zeile(), 1)->text(), "1:1 Kopie");

    w.tvwPL->setCurrentIndex(zeile()->index());
    w.tvwPL->selectionModel()->select(zeile()->index(),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w.cbrProfil_Execute(P::Kopiervorschau);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.LaufAktiv(); }, 20000));
    const auto& r = modVorgang::ReportLauf().Baeume;
    bool geloescht = false;
    for (int32_t i = 0; i < r.Seite(1).Indexgrenze(); ++i)
        if (r.Seite(1).Zeile(i).text == "nurziel.txt")
            geloescht = r.Seite(1).Zeile(i).aktion == ReportAktion::DateiLoeschen;
    EXPECT_TRUE(geloescht);
}

} // namespace

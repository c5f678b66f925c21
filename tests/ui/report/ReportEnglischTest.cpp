// The report pane in English after a small copy preview: column titles, bars, menus, the
// preview's own rows (profile and statistics rows) and tips.
#include "Englisch.h"
#include "ReportFixture.h"

#include <memory>
#include <set>

TEST_F(ReportFensterTest, InEnglischIstDerReportEnglisch) {
    EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    ASSERT_TRUE(sprache.geladen);
    // The pane built anew in English, as the program builds it after its restart into English.
    vorschau.reset();
    pane = std::make_unique<ReportFenster>(anbindung);
    pane->resize(900, 500);
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    host.pane = pane.get();
    vorschau = std::make_unique<Vorschau>(*pane);
    Baumfixture();
    Kopiervorschau(Profil("P", 0));
    ASSERT_TRUE(Baeume().Ausgerichtet());
    pane->tvwR[0]->expandAll();
    pane->tvwR[1]->expandAll();
    Screenshot(pane.get(), "report_en");
    const std::set<QString> texte = SichtbareTexte(pane.get());
    EXPECT_GT(texte.size(), 30u);
    const QStringList uebrig = DeutscheTexte(texte);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(" | ").toStdString();
}

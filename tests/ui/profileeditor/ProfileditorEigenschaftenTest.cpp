// Page 17, the filters by properties: each rule's switch frees what it governs, the attribute
// boxes add up their bits, the size box takes digits only and as many as its unit allows, and
// the values are stored as the run reads them.
#include "TestSupport.h"
#include "WindowTest.h"

#include "platform/RunContext.h"
#include "platform/z_INI.h"
#include "ui/common/Unicode.h"
#include "ui/profileeditor/frmPE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;

namespace {

class ProfileditorFilterEigenschaftenTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        MakeDirs(Ctx().ProfilOrdner);
        pfad = Ctx().ProfilOrdner + "Eigenschaften.pas";
        Unicode::SetMsgBoxHandler([](const Unicode::MsgBoxAufruf&) { return Unicode::vbOK; });
        WriteFile(pfad, "[Allgemein]\nKopiermodus=1\n[Quellordner]\nQ0=/q/\nQ0Check=1\n[Zielordner]\nZ0=/z/\n"
                        "Z0Check=1\n[Filter]\nDateigrößeFiltern=1\nDateigrößeTyp=1\nDateigröße=1536\n");
    }
    void TearDown() override {
        Unicode::SetMsgBoxHandler(nullptr);
        DataFolderTest::TearDown();
    }
    std::string pfad;
};

TEST_F(ProfileditorFilterEigenschaftenTest, SchalterBitsUndGroesse) {
    frmPE pe("Eigenschaften", pfad, nullptr);
    pe.chkExpertenmodus->setChecked(true);
    pe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pe));
    pe.GeheZuSeite(17);
    auto box = [&pe](const char* n) { return pe.Steuer<QCheckBox>(n); };
    auto frei = [&pe](const char* n) {
        QWidget* w = pe.Steuerelement(n) ? pe.Steuerelement(n) : pe.findChild<QWidget*>(n);
        return w && w->isEnabled();
    };
    // At the start every rule is off and what it governs locked; the loaded size rule is free.
    for (const char* n : {"chkOptFilterAttribute(2)", "cboFilterAttribute(0)", "chkOptFilterAttribute(9)",
                          "cboFilterAlter(0)", "stbAlle(11)", "cboFilterVergeichsdatum(3)", "stbAlle(12)",
                          "cboFilterVergeichsdatum(1)", "dtpAlle(2)", "Label1(5)", "dtpAlle(5)", "Label1(72)",
                          "cboFilterVergeichsdatum(0)"})
        EXPECT_FALSE(frei(n)) << n;
    EXPECT_TRUE(frei("txtFilterGroesse"));
    // 1536 bytes in KB shows a decimal part.
    auto* groesse = pe.Steuer<QLineEdit>("txtFilterGroesse");
    EXPECT_TRUE(groesse->text() == "1.5" || groesse->text() == "1,5") << groesse->text().toStdString();

    // Attributes: "Keine" and "Archiv" add up; switching off keeps the marks.
    box("chkOptFilterAttribute(0)")->click();
    box("chkOptFilterAttribute(2)")->click();
    box("chkOptFilterAttribute(5)")->click();
    box("chkOptFilterAttribute(0)")->click();
    EXPECT_FALSE(frei("chkOptFilterAttribute(5)"));
    EXPECT_TRUE(box("chkOptFilterAttribute(5)")->isChecked() && box("chkOptFilterAttribute(2)")->isChecked());
    box("chkOptFilterAttribute(0)")->click();
    EXPECT_TRUE(frei("chkOptFilterAttribute(5)") && frei("cboFilterAttribute(0)"));
    EXPECT_FALSE(frei("chkOptFilterAttribute(9)")); // the folders' boxes follow their own switch
    // Age and period: the folders' switch frees only the folders' controls.
    box("chkOptFilterDatum(1)")->click();
    EXPECT_TRUE(frei("stbAlle(12)") && frei("cboFilterVergeichsdatum(1)"));
    EXPECT_FALSE(frei("stbAlle(11)"));
    box("chkOptFilterZeitraum(0)")->click();
    EXPECT_TRUE(frei("dtpAlle(2)") && frei("Label1(5)") && frei("cboFilterVergeichsdatum(2)"));
    EXPECT_FALSE(frei("dtpAlle(4)"));

    // The size box: digits only, five of them in KB, four in GB.
    groesse->setFocus();
    groesse->selectAll();
    QTest::keyClicks(groesse, "12a,-345");
    EXPECT_EQ(groesse->text(), "12345");
    QTest::keyClick(groesse, Qt::Key_6);
    EXPECT_EQ(groesse->text(), "12345");
    auto* einheit = pe.Steuer<QComboBox>("cboFilterGroesseTyp");
    einheit->setFocus();
    QTest::keyClick(einheit, Qt::Key_End); // "GB"
    ASSERT_EQ(einheit->currentIndex(), 3);
    EXPECT_EQ(groesse->text(), "1234");
    groesse->setFocus();
    groesse->end(false);
    QTest::keyClick(groesse, Qt::Key_9);
    EXPECT_EQ(groesse->text(), "1234");
    QTest::keyClick(groesse, Qt::Key_Backspace);
    QTest::keyClick(groesse, Qt::Key_Backspace);
    QTest::keyClick(groesse, Qt::Key_Backspace);
    EXPECT_EQ(groesse->text(), "1");
    einheit->setFocus();
    QTest::keyClick(einheit, Qt::Key_Up); // "MB"
    groesse->setFocus();
    groesse->end(false);
    QTest::keyClick(groesse, Qt::Key_Backspace);
    QTest::keyClicks(groesse, "2");
    EXPECT_TRUE(pe.Geaendert());

    pe.cmdMain_Click(2);
    EXPECT_EQ(z_INI::ProfileGetItemW("Filter", "Dateigröße", "", pfad), "2097152");
    EXPECT_EQ(z_INI::ProfileGetItemW("Filter", "DateigrößeTyp", "", pfad), "2");
    EXPECT_EQ(z_INI::ProfileGetItemW("Filter", "AttributeFilternSet", "", pfad), "160");
    EXPECT_EQ(z_INI::ProfileGetItemW("Filter", "AttributeFiltern", "", pfad), "1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Filter", "OrdnerTageFiltern", "", pfad), "1");
    EXPECT_EQ(z_INI::ProfileGetItemW("Filter", "Zeitraum", "", pfad), "1");

    // Loaded again: the switches' enabling follows the stored values.
    frmPE wieder("Eigenschaften", pfad, nullptr);
    EXPECT_TRUE(wieder.Steuer<QCheckBox>("chkOptFilterAttribute(5)")->isEnabled());
    EXPECT_FALSE(wieder.Steuer<QCheckBox>("chkOptFilterAttribute(9)")->isEnabled());
    EXPECT_EQ(wieder.Steuer<QLineEdit>("txtFilterGroesse")->text(), "2");
}

} // namespace

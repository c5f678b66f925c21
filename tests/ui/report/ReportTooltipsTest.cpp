// The row tooltips of the report trees over a fixture report.
#include "ui/report/ReportTooltips.h"

#include "TestSupport.h"
#include "WindowTest.h"
#include "platform/Programmoptionen.h"
#include "preview/Report.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

using namespace testsupport;

namespace {

// A tree of 20-pixel rows; the cells as the columns show them.
class Baumquelle : public ReportTooltips::Quelle {
  public:
    QWidget baum[2];
    // Rows from top to bottom as displayed. The position in this list is the n of Zeile(n), the
    // value is the row number in the report.
    std::vector<int32_t> zeilen;
    std::map<int32_t, std::map<int, std::string>> zellen;
    bool an = true;
    // Starts as "-" so that a status that was not written can be told from one that was cleared to
    // "".
    std::string status = "-";
    QWidget* Baum(int index) override { return &baum[index]; }
    // Integer division finds the row: y = 45 gives 45 / 20 = 2, the third entry. Below the last
    // row the answer is -1.
    int32_t ZeileBei(int, QPoint p) override {
        const int n = p.y() / 20;
        return n >= 0 && n < static_cast<int>(zeilen.size()) ? zeilen[n] : -1;
    }
    // A cell that was not filled comes back as an empty string, because operator[] creates the
    // missing entry.
    std::string Zelltext(int, int32_t zeile, int spalte) override { return zellen[zeile][spalte]; }
    bool TooltipAn() override { return an; }
    int Groessenformat() override { return 1; }
    void SetStatusBarText(const std::string& t) override { status = t; }
};

// The report holds one profile, one folder pair and three files. The texts of the columns do not
// come from it but are laid down separately in the source, so a row can have a size and still show
// no size cell.
class ReportTooltipsTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report& r = modVorgang::ReportLauf().Baeume;
        profil = r.ProfilzeileHinzufuegen("PROFIL: P", "/p/P.pas");
        Reporteintrag q, z;
        q.text = "/daten/quelle", z.text = "/daten/ziel";
        q.fo = z.fo = FoOrdner;
        q.aktion = ReportAktion::Quelle, z.aktion = ReportAktion::Ziel;
        wurzel = r.ZeilenpaarHinzufuegen(profil, q, z);
        // Clears the root's values so that they do not carry over into the file rows.
        q = z = {};
        q.text = z.text = "a.txt";
        q.fo = z.fo = FoDatei;
        q.aktion = ReportAktion::DateiNachRechts, z.aktion = ReportAktion::DateiUeberschreiben;
        q.size = 1025;
        // This code is what brings the sentence about differing content into the expected tooltip
        // of a.txt.
        q.info = DateiInfoCode::Einzel(89);
        datei = r.ZeilenpaarHinzufuegen(wurzel, q, z);
        q.text = z.text = "neu.txt";
        z.aktion = ReportAktion::DateiNichtVorhanden;
        // Only the info is reset; q.size keeps 1025. As neu gets no cell texts, its tooltip is
        // still expected to be the action line alone.
        q.info = {};
        neu = r.ZeilenpaarHinzufuegen(wurzel, q, z);
        q.text = z.text = "<b>x</b>.txt";
        html = r.ZeilenpaarHinzufuegen(wurzel, q, z);
        quelle.zeilen = {profil, wurzel, datei, neu, html};
        // By the expected tooltip, columns 2 to 4 are the changed, created and last access times,
        // 5 is the size and 6 the attributes.
        quelle.zellen[datei] = {{2, "01.02.2024 10:00:00"}, {3, "01.01.2024 09:00:00"}, {4, "03.02.2024 11:00:00"},
                                {5, "1,00 KB"}, {6, "A"}};
        quelle.zellen[wurzel] = {{2, "05.02.2024 08:00:00"}, {6, "RhHA"}};
        quelle.zellen[html] = {{6, "R"}};
    }
    // Gives a point, not a row number: 5 pixels below the top of row n, so Zeile(2) is (5, 45).
    // The x can be varied without leaving the row.
    static QPoint Zeile(int n, int x = 5) { return {x, n * 20 + 5}; }
    Baumquelle quelle;
    // Built on quelle, so it must be declared after it.
    ReportTooltips tips{quelle};
    int32_t profil = -1, wurzel = -1, datei = -1, neu = -1, html = -1;
};

} // namespace

TEST_F(ReportTooltipsTest, SumsUpTheRowLineByLine) {
    // The number is a position in quelle.zeilen: 2 is a.txt with all cells, 1 the root, 3 neu.txt
    // without cells.
    const struct {
        int zeile;
        std::string text;
    } faelle[] = {
        {2, "AKTION: Datei nach rechts kopieren\r\n\r\n"
            "Die Quell- und Zieldatei besitzen einen unterschiedlichen Inhalt.\r\n\r\n"
            "GEÄNDERT: 01.02.2024 10:00:00\r\nERSTELLT: 01.01.2024 09:00:00\r\nLETZTER ZUGRIFF: 03.02.2024 11:00:00\r\n"
            "\r\nGRÖßE: " + modGlobalFunctions::FormatBytes(1, 1025, true) + " (" +
                modGlobalFunctions::FormatBytes(0, 1025, true) + ")\r\n\r\nATTRIBUTE:\r\n A - Archiv"},
        // A root row has no action line; lower-case letters give no line.
        {1, "GEÄNDERT: 05.02.2024 08:00:00\r\n\r\n\r\nATTRIBUTE:\r\n R - Schreibgeschützt\r\n H - Versteckt\r\n"
            " A - Archiv"},
        {3, "AKTION: Datei nach rechts kopieren"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        tips.tvwR_MouseMove(0, Zeile(f.zeile));
        EXPECT_EQ(tips.Text(0).toStdString(), f.text);
    }
    // The placeholder on the other side shows only its action.
    tips.tvwR_MouseMove(1, Zeile(3));
    EXPECT_EQ(tips.Text(1).toStdString(), "AKTION: Datei nicht vorhanden");
    EXPECT_EQ(tips.Titel(1).toStdString(), "neu.txt");
    // The last two moves went to tree 1, so this shows that tree 0 did not lose its state.
    EXPECT_EQ(tips.Status(0), ReportTooltips::Gezeigt); // each tree keeps its own
    EXPECT_EQ(quelle.status, "/daten/ziel/neu.txt");
}

TEST_F(ReportTooltipsTest, BuildsOncePerRowAndFollowsThePointer) {
    // Three points in one row, at x = 5, 80 and 120, must count as a single build.
    tips.tvwR_MouseMove(0, Zeile(2));
    tips.tvwR_MouseMove(0, Zeile(2, 80));
    tips.tvwR_MouseMove(0, Zeile(2, 120));
    EXPECT_EQ(tips.Aufbauten(), 1);
    EXPECT_EQ(tips.Tag(0), datei);
    EXPECT_EQ(quelle.status, "/daten/quelle/a.txt");
    // Qt shows the tooltip with a delay or through events, hence the wait instead of a direct
    // check.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text().contains("<b>a.txt</b><br>AKTION:"); }))
        << QToolTip::text().toStdString();

    // y = 185 gives position 9, past the five rows, so the source answers -1.
    tips.tvwR_MouseMove(0, Zeile(9)); // beside all rows
    EXPECT_EQ(tips.Status(0), ReportTooltips::Deaktiviert);
    EXPECT_EQ(quelle.status, "");
    tips.tvwR_MouseMove(0, Zeile(2)); // back on the same row: built again
    EXPECT_EQ(tips.Aufbauten(), 2);

    tips.tvwR_MouseMove(0, Zeile(0)); // the profile row
    EXPECT_EQ(tips.Status(0), ReportTooltips::Abwesend);
    EXPECT_EQ(tips.Tag(0), -1);
    EXPECT_EQ(quelle.status, "");

    // With tooltips switched off the path must still reach the status bar, while the number of
    // builds stays at 2.
    quelle.an = false; // 115 off: the path only
    tips.tvwR_MouseMove(0, Zeile(3));
    EXPECT_EQ(tips.Status(0), ReportTooltips::Abwesend);
    EXPECT_EQ(quelle.status, "/daten/quelle/neu.txt");
    EXPECT_EQ(tips.Aufbauten(), 2);
}

TEST_F(ReportTooltipsTest, NamesAreShownAsPlainText) {
    tips.tvwR_MouseMove(0, Zeile(4));
    EXPECT_EQ(tips.Titel(0).toStdString(), "<b>x</b>.txt");
    // The name is escaped inside the tooltip's own bold tags, so its <b> appears as text. Title
    // and status bar keep it raw.
    EXPECT_TRUE(tips.Html(0).contains("<b>&lt;b&gt;x&lt;/b&gt;.txt</b><br>")) << tips.Html(0).toStdString();
    EXPECT_EQ(quelle.status, "/daten/quelle/<b>x</b>.txt");
}

TEST_F(ReportTooltipsTest, LongLinesWrapWithinTheWidth) {
    Reporteintrag q, z;
    q.text = z.text = "Ein sehr langer Dateiname, der aus vielen einzelnen Wörtern besteht und weit über die Breite "
                      "hinausgeht, die ein Tooltip haben darf, damit er umbricht und noch viel mehr, viel mehr, viel mehr.txt";
    q.fo = z.fo = FoDatei;
    q.aktion = ReportAktion::DateiNachRechts, z.aktion = ReportAktion::DateiNichtVorhanden;
    const int32_t lang = modVorgang::ReportLauf().Baeume.ZeilenpaarHinzufuegen(wurzel, q, z);
    // Becomes the sixth entry and is reached below with Zeile(5).
    quelle.zeilen.push_back(lang);
    // Borrowing the cells of a.txt gives the tooltip date and attribute lines as well as the long
    // name.
    quelle.zellen[lang] = quelle.zellen[datei];
    quelle.baum[0].show();
    // A desktop's larger font: Qt alone would make the tooltip about 80 average characters wide.
    const QFont vorher = QToolTip::font();
    QFont gross = vorher;
    gross.setPointSize(14);
    QToolTip::setFont(gross);
    tips.tvwR_MouseMove(0, Zeile(5));
    QLabel* label = nullptr;
    (void)QTest::qWaitFor([&] {
        // qtooltip_label is the object name Qt gives its tooltip label. If the wait runs out,
        // label stays null and the ASSERT_NE below reports it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "qtooltip_label" && w->isVisible()) label = qobject_cast<QLabel*>(w);
        return label != nullptr;
    });
    // The tooltip font is global to the application. It is put back before the ASSERT, which would
    // leave the function on failure and pass the large font on to later tests.
    QToolTip::setFont(vorher);
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->width(), ReportTooltips::MaxBreite);
    EXPECT_GT(label->height(), 3 * label->fontMetrics().height()); // the name wrapped
    EXPECT_TRUE(label->text().contains("white-space:pre-wrap")); // blanks kept, e.g. " A - Archiv"
}

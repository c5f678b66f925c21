// The pictures: picture numbers name icons of the desktop's theme, Breeze is the fallback, the
// resource's picture 9999 the last resort; the report's row pictures tell the actions apart.
#include "WindowTest.h"
#include "TestSupport.h"

#include "platform/RunContext.h"
#include "ui/common/Bilder.h"
#include "ui/common/Unicode.h"

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace testsupport;
using Bilder::Liste;

namespace {

QImage Bild(const QIcon& i) {
    return i.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(Bilder, EveryPictureOfEveryListResolvesInTheFallbackTheme) {
    for (Liste l : {Liste::Haupt, Liste::Haupt32, Liste::ServiceTool, Liste::Timer}) {
        int vorher = 0;
        for (const Bilder::Bild& b : Bilder::Tabelle(l)) {
            EXPECT_GT(b.Nummer, vorher) << "in number order";
            vorher = b.Nummer;
            EXPECT_TRUE(Bilder::ImFallbackThema(b.Name)) << b.Nummer << " " << b.Name;
            EXPECT_TRUE(!b.Emblem || Bilder::ImFallbackThema(b.Emblem)) << b.Nummer;
            EXPECT_FALSE(Bild(Bilder::Icon(l, b.Nummer)).isNull()) << b.Nummer;
        }
    }
    // 9999 and numbers without a picture show none; the list without pictures has none.
    EXPECT_TRUE(Bilder::Icon(Liste::Haupt, Bilder::KeinBild).isNull());
    EXPECT_TRUE(Bilder::Icon(Liste::Haupt, 5000).isNull());
    EXPECT_TRUE(Bilder::Icon(Liste::Keine, 1).isNull());
}

// A picture of the large list drawn smaller than its neighbours stands out of line in the page
// lists that show them (the options' pages): the theme must have each at 32 pixels.
TEST(Bilder, EveryPictureOfTheLargeListIsDrawnAtItsFullSize) {
    for (const Bilder::Bild& b : Bilder::Tabelle(Liste::Haupt32)) {
        const QSize gross = Bilder::Icon(Liste::Haupt32, b.Nummer).actualSize(QSize(32, 32));
        EXPECT_EQ(gross, QSize(32, 32)) << b.Nummer << " " << b.Name;
    }
}

TEST(Bilder, TheReportsRowPicturesTellTheActionsApartAtAGlance) {
    // The actions a user must tell apart: copy right, copy left, delete, conflict, equal, error,
    // create, for files and for folders.
    const std::map<std::string, std::vector<int>> gruppen = {
        {"copy right", {16, 15}}, {"copy left", {18, 17}}, {"delete", {6, 3}},  {"conflict", {25}},
        {"equal", {26}},          {"error", {13, 14}},     {"create", {21, 4}}, {"no action", {5, 1}},
    };
    std::map<int, QImage> bilder;
    for (const auto& [name, nummern] : gruppen)
        for (int n : nummern) {
            bilder[n] = Bild(Bilder::Icon(Liste::Haupt, n));
            ASSERT_FALSE(bilder[n].isNull()) << n;
        }
    for (const auto& [a, na] : gruppen) {
        for (const auto& [b, nb] : gruppen) {
            if (a >= b) continue;
            for (int x : na)
                for (int y : nb)
                    EXPECT_NE(bilder[x], bilder[y]) << a << " " << x << " / " << b << " " << y;
        }
        // A folder's action differs from the file's: the folder carries it as an emblem.
        EXPECT_TRUE(na.size() < 2 || bilder[na[0]] != bilder[na[1]]) << a;
    }
}

class BilderTest : public DataFolderTest {};

TEST_F(BilderTest, AMissingNameIsPicture9999AndAMissingFallbackThemeAWarningInTheLog) {
    const QImage keins = Bild(Bilder::KeinIcon());
    ASSERT_FALSE(keins.isNull());
    // The theme lookup falls back along a name's dashes ("a-b" to "a"): a name none of whose
    // beginnings is an icon, also not the program's own, which the test themes hold as installed.
    EXPECT_EQ(Bild(Bilder::Thema("keinsymbol-gibt-es")), keins);
    EXPECT_EQ(Bild(Bilder::Thema("keinsymbol-gibt-es", "edit-delete")), keins);
    EXPECT_NE(Bild(Bilder::Thema("edit-delete")), keins);
    EXPECT_FALSE(Bild(Bilder::Programm()).isNull());
    EXPECT_NE(Bild(Bilder::Programm()), keins);

    int meldungen = 0;
    Unicode::SetMsgBoxHandler([&](const Unicode::MsgBoxAufruf&) { return ++meldungen, Unicode::vbOK; });
    EXPECT_TRUE(Bilder::FallbackPruefen(QIcon::themeSearchPaths()));
    TempDir leer;
    EXPECT_FALSE(Bilder::FallbackPruefen(QStringList{QString::fromStdString(leer.path())}));
    Unicode::SetMsgBoxHandler(nullptr);
    EXPECT_EQ(meldungen, 0);
    const std::string log = ReadFile(Ctx().LogOrdner + "/protokoll.log");
    EXPECT_NE(log.find("Das Symbolthema \"breeze\" ist nicht installiert"), std::string::npos) << log;
}

// A profile's own icon is told by its content, not its name; a wide picture stands centred in the
// 16 x 16 box, the rest of the box transparent.
TEST(Bilder, AProfileIconIsReadByContentAndCentredInItsBox) {
    TempDir d;
    QImage breit(32, 16, QImage::Format_RGB32);
    breit.fill(Qt::red);
    const std::string bmp = d.path() + "/breit.ico";
    ASSERT_TRUE(breit.save(QString::fromStdString(bmp), "BMP"));
    const QImage box = Bilder::Profilsymbol(bmp);
    ASSERT_EQ(box.size(), QSize(16, 16));
    EXPECT_EQ(box.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(box.pixelColor(8, 0).alpha(), 0);
    EXPECT_EQ(box.pixelColor(8, 15).alpha(), 0);

    const std::string png = d.path() + "/bild.ico";
    ASSERT_TRUE(breit.save(QString::fromStdString(png), "PNG"));
    EXPECT_TRUE(Bilder::Profilsymbol(png).isNull()) << "a PNG named .ico is no profile icon";
    WriteFile(d.path() + "/kaputt.bmp", "BM kein Bild");
    EXPECT_TRUE(Bilder::Profilsymbol(d.path() + "/kaputt.bmp").isNull());
    EXPECT_TRUE(Bilder::Profilsymbol(d.path() + "/fehlt.ico").isNull());
}

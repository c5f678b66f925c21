#include "referencelist/Referenzliste.h"
#include "referencelist/Referenzlisten.h"

#include "TestSupport.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/z_System.h"

#include <algorithm>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>

using testsupport::ReadFile;
using testsupport::WriteFile;
using Form = Referenzliste::Form;

namespace {

// Central European time with its summer rule, so that dates convert with a known offset.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

class ReferenzlisteTest : public testsupport::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
        setenv("TZ", kZone, 1);
        tzset();
        Ctx().AktuellesVorgangsfenster = &host_;
        file_ = dir_ / "Profil.ar2";
    }
    void TearDown() override {
        if (oldTz_)
            setenv("TZ", oldTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        DataFolderTest::TearDown();
    }

    // Keys and tags of a list, in order.
    static std::vector<std::pair<std::string, int>> Entries(const Referenzliste& list) {
        std::vector<std::pair<std::string, int>> out;
        list.ForEach([&](long p) { out.emplace_back(list.Key(p), list.Tag(p)); });
        return out;
    }
    std::vector<std::string> Load(Form form = Form::Laufliste) {
        Referenzliste list;
        list.Laden(file_, pairs_, form);
        std::vector<std::string> keys;
        list.ForEach([&](long p) { keys.push_back(list.Key(p)); });
        return keys;
    }

    testsupport::RecordingHost host_;
    testsupport::TempDir dir_;
    std::string file_;
    std::vector<Referenzliste::Ordnerpaar> pairs_{{"/quelle/daten", "/ziel/daten/"}};
    std::optional<std::string> oldTz_;
};

const double kSommer = DateSerial::FromParts(2024, 7, 1, 12, 0, 0);  // CEST, UTC+2
const double kWinter = DateSerial::FromParts(2024, 1, 15, 12, 0, 0); // CET, UTC+1
const double kFrueh = DateSerial::FromParts(1920, 1, 10, 12, 0, 0);  // before 1927: fewer digits

// The file of one pair whose last synchronisation left a folder "briefe" on each side.
const std::string kGolden = "0,\"Root\"\r\n"
                            "0,\"/ziel/daten/\"\r\n"
                            "1,\"/quelle/daten/\"\r\n"
                            "0,\"Folders\"\r\n"
                            "0,1,\"Briefe\"\r\n"
                            "1,2,\"Briefe\"\r\n"
                            "1,3,\"\"\r\n"
                            "0,0,\"Files\"\r\n"
                            "1,\"454744166666667\",\"Brief.txt\"\r\n"
                            "2,\"453064583333333\",\"Brief.txt\"\r\n"
                            "3,\"73154583333333.3\",\"alt.doc\"\r\n";

// `text` with its first `was` replaced by `durch`.
std::string Ersetzt(std::string text, const std::string& was, const std::string& durch) {
    return text.replace(text.find(was), was.size(), durch);
}

TEST_F(ReferenzlisteTest, WritesTheFormatAndReadsItBackByteExact) {
    Referenzliste list;
    list.Add("/ziel/daten/Briefe/", 37722, 0);
    list.Add("/ziel/daten/Briefe/Brief.txt", kSommer, 0);
    list.Add("/quelle/daten/Briefe/", 37722, 0);
    list.Add("/quelle/daten/Briefe/Brief.txt", kWinter, 0);
    list.Add("/quelle/daten/alt.doc", kFrueh, 0);
    list.Add("/quelle/daten/weg.txt", kWinter, 1); // listed, not met: dropped after a full run
    list.Add("/anderswo/x.txt", kWinter, 0);       // below no root: left out
    std::vector<std::string> shown;
    const Referenzliste::Anzeige anzeige{[&](const std::string& t) { shown.push_back(t); }, {}};

    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste, false, anzeige), "");
    EXPECT_EQ(ReadFile(file_), kGolden);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"REFERENZLISTE SPEICHERN"});

    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    const std::vector<std::pair<std::string, int>> loaded{{"/ziel/daten/Briefe/", 1},
                                                          {"/quelle/daten/Briefe/", 1},
                                                          {"/quelle/daten/", 0},
                                                          {"/ziel/daten/Briefe/Brief.txt", 1},
                                                          {"/quelle/daten/Briefe/Brief.txt", 1},
                                                          {"/quelle/daten/alt.doc", 1}};
    EXPECT_EQ(Entries(list), loaded);
    EXPECT_NEAR(list.Date("/ziel/daten/Briefe/Brief.txt"), kSommer, 1e-8);
    EXPECT_NEAR(list.Date("/quelle/daten/Briefe/Brief.txt"), kWinter, 1e-8);
    EXPECT_NEAR(list.Date("/quelle/daten/alt.doc"), kFrueh, 1e-8);

    // Written again as after a cancelled run (every listed entry kept): the same bytes.
    Ctx().Vorgangsstatus = 2;
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(ReadFile(file_), kGolden);
    EXPECT_TRUE(host_.errorReports.empty());
}

TEST_F(ReferenzlisteTest, AListWrittenUnchangedLeavesTheFileAloneAndAChangedOneIsWritten) {
    WriteFile(file_, kGolden);
    struct stat vorher {};
    ASSERT_EQ(::stat(file_.c_str(), &vorher), 0);
    auto neuGeschrieben = [&] {
        struct stat st {};
        return ::stat(file_.c_str(), &st) != 0 || st.st_ino != vorher.st_ino;
    };
    Referenzliste list;
    // Loaded and met in full: the same bytes, so the file (the same inode) stays as it is.
    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    list.ForEach([&](long p) { list.SetTag(p, 0); });
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_FALSE(neuGeschrieben());
    EXPECT_EQ(ReadFile(file_), kGolden);
    // Dated anew within the list's precision (a date through the time zone and back): no change.
    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    list.ForEach([&](long p) { list.SetTag(p, 0); });
    list.SetDate(list.Find("/quelle/daten/alt.doc"), list.Date("/quelle/daten/alt.doc") + 1e-11);
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_FALSE(neuGeschrieben());
    // Dated anew by a second: written with its new date.
    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    list.ForEach([&](long p) { list.SetTag(p, 0); });
    list.SetDate(list.Find("/quelle/daten/alt.doc"), kFrueh + 1.0 / 86400);
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_TRUE(neuGeschrieben());
    EXPECT_EQ(ReadFile(file_).find("73154583333333.3"), std::string::npos);
    WriteFile(file_, kGolden);
    ASSERT_EQ(::stat(file_.c_str(), &vorher), 0);
    // One entry not met any more: written anew.
    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    list.ForEach([&](long p) { list.SetTag(p, 0); });
    list.SetTag("/quelle/daten/alt.doc", 1);
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_TRUE(neuGeschrieben());
    EXPECT_EQ(ReadFile(file_).find("alt.doc"), std::string::npos);
    // A file changed by someone else after loading is written even when the list would match it.
    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    const std::string geladen = ReadFile(file_);
    list.ForEach([&](long p) { list.SetTag(p, 0); });
    WriteFile(file_, "fremd");
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(ReadFile(file_), geladen);
}

TEST_F(ReferenzlisteTest, AnEmptyListStillWritesEveryRoot) {
    pairs_ = {{"/q0", "/z0"}, {"/q1 / ", "/z1//"}};
    Referenzliste list;
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(ReadFile(file_), "0,\"Root\"\r\n0,\"/z0/\"\r\n1,\"/z1/\"\r\n2,\"/q0/\"\r\n3,\"/q1/\"\r\n"
                               "0,\"Folders\"\r\n0,0,\"Files\"\r\n");
    EXPECT_TRUE(Load().empty());
}

TEST_F(ReferenzlisteTest, NamesThatLookLikeRecordsRoundTrip) {
    const std::vector<std::string> names = {
        "Zitat \"so\".txt",
        "back\\slash\\n.txt",
        "zwei\nZeilen",
        "wagen\rruecklauf",
        "x\",1,\"y\r\n0,0,\"Files",
        "Komma, und Blank ",
        "Grüße.txt",
        std::string("latin1-\xE4.txt"), // not UTF-8: file names are bytes
        "ende\\",
    };
    Referenzliste list;
    list.Add("/ziel/daten/Ordner \"mit\"\nZeile/", 37722, 0);
    for (const std::string& name : names)
        list.Add("/ziel/daten/Ordner \"mit\"\nZeile/" + name, kWinter, 0);
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");

    // One record a line: 4 roots and markers, 1 folder, the Files marker, one line a file.
    const std::string text = ReadFile(file_);
    size_t lines = 0;
    for (const char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, 6u + names.size());

    Ctx().Vorgangsstatus = 2;
    list.Laden(file_, pairs_, Form::Laufliste);
    ASSERT_EQ(list.Count(), static_cast<long>(names.size()) + 1);
    for (const std::string& name : names)
        EXPECT_TRUE(list.Exists("/ziel/daten/Ordner \"mit\"\nZeile/" + name)) << name;
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(ReadFile(file_), text);
    EXPECT_TRUE(host_.errorReports.empty());
}

TEST_F(ReferenzlisteTest, ReadsOlderFilesTolerantly) {
    // Windows-1252, LF line ends, blanks around fields, a blank line, a decimal comma, no escapes
    // (a quote and a backslash inside names), and a last record cut off by the end of the file.
    WriteFile(file_, "0,\"Root\"\n"
                     "0, \"/ziel/daten/\"\n"
                     "1,\"/quelle/daten/\"\n"
                     "\n"
                     "0,\"Folders\"\n"
                     "1 , 1 , \"\xE4rger\"\n"
                     "0,0,\"Files\"\n"
                     "1,\"453064583333333,0\",\"a\\b.txt\"\n"
                     "1,\"453064583333333\",\"er sagte \"hi\".txt\"\n"
                     "1,\"453064583");
    EXPECT_EQ(Load(), (std::vector<std::string>{"/quelle/daten/ärger/", "/quelle/daten/ärger/a\\b.txt",
                                                "/quelle/daten/ärger/er sagte \"hi\".txt"}));

    // UTF-8 written without escapes: a backslash that starts no escape stays; CR LF and a BOM.
    WriteFile(file_,
              "\xEF\xBB\xBF"
              "0,\"Root\"\r\n0,\"/ziel/daten/\"\r\n1,\"/quelle/daten/\"\r\n0,\"Folders\"\r\n"
              "0,1,\"\xC3\xA4rger\\2020\"\r\n0,0,\"Files\"\r\n1,\"453064583333333\",\"c:\\daten.txt\"\r\n");
    EXPECT_EQ(Load(), (std::vector<std::string>{"/ziel/daten/ärger\\2020/",
                                                "/ziel/daten/ärger\\2020/c:\\daten.txt"}));

    // The empty root (a pair without that folder) holds no entry, neither folders nor files.
    WriteFile(file_,
              "0,\"Root\"\r\n0,\"\"\r\n1,\"/ziel/daten/\"\r\n2,\"/quelle/daten/\"\r\n3,\"/quelle/daten/\"\r\n"
              "0,\"Folders\"\r\n0,1,\"/quelle/daten/a\"\r\n"
              "3,2,\"b\"\r\n0,0,\"Files\"\r\n1,\"453064583333333\",\"f\"\r\n2,\"453064583333333\",\"g\"\r\n");
    EXPECT_EQ(Load(), (std::vector<std::string>{"/quelle/daten/b/", "/quelle/daten/b/g"}));

    // A folder path with an empty part (in its name or its root) is no folder's key: it and its
    // files are left out (written back, "a/" would have become the root itself).
    WriteFile(
        file_,
        "0,\"Root\"\r\n0,\"/ziel/daten/\"\r\n1,\"/ziel/daten/\"\r\n2,\"/quelle/daten/\"\r\n3,\"/q//d\"\r\n"
        "0,\"Folders\"\r\n"
        "0,1,\"a/\"\r\n0,2,\"/b\"\r\n2,3,\"c//d\"\r\n2,4,\"e/f\"\r\n3,5,\"\"\r\n0,0,\"Files\"\r\n"
        "1,\"453064583333333\",\"f\"\r\n4,\"453064583333333\",\"g\"\r\n5,\"453064583333333\",\"h\"\r\n");
    EXPECT_EQ(Load(), (std::vector<std::string>{"/quelle/daten/e/f/", "/quelle/daten/e/f/g"}));

    // Roots without their trailing "/" (or with blanks after it) are read in the root form.
    WriteFile(file_,
              "0,\"Root\"\r\n0,\"/ziel/daten\"\r\n1,\"/quelle/daten/  \"\r\n0,\"Folders\"\r\n0,1,\"\"\r\n"
              "0,2,\"a\"\r\n1,3,\"b\"\r\n0,0,\"Files\"\r\n2,\"453064583333333\",\"f\"\r\n");
    EXPECT_EQ(Load(), (std::vector<std::string>{"/ziel/daten/", "/ziel/daten/a/", "/quelle/daten/b/",
                                                "/ziel/daten/a/f"}));
    EXPECT_TRUE(host_.errorReports.empty());
}

// A date reads as the same number in each form a file may hold it: whole (the form written), with
// a decimal comma or point, with an exponent, a sign or leading zeros; a date that is no number
// is a damaged record.
TEST_F(ReferenzlisteTest, ADateReadsTheSameInEachFormOfItsNumber) {
    auto datum = [&](const std::string& text) {
        WriteFile(file_, "0,\"Root\"\r\n0,\"/ziel/daten/\"\r\n1,\"/quelle/daten/\"\r\n0,\"Folders\"\r\n"
                         "1,1,\"\"\r\n0,0,\"Files\"\r\n1,\"" +
                             text + "\",\"f\"\r\n");
        Referenzliste list;
        list.Laden(file_, pairs_, Form::Laufliste);
        return list.Date(list.Find("/quelle/daten/f"));
    };
    const double erwartet = datum("453064583333333");
    EXPECT_NEAR(erwartet, kWinter, 1e-9); // 11:00 UTC
    for (const char* text : {"453064583333333,0", "453064583333333.0", "4.53064583333333E+14",
                             "+453064583333333", "0453064583333333", "00000453064583333333"})
        EXPECT_EQ(datum(text), erwartet) << text;
    EXPECT_EQ(datum("45306458333333"), datum("45306458333333.0")); // fewer digits
    host_.errorReports.clear();
    EXPECT_EQ(datum("45306458333333x"), 0);
    EXPECT_FALSE(host_.errorReports.empty());
}

// The file is read in pieces: records, line ends, a byte-order mark and the decision whether the
// file is UTF-8 or Windows-1252 must not depend on where the pieces end. The file's text read
// from memory loads the same.
TEST_F(ReferenzlisteTest, ReadsTheSameWhereverThePiecesOfTheFileEnd) {
    struct Geladen {
        std::vector<std::pair<std::string, int>> entries;
        std::vector<double> dates;
        std::string result;
        std::vector<std::string> reports;
        bool operator==(const Geladen&) const = default;
    };
    // Pieces of `stueck` bytes (0: the usual size); the text in memory when `text` is given.
    auto laden = [&](size_t stueck, const std::string* text = nullptr) {
        Referenzliste::SetLesestueck(stueck);
        host_.errorReports.clear();
        Referenzliste list;
        Geladen g;
        g.result = text ? list.LadenText(*text, file_, pairs_, Form::Laufliste)
                        : list.Laden(file_, pairs_, Form::Laufliste);
        g.entries = Entries(list);
        list.ForEach([&](long p) { g.dates.push_back(list.Date(p)); });
        // What a report says of the failure (not its time).
        for (const std::string& report : host_.errorReports) {
            std::string teile;
            std::istringstream zeilen(report);
            for (std::string zeile; std::getline(zeilen, zeile);)
                if (zeile.rfind("Fehler: ", 0) == 0 || zeile.rfind("Wert ", 0) == 0) teile += zeile + "\n";
            g.reports.push_back(teile);
        }
        Referenzliste::SetLesestueck(0);
        return g;
    };
    const std::string head = "0,\"Root\"\r\n0,\"/ziel/daten/\"\r\n1,\"/quelle/daten/\"\r\n0,\"Folders\"\r\n";
    struct Case {
        const char* what;
        std::string content;
        size_t keys;
    };
    const std::vector<Case> cases = {
        {"written by this program", kGolden, 6},
        {"byte-order mark, escapes, LF and blank lines",
         "\xEF\xBB\xBF" + head +
             "0,1,\"Zitat \\\"so\\\" \\x41\"\n\n0,0,\"Files\"\r\n \r\n1,\"453064583333333\",\"a\\\\b\"\r\n",
         2},
        {"cut last record before blank lines", head + "0,1,\"a\"\r\n0,0,\"Files\"\r\n1,\"45306\"\r\n\r\n\n",
         1},
        {"damaged record", head + "0,1,\"a\"\r\n0,0,\"Files\"\r\n1,\"gestern\",\"f\"\r\n1,\"4530\",\"g\"\r\n",
         1},
        {"only part of a byte-order mark", "\xEF\xBB", 0},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + kGolden, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(file_, c.content);
        const Geladen ganz = laden(0);
        EXPECT_EQ(ganz.entries.size(), c.keys);
        for (const size_t stueck : {1, 2, 3, 5, 8, 13}) {
            SCOPED_TRACE(stueck);
            EXPECT_EQ(laden(stueck), ganz);
        }
        EXPECT_EQ(laden(0, &c.content), ganz);
    }

    // A byte that is not UTF-8 long after the first piece still makes the whole file Windows-1252,
    // read without escapes, also in the records before that byte.
    const std::string text = head + "0,1,\"a\\x41\"\r\n0,0,\"Files\"\r\n1,\"453064583333333\",\"b.txt\"\r\n" +
                             "1,\"453064583333333\",\"\xE4rger.txt\"\r\n";
    WriteFile(file_, text);
    for (const size_t stueck : {0, 7, 16}) {
        SCOPED_TRACE(stueck);
        const Geladen g = laden(stueck);
        EXPECT_EQ(laden(0, &text), g);
        EXPECT_EQ(g.entries, (std::vector<std::pair<std::string, int>>{{"/ziel/daten/a\\x41/", 1},
                                                                       {"/ziel/daten/a\\x41/b.txt", 1},
                                                                       {"/ziel/daten/a\\x41/ärger.txt", 1}}));
        EXPECT_TRUE(g.reports.empty());
    }
}

// An unchanged list is compared with the file piece by piece: any difference, also in the last
// byte or in the length, has the file written anew.
TEST_F(ReferenzlisteTest, AListIsWrittenWhenItDiffersFromTheFileAnywhere) {
    const std::string ohneEnde = kGolden.substr(0, kGolden.size() - 2);
    struct Case {
        const char* what;
        std::string content;
        bool written;
    };
    const std::vector<Case> cases = {
        {"the same bytes", kGolden, false},
        {"a blank line more at the end", kGolden + "\r\n", true},
        {"the last line end without CR", ohneEnde + "\n", true},
        {"the last line end missing", ohneEnde, true},
        {"a byte-order mark at the start", "\xEF\xBB\xBF" + kGolden, true},
        // The same list in another form.
        {"a folder numbered otherwise", Ersetzt(kGolden, "0,1,\"Briefe\"", "0,7,\"Briefe\""), true},
        {"a date written otherwise", Ersetzt(kGolden, "454744166666667", "454744166666667.0"), true},
        {"a record twice", kGolden + "3,\"73154583333333.3\",\"alt.doc\"\r\n", true},
        // Records near the form writing gives (read in one pass where they are in it).
        {"a record in the short form twice", kGolden + "1,\"454744166666667\",\"Brief.txt\"\r\n", true},
        {"a folder number with a leading zero", Ersetzt(kGolden, "1,\"454744166666667\"", "01,\"454744166666667\""), true},
        {"a folder number with a sign", Ersetzt(kGolden, "1,\"454744166666667\"", "+1,\"454744166666667\""), true},
        {"a blank after a comma", Ersetzt(kGolden, "1,\"454744166666667\"", "1, \"454744166666667\""), true},
        {"a blank after the name", Ersetzt(kGolden, "\"Brief.txt\"\r\n2,", "\"Brief.txt\" \r\n2,"), true},
        {"a date of sixteen digits", Ersetzt(kGolden, "454744166666667", "4547441666666670E-1"), true},
    };
    for (const Case& c : cases) {
        for (const size_t stueck : {0, 1, 7}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(stueck));
            WriteFile(file_, c.content);
            struct stat vorher {};
            ASSERT_EQ(::stat(file_.c_str(), &vorher), 0);
            Referenzliste::SetLesestueck(stueck);
            Referenzliste list;
            ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
            list.ForEach([&](long p) { list.SetTag(p, 0); });
            ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
            Referenzliste::SetLesestueck(0);
            struct stat nachher {};
            ASSERT_EQ(::stat(file_.c_str(), &nachher), 0);
            EXPECT_EQ(nachher.st_ino != vorher.st_ino, c.written);
            EXPECT_EQ(ReadFile(file_), kGolden);
        }
    }
    EXPECT_TRUE(host_.errorReports.empty());
}

// A long list's records are formatted on several threads, a round of pieces at a time: the file
// is byte for byte the one written on one thread, whatever the number of threads and wherever a
// piece ends (removed entries, entries not written, folders and escaped names across the ends),
// and comparing it with its file finds it unchanged or finds the one change near the end.
TEST_F(ReferenzlisteTest, ALongListIsWrittenTheSameOnOneAndOnSeveralThreads) {
    // About 70,000 entries in 400 folders on both sides.
    auto fuellen = [&](Referenzliste& list) {
        long n = 0;
        for (int o = 0; o < 200; ++o)
            for (const char* seite : {"/ziel/daten/", "/quelle/daten/"}) {
                const std::string ordner =
                    std::string(seite) + "o" + std::to_string(o) + (o % 7 ? "/" : " \"ä\"/");
                list.Add(ordner, 37722, 0);
                for (int i = 0; i < 175; ++i, ++n) {
                    const std::string name =
                        i % 50 == 0 ? "Zitat \"" + std::to_string(i) + "\".txt" : "f" + std::to_string(i);
                    const double datum = (i % 3 == 0 ? kSommer : i % 3 == 1 ? kWinter : kFrueh) + n / 86400.0;
                    const long p = list.Add(ordner + name, datum, n % 11 == 0 ? 1 : 0).position;
                    if (n % 13 == 0) list.Remove(p);
                }
            }
    };
    auto schreiben = [&](const std::string& datei, size_t faeden) {
        Referenzliste::SetSpeicherfaeden(faeden);
        Referenzliste list;
        fuellen(list);
        const std::string r = list.Speichern(datei, pairs_, Form::Laufliste);
        Referenzliste::SetSpeicherfaeden(0);
        return r;
    };
    ASSERT_EQ(schreiben(file_, 1), "");
    const std::string einer = ReadFile(file_);
    ASSERT_GT(einer.size(), 1000000u);
    for (const size_t faeden : {2, 3, 8}) {
        SCOPED_TRACE(faeden);
        const std::string datei = dir_ / ("mehrere" + std::to_string(faeden) + ".ar2");
        ASSERT_EQ(schreiben(datei, faeden), "");
        EXPECT_TRUE(ReadFile(datei) == einer); // (no diff of two megabytes printed)
    }

    auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(file_.c_str(), &st), 0);
        return st.st_ino;
    };
    // Unchanged, then a file left out in the last piece and in the first (the comparison ends
    // while the threads are pieces ahead, and the file is written from its first piece on).
    for (const int aendern : {0, 1, 2}) {
        SCOPED_TRACE(aendern);
        const ino_t vorher = inode();
        Referenzliste::SetSpeicherfaeden(8);
        Referenzliste list;
        ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
        const auto geladen = static_cast<size_t>(list.Count());
        list.ForEach([&](long p) { list.SetTag(p, 0); });
        long erste = 0, letzte = 0;
        list.ForEach([&](long p) {
            if (list.IsFolder(p)) return;
            letzte = p;
            if (!erste) erste = p;
        });
        const long wegPos = aendern == 2 ? erste : letzte;
        const std::string weg = list.Key(wegPos);
        if (aendern) list.SetTag(wegPos, 1);
        ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
        Referenzliste::SetSpeicherfaeden(0);
        EXPECT_EQ(inode() != vorher, aendern != 0);
        const std::vector<std::string> keys = Load();
        EXPECT_EQ(std::find(keys.begin(), keys.end(), weg) == keys.end(), aendern != 0);
        // Everything else is there as before: all but the one file left out.
        EXPECT_EQ(keys.size() + (aendern ? 1 : 0), geladen);
    }
    EXPECT_TRUE(host_.errorReports.empty());
}

TEST_F(ReferenzlisteTest, DamagedFilesLoadWhatCameBefore) {
    const std::string head = "0,\"Root\"\r\n0,\"/ziel/daten/\"\r\n1,\"/quelle/daten/\"\r\n0,\"Folders\"\r\n"
                             "0,1,\"a\"\r\n";
    struct Case {
        const char* what;
        std::string content;
        size_t keys;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 0, false},
        {"first record is not Root", "0,\"Folders\"\r\n0,\"/x/\"\r\n", 0, false},
        {"root section ends the file", "0,\"Root\"\r\n0,\"/ziel/daten/\"\r\n", 0, false},
        {"folder number not a number", head + "0,zwei,\"b\"\r\n0,0,\"Files\"\r\n", 1, true},
        {"folder below no root", head + "7,2,\"b\"\r\n", 1, true},
        {"folder number twice", head + "0,1,\"b\"\r\n", 1, true},
        {"file in no folder", head + "0,0,\"Files\"\r\n2,\"453064583333333\",\"f\"\r\n", 1, true},
        {"date not a number",
         head + "0,0,\"Files\"\r\n1,\"gestern\",\"f\"\r\n1,\"453064583333333\",\"g\"\r\n", 1, true},
        {"too many fields", head + "0,0,\"Files\"\r\n1,\"453064583333333\",\"f\",\"g\"\r\n1,\"4\",\"h\"\r\n",
         1, true},
        // A name holding a "/" would be written back as a folder that was never seen.
        {"file name with a slash", head + "0,0,\"Files\"\r\n1,\"453064583333333\",\"b/f\"\r\n", 1, true},
        {"file name empty", head + "0,0,\"Files\"\r\n1,\"453064583333333\",\"\"\r\n", 1, true},
        {"last record cut off", head + "0,0,\"Files\"\r\n1,\"453064583333333\",\"f\"\r\n1,\"45306\"\r\n", 2,
         false},
        {"last record cut off before blank lines",
         head + "0,0,\"Files\"\r\n1,\"453064583333333\",\"f\"\r\n1,\"45306\"\r\n\r\n \r\n\n", 2, false},
        {"last text cut off", head + "0,0,\"Files\"\r\n1,\"453064583333333\",\"f\"\r\n1,\"45306\",\"na", 2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.errorReports.clear();
        WriteFile(file_, c.content);
        EXPECT_EQ(Load().size(), c.keys);
        EXPECT_EQ(host_.errorReports.size(), c.reported ? 1u : 0u);
    }

    ::unlink(file_.c_str());
    host_.errorReports.clear();
    Referenzliste list;
    list.Add("/alt/", 0, 0);
    EXPECT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(list.Count(), 0); // the run window's list is emptied even when there is no file
    EXPECT_TRUE(host_.errorReports.empty());

    // A list that is there but cannot be read is reported, not taken for a first synchronisation.
    testsupport::MakeDirs(file_);
    EXPECT_NE(list.Laden(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(host_.errorReports.size(), 1u);
}

// The run window's list after a profile: which listed entries that the run did not meet are kept.
TEST_F(ReferenzlisteTest, AnInterruptedRunKeepsTheEntriesItDidNotMeet) {
    struct Case {
        const char* what;
        int status;
        bool endedEarly;
        bool keepsUnmet;
    };
    const std::vector<Case> cases = {
        {"complete run", 0, false, false},
        {"paused while writing", 1, false, true},
        {"cancelled", 2, false, true},
        {"stopped", 3, false, true},
        {"pair ended by a retry rule", 0, true, true},
        {"error limit reached", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ctx().Vorgangsstatus = 0;
        Referenzliste list;
        list.Add("/ziel/daten/gesehen.txt", kWinter, 0);
        list.Add("/quelle/daten/gesehen.txt", kWinter, 0);
        list.Add("/ziel/daten/nicht-besucht.txt", kSommer, 1);
        list.Add("/quelle/daten/nicht-besucht.txt", kSommer, 1);
        if (c.endedEarly) list.MarkEndedEarly();
        Ctx().Vorgangsstatus = c.status;
        ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
        std::vector<std::string> expected{"/ziel/daten/", "/quelle/daten/", "/ziel/daten/gesehen.txt",
                                          "/quelle/daten/gesehen.txt"};
        if (c.keepsUnmet) {
            expected.push_back("/ziel/daten/nicht-besucht.txt");
            expected.push_back("/quelle/daten/nicht-besucht.txt");
        }
        Ctx().Vorgangsstatus = 0;
        EXPECT_EQ(Load(), expected);
    }

    // Emptying the list at the next profile start forgets the mark.
    Referenzliste list;
    list.MarkEndedEarly();
    list.Clear();
    EXPECT_FALSE(list.EndedEarly());
}

// The journal of a run that never saved its list: what it settled (a new entry, a date, a removal)
// is on top of the saved list when the list is read again, what it only planned (a pending tag) is
// not, nor a key below no root of the pairs, nor a record the run did not write to its end. A
// mark without a journal is stale.
TEST_F(ReferenzlisteTest, AJournalOfACutShortRunIsReadOnTopOfTheList) {
    {
        Referenzliste list;
        for (const char* k : {"/ziel/daten/alt.txt", "/quelle/daten/alt.txt", "/ziel/daten/weg.txt",
                              "/quelle/daten/weg.txt"})
            list.Add(k, kWinter, 0);
        ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    }
    EXPECT_EQ(Referenzliste::Zustand(file_), Referenzliste::Markenzustand::Zu);
    ASSERT_EQ(Referenzliste::Oeffnen(file_, true), "");
    EXPECT_EQ(Referenzliste::Zustand(file_), Referenzliste::Markenzustand::Journal);
    {
        Referenzliste list;
        ASSERT_EQ(list.JournalFuehren(file_), "");
        ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
        list.Remove("/ziel/daten/weg.txt");
        list.Remove("/quelle/daten/weg.txt");
        list.Add("/ziel/daten/neu.txt", kSommer, 0);
        list.Add("/quelle/daten/neu.txt", kSommer, 0);
        list.Add("/ziel/daten/geplant.txt", kSommer, 20); // a conflict copy still to be made
        const long alt = list.Find("/ziel/daten/alt.txt");
        list.SetDate(alt, kSommer);
        list.SetTag(alt, 0);
        list.Add("/anderswo/x.txt", kSommer, 0);
        list.JournalBeenden();
    }
    // A record cut off by the kill.
    std::FILE* f = std::fopen(Referenzliste::MarkePfad(file_).c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fputs("R\t/quelle/daten/alt.txt", f);
    std::fclose(f);
    Referenzliste list;
    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    EXPECT_TRUE(list.JournalAngewendet());
    std::vector<std::string> keys;
    list.ForEach([&](long p) { keys.push_back(list.Key(p)); });
    EXPECT_EQ(keys, (std::vector<std::string>{"/ziel/daten/", "/quelle/daten/", "/ziel/daten/alt.txt",
                                              "/quelle/daten/alt.txt", "/ziel/daten/neu.txt",
                                              "/quelle/daten/neu.txt"}));
    EXPECT_EQ(Referenzliste::NumberText(list.Date("/ziel/daten/alt.txt")), Referenzliste::NumberText(kSommer));
    EXPECT_EQ(Referenzliste::NumberText(list.Date("/quelle/daten/alt.txt")), Referenzliste::NumberText(kWinter));

    // An empty mark (a run that kept no journal) is stale, and stays so for a run that keeps one.
    Referenzliste::Schliessen(file_);
    std::fclose(std::fopen(Referenzliste::MarkePfad(file_).c_str(), "w"));
    EXPECT_EQ(Referenzliste::Zustand(file_), Referenzliste::Markenzustand::Veraltet);
    ASSERT_EQ(Referenzliste::Oeffnen(file_, true), "");
    EXPECT_EQ(Referenzliste::Zustand(file_), Referenzliste::Markenzustand::Veraltet);
}

// A run that meets every file with the date the list holds journals nothing, although a date read
// back from the file is not bit for bit the one the run takes from the file system (a file's date
// to the nanosecond, kept to 1e-10 of a day and through the time zone); a date that moved by a
// second is journaled.
TEST_F(ReferenzlisteTest, ARunThatChangesNothingJournalsNothing) {
    std::vector<std::pair<std::string, double>> dateien;
    for (int i = 0; i < 200; ++i)
        dateien.emplace_back("/ziel/daten/f" + std::to_string(i) + ".txt",
                             kWinter + (i * 7919 % 86400) / 86400.0 + (i * 104729 % 1000000000) / 86400e9);
    {
        Referenzliste list;
        for (const auto& [k, d] : dateien)
            list.Add(k, d, 0);
        ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    }
    ASSERT_EQ(Referenzliste::Oeffnen(file_, true), "");
    const auto groesse = [&] { return std::filesystem::file_size(Referenzliste::MarkePfad(file_)); };
    const auto leer = groesse();
    Referenzliste list;
    ASSERT_EQ(list.JournalFuehren(file_), "");
    ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
    for (const auto& [k, d] : dateien) {
        const long pos = list.Find(k);
        ASSERT_NE(pos, 0) << k;
        list.SetDate(pos, d);
        list.SetTag(pos, 0);
    }
    list.JournalBeenden();
    EXPECT_EQ(groesse(), leer);

    ASSERT_EQ(list.JournalFuehren(file_), "");
    const long pos = list.Find(dateien[3].first);
    list.SetDate(pos, dateien[3].second + 1.0 / 86400);
    list.JournalBeenden();
    EXPECT_GT(groesse(), leer);
}

// A run that keeps a journal makes its mark before it reads the list. Ended without a change,
// it leaves the file as it is and takes the mark away; after a cut-short run's journal was read
// on top of the list, the file is written anew, even where that journal only repeats the file.
TEST_F(ReferenzlisteTest, AJournaledRunLeavesAnUnchangedFileAloneAndWritesOneAJournalChanged) {
    for (const bool abgebrochen : {false, true}) {
        SCOPED_TRACE(abgebrochen);
        {
            Referenzliste list;
            for (const char* k : {"/ziel/daten/a.txt", "/quelle/daten/a.txt"})
                list.Add(k, kWinter, 0);
            ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
        }
        const std::string geschrieben = ReadFile(file_);
        ASSERT_EQ(Referenzliste::Oeffnen(file_, true), "");
        if (abgebrochen) {
            // The cut-short run dated a file anew and then back as it was.
            Referenzliste list;
            ASSERT_EQ(list.JournalFuehren(file_), "");
            ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
            const long pos = list.Find("/ziel/daten/a.txt");
            list.SetDate(pos, kSommer);
            list.SetTag(pos, 0);
            list.SetDate(pos, kWinter);
            list.JournalBeenden();
        }
        struct stat vorher {};
        ASSERT_EQ(::stat(file_.c_str(), &vorher), 0);
        Referenzliste list;
        ASSERT_EQ(list.JournalFuehren(file_), "");
        ASSERT_EQ(list.Laden(file_, pairs_, Form::Laufliste), "");
        EXPECT_EQ(list.Count(), 4);
        list.ForEach([&](long p) { list.SetTag(p, 0); });
        ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
        struct stat nachher {};
        ASSERT_EQ(::stat(file_.c_str(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino != vorher.st_ino, abgebrochen);
        EXPECT_EQ(ReadFile(file_), geschrieben);
        EXPECT_EQ(Referenzliste::Zustand(file_), Referenzliste::Markenzustand::Zu);
    }
    EXPECT_TRUE(host_.errorReports.empty());
}

// The preview's lists: tag 0 listed and not met, 1 listed and met, 2 new, 3 settled.
TEST_F(ReferenzlisteTest, PreviewListsWriteByTagAndRunState) {
    struct Case {
        const char* what;
        bool geladen;
        int status;
        bool endedEarly;
        std::vector<int> written;
    };
    const std::vector<Case> cases = {
        {"first synchronisation, complete", false, 0, false, {1, 2, 3}},
        {"list loaded, complete", true, 0, false, {1, 3}},
        {"list loaded, cancelled", true, 2, false, {0, 1, 3}},
        {"first synchronisation, cancelled", false, 2, false, {0, 1, 3}},
        {"list loaded, error limit", true, 0, true, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ctx().Vorgangsstatus = 0;
        Referenzliste list;
        for (const int tag : {0, 1, 2, 3, 7})
            list.Add("/ziel/daten/t" + std::to_string(tag), kWinter, tag);
        if (c.endedEarly) list.MarkEndedEarly();
        Ctx().Vorgangsstatus = c.status;
        ASSERT_EQ(list.Speichern(file_, pairs_, Form::Vorschau, c.geladen), "");
        std::vector<std::string> expected;
        if (!c.written.empty()) expected.push_back("/ziel/daten/");
        for (const int tag : c.written)
            expected.push_back("/ziel/daten/t" + std::to_string(tag));
        Ctx().Vorgangsstatus = 0;
        EXPECT_EQ(Load(Form::Vorschau), expected);
    }
}

TEST_F(ReferenzlisteTest, RootsAreMatchedInPairOrderAndStoredUnexpanded) {
    z_System::SetEnvironment([](const std::string& name) -> std::optional<std::string> {
        if (name == "STICK") return "/media/stick";
        return std::nullopt;
    });
    // Pair 0's target lies inside its source; pair 1 lies on a placeholder.
    pairs_ = {{"/data", "/data/spiegel"}, {"/home/u", "%STICK%/sicherung"}};
    Referenzliste list;
    list.Add("/data/spiegel/a/f", kWinter, 0);          // target 0 comes first
    list.Add("/data/a/f", kWinter, 0);                  // source 0
    list.Add("/home/u/a/f", kWinter, 0);                // source 1: same relative path, own record
    list.Add("/media/stick/sicherung/f", kWinter, 0);   // target 1, in its root
    list.Add("/media/stick/sicherungen/f", kWinter, 0); // a root is a whole folder, not a prefix text
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(ReadFile(file_), "0,\"Root\"\r\n0,\"/data/spiegel/\"\r\n1,\"%STICK%/sicherung/\"\r\n"
                               "2,\"/data/\"\r\n3,\"/home/u/\"\r\n0,\"Folders\"\r\n"
                               "0,1,\"a\"\r\n2,2,\"a\"\r\n3,3,\"a\"\r\n1,4,\"\"\r\n0,0,\"Files\"\r\n"
                               "1,\"453064583333333\",\"f\"\r\n2,\"453064583333333\",\"f\"\r\n"
                               "3,\"453064583333333\",\"f\"\r\n4,\"453064583333333\",\"f\"\r\n");

    // The placeholder is expanded when the list is read: the stick now mounts elsewhere.
    z_System::SetEnvironment([](const std::string& name) -> std::optional<std::string> {
        if (name == "STICK") return "/run/media/u/STICK";
        return std::nullopt;
    });
    EXPECT_EQ(Load(),
              (std::vector<std::string>{"/data/spiegel/a/", "/data/a/", "/home/u/a/",
                                        "/run/media/u/STICK/sicherung/", "/data/spiegel/a/f", "/data/a/f",
                                        "/home/u/a/f", "/run/media/u/STICK/sicherung/f"}));
}

// A list counts only for the pairs it was written for: after the profile's source or target
// changed (or the two were swapped) the pair's entries are not loaded, so that nothing the new
// folder never held looks deleted there. The file's format stays as it was.
TEST_F(ReferenzlisteTest, DatensicherheitEintraegeGeltenNurFuerIhrPaar) {
    pairs_ = {{"/q", "/z"}, {"/q2", "/z2"}};
    Referenzliste list;
    list.Add("/q/a", kWinter, 0);
    list.Add("/z/a", kWinter, 0);
    list.Add("/q2/b", kWinter, 0);
    list.Add("/z2/b", kWinter, 0);
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    struct Fall {
        const char* name;
        std::vector<Referenzliste::Ordnerpaar> paare;
        std::vector<std::string> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"both pairs as written",
         {{"/q", "/z"}, {"/q2", "/z2"}},
         {"/z/", "/z2/", "/q/", "/q2/", "/z/a", "/z2/b", "/q/a", "/q2/b"}},
        {"pairs in another order",
         {{"/q2", "/z2"}, {"/q", "/z"}},
         {"/z/", "/z2/", "/q/", "/q2/", "/z/a", "/z2/b", "/q/a", "/q2/b"}},
        {"another target", {{"/q", "/neu"}, {"/q2", "/z2"}}, {"/z2/", "/q2/", "/z2/b", "/q2/b"}},
        {"another source", {{"/neu", "/z"}, {"/q2", "/z2"}}, {"/z2/", "/q2/", "/z2/b", "/q2/b"}},
        {"source and target swapped", {{"/z", "/q"}}, {}},
        {"one pair only", {{"/q2", "/z2"}}, {"/z2/", "/q2/", "/z2/b", "/q2/b"}},
    };
    for (const auto& f : faelle) {
        pairs_ = f.paare;
        auto geladen = Load(), erwartet = f.erwartet;
        std::sort(geladen.begin(), geladen.end());
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(geladen, erwartet) << f.name;
    }
    // A root section that is no list of pairs (an odd number of roots) matches no pair.
    WriteFile(file_, "0,\"Root\"\r\n0,\"/z/\"\r\n1,\"/q/\"\r\n2,\"/q2/\"\r\n0,\"Folders\"\r\n1,1,\"\"\r\n"
                     "0,0,\"Files\"\r\n1,\"453064583333333\",\"a\"\r\n");
    pairs_ = {{"/q", "/z"}};
    EXPECT_EQ(Load(), std::vector<std::string>{});
    EXPECT_TRUE(host_.errorReports.empty());
}

TEST_F(ReferenzlisteTest, AFailedWriteKeepsTheOldFile) {
    WriteFile(file_, kGolden);
    Referenzliste list;
    list.Add("/ziel/daten/neu.txt", kWinter, 0);
    list.Add("/ziel/daten/kaputt.txt", std::nan(""), 0);
    EXPECT_NE(list.Speichern(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(ReadFile(file_), kGolden);
    EXPECT_EQ(host_.errorReports.size(), 1u);

    Referenzliste other;
    other.Add("/ziel/daten/neu.txt", kWinter, 0);
    EXPECT_NE(other.Speichern(dir_ / "fehlt/Profil.ar2", pairs_, Form::Laufliste), "");
    EXPECT_EQ(host_.errorReports.size(), 2u);
}

// Dates are written as 15-digit numbers, most of them through a shortcut for whole numbers of 15
// digits: the text must be the general form with 15 significant digits for every value.
TEST_F(ReferenzlisteTest, NumberTextIsTheGeneralFormWithFifteenDigits) {
    auto allgemein = [](double value) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        std::string text(buf, r.ptr);
        for (char& c : text)
            if (c == 'e') c = 'E';
        return text;
    };
    const double d = 453523750231486.0;
    for (const double value :
         {std::nextafter(1e14, 0.0), 1e14, d, d + 0.25, d + 0.4375, d + 0.5, d + 0.5625, d - 0.5, d + 1.5,
          999999999999998.5, std::nextafter(999999999999999.0, 0.0), 999999999999999.0, 999999999999999.5,
          1e15, kSommer * 1e10, kFrueh * 1e10, -d, 37722.5, 0.0}) {
        SCOPED_TRACE(allgemein(value));
        EXPECT_EQ(Referenzliste::NumberText(value), allgemein(value));
    }
}

TEST_F(ReferenzlisteTest, EntriesAreKeyedExactlyAndFoundPerFolder) {
    Referenzliste list;
    EXPECT_TRUE(list.Add("/z/Brief.txt", 1, 1).added);
    EXPECT_TRUE(list.Add("/z/brief.txt", 2, 2).added); // names keep their case
    const auto again = list.Add("/z/Brief.txt", 9, 9); // the first entry stays
    EXPECT_FALSE(again.added);
    EXPECT_EQ(list.Tag(again.position), 1);
    EXPECT_EQ(list.Date("/z/Brief.txt"), 1);
    EXPECT_TRUE(list.Add("/z/Brief.txt/", 0, 3).added); // a folder of that name is another entry
    list.Add("/z/sub/tief.txt", 0, 0);
    EXPECT_EQ(list.Tag("/z/fehlt"), -1);
    EXPECT_FALSE(list.Add("", 0, 0).added);

    EXPECT_EQ(list.FindIn("/z/", "brief.txt", false), list.Find("/z/brief.txt"));
    EXPECT_EQ(list.FindIn("/z/", "Brief.txt", true), list.Find("/z/Brief.txt/"));
    EXPECT_EQ(list.FindIn("/z/", "tief.txt", false), 0);
    std::vector<std::string> inZ;
    list.ForEachIn("/z/", [&](long p) { inZ.push_back(list.Key(p)); });
    EXPECT_EQ(inZ, (std::vector<std::string>{"/z/Brief.txt", "/z/brief.txt", "/z/Brief.txt/"}));

    list.Remove("/z/brief.txt");
    EXPECT_FALSE(list.Exists("/z/brief.txt"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Key(2), ""); // its position stays empty
    EXPECT_TRUE(list.Add("/z/brief.txt", 5, 5).added);
    EXPECT_EQ(list.Find("/z/brief.txt"), 5);
}

// A walk looks its entries up in about the order the list holds them (two folders' entries in
// turn): each is found, whatever the order, past removed entries, and a folder's entry is never
// taken for a file of its name.
TEST_F(ReferenzlisteTest, EntriesLookedUpInTheListsOrderOrNotAreFound) {
    Referenzliste list;
    std::vector<std::string> keys;
    for (int i = 0; i < 6; ++i)
        for (const char* seite : {"/q/", "/z/"})
            keys.push_back(std::string(seite) + "f" + std::to_string(i));
    keys.push_back("/z/f6/");
    keys.push_back("/z/f6");
    for (const std::string& k : keys)
        list.Add(k, 1, 0);
    list.Remove("/q/f2");
    auto finden = [&](const std::vector<size_t>& reihe) {
        for (const size_t i : reihe) {
            const std::string& k = keys[i];
            list.Vormerken(k);
            const long gefunden = i % 2 == 0 && k == "/q/f2" ? 0 : static_cast<long>(i) + 1;
            EXPECT_EQ(list.Find(k), gefunden) << k;
            EXPECT_EQ(list.Add(k, 1, 0).added, gefunden == 0) << k;
        }
    };
    finden({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    finden({13, 12, 11, 9, 10, 7, 3, 1, 0});
    EXPECT_EQ(list.Key(list.Find("/z/f6/")), "/z/f6/");
    EXPECT_EQ(list.Key(list.Find("/z/f6")), "/z/f6");
}

// A key looked up in advance (Vormerken) is then found, added and removed as any other, also after
// the folder it lies in came or the list was emptied meanwhile.
TEST_F(ReferenzlisteTest, KeysLookedUpInAdvanceBehaveAsAnyOther) {
    Referenzliste list;
    list.Add("/z/a.txt", 1, 1);
    list.Vormerken("/z/a.txt");
    list.Vormerken("/z/neu.txt");
    EXPECT_FALSE(list.Add("/z/a.txt", 9, 0).added);
    EXPECT_EQ(list.Find("/z/a.txt"), 1);
    const auto neu = list.Add("/z/neu.txt", 2, 0);
    EXPECT_TRUE(neu.added);
    EXPECT_EQ(list.Find("/z/neu.txt"), neu.position);
    EXPECT_EQ(list.Key(neu.position), "/z/neu.txt");

    list.Vormerken("/y/b.txt"); // a folder the list does not know yet
    EXPECT_TRUE(list.Add("/y/b.txt", 3, 0).added);
    list.Vormerken("/y/b.txt");
    EXPECT_FALSE(list.Add("/y/b.txt", 3, 0).added);
    EXPECT_EQ(list.Key(list.Find("/y/b.txt")), "/y/b.txt");

    list.Vormerken("/z/a.txt");
    list.Remove("/z/a.txt");
    EXPECT_EQ(list.Find("/z/a.txt"), 0);
    EXPECT_TRUE(list.Add("/z/a.txt", 4, 0).added);
    EXPECT_EQ(list.Date("/z/a.txt"), 4);

    list.Vormerken("/z/neu.txt");
    list.Clear(); // folder numbers are given anew
    list.Add("/q/", 0, 0);
    list.Add("/q/x.txt", 5, 0);
    EXPECT_EQ(list.Find("/z/neu.txt"), 0);
    const auto wieder = list.Add("/z/neu.txt", 6, 0);
    EXPECT_TRUE(wieder.added);
    EXPECT_EQ(list.Key(wieder.position), "/z/neu.txt");
    EXPECT_EQ(list.Key(list.Find("/q/x.txt")), "/q/x.txt");
    std::vector<std::string> inQ;
    list.ForEachIn("/q/", [&](long p) { inQ.push_back(list.Key(p)); });
    EXPECT_EQ(inQ, std::vector<std::string>{"/q/x.txt"});
}

// A walk enters its files by folder and name (DateiSetzen, with VormerkenIn before): each list
// ends as Add, SetDate and SetTag by the full key leave it, for an entry that is there (in the
// list's order or not), one that is missing or was removed, a folder the list does not know (its
// number kKeinOrdner) and a key whose name is not directly in the folder given.
TEST_F(ReferenzlisteTest, FilesEnteredByFolderAndNameAsByTheirKeys) {
    Referenzliste byName, byKey;
    for (Referenzliste* l : {&byName, &byKey}) {
        for (int i = 0; i < 4; ++i)
            for (const char* seite : {"/q/", "/z/"})
                l->Add(std::string(seite) + "f" + std::to_string(i), 1, 1);
        l->Add("/z/sub/c.txt", 1, 1);
        l->Remove("/q/f2");
    }
    struct Fall {
        std::string folder, name;
        double date;
    };
    const std::vector<Fall> faelle = {
        {"/q/", "f0", 2}, // in the list's order
        {"/z/", "f0", 2},    {"/q/", "f1", 1},         {"/z/", "f1", 3},
        {"/q/", "f2", 4},                                                 // removed: added again
        {"/z/", "f3", 5},                                                 // out of order
        {"/q/", "f3", 5},    {"/q/", "f0", 6},         {"/q/", "neu", 7}, // missing: added
        {"/y/", "b.txt", 8},                                              // a folder the list does not know
        {"/y/", "b.txt", 9}, {"/z/", "sub/c.txt", 10},                    // not directly in the folder
    };
    for (const Fall& f : faelle) {
        const std::string key = f.folder + f.name;
        const uint32_t nummer = byName.Ordnernummer(f.folder);
        byName.VormerkenIn(nummer, f.name);
        byName.DateiSetzen(key, f.folder.size(), nummer, f.date);
        const auto r = byKey.Add(key, f.date, 0);
        if (!r.added) byKey.SetDate(r.position, f.date), byKey.SetTag(r.position, 0);
    }
    EXPECT_EQ(byName.Ordnernummer("/x/"), Referenzliste::kKeinOrdner);
    ASSERT_EQ(byName.UpperBound(), byKey.UpperBound());
    EXPECT_EQ(byName.Count(), byKey.Count());
    for (long p = 1; p <= byKey.UpperBound(); ++p) {
        EXPECT_EQ(byName.Key(p), byKey.Key(p)) << p;
        EXPECT_EQ(byName.Date(p), byKey.Date(p)) << p;
        EXPECT_EQ(byName.Tag(p), byKey.Tag(p)) << p;
    }
    EXPECT_EQ(byName.Date("/z/sub/c.txt"), 10);
    EXPECT_EQ(byName.Tag("/z/sub/c.txt"), 0);
}

// The two sides' entries share their names, names of every length up to the longest a file
// system gives keep their bytes, and many folders stay apart: all as written and read back.
TEST_F(ReferenzlisteTest, SharedNamesLongNamesAndManyFoldersRoundTrip) {
    const std::vector<std::string> namen{"a.txt", std::string(254, 'k'), std::string(255, 'l'),
                                         std::string(1000, 'm'), "\xC3\xA4rger.doc"};
    Referenzliste list;
    std::vector<std::string> keys;
    for (int o = 0; o < 3000; ++o)
        for (const std::string& name : namen)
            for (const char* root : {"/quelle/daten/", "/ziel/daten/"}) {
                keys.push_back(root + std::string("o") + std::to_string(o) + "/" + name);
                ASSERT_TRUE(list.Add(keys.back(), kSommer + o, 0).added);
            }
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(list.Key(list.Find(keys[i])), keys[i]);
    // A tag of an entry whose name is shared is its own, of any size.
    const long a = list.Find("/quelle/daten/o7/a.txt"), b = list.Find("/ziel/daten/o7/a.txt");
    for (const int32_t tag : {3, 100000, -300, 127, -127, 2}) {
        list.SetTag(a, tag);
        EXPECT_EQ(list.Tag(a), tag);
        EXPECT_EQ(list.Tag(b), 0);
    }
    list.SetTag(a, 0);

    std::vector<double> daten;
    for (const std::string& key : keys)
        daten.push_back(list.Date(key));
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    Referenzliste wieder;
    ASSERT_EQ(wieder.Laden(file_, pairs_, Form::Laufliste), "");
    EXPECT_EQ(wieder.Count(), static_cast<long>(keys.size()) + 2 * 3000); // and the folders
    for (size_t i = 0; i < keys.size(); i += 7) {
        const long p = wieder.Find(keys[i]);
        ASSERT_NE(p, 0) << keys[i];
        EXPECT_EQ(wieder.Key(p), keys[i]);
        EXPECT_NEAR(wieder.Date(p), daten[i], 1e-9);
    }
}

TEST_F(ReferenzlisteTest, ManyEntriesStayFindableThroughGrowthAndRemoval) {
    Referenzliste list;
    constexpr int kCount = 60000;
    for (int i = 0; i < kCount; ++i)
        list.Add("/z/o" + std::to_string(i % 97) + "/f" + std::to_string(i), i, i);
    for (int i = 0; i < kCount; i += 3)
        list.Remove("/z/o" + std::to_string(i % 97) + "/f" + std::to_string(i));
    for (int i = 0; i < kCount; i += 6)
        list.Add("/z/o" + std::to_string(i % 97) + "/f" + std::to_string(i), -i, -i);
    long found = 0;
    for (int i = 0; i < kCount; ++i) {
        const std::string key = "/z/o" + std::to_string(i % 97) + "/f" + std::to_string(i);
        const int32_t tag = list.Tag(key);
        if (i % 3 != 0)
            EXPECT_EQ(tag, i);
        else if (i % 6 == 0)
            EXPECT_EQ(tag, -i);
        else
            EXPECT_EQ(tag, -1);
        found += tag != -1;
    }
    EXPECT_EQ(list.Count(), found);
}

TEST_F(ReferenzlisteTest, PreviewListsLoadAndSaveTheCurrentProfile) {
    const std::string profile = dir_ / "Profil";
    Referenzlisten lists;
    EXPECT_EQ(lists.ReferenzlisteSpeichern(pairs_), ""); // no current list: nothing written
    EXPECT_FALSE(testsupport::Exists(file_));

    WriteFile(file_, kGolden);
    lists.Neu(dir_ / "Anderes");
    lists.Neu(profile);
    lists.ReferenzlisteLaden(pairs_);
    EXPECT_EQ(lists.ReferenzlisteGeladen, 1);
    ASSERT_NE(lists.Aktuelle(), nullptr);
    EXPECT_EQ(lists.Aktuelle()->Tag("/ziel/daten/Briefe/Brief.txt"), 0);

    // Carrying out: the met entries (tag 1) are written, the list emptied and released.
    lists.Aktuelle()->SetTag("/ziel/daten/Briefe/Brief.txt", 1);
    ASSERT_TRUE(lists.Waehlen(profile));
    ASSERT_EQ(lists.ReferenzlisteSpeichern(pairs_), "");
    lists.Freigeben();
    EXPECT_EQ(lists.Aktuelle(), nullptr);
    EXPECT_EQ(Load(), (std::vector<std::string>{"/ziel/daten/Briefe/", "/ziel/daten/Briefe/Brief.txt"}));
    EXPECT_FALSE(lists.Waehlen(dir_ / "Unbekannt"));
    EXPECT_EQ(lists.m_ReferenzlisteIndex, -1);
}

} // namespace

// A root the run reaches through another folder (a network location and the folder of its mount):
// its entries are listed under that folder while the run works and named by the pair's root again
// before the list is written, each keeping its date and tag; a folder that begins with the root's
// name is not below it, and where both names are listed the listed entry wins.
TEST_F(ReferenzlisteTest, ARootMovedToTheFolderOfItsMountAndBackKeepsEveryEntry) {
    const std::string url = "smb://nas/daten/ziel/",
                      lokal = "/run/gvfs/smb-share:server=nas,share=daten/ziel/";
    pairs_ = {{"/quelle/", url}};
    Referenzliste list;
    list.Add("/quelle/", 0, 0);
    list.Add("/quelle/a.txt", kSommer, 1);
    list.Add(url, 0, 0);
    list.Add(url + "a.txt", kSommer, 1);
    list.Add(url + "sub/", 0, 1);
    list.Add(url + "sub/c.txt", kWinter, 23);
    list.Add("smb://nas/daten/zielx/b.txt", kWinter, 1);
    const auto vorher = Entries(list);

    EXPECT_EQ(list.WurzelVerlegen(url, lokal), 4);
    EXPECT_EQ(list.Find(url + "a.txt"), 0);
    EXPECT_EQ(list.Tag(lokal + "sub/c.txt"), 23);
    EXPECT_EQ(list.Date(lokal + "sub/c.txt"), kWinter);
    EXPECT_NE(list.FindIn(lokal, "sub", true), 0);
    EXPECT_NE(list.Find("smb://nas/daten/zielx/b.txt"), 0);
    std::vector<std::string> drin;
    list.ForEachIn(lokal, [&](long p) { drin.push_back(list.Key(p)); });
    EXPECT_EQ(drin, (std::vector<std::string>{lokal + "a.txt", lokal + "sub/"}));
    // What the walk adds under the folder goes back with the rest.
    list.Add(lokal + "neu.txt", kSommer, 0);
    EXPECT_EQ(list.WurzelVerlegen(lokal, url), 5);
    auto nachher = vorher;
    nachher.emplace_back(url + "neu.txt", 0);
    EXPECT_EQ(Entries(list), nachher);
    EXPECT_EQ(list.WurzelVerlegen(lokal, url), 0) << "nothing left below the folder";
    // A folder whose path the new name would make too long: nothing moves, every entry stays
    // where it was and is found there.
    EXPECT_THROW(list.WurzelVerlegen(url, std::string(0xFFFD, 'x') + "/"), std::length_error);
    EXPECT_EQ(Entries(list), nachher);
    EXPECT_EQ(list.Tag(url + "sub/c.txt"), 23);

    // Written under the pair's root and read back as it was.
    list.ForEach([&](long p) { list.SetTag(p, 0); });
    ASSERT_EQ(list.Speichern(file_, pairs_, Form::Laufliste), "");
    auto geladen = Load(Form::Vorschau);
    std::sort(geladen.begin(), geladen.end());
    std::vector<std::string> erwartet{"/quelle/",        "/quelle/a.txt", url, url + "a.txt", url + "sub/",
                                      url + "sub/c.txt", url + "neu.txt"};
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(geladen, erwartet);

    // Both names listed: entry by entry, a key listed under the folder already keeps its entry.
    Referenzliste beide;
    beide.Add(url + "a.txt", kSommer, 1);
    beide.Add(url + "b.txt", kSommer, 1);
    beide.Add(lokal + "a.txt", kWinter, 5);
    EXPECT_EQ(beide.WurzelVerlegen(url, lokal), 1);
    EXPECT_EQ(Entries(beide),
              (std::vector<std::pair<std::string, int>>{{lokal + "a.txt", 5}, {lokal + "b.txt", 1}}));
    EXPECT_EQ(beide.Date(lokal + "a.txt"), kWinter);
}

// A root lent to the folder of its mount while a pair is worked: lent once, moved on when the
// location is reached through another folder later (mounted again), and every lent root back
// under its own name at the end; a list cleared forgets what was lent.
TEST_F(ReferenzlisteTest, ALentRootFollowsItsMountAndComesBackUnderItsName) {
    const std::string url = "smb://nas/daten/ziel/", eins = "/g1/smb-share:server=nas,share=daten/ziel/",
                      zwei = "/g2/smb-share:server=nas,share=daten/ziel/", quelle = "sftp://h/home/q/";
    Referenzliste list;
    list.Add(url + "a.txt", kSommer, 1);
    list.Add(quelle + "b.txt", kWinter, 1);
    list.WurzelLeihen(url, eins);
    list.WurzelLeihen(url, eins);
    list.WurzelLeihen(quelle, "/g1/sftp:host=h/home/q/");
    EXPECT_NE(list.Find(eins + "a.txt"), 0);
    list.Add(eins + "neu.txt", kSommer, 3);
    list.WurzelLeihen(url, zwei);
    EXPECT_EQ(list.Find(eins + "a.txt"), 0);
    EXPECT_NE(list.Find(zwei + "neu.txt"), 0);
    list.WurzelnZurueck();
    EXPECT_EQ(Entries(list), (std::vector<std::pair<std::string, int>>{
                                 {url + "a.txt", 1}, {quelle + "b.txt", 1}, {url + "neu.txt", 3}}));
    list.WurzelnZurueck(); // nothing lent any more
    EXPECT_EQ(Entries(list).size(), 3u);
    list.WurzelLeihen(url, eins);
    list.Clear();
    list.Add(eins + "x.txt", kSommer, 1);
    list.WurzelnZurueck();
    EXPECT_NE(list.Find(eins + "x.txt"), 0) << "a cleared list lends nothing back";
}

// An entry renamed to other letters only: a file alone, or a folder with all below it, is listed
// under the new spelling with its date and tag; an entry the new key held gives way, and a folder
// whose name merely begins the same stays.
TEST_F(ReferenzlisteTest, AnEntryRenamedToOtherLettersIsListedUnderItsNewSpelling) {
    Referenzliste list;
    list.Add("/z/", 0, 0);
    list.Add("/z/ordner/", 0, 3);
    list.Add("/z/ordner/innen.txt", kSommer, 3);
    list.Add("/z/ordner/unter/", 0, 2);
    list.Add("/z/ordner/unter/tief.txt", kWinter, 1);
    list.Add("/z/ordnerx/b.txt", kWinter, 1);
    list.Add("/z/Ordner/", 0, 0); // the new spelling, from an older synchronisation
    list.Add("/z/report.txt", kSommer, 3);
    EXPECT_EQ(list.SchreibweiseVerlegen("/z/ordner/", "/z/Ordner/"), 4);
    EXPECT_EQ(list.SchreibweiseVerlegen("/z/report.txt", "/z/Report.txt"), 1);
    EXPECT_EQ(list.SchreibweiseVerlegen("/z/fehlt.txt", "/z/Fehlt.txt"), 0);
    EXPECT_EQ(list.SchreibweiseVerlegen("/z/a.txt", "/z/ab.txt"), 0) << "not the same name";
    std::vector<std::pair<std::string, int32_t>> nachher;
    list.ForEach([&](long p) { nachher.emplace_back(list.Key(p), list.Tag(p)); });
    std::sort(nachher.begin(), nachher.end());
    EXPECT_EQ(nachher, (std::vector<std::pair<std::string, int32_t>>{{"/z/", 0},
                                                                     {"/z/Ordner/", 3},
                                                                     {"/z/Ordner/innen.txt", 3},
                                                                     {"/z/Ordner/unter/", 2},
                                                                     {"/z/Ordner/unter/tief.txt", 1},
                                                                     {"/z/Report.txt", 3},
                                                                     {"/z/ordnerx/b.txt", 1}}));
    EXPECT_EQ(list.Date("/z/Ordner/unter/tief.txt"), kWinter);
}

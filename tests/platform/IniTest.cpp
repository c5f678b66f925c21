#include "TestSupport.h"
#include "platform/z_INI.h"
#include "platform/modMainAll.h"
#include "platform/RunContext.h"
#include "platform/z_Registry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

class IniTest : public DataFolderTest {};

TEST_F(IniTest, PrivateProfileReading) {
    const std::string file = data_ / "t.ini";
    WriteFile(file,
              "; comment at the top\r\n"
              "[Optionen]\r\n"
              "Key=first\r\n"
              "key=second\r\n"
              "Empty=\r\n"
              "Quoted=\"  padded  \"\r\n"
              "Half=\"open\r\n"
              "[ProfilAusführen]\n"
              "Größe = 12 \n"
              "[optionen]\n"
              "Later=ignored\n");
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"OPTIONEN", "KEY", "first"},          // names case-insensitive, first match wins
        {"Optionen", "Empty", ""},             // present but empty is "", not the default
        {"Optionen", "Missing", "<def>"},      // missing key gives the default
        {"Nosection", "Key", "<def>"},         // missing section too
        {"Optionen", "Quoted", "  padded  "},  // one quote pair removed, blanks inside kept
        {"Optionen", "Half", "\"open"},        // a lone quote stays
        {"PROFILAUSFÜHREN", "GRÖSSE", "<def>"},// ß has no upper-case twin to fold
        {"profilausführen", "größe", "12"},    // umlauts fold case-insensitively, value trimmed
        {"PROFILAUSFÜHREN", "Größe", "12"},
        {"optionen", "Later", "<def>"},        // only the first section of a name counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(z_INI::ProfileGetItemW(c.section, c.key, "<def>", file), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(z_INI::ProfileGetItemW("Optionen", "Key", "<def>", data_ / "absent.ini"), "<def>");
}

TEST_F(IniTest, WritesKeepCommentsAndOrderAndRoundTripQuotes) {
    const std::string file = data_ / "w.ini";
    WriteFile(file, "; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(z_INI::ProfileSaveItemW("a", "X", "10", file));
    ASSERT_TRUE(z_INI::ProfileSaveItemW("A", "z", "\"quoted\"", file));
    ASSERT_TRUE(z_INI::ProfileSaveItemW("C", "new", " lead", file));
    EXPECT_EQ(ReadFile(file), "; keep me\n[A]\nx=10\nz=\"\"quoted\"\"\n\n[B]\ny=2\n[C]\nnew=\" lead\"\n");
    EXPECT_EQ(z_INI::ProfileGetItemW("A", "z", "", file), "\"quoted\"");
    EXPECT_EQ(z_INI::ProfileGetItemW("C", "new", "", file), " lead");
    struct stat st{};
    ASSERT_EQ(stat((data_ / "new.ini").c_str(), &st), -1);
    ASSERT_TRUE(z_INI::ProfileSaveItemW("S", "k", "v", data_ / "new.ini"));
    ASSERT_EQ(stat((data_ / "new.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniTest, RefusesValuesThatWouldForgeKeys) {
    const std::string file = data_ / "f.ini";
    for (const std::string& bad : {std::string("a\nInjected=1"), std::string("a\rb"), std::string("a\0b", 3)})
        EXPECT_FALSE(z_INI::ProfileSaveItemW("S", "k", bad, file));
    EXPECT_FALSE(z_INI::ProfileSaveItemW("S", "k=x", "v", file));
    EXPECT_FALSE(z_INI::ProfileSaveItemW("S]\n[T", "k", "v", file));
    EXPECT_EQ(z_INI::ProfileGetItemW("S", "Injected", "<def>", file), "<def>");
    // The failure is in debug.log, without the value.
    const std::string debug = ReadFile(Ctx().LogOrdner + "/debug.log");
    EXPECT_NE(debug.find("WRITEW: S , k , " + file), std::string::npos);
    EXPECT_EQ(debug.find("Injected"), std::string::npos);
}

TEST_F(IniTest, RefusesSectionsAndKeysThatWouldNotReadBack) {
    const struct {
        std::string section, key;
    } cases[] = {
        {" S", "k"}, {"S\t", "k"},     // blanks around a section are dropped on read
        {"S", "[T]"}, {"S", "[T"},     // the line would open a section ("[T=v]" with a value "v]")
        {"S", ";k"},                   // the line would be a comment
        {"S", " k"}, {"S", ""},
    };
    for (const auto& c : cases) {
        z_INI::IniDocument doc("[S]\na=1\n");
        EXPECT_FALSE(doc.Set(c.section, c.key, "v]")) << c.section << "|" << c.key;
        EXPECT_EQ(doc.Serialize(), "[S]\na=1\n");
    }
}

TEST_F(IniTest, LookUpsFollowEveryChangeOfTheDocument) {
    z_INI::IniDocument doc("k=vor\n[A]\nx=1\n[B]\ny=2\n[a]\nx=spät\n");
    EXPECT_EQ(doc.Get("A", "k"), std::nullopt); // keys above the first section belong to none
    EXPECT_EQ(doc.Get("a", "X"), "1");          // the first section of a name wins
    ASSERT_TRUE(doc.Set("A", "neu", "3"));      // inserted in the middle: the lines below move
    EXPECT_EQ(doc.Get("B", "y"), "2");
    EXPECT_EQ(doc.Get("A", "neu"), "3");
    ASSERT_TRUE(doc.DeleteKey("A", "x"));
    EXPECT_EQ(doc.Get("A", "x"), std::nullopt);
    EXPECT_EQ(doc.Get("B", "y"), "2");
    ASSERT_TRUE(doc.DeleteSection("A"));
    EXPECT_EQ(doc.Get("A", "x"), "spät"); // now the later section of that name
    ASSERT_TRUE(doc.Set("C", "z", "4"));   // a new section at the end, then a key after it
    ASSERT_TRUE(doc.Set("C", "w", "5"));
    ASSERT_TRUE(doc.Set("B", "y", "6"));   // in place
    EXPECT_EQ(doc.Serialize(), "k=vor\n[B]\ny=6\n[a]\nx=spät\n[C]\nz=4\nw=5\n");
    EXPECT_EQ(doc.Get("c", "W"), "5");
}


// A document kept open and changed many times (the settings of a long session) rebuilds its
// text store from time to time; every line must come through that, and a copy stays apart.
TEST_F(IniTest, ManyRewritesKeepEveryLineAndCopiesApart) {
    z_INI::IniDocument doc("; head\n[A]\nfest=bleibt\n\n[B]\nk=0\n");
    std::string last;
    for (int i = 0; i < 2000; ++i) {
        last = std::to_string(i) + std::string(100, 'v');
        ASSERT_TRUE(doc.Set("B", "k", last));
        ASSERT_TRUE(doc.Set("C" + std::to_string(i % 7), "n", std::to_string(i)));
        if (i % 50 == 49) {
            ASSERT_TRUE(doc.DeleteSection("C" + std::to_string(i % 7)));
        }
        if (i % 100 == 99) {
            ASSERT_TRUE(doc.DeleteKey("C" + std::to_string((i + 1) % 7), "n"));
        }
    }
    const z_INI::IniDocument copy = doc;
    ASSERT_TRUE(doc.Set("A", "fest", "anders"));
    EXPECT_EQ(doc.Get("B", "k"), last);
    EXPECT_EQ(copy.Get("A", "fest"), "bleibt");
    const std::string text = copy.Serialize();
    EXPECT_TRUE(text.starts_with("; head\n[A]\nfest=bleibt\n\n[B]\nk=" + last + "\n")) << text.substr(0, 200);
    EXPECT_EQ(z_INI::IniDocument(text).Serialize(), text);
    EXPECT_EQ(z_INI::IniDocument(text).Keys("C5"), copy.Keys("C5"));
}
TEST_F(IniTest, ByteOrderMarksAtTheStartAreSkippedAllAlike) {
    // Written back without them, a file must read as it read before: a second mark would
    // otherwise be taken for the first one next time and turn the line behind it into a section.
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& text : {bom + "[]\nk=1\n", bom + bom + "[]\nk=1\n", bom + bom + bom + "[]\nk=1\n"}) {
        z_INI::IniDocument doc(text);
        EXPECT_EQ(doc.Get("", "k"), "1");
        ASSERT_TRUE(doc.Set("", "a", "2"));
        const z_INI::IniDocument again(doc.Serialize());
        EXPECT_EQ(again.Get("", "k"), "1");
        EXPECT_EQ(again.Get("", "a"), "2");
    }
    // A key whose name begins with a mark, first in the file behind a blank: written without
    // the blank, its line must not become a section.
    z_INI::IniDocument doc("\t" + bom + "[]=\n");
    ASSERT_TRUE(doc.Set("", "a", "2"));
    const z_INI::IniDocument again(doc.Serialize());
    EXPECT_EQ(again.Get("", "a"), "2");
    EXPECT_EQ(z_INI::IniDocument(again.Serialize()).Serialize(), again.Serialize());
}

TEST_F(IniTest, ManyKeysReadInLinearTime) {
    // Every key of a file with 200,000 keys: a walk of the section per look-up would take
    // minutes.
    std::string text = "[Quellordner]\n";
    for (int i = 0; i < 200000; ++i) text += "Q" + std::to_string(i) + "=/daten/" + std::to_string(i) + "\n";
    const z_INI::IniDocument doc(text);
    for (int i = 0; i < 200000; ++i)
        ASSERT_EQ(doc.Get("quellordner", "q" + std::to_string(i)), "/daten/" + std::to_string(i));
}

TEST_F(IniTest, TenMegabytesOfSectionsOrOneLineReadInLinearTime) {
    // Work that grows with the square of sections or of a line's length would not end within
    // the test's time on 10 MB.
    std::string sections;
    for (int i = 0; sections.size() < 10'000'000; ++i)
        sections += "[Abschnitt " + std::to_string(i) + "]\nKey=" + std::to_string(i) + "\n";
    const z_INI::IniDocument doc(sections);
    const auto names = doc.Sections();
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(doc.Get("ABSCHNITT " + std::to_string(i), "key"), std::to_string(i));

    const std::string line = "[A]\n" + std::string(10'000'000, 'k') + "=" + std::string(1000, 'v');
    const z_INI::IniDocument lang(line);
    EXPECT_EQ(lang.Get("a", std::string(10'000'000, 'K')), std::string(1000, 'v'));
    EXPECT_EQ(lang.Serialize(), line + "\n");
}

TEST_F(IniTest, DeleteSectionAndLongValues) {
    const std::string file = data_ / "d.ini";
    ASSERT_TRUE(z_INI::ProfileSaveItemW("A", "k", "1", file));
    ASSERT_TRUE(z_INI::ProfileSaveItemW("B", "k", "2", file));
    ASSERT_TRUE(z_INI::ProfileDeleteSection("a", file));
    EXPECT_EQ(z_INI::ProfileGetItemW("A", "k", "<def>", file), "<def>");
    EXPECT_EQ(z_INI::ProfileGetItemW("B", "k", "<def>", file), "2");
    const std::string longValue(5000, 'x');
    ASSERT_TRUE(z_INI::ProfileSaveItemW("B", "long", longValue, file));
    EXPECT_EQ(z_INI::ProfileGetItemW("B", "long", "", file).size(), 4095u);
    EXPECT_EQ(z_INI::ProfileGetItem("B", "long", "", file).size(), 2047u);
    z_INI::IniDocument doc;
    ASSERT_TRUE(z_INI::Load(file, doc));
    EXPECT_EQ(doc.Get("B", "long").value(), longValue); // the document reads a value whole
}

TEST_F(IniTest, ConcurrentWritersLoseNoKey) {
    const std::string file = data_ / "c.ini";
    constexpr int kProcs = 4, kKeys = 25;
    std::vector<pid_t> kids;
    for (int p = 0; p < kProcs; ++p) {
        const pid_t pid = fork();
        if (pid == 0) {
            bool ok = true;
            for (int k = 0; k < kKeys; ++k)
                ok = z_INI::ProfileSaveItemW("S", "p" + std::to_string(p) + "k" + std::to_string(k), "v", file) && ok;
            _exit(ok ? 0 : 1);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(z_INI::ProfileGetKeys("S", file).size(), static_cast<size_t>(kProcs * kKeys));
}

TEST_F(IniTest, SettingsMirrorToRegistryAndGlobalFile) {
    ASSERT_TRUE(modMainAll::StoreSettings("Optionen", "AnzahlFehler", "7"));
    EXPECT_EQ(modMainAll::GetSettings("optionen", "anzahlfehler", "10"), "7");
    EXPECT_EQ(std::get<std::string>(z_Registry::RegGetValue(z_Registry::Root::HKEY_CURRENT_USER,
                                                            "SOFTWARE\\Varnholm\\Tolvane\\Optionen", "AnzahlFehler")),
              "7");
    EXPECT_EQ(z_Registry::RegEnumAllKeys(z_Registry::Root::HKEY_CURRENT_USER, "SOFTWARE\\Varnholm\\Tolvane"), "Optionen");
    ASSERT_TRUE(modMainAll::StoreSettingsGlobal("ServicePort", "62324"));
    EXPECT_EQ(modMainAll::GetSettingsGlobal("ServicePort", "0"), "62324");
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "ServicePort", "none"), "none");
    ASSERT_TRUE(modMainAll::DeleteSectionAll("Optionen"));
    EXPECT_EQ(modMainAll::GetSettings("Optionen", "AnzahlFehler", "10"), "10");
}

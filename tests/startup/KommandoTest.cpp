// The command-line parser: every switch, quoted items and their normalisation, the lines the
// shortcut composer writes, and the lines it must refuse.
#include "startup/Programmstart.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Profile folder passed to the parser. Expected paths are built by plain concatenation, so the
// trailing slash is needed: PO + "a.pas" gives "/data/profile/a.pas".
const std::string PO = "/data/profile/";

// Result of one parse: the return value, the filled command line and the separate service flag,
// which stays 0 unless the parser sets it.
struct Parsed {
    bool ok;
    Kommandozeile k;
    uint8_t dienst = 0;
};
// Starts from value-initialised objects for each line, so a test that assigns p again sees nothing
// left over from the line before.
Parsed Parse(const std::string& line) {
    Parsed p{};
    p.ok = modMain::ParseKommando(line, PO, p.k, p.dienst);
    return p;
}

using Profiles = std::vector<std::string>;

TEST(SplitKommando, EmptyLineKeepsDefaults) {
    const auto p = Parse("");
    ASSERT_TRUE(p.ok);
    // 255 means that no end action was given. It has to differ from 0, which "-XE0" sets
    // explicitly.
    EXPECT_EQ(p.k.KommandozeilenEndeAktion, 255);
    EXPECT_EQ(p.k.KommandozeilenLauf, 0);
    EXPECT_TRUE(p.k.KommandozeilenProfile.empty());
}

struct ItemCase {
    std::string line;
    Profiles expected;
};

// A relative item gets the profile folder in front, an absolute one keeps its path. ".pas" is
// appended unless the item already has it in any case ("c.PAS") or ends in "/" or "*". The blank
// between the switch and the first quote may be missing.
TEST(SplitKommando, QuotedItemsAreNormalisedInOrder) {
    const ItemCase cases[] = {
        {R"(-k "a")", {PO + "a.pas"}},
        {R"(-k "g/b" "c.PAS")", {PO + "g/b.pas", PO + "c.PAS"}},
        {R"(-k "/abs/x")", {"/abs/x.pas"}},
        {R"(-k "/abs/x.pas")", {"/abs/x.pas"}},
        {R"(-k "g/")", {PO + "g/"}},
        {R"(-k "g/*")", {PO + "g/*"}},
        {R"(-k "mit Leerzeichen" "Ümlaut")", {PO + "mit Leerzeichen.pas", PO + "Ümlaut.pas"}},
        {R"(-k"a")", {PO + "a.pas"}},
    };
    for (const auto& c : cases) {
        const auto p = Parse(c.line);
        ASSERT_TRUE(p.ok) << c.line << ": " << p.k.Fehler;
        EXPECT_EQ(p.k.KommandozeilenProfile, c.expected) << c.line;
        // Slot 0 is the number of profiles, not a flag: "g/b" and "c.PAS" make it 2.
        EXPECT_EQ(p.k.KommandozeilenAktion[0], c.expected.size()) << c.line;
    }
}

// The digit after "-Q" becomes the QuickSync value, and the two folders get neither the profile
// folder nor ".pas".
TEST(SplitKommando, QuickSyncFoldersStayAsWritten) {
    auto p = Parse(R"(-Q3 "/home/u/Quelle" "/mnt/Ziel")");
    ASSERT_TRUE(p.ok) << p.k.Fehler;
    EXPECT_EQ(p.k.KommandozeilenQuickSync, 3);
    EXPECT_EQ(p.k.KommandozeilenProfile, (Profiles{"/home/u/Quelle", "/mnt/Ziel"}));
    EXPECT_EQ(p.k.KommandozeilenLauf, 0); // a QuickSync start is no command-line run

    p = Parse(R"(-Q1 "" "")"); // ticked without folders
    ASSERT_TRUE(p.ok) << p.k.Fehler;
    // Empty quoted items still count as entries; dropping them would lose which folder is the
    // source and which the target.
    EXPECT_EQ(p.k.KommandozeilenProfile, (Profiles{"", ""}));
}

TEST(SplitKommando, Switches) {
    auto p = Parse(R"(-k -s -e -np -m -X3 -Xf -rh "a")");
    ASSERT_TRUE(p.ok) << p.k.Fehler;
    // One profile, with slots 1 and 2 left at 0; the "-r" and "-ra" lines at the end of this test
    // set those two.
    EXPECT_EQ(p.k.KommandozeilenAktion, (std::array<uint8_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(p.k.KommandozeilenBestaetigen, (std::array<uint8_t, 2>{1, 1}));
    EXPECT_EQ(p.k.KommandozeilenFensterOptionen, (std::array<uint8_t, 2>{1, 1}));
    EXPECT_EQ(p.k.KommandozeilenEndeAktion, 3);
    EXPECT_EQ(p.k.KommandozeilenEndeAktionNichtBeiFehler, 0);
    EXPECT_EQ(p.k.KommandozeilenEndeAktionErzwingen, 1);
    EXPECT_EQ(p.k.KommandozeilenHardwareEntfernen, 1);
    EXPECT_EQ(p.k.KommandozeilenLauf, 1);

    struct EndCase {
        std::string line;
        int aktion, nichtBeiFehler, erzwingen;
    };
    // Columns are action, not-on-error and force. The digit is the action, and without one it is
    // 6; "E" sets not-on-error, so "-XE" gives 6, 1, 0. "-Xf" sets force alone and leaves the
    // action at 255.
    const EndCase ends[] = {
        {R"(-k -X "a")", 6, 0, 0},  {R"(-k -XE "a")", 6, 1, 0},   {R"(-k -XE0 "a")", 0, 1, 0},
        {R"(-k -X7 "a")", 7, 0, 0}, {R"(-k -Xf "a")", 255, 0, 1}, // "-Xf" is not "-X"
    };
    for (const auto& e : ends) {
        p = Parse(e.line);
        ASSERT_TRUE(p.ok) << e.line;
        EXPECT_EQ(p.k.KommandozeilenEndeAktion, e.aktion) << e.line;
        EXPECT_EQ(p.k.KommandozeilenEndeAktionNichtBeiFehler, e.nichtBeiFehler) << e.line;
        EXPECT_EQ(p.k.KommandozeilenEndeAktionErzwingen, e.erzwingen) << e.line;
    }

    // "-r" is a prefix of "-ra", so the parser must keep them apart: the first sets slot 1, the
    // second slot 2, and both count one profile in slot 0.
    p = Parse(R"(-r "a")");
    EXPECT_EQ(p.k.KommandozeilenAktion, (std::array<uint8_t, 4>{1, 1, 0, 0}));
    p = Parse(R"(-ra "a")");
    EXPECT_EQ(p.k.KommandozeilenAktion, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(p.k.KommandozeilenLauf, 1);
}

// These switches need no profile. The first line also begins with a blank, as the composed
// shortcut lines do, and must be accepted that way.
TEST(SplitKommando, RoleAndRunlessSwitches) {
    auto p = Parse(" -S -a");
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.k.Scheduler);
    EXPECT_EQ(p.k.KommandozeilenSchedulerAktivieren, 1);

    p = Parse("-NTD");
    ASSERT_TRUE(p.ok);
    // The service flag comes back through its own output argument, and "-NTD" switches the
    // scheduler on without "-a".
    EXPECT_EQ(p.dienst, 1);
    EXPECT_EQ(p.k.KommandozeilenSchedulerAktivieren, 1);

    p = Parse("-noinch -ws -TL");
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.k.NoInstanceCheck);
    EXPECT_EQ(p.k.KommandozeilenWindowsstart, 1);
    EXPECT_TRUE(p.k.TranslationTest);

    // A run-less switch leaves KommandozeilenLauf 0 even with one action.
    for (const char* line : {R"(-k -TL "a")", R"(-k -RESTART "a")", R"(-k -NTD "a")", R"(-k -ST "a")"}) {
        p = Parse(line);
        ASSERT_TRUE(p.ok) << line;
        EXPECT_EQ(p.k.KommandozeilenLauf, 0) << line;
    }
}

TEST(SplitKommando, CtrlHeldSuppressesWindowsstart) {
    // Replaces the keyboard query, so the result doesn't depend on a key really being held.
    // Without Ctrl, "-ws" gives 1, as the test above shows.
    modMain::SetCtrlGedruecktAbfrage([] { return true; });
    EXPECT_EQ(Parse("-S -ws").k.KommandozeilenWindowsstart, 0);
    // The query is shared by the whole process; left in place, it would suppress "-ws" in later
    // tests too. The check above is an EXPECT, so this reset is reached even when it fails.
    modMain::SetCtrlGedruecktAbfrage(nullptr);
}

TEST(SplitKommando, ServiceInstallation) {
    auto p =
        Parse(R"(-InstallService -ServiceStart2 -ServiceLogon1 -ServiceUser="DOM\bob" -ServicePW="se cret")");
    ASSERT_TRUE(p.ok) << p.k.Fehler;
    const auto& s = p.k.KommandozeilenInstallService;
    EXPECT_TRUE(s.Install);
    EXPECT_EQ(s.StartType, 2);
    EXPECT_EQ(s.Logon, 1);
    // The backslash and, in the password, the blank come through unchanged: inside quotes the
    // parser takes characters as they are.
    EXPECT_EQ(s.User, "DOM\\bob");
    EXPECT_EQ(s.Password, "se cret");
    EXPECT_TRUE(p.k.KommandozeilenProfile.empty()); // the values are no profiles

    // A start type other than 0..2 leaves it; "-InstallService" resets what came before it.
    p = Parse(R"(-ServiceStart2 -ServiceUser="x" -InstallService -ServiceStart7)");
    ASSERT_TRUE(p.ok);
    // Traced: the first switch sets 2, the reset brings it back to 0, and 7 is ignored. Unlike an
    // end action out of range, this doesn't make the line fail.
    EXPECT_EQ(p.k.KommandozeilenInstallService.StartType, 0);
    EXPECT_EQ(p.k.KommandozeilenInstallService.User, "");
}

TEST(SplitKommando, EveryShortcutLineIsAccepted) {
    const char* lines[] = {
        "",
        R"(-Q1 "" "")",
        R"(-Q6 "/home/u/a" "/media/b")",
        " -S",
        " -S -a",
        " -ST",
        R"(-k "a")",
        R"(-k -np -X0 -Xf -rh "a" "g/b")",
        R"(-k -XE6 "g/")",
        R"(-h -s -np -XE6 "a" "g/b")",
        R"(-h -s -e -np -m -X7 -Xf -rh "a")",
        R"(-ra -np -XE5 "a")",
        R"(-r "a")",
        R"(-r -np "g/")",
    };
    for (const char* line : lines) {
        const auto p = Parse(line);
        EXPECT_TRUE(p.ok) << line << ": " << p.k.Fehler;
    }
    const auto p = Parse(R"(-h -s -np -XE6 "a" "g/b")");
    // "-h" asks for the run window, while its items are normalised just as with "-k".
    EXPECT_TRUE(p.k.RunWindow);
    EXPECT_EQ(p.k.KommandozeilenProfile, (Profiles{PO + "a.pas", PO + "g/b.pas"}));
}

TEST(SplitKommando, RefusedLines) {
    // Shared by the three quoting errors: a missing closing quote, an item without quotes and an
    // unclosed switch value. These are compared word for word.
    const std::string t360 = "Profile müssen in Anführungszeichen angegeben werden!";
    struct BadCase {
        std::string line, error; // error "" = any text
    };
    // The other lines break a range or a combination: end actions stop at 7, QuickSync needs a
    // digit from 1 to 6 and two folders, "-k" can't be joined with "-r" or "-h", and an unknown
    // switch is an error.
    const BadCase cases[] = {
        {R"(-k "a)", t360},    {R"(-k a)", t360},      {R"(-InstallService -ServicePW="abc)", t360},
        {R"(-k -X8 "a")", ""}, {R"(-k -XE9 "a")", ""}, {R"(-k -r "a")", ""},
        {R"(-h -k "a")", ""},  {R"(-Q7 "a" "b")", ""}, {R"(-Q "a" "b")", ""},
        {R"(-Q2 "a")", ""},    {R"(-k -zz "a")", ""},
    };
    for (const auto& c : cases) {
        const auto p = Parse(c.line);
        EXPECT_FALSE(p.ok) << c.line;
        EXPECT_FALSE(p.k.Fehler.empty()) << c.line;
        // Stays 0 although "-k" was read before the faulty part, so a refused line never looks
        // like a run.
        EXPECT_EQ(p.k.KommandozeilenLauf, 0) << c.line;
        if (!c.error.empty()) {
            EXPECT_EQ(p.k.Fehler, c.error) << c.line;
        }
    }
}

// Plain arguments are put in quotes, as is the value after "=", because the shell has already
// removed the user's own quotes. Arguments that carry quotes already are not quoted twice.
TEST(SplitKommando, ArgumentsBecomeOneLine) {
    using modMain::KommandozeileAusArgumenten;
    EXPECT_EQ(KommandozeileAusArgumenten({"-h", "-s", "mein Profil", "g/b"}), R"(-h -s "mein Profil" "g/b")");
    EXPECT_EQ(KommandozeileAusArgumenten({"-InstallService", "-ServicePW=se cret"}),
              R"(-InstallService -ServicePW="se cret")");
    EXPECT_EQ(KommandozeileAusArgumenten({"-k", "\"a\""}), R"(-k "a")");
    EXPECT_EQ(KommandozeileAusArgumenten({R"(-h -s "a")"}), R"(-h -s "a")"); // a whole line in one argument
    EXPECT_EQ(KommandozeileAusArgumenten({"-k", "-name"}), "-k -name"); // switch-like items stay switches
    // Each argument is one name, whatever it holds: a quote in it comes back as itself.
    std::string error;
    // Names with quotes at the start, in the middle and at the end. The composed line is parsed
    // again, so the test fixes the round trip and not the way a quote is written. "zwei" shows
    // that the next item isn't swallowed.
    for (const std::string name : {"q\"uote", "\"", "a\"\"b", "x\" \"y", "ende\""}) {
        SCOPED_TRACE(name);
        const std::string line = KommandozeileAusArgumenten({"-k", name, "zwei"}, &error);
        EXPECT_EQ(error, "");
        Kommandozeile k;
        uint8_t dienst = 0;
        ASSERT_TRUE(modMain::ParseKommando(line, "/p/", k, dienst)) << line << ": " << k.Fehler;
        EXPECT_EQ(k.KommandozeilenProfile, (std::vector<std::string>{"/p/" + name + ".pas", "/p/zwei.pas"})) << line;
    }
    // A quote inside a switch value can't be carried over: the line comes back empty and the error
    // text is set.
    EXPECT_EQ(KommandozeileAusArgumenten({"-InstallService", "-ServicePW=a\"b"}, &error), "");
    EXPECT_EQ(error, "Profile müssen in Anführungszeichen angegeben werden!");
}

TEST(SplitKommando, RoleChoice) {
    using modMain::Rolle;
    struct RoleCase {
        std::string line;
        Rolle rolle;
        int startMode;
    };
    // The lines with two role switches fix the precedence: "-ST" and "-NTD" both win over "-S".
    // Roles can share a start mode, as scheduler and service share 2, so the role can't be derived
    // back from it.
    const RoleCase cases[] = {
        {"", Rolle::Hauptfenster, 0},
        {R"(-k "a")", Rolle::Hauptfenster, 0},
        {R"(-h "a")", Rolle::Laufenster, 1},
        {"-S -a", Rolle::Scheduler, 2},
        {"-NTD", Rolle::Dienst, 2},
        {"-ST", Rolle::ServiceTool, 3},
        {"-ST -S", Rolle::ServiceTool, 3},
        {"-NTD -S", Rolle::Dienst, 2},
        {"-InstallService -ServiceStart1", Rolle::InstallService, 3},
    };
    for (const auto& c : cases) {
        const auto p = Parse(c.line);
        ASSERT_TRUE(p.ok) << c.line;
        const auto rolle = modMain::RolleWaehlen(p.k, p.dienst);
        EXPECT_EQ(rolle, c.rolle) << c.line;
        EXPECT_EQ(modMain::StartModeVon(rolle), c.startMode) << c.line;
    }
}

TEST(SplitKommando, Titles) {
    // A third number of 0 is left out, while 2, 3, 4 is written in full.
    EXPECT_EQ(modMain::FormatProgramVersion(1, 0, 0), "1.0");
    EXPECT_EQ(modMain::FormatProgramVersion(2, 3, 4), "2.3.4");
    EXPECT_EQ(modMain::ProgrammNamen(1), "Tolvane Scheduler");
    EXPECT_EQ(modMain::ProgrammNamen(2), "Tolvane Service Tool");
}

} // namespace

// Filter matching: kinds of filter texts, list rules and property rules.
#include "runsupport/modFilter.h"

#include "TestSupport.h"
#include "platform/DateSerial.h"
#include "platform/LogFile.h"
#include "platform/RunContext.h"
#include "platform/z_System.h"

#include <climits>

using namespace testsupport;

namespace {

// Fixture for the tests below. Settings go into profil, prepared lists live in p, and u carries
// the folder pair. The checks receive p and u but not profil, yet later changes to profil still
// alter their answers, so p must stay tied to this profil object. That is also why profil is
// declared before p, which is built from it.
class FilterTest : public DataFolderTest {
  protected:
    profiles::ProfilEinstellungen profil = Laufvorgabe();
    Laufprofil p{profil};
    Filterumgebung u;

    // A profile that sets nothing.
    void Neu() {
        // Both are renewed together: resetting profil alone would leave the prepared lists of an
        // earlier case in p. u is not touched.
        profil = Laufvorgabe();
        p = Laufprofil(profil);
    }

    static Filterliste Liste(std::initializer_list<const char*> texte) {
        Filterliste l;
        for (const char* t : texte)
            l.Eintraege.push_back({t, true, 0});
        // Counts every entry as active, which holds because the loop ticks them all. A test that
        // unticks entries afterwards has to adjust this number itself where it matters.
        l.AktiveBeimLesen = static_cast<int32_t>(l.Eintraege.size());
        return l;
    }
    // Set the case and wildcard options in profil before calling this: the kind of each entry is
    // worked out here from DateiPlatzhalter, and Init_All_Filters then prepares the texts with the
    // options in force.
    void Dateiliste(std::initializer_list<const char*> texte) {
        p.Dateifilterliste = Liste(texte);
        for (auto& e : p.Dateifilterliste.Eintraege)
            e.Typ = modFilter::FilterTyp_Festlegen(e.Text, profil.FilterDateien.DateiPlatzhalter);
        modFilter::Init_All_Filters(p);
    }
    void Ordnerliste(std::initializer_list<const char*> texte) {
        p.Ordnerfilterliste = Liste(texte);
        for (auto& e : p.Ordnerfilterliste.Eintraege)
            e.Typ = modFilter::FilterTyp_Festlegen(e.Text, profil.FilterOrdner.OrdnerPlatzhalter);
        modFilter::Init_All_Filters(p);
    }
    // Gives 1 when the file is filtered out and 0 when it stays. The one date serves all three
    // date arguments, and the directory record is empty, so the attributes must come from attr.
    // 0x20 is the archive bit.
    int Datei(const std::string& pfad, double geaendert = 45000, int64_t groesse = 100,
              uint32_t attr = 0x20) {
        // Without a separator rfind gives npos, and npos + 1 wraps to 0, so the whole text becomes
        // the name.
        const auto name = pfad.substr(pfad.rfind('/') + 1);
        return modFilter::Check_Filter_Datei(p, u, pfad, name, geaendert, groesse, geaendert, {}, geaendert,
                                             attr);
    }
    bool Ordner(const std::string& pfad, uint32_t attr = 0x10, const std::string& zweiter = "") {
        // The trailing separator is removed only for finding the name, which would otherwise come
        // out empty: "/Daten/" gives "Daten". The path itself is passed on unchanged, so the check
        // has to cope with both spellings.
        std::string ohne = pfad;
        if (ohne.size() > 1 && ohne.back() == '/') ohne.pop_back();
        const auto name = ohne.substr(ohne.rfind('/') + 1);
        double geaendert = 45000;
        return modFilter::Check_Filter_Ordner(p, name, pfad, 45000, geaendert, {}, 45000, zweiter, attr);
    }
};

TEST_F(FilterTest, KindOfAFilterText) {
    struct Fall {
        const char* text;
        uint8_t platzhalter, typ;
    };
    // A platzhalter value of 0 lets wildcards work, 1 takes them literally. A separator makes the
    // text a path, and *, ? or # makes it a pattern. Brackets alone do not, so "[Tt]emp" stays a
    // plain name.
    const Fall faelle[] = {{"*.tmp", 0, FilterNameMuster},         {"*.tmp", 1, FilterName},
                           {"Bericht#1.doc", 0, FilterNameMuster}, {"[Tt]emp", 0, FilterName},
                           {"/daten/alt", 0, FilterPfad},          {"/daten/*.bak", 0, FilterPfadMuster},
                           {"/daten/*.bak", 1, FilterPfad},        {"a?c", 0, FilterNameMuster}};
    for (const auto& f : faelle)
        EXPECT_EQ(modFilter::FilterTyp_Festlegen(f.text, f.platzhalter), f.typ) << f.text;
}

TEST_F(FilterTest, PatternRules) {
    struct Fall {
        const char *text, *muster;
        bool passt;
    };
    // "?" stands for one character, not one byte: the ä of "ärger" is two bytes long. "*abd" on
    // "abcabd" needs a second try, since the first "ab" is followed by c. A hyphen at either edge
    // of a class is literal. Decoded carelessly, C0 AA would give 2A, the "*", and C1 9B would
    // give 5B, the "[".
    const Fall faelle[] = {
        {"abc", "a?c", true},     {"ac", "a?c", false},     {"a", "*", true},
        {"", "*", true},          {"x.tmp", "*.tmp", true}, {"x.tmpl", "*.tmp", false},
        {"a1b", "a#b", true},     {"axb", "a#b", false},    {"b", "[abc]", true},
        {"d", "[abc]", false},    {"d", "[!abc]", true},    {"m", "[a-z]", true},
        {"-", "[a-]", true},      {"-", "[-a]", true},      {"*", "[*]", true},
        {"a]", "a]", true},       {"ärger", "?rger", true}, {"aXbXc", "a*b*c", true},
        {"abcabd", "*abd", true}, {"ab", "a*b*c", false},
        // Bytes that are no UTF-8 stand for themselves: an overlong "*" or "[" is no wildcard,
        // an overlong "/" no separator, and a stray byte is no Latin-1 letter.
        {"abc", "\xC0\xAA", false}, {"\xC0\xAA", "\xC0\xAA", true}, {"\xC1\x9B", "\xC1\x9B", true},
        {"a/b", "a\xC0\xAF" "b", false}, {"\xC3", "?", true},          {"\xC1", "\xC3\x81", false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(modFilter::Like(f.text, f.muster, true), std::optional<bool>(f.passt))
            << f.text << " ~ " << f.muster;
        // Both matchers must agree on every row, so a change to one of them has to be made in the
        // other too.
        EXPECT_EQ(modFilterBinary::LikeBinary(f.text, f.muster), f.passt) << f.text << " ~ " << f.muster;
    }
    // A malformed pattern, here an unclosed class and a reversed range, yields no value at all,
    // which callers can tell apart from a plain mismatch.
    EXPECT_FALSE(modFilter::Like("a", "[abc", true).has_value());
    EXPECT_FALSE(modFilter::Like("a", "[z-a]", true).has_value());
    EXPECT_EQ(modFilter::Klein("ÄRGER.TXT"), "ärger.txt");
}

TEST_F(FilterTest, FileListCaseWildcardsAndPlainText) {
    struct Fall {
        const char* eintrag;
        uint8_t grossKlein, platzhalter;
        const char* datei;
        bool gefiltert; // exclusive list
    };
    // "#" takes exactly one digit, so "Bericht#1.doc" catches Bericht21.doc but not the file that
    // is literally called Bericht#1.doc. "[Tt]emp" is compared as plain text and, with case
    // ignored, equals "[tt]emp". An entry with a separator is compared with the full path, hence
    // the miss for /q/x.log.
    const Fall faelle[] = {
        {"*.tmp", 0, 0, "/q/a.TMP", true},
        {"*.tmp", 1, 0, "/q/a.TMP", false},
        {"*.tmp", 0, 1, "/q/a.tmp", false},
        {"*.tmp", 0, 1, "/q/*.tmp", true},
        {"Bericht#1.doc", 0, 0, "/q/Bericht21.doc", true},
        {"Bericht#1.doc", 0, 0, "/q/Bericht#1.doc", false},
        {"[Tt]emp", 0, 0, "/q/temp", false},
        {"[Tt]emp", 0, 0, "/q/[tt]emp", true},
        {"/q/sub/*.log", 0, 0, "/q/sub/x.LOG", true},
        {"/q/sub/*.log", 0, 0, "/q/x.log", false},
        {"ÄRGER.txt", 0, 0, "/q/ärger.TXT", true},
    };
    for (const auto& f : faelle) {
        // Needed for each row, because the row before left DateiInkEx at 0.
        Neu();
        profil.FilterDateien.DateiGrossKleinschreibung = f.grossKlein;
        profil.FilterDateien.DateiPlatzhalter = f.platzhalter;
        Dateiliste({f.eintrag});
        EXPECT_EQ(Datei(f.datei), f.gefiltert ? 1 : 0) << f.eintrag << " / " << f.datei;
        // An inclusive list turns the answer round.
        profil.FilterDateien.DateiInkEx = 0;
        // No new preparation in between: the direction of the list is read at check time.
        EXPECT_EQ(Datei(f.datei), f.gefiltert ? 0 : 1) << f.eintrag << " / " << f.datei;
    }
}

TEST_F(FilterTest, PreparationExpandsThenFoldsAndFixesTheKindAgain) {
    // The names are matched exactly and the values carry capitals. Folding before expanding would
    // therefore leave "/Daten/Ablage" and "BAK" unfolded in the prepared entries.
    z_System::SetEnvironment([](const std::string& n) -> std::optional<std::string> {
        if (n == "ABLAGE") return std::string("/Daten/Ablage");
        if (n == "ENDUNG") return std::string("BAK");
        return std::nullopt;
    });
    p.Dateifilterliste = Liste({"%ABLAGE%", "*.%ENDUNG%", "weg.txt"});
    p.Dateifilterliste.Eintraege[2].Aktiv = false;
    // These kinds rest on the unexpanded texts. "%ABLAGE%" has no separator yet, so preparation
    // must settle the kind anew after expanding.
    for (auto& e : p.Dateifilterliste.Eintraege)
        e.Typ = modFilter::FilterTyp_Festlegen(e.Text, 0);
    modFilter::Init_All_Filters(p);
    ASSERT_EQ(p.Dateifilterliste.Eintraege.size(), 2u); // the unticked entry is gone
    EXPECT_EQ(p.Dateifilterliste.Eintraege[0].Text, "/daten/ablage");
    EXPECT_EQ(p.Dateifilterliste.Eintraege[0].Typ, FilterPfad); // a path once expanded
    EXPECT_EQ(Datei("/Daten/Ablage"), 1);
    EXPECT_EQ(Datei("/q/x.Bak"), 1); // the expansion's capitals are folded too
    EXPECT_EQ(Datei("/q/weg.txt"), 0);
}

TEST_F(FilterTest, UnticketInclusiveListFiltersNothing) {
    profil.FilterDateien.DateiInkEx = 0;
    p.Dateifilterliste = Liste({"*.txt"});
    p.Dateifilterliste.Eintraege[0].Aktiv = false;
    // Liste counted one active entry, so the count is brought into line with the unticked one. An
    // inclusive list normally filters whatever it does not name; with nothing ticked it has to let
    // a.doc through.
    p.Dateifilterliste.AktiveBeimLesen = 0;
    modFilter::Init_All_Filters(p);
    EXPECT_EQ(Datei("/q/a.doc"), 0);
}

TEST_F(FilterTest, BadPatternIsReportedOnceAndNeverMatches) {
    p.Dateifilterliste = Liste({"[abc*", "*.log"});
    for (auto& e : p.Dateifilterliste.Eintraege)
        e.Typ = modFilter::FilterTyp_Festlegen(e.Text, 0);
    modFilter::Init_All_Filters(p);
    // Read as literal text plus "*", the entry would match this name. The unclosed class makes it
    // invalid instead, and an invalid entry counts as no match.
    EXPECT_EQ(Datei("/q/[abcd"), 0);
    EXPECT_EQ(Datei("/q/a.log"), 1); // the entries after it still work
    EXPECT_EQ(Datei("/q/b.log"), 1);
    // The log is closed first so that its full content can be read back.
    LogFile::CloseAll();
    const std::string log = ReadFile(Ctx().LogOrdner + "/error.log");
    size_t n = 0;
    for (size_t pos = log.find("[abc*"); pos != std::string::npos; pos = log.find("[abc*", pos + 1))
        ++n;
    // Three checks ran against the list, but the bad entry may appear in the log only once.
    EXPECT_EQ(n, 1u) << log;
    EXPECT_EQ(log.find("Fehlerbericht"), std::string::npos);
}

TEST_F(FilterTest, FolderPathEntries) {
    struct Fall {
        uint8_t grossKlein, unterordner;
        const char* ordner;
        bool gefiltert; // inclusive list with the entry /Daten
    };
    // With Unterordner set, an entry covers the folders below it, but only at a separator:
    // "/Daten" covers "/Daten/Alt" and not "/Daten2". A trailing separator on the folder being
    // checked makes no difference.
    const Fall faelle[] = {
        {0, 0, "/Daten/", false},    {0, 0, "/daten", false},       {0, 0, "/Daten/Alt", true},
        {0, 1, "/Daten/Alt", false}, {0, 1, "/Daten/Alt/x", false}, {0, 1, "/Daten2", true},
        {1, 1, "/Daten2", true},     {1, 1, "/Daten/Alt", false},   {1, 0, "/daten", true},
        {1, 1, "/daten/Alt", true},
    };
    for (const auto& f : faelle) {
        Neu();
        profil.FilterOrdner.OrdnerInkEx = 0;
        profil.FilterOrdner.OrdnerGrossKleinschreibung = f.grossKlein;
        profil.FilterOrdner.Unterordner = f.unterordner;
        Ordnerliste({"/Daten"});
        EXPECT_EQ(Ordner(f.ordner), f.gefiltert)
            << f.ordner << " cs " << int(f.grossKlein) << " sub " << int(f.unterordner);
    }
    // An entry with a trailing separator never equals a folder path; the partner path counts too.
    Neu();
    Ordnerliste({"/Daten/", "/ziel/alt"});
    EXPECT_FALSE(Ordner("/Daten/"));
    // Neither the name nor the first path matches here. The hit comes from the partner path, after
    // case folding and without its trailing separator.
    EXPECT_TRUE(Ordner("/q/alt", 0x10, "/Ziel/Alt/"));
    EXPECT_EQ(p.OrdnerfilterAktiv, 1);
}

TEST_F(FilterTest, AttributeSizeAndArchiveRules) {
    // Folder attributes, check type "all": exactly the mask plus the folder bit.
    profil.FilterOrdner.AttributeFiltern.Aktiv = 1;
    profil.FilterOrdner.AttributeFiltern.CheckType = 1;
    profil.FilterOrdner.AttributeFiltern.Set = 0x2;
    // OrdnerfilterAktiv is set during preparation, so the rule must be in profil before this call.
    modFilter::Init_All_Filters(p);
    EXPECT_EQ(p.OrdnerfilterAktiv, 1);
    // The mask 0x2 plus the folder bit 0x10 gives 0x12. In 0x32 the extra bit 0x20 spoils the
    // exact match.
    EXPECT_TRUE(Ordner("/q/h", 0x12));
    EXPECT_FALSE(Ordner("/q/h", 0x32));
    profil.FilterOrdner.AttributeFiltern.CheckType = 0;
    // With check type 0 one shared bit is enough: 0x32 contains 0x2, while 0x10 does not.
    EXPECT_TRUE(Ordner("/q/h", 0x32));
    EXPECT_FALSE(Ordner("/q/h", 0x10));

    // Attributes missing from the caller come from the directory record and are handed back.
    Neu();
    profil.FilterDateien.AttributeFiltern.Aktiv = 1;
    profil.FilterDateien.AttributeFiltern.Set = 0x1;
    Verzeichniseintrag wfd;
    wfd.Attribute = 0x21;
    uint32_t attr = 0;
    // Called directly because the helper passes an empty record and keeps its attr to itself. An
    // attr of 0 counts as missing, so 0x21 is taken from the record, and its bit 0x1 meets the
    // mask.
    EXPECT_EQ(modFilter::Check_Filter_Datei(p, u, "/q/a", "a", 45000, 1, 45000, wfd, 45000, attr), 1);
    EXPECT_EQ(attr, 0x21u);

    Neu();
    profil.FilterDateien.DateigroesseFiltern = 1;
    profil.FilterDateien.Dateigroesse = 1024;
    // Art 0 filters files below the limit and Art 1 those above it. A file of exactly 1024 bytes
    // stays in both cases.
    EXPECT_EQ(Datei("/q/a", 45000, 1023), 1);
    EXPECT_EQ(Datei("/q/a", 45000, 1024), 0);
    profil.FilterDateien.DateigroesseArt = 1;
    EXPECT_EQ(Datei("/q/a", 45000, 1025), 1);
    EXPECT_EQ(Datei("/q/a", 45000, 1024), 0);

    Neu();
    profil.Kopierregeln.DateiArchivKopieren = 1;
    // With this rule on, a file without the archive bit 0x20 is filtered: 0x1 lacks it, 0x21 has
    // it.
    EXPECT_EQ(Datei("/q/a", 45000, 1, 0x1), 1);
    EXPECT_EQ(Datei("/q/a", 45000, 1, 0x21), 0);
}

TEST_F(FilterTest, DateRangeKeepsTheTimeOfDayWhateverTheLocale) {
    profil.FilterDateien.Zeitraum.Aktiv = 1;
    profil.FilterDateien.Zeitraum.Datum1 = DateSerial::FromParts(2026, 3, 1);
    profil.FilterDateien.Zeitraum.Datum2 = DateSerial::FromParts(2026, 3, 31);
    // Datum2 means midnight at the start of 31 March. That instant is still inside the range, but
    // 14:00 on the same day is already outside. The lower bound is included as well.
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 3, 31, 0, 0, 0)), 1);
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 3, 31, 14, 0, 0)), 0);
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 3, 1)), 1);
    profil.FilterDateien.Zeitraum.Art = 1;
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 3, 31, 14, 0, 0)), 1);
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 3, 15)), 0);
}

TEST_F(FilterTest, AgeRuleAndItsUnits) {
    const double jetzt = DateSerial::FromParts(2026, 12, 17, 10, 0, 0);
    // A fixed clock keeps the expected ages independent of the day the test runs.
    DateSerial::SetClock([jetzt] { return jetzt; });
    profil.FilterDateien.Tage.Filtern = 1;
    profil.FilterDateien.Tage.Anzahl = 2;
    profil.FilterDateien.Tage.FilternIntervall = AltersIntervall(5); // months
    modFilter::Init_All_Filters(p);
    // Two months are turned into 2 * 30 = 60 days. The result goes into p and the setting in
    // profil stays as it was, so a second preparation does not multiply again.
    EXPECT_EQ(p.DateiAlter.Anzahl, 60);
    EXPECT_EQ(p.DateiAlter.Intervall, "d");
    modFilter::Init_All_Filters(p); // preparing again changes nothing
    EXPECT_EQ(p.DateiAlter.Anzahl, 60);
    // Only 59 days and 11 hours have passed, but 13 days left in October, 30 in November and 17 in
    // December make 60 calendar days. An age equal to the limit is filtered; the 19th gives 59 and
    // stays.
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 10, 18, 23, 0, 0)), 1); // 60 calendar days
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 10, 19, 0, 0, 0)), 0);
    profil.FilterDateien.Tage.FilternArt = 1;
    // Written straight into the prepared value; another Init_All_Filters would replace it with 60.
    p.DateiAlter.Anzahl = 1;
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 12, 17, 0, 0, 1)), 1); // younger than one day
    EXPECT_EQ(Datei("/q/a", DateSerial::FromParts(2026, 12, 16, 23, 59, 59)), 0);

    struct Fall {
        const char* intervall;
        double von;
        int64_t alter;
    };
    // Alter counts the unit boundaries crossed, not full units elapsed. From 9:59:59 to 10:00:00
    // is one second, yet it counts as one minute and also as one hour. Weeks turn on Sunday, so
    // five days can make one week.
    const Fall faelle[] = {
        {"s", DateSerial::FromParts(2026, 12, 17, 9, 59, 30), 30},
        {"n", DateSerial::FromParts(2026, 12, 17, 9, 59, 59), 1},
        {"h", DateSerial::FromParts(2026, 12, 17, 9, 59, 59), 1},
        {"ww", DateSerial::FromParts(2026, 12, 12), 1}, // a Saturday before Sunday the 13th
        {"m", DateSerial::FromParts(2026, 11, 30), 1},
        {"q", DateSerial::FromParts(2026, 9, 30), 1},
        {"yyyy", DateSerial::FromParts(2025, 12, 31), 1}};
    for (const auto& f : faelle)
        EXPECT_EQ(modFilter::Alter(f.intervall, f.von, jetzt), f.alter) << f.intervall;
}

TEST_F(FilterTest, AnOverflowingAgeUnitKeepsTheFolderFilters) {
    profil.FilterOrdner.Tage.Filtern = 0;
    profil.FilterDateien.Tage.Filtern = 1;
    // About 214.7 million years: multiplied by the days of a year, this no longer fits into an
    // int.
    profil.FilterDateien.Tage.Anzahl = INT_MAX / 10;
    profil.FilterDateien.Tage.FilternIntervall = "yyyy";
    p.Ordnerfilterliste = Liste({"cache"});
    modFilter::Init_All_Filters(p);
    EXPECT_EQ(p.DateiAlter.Intervall, "yyyy"); // kept in years
    // The failed conversion must not end the preparation early, or the folder list would stay
    // inactive.
    EXPECT_EQ(p.OrdnerfilterAktiv, 1);
    EXPECT_TRUE(Ordner("/q/Cache"));
    LogFile::CloseAll();
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/error.log").find("zu groß"), std::string::npos);
}

TEST_F(FilterTest, FilesOfTheFirstLevel) {
    Ordnerpaar paar;
    paar.Quelle = "/Quelle/";
    paar.OhneDateienErsteEbene = 1;
    // u keeps only a pointer, so paar has to outlive the checks below.
    u.Paar = &paar;
    // Only files lying directly in Quelle are left out; one folder further down they stay.
    EXPECT_EQ(Datei("/Quelle/a.txt"), 1);
    EXPECT_EQ(Datei("/Quelle/Sub/a.txt"), 0);
    u.Rueckrichtung = 1;
    // In the reverse direction a file directly in Quelle is no longer caught by this rule.
    EXPECT_EQ(Datei("/Quelle/a.txt"), 0);
}

} // namespace

// The walk's mended faults, folder statistics, report rows, the daily copy log and the mail rules.
#include "LaufTestSupport.h"
#include "filesystem/z_Filesystem.h"

#include "platform/RunContext.h"
#include "platform/z_INI.h"
#include "preview/Report.h"
#include "profiles/AktuellesProfil.h"
#include "profiles/ProfilDatei.h"
#include "referencelist/Referenzliste.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {
// Two-way options that carry deletions across in both directions.
const std::string kLoeschenBeidseits =
    "Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\n";
} // namespace

TEST_F(LaufTest, FlatModeLeavesASecondRunWithNothingToDo) {
    WriteFile(q_ + "/a.txt", "a");
    WriteFile(q_ + "/u/v/b.txt", "b");
    const std::string p = Profil("Flach", q_, z_, "DateiInZielKopierenOhneUntVerz=1\n");
    ASSERT_EQ(Lauf({p}), 0);
    EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{{"a.txt", "a"}, {"b.txt", "b"}}));
    struct stat vorher {};
    ::stat((z_ + "/b.txt").c_str(), &vorher);
    ASSERT_EQ(Lauf({p}), 0);
    const auto& info = modVorgang::ReportLauf().Statistik.Info;
    EXPECT_EQ(info.DateienGeloescht[1], 0);
    EXPECT_EQ(info.DateienErstellt[1], 0);
    struct stat nachher {};
    ::stat((z_ + "/b.txt").c_str(), &nachher);
    EXPECT_EQ(vorher.st_ino, nachher.st_ino);
}

TEST_F(LaufTest, ATwoWayRunWithNothingToDoLeavesItsReferenceListFileAsItIs) {
    WriteFile(q_ + "/a.txt", "a");
    WriteFile(z_ + "/u/b.txt", "b");
    const std::string p = Profil("Zwei", q_, z_, kMitListe, 3);
    const std::string liste = Referenzliste::FilePath(Ctx().ProfilOrdner, "Zwei");
    ASSERT_EQ(Lauf({p}), 0);
    ASSERT_EQ(Lauf({p}), 0);
    const std::string text = ReadFile(liste);
    ASSERT_NE(text.find("b.txt"), std::string::npos);
    struct stat vorher {};
    ASSERT_EQ(::stat(liste.c_str(), &vorher), 0);
    ASSERT_EQ(Lauf({p}), 0);
    struct stat nachher {};
    ASSERT_EQ(::stat(liste.c_str(), &nachher), 0);
    EXPECT_EQ(vorher.st_ino, nachher.st_ino);
    EXPECT_EQ(ReadFile(liste), text);
    EXPECT_EQ(Referenzliste::Zustand(liste), Referenzliste::Markenzustand::Zu);
    // A change is written, and the next run still knows the deletion for one.
    ::unlink((q_ + "/u/b.txt").c_str());
    ASSERT_EQ(Lauf({p}), 0);
    EXPECT_FALSE(Exists(z_ + "/u/b.txt"));
    EXPECT_EQ(ReadFile(liste).find("b.txt"), std::string::npos);
    EXPECT_EQ(Referenzliste::Zustand(liste), Referenzliste::Markenzustand::Zu);
}

TEST_F(LaufTest, CounterpartsAreFoundWhateverOrderTheSidesAreListedIn) {
    // The target holds the source's files written in the opposite order, between files of its own;
    // a counterpart missed by the look-up would be copied again (a new file under the name).
    std::vector<std::string> namen;
    for (int i = 0; i < 40; ++i)
        namen.push_back("f" + std::to_string(i * 7 % 40) + ".txt");
    for (const auto& n : namen)
        WriteFile(q_ + "/" + n, n);
    WriteFile(q_ + "/u/b.txt", "b");
    for (auto it = namen.rbegin(); it != namen.rend(); ++it) {
        WriteFile(z_ + "/" + *it, *it);
        if (*it == namen[20]) WriteFile(z_ + "/nur" + *it, "z"), testsupport::MakeDirs(z_ + "/nurOrdner");
    }
    WriteFile(z_ + "/u/b.txt", "b");
    WriteFile(z_ + "/u/a.txt", "a");
    std::map<std::string, ino_t> inodes;
    namen.push_back("u/b.txt");
    for (const auto& n : namen) {
        const timespec t[2] = {{1500000000, 0}, {1500000000, 0}};
        ::utimensat(AT_FDCWD, (q_ + "/" + n).c_str(), t, 0);
        ::utimensat(AT_FDCWD, (z_ + "/" + n).c_str(), t, 0);
        struct stat st {};
        ::stat((z_ + "/" + n).c_str(), &st);
        inodes[n] = st.st_ino;
    }
    const std::string p = Profil("Reihenfolge", q_, z_, "", 0);
    ASSERT_EQ(Lauf({p}), 0);
    EXPECT_EQ(Baum(z_), Baum(q_));
    EXPECT_FALSE(Exists(z_ + "/nurOrdner"));
    const auto& info = modVorgang::ReportLauf().Statistik.Info;
    EXPECT_EQ(info.DateienUeberschrieben[1] + info.DateienErstellt[1], 0);
    EXPECT_EQ(info.DateienGeloescht[1], 2);
    for (const auto& [n, ino] : inodes) {
        struct stat st {};
        ::stat((z_ + "/" + n).c_str(), &st);
        EXPECT_EQ(st.st_ino, ino) << n;
    }
}

TEST_F(LaufTest, PairFlagsAreHonouredAndPartialFilesAreNoEntries) {
    WriteFile(q_ + "/oben.txt", "o");
    WriteFile(q_ + "/u/unten.txt", "u");
    WriteFile(z_ + "/u/" + z_Filesystem::xTempNameOf("alt.txt", 99999999, 1), "rest"); // left by a killed copy: removed
    const std::string p = Profil("Flags", q_, z_, "", 0, "");
    z_INI::ProfileSaveItemW("Quellordner", "Q0QUK", "2", p); // leave out the root's own files
    ASSERT_EQ(Lauf({p}), 0);
    EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{{"u/", ""}, {"u/unten.txt", "u"}}));
    z_INI::ProfileSaveItemW("Quellordner", "Q0QUK", "1", p); // leave out the subfolders
    fs::remove_all(z_);
    testsupport::MakeDirs(z_);
    ASSERT_EQ(Lauf({p}), 0);
    EXPECT_EQ(Baum(z_), (std::map<std::string, std::string>{{"oben.txt", "o"}}));
}

TEST_F(LaufTest, VanishedRootStopsThePairInsteadOfDeleting) {
    // A two-way profile whose target drops out: what the reference list knows must not be taken
    // for deleted on the other side.
    const std::string& opt = kLoeschenBeidseits;
    WriteFile(q_ + "/a.txt", "a");
    testsupport::MakeDirs(q_ + "/o");
    const std::string p = Profil("Weg", q_, z_, opt, 3);
    ASSERT_EQ(Lauf({p}), 0);
    ASSERT_TRUE(modGlobalFunctions::ProfilDateiLesen(p));
    auto kv = Fenster();
    kv->Kontext().Paare.Ordnerpaare.push_back({q_, q_, 0, 0, 0, z_, z_, 0});
    kv->ReferenzlisteLadenBeginnen();
    ASSERT_GT(kv->Laufliste().Count(), 0);
    kv->Kontext().AktuellerQuellordner = q_ + "/";
    kv->Kontext().AktuellerZielordner = tmp_ / "abgezogen/"; // gone
    Ctx().Vorgangsstatus = 0;
    kv->Sync_Kopiervorgang(kv->Kontext().AktuellerQuellordner, 0, 0);
    EXPECT_TRUE(Exists(q_ + "/a.txt"));
    EXPECT_TRUE(Exists(q_ + "/o"));
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 4);
    EXPECT_EQ(Ctx().Abbruchgrund, 2);
}

TEST_F(LaufTest, CrashedRunStillEndsAndNeverShutsDown) {
    Ctx().StartMode = SM_Hauptfenster;
    host_.pcAus = true;
    dienste_->beimOeffnen = [] { throw std::runtime_error("kaputt"); };
    const std::string p = Profil("Crash", q_, z_, "");
    Lauf({p});
    EXPECT_FALSE(host_.pcAus);
    EXPECT_EQ(host_.aufrufe.back(), "stop animation");
    EXPECT_NE(std::find(host_.aufrufe.begin(), host_.aufrufe.end(), "enable"), host_.aufrufe.end());
    EXPECT_FALSE(Ctx().VorgangAktiv.load());
    EXPECT_NE(Fehlerlog().find("Start_Kopiervorgang"), std::string::npos);
}

TEST_F(LaufTest, EmptiedFolderIsRemovedOnlyWhenEmptyAndListable) {
    ASSERT_TRUE(modGlobalFunctions::ProfilDateiLesen(Profil("Leer", q_, z_, "")));
    auto kv = Fenster();
    testsupport::MakeDirs(q_ + "/leer");
    testsupport::MakeDirs(q_ + "/voll");
    WriteFile(q_ + "/voll/x", "x");
    EXPECT_EQ(kv->LeerenOrdnerEntfernen(q_ + "/leer", 0), "");
    EXPECT_FALSE(Exists(q_ + "/leer"));
    EXPECT_NE(kv->LeerenOrdnerEntfernen(q_ + "/voll", 0), "");
    EXPECT_TRUE(Exists(q_ + "/voll/x"));
    if (::geteuid() != 0) {
        // A folder that cannot be listed is not empty.
        testsupport::MakeDirs(q_ + "/zu/inhalt");
        ::chmod((q_ + "/zu").c_str(), 0);
        EXPECT_NE(kv->LeerenOrdnerEntfernen(q_ + "/zu", 0), "");
        ::chmod((q_ + "/zu").c_str(), 0755);
        EXPECT_TRUE(Exists(q_ + "/zu/inhalt"));
    }
    // A move that empties folders removes them from the inside out, never the root.
    WriteFile(q_ + "/m/n/f.txt", "f");
    const std::string p =
        Profil("Verschieben", q_ + "/m", z_, "DatenInQuelleLöschen=1\nDatenVerschiebenOrdnerLöschen=1\n", 2);
    ASSERT_EQ(Lauf({p}), 0);
    EXPECT_EQ(ReadFile(z_ + "/n/f.txt"), "f");
    EXPECT_TRUE(Exists(q_ + "/m"));
    EXPECT_FALSE(Exists(q_ + "/m/n"));
}

TEST_F(LaufTest, FolderStatisticsAndReportRowsOfTheMainWindow) {
    WriteFile(q_ + "/a", "12345");
    WriteFile(q_ + "/u/b", "123");
    testsupport::MakeDirs(q_ + "/u/v");
    ASSERT_TRUE(modGlobalFunctions::ProfilDateiLesen(Profil("Stat", q_, z_, "")));
    auto kv = Fenster();
    for (const std::string& pfad : {q_, q_ + "/"}) {
        const OrdnerStatistik s = kv->GetOrdnerStats(pfad);
        EXPECT_EQ(s.Dateien, 2);
        EXPECT_EQ(s.Ordner, 2);
        EXPECT_EQ(s.Bytes, 8);
    }

    // In the main window the report keeps rows only where something happened.
    Ctx().StartMode = SM_Hauptfenster;
    WriteFile(z_ + "/u/b", "123");
    fs::last_write_time(z_ + "/u/b", fs::last_write_time(q_ + "/u/b"));
    testsupport::MakeDirs(z_ + "/u/v");
    const std::string p = Profil("Zeilen", q_, z_, "KeineAktionenReportfenster=0\n");
    ASSERT_EQ(Lauf({p}), 0);
    const auto& seite = modVorgang::ReportLauf().Baeume.Seite(1);
    std::vector<std::pair<std::string, int>> zeilen;
    for (int32_t i = 0; i < seite.Indexgrenze(); ++i)
        if (seite.Gueltig(i)) zeilen.emplace_back(seite.Zeile(i).text, seite.Zeile(i).aktion);
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), std::make_pair(std::string("a"), 21)), zeilen.end());
    for (const auto& [text, aktion] : zeilen)
        EXPECT_NE(text, "u") << "a folder without actions keeps no row";
}

TEST_F(LaufTest, DailyCopyLogLineAndMailRules) {
    ASSERT_TRUE(modGlobalFunctions::ProfilDateiLesen(Profil("Test", q_, z_, "LogKopieren=1\n")));
    auto kv = Fenster();
    const std::string log = tmp_ / "kopie.log";
    kv->Kontext().Profillauf.TempKopierLogdatei = log;
    Ctx().Options.Format.DatumZeitFormatTyp = 1;
    Ctx().Options.Format.Datum = "dd/mm/yyyy";
    kv->Log_DateiKopieren("/Daten/a.txt", "/Ziel/a.txt", 1234);
    const std::string zeile = ReadFile(log);
    EXPECT_NE(zeile.find("; Test; /Daten; /Ziel; a.txt; 1234;\r\n"), std::string::npos) << zeile;

    struct Fall {
        int bei, wann, startMode, dienst, fehler;
        bool aenderungen, mail;
    };
    const std::vector<Fall> faelle = {
        {1, 0, 0, 0, 0, false, true},  {16, 0, 0, 0, 0, false, false}, {1, 0, 1, 0, 0, false, false},
        {16, 0, 1, 0, 0, false, true}, {8, 0, 2, 1, 0, false, false},  {12, 0, 2, 1, 0, false, true},
        {1, 1, 0, 0, 0, true, false},  {1, 1, 0, 0, 2, false, true},   {1, 3, 0, 0, 2, false, false},
        {1, 4, 0, 0, 0, true, true},
    };
    Ctx().Options.Mail.Sender = "a@b";
    Ctx().Options.Mail.SMTPserver = "127.0.0.1";
    int n = 0;
    for (const auto& f : faelle) {
        auto& p = kv->GeladenesProfil();
        p.Email.Versenden = 1;
        p.Email.Adressen = "x@y";
        p.Email.Versenden_Bei = static_cast<uint8_t>(f.bei);
        p.Email.Wann_Versenden = static_cast<uint8_t>(f.wann);
        p.Email.TempLogdatei.clear();
        Ctx().StartMode = f.startMode;
        Ctx().Dienstmodus = static_cast<uint8_t>(f.dienst);
        kv->Kontext().AenderungenDurchgefuehrt = f.aenderungen;
        const size_t vorher = dienste_->mails.size();
        kv->KVEmailVersenden(f.fehler, 0);
        EXPECT_EQ(dienste_->mails.size() - vorher, f.mail ? 1u : 0u) << ++n;
        EXPECT_FALSE(kv->Kontext().AenderungenDurchgefuehrt);
    }
    // The log goes into the body up to 150000 bytes, above that as an attachment.
    Ctx().StartMode = SM_Hauptfenster;
    Ctx().Dienstmodus = 0;
    auto& p = kv->GeladenesProfil();
    p.Email.Versenden_Bei = 1;
    p.Email.Wann_Versenden = 0;
    p.Email.TempLogdatei = tmp_ / "mail.log";
    WriteFile(p.Email.TempLogdatei, std::string(150000, 'x'));
    kv->KVEmailVersenden(0, 0);
    EXPECT_EQ(dienste_->mails.back(), "Test|x@y|150002|");
    WriteFile(p.Email.TempLogdatei, std::string(150001, 'x'));
    kv->KVEmailVersenden(0, 0);
    EXPECT_EQ(dienste_->mails.back(), "Test|x@y|0|" + p.Email.TempLogdatei);
}

// The second pass of a two-way run works from the listings the first pass kept: a file that
// appeared meanwhile on the first pass's side must still be seen before anything is copied onto
// its name.
TEST_F(LaufTest, SecondPassOfATwoWayRunLooksAgainBeforeItActs) {
    Datei(q_ + "/u/a.txt", "a");
    Datei(q_ + "/u/b.txt", "b");
    const std::string p =
        Profil("Zweiwege", q_ + "/", z_ + "/", kLoeschenBeidseits + "DateiDatumskonflikt=1\n", 3);
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    ASSERT_EQ(Baum(z_), Baum(q_));
    Datei(z_ + "/u/neu.txt", "old on the other side", T0);
    host_.beiInfo = [&](int index, const std::string& text) {
        if (index == 2 && text == "Bearbeite Ziel -->> Quelle")
            Datei(q_ + "/u/neu.txt", "written meanwhile", T0 + 1000);
    };
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    host_.beiInfo = nullptr;
    EXPECT_EQ(ReadFile(q_ + "/u/neu.txt"), "written meanwhile");
    EXPECT_EQ(ReadFile(z_ + "/u/neu.txt"), "old on the other side");
}

TEST_F(LaufTest, TheFirstPassGoesOnWhileTheReferenceListIsRead) {
    // A two-way run with nothing to do needs the list only in its second pass: the reading is
    // held back until then. The folders the first pass met meanwhile are entered once the list is
    // read, so that a folder deleted on one side later is deleted on the other, not copied back
    // (an empty one: nothing else of the list stands for it).
    Datei(q_ + "/u/a.txt", "a");
    testsupport::MakeDirs(q_ + "/v");
    const std::string p =
        Profil("Zweiwege", q_ + "/", z_ + "/", kLoeschenBeidseits + "DateiDatumskonflikt=1\n", 3);
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    std::mutex m;
    std::condition_variable cv;
    bool zweiterGang = false, rechtzeitig = false;
    host_.beiInfo = [&](int index, const std::string& text) {
        if (index != 2 || text != "Bearbeite Ziel -->> Quelle") return;
        std::lock_guard<std::mutex> lk(m);
        zweiterGang = true;
        cv.notify_all();
    };
    dienste_->vorDemLesen = [&] {
        std::unique_lock<std::mutex> lk(m);
        rechtzeitig = cv.wait_for(lk, std::chrono::seconds(10), [&] { return zweiterGang; });
    };
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    host_.beiInfo = nullptr;
    dienste_->vorDemLesen = nullptr;
    EXPECT_TRUE(rechtzeitig);
    fs::remove_all(z_ + "/v");
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    EXPECT_FALSE(Exists(q_ + "/v"));
    EXPECT_EQ(Baum(q_), Baum(z_));
}

TEST_F(LaufTest, AFileChangedBetweenThePassesIsCarriedAcrossByTheNextRun) {
    // The second pass meets the pair with its own side older: the pair is not settled, so the
    // next run must still see the newer file as changed and carry it across.
    Datei(q_ + "/u/a.txt", "a");
    const std::string p =
        Profil("Zweiwege", q_ + "/", z_ + "/", kLoeschenBeidseits + "DateiDatumskonflikt=1\n", 3);
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    Datei(q_ + "/u/b.txt", "b"); // the first pass changes the folder: the second one lists it afresh
    host_.beiInfo = [&](int index, const std::string& text) {
        if (index == 2 && text == "Bearbeite Ziel -->> Quelle") Datei(q_ + "/u/a.txt", "newer", T0 + 1000);
    };
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    host_.beiInfo = nullptr;
    ASSERT_EQ(ReadFile(z_ + "/u/a.txt"), "a");
    ASSERT_EQ(Lauf({p}), 0) << Protokoll();
    EXPECT_EQ(ReadFile(z_ + "/u/a.txt"), "newer");
    EXPECT_EQ(ReadFile(q_ + "/u/a.txt"), "newer");
}

// Reachability of a pair's folders, new folders made level by level, copy-mode class, chaining and
// the file-conflict question.
#include "runsupport/Dateikonflikt.h"
#include "runsupport/Erreichbarkeit.h"
#include "runsupport/LaufprofilAus.h"

#include "TestSupport.h"
#include "platform/RunContext.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace {

// The fixture ties the functions under test to the global run context: the host becomes the
// current window, so log lines land in host.logLines, and the pair's counting callback feeds
// fehler. A test reads its result from three places: the return value, the context's status and
// cancel reason, and these two members.
class ErreichbarkeitTest : public testsupport::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Ctx().AktuellesVorgangsfenster = &host;
        // Counts reported for actions other than 23 are dropped, so fehler holds the sum of the
        // amounts reported under that one action.
        modVorgang::PaarWerte().Zaehlen = [this](int, int aktion, double, int n) {
            if (aktion == 23) fehler += n;
        };
        p.QuelleZielUeberpruefen.Zeitabstand = 10;
    }
    // host is a member of the fixture and is destroyed after this call. The context must let go of
    // the pointer first, or it would point to a dead object.
    void TearDown() override {
        Ctx().AktuellesVorgangsfenster = nullptr;
        DataFolderTest::TearDown();
    }
    // Counts matching lines, not matches: the comparison adds 0 or 1, so a line that contains the
    // text twice still counts once.
    int Zeilen(const std::string& teil) const {
        int n = 0;
        for (const auto& l : host.logLines)
            n += l.find(teil) != std::string::npos;
        return n;
    }

    testsupport::TempDir tmp;
    testsupport::RecordingHost host;
    profiles::ProfilEinstellungen p = Laufvorgabe();
    int fehler = 0;
};

// In the two-sided test the outcome is not in the return value, which is 0 here as well. A missing
// source shows as status 4 with Abbruchgrund 1. The three attempts log a line each, but the
// failure is counted once and reported once.
TEST_F(ErreichbarkeitTest, UnreachableSourceEndsTheProfileAfterEveryAttempt) {
    p.QuelleZielUeberpruefen.Versuche = 3;
    std::string quelle = tmp / "fehlt", ziel = tmp.path();
    EXPECT_EQ(modVorgang::CheckIfQuelleZielExist(p, "/pos", quelle, ziel, false, false), 0);
    EXPECT_EQ(Zeilen("wird auf Existenz überprüft...Versuch"), 3);
    EXPECT_EQ(Zeilen("Versuch 3/3"), 1);
    EXPECT_EQ(Zeilen("Der Quellordner '" + quelle + "' ist nicht mehr erreichbar"), 1);
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 4);
    EXPECT_EQ(Ctx().Abbruchgrund, 1);
    EXPECT_EQ(fehler, 1);
    EXPECT_GT(modVorgang::PaarWerte().NaechsteOrdnerpruefung, 0);
}

// With the fifth argument true the caller gets the failure as result 1 and nothing global changes:
// status, next folder check and error count all stay at 0. A Versuche of 0 is raised to one
// attempt, hence "Versuch 1/1".
TEST_F(ErreichbarkeitTest, OneSidedTestReportsToTheCallerAndZeroAttemptsMeanOne) {
    p.QuelleZielUeberpruefen.Versuche = 0;
    std::string quelle = tmp / "fehlt", ziel;
    EXPECT_EQ(modVorgang::CheckIfQuelleZielExist(p, "", quelle, ziel, true, false), 1);
    EXPECT_EQ(Zeilen("Versuch 1/1"), 1);
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 0);
    EXPECT_EQ(modVorgang::PaarWerte().NaechsteOrdnerpruefung, 0);
    EXPECT_EQ(fehler, 0);
}

TEST_F(ErreichbarkeitTest, UserStopDuringTheAttemptsIsKept) {
    // Both stop states must survive the check. Five attempts are allowed, yet one "Versuch" line
    // appears, so the loop ends once it sees the stop. It then neither overwrites the status with
    // 4 nor logs or counts the folder as lost.
    for (const int status : {2, 3}) {
        SCOPED_TRACE(status);
        host.logLines.clear();
        Ctx().Vorgangsstatus = status;
        p.QuelleZielUeberpruefen.Versuche = 5;
        std::string quelle = tmp / "fehlt", ziel = tmp / "fehlt2";
        EXPECT_EQ(modVorgang::CheckIfQuelleZielExist(p, "", quelle, ziel, false, false), 0);
        EXPECT_EQ(Ctx().Vorgangsstatus.load(), status);
        EXPECT_EQ(Zeilen("nicht mehr erreichbar"), 0);
        EXPECT_EQ(Zeilen("Versuch"), 1);
        EXPECT_EQ(fehler, 0);
    }
}

TEST_F(ErreichbarkeitTest, TargetTestedOnlyWhenItsOptionIsSetAndDefaultsToThePair) {
    modVorgang::PaarWerte().AktuelleQuelle = tmp.path() + "/";
    modVorgang::PaarWerte().AktuellesZiel = tmp / "fehlt/";
    // Both strings go in empty and are filled from the pair: ziel comes back as AktuellesZiel with
    // its trailing slash kept. The same missing target passes while ZUeberpruefen is 0 and ends
    // the profile with Abbruchgrund 2 once it is 1.
    std::string quelle, ziel;
    p.QuelleZielUeberpruefen.Versuche = 1;
    p.QuelleZielUeberpruefen.ZUeberpruefen = 0;
    EXPECT_EQ(modVorgang::CheckIfQuelleZielExist(p, "", quelle, ziel, false, false), 0);
    EXPECT_EQ(Ctx().Vorgangsstatus.load(), 0);
    p.QuelleZielUeberpruefen.ZUeberpruefen = 1;
    EXPECT_EQ(modVorgang::CheckIfQuelleZielExist(p, "x", quelle, ziel, false, false), 0);
    EXPECT_EQ(ziel, tmp / "fehlt/");
    EXPECT_EQ(Ctx().Abbruchgrund, 2);
}

TEST_F(ErreichbarkeitTest, PauseHoldsTheWait) {
    Ctx().Vorgangsstatus = 1;
    std::thread weiter([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Ctx().Vorgangsstatus = 0;
    });
    const auto start = std::chrono::steady_clock::now();
    modVorgang::SleepandWait(10);
    // The thread must be joined before its object goes out of scope, otherwise std::thread's
    // destructor terminates the process.
    weiter.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

// n returns how many levels were newly made, not the depth of the path: "a/b" gives 2, then
// "a/b/c/" gives 1 because a and b exist by then, and the trailing slash adds no level. A relative
// path is refused with a text in f, while "/" is refused with no text.
TEST_F(ErreichbarkeitTest, CreatePathMakesEachMissingLevel) {
    std::string f;
    int32_t n = -1;
    EXPECT_EQ(modVorgang::xCreatePathTolvane(p, tmp / "a/b", f, 255, false, n), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(modVorgang::xCreatePathTolvane(p, tmp / "a/b/c/", f, 255, false, n), 1);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(modVorgang::xCreatePathTolvane(p, "a/b", f, 255, false, n), 0);
    EXPECT_EQ(f, "Der Ordnerpfad 'a/b' ist ungültig und kann nicht erstellt werden!");
    // The text of the refused path is still in f, so it has to go before the next call can prove
    // that "/" adds none.
    f.clear();
    EXPECT_EQ(modVorgang::xCreatePathTolvane(p, "/", f, 255, false, n), 0);
    EXPECT_TRUE(f.empty());
}

TEST_F(ErreichbarkeitTest, NewTargetFolderTakesItsSourceCounterpartsDates) {
    testsupport::MakeDirs(tmp / "q/sub");
    // A fixed time far in the past cannot be mistaken for the moment the new folder is made. The
    // counterpart is found by swapping the pair's roots, so z/sub takes its date from q/sub. Since
    // z is missing too, two levels are made.
    const timespec t[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (tmp / "q/sub").c_str(), t, 0), 0);
    modVorgang::PaarWerte().AktuelleQuelle = tmp / "q/";
    modVorgang::PaarWerte().AktuellesZiel = tmp / "z/";
    p.Ordneroptionen.DatumUbertragenOrdner = 1;
    std::string f;
    int32_t n = 0;
    EXPECT_EQ(modVorgang::xCreatePathTolvane(p, tmp / "z/sub", f, 1, false, n), 1);
    EXPECT_EQ(n, 2);
    struct stat st {};
    ASSERT_EQ(stat((tmp / "z/sub").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
}

TEST_F(ErreichbarkeitTest, CopyModeClassAndName) {
    const struct {
        uint8_t modus;
        const char* name;
        uint8_t typ;
    } faelle[] = {{0, "1:1 Kopie", 0},       {1, "Aktualisieren", 0}, {2, "Benutzerdefiniert", 0},
                  {3, "Synchronisieren", 1}, {4, "Auffüllen", 1},     {5, "Sicherung", 2}};
    for (const auto& f : faelle) {
        p.Kopiermodus = f.modus;
        // The 9 is no valid class and marks the variable as untouched. Known modes overwrite it: 0
        // to 2 give class 0, 3 and 4 give 1, and 5 gives 2. The unknown mode 7 leaves the 9 in
        // place and returns an empty name.
        uint8_t typ = 9;
        EXPECT_EQ(modVorgang::GetKopiermodusName(p, typ), f.name);
        EXPECT_EQ(typ, f.typ);
    }
    p.Kopiermodus = 7;
    uint8_t typ = 9;
    EXPECT_EQ(modVorgang::GetKopiermodusName(p, typ), "");
    EXPECT_EQ(typ, 9);
}

TEST_F(ErreichbarkeitTest, ChainingFollowsTheRunKindAndReportsAMissingSuccessor) {
    Ctx().ProfilOrdner = tmp.path() + "/";
    testsupport::WriteFile(tmp / "Weiter.pas", "");
    p.Verkettung.Profil = "/Weiter";
    p.AktuellerProfilname = "Erstes";
    p.Verkettung.Tolvane = 1;
    // The flag Tolvane counts only when the second argument is false, and Vorschau is the one that
    // counts when it is true. The successor's path is ProfilOrdner, the profile name and ".pas",
    // without a doubled slash although both parts bring one.
    EXPECT_EQ(modVorgang::GetNextProfilVerkettung(p, true), "");
    EXPECT_EQ(modVorgang::GetNextProfilVerkettung(p, false), tmp / "Weiter.pas");
    p.Verkettung.Tolvane = 0, p.Verkettung.Kzeile = 1;
    Ctx().StartMode = SM_Kommandozeile;
    Ctx().Kommando.KommandozeilenFensterOptionen[1] = 1;
    EXPECT_EQ(modVorgang::GetNextProfilVerkettung(p, false), "");
    Ctx().StartMode = SM_Hauptfenster;
    p.Verkettung.Kzeile = 0, p.Verkettung.Vorschau = 1, p.Verkettung.Profil = "/Fehlt";
    EXPECT_EQ(modVorgang::GetNextProfilVerkettung(p, true), "");
    // Adding the two counts lets both fragments stand in the same log line or in different ones;
    // one hit for each gives 2.
    EXPECT_EQ(Zeilen("Das Profil '" + tmp.path() + "/Fehlt.pas' konnte nicht gefunden werden") +
                  Zeilen("von Profil 'Erstes'"),
              2);
}

// A host that answers the conflict question as told.
class Antworter : public testsupport::RecordingHost {
  public:
    // Filled in the order action, ask no more, timed out. So {1, true, false} is action 1 with no
    // further questions, and {4, false, true} is action 4 given by the time-out.
    Dateikonfliktantwort antwort;
    std::vector<Dateikonfliktfrage> fragen;
    Dateikonfliktantwort AskDateikonflikt(const Dateikonfliktfrage& f) override {
        fragen.push_back(f);
        return antwort;
    }
};

TEST_F(ErreichbarkeitTest, ConflictQuestionKeepsAskNoMoreAndTheTimeoutLimit) {
    Antworter a;
    Ctx().AktuellesVorgangsfenster = &a;
    p.Dateikonflikt.QuelleZielKopierenNachfragen = 1;
    p.Dateikonflikt.QuelleZielKopierenNachfragenTimeout = 1;
    p.Dateikonflikt.QuelleZielKopierenNachfragenTimeoutSekunden = 7;
    // stand carries what changes during the run, starting from the profile's options. The helper
    // below passes it by reference, so each call sees what the earlier answers left there and the
    // order of the steps in this test matters.
    modVorgang::Konfliktfragestand stand{p.Dateikonflikt.QuelleZielBehandeln,
                                         p.Dateikonflikt.QuelleZielKopierenNachfragen, 0};
    auto fragen = [&](const std::string& grund) {
        return modVorgang::AskUserForAction(p, stand, "/q/a", "/z/a", 45000, 45001, 10, 20, 44000, 44000,
                                            grund, "Text");
    };

    a.antwort = {2, false, false};
    EXPECT_EQ(fragen("77"), 2);
    EXPECT_EQ(a.fragen.back().TimeoutSekunden, 7);
    EXPECT_EQ(a.fragen.back().RefQuelldatum, 44000);
    // The reference dates reach the question only for some reasons: "77" passes 44000 on, while
    // "99" replaces both dates with -1.
    EXPECT_EQ(fragen("99"), 2);
    EXPECT_EQ(a.fragen.back().RefQuelldatum, -1);
    EXPECT_EQ(a.fragen.back().RefZieldatum, -1);
    EXPECT_EQ(stand.QuelleZielBehandeln, 0);

    // "Ask no more" with an action makes it the profile's treatment; with "no action" asking ends.
    a.antwort = {1, true, false};
    EXPECT_EQ(fragen("77"), 1);
    EXPECT_EQ(stand.QuelleZielBehandeln, 1);
    EXPECT_EQ(stand.QuelleZielKopierenNachfragen, 1);
    a.antwort = {0, true, false};
    EXPECT_EQ(fragen("77"), 0);
    EXPECT_EQ(stand.QuelleZielKopierenNachfragen, 0);

    // The second time-out of the profile switches the questions off.
    stand.QuelleZielKopierenNachfragen = 1;
    // A value other than 0 makes the reset visible: with a limit of two, the first time-out leaves
    // the questions on, and the second switches them off and puts the treatment back from 3 to 0.
    stand.QuelleZielBehandeln = 3;
    p.Dateikonflikt.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechen = 1;
    p.Dateikonflikt.KM_Sync_QuelleZielKopierenNachfragenTimeoutAbbrechenAnzahl = 2;
    a.antwort = {4, false, true};
    EXPECT_EQ(fragen("77"), 4);
    EXPECT_EQ(stand.QuelleZielKopierenNachfragen, 1);
    EXPECT_EQ(fragen("77"), 4);
    EXPECT_EQ(stand.QuelleZielKopierenNachfragen, 0);
    EXPECT_EQ(stand.QuelleZielBehandeln, 0);

    // Nobody to ask, or a nonsense answer: no action.
    a.antwort = {9, false, false};
    EXPECT_EQ(fragen("77"), 0);
    Ctx().AktuellesVorgangsfenster = nullptr;
    EXPECT_EQ(fragen("77"), 0);
    // Entry 7 decides by the two dates: equal dates give 2, a later first date such as 45001
    // against 45000 gives 1. Entry 3 gives 2 here with both dates at zero.
    EXPECT_EQ(modVorgang::AntwortDesEintrags(7, 45000, 45000), 2);
    EXPECT_EQ(modVorgang::AntwortDesEintrags(7, 45001, 45000), 1);
    EXPECT_EQ(modVorgang::AntwortDesEintrags(3, 0, 0), 2);
}

class FakeFreigabe : public Netzfreigabe {
  public:
    std::vector<std::string> aufrufe;
    std::string Verbinden(const std::string& f, const std::string& b, const std::string& pw) override {
        aufrufe.push_back("+" + f + " " + b + " " + pw);
        return "";
    }
    std::string Trennen(const std::string& f) override {
        aufrufe.push_back("-" + f);
        return "";
    }
};

// DatenLoeschen 1 needs no login, 2 does. verbunden carries the state between the calls, so the
// second connect call does nothing and the call with false disconnects once. The share is handed
// over without its trailing slash, while the log line keeps the folder as it was entered.
TEST_F(ErreichbarkeitTest, BackupFolderLoginOnlyWhenDataGoesThere) {
    auto freigabe = std::make_shared<FakeFreigabe>();
    modVorgang::SetNetzfreigabe(freigabe);
    p.Backup.Ordner = "//server/sicherung/";
    p.Backup.OrdnerLogin = "anna", p.Backup.OrdnerPW = "pw";
    p.Backup.DatenLoeschen = 1;
    uint8_t verbunden = 0;
    EXPECT_EQ(modVorgang::HasBackupFolderPassword(p, verbunden, true), "");
    EXPECT_TRUE(freigabe->aufrufe.empty());
    p.Backup.DatenLoeschen = 2;
    EXPECT_EQ(modVorgang::HasBackupFolderPassword(p, verbunden, true), "");
    EXPECT_EQ(modVorgang::HasBackupFolderPassword(p, verbunden, true), "");
    EXPECT_EQ(modVorgang::HasBackupFolderPassword(p, verbunden, false), "");
    EXPECT_EQ(freigabe->aufrufe,
              (std::vector<std::string>{"+//server/sicherung anna pw", "-//server/sicherung"}));
    EXPECT_EQ(Zeilen("Backupordner '//server/sicherung/' wurde erfolgreich hergestellt"), 1);
    modVorgang::SetNetzfreigabe(nullptr);
}

// The four folders are never created, yet they count: they all lie under one temporary folder and
// therefore on one volume, which gives a single line.
TEST_F(ErreichbarkeitTest, FreeSpaceIsLoggedOncePerVolume) {
    Ordnerpaarliste paare;
    paare.Ordnerpaare.resize(2);
    paare.Ordnerpaare[0].Quelle = tmp / "a", paare.Ordnerpaare[0].Ziel = tmp / "b";
    paare.Ordnerpaare[1].Quelle = tmp / "c", paare.Ordnerpaare[1].Ziel = tmp / "d";
    modVorgang::Show_FreeDiskspaceInfo(paare);
    EXPECT_EQ(Zeilen(" freier Speicherplatz"), 1);
}

TEST_F(ErreichbarkeitTest, RunViewOfTheProfileRecord) {
    profiles::ProfilEinstellungen e;
    e.Kopiermodus = 3;
    e.QuelleZielUeberpruefen.Versuche = 4;
    // The profile stores its folders as parallel lists, where index i of each list describes the
    // same folder. The run view joins them into one entry each, and the unticked "/b" stays in the
    // list as an inactive entry instead of being dropped.
    e.Quellordner.Pfad = {"/a", "/b"}, e.Quellordner.Check = {true, false}, e.Quellordner.Anzahl = 2;
    e.Quellordner.OhneUnterordner = {0, 1}, e.Quellordner.Benutzer = {"anna", ""};
    e.Quellordner.Passwort = {"pw", ""};
    e.Zielordner.Pfad = {"/z"}, e.Zielordner.Check = {true}, e.Zielordner.Anzahl = 1;
    e.FilterDateien.Text = {"*.tmp", "x"}, e.FilterDateien.Check = {true, false},
    e.FilterDateien.Typ = {2, 0};
    e.FilterDateien.Anzahl = 2, e.FilterDateien.Aktiv = 1;
    e.AktuellerProfilname = "Wochenende";
    const Laufprofil l = LaufprofilAus(e);
    EXPECT_EQ(l.Profil().Kopiermodus, 3);
    EXPECT_EQ(l.Profil().QuelleZielUeberpruefen.Versuche, 4);
    ASSERT_EQ(l.Quellordnerliste.size(), 2u);
    EXPECT_EQ(l.Quellordnerliste[0].Benutzer, "anna");
    EXPECT_EQ(l.Quellordnerliste[0].Passwort, "pw");
    EXPECT_FALSE(l.Quellordnerliste[1].Aktiv);
    EXPECT_EQ(l.Quellordnerliste[1].OhneUnterordner, 1);
    ASSERT_EQ(l.Zielordnerliste.size(), 1u);
    ASSERT_EQ(l.Dateifilterliste.Eintraege.size(), 2u);
    EXPECT_EQ(l.Dateifilterliste.Eintraege[0].Typ, FilterNameMuster);
    EXPECT_EQ(l.Dateifilterliste.AktiveBeimLesen, 1);
    EXPECT_EQ(l.Profil().AktuellerProfilname, "Wochenende");
}

} // namespace

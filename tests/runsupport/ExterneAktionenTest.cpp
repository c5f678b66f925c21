// The actions around a profile: drive links, services, programs, scripts, dial-up, safe removal
// and the order of [External], each through its stand-in layer and, where this machine allows,
// through the real one.
#include "runsupport/ExterneAktionen.h"
#include "runsupport/ExterneDoubles.h"
#include "runsupport/Erreichbarkeit.h"

#include "TestSupport.h"
#include "platform/DateSerial.h"
#include "platform/RunContext.h"
#include "platform/z_System.h"
#include "profiles/AktuellesProfil.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;
using profiles::ProfilEinstellungen;

namespace {

// Base for the tests of the actions around a profile. The actions reach the machine through layers
// that a setter replaces: derived fixtures install doubles there, while tests named Real fetch the
// working layer through its Echte function. Results are read from the log, the error count and the
// weiter flag.
class ExternTest : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Ctx().AktuellesVorgangsfenster = &host;
        modExtern::SetAktionsanzeige([this](const std::string& t) { anzeige.push_back(t); });
    }
    // The context holds a bare pointer to host, which is destroyed with the fixture, so the
    // pointer is cleared before the base class takes the data folder down.
    void TearDown() override {
        Ctx().AktuellesVorgangsfenster = nullptr;
        DataFolderTest::TearDown();
    }
    // Log lines that contain `teil`.
    int Zeilen(const std::string& teil) const {
        int n = 0;
        for (const auto& l : host.logLines)
            if (l.find(teil) != std::string::npos) ++n;
        return n;
    }
    // The whole log as one text. It is used as the message of a failed check and to search every
    // line at once for a password.
    std::string Log() const {
        std::string s;
        for (const auto& l : host.logLines)
            s += l + "\n";
        return s;
    }
    RecordingHost host;
    // Status texts in the order they were shown. The countdown tests look at its end, because the
    // last texts tell where a wait stopped.
    std::vector<std::string> anzeige;
    TempDir tmp;
};

// ---- Drive links --------------------------------------------------------------------------------

class LaufwerkTest : public ExternTest {
  protected:
    void SetUp() override {
        ExternTest::SetUp();
        modExtern::SetLaufwerksschicht(lw);
    }
    // The profile's link lists count from 1: slot 0 is already there and unused, so the first link
    // added gets index 1 and LWAnzahl, the size less one, becomes 1. All lists have to grow
    // together, as one index reads them all.
    void Link(const std::string& buchstabe, bool aktiv, const std::string& ordner) {
        p.Netzlaufwerk.LW.push_back(buchstabe), p.Netzlaufwerk.LWCheck.push_back(aktiv),
            p.Netzlaufwerk.LWVerbunden.push_back(false);
        p.Netzlaufwerk.LWOrdner.push_back(ordner), p.Netzlaufwerk.LWBenutzer.push_back(""),
            p.Netzlaufwerk.LWPW.push_back("");
        p.Netzlaufwerk.LWAnzahl = static_cast<int16_t>(p.Netzlaufwerk.LW.size() - 1);
    }
    std::shared_ptr<LaufwerksschichtDouble> lw = std::make_shared<LaufwerksschichtDouble>();
    ProfilEinstellungen p;
    bool weiter = true;
    int32_t fehler = 0;
};

// The taken names are A:, C: and D:, so B: is the first free one. Names are chosen before the tick
// is looked at, which is why the unticked first link gets B: as well without using it up.
TEST_F(LaufwerkTest, AutomaticNameIsChosenForEveryLinkButOnlyTickedOnesAreMapped) {
    lw->links = {{"A:", "/x"}, {"C:", "/y"}, {"D:", "/z"}};
    Link("[AUTO]", false, tmp.path());
    Link("[AUTO]", true, tmp.path());
    EXPECT_TRUE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_EQ(p.Netzlaufwerk.LW[1], "B:");
    EXPECT_EQ(p.Netzlaufwerk.LW[2], "B:"); // the first was never mapped, so B: is still free
    EXPECT_EQ(lw->links["B:"], tmp.path());
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(Zeilen("Das Laufwerk 'B:' wurde mit dem Ordner"), 1);

    modGlobalFunctions::LaufwerkEntfernen(p, fehler, false);
    EXPECT_EQ(lw->links.count("B:"), 0u);
    EXPECT_EQ(Zeilen("Extern › Laufwerke: Das Laufwerk 'B:' wurde getrennt."), 1);
}

// The return value and weiter say different things. The result is false as soon as a link failed,
// with or without the option; weiter turns false only with LWPabbrechen, and then the loop also
// ends at once, so F: is left alone.
TEST_F(LaufwerkTest, MissingFolderFailsAndCancelsWhenTheProfileSaysSo) {
    p.Netzlaufwerk.LWPabbrechen = 1;
    Link("E:", true, tmp / "fehlt");
    Link("F:", true, tmp.path());
    EXPECT_FALSE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_FALSE(weiter);
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(Zeilen("ERROR: Extern › Laufwerke: Das Laufwerk 'E:' konnte nicht mit dem Ordner"), 1);
    EXPECT_EQ(Zeilen("#3 - "), 1);
    EXPECT_EQ(Zeilen("Das Profil wird abgebrochen."), 1);
    EXPECT_TRUE(lw->links.empty()); // F: was not handled
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/error.log").find("'E:' konnte nicht"), std::string::npos);

    // Without the cancel option the next link is still mapped.
    p.Netzlaufwerk.LWPabbrechen = 0, weiter = true, fehler = 0;
    EXPECT_FALSE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_TRUE(weiter);
    EXPECT_EQ(lw->links.count("F:"), 1u);
}

TEST_F(LaufwerkTest, ExistingLinkToTheSameFolderIsRenewedOneToAnotherFolderStopsTheProfile) {
    lw->links = {{"G:", tmp.path()}, {"H:", "/woanders"}};
    // The existing G: already leads to the wanted folder. It is removed and made again, so that
    // the link belongs to this run and LaufwerkEntfernen may take it away later.
    Link("G:", true, tmp.path());
    EXPECT_TRUE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_EQ(Zeilen("Laufwerk 'G:' wurde getrennt."), 1);
    EXPECT_FALSE(p.Netzlaufwerk.LWVerbunden[1]); // made by this run, so removed at its end
    EXPECT_TRUE(weiter);

    // H: points elsewhere: it stays, and the profile does not go on against the wrong folder,
    // even though a failed link alone would not cancel it.
    Link("H:", true, tmp.path());
    weiter = true, fehler = 0;
    EXPECT_FALSE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_FALSE(weiter);
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(Zeilen("Das vorhandene Laufwerk 'H:' konnte nicht getrennt werden"), 1);
    EXPECT_EQ(lw->links["H:"], "/woanders");

    // The end removes only what this run made.
    modGlobalFunctions::LaufwerkEntfernen(p, fehler, false);
    EXPECT_EQ(lw->links.count("G:"), 0u);
    EXPECT_EQ(lw->links["H:"], "/woanders");
}

// The third argument true means a user is present. The failure then goes to the host as a question
// instead of the log, and the remaining links are still mapped even though LWPabbrechen has
// already turned weiter false.
TEST_F(LaufwerkTest, InteractiveFailureAsksGoesOnAndLogsNothing) {
    Link("E:", true, tmp / "fehlt");
    Link("F:", true, tmp.path());
    p.Netzlaufwerk.LWPabbrechen = 1;
    EXPECT_FALSE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, true, fehler));
    EXPECT_FALSE(weiter);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].find("'E:' konnte nicht"), std::string::npos);
    EXPECT_EQ(lw->links.count("F:"), 1u);
    EXPECT_TRUE(host.logLines.empty());
}

// A share as the network layer sees it: connected with a login, reached under a local folder.
class FreigabeDouble : public Netzfreigabe {
  public:
    std::vector<std::string> aufrufe;
    // lokal is the folder under which the connected share can be reached and becomes the target of
    // the link. An empty verbindenFehler means that connecting worked; any other text is the
    // failure.
    std::string lokal, verbindenFehler;
    // The call is recorded before the result is known, so failed attempts appear in aufrufe too.
    std::string Verbinden(const std::string& f, const std::string& b, const std::string& pw) override {
        aufrufe.push_back("+" + f + " " + b + " " + pw);
        return verbindenFehler;
    }
    std::string Trennen(const std::string& f) override {
        aufrufe.push_back("-" + f);
        return "";
    }
    // Not recorded in aufrufe, so the lists compared in the test hold connects and disconnects
    // alone.
    std::string LokalerOrdner(const std::string&) override { return lokal; }
};

TEST_F(LaufwerkTest, LinkToAShareConnectsItWithTheStoredLoginAndDisconnectsItAtTheEnd) {
    auto freigabe = std::make_shared<FreigabeDouble>();
    modVorgang::SetNetzfreigabe(freigabe);
    freigabe->lokal = tmp.path();
    ::setenv("TOLVANE_TEST_DOMAENE", "BUERO", 1);
    Link("N:", true, "//nas/daten");
    // The variable in the user name is expanded before the login, so %TOLVANE_TEST_DOMAENE%\anna
    // arrives as BUERO\anna. The link itself leads to the local folder, while the log names the
    // share and leaves the password out.
    p.Netzlaufwerk.LWBenutzer[1] = "%TOLVANE_TEST_DOMAENE%\\anna", p.Netzlaufwerk.LWPW[1] = "geheim";
    EXPECT_TRUE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_EQ(freigabe->aufrufe, std::vector<std::string>{"+//nas/daten BUERO\\anna geheim"});
    EXPECT_EQ(lw->links["N:"], tmp.path());
    EXPECT_EQ(Zeilen("Das Laufwerk 'N:' wurde mit dem Ordner '//nas/daten' verbunden."), 1);
    EXPECT_EQ(Log().find("geheim"), std::string::npos);

    // Mapped again while it still leads to the share: kept, and left in place at the end.
    EXPECT_TRUE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_TRUE(p.Netzlaufwerk.LWVerbunden[1]);
    // The second mapping found the link in place and marked it as not made by this run. Setting
    // the mark back makes it the run's own again, so the end removes the link and then disconnects
    // the share.
    p.Netzlaufwerk.LWVerbunden[1] = false;
    modGlobalFunctions::LaufwerkEntfernen(p, fehler, false);
    EXPECT_EQ(lw->links.count("N:"), 0u);
    EXPECT_EQ(freigabe->aufrufe.back(), "-//nas/daten");
    EXPECT_EQ(fehler, 0);

    // A share that cannot be connected, or has no local folder, gives no link.
    freigabe->aufrufe.clear();
    freigabe->verbindenFehler = "#1326 - Anmeldung fehlgeschlagen";
    EXPECT_FALSE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_EQ(Zeilen("'N:' konnte nicht mit dem Ordner '//nas/daten' verbunden werden: #1326"), 1);
    freigabe->verbindenFehler.clear();
    // Connecting works this time, but the local folder does not exist. The connection just made
    // has to be undone, which is why the last recorded call is a disconnect. With the refused
    // login before it, fehler reaches 2.
    freigabe->lokal = tmp / "nicht-eingehaengt";
    EXPECT_FALSE(modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler));
    EXPECT_EQ(freigabe->aufrufe.back(), "-//nas/daten");
    EXPECT_TRUE(lw->links.empty());
    EXPECT_EQ(fehler, 2);
    ::unsetenv("TOLVANE_TEST_DOMAENE");
    modVorgang::SetNetzfreigabe(nullptr);
}

TEST_F(LaufwerkTest, PlaceholderOfAnAutomaticLinkHoldsTheChosenNameAfterMapping) {
    Link("[AUTO]", true, tmp.path());
    // The mapping works on the current profile, not on p: the assignment copies the record, so the
    // chosen name A: lands in ap while p keeps "[AUTO]".
    profiles::AktuellesProfil() = p;
    auto& ap = profiles::AktuellesProfil();
    Ordnerpaarliste paare;
    Ordnerpaar paar;
    paar.QuelleGespeichert = paar.Quelle = "%MDL:1%/daten";
    paar.ZielGespeichert = paar.Ziel = tmp.path();
    paare.Ordnerpaare.push_back(paar);
    // With the pair list passed in, the folders are resolved again after mapping. %MDL:1% stands
    // for link 1, which has no usable name until then; once it is A:, the source becomes the
    // double's path for that letter plus "/daten".
    EXPECT_TRUE(modGlobalFunctions::LaufwerkVerbinden(ap, weiter, false, fehler, &paare));
    EXPECT_EQ(ap.Netzlaufwerk.LW[1], "A:");
    EXPECT_EQ(paare.Ordnerpaare[0].Quelle, "/laufwerke/A/daten");
}

TEST_F(LaufwerkTest, WaitAfterMappingCountsDownAndEndsOnPause) {
    // Time is simulated. DateSerial counts in days, so a wait of ms milliseconds moves the clock
    // by ms / 86400000. Eight steps make two seconds, which means 250 ms each, and of the five
    // seconds three are left when the pause comes.
    double jetzt = DateSerial::FromParts(2026, 1, 5, 10, 0, 0);
    DateSerial::SetClock([&] { return jetzt; });
    int schritte = 0;
    modExtern::SetWarten([&](int ms) {
        jetzt += ms / 86400000.0;
        if (++schritte == 8) Ctx().Vorgangsstatus = 1;
    });
    p.Netzlaufwerk.LWseconds = 5;
    Link("E:", true, tmp.path());
    modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler);
    EXPECT_EQ(schritte, 8); // two seconds, then the pause ended the wait
    EXPECT_EQ(anzeige.back(), "Wartezeit: 3 Sekunden");

    // A full wait without any mapping does not happen at all.
    Ctx().Vorgangsstatus = 0, schritte = 0;
    // The link made above is removed first, and the new one is then refused. Since no link was
    // mapped, there is nothing to wait for and the step counter stays at 0.
    lw->anlegenFehler = "#5 - verweigert";
    modGlobalFunctions::LaufwerkEntfernen(p, fehler, false);
    modGlobalFunctions::LaufwerkVerbinden(p, weiter, false, fehler);
    EXPECT_EQ(schritte, 0);
    // The clock reads the local variable jetzt by reference and must be taken out before that
    // variable goes out of scope.
    DateSerial::SetClock({});
}

TEST_F(ExternTest, RealDriveLinksAreSymbolicLinksInTheRuntimeFolder) {
    auto lw = modExtern::EchteLaufwerksschicht();
    EXPECT_EQ(lw->Anlegen("K:", tmp.path()), "");
    EXPECT_EQ(lw->Ziel("K:"), tmp.path());
    EXPECT_EQ(lw->Belegt(), std::vector<std::string>{"K:"});
    // The link is named after the letter without its colon, so K: becomes "K" in the runtime
    // folder.
    const std::string pfad = lw->Pfad("K:");
    EXPECT_EQ(pfad, *z_System::GetEnv("XDG_RUNTIME_DIR") + "/tolvane/Laufwerke/K");
    WriteFile(tmp / "a.txt", "x");
    EXPECT_EQ(ReadFile(pfad + "/a.txt"), "x");
    EXPECT_NE(lw->Anlegen("K:", tmp.path()), ""); // in use
    // Removing the drive deletes the symbolic link and not what it leads to, so the file in the
    // target folder must still be there afterwards.
    EXPECT_EQ(lw->Entfernen("K:"), "");
    EXPECT_TRUE(Exists(tmp / "a.txt"));
    EXPECT_TRUE(lw->Belegt().empty());
    // A real folder that happens to stand there is never removed.
    MakeDirs(pfad);
    EXPECT_NE(lw->Entfernen("K:"), "");
    // A name that is not a drive letter is refused with an error text. Taken as a file name,
    // "../x" would lead out of the folder that holds the links.
    EXPECT_NE(lw->Anlegen("../x", tmp.path()), "");
}

// ---- Services -------------------------------------------------------------------------------------

class DienstTest : public ExternTest {
  protected:
    void SetUp() override {
        ExternTest::SetUp();
        modExtern::SetDienstschicht(d);
    }
    // Adds one service for the start (phase 0) or the end (phase 1) of the profile; the lists
    // count from 1 like those of the drive links. aktion is 0 for start, 1 for pause and 2 for
    // stop. In vorgang a plus marks a run kind: first place copy, second preview, fourth
    // scheduled. The suffix on the display name shows which of the two names a message uses.
    void Eintrag(int phase, const std::string& name, uint8_t aktion, const std::string& vorgang = "-+---",
                 bool aktiv = true, const std::string& comp = "") {
        const size_t ph = static_cast<size_t>(phase);
        p.Dienste.D[ph].push_back(name), p.Dienste.DCheck[ph].push_back(aktiv),
            p.Dienste.DAktion[ph].push_back(aktion);
        p.Dienste.DAname[ph].push_back(name + " (Anzeige)"), p.Dienste.DVorgang[ph].push_back(vorgang);
        p.Dienste.DComp[ph].push_back(comp), p.Dienste.DCuser[ph].push_back(""),
            p.Dienste.DCPW[ph].push_back("");
        p.Dienste.DAnzahl[ph] = static_cast<int32_t>(p.Dienste.D[ph].size() - 1);
    }
    std::shared_ptr<DienstschichtDouble> d = std::make_shared<DienstschichtDouble>();
    ProfilEinstellungen p;
    bool weiter = true;
    int32_t fehler = 0;
};

// Three ways to be skipped: not ticked, no run kind marked, and marked for a kind other than the
// current preview. None of them reaches the service layer, logs or counts.
TEST_F(DienstTest, EntriesThatDoNotApplyDoNothing) {
    Eintrag(0, "a", 0, "-+---", false);
    Eintrag(0, "b", 0, "-----");
    Eintrag(0, "c", 0, "+----"); // copy runs only
    EXPECT_TRUE(modGlobalFunctions::DiensteStartenBeenden(p, weiter, 0, VT_Vorschau, fehler));
    EXPECT_TRUE(d->calls.empty());
    EXPECT_TRUE(host.logLines.empty());
    EXPECT_TRUE(weiter);
    EXPECT_EQ(fehler, 0);
}

TEST_F(DienstTest, AlreadyRunningOrStoppedIsNoErrorAndNamesThisComputer) {
    // The double looks its answer up by action and name; services without an entry succeed. Codes
    // #1056 and #1062 mean that the wanted state is already there, so they are logged as
    // information and not counted. What follows the code plays no part, as one answer has a
    // bracketed suffix and the other has none.
    d->antworten["start a"] = "#1056 - läuft schon [ServiceStart\\StartService]";
    d->antworten["stop b"] = "#1062 - nicht gestartet";
    Eintrag(0, "a", 0);
    Eintrag(0, "b", 2);
    EXPECT_TRUE(modGlobalFunctions::DiensteStartenBeenden(p, weiter, 0, VT_Vorschau, fehler));
    EXPECT_EQ(fehler, 0);
    const std::string comp = z_System::xGetComputerName();
    EXPECT_EQ(Zeilen("Extern › Dienste › Profilstart: Der Dienst 'a (Anzeige)' auf dem Computer '" + comp +
                     "' ist schon gestartet."),
              1);
    EXPECT_EQ(Zeilen("Der Dienst 'b (Anzeige)' auf dem Computer '" + comp + "' ist schon gestoppt."), 1);
    EXPECT_EQ(d->calls, (std::vector<std::string>{"start a", "stop b"}));
}

// Without the option all three entries are handled: a and b fail, c is stopped, fehler is 2 and
// weiter stays true. With ProfilAbbrechen the first failure ends the loop, so the only call is
// "start a" and fehler is 1.
TEST_F(DienstTest, FailuresAtTheStartCountAndCancelOnlyWithTheOption) {
    d->antworten["start a"] = "#5 - Zugriff verweigert [ServiceStart\\OpenService]";
    d->antworten["pause b"] = "#1 - nein";
    Eintrag(0, "a", 0);
    Eintrag(0, "b", 1);
    Eintrag(0, "c", 2);
    EXPECT_FALSE(modGlobalFunctions::DiensteStartenBeenden(p, weiter, 0, VT_Vorschau, fehler));
    EXPECT_TRUE(weiter);
    EXPECT_EQ(fehler, 2);
    // Start and stop name the service, pause its display name.
    EXPECT_EQ(Zeilen("ERROR: Extern › Dienste › Profilstart: Beim Starten des Dienstes 'a' auf dem Computer"),
              1);
    EXPECT_EQ(Zeilen("ERROR: Extern › Dienste › Profilstart: Beim Anhalten des Dienstes 'b (Anzeige)'"), 1);
    EXPECT_EQ(Zeilen("Der Dienst 'c (Anzeige)' wurde auf dem Computer"), 1);

    // The error count and the recorded calls run on between calls, so both are emptied to judge
    // the second run alone.
    p.Dienste.ProfilAbbrechen = 1, fehler = 0, d->calls.clear();
    EXPECT_FALSE(modGlobalFunctions::DiensteStartenBeenden(p, weiter, 0, VT_Vorschau, fehler));
    EXPECT_FALSE(weiter);
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(d->calls, std::vector<std::string>{"start a"});
}

TEST_F(DienstTest, FailureAtTheEndStillRestartsTheOtherServices) {
    d->antworten["start a"] = "#5 - Zugriff verweigert";
    Eintrag(1, "a", 0);
    Eintrag(1, "b", 0);
    EXPECT_FALSE(modGlobalFunctions::DiensteStartenBeenden(p, weiter, 1, VT_Vorschau, fehler));
    // b is started although a failed before it. Stopping here would leave services down that the
    // profile meant to bring back at its end.
    EXPECT_EQ(d->calls, (std::vector<std::string>{"start a", "start b"}));
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(Zeilen("Profilende: Der Dienst 'b (Anzeige)' wurde auf dem Computer"), 1);
}

TEST_F(DienstTest, RunKindsAndRoles) {
    Ctx().StartMode = SM_Scheduler; // a scheduled copy run
    // One matching place is enough. In a scheduled copy run the entry marked for schedules and the
    // entries marked for copies both apply, while the preview entry is skipped. The double records
    // a service on another computer as name@computer.
    Eintrag(0, "zeitplan", 0, "---+-");
    Eintrag(0, "kopie", 0, "+----");
    Eintrag(0, "vorschau", 0, "-+---");
    Eintrag(0, "fern", 0, "+----", true, "server7");
    modGlobalFunctions::DiensteStartenBeenden(p, weiter, 0, VT_Kopiervorgang, fehler);
    EXPECT_EQ(d->calls, (std::vector<std::string>{"start zeitplan", "start kopie", "start fern@server7"}));
    EXPECT_EQ(Zeilen("wurde auf dem Computer 'server7' gestartet."), 1);
}

// Another computer is reached over SSH (tests/systemd); a computer name ssh could take for an
// option is refused before anything runs.
TEST_F(ExternTest, RealServiceLayerRefusesUnusableComputersAndLocalAccountsWithTheSystemTexts) {
    auto d = modExtern::EchteDienstschicht();
    const std::string fern = d->Starten("-oProxyCommand=x", "cron", "", "");
    EXPECT_EQ(fern.rfind("#53 - ", 0), 0u) << fern;
    EXPECT_NE(fern.find("[ServiceStart\\OpenSCManager]"), std::string::npos);
    EXPECT_NE(d->Stoppen("-x", "cron", "", "").find("[ServiceStop\\OpenSCManager]"), std::string::npos);
    // A login without a computer name asks for an account on this machine, which the layer
    // refuses. The text keeps its LogonUser wording but must not repeat the password.
    const std::string konto = d->Anhalten("", "cron", "admin", "geheim");
    EXPECT_EQ(konto.rfind("Es ist ein Fehler beim Login aufgetreten: #", 0), 0u) << konto;
    EXPECT_NE(konto.find("(LogonUser)"), std::string::npos);
    EXPECT_EQ(konto.find("geheim"), std::string::npos);
    // A name is never an option of systemctl.
    EXPECT_NE(d->Starten("", "--all", "", "").find("[ServiceStart\\OpenService]"), std::string::npos);
}

TEST_F(ExternTest, RealServiceLayerCountsAStartOnlyWhenTheServiceRuns) {
    // A stand-in systemctl: "gut" becomes active when started, "traege" never does, "laeuft" runs.
    WriteFile(tmp / "systemctl", "#!/bin/sh\n"
                                 "echo \"$*\" >> " +
                                     tmp / "aufrufe" +
                                     "\n"
                                     "for a; do unit=$a; done\n"
                                     "case \"$*\" in\n"
                                     "  *show*) echo LoadState=loaded\n"
                                     "    if [ \"$unit\" = laeuft ] || [ -e " +
                                     tmp / "gestartet" +
                                     " ]; then echo ActiveState=active; else echo ActiveState=inactive; fi ;;\n"
                                     "  *start*) [ \"$unit\" = gut ] && touch " +
                                     tmp / "gestartet" +
                                     " ;;\n"
                                     "esac\n"
                                     "exit 0\n");
    // The script has to be executable and its folder on the search path before the layer looks for
    // systemctl. The script takes its last argument as the unit and uses the file "gestartet" as
    // its memory: starting "gut" creates it, and from then on every status query answers active.
    chmod((tmp / "systemctl").c_str(), 0755);
    const SearchPath suche(tmp.path());
    int warten = 0;
    // Counts the waits instead of sleeping, so the checks can tell a service that ran at once from
    // one that was polled until the layer gave up.
    modExtern::SetWarten([&](int) { ++warten; });
    auto d = modExtern::EchteDienstschicht();
    EXPECT_NE(d->Starten("", "laeuft", "", "").find("#1056"), std::string::npos);
    EXPECT_EQ(d->Starten("", "gut", "", ""), "");
    EXPECT_EQ(warten, 0);
    // While the marker file exists the script reports any unit as active, so "traege" would look
    // started. Without it the status never turns active: the layer waits 20 times and then returns
    // an error that names the service.
    std::remove((tmp / "gestartet").c_str());
    const std::string traege = d->Starten("", "traege", "", "");
    EXPECT_NE(traege.find("'traege'"), std::string::npos) << traege;
    EXPECT_EQ(warten, 20);
    // With --no-block systemctl returns before the service runs, which is why the layer has to
    // query the state itself. The "--" ends the options, so what follows is read as a unit name.
    EXPECT_NE(ReadFile(tmp / "aufrufe").find("start --no-block -- gut"), std::string::npos);
}

// ---- Programs ---------------------------------------------------------------------------------------

class ProgrammTest : public ExternTest {
  protected:
    void SetUp() override {
        ExternTest::SetUp();
        modExtern::SetProgrammschicht(prg);
        // 1 runs the program at the start, 2 at the end, 3 at both. With AusfuehrenProfilBeenden
        // set, a failure at the start also cancels the profile.
        p.Prg.AusfuehrenVorschau = 3;
        p.Prg.AusfuehrenProfilBeenden = 1;
    }
    // weiter is a member and keeps its value between calls, so a test that expects a cancel has to
    // set it back to true before the next start.
    bool Start(const std::string& kommando, bool start = true, int32_t fehlerzahl = 0) {
        return modVorgang::ExternePrgStarten(p, kommando, start, VT_Vorschau, weiter, fehlerzahl);
    }
    std::shared_ptr<ProgrammschichtDouble> prg = std::make_shared<ProgrammschichtDouble>();
    ProfilEinstellungen p;
    bool weiter = true;
};

// A program that is not wanted counts as success: the result is true, nothing is called and not
// even the announcement is logged.
TEST_F(ProgrammTest, NothingIsStartedWhenNotWanted) {
    EXPECT_TRUE(Start("   "));
    p.Prg.AusfuehrenProfilendeFehler = 1;
    EXPECT_TRUE(Start("/bin/true", false, 1)); // end program after errors
    p.Prg.AusfuehrenVorschau = 2;
    EXPECT_TRUE(Start("/bin/true", true)); // chosen for the end only
    p.Prg.AusfuehrenVorschau = 0, p.Prg.AusfuehrenKZ = 1;
    EXPECT_TRUE(Start("/bin/true", true)); // the command-line byte counts only in that window
    EXPECT_TRUE(prg->calls.empty());
    EXPECT_TRUE(host.logLines.empty());
    // Only the start mode changes here. AusfuehrenVorschau is still 0, so it is AusfuehrenKZ that
    // now lets the program run.
    Ctx().StartMode = SM_Kommandozeile;
    EXPECT_TRUE(Start("/bin/true", true));
    EXPECT_EQ(prg->calls.size(), 1u);
}

TEST_F(ProgrammTest, OutcomesByTheReturnedText) {
    // One row for each kind of text the program layer returns: empty for a finished program, "-1"
    // for nothing further to report, "-2" for an elapsed waiting time, "-99" for a wish to cancel,
    // and other texts such as "3" for an error. The two rows with "3" show that the same error
    // cancels at the start but not at the end.
    struct Fall {
        const char* ergebnis;
        bool start, resultat, weiter;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"", true, true, true, "Extern › Programme › Start: Programm '/opt/x' wurde beendet."},
        {"-1", true, true, true, nullptr},
        {"-2", true, true, true, "Profil wird fortgesetzt, da die Wartezeit von 5 Sekunde(n)"},
        {"3", true, false, false,
         "ERROR: Extern › Programme › Start: Beim Starten des Programms '/opt/x' ist ein Fehler aufgetreten: "
         "3"},
        {"3", false, false, true, "Extern › Programme › Ende: Beim Starten des Programms"},
        {"-99", true, true, false, "Extern › Programme › Start: Das Profil wird abgebrochen."},
    };
    p.Prg.AusfuehrenWartezeit = 1;
    p.Prg.Wartezeit = 5;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ergebnis);
        // Log and weiter start anew for each row. The check after the loop therefore sees only the
        // lines of the last row, "-99".
        host.logLines.clear();
        weiter = true;
        prg->ergebnis = f.ergebnis;
        EXPECT_EQ(Start("/opt/x", f.start), f.resultat);
        EXPECT_EQ(weiter, f.weiter);
        if (f.zeile)
            EXPECT_EQ(Zeilen(f.zeile), 1) << Log();
        else
            EXPECT_EQ(host.logLines.size(), 1u); // the announcement only
    }
    EXPECT_EQ(Zeilen("abgebrochen"), 1); // exit code -99: cancelled, no error line
}

TEST_F(ProgrammTest, CommandLineFormsAndNoPasswordInTheLog) {
    // Without quotes the whole text is one program path, blank included. With quotes the line is
    // split into arguments and the quotes are dropped, so "zwei teile" stays together as one
    // argument.
    Start("/opt/mein programm");
    Start("\"/opt/mein programm\" -x \"zwei teile\" --password=geheim -pw geheim2");
    ASSERT_EQ(prg->calls.size(), 2u);
    EXPECT_EQ(prg->calls[0], std::vector<std::string>{"/opt/mein programm"});
    EXPECT_EQ(prg->calls[1], (std::vector<std::string>{"/opt/mein programm", "-x", "zwei teile",
                                                       "--password=geheim", "-pw", "geheim2"}));
    // The search text is also the beginning of "geheim2", so this one check covers both ways of
    // passing a password: joined with an equals sign and as a separate argument.
    EXPECT_EQ(Log().find("geheim"), std::string::npos) << Log();
    EXPECT_EQ(prg->limits[0], 0); // no limit without PrgAusfuehrenWartezeit
}

TEST_F(ExternTest, RealProgramAtTheProfileStart) {
    ProfilEinstellungen p;
    p.Prg.AusfuehrenVorschau = 1, p.Prg.AusfuehrenProfilBeenden = 1;
    bool weiter = true;
    // The start fails because the exit code is not 0, not because the program is missing. The log
    // line repeats the command with its quotes as entered and ends with the code 3.
    EXPECT_FALSE(modVorgang::ExternePrgStarten(p, "\"/bin/sh\" -c \"exit 3\"", true, VT_Vorschau, weiter, 0));
    EXPECT_FALSE(weiter);
    EXPECT_EQ(Zeilen("Beim Starten des Programms '\"/bin/sh\" -c \"exit 3\"' ist ein Fehler aufgetreten: 3"),
              1);
    weiter = true;
    EXPECT_TRUE(modVorgang::ExternePrgStarten(p, "/bin/true", true, VT_Vorschau, weiter, 0));
    EXPECT_TRUE(weiter);
    EXPECT_EQ(Zeilen("Extern › Programme › Start: Programm '/bin/true' wurde beendet."), 1);
}

TEST_F(ExternTest, RealProgramsRunWithAnArgumentVector) {
    auto prg = modExtern::EchteProgrammschicht();
    EXPECT_EQ(prg->StartenUndWarten({"/bin/sh", "-c", "exit 0"}, 1, 0, false, false), "");
    EXPECT_EQ(prg->StartenUndWarten({"/bin/sh", "-c", "exit 3"}, 1, 0, false, false), "3");
    // A process can return only eight bits, so a program that exits with -99 arrives as 256 - 99 =
    // 157. The layer turns that back into "-99", the text that cancels the profile.
    EXPECT_EQ(prg->StartenUndWarten({"/bin/sh", "-c", "exit 157"}, 1, 0, false, false), "-99");
    // Arguments are never read by a shell.
    EXPECT_EQ(prg->StartenUndWarten({"/bin/test", "a;exit 4", "=", "a;exit 4"}, 1, 0, false, false), "");
    const std::string fehlt = prg->StartenUndWarten({tmp / "gibtsnicht"}, 1, 0, false, false);
    EXPECT_EQ(fehlt.rfind("2 - ", 0), 0u) << fehlt;
    // Status 2 is a stop by the user. The layer then answers "-1" instead of the result of the
    // sleeping program.
    Ctx().Vorgangsstatus = 2;
    EXPECT_EQ(prg->StartenUndWarten({"/bin/sleep", "1"}, 1, 0, false, false), "-1");
}

// ---- Scripts ----------------------------------------------------------------------------------------

TEST_F(ExternTest, RealScriptsCallMainReadExitCodeAndStartFresh) {
    // One layer object runs all the scripts below. Each run starts with fresh globals, so neither
    // x nor an earlier ExitCode is seen by the next. The top-level code runs first, then main if
    // there is one, and ExitCode is returned as text even when the script sets a number.
    auto js = modExtern::EchteSkriptschicht();
    std::string code, fehler;
    EXPECT_TRUE(js->Ausfuehren("var x = 1; function main() { x = 2; }", -1, code, fehler));
    EXPECT_EQ(code, "");
    EXPECT_TRUE(js->Ausfuehren("var ExitCode = 'kaputt';", -1, code, fehler));
    EXPECT_EQ(code, "kaputt");
    EXPECT_TRUE(js->Ausfuehren("function main() { ExitCode = -99; }", -1, code, fehler));
    EXPECT_EQ(code, "-99");
    EXPECT_TRUE(js->Ausfuehren("var y = 3;", -1, code, fehler)); // no ExitCode left from before
    EXPECT_EQ(code, "");
    EXPECT_FALSE(js->Ausfuehren("var a = 1;\nthis is no script", -1, code, fehler));
    EXPECT_NE(fehler.find("(Line: 2"), std::string::npos) << fehler;
    EXPECT_FALSE(js->Ausfuehren("function main() { throw new Error('nein'); }", -1, code, fehler));
    EXPECT_NE(fehler.find("nein"), std::string::npos) << fehler;
    // The limit of 200 is what ends this script; the other runs pass -1 for no limit, with which
    // an endless loop would never return.
    EXPECT_FALSE(js->Ausfuehren("while (true) {}", 200, code, fehler));
    EXPECT_NE(fehler.find("beendet"), std::string::npos) << fehler;
}

// A script that may use the user interface has VBScript's boxes, answered by the host; one
// that may not has none of them.
TEST_F(ExternTest, RealScriptsHaveTheHostsBoxesOnlyWhenGiven) {
    auto js = modExtern::EchteSkriptschicht();
    std::vector<std::string> gefragt;
    Skriptdialoge d;
    d.MsgBox = [&](const std::string& t, int k, const std::string& ti) {
        // Joins the arguments with bars so that missing ones can be seen: MsgBox(42) arrives as
        // "42|0|", the number turned into text, the buttons 0 and the title empty.
        gefragt.push_back(t + "|" + std::to_string(k) + "|" + ti);
        return 7; // vbNo
    };
    d.InputBox = [&](const std::string& t, const std::string& ti, const std::string& v) {
        gefragt.push_back(t + "|" + ti + "|" + v);
        return std::string("Eva");
    };
    std::string code, fehler;
    ASSERT_TRUE(js->Ausfuehren("function main() { var a = MsgBox('Weiter?', vbYesNo + vbQuestion, 'Frage');\n"
                               "ExitCode = (a == vbNo ? 'nein' : 'ja') + ':' + InputBox('Name', 'Wer', 'vor') + ':' +"
                               " MsgBox(42); }",
                               -1, &d, code, fehler))
        << fehler;
    EXPECT_EQ(code, "nein:Eva:7");
    EXPECT_EQ(gefragt, (std::vector<std::string>{"Weiter?|36|Frage", "Name|Wer|vor", "42|0|"}));
    // The same layer object had the boxes a moment ago. Without dialogs in the call, neither the
    // functions nor the constants exist, so nothing is carried over from the earlier run.
    EXPECT_TRUE(js->Ausfuehren("ExitCode = typeof MsgBox + ' ' + typeof InputBox + ' ' + typeof vbOK;", -1, code,
                               fehler));
    EXPECT_EQ(code, "undefined undefined undefined");
}

class SkriptTest : public ExternTest {
  protected:
    void SetUp() override {
        ExternTest::SetUp();
        p.Script.AusfuehrenVorschau = 3;
        // The placeholder is replaced before the engine sees the text, so the script returns the
        // error count passed to VBskriptStarten. A test can choose the outcome through that last
        // argument.
        WriteFile(tmp / "s.js", "ExitCode = '[ErrorCount]';");
    }
    ProfilEinstellungen p;
    bool weiter = true;
};

TEST_F(SkriptTest, OutcomesOfAScriptRunInTheRealEngine) {
    // ExitCode "3" from the error count: an error, the profile goes on without the option.
    EXPECT_FALSE(modVorgang::VBskriptStarten(p, tmp / "s.js", true, VT_Vorschau, weiter, 3));
    EXPECT_TRUE(weiter);
    EXPECT_EQ(
        Zeilen("ERROR: Extern › JavaScript › Start: Beim Ausführen des Skripts ist ein Fehler aufgetreten: 3"), 1)
        << Log();
    p.Script.ProfilAbbrechen = 1;
    EXPECT_FALSE(modVorgang::VBskriptStarten(p, tmp / "s.js", true, VT_Vorschau, weiter, 3));
    EXPECT_FALSE(weiter);

    // Nothing set: success.
    weiter = true;
    WriteFile(tmp / "ok.js", "function main() { var n = 1; }");
    EXPECT_TRUE(modVorgang::VBskriptStarten(p, tmp / "ok.js", true, VT_Vorschau, weiter, 0));
    EXPECT_EQ(Zeilen("Extern › JavaScript › Start: Skript '" + tmp / "ok.js" + "' wurde beendet."), 1);

    // -99 cancels without an error.
    WriteFile(tmp / "ab.js", "ExitCode = '-99';");
    EXPECT_TRUE(modVorgang::VBskriptStarten(p, tmp / "ab.js", true, VT_Vorschau, weiter, 0));
    EXPECT_FALSE(weiter);
    // The log is not cleared in this test. The first of the two lines comes from the failed script
    // with ProfilAbbrechen set, the second from the -99 just returned.
    EXPECT_EQ(Zeilen("Extern › JavaScript › Start: Das Profil wird abgebrochen."), 2);

    // A file that cannot be read is an error.
    weiter = true;
    // ProfilAbbrechen is still 1 here, and the missing file is an error. It is the argument false,
    // meaning the end of the profile, that keeps weiter true.
    EXPECT_FALSE(modVorgang::VBskriptStarten(p, tmp / "fehlt.js", false, VT_Vorschau, weiter, 0));
    EXPECT_TRUE(weiter); // the end never cancels
}

// The boxes reach a script only where the profile lets it use the user interface and a window
// installed them.
TEST_F(SkriptTest, TheBoxesOnlyWhereTheProfileLetsTheScriptUseThem) {
    auto js = std::make_shared<SkriptschichtDouble>();
    modExtern::SetSkriptschicht(js);
    // Both conditions are needed. The passes are: allowed with dialogs installed, forbidden with
    // dialogs installed, and allowed with none installed. Only the first hands the boxes to the
    // script.
    modExtern::SetSkriptdialoge(std::make_shared<Skriptdialoge>());
    for (int gui : {1, 0}) {
        p.Script.GUI = static_cast<uint8_t>(gui);
        modVorgang::VBskriptStarten(p, tmp / "s.js", true, VT_Vorschau, weiter, 0);
    }
    modExtern::SetSkriptdialoge(nullptr);
    p.Script.GUI = 1;
    modVorgang::VBskriptStarten(p, tmp / "s.js", true, VT_Vorschau, weiter, 0);
    EXPECT_EQ(js->mitDialogen, (std::vector<bool>{true, false, false}));
}

TEST_F(SkriptTest, PlaceholdersCountActiveFoldersOnly) {
    // Numbers follow the ticked folders, not the list: /q1 is off, so [Source1] is /q2 and
    // [Source2] is /q3. No third one is left, so [Source3] stays in the text as it is, and so does
    // [source1], because case matters.
    p.Quellordner.Pfad = {"/q1", "/q2", "/q3"}, p.Quellordner.Check = {false, true, true},
    p.Quellordner.Anzahl = 3;
    p.Zielordner.Pfad = {"/z1/%TESTVAR%"}, p.Zielordner.Check = {true}, p.Zielordner.Anzahl = 1;
    p.AktuellerProfilname = "Arbeit";
    setenv("TESTVAR", "wert", 1);
    Skriptwerte w;
    // 5e9 does not fit into 32 bits and must come out as plain digits, 5000000000, without an
    // exponent.
    w.BytesQuelle = 1234, w.BytesZiel = 5e9;
    EXPECT_EQ(modVorgang::SkriptPlatzhalter(
                  p,
                  "[Source1]|[Source2]|[Source3]|[Destination1]|[Profil]|[ErrorCount]|[CopyToSource]|"
                  "[CopyToDestination]|[source1]",
                  2, w),
              "/q2|/q3|[Source3]|/z1/wert|Arbeit|2|1234|5000000000|[source1]");
    // A total error count in the values takes precedence over the count passed as argument, so 7
    // is used and not 2. While it is unset, the argument is used.
    w.Fehlergesamt = 7;
    EXPECT_EQ(modVorgang::SkriptPlatzhalter(p, "[ErrorCount]", 2, w), "7");
    EXPECT_EQ(modVorgang::SkriptPlatzhalter(p, "[ErrorCount]", 0, {}), "0");
    unsetenv("TESTVAR");
}

// ---- Dial-up ----------------------------------------------------------------------------------------------

TEST_F(ExternTest, DialUpAndHangUp) {
    auto dfue = std::make_shared<DfueschichtDouble>();
    modExtern::SetDfueschicht(dfue);
    ProfilEinstellungen p;
    bool weiter = true;
    int32_t fehler = 0;
    EXPECT_TRUE(modGlobalFunctions::DFUE_Verbinden(p, weiter));
    modGlobalFunctions::DFUE_Beenden(p, fehler);
    EXPECT_TRUE(dfue->calls.empty());

    p.RAS.Waehlen = 1, p.RAS.Eintrag = "Büro";
    // Unlike links and services, dial-up has no option here: a connection that cannot be made sets
    // weiter to false.
    dfue->waehlenOk = false;
    EXPECT_FALSE(modGlobalFunctions::DFUE_Verbinden(p, weiter));
    EXPECT_FALSE(weiter);
    EXPECT_EQ(
        Zeilen("ERROR: Extern › DFÜ: Die Verbindung 'Büro' konnte nicht hergestellt werden. Das Profil wird "
               "abgebrochen. (Error: Nicht verfügbar (633))"),
        1);

    // A failed hang-up is judged by the state of the connection. If it is not up, the goal is
    // reached and the text says so without an error; once verbunden is true, the same failure is
    // logged as an error and counted.
    dfue->auflegenOk = false;
    modGlobalFunctions::DFUE_Beenden(p, fehler);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(Zeilen("Extern › DFÜ: Die Verbindung 'Büro' ist schon beendet."), 1);
    dfue->verbunden = true;
    modGlobalFunctions::DFUE_Beenden(p, fehler);
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(Zeilen("ERROR: Extern › DFÜ: Die Verbindung 'Büro' konnte nicht getrennt werden!"), 1);

    // A made connection waits and counts down.
    double jetzt = DateSerial::FromParts(2026, 1, 5, 10, 0, 0);
    DateSerial::SetClock([&] { return jetzt; });
    modExtern::SetWarten([&](int ms) { jetzt += ms / 86400000.0; });
    dfue->waehlenOk = true, p.RAS.Sekunden = 3, weiter = true;
    EXPECT_TRUE(modGlobalFunctions::DFUE_Verbinden(p, weiter));
    EXPECT_EQ(anzeige[anzeige.size() - 2], "DFÜ-Wartezeit: 0 Sekunden");
    // The display is refreshed at every step of 250 ms, so each remaining second is shown four
    // times. The text with 0 seconds is the last but one, as one more text follows when the wait
    // is over.
    EXPECT_EQ(std::count(anzeige.begin(), anzeige.end(), "DFÜ-Wartezeit: 2 Sekunden"), 4);
    DateSerial::SetClock({});
}

TEST_F(ExternTest, RealDialUpWithoutNetworkManagerIsNotAvailable) {
    // Nothing was written to this folder, so the search finds no program to dial with. The layer
    // must then report that dialling is not available, and neither the query nor the hang-up may
    // claim success.
    const SearchPath suche(tmp.path(), true);
    auto dfue = modExtern::EchteDfueschicht();
    std::string fehler;
    EXPECT_FALSE(dfue->Waehlen("Büro", fehler));
    EXPECT_NE(fehler.find("nicht verfügbar"), std::string::npos);
    EXPECT_FALSE(dfue->Verbunden("Büro"));
    EXPECT_FALSE(dfue->Auflegen("Büro"));
}

// ---- Safe removal ----------------------------------------------------------------------------------------

TEST_F(ExternTest, SafeRemovalTakesEachRemovableVolumeOnce) {
    auto a = std::make_shared<AuswurfschichtDouble>();
    // Type 2 is a removable volume and gets ejected; "/" with type 3 enters the list but stays.
    a->typen = {{"/", 3}, {"/media/e", 2}, {"/media/f", 2}};
    a->fehler["/media/f"] = "belegt";
    modExtern::SetAuswurfschicht(a);
    Ordnerpaarliste paare;
    for (const char* z : {"/media/e/sich1", "/media/e/sich2"}) {
        Ordnerpaar p;
        p.Quelle = "/home/daten", p.Ziel = z;
        paare.Ordnerpaare.push_back(p);
    }
    Ordnerpaar netz;
    netz.Quelle = "//server/share", netz.Ziel = "/media/f/x";
    paare.Ordnerpaare.push_back(netz);
    std::vector<std::string> liste;
    // An empty list is filled from the pairs in order, source before target. /media/e occurs in
    // two pairs but is listed and ejected once, and the network source adds no volume. The refused
    // /media/f stays in the list and gives an error line.
    modVorgang::HardwareSicherEntfernen(liste, paare);
    EXPECT_EQ(liste, (std::vector<std::string>{"/", "/media/e", "/media/f"}));
    EXPECT_EQ(a->ausgeworfen, std::vector<std::string>{"/media/e"});
    EXPECT_EQ(Zeilen("Laufwerk '/media/e' wurde sicher entfernt."), 1);
    EXPECT_EQ(Zeilen("ERROR: Das Laufwerk '/media/f' konnte nicht entfernt werden: belegt"), 1);

    // A given list is taken as it is, in its order, each volume once.
    a->ausgeworfen.clear(), a->fehler.clear();
    liste = {"/media/f", "/media/e", "/media/f"};
    modVorgang::HardwareSicherEntfernen(liste, paare);
    EXPECT_EQ(a->ausgeworfen, (std::vector<std::string>{"/media/f", "/media/e"}));
}

// ---- The order of [External] ---------------------------------------------------------------------------

class ReihenfolgeTest : public ExternTest {
  protected:
    // Installs a double for every layer and gives the profile exactly one entry of each kind, so
    // that each action can leave its own trace in the log. In the drive and service lists slot 0
    // is an unused filler.
    void SetUp() override {
        ExternTest::SetUp();
        modExtern::SetLaufwerksschicht(lw);
        modExtern::SetDienstschicht(d);
        modExtern::SetProgrammschicht(prg);
        modExtern::SetSkriptschicht(js);
        modExtern::SetDfueschicht(dfue);
        p.RAS.Waehlen = 1, p.RAS.Eintrag = "Netz";
        p.Netzlaufwerk.LW = {"", "E:"}, p.Netzlaufwerk.LWCheck = {false, true},
        p.Netzlaufwerk.LWVerbunden = {false, false}, p.Netzlaufwerk.LWOrdner = {"", tmp.path()};
        p.Netzlaufwerk.LWBenutzer = {"", ""}, p.Netzlaufwerk.LWPW = {"", ""}, p.Netzlaufwerk.LWAnzahl = 1;
        p.Prg.AusfuehrenVorschau = 3, p.Prg.AusfuehrenStartText = "/bin/start",
        p.Prg.AusfuehrenEndeText = "/bin/ende";
        p.Script.AusfuehrenVorschau = 3, p.Script.AusfuehrenStartText = tmp / "s.js";
        p.Script.AusfuehrenEndeText = tmp / "s.js";
        WriteFile(tmp / "s.js", "var a;");
        for (size_t ph = 0; ph < 2; ++ph) {
            // The service is stopped at the start (action 2) and started again at the end (action
            // 0). It is marked for previews, the run kind that Lauf uses.
            p.Dienste.D[ph] = {"", "dienst"}, p.Dienste.DCheck[ph] = {false, true},
            p.Dienste.DAktion[ph] = {0, uint8_t(ph == 0 ? 2 : 0)};
            p.Dienste.DAname[ph] = {"", "dienst"}, p.Dienste.DVorgang[ph] = {"", "-+---"},
            p.Dienste.DComp[ph] = {"", ""};
            p.Dienste.DCuser[ph] = {"", ""}, p.Dienste.DCPW[ph] = {"", ""}, p.Dienste.DAnzahl[ph] = 1;
        }
    }
    // The kinds of the announced actions, in log order.
    std::string Folge() const {
        // Turns the log into the digits used in Nr: 1 dial-up, 2 drive links, 3 program, 4 script,
        // 5 service. A line adds at most one digit, and result lines such as "wurde beendet" match
        // none of the patterns, so an action with one announcement counts once.
        std::string s;
        for (const auto& l : host.logLines) {
            if (l.find("wird hergestellt") != std::string::npos ||
                l.find("wird beendet...") != std::string::npos)
                s += '1';
            else if (l.find("Verbinde Laufwerk") != std::string::npos ||
                     l.find("wurde getrennt") != std::string::npos)
                s += '2';
            else if (l.find("Programm '") != std::string::npos && l.find("gestartet...") != std::string::npos)
                s += '3';
            else if (l.find("Skript '") != std::string::npos && l.find("gestartet...") != std::string::npos)
                s += '4';
            else if (l.find("Der Dienst 'dienst' wird") != std::string::npos)
                s += '5';
        }
        return s;
    }
    // The log is emptied so that the returned digits belong to this run alone. weiter and fehler
    // are not reset: they carry over between runs unless a test sets them.
    std::string Lauf(int phase, const std::string& aktiv, const std::string& nr) {
        host.logLines.clear();
        p.Extern.Aktiv[static_cast<size_t>(phase)] = aktiv, p.Extern.Nr[static_cast<size_t>(phase)] = nr;
        modVorgang::ExterneAktionenAusfuehren(p, phase, VT_Vorschau, weiter, fehler);
        return Folge();
    }
    std::shared_ptr<LaufwerksschichtDouble> lw = std::make_shared<LaufwerksschichtDouble>();
    std::shared_ptr<DienstschichtDouble> d = std::make_shared<DienstschichtDouble>();
    std::shared_ptr<ProgrammschichtDouble> prg = std::make_shared<ProgrammschichtDouble>();
    std::shared_ptr<SkriptschichtDouble> js = std::make_shared<SkriptschichtDouble>();
    std::shared_ptr<DfueschichtDouble> dfue = std::make_shared<DfueschichtDouble>();
    ProfilEinstellungen p;
    bool weiter = true;
    int32_t fehler = 0;
};

// Starts and ends alternate because the end can only report a removed link that a start has made.
// Aktiv is read by position and not by kind: in "10111" the second place is off, which in the
// order "54321" is action 4. An unknown character such as x is passed over, and a short Nr simply
// ends early.
TEST_F(ReihenfolgeTest, ActionsRunInTheProfilesOrder) {
    EXPECT_EQ(Lauf(0, "11111", "12345"), "12345");
    EXPECT_EQ(Lauf(1, "11111", "12345"), "12345");
    EXPECT_EQ(Lauf(0, "11111", "54321"), "54321");
    EXPECT_EQ(Lauf(1, "11111", "54321"), "54321");
    EXPECT_EQ(Lauf(0, "10111", "54321"), "5321"); // the 4 at position 2 is off
    EXPECT_EQ(Lauf(0, "11111", "1x3"), "13");
    EXPECT_EQ(fehler, 0);
    EXPECT_TRUE(weiter);
}

TEST_F(ReihenfolgeTest, FailedDialUpEndsTheStartButNotTheEnd) {
    dfue->waehlenOk = false;
    // The program comes first in the order and has already run when dialling fails; 2, 4 and 5 are
    // then skipped. The end goes through its whole list even though weiter is still false.
    EXPECT_EQ(Lauf(0, "11111", "31245"), "31");
    EXPECT_FALSE(weiter);
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(Lauf(1, "11111", "12345"), "1345"); // no link was made, so none is removed
}

TEST_F(ReihenfolgeTest, AnActionThatCancelsSkipsTheRestOfTheStart) {
    // A wish to cancel and an error with the cancel option both stop after the program, so the
    // digits are the same "3". They differ in the count: "-99" adds no error, "1" adds one.
    prg->ergebnis = "-99";
    EXPECT_EQ(Lauf(0, "11111", "34512"), "3");
    EXPECT_EQ(fehler, 0);
    prg->ergebnis = "1";
    p.Prg.AusfuehrenProfilBeenden = 1;
    weiter = true;
    EXPECT_EQ(Lauf(0, "11111", "34512"), "3");
    EXPECT_EQ(fehler, 1);
    js->fehler = "1 - kaputt (Line: 1, Column: 0)";
    weiter = true, fehler = 0;
    // The program still returns "1" and the script now fails too, which gives the two errors. The
    // 2 is missing from the digits because neither start got as far as mapping a link.
    EXPECT_EQ(Lauf(1, "11111", "34512"), "3451"); // at the end everything runs
    EXPECT_EQ(fehler, 2);
}

} // namespace

#include "TestSupport.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "snapshot_agent/VSSCodes.h"
#include "snapshot_agent/VSSPipe.h"
#include "snapshotclient/Datentraeger.h"
#include "snapshotclient/SnapshotquelleDouble.h"
#include "snapshotclient/VSSClass.h"
#include "snapshotclient/VSSSnapshot.h"

#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;
namespace api = z_API_Helper_Functions;
using Clock = std::chrono::steady_clock;

namespace {

std::string AgentOrdner() {
    const std::string exe = testsupport::Programmordner() + "/shadow64";
    return exe.substr(0, exe.find_last_of('/'));
}

double Sekunden(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Plays the agent's side of the socket: listens, and when given a reply answers one request.
class FakeAgent {
  public:
    // A listening socket is enough for a client to connect, because the kernel completes
    // connections from the backlog without an accept. With antworten false the request is
    // therefore delivered but never answered.
    explicit FakeAgent(bool antworten, std::string reply = "") {
        const std::string path = VSSPipe::SocketPfad();
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(fd_, 8), 0);
        if (antworten)
            thread_ = std::thread([this, reply] {
                // Reads until the client shuts down its sending side, discards the request and
                // then replies. One connection is served; the reply is captured by copy because
                // the parameter ends with the constructor.
                const int c = ::accept(fd_, nullptr, nullptr);
                char buf[1100];
                while (::recv(c, buf, sizeof buf, 0) > 0) {
                }
                ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
                ::close(c);
            });
    }
    // The shutdown wakes a thread still blocked in accept, so the join does not hang when no
    // client came. Removing the socket file lets the next FakeAgent bind the same path.
    ~FakeAgent() {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
        ::unlink(VSSPipe::SocketPfad().c_str());
    }

  private:
    int fd_ = -1;
    std::thread thread_;
};

class SnapshotClientTest : public DataFolderTest {
  protected:
    TempDir work_, vol_, fakeAgent_;

    void SetUp() override {
        DataFolderTest::SetUp();
        setenv("TOLVANE_SNAPSHOT_PROVIDER", "copy", 1);
        // An "agent" that starts and ends at once without ever listening.
        ::symlink("/bin/true", (fakeAgent_ / "shadow64").c_str());
        WriteFile(vol_ / "docs/brief.txt", "Inhalt");
    }
    void TearDown() override {
        unsetenv("TOLVANE_SNAPSHOT_PROVIDER");
        // The cancel test leaves a 3 in the shared context; without the reset a later test would
        // look cancelled from the start.
        Ctx().Vorgangsstatus = 0;
        DataFolderTest::TearDown();
    }

    VSSAgentOptionen Optionen(const std::string& agentOrdner = AgentOrdner()) {
        VSSAgentOptionen o;
        o.Agentordner = agentOrdner;
        o.Arbeitsordner = work_.path();
        // 40 tries with 100 ms between them give the agent about 4 seconds to appear. Tests
        // shorten single waits in their own copy.
        o.Versuche = 40; // room for a slow start under the sanitizers on a loaded machine
        o.VersuchPauseMs = 100;
        o.VerbindenMs = 5000; // a loaded machine may take a while to accept
        o.AntwortMs = 10000;
        o.FreigabeMs = 5000;
        return o;
    }
};

} // namespace

TEST_F(SnapshotClientTest, RoundTripThroughTheRealAgent) {
    VSSClass vss(Optionen());
    std::string path = vol_.path(), fehler = "unchanged";
    ASSERT_EQ(vss.CopyVSS(path, fehler), 0) << fehler;
    EXPECT_EQ(fehler, "unchanged");
    EXPECT_EQ(path.rfind(vol_ / ".tolvane-snapshots/snap-", 0), 0u) << path;
    EXPECT_EQ(ReadFile(path + "/docs/brief.txt"), "Inhalt");

    vss.ReleaseVSS();
    EXPECT_EQ(vss.AgentExitCode(), 0);
    EXPECT_FALSE(Exists(path));
    const std::string log = ReadFile(work_ / "Message.log");
    EXPECT_NE(log.find("\r\nStart\r\nnew iteration\r\n"), std::string::npos);
    EXPECT_NE(log.find("0 = BackupComps->DoSnapshotSet\r\n"), std::string::npos);
    EXPECT_NE(log.find("0 = VssFreeSnapshotProperties\r\n"), std::string::npos);
}

TEST_F(SnapshotClientTest, MissingOrDeafAgentFailsWithTheStartAndPipeTexts) {
    TempDir empty;
    VSSClass none(Optionen(empty.path()));
    std::string path = vol_.path(), fehler;
    // This failure and the next both return 2, so only the text separates an agent that could not
    // be started from one that never opened its socket.
    EXPECT_EQ(none.CopyVSS(path, fehler), 2);
    EXPECT_EQ(fehler, "ShellExecute error");
    EXPECT_EQ(path, vol_.path());

    auto o = Optionen(fakeAgent_.path());
    // 5 tries 50 ms apart take about 250 ms, well under the 2 second limit below; the helper's 4
    // seconds would exceed it.
    o.Versuche = 5;
    o.VersuchPauseMs = 50;
    VSSClass deaf(o);
    const auto start = Clock::now();
    EXPECT_EQ(deaf.CopyVSS(path, fehler), 2);
    EXPECT_EQ(fehler, "CallNamedPipe Error");
    EXPECT_LT(Sekunden(start), 2.0);
    EXPECT_EQ(path, vol_.path());
}

TEST_F(SnapshotClientTest, AFailedStartNeverReleasesAnotherAgentsSnapshot) {
    VSSClass owner(Optionen());
    std::string held = vol_.path(), fehler;
    ASSERT_EQ(owner.CopyVSS(held, fehler), 0) << fehler;
    TempDir empty;
    VSSClass other(Optionen(empty.path()));
    std::string path = vol_.path();
    EXPECT_EQ(other.CopyVSS(path, fehler), 2);
    // Both clients would reach the same socket, so a release sent from here would end the owner's
    // agent and delete its snapshot. This client never started an agent, so its release must leave
    // the held file readable.
    other.ReleaseVSS();
    EXPECT_EQ(ReadFile(held + "/docs/brief.txt"), "Inhalt");
    owner.ReleaseVSS();
    EXPECT_EQ(owner.AgentExitCode(), 0);
}

TEST_F(SnapshotClientTest, AnAgentOfAnotherUserIsNotBelievedAndIsEnded) {
    auto o = Optionen();
    o.AgentUid = ::geteuid() + 1; // the real agent now counts as a stranger
    o.FreigabeMs = 300;
    VSSClass vss(o);
    std::string path = vol_.path(), fehler;
    EXPECT_EQ(vss.CopyVSS(path, fehler), api::ERROR_ACCESS_DENIED);
    EXPECT_EQ(fehler, "CallNamedPipe Error");
    EXPECT_EQ(path, vol_.path());
    // The release cannot talk to it either: the agent is ended instead and leaves nothing.
    vss.ReleaseVSS();
    EXPECT_NE(vss.AgentExitCode(), -1);
    EXPECT_FALSE(Exists(vol_ / ".tolvane-snapshots"));
}

TEST_F(SnapshotClientTest, ASilentAgentTimesOutAndACancelEndsTheWaitAtOnce) {
    FakeAgent silent(false);
    auto o = Optionen(fakeAgent_.path());
    o.AntwortMs = 300;
    o.VersuchPauseMs = 10;
    o.FreigabeMs = 100;
    {
        VSSClass vss(o);
        std::string path = vol_.path(), fehler;
        const auto start = Clock::now();
        // Using all 40 tries at 300 ms each would take 12 seconds, so the time limit below fails
        // if the client repeats a request that was already delivered.
        EXPECT_EQ(vss.CopyVSS(path, fehler), api::ERROR_SEM_TIMEOUT);
        EXPECT_EQ(fehler, "CallNamedPipe Error");
        EXPECT_LT(Sekunden(start), 1.5); // one attempt: the agent had the request
    }
    // With a minute allowed for the answer, only the status change after 150 ms can bring CopyVSS
    // back within 2 seconds.
    o.AntwortMs = 60000;
    VSSClass vss(o);
    std::thread stop([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Ctx().Vorgangsstatus = 3;
    });
    std::string path = vol_.path(), fehler;
    const auto start = Clock::now();
    EXPECT_EQ(vss.CopyVSS(path, fehler), api::ERROR_OPERATION_ABORTED);
    EXPECT_EQ(fehler, "CallNamedPipe Error");
    EXPECT_LT(Sekunden(start), 2.0);
    // The checks before this are EXPECT, not ASSERT, so the join is reached even when they fail;
    // destroying a joinable thread would terminate the whole program.
    stop.join();
}

TEST_F(SnapshotClientTest, RepliesAreTrimmedAndOnlyPathsInTheSnapshotAreaAccepted) {
    const std::string snap = vol_ / ".tolvane-snapshots/snap-1";
    MakeDirs(snap);
    // This folder really exists, so replies that lead to it through ".." or the link are refused
    // for leaving the snapshot area and not for a missing target.
    MakeDirs(vol_ / "elsewhere");
    ::symlink((vol_ / "elsewhere").c_str(), (vol_ / ".tolvane-snapshots/link").c_str());
    struct Case {
        std::string reply;
        int32_t status;
        std::string fehler, path;
    };
    const int32_t busy = VSSCodes::VSS_E_SNAPSHOT_SET_IN_PROGRESS;
    const Case cases[] = {
        {VSSPipe::EncodeReply(0, "  " + snap + "  "), 0, "", snap},
        {VSSPipe::EncodeReply(busy, "Error -2147212522 = BackupComps->DoSnapshotSet "), busy,
         "Error -2147212522 = BackupComps->DoSnapshotSet", vol_.path()},
        {VSSPipe::EncodeReply(0, "/etc"), 5, "CallNamedPipe Error", vol_.path()},
        {VSSPipe::EncodeReply(0, vol_ / ".tolvane-snapshots/../elsewhere"), 5, "CallNamedPipe Error",
         vol_.path()},
        {VSSPipe::EncodeReply(0, vol_ / ".tolvane-snapshots/link"), 5, "CallNamedPipe Error", vol_.path()},
        {VSSPipe::EncodeReply(0, ""), 5, "CallNamedPipe Error", vol_.path()},
    };
    for (const auto& c : cases) {
        // A fake agent answers one request, so each row needs a new one. Declared before vss, it
        // outlives the client, and its destructor frees the socket path for the next row.
        FakeAgent agent(true, c.reply);
        auto o = Optionen(fakeAgent_.path());
        o.VersuchPauseMs = 10;
        o.FreigabeMs = 100;
        VSSClass vss(o);
        std::string path = vol_.path(), fehler;
        // A reply status of 0 is not enough: for "/etc" the caller gets 5 and keeps the volume
        // path.
        EXPECT_EQ(vss.CopyVSS(path, fehler), c.status) << c.path;
        EXPECT_EQ(fehler, c.fehler);
        EXPECT_EQ(path, c.path);
    }
}

// --- the run's snapshot: made, kept, changed and released by folder pair ---------------------

namespace {

class VSSSnapshotTest : public SnapshotClientTest {
  protected:
    TempDir volB_, netz_;
    RecordingHost host_;
    std::vector<std::pair<int, std::string>> profilLog_;

    void SetUp() override {
        SnapshotClientTest::SetUp();
        WriteFile(volB_ / "b.txt", "B");
        Ctx().AktuellesVorgangsfenster = &host_;
        modMain::SetProfilLogHook([this](Protokollkategorie k, const std::string& t) {
            profilLog_.emplace_back(static_cast<int>(k), t);
        });
    }
    void TearDown() override {
        // The hook captures this, so it has to be gone before the fixture is destroyed.
        modMain::SetProfilLogHook(nullptr);
        SnapshotClientTest::TearDown();
    }

    VSSSnapshot::Umgebung Umgebung(const std::string& agentOrdner = AgentOrdner()) {
        VSSSnapshot::Umgebung u;
        // Each test folder plays a volume of its own.
        u.Laufwerk = [this](const std::string& p) {
            // Maps a path to the test folder it starts with, or to an empty string outside all
            // three. By the real mount table the temporary folders could share one volume, and a
            // change of volume would not show.
            for (const std::string& v : {vol_.path(), volB_.path(), netz_.path()})
                if (p.rfind(v, 0) == 0) return v;
            return std::string();
        };
        u.Laufwerkstyp = [this](const std::string& p) {
            return p.rfind(netz_.path(), 0) == 0 ? Datentraeger::kNetzwerk : Datentraeger::kFest;
        };
        u.Agent = Optionen(agentOrdner);
        return u;
    }
};

} // namespace

TEST_F(VSSSnapshotTest, OneSnapshotPerVolumeIsKeptChangedAndReleased) {
    VSSSnapshot s(Umgebung());
    s.Init_VSS_Start(vol_ / "docs/", true);
    ASSERT_EQ(s.VSSAktiv, 1);
    // Remembered to tell a kept snapshot from a new one: the next two calls must leave this very
    // object in place.
    const VSSClass* first = s.VSSInstanz.get();
    const std::string snap = s.VSSPfad;
    EXPECT_EQ(s.VSSLaufwerk, vol_.path());

    s.Init_VSS_Start(vol_.path() + "/", true);   // same volume: kept
    s.Init_VSS_Start(volB_.path() + "/", false); // a profile without the option: kept
    EXPECT_EQ(s.VSSInstanz.get(), first);
    // The volume part of the path is replaced by the snapshot's folder and the rest is kept; a
    // path outside the volume gives an empty string.
    EXPECT_EQ(s.SnapshotPfad(vol_ / "docs/brief.txt"), snap + "/docs/brief.txt");
    EXPECT_EQ(ReadFile(s.SnapshotPfad(vol_ / "docs/brief.txt")), "Inhalt");
    EXPECT_EQ(s.SnapshotPfad(volB_ / "b.txt"), "");
    EXPECT_EQ(s.SnapshotPfad(vol_.path() + "x/brief.txt"), ""); // a neighbour with a longer name

    s.Init_VSS_Start(volB_.path() + "/", true); // another volume: released, then made anew
    EXPECT_FALSE(Exists(snap));
    EXPECT_EQ(ReadFile(s.SnapshotPfad(volB_ / "b.txt")), "B");
    // Arrives while the snapshot of volB_ is still held: that one is released first, then the
    // network folder is refused, so nothing stays active.
    s.Init_VSS_Start(netz_.path() + "/", true); // a network folder: no snapshot
    EXPECT_EQ(s.VSSAktiv, 0);
    EXPECT_EQ(s.VSSInstanz, nullptr);
    s.Init_VSS_Ende();

    const std::string a = vol_.path(), b = volB_.path();
    const std::vector<std::string> expected = {
        "Starte Schnappschussdienst für Laufwerk " + a + "...",
        "Der Schnappschussdienst wurde erfolgreich für Laufwerk " + a + " initialisiert.",
        "Der Schnappschuss des Laufwerks " + a + " wurde beendet.",
        "Starte Schnappschussdienst für Laufwerk " + b + "...",
        "Der Schnappschussdienst wurde erfolgreich für Laufwerk " + b + " initialisiert.",
        "Der Schnappschuss des Laufwerks " + b + " wurde beendet.",
        "Der Schnappschussdienst kann nicht genutzt werden, da sich der Quellordner auf keinem "
        "lokalen "
        "Laufwerk befindet.",
    };
    EXPECT_EQ(host_.logLines, expected);
    // The window got seven lines and two of them are releases, which leaves 5. Init_VSS_Ende added
    // none, as nothing was active any more.
    EXPECT_EQ(profilLog_.size(), 5u); // the release lines stay out of the profile log
    for (const auto& [kind, text] : profilLog_)
        EXPECT_EQ(kind, 4) << text;
}

TEST_F(VSSSnapshotTest, AFailedStartIsLoggedAsErrorAndLeavesNothingActive) {
    TempDir empty;
    VSSSnapshot s(Umgebung(empty.path()));
    s.Init_VSS_Start(vol_.path() + "/", true);
    EXPECT_EQ(s.VSSAktiv, 0);
    EXPECT_EQ(s.VSSInstanz, nullptr);
    EXPECT_EQ(s.VSSPfad, "");
    const std::string text =
        "Schnappschuss: ShellExecute error (" + api::GetAPIErrorText(true, 2) + ")";
    // One line announces the start, the second is the error. In the profile log the error has
    // category 0, where the messages of the test above have 4.
    ASSERT_EQ(host_.logLines.size(), 2u);
    EXPECT_EQ(host_.logLines[1], "ERROR: " + text);
    ASSERT_EQ(profilLog_.size(), 2u);
    EXPECT_EQ(profilLog_[1], std::make_pair(0, text));
    EXPECT_NE(ReadFile(Ctx().LogOrdner + "/error.log").find(text), std::string::npos);
}

TEST(VSSNamesTest, StatusNamesAndAgentChoice) {
    EXPECT_EQ(VSSSnapshot::VSS_GetErrorText(-99), "VSS_OS_NOT_SUPPORTED");
    EXPECT_EQ(VSSSnapshot::VSS_GetErrorText(VSSCodes::VSS_E_SNAPSHOT_SET_IN_PROGRESS),
              "VSS_E_SNAPSHOT_SET_IN_PROGRESS");
    // The cast gives the negative number that the signed status has; 0x00042321 below lacks the
    // top bit, stays positive and is found as well.
    EXPECT_EQ(VSSSnapshot::VSS_GetErrorText(static_cast<int32_t>(0x8004231D)), "VSS_E_VOLUME_IN_USE");
    EXPECT_EQ(VSSSnapshot::VSS_GetErrorText(0x00042321), "VSS_S_SOME_SNAPSHOTS_NOT_IMPORTED");
    EXPECT_EQ(VSSSnapshot::VSS_GetErrorText(2), api::GetAPIErrorText(true, 2));
    EXPECT_EQ(VSSSnapshot::VSS_GetErrorText(2).rfind("#2 - ", 0), 0u);

    // A true first argument decides alone. Otherwise, in these rows, the pair 5 and 1 gives
    // shadowxp and the others give shadow2k.
    EXPECT_EQ(VSSClass::Agentdatei(true, 5, 1), "shadow64");
    EXPECT_EQ(VSSClass::Agentdatei(false, 5, 1), "shadowxp");
    EXPECT_EQ(VSSClass::Agentdatei(false, 5, 2), "shadow2k");
    EXPECT_EQ(VSSClass::Agentdatei(false, 10, 0), "shadow2k");
    EXPECT_EQ(VSSClass::Agentdatei(VSSClass::Is64BitSystem(), 10, 0), "shadow64");
}

TEST(DatentraegerTest, VolumesAndTypesFromTheMountTable) {
    // The rows have the layout of Linux's /proc/self/mountinfo. Optional fields such as shared:1
    // may stand before the lone dash, so the file-system type has to be looked up after it, and a
    // blank in a path is written as \040. The last row does not fit and is skipped, which leaves
    // 4.
    const auto t =
        Datentraeger::Einhaengepunkte("21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                      "22 21 8:17 / /home rw shared:1 - btrfs /dev/sdb1 rw\n"
                                      "23 22 0:50 / /home/u/Netz\\040Laufwerk rw - cifs //srv/share rw\n"
                                      "24 21 0:51 / /mnt/nfs rw - nfs4 srv:/x rw\n"
                                      "broken line\n");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[2].Pfad, "/home/u/Netz Laufwerk");
    EXPECT_EQ(t[1].Typ, "btrfs");
    EXPECT_EQ(t[1].Geraet, "8:17");
    struct Case {
        std::string path, volume;
        int typ;
    };
    // The longest mount point that matches whole names wins: "/home/u/Netz Laufwerk" beats
    // "/home", while "/homework" is not below "/home" and falls to "/". A ".." is resolved before
    // the match. Two leading slashes mean a network path without a volume, and a relative path
    // stays unknown.
    const Case cases[] = {
        {"/home/u/a.txt", "/home", Datentraeger::kFest},
        {"/homework/a", "/", Datentraeger::kFest},
        {"/home/u/Netz Laufwerk/x", "/home/u/Netz Laufwerk", Datentraeger::kNetzwerk},
        {"/mnt/nfs/../nfs/y", "/mnt/nfs", Datentraeger::kNetzwerk},
        {"//server/share/x", "", Datentraeger::kNetzwerk},
        {"relative/x", "", Datentraeger::kUnbekannt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Datentraeger::Laufwerk(c.path, t), c.volume) << c.path;
        // The fixture's devices are not this machine's: only the file-system type decides here.
        if (c.typ != Datentraeger::kFest) {
            EXPECT_EQ(Datentraeger::Laufwerkstyp(c.path, t), c.typ) << c.path;
        }
    }
    EXPECT_EQ(Datentraeger::Laufwerk("/proc/self/status"), "/proc");
}

TEST(SnapshotquelleTest, AMoveKeepsASourceWhoseContentCameFromTheSnapshot) {
    SnapshotquelleDouble s;
    s.Snapshots["/daten"] = "/snap/1";
    Snapshotquelle& q = s;
    q.Init_VSS_Start("/daten/", true);
    EXPECT_EQ(q.SnapshotPfad("/daten/a.txt"), "/snap/1/a.txt");
    EXPECT_EQ(q.SnapshotPfad("/datenbank/a.txt"), "");
    EXPECT_TRUE(q.QuelleEntfernbar());
    // Records that the content just read came from the snapshot. The original may have changed
    // since then, and deleting it after a move would lose that change, so it no longer counts as
    // removable until the snapshot ends.
    q.QuelleAusSnapshot(q.SnapshotPfad("/daten/a.txt"));
    EXPECT_FALSE(q.QuelleEntfernbar());
    EXPECT_EQ(q.VSSQuelldatei, "/snap/1/a.txt");
    q.Init_VSS_Ende();
    EXPECT_TRUE(q.QuelleEntfernbar());
    EXPECT_EQ(q.SnapshotPfad("/daten/a.txt"), "");
    EXPECT_EQ(s.Aufrufe, (std::vector<std::string>{"start /daten/", "ende"}));
}

/*
 * Checks the snapshot agent at three levels: the encoding of requests and replies, the request
 * handler in process with a provider whose answers the test sets, and the built program over its
 * Unix socket. In process, a request string goes into Anfrage, the provider's status decides the
 * reply, and the test decodes that reply and reads the log. The process tests share a private
 * runtime folder and working folder: Spawn starts the agent there, Connect waits until it listens
 * and Send does one transaction. A freevss request has to come last, because it ends the agent.
 */
#include "TestSupport.h"
#include "snapshot_agent/ShadowAgent.h"
#include "snapshot_agent/VSSCodes.h"
#include "snapshot_agent/VSSPipe.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace testsupport;

namespace {

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b)
        s += static_cast<char>(c);
    return s;
}

// The reply as the agent would send it, for a text of n characters.
std::string ReplyOf(int32_t status, const std::u16string& text) {
    std::string s(4, '\0');
    // Builds the layout by hand so that the decoding cases do not rest on EncodeReply. The status
    // is copied in the machine's own byte order, then each UTF-16 unit follows low byte first.
    std::memcpy(s.data(), &status, 4);
    for (char16_t c : text)
        s += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return s;
}

} // namespace

TEST(VSSPipeTest, RequestsKeepTheirBytes) {
    // The lengths are given because the terminators belong to the message: 18 characters and one
    // NUL make 19, freevss and two NULs make 9. A bare literal would stop at the first NUL and
    // hide a lost one.
    EXPECT_EQ(VSSPipe::StartAnfrage("/daten"), std::string("start drive /daten\0", 19));
    EXPECT_EQ(VSSPipe::FreigabeAnfrage(), std::string("freevss\0\0", 9));
    EXPECT_EQ(VSSPipe::VolumeAusAnfrage("start drive /mnt/a b"), "/mnt/a b");
    EXPECT_EQ(VSSPipe::VolumeAusAnfrage("freevss"), "");
    EXPECT_EQ(VSSPipe::SnapshotBereich("/mnt/data/"), "/mnt/data/.tolvane-snapshots");
    EXPECT_EQ(VSSPipe::SnapshotBereich("/"), "/.tolvane-snapshots");
}

TEST(VSSPipeTest, AFullMessageWithoutNulIsReadToItsEndOnly) {
    // Exactly the buffer's size and no terminator: the text stops at the message's end.
    std::vector<char> message(VSSPipe::kMaxMessage, 'x');
    EXPECT_EQ(VSSPipe::NachrichtText(message.data(), message.size()), std::string(VSSPipe::kMaxMessage, 'x'));
    const std::string withNul("freevss\0junk", 12);
    EXPECT_EQ(VSSPipe::NachrichtText(withNul.data(), withNul.size()), "freevss");
}

TEST(VSSPipeTest, ReplyLayoutAndDecoding) {
    // -2147212522 is 0x80042316 as a signed 32-bit number, so the reply begins 16 23 04 80, lowest
    // byte first. The text follows as UTF-16 without a terminator, 8 bytes in all for "Ab".
    EXPECT_EQ(VSSPipe::EncodeReply(-2147212522, "Ab"), Bytes({0x16, 0x23, 0x04, 0x80, 'A', 0, 'b', 0}));
    struct Case {
        std::string bytes;
        int32_t status;
        std::string text;
    };
    const Case cases[] = {
        {ReplyOf(0, u"/snap/a"), 0, "/snap/a"},
        {ReplyOf(0, u"  /snap/a  "), 0, "/snap/a"},                     // blanks trimmed at both ends
        {ReplyOf(5, u"Fehler\0Rest"), 5, "Fehler"},                     // up to the first NUL
        {ReplyOf(0, u"/snap/Grüße") + "x", 0, "/snap/Grüße"},           // an odd last byte is dropped
        {ReplyOf(0, u"/snap/\U0001F600"), 0, "/snap/\xF0\x9F\x98\x80"}, // surrogate pair
        {Bytes({1, 0}), 0, ""},                                         // too short for a status
        {ReplyOf(-1, u""), -1, ""},
    };
    for (const auto& c : cases) {
        const auto r = VSSPipe::DecodeReply(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.text, c.text);
    }
    EXPECT_EQ(VSSPipe::DecodeReply(VSSPipe::EncodeReply(7, "Größe ✓")).text, "Größe ✓");
}

TEST(VSSPipeTest, RuntimeFolderIsPrivateAndRefusedWhenForeign) {
    TempDir run;
    setenv("XDG_RUNTIME_DIR", run.path().c_str(), 1);
    ASSERT_EQ(VSSPipe::Laufzeitordner(), run / "tolvane");
    struct stat st {};
    ASSERT_EQ(::stat((run / "tolvane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(VSSPipe::SocketPfad(), run / "tolvane/VSSPipe");
    // A link in the folder's place is not followed.
    TempDir other;
    ::rmdir((run / "tolvane").c_str());
    // The link points to an existing folder, so a check that followed it would find a directory
    // and accept it.
    ASSERT_EQ(::symlink(other.path().c_str(), (run / "tolvane").c_str()), 0);
    EXPECT_EQ(VSSPipe::Laufzeitordner(), "");
    unsetenv("XDG_RUNTIME_DIR");
}

// --- the agent's requests, in process ------------------------------------------------------

namespace {

// A provider whose steps answer what the test sets.
class StepProvider : public SnapshotProvider {
  public:
    int32_t aufnehmen = 0, erstellen = 0;
    std::string pfad = "/vol/.tolvane-snapshots/s1";
    int freigaben = 0;
    // Set by a successful SnapshotErstellen and cleared by SnapshotFreigeben. freigaben counts
    // release calls even when nothing is held, so a test can tell a release from none at all.
    bool held = false;
    int32_t VolumeAufnehmen(const std::string&) override { return aufnehmen; }
    int32_t SnapshotErstellen(const std::string&, std::string& p) override {
        if (erstellen == 0) {
            p = pfad;
            held = true;
        }
        return erstellen;
    }
    std::string SnapshotFreigeben() override {
        ++freigaben;
        held = false;
        return "";
    }
};

// The agent owns the provider; the raw pointer only sets answers and reads counters, and is good
// for as long as the agent lives. The streams are declared before the agent, which is handed
// konsole and the address of log, so they are built first and destroyed last.
struct AgentFixture {
    StepProvider* provider = new StepProvider;
    std::ostringstream konsole, log;
    ShadowAgent agent{std::unique_ptr<SnapshotProvider>(provider), konsole, &log};

    VSSPipe::SnapshotReply Start(const std::string& volume = "/vol") {
        // Starts as true so that the check proves Anfrage itself writes false: a start request
        // must not end the agent.
        bool ende = true;
        const std::string reply = agent.Anfrage("start drive " + volume, ende);
        EXPECT_FALSE(ende);
        return VSSPipe::DecodeReply(reply);
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::string s = log.str();
        // Splits at CR LF and drops whatever follows the last one. "\r\nStart\r\n" gives an empty
        // line and then "Start", so index 0 in the tests is that empty line.
        for (size_t at = 0, e; (e = s.find("\r\n", at)) != std::string::npos; at = e + 2)
            lines.push_back(s.substr(at, e - at));
        return lines;
    }
};

} // namespace

TEST(ShadowAgentTest, SuccessAnswersThePathAndLogsEachStep) {
    AgentFixture f;
    const auto r = f.Start();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.text, "/vol/.tolvane-snapshots/s1");
    const auto lines = f.LogLines();
    // Fatal on purpose: the fixed indexes below go up to 21 and would read past the end of a
    // shorter list.
    ASSERT_GE(lines.size(), 22u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Start");
    EXPECT_EQ(lines[2], "new iteration");
    EXPECT_EQ(lines[3], "0 = CreateVssBackupComponents(&BackupComps)");
    EXPECT_EQ(lines[6], "0 = BackupComps->Query");
    EXPECT_EQ(lines[8], "0 = BackupComps->AddToSnapshotSet");
    EXPECT_EQ(lines[9].rfind("SetGUID = ", 0), 0u);
    EXPECT_EQ(lines[10].rfind("SnapGUID = ", 0), 0u);
    EXPECT_EQ(lines[14], "0 = BackupComps->DoSnapshotSet");
    EXPECT_EQ(lines[18], lines[9]); // the same ids after reading the properties
    EXPECT_EQ(lines[19], lines[10]);
    EXPECT_EQ(lines[21], "0 = VssFreeSnapshotProperties");
    // GUID fields are lower-case hex without leading zeros.
    for (const std::string& l : {lines[9], lines[10]})
        for (char c : l.substr(l.find('=') + 2))
            EXPECT_TRUE(c == '-' || (std::isxdigit(c) && !std::isupper(c))) << l;
}

TEST(ShadowAgentTest, FailingStepsAnswerTheirStatusAndText) {
    // Each row makes one provider step fail. The same status is expected in two forms, signed
    // decimal in the reply and unsigned hex in the log, so -2147212532 stands beside 8004230c.
    struct Case {
        int32_t aufnehmen, erstellen;
        std::string text, logLine;
        int freigaben;
    };
    const Case cases[] = {
        {0, VSSCodes::VSS_E_SNAPSHOT_SET_IN_PROGRESS, "Error -2147212522 = BackupComps->DoSnapshotSet",
         "80042316 = BackupComps->DoSnapshotSet", 0},
        {VSSCodes::VSS_E_VOLUME_NOT_SUPPORTED, 0, "Error -2147212532 = BackupComps->AddToSnapshotSet",
         "8004230c = BackupComps->AddToSnapshotSet", 1}, // the object is given up at once
    };
    for (const auto& c : cases) {
        AgentFixture f;
        f.provider->aufnehmen = c.aufnehmen;
        f.provider->erstellen = c.erstellen;
        const auto r = f.Start();
        EXPECT_EQ(r.status, c.aufnehmen ? c.aufnehmen : c.erstellen);
        EXPECT_EQ(r.text, c.text);
        const auto lines = f.LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << f.log.str();
        // A failed creation leaves nothing to give up, so the count stays 0; a refused volume
        // counts one release although no snapshot was made.
        EXPECT_EQ(f.provider->freigaben, c.freigaben);
        EXPECT_EQ(f.log.str().find("Error"), std::string::npos); // error texts stay out of the log
    }
}

TEST(ShadowAgentTest, APathTheReplyCannotCarryWholeIsRefusedAndReleased) {
    const struct {
        std::string pfad;
        int win32;
    } cases[] = {
        {"/" + std::string(260, 'p'), 206}, // more than 254 UTF-16 units
        {"/vol\xC0@/s1", 123},              // bytes that are no UTF-8 would reach the client changed
        {"/vol\xED\xA0\x80/s1", 123},       // an encoded surrogate
    };
    for (const auto& c : cases) {
        AgentFixture f;
        f.provider->pfad = c.pfad;
        const auto r = f.Start();
        EXPECT_EQ(r.status, VSSCodes::FromWin32(c.win32));
        EXPECT_EQ(r.text, "Error " + std::to_string(VSSCodes::FromWin32(c.win32)) +
                              " = BackupComps->GetSnapshotProperties");
        // The provider did make the snapshot before its path was refused. The client never learns
        // that path, so unless the agent releases it here the snapshot would stay behind.
        EXPECT_FALSE(f.provider->held);
    }
}

// Each byte that cannot belong to a valid character becomes one U+FFFD of its own, so E0 80 AF
// gives three. Turning the overlong C0 80 into a real NUL would cut the text short, as a reply is
// read up to its first NUL.
TEST(VSSPipeTest, BytesThatAreNoUtf8BecomeReplacementCharactersNeverNul) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"a\xC0@b", u"a\uFFFD@b"},              // a bad continuation byte is kept as itself
        {"\xC0\x80", u"\uFFFD\uFFFD"},          // overlong NUL
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"}, // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xF7\xBF\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE2\x9C", u"\uFFFD\uFFFD"},          // cut short
        {"Grüße \xF0\x9F\x98\x80", u"Grüße \U0001F600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VSSPipe::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(ShadowAgentTest, FreevssReleasesAndEndsAlsoWithoutSnapshot) {
    AgentFixture f;
    bool ende = false;
    EXPECT_EQ(f.agent.Anfrage("freevss", ende), "1");
    EXPECT_TRUE(ende);
    EXPECT_EQ(f.provider->freigaben, 0);

    AgentFixture g;
    g.Start();
    g.Start(); // a second request gives up the first snapshot
    EXPECT_EQ(g.provider->freigaben, 1);
    const auto lines = g.LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "new iteration"), 2);
    EXPECT_EQ(g.agent.Anfrage("freevss", ende), "1");
    EXPECT_FALSE(g.provider->held);
    // ende is still true from the freevss call, so the check below shows that an unknown request
    // answers nothing and also sets it back to false.
    EXPECT_EQ(g.agent.Anfrage("something else", ende), "");
    EXPECT_FALSE(ende);
}

TEST(SnapshotProviderTest, CopyingProviderMakesAReadOnlyCopyAndRemovesIt) {
    TempDir vol;
    WriteFile(vol / "a.txt", "A");
    WriteFile(vol / "sub/b.txt", "B");
    // Leads out of the volume: following it would put a foreign file's content into the snapshot.
    ASSERT_EQ(::symlink("/etc/passwd", (vol / "link").c_str()), 0);
    auto p = KopierProvider();
    EXPECT_EQ(p->VolumeAufnehmen(vol / "missing"), VSSCodes::VSS_E_OBJECT_NOT_FOUND);
    EXPECT_EQ(p->VolumeAufnehmen("relative"), VSSCodes::VSS_E_OBJECT_NOT_FOUND);
    ASSERT_EQ(p->VolumeAufnehmen(vol.path()), 0);
    std::string pfad;
    ASSERT_EQ(p->SnapshotErstellen(vol.path(), pfad), 0);
    EXPECT_EQ(pfad.rfind(vol / ".tolvane-snapshots/", 0), 0u);
    EXPECT_EQ(ReadFile(pfad + "/sub/b.txt"), "B");
    struct stat st {};
    ASSERT_EQ(::lstat((pfad + "/link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)); // copied as a link, not followed
    ASSERT_EQ(::stat((pfad + "/a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    // A second snapshot leaves the area (and the first snapshot) out of the copy.
    auto q = KopierProvider();
    std::string pfad2;
    // Made while the first snapshot still exists. If the area were copied too, each new snapshot
    // would contain the older ones.
    ASSERT_EQ(q->SnapshotErstellen(vol.path(), pfad2), 0);
    EXPECT_FALSE(Exists(pfad2 + "/.tolvane-snapshots"));
    EXPECT_EQ(q->SnapshotFreigeben(), "");
    EXPECT_EQ(p->SnapshotFreigeben(), "");
    EXPECT_FALSE(Exists(pfad));
    EXPECT_FALSE(Exists(vol / ".tolvane-snapshots"));
    EXPECT_EQ(ReadFile(vol / "a.txt"), "A");
}

TEST(SnapshotProviderTest, BtrfsProviderRefusesOtherVolumes) {
    TempDir vol; // the test folder is no btrfs subvolume root
    auto p = BtrfsProvider();
    EXPECT_EQ(p->VolumeAufnehmen(vol.path()), VSSCodes::VSS_E_VOLUME_NOT_SUPPORTED);
    EXPECT_EQ(p->VolumeAufnehmen(vol / "missing"), VSSCodes::VSS_E_OBJECT_NOT_FOUND);
    EXPECT_EQ(p->SnapshotFreigeben(), "");
}

// --- the real program over its socket --------------------------------------------------------

namespace {

// Gives each test its own folders: run_ holds the socket, work_ gets Message.log and the console
// output, vol_ is the volume. pid_ is the agent that TearDown ends; a test that has waited for the
// exit sets it to -1, because the number may by then belong to another process.
class AgentProcessTest : public ::testing::Test {
  protected:
    TempDir run_, work_, vol_;
    pid_t pid_ = -1;

    void SetUp() override { setenv("XDG_RUNTIME_DIR", run_.path().c_str(), 1); }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        unsetenv("XDG_RUNTIME_DIR");
    }

    pid_t Spawn(const char* provider) {
        // The child receives the environment as it is at the spawn, so the variable can be removed
        // again right afterwards.
        setenv("TOLVANE_SNAPSHOT_PROVIDER", provider, 1);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child changes to work_ before it runs, so files it writes under relative names, such
        // as Message.log, land there. O_TRUNC empties console.txt at each spawn.
        posix_spawn_file_actions_addchdir_np(&fa, work_.path().c_str());
        posix_spawn_file_actions_addopen(&fa, 1, (work_ / "console.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string exe = testsupport::Programmordner() + "/shadow64", arg = "0";
        char* argv[] = {exe.data(), arg.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        unsetenv("TOLVANE_SNAPSHOT_PROVIDER");
        return pid;
    }

    int Connect() {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string path = run_ / "tolvane/VSSPipe";
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        // 500 tries 10 ms apart give a fresh agent about 5 seconds to listen. Each try takes a new
        // socket, because POSIX leaves the state of one whose connect failed unspecified. The
        // caller owns the returned descriptor.
        for (int i = 0; i < 500; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
            ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "agent not listening";
        return -1;
    }

    // One transaction; the reply until the agent closes (or 5 s).
    std::string Send(const std::string& request) {
        // The agent may hang up on an overlong request, so the send must not raise SIGPIPE.
        // Shutting down the write side marks the request's end while the reply can still arrive.
        const int fd = Connect();
        if (fd < 0) return "";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        std::string reply;
        char buf[1024];
        pollfd p{fd, POLLIN, 0};
        // The 5 seconds apply to each wait, not to the whole reply. A timeout ends the loop as the
        // agent's close does, and the caller gets whatever has arrived, possibly nothing.
        while (::poll(&p, 1, 5000) > 0) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            reply.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        return reply;
    }

    // Polls so that a hanging agent fails the test after about 5 seconds in place of blocking it.
    // Returns the exit code, -1 if a signal ended the process and -2 if it is still running.
    // Success also reaps the process, so its pid must not be used again.
    int WaitExit(pid_t pid) {
        int st = 0;
        for (int i = 0; i < 500; ++i) {
            if (::waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -2;
    }
};

} // namespace

TEST_F(AgentProcessTest, RoundTripSurvivesBadClientsAndEndsWithZero) {
    WriteFile(vol_ / "docs/brief.txt", "Inhalt");
    pid_ = Spawn("copy");

    // A client that connects and closes without a word, one that sends a full 1024-byte message
    // without NUL and one that sends too much: the agent goes on serving.
    ::close(Connect());
    EXPECT_EQ(Send(std::string(VSSPipe::kMaxMessage, 'x')), "");
    EXPECT_EQ(Send(std::string(VSSPipe::kMaxMessage + 10, 'y')), "");

    // A proper answer here shows that none of the three clients above ended the agent or left it
    // stuck.
    const auto r = VSSPipe::DecodeReply(Send(VSSPipe::StartAnfrage(vol_.path())));
    ASSERT_EQ(r.status, 0) << r.text;
    EXPECT_EQ(r.text.rfind(vol_ / ".tolvane-snapshots/", 0), 0u);
    EXPECT_EQ(ReadFile(r.text + "/docs/brief.txt"), "Inhalt");

    EXPECT_EQ(Send(VSSPipe::FreigabeAnfrage()), "1");
    EXPECT_EQ(WaitExit(pid_), 0);
    pid_ = -1;
    EXPECT_FALSE(Exists(r.text));
    EXPECT_FALSE(Exists(run_ / "tolvane/VSSPipe"));

    const std::string log = ReadFile(work_ / "Message.log");
    EXPECT_NE(log.find("\r\nStart\r\nnew iteration\r\n0 = CreateVssBackupComponents(&BackupComps)\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("0 = VssFreeSnapshotProperties\r\n"), std::string::npos);
    const std::string console = ReadFile(work_ / "console.txt");
    // Checks only that each line is present, not its order or count.
    for (const char* line :
         {"\nCreateNamedPipe() was successful.", "\nWaiting for client connection...",
          "\nConnectNamedPipe() was successful.", "\nError occurred while reading from the client: 109",
          "\nError occurred while reading from the client: 234",
          "\nClient sent the following message: freevss"})
        EXPECT_NE(console.find(line), std::string::npos) << line << "\n" << console;
}

TEST_F(AgentProcessTest, BtrfsProviderAnswersTheErrorReplyOnOtherVolumes) {
    pid_ = Spawn("btrfs");
    // A refused volume is an ordinary answer: the same process still takes the freevss below and
    // exits with 0.
    const auto r = VSSPipe::DecodeReply(Send(VSSPipe::StartAnfrage(vol_.path())));
    EXPECT_EQ(r.status, VSSCodes::VSS_E_VOLUME_NOT_SUPPORTED);
    EXPECT_EQ(r.text, "Error -2147212532 = BackupComps->AddToSnapshotSet");
    EXPECT_EQ(Send(VSSPipe::FreigabeAnfrage()), "1");
    EXPECT_EQ(WaitExit(pid_), 0);
    pid_ = -1;
}

TEST_F(AgentProcessTest, ExitsWithOneWhenThePipeCannotBeMade) {
    // The pipe is taken by a live agent.
    pid_ = Spawn("copy");
    ::close(Connect());
    // Kept out of pid_, which must go on naming the first agent for TearDown. The Connect above
    // made sure that the first one was already listening, so this one is certain to come second.
    const pid_t second = Spawn("copy");
    EXPECT_EQ(WaitExit(second), 1);
    EXPECT_NE(ReadFile(work_ / "console.txt").find("Error occurred while creating the pipe: 183"),
              std::string::npos);
    EXPECT_EQ(Send(VSSPipe::FreigabeAnfrage()), "1"); // the first one still serves
    EXPECT_EQ(WaitExit(pid_), 0);
    pid_ = -1;

    // The runtime folder is not a folder.
    ::unlink((run_ / "tolvane/VSSPipe.lock").c_str());
    ::rmdir((run_ / "tolvane").c_str());
    // The lock file outlives the first agent and rmdir needs an empty folder, so both had to go
    // before a plain file could take the folder's name.
    WriteFile(run_ / "tolvane", "");
    EXPECT_EQ(WaitExit(Spawn("copy")), 1);
}

TEST_F(AgentProcessTest, ALeftOverSocketIsReplaced) {
    // A socket file nobody listens on any more, as a killed agent leaves it.
    pid_ = Spawn("copy");
    ::close(Connect());
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ASSERT_TRUE(Exists(run_ / "tolvane/VSSPipe"));
    pid_ = Spawn("copy");
    // Connections to the dead socket are refused, so Connect keeps trying until the new agent has
    // put its own in place.
    EXPECT_EQ(Send(VSSPipe::FreigabeAnfrage()), "1");
    EXPECT_EQ(WaitExit(pid_), 0);
    pid_ = -1;
}

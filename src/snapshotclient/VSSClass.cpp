/*
 * Starts the snapshot agent as a child process, asks it over its socket for a snapshot, and swaps
 * the caller's volume path for the path of that snapshot. CopyVSS starts the agent and repeats the
 * request until it is answered or an error is final. The agent stays alive to hold the snapshot,
 * also after a failed request, until ReleaseVSS or the destructor ends it. pid_ ties the steps
 * together: above 0 it means a child of this instance is still to be released and reaped.
 */
#include "snapshotclient/VSSClass.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/Programmlog.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_System.h"
#include "snapshot_agent/VSSPipe.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace api = z_API_Helper_Functions;

namespace {

using Clock = std::chrono::steady_clock;

bool Abbruch() {
    return Ctx().Vorgangsstatus.load() >= 2;
}

// Never negative, as poll takes a negative wait as endless; callers read 0 as time expired.
int RestMs(Clock::time_point ende) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ende - Clock::now()).count();
    return ms < 0 ? 0 : static_cast<int>(ms);
}

// Closes the socket on every return path of Transaktion. A copy would close the same descriptor
// twice, so keep it a local object.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

VSSClass::VSSClass(VSSAgentOptionen optionen) : o_(std::move(optionen)) {
    // The order matters: the working folder falls back to the agent folder, which must have its
    // own default by then. A uid of -1 means not set.
    if (o_.Agentordner.empty()) o_.Agentordner = modMainAll::ProgrammBibliotheksordner();
    if (o_.Arbeitsordner.empty()) o_.Arbeitsordner = o_.Agentordner;
    if (o_.AgentUid == static_cast<uid_t>(-1)) o_.AgentUid = ::geteuid();
}

VSSClass::~VSSClass() {
    if (pid_ > 0) ReleaseVSS();
}

bool VSSClass::Is64BitSystem() {
    return sizeof(void*) == 8;
}

std::string VSSClass::Agentdatei(bool is64, int major, int minor) {
    // The version counts only when is64 is false: 5.1 gives shadowxp, and the 0, 0 that
    // AgentStarten passes gives shadow2k.
    if (is64) return "shadow64";
    if (major == 5 && minor == 1) return "shadowxp";
    return "shadow2k";
}

void VSSClass::Warten(int ms) const {
    // A stop or cancel ends the pause early; the attempts go on.
    const auto ende = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < ende && !Abbruch())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(20, ms)));
}

long VSSClass::AgentStarten() {
    const std::string datei = o_.Agentordner + "/" + Agentdatei(Is64BitSystem(), 0, 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // No console: the agent's output goes nowhere, and it inherits none of our descriptors.
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    // The agent writes its Message.log into its working folder, so this decides where the log
    // lands.
    posix_spawn_file_actions_addchdir_np(&fa, o_.Arbeitsordner.c_str());
    std::string arg0 = datei, arg1 = "0";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = -1;
    // The environment is handed on so that the agent works out the same runtime folder, and thus
    // the same socket, as SocketPfad does here. posix_spawn returns its error number instead of
    // setting errno.
    const int rc = ::posix_spawn(&pid, datei.c_str(), &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return api::WinErrorFromErrno(rc);
    pid_ = pid;
    exitCode_ = -1;
    return 0;
}

// One request on one connection. The second member of the result marks an error as final: CopyVSS
// tries again after the others.
VSSClass::Ergebnis VSSClass::Transaktion(const std::string& request, std::string& reply, int verbindenMs,
                                         int antwortMs, bool abbrechbar) const {
    reply.clear();
    const std::string pfad = VSSPipe::SocketPfad();
    if (pfad.empty()) return {api::WinErrorFromErrno(errno ? errno : EACCES), true};
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The terminating NUL must fit too; with the 108 bytes Linux has here, a path may be 107 bytes
    // long.
    if (pfad.size() >= sizeof addr.sun_path) return {api::ERROR_FILENAME_EXCED_RANGE, true};
    std::memcpy(addr.sun_path, pfad.c_str(), pfad.size() + 1);

    Fd s;
    s.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s.fd < 0) return {api::WinErrorFromErrno(errno)};
    // Connect, waiting a while when the agent's queue is full.
    const auto verbindenEnde = Clock::now() + std::chrono::milliseconds(verbindenMs);
    for (;;) {
        if (::connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
        // No socket yet, or nobody listening on it: not final, because an agent just started may
        // still be setting it up.
        if (errno == ENOENT || errno == ECONNREFUSED) return {api::ERROR_FILE_NOT_FOUND};
        if (errno != EAGAIN && errno != EINTR) return {api::WinErrorFromErrno(errno)};
        if (RestMs(verbindenEnde) == 0) return {api::ERROR_SEM_TIMEOUT};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Only an agent of our own user may answer.
    uid_t peer = 0;
    if (!VSSPipe::PeerUid(s.fd, peer) || peer != o_.AgentUid) return {api::ERROR_ACCESS_DENIED, true};
    // MSG_NOSIGNAL turns a connection the agent has already closed into an error; otherwise
    // SIGPIPE could end the program.
    if (::send(s.fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return {api::WinErrorFromErrno(errno)};
    ::shutdown(s.fd, SHUT_WR);

    const auto antwortEnde = Clock::now() + std::chrono::milliseconds(antwortMs);
    char buf[VSSPipe::kClientReply];
    for (;;) {
        if (abbrechbar && Abbruch()) return {api::ERROR_OPERATION_ABORTED, true};
        const int rest = RestMs(antwortEnde);
        // Final, unlike the timeout while connecting: the request is already sent, and a repeat
        // would send it a second time.
        if (rest == 0) return {api::ERROR_SEM_TIMEOUT, true};
        pollfd p{s.fd, POLLIN, 0};
        // Waits at most 50 ms at a time, so that a stop is noticed soon even while the agent stays
        // silent.
        const int r = ::poll(&p, 1, std::min(rest, 50));
        if (r < 0 && errno != EINTR) return {api::WinErrorFromErrno(errno)};
        if (r <= 0) continue;
        // Asks only for the room left up to kClientReply. The break below keeps that above 0,
        // since a recv of 0 bytes would look like the end of the reply.
        const ssize_t n = ::recv(s.fd, buf, VSSPipe::kClientReply - reply.size(), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return {api::WinErrorFromErrno(errno)};
        if (n == 0) break;
        reply.append(buf, static_cast<size_t>(n));
        if (reply.size() >= VSSPipe::kClientReply) break;
    }
    // The agent closed without answering; CopyVSS may try again.
    if (reply.empty()) return {api::ERROR_BROKEN_PIPE};
    return {};
}

bool VSSClass::PfadImSnapshotBereich(const std::string& volume, const std::string& pfad) const {
    // The answer must name a real folder one level below the volume's snapshot area; links and
    // ".." cannot lead out of it.
    char* bereich = ::realpath(VSSPipe::SnapshotBereichFuer(volume).c_str(), nullptr);
    char* ziel = pfad.empty() || pfad[0] != '/' ? nullptr : ::realpath(pfad.c_str(), nullptr);
    bool ok = false;
    if (bereich && ziel) {
        const std::string b = bereich, z = ziel;
        const std::string name = pfad.substr(pfad.find_last_of('/') + 1);
        struct stat st {};
        // With the area /data/.tolvane-snapshots, the answer /data/.tolvane-snapshots/s1 passes. A
        // deeper folder, a trailing slash or a link s1 that leads elsewhere fails the comparison,
        // and lstat rejects a link that the comparison lets through.
        ok = z == b + "/" + name && name != "." && name != ".." && !name.empty() &&
             ::lstat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    std::free(bereich);
    std::free(ziel);
    return ok;
}

// `path` goes in as the volume and comes out as the snapshot's path; where an error is reported it
// keeps its old value and `errorText` says which step failed.
int32_t VSSClass::CopyVSS(std::string& path, std::string& errorText) {
    int32_t status = 0;
    try {
        if (z_System::IsWin2000()) {
            errorText = "OS not supported";
            return -99;
        }
        if (const long e = AgentStarten()) {
            errorText = "ShellExecute error";
            return static_cast<int32_t>(e);
        }
        const std::string request = VSSPipe::StartAnfrage(path);
        std::string reply;
        Ergebnis erg;
        for (int i = 0; i < o_.Versuche; ++i) {
            // Pauses before the first attempt too, which gives the new agent time to open its
            // socket.
            Warten(o_.VersuchPauseMs);
            erg = Transaktion(request, reply, o_.VerbindenMs, o_.AntwortMs, true);
            if (erg.fehler == 0 || erg.endgueltig) break;
        }
        // Without any attempt `erg` would still say success with an empty reply, which DecodeReply
        // reads as status 0.
        if (o_.Versuche <= 0) erg.fehler = api::ERROR_FILE_NOT_FOUND;
        if (erg.fehler != 0) {
            errorText = "CallNamedPipe Error";
            return static_cast<int32_t>(erg.fehler);
        }
        const VSSPipe::SnapshotReply r = VSSPipe::DecodeReply(reply);
        if (r.status != 0) {
            errorText = r.text;
            return r.status;
        }
        if (!PfadImSnapshotBereich(path, r.text)) {
            errorText = "CallNamedPipe Error";
            return api::ERROR_ACCESS_DENIED;
        }
        path = r.text;
        return 0;
    } catch (const std::exception& e) {
        modMain::FehlerReport("CopyVSS", "VSSClass", e, {path, std::to_string(status)});
        return status;
    }
}

void VSSClass::ReleaseVSS() {
    // Only an agent this instance started is asked to end: another program's agent on the same
    // pipe keeps its snapshot.
    if (pid_ <= 0) return;
    std::string reply;
    // Not cancellable: the release must reach the agent also after a stop.
    const Ergebnis erg = Transaktion(VSSPipe::FreigabeAnfrage(), reply, o_.VerbindenMs, o_.FreigabeMs, false);
    // After an answered release the agent gets time to end by itself; otherwise a single look is
    // taken before it is signalled.
    AgentBeenden(erg.fehler == 0 ? o_.FreigabeMs : 0);
}

void VSSClass::AgentBeenden(int wartenMs) {
    if (pid_ <= 0) return;
    auto warte = [&](int ms) {
        const auto ende = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            int st = 0;
            const pid_t r = ::waitpid(pid_, &st, WNOHANG);
            // ECHILD means the child was already reaped elsewhere, so it is gone but its exit code
            // is unknown (-1).
            if (r == pid_ || (r < 0 && errno == ECHILD)) {
                exitCode_ = r == pid_ && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
                // Once reaped, the number may belong to another process, so it is forgotten at
                // once.
                pid_ = -1;
                return true;
            }
            if (RestMs(ende) == 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    // An agent that does not end after the release (one that never answered) is asked to end,
    // which releases its snapshot, and is killed when it does not.
    if (warte(wartenMs)) return;
    ::kill(pid_, SIGTERM);
    // The return is essential: after a successful wait pid_ is -1, and kill(-1, SIGKILL) would hit
    // every process this user may signal.
    if (warte(2000)) return;
    ::kill(pid_, SIGKILL);
    // Reaps the killed agent so that no zombie is left.
    warte(2000);
}

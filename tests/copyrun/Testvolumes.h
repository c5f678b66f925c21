#pragma once
// Real volumes for the copy-run suites, started by the tests and taken away at their end (also
// when a test fails): exFAT through FUSE on a loop image, and an SFTP server on 127.0.0.1 (sshd
// with keys of its own, on a free high port) mounted through sshfs. Each is inactive, with the
// reason, where the machine refuses it.
#include "TestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testvolumes {

inline bool Befehl(const std::string& befehl) {
    return std::system((befehl + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool Eingehaengt(const std::string& punkt) {
    FILE* f = std::fopen("/proc/self/mounts", "r");
    if (!f) return false;
    char zeile[4096];
    bool da = false;
    while (!da && std::fgets(zeile, sizeof zeile, f)) {
        char quelle[2048], ziel[2048];
        da = std::sscanf(zeile, "%2047s %2047s", quelle, ziel) == 2 && punkt == ziel;
    }
    std::fclose(f);
    return da;
}

// An exFAT image mounted through FUSE on a loop device.
struct ExfatVolume {
    std::string bild, punkt, geraet;
    bool aktiv = false;
    explicit ExfatVolume(const std::string& ordner) : bild(ordner + "/exfat.img"), punkt(ordner + "/exfat") {
        testsupport::MakeDirs(punkt);
        if (!Befehl("truncate -s 16M '" + bild + "' && mkfs.exfat '" + bild + "'")) return;
        if (FILE* p = ::popen(("losetup -f --show '" + bild + "' 2>/dev/null").c_str(), "r")) {
            char zeile[256] = {};
            if (std::fgets(zeile, sizeof zeile, p)) geraet = zeile;
            ::pclose(p);
        }
        while (!geraet.empty() && (geraet.back() == '\n' || geraet.back() == ' ')) geraet.pop_back();
        if (geraet.empty()) return;
        aktiv = Befehl("mount.exfat-fuse '" + geraet + "' '" + punkt + "'");
    }
    void Aushaengen() {
        if (aktiv) ::umount2(punkt.c_str(), MNT_DETACH);
        aktiv = false;
    }
    ~ExfatVolume() {
        Aushaengen();
        if (!geraet.empty()) (void)Befehl("losetup -d '" + geraet + "'");
    }
};

// A FAT image (two-second dates) mounted through a loop device.
struct FatVolume {
    std::string bild, punkt;
    bool aktiv = false;
    explicit FatVolume(const std::string& ordner) : bild(ordner + "/fat.img"), punkt(ordner + "/fat") {
        testsupport::MakeDirs(punkt);
        aktiv = Befehl("truncate -s 16M '" + bild + "' && mkfs.vfat '" + bild + "'") &&
                Befehl("mount -o loop -t vfat '" + bild + "' '" + punkt + "'");
    }
    void Aushaengen() {
        if (aktiv) ::umount2(punkt.c_str(), MNT_DETACH);
        aktiv = false;
    }
    ~FatVolume() { Aushaengen(); }
};

// A folder of this machine served by an sshd on 127.0.0.1 and mounted through sshfs.
struct SshfsVolume {
    std::string ordner, entfernt, punkt, grund;
    pid_t sshd = -1;
    bool aktiv = false;

    explicit SshfsVolume(const std::string& basis)
        : ordner(basis + "/ssh"), entfernt(basis + "/ssh/entfernt"), punkt(basis + "/ssh/punkt") {
        testsupport::MakeDirs(entfernt);
        testsupport::MakeDirs(punkt);
        if (::access("/usr/sbin/sshd", X_OK) != 0 || ::access("/usr/bin/sshfs", X_OK) != 0) {
            grund = "needs openssh-server and sshfs";
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            grund = "needs /dev/fuse";
            return;
        }
        const std::string schluessel = ordner + "/schluessel", wirt = ordner + "/wirt";
        if (!Befehl("ssh-keygen -q -t ed25519 -N '' -f '" + wirt + "'") ||
            !Befehl("ssh-keygen -q -t ed25519 -N '' -f '" + schluessel + "'") ||
            !Befehl("cp '" + schluessel + ".pub' '" + ordner + "/authorized_keys'")) {
            grund = "ssh-keygen failed";
            return;
        }
        const int port = FreierPort();
        if (port <= 0) {
            grund = "no free port on 127.0.0.1";
            return;
        }
        testsupport::WriteFile(ordner + "/sshd_config",
                               "ListenAddress 127.0.0.1\nPort " + std::to_string(port) + "\nHostKey " + wirt +
                                   "\nAuthorizedKeysFile " + ordner +
                                   "/authorized_keys\nPasswordAuthentication no\nKbdInteractiveAuthentication "
                                   "no\nUsePAM no\nStrictModes no\nPermitRootLogin prohibit-password\nPidFile "
                                   "none\nSubsystem sftp internal-sftp\nLogLevel QUIET\n");
        (void)::mkdir("/run/sshd", 0755);
        const std::string konfig = ordner + "/sshd_config";
        std::vector<std::string> argumente{"/usr/sbin/sshd", "-D", "-e", "-f", konfig};
        std::vector<char*> argv;
        for (auto& a : argumente) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const int e = ::posix_spawn(&sshd, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (e != 0) {
            sshd = -1;
            grund = "sshd cannot be started";
            return;
        }
        if (!Erreichbar(port)) {
            grund = "sshd does not listen on 127.0.0.1";
            return;
        }
        const std::string befehl = "sshfs -p " + std::to_string(port) + " -o IdentityFile='" + schluessel +
                                   "' -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes "
                                   "-o LogLevel=ERROR -o ConnectTimeout=5 '" +
                                   std::string(::getenv("USER") ? ::getenv("USER") : "root") + "@127.0.0.1:" + entfernt +
                                   "' '" + punkt + "'";
        aktiv = Befehl("timeout 10 " + befehl) && Eingehaengt(punkt);
        if (!aktiv) grund = "sshfs cannot mount (FUSE refused?)";
    }

    void Aushaengen() {
        if (aktiv || Eingehaengt(punkt)) (void)Befehl("fusermount -u -z '" + punkt + "'");
        aktiv = false;
    }

    ~SshfsVolume() {
        Aushaengen();
        if (sshd > 0) {
            ::kill(sshd, SIGTERM);
            int status = 0;
            for (int i = 0; i < 100 && ::waitpid(sshd, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (::waitpid(sshd, &status, WNOHANG) == 0) {
                ::kill(sshd, SIGKILL);
                ::waitpid(sshd, &status, 0);
            }
        }
    }

    static int FreierPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        int port = -1;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        return port;
    }

    // Tried for at most three seconds.
    static bool Erreichbar(int port) {
        for (int i = 0; i < 150; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool ok = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            if (s >= 0) ::close(s);
            if (ok) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

} // namespace testvolumes

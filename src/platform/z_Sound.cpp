#include "platform/z_Sound.h"

#include "platform/Austauschbar.h"
#include "platform/modProcess.h"

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace z_Sound {
namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Plays through pw-play, paplay or aplay, whichever is there.
class ExternalPlayer : public SoundPlayer {
  public:
    bool Available() override { return !Player().empty() && ServerRunning(); }

    void Play(const std::string& file, bool wait) override {
        Stop();
        const std::string player = Player();
        if (player.empty()) return;
        std::vector<std::string> args{player, file};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return;
        if (wait) {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            return;
        }
        std::lock_guard lock(mutex_);
        playing_ = pid;
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }

    void Stop() override {
        std::lock_guard lock(mutex_);
        if (playing_ > 0) kill(playing_, SIGTERM); // reaped by its waiting thread
        playing_ = -1;
    }

  private:
    static std::string Player() {
        for (const char* p : {"pw-play", "paplay", "aplay"})
            if (modProcess::ProgramAvailable(p)) return p;
        return "";
    }
    static bool ServerRunning() {
        const char* rt = std::getenv("XDG_RUNTIME_DIR");
        const std::string dir = rt && *rt ? rt : "";
        if (std::getenv("PULSE_SERVER")) return true;
        if (!dir.empty() && (Exists(dir + "/pipewire-0") || Exists(dir + "/pulse/native"))) return true;
        return Exists("/dev/snd") && modProcess::ProgramAvailable("aplay");
    }
    std::mutex mutex_;
    pid_t playing_ = -1;
};

Austauschbar<SoundPlayer> g_player{&Herstellen<ExternalPlayer, SoundPlayer>};

std::shared_ptr<SoundPlayer> Player() {
    return g_player.Holen();
}

} // namespace

void SetSoundPlayer(std::shared_ptr<SoundPlayer> player) {
    g_player.Setzen(std::move(player));
}

std::string DefaultSound() {
    for (const char* f :
         {"/usr/share/sounds/freedesktop/stereo/bell.oga", "/usr/share/sounds/alsa/Front_Center.wav"})
        if (Exists(f)) return f;
    return "";
}

void PlayWaveSound(const std::string& file, bool wait) {
    auto player = Player();
    if (!player->Available()) return;
    std::string chosen = file;
    if (chosen.empty() || access(chosen.c_str(), R_OK) != 0) chosen = DefaultSound();
    if (chosen.empty()) return;
    player->Play(chosen, wait);
}

void SoundStoppen() {
    Player()->Stop();
}

} // namespace z_Sound

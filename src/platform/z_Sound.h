#pragma once
// Sounds: WAV files played through an external player. A new sound replaces the one playing;
// without an audio server nothing is played. Tests set a fake player.
#include <memory>
#include <string>

namespace z_Sound {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // True when sound can be heard (an audio server or device and a player exist).
    virtual bool Available() = 0;
    // Plays the file, stopping what plays; with `wait` returns when it has ended.
    virtual void Play(const std::string& file, bool wait) = 0;
    virtual void Stop() = 0;
};
// nullptr restores the real player.
void SetSoundPlayer(std::shared_ptr<SoundPlayer> player);

// The sound played for a missing or unplayable file ("" when the system has none).
std::string DefaultSound();

// Plays `file` when sound can be heard; asynchronous unless `wait`. A missing or unreadable file
// plays the default sound.
void PlayWaveSound(const std::string& file, bool wait = false);
void SoundStoppen();

} // namespace z_Sound

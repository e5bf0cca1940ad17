#pragma once
// Alarm sounds through libcanberra (freedesktop sound events): an alias is
// played as the sound event of that name, falling back to the desktop's
// "bell" like a Windows scheme's default sound; a beep is a generated tone
// of that frequency played from a small WAV file (ToneFile.h). Without a sound server or
// a playback device (or once a play finds none) the sink is silent, says so
// once in the log (category korvane.sound), and a beep still takes its whole
// duration; the sound library is then never asked again, so it writes no
// error lines of its own.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/sound/SoundSink.h"

struct ca_context;

namespace platform {
inline namespace sound {

class CanberraSoundSink : public SoundSink {
 public:
  // `outputExists` tells whether any sound can reach a speaker here (by
  // default SoundOutputExists()).
  explicit CanberraSoundSink(std::string applicationName, std::function<bool()> outputExists = {});
  ~CanberraSoundSink() override;
  CanberraSoundSink(const CanberraSoundSink&) = delete;
  CanberraSoundSink& operator=(const CanberraSoundSink&) = delete;

  int playAlias(const std::string& alias) override;
  void beep(unsigned frequency, unsigned durationMs) override;

  // A sound server's socket in the runtime folder, or an ALSA playback
  // device ("pcm...p") among `devices`.
  static bool SoundOutputExists(const std::filesystem::path& devices = "/dev/snd",
                                const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR"));

 private:
  ca_context* context();
  // No sound can play: silent from now on, logged once.
  void GoSilent(const char* why);

  std::mutex lock_;
  std::string applicationName_;
  std::function<bool()> outputExists_;
  ca_context* context_ = nullptr;
  bool unavailable_ = false;
};

}  // namespace sound
}  // namespace platform

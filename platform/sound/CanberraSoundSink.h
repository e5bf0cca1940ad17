#pragma once
// Alarm sounds through libcanberra (freedesktop sound events): an alias is
// played as the sound event of that name, falling back to the desktop's
// "bell" like a Windows scheme's default sound; a beep is a generated tone
// of that frequency played from a small WAV file. Without a sound server the
// sink is silent, and a beep still takes its whole duration.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "platform/sound/SoundSink.h"

struct ca_context;

namespace platform {
inline namespace sound {

class CanberraSoundSink : public SoundSink {
 public:
  explicit CanberraSoundSink(std::string applicationName);
  ~CanberraSoundSink() override;
  CanberraSoundSink(const CanberraSoundSink&) = delete;
  CanberraSoundSink& operator=(const CanberraSoundSink&) = delete;

  int playAlias(const std::string& alias) override;
  void beep(unsigned frequency, unsigned durationMs) override;

  // A mono 16-bit PCM WAV of a sine tone (tests read it back).
  static std::string toneWav(unsigned frequency, unsigned durationMs, unsigned sampleRate = 22050);

 private:
  ca_context* context();
  std::filesystem::path toneFile(unsigned frequency, unsigned durationMs);

  std::mutex lock_;
  std::string applicationName_;
  ca_context* context_ = nullptr;
  bool unavailable_ = false;
  std::map<std::pair<unsigned, unsigned>, std::filesystem::path> tones_;
};

}  // namespace sound
}  // namespace platform

#pragma once
// Alarm sounds through libcanberra (freedesktop sound events): an alias is
// played as the sound event of that name, falling back to the desktop's
// "bell" like a Windows scheme's default sound; a beep is a generated tone
// of that frequency played from a small WAV file (ToneFile.h). Without a sound server the
// sink is silent, and a beep still takes its whole duration.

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

 private:
  ca_context* context();

  std::mutex lock_;
  std::string applicationName_;
  ca_context* context_ = nullptr;
  bool unavailable_ = false;
};

}  // namespace sound
}  // namespace platform

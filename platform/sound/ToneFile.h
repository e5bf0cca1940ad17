#pragma once
// The WAV file of one beep's tone, for a sound server that plays files: made
// in the user's private runtime folder (mode 0700, so no other user can
// block, replace or read it) under a name of this process, and removed when
// the object goes. What a crash leaves there goes with the runtime folder.

#include <filesystem>
#include <string>

namespace platform {
inline namespace sound {

class ToneFile {
 public:
  // Writes the tone; path() is empty when it could not be written.
  ToneFile(unsigned frequency, unsigned durationMs);
  ~ToneFile();
  ToneFile(const ToneFile&) = delete;
  ToneFile& operator=(const ToneFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // A mono 16-bit PCM WAV of a sine tone.
  static std::string toneWav(unsigned frequency, unsigned durationMs, unsigned sampleRate = 22050);

 private:
  std::filesystem::path path_;
};

}  // namespace sound
}  // namespace platform

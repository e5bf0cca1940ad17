#pragma once
// Where alarm sounds go. PlaySound with an alias becomes playAlias (starts
// the sound and returns at once); Beep becomes beep (a tone of that
// frequency; returns when its duration has passed). Programs use the
// libcanberra sink (CanberraSoundSink.h); tests use RecordingSoundSink.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
inline namespace sound {

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // 0 when the sound was started (or there is nothing to play it on), else an errno value.
  virtual int playAlias(const std::string& alias) = 0;
  virtual void beep(unsigned frequency, unsigned durationMs) = 0;
};

// Records every sound. A beep can be held until the test lets it end, so a
// test sees what arrives while a beep sounds.
class RecordingSoundSink : public SoundSink {
 public:
  struct Played {
    std::string alias;       // empty for a beep
    unsigned frequency = 0;  // beeps only
    unsigned durationMs = 0;
    bool operator==(const Played&) const = default;
  };

  int playAlias(const std::string& alias) override;
  void beep(unsigned frequency, unsigned durationMs) override;

  void failAliasesWith(int error);
  // While held, beep() blocks until release().
  void holdBeeps();
  void release();
  // Waits until at least `count` sounds were recorded (false after `timeoutMs`).
  bool waitFor(std::size_t count, unsigned timeoutMs = 5000);
  std::vector<Played> played() const;

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Played> played_;
  int aliasError_ = 0;
  bool held_ = false;
};

}  // namespace sound
}  // namespace platform

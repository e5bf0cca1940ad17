#pragma once
// Turns the face's two alarm events into sounds on a thread of its own, so
// the user-interface thread never waits for a sound: for each pulse it
// catches it plays the sound event of that name ("OverScale", "Alarm") and,
// in the weight program, beeps at 3000 Hz for three seconds. Pulses that
// arrive while it plays are lost, as the events are pulsed, not set.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sound/SoundSink.h"
#include "platform/threads/Event.h"

namespace gauges {
inline namespace reading {

class OAlarms {
 public:
  OAlarms(platform::SoundSink& sink, bool beepAfterSound);
  ~OAlarms();
  OAlarms(const OAlarms&) = delete;
  OAlarms& operator=(const OAlarms&) = delete;

  // Starts the sound thread once; a second call does nothing.
  void Start(platform::Event& overScale, platform::Event& alarm);
  // Clears the running flag and joins the thread (at most one wait plus a
  // sound in progress). An error box the thread shows meanwhile is answered
  // through the prompter: it waits for the user-interface thread, which may
  // be the one stopping the thread.
  void Stop();

  static constexpr const char* kSoundNames[2] = {"OverScale", "Alarm"};
  static constexpr unsigned kBeepFrequency = 3000;
  static constexpr unsigned kBeepMs = 3000;
  static constexpr int kWaitMs = 200;

 private:
  void Run(platform::Event* overScale, platform::Event* alarm);
  void ReportFailedSound(int error);

  platform::SoundSink& sink_;
  bool beepAfterSound_;
  std::atomic<bool> running_{false};
  std::thread thread_;

  std::mutex stateLock_;  // guards the two flags below
  std::condition_variable stateChanged_;
  bool inBox_ = false;
  bool ended_ = false;
};

}  // namespace reading
}  // namespace gauges

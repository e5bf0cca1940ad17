#pragma once
// The depth-alarm thread: waits for the alarm event in steps of 200 ms and,
// when it is set, plays "KorvaneDepthAlarm" and beeps 3000 Hz for 3 s.
// Alarms raised during the beep merge into it.

#include <atomic>
#include <thread>

#include "platform/sound/SoundSink.h"
#include "platform/threads/Event.h"

namespace fathomel {

class DepthAlarmThread {
 public:
  explicit DepthAlarmThread(platform::SoundSink& sound) : m_sound(sound) {}
  ~DepthAlarmThread() { Stop(); }
  DepthAlarmThread(const DepthAlarmThread&) = delete;
  DepthAlarmThread& operator=(const DepthAlarmThread&) = delete;

  void Start();
  // Clears the running flag and waits: within 200 ms, plus a beep that sounds.
  void Stop();
  bool IsRunning() const { return m_thread.joinable(); }
  void Raise() { m_event.set(); }

 private:
  void Run();

  platform::SoundSink& m_sound;
  platform::Event m_event;
  std::atomic<bool> m_bRunning{false};
  std::thread m_thread;
};

// The overspeed window's sound, every other tick of its 500 ms timer.
void PlayOverspeedAlarm(platform::SoundSink& sound);

}  // namespace fathomel

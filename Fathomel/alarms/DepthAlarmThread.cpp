/*
 * Plays alarm sounds, the depth alarm on its own thread so that raising it does not block the
 * caller.
 */
#include "Fathomel/alarms/DepthAlarmThread.h"

#include <chrono>

namespace fathomel {

void DepthAlarmThread::Start() {
  // Assigning to a joinable std::thread would terminate the program.
  if (m_thread.joinable()) return;
  m_event.reset();
  m_bRunning = true;
  m_thread = std::thread([this] { Run(); });
}

void DepthAlarmThread::Stop() {
  m_bRunning = false;
  if (m_thread.joinable()) m_thread.join();
}

void DepthAlarmThread::Run() {
  while (m_bRunning) {
    if (!m_event.wait(std::chrono::milliseconds(200))) continue;
    m_sound.playAlias("KorvaneDepthAlarm");
    m_sound.beep(3000, 3000);
    // Resetting after the beep absorbs alarms raised meanwhile.
    m_event.reset();
  }
}

void PlayOverspeedAlarm(platform::SoundSink& sound) {
  sound.playAlias("KorvaneOverspeedAlarm");
  sound.beep(2500, 500);
}

}  // namespace fathomel

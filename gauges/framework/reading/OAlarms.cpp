/*
 * Waits for either event on a separate thread, plays the matching sound and reports a failure in
 * an error box. Stop clears running_ to ask the loop to leave, then waits for ended_, which Run
 * sets under stateLock_ as its last step, before joining. The sink and both events are not owned
 * and must outlive the thread.
 */
#include "gauges/framework/reading/OAlarms.h"

#include "platform/messagebox/Prompter.h"
#include "shared/errors/ReportSystemError.h"

namespace gauges {
inline namespace reading {

OAlarms::OAlarms(platform::SoundSink& sink, bool beepAfterSound)
    : sink_(sink), beepAfterSound_(beepAfterSound) {}

OAlarms::~OAlarms() { Stop(); }

void OAlarms::Start(platform::Event& overScale, platform::Event& alarm) {
  if (thread_.joinable()) {
    return;
  }
  running_ = true;
  {
    std::lock_guard lock(stateLock_);
    ended_ = false;
  }
  thread_ = std::thread(&OAlarms::Run, this, &overScale, &alarm);
}

void OAlarms::Stop() {
  running_ = false;
  if (!thread_.joinable()) {
    return;
  }
  {
    std::unique_lock lock(stateLock_);
    while (!ended_) {
      // inBox_ is set before the box opens, so one cancel could come too early; it is repeated
      // about every 20 ms until Run ends.
      if (inBox_) {
        platform::prompter().cancelPending();
      }
      stateChanged_.wait_for(lock, std::chrono::milliseconds(20));
    }
  }
  thread_.join();
}

void OAlarms::ReportFailedSound(int error) {
  {
    std::lock_guard lock(stateLock_);
    inBox_ = true;
  }
  // The program's error box, without a context line.
  korvane::ReportSystemError(error, __FILE__, __LINE__, "");
  std::lock_guard lock(stateLock_);
  inBox_ = false;
}

void OAlarms::Run(platform::Event* overScale, platform::Event* alarm) {
  const std::vector<platform::Event*> events = {overScale, alarm};
  while (running_) {
    int index = platform::Event::waitAny(events, std::chrono::milliseconds(kWaitMs));
    // Without a pulse the loop returns to the running_ test, which bounds how long an idle thread
    // delays Stop.
    if (index < 0) {
      continue;
    }
    int error = sink_.playAlias(kSoundNames[index]);
    if (error != 0) {
      ReportFailedSound(error);
    }
    if (beepAfterSound_) {
      sink_.beep(kBeepFrequency, kBeepMs);
    }
  }
  std::lock_guard lock(stateLock_);
  ended_ = true;
  stateChanged_.notify_all();
}

}  // namespace reading
}  // namespace gauges

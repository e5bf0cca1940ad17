/*
 * A single background thread waits for the two events and plays the matching sound until Stop ends
 * it.
 */
#include "gauges/framework/OAlarms.h"

#include "shared/ReportSystemError.h"

namespace gauges {

OAlarms::OAlarms(platform::SoundSink& sink, bool beepAfterSound) : sink_(sink), beepAfterSound_(beepAfterSound) {}

OAlarms::~OAlarms() { Stop(); }

void OAlarms::Start(platform::Event& overScale, platform::Event& alarm) {
  if (thread_.joinable()) {
    return;
  }
  running_ = true;
  thread_ = std::thread(&OAlarms::Run, this, &overScale, &alarm);
}

// Clearing the flag first lets the loop end after its current wait or sound; the join then keeps
// the thread from outliving the members it uses.
void OAlarms::Stop() {
  running_ = false;
  if (thread_.joinable()) {
    thread_.join();
  }
}

void OAlarms::Run(platform::Event* overScale, platform::Event* alarm) {
  const std::vector<platform::Event*> events = {overScale, alarm};
  while (running_) {
    // The index follows the order of `events`, so kSoundNames must list the over-scale sound
    // first.
    int index = platform::Event::waitAny(events, std::chrono::milliseconds(kWaitMs));
    if (index < 0) {
      continue;
    }
    int error = sink_.playAlias(kSoundNames[index]);
    if (error != 0) {
      // The program's error box, without a context line.
      korvane::ReportSystemError(error, __FILE__, __LINE__, "");
    }
    if (beepAfterSound_) {
      sink_.beep(kBeepFrequency, kBeepMs);
    }
  }
}

}  // namespace gauges

/*
 * Records sounds in played_ in the order they arrive, under one mutex. A single condition variable
 * serves two kinds of waiter, waitFor() on the count and a held beep() on release(), so changes
 * are announced with notify_all.
 */
#include "platform/sound/SoundSink.h"

#include <chrono>

namespace platform {
inline namespace sound {

int RecordingSoundSink::playAlias(const std::string& alias) {
  std::lock_guard guard(lock_);
  played_.push_back({alias, 0, 0});
  changed_.notify_all();
  // The alias is recorded even when a failure set by failAliasesWith is returned.
  return aliasError_;
}

void RecordingSoundSink::beep(unsigned frequency, unsigned durationMs) {
  std::unique_lock guard(lock_);
  played_.push_back({"", frequency, durationMs});
  changed_.notify_all();
  // The beep is recorded before it blocks, so waitFor() can see it while it is held. The wait
  // frees lock_, which lets other sounds and release() in. When not held, it returns at once
  // whatever the duration.
  changed_.wait(guard, [&] { return !held_; });
}

void RecordingSoundSink::failAliasesWith(int error) {
  std::lock_guard guard(lock_);
  aliasError_ = error;
}

void RecordingSoundSink::holdBeeps() {
  std::lock_guard guard(lock_);
  held_ = true;
}

void RecordingSoundSink::release() {
  std::lock_guard guard(lock_);
  held_ = false;
  changed_.notify_all();
}

bool RecordingSoundSink::waitFor(std::size_t count, unsigned timeoutMs) {
  std::unique_lock guard(lock_);
  return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                           [&] { return played_.size() >= count; });
}

std::vector<RecordingSoundSink::Played> RecordingSoundSink::played() const {
  std::lock_guard guard(lock_);
  return played_;
}

}  // namespace sound
}  // namespace platform

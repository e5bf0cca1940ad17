/*
 * Plays a simulated HID box for several handles and threads. A read first sits out a pending
 * pause, then takes script steps, then pushed ones, and with none left serves the model's
 * simulated reports or waits for a change. A write may be made to fail or stall, and is otherwise
 * recorded and handed to the model. One mutex guards the state, and changed_ wakes waiting calls
 * when it changes. Each unplug raises the generation, so calls with an older one return -1 even
 * after the box is back.
 */
#include "platform/hid/ScriptedHidDevice.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "platform/hid/ReportBytes.h"

namespace platform::hid {

// The moment of one read and its deadline, taken from the clock only when
// something needs the time (a wait, the simulation, an unplug): a scripted
// report that is ready plays without a look at the clock.
class ScriptedHidDevice::ReadMoment {
 public:
  explicit ReadMoment(std::chrono::milliseconds timeout) : timeout_(timeout) {}
  // The deadline is fixed at the first look at the clock and survives waited(), so repeated waits
  // in one read do not extend its timeout.
  Clock::time_point now() {
    if (!now_) now_ = Clock::now();
    if (!deadline_) deadline_ = *now_ + timeout_;
    return *now_;
  }
  Clock::time_point deadline() {
    now();
    return *deadline_;
  }
  // After a wait: the clock is read again when next needed.
  void waited() { now_.reset(); }

 private:
  std::chrono::milliseconds timeout_;
  std::optional<Clock::time_point> now_;
  std::optional<Clock::time_point> deadline_;
};

// simulating_ reads model_ because the parameter has been moved from by then; model_ must
// therefore be declared before it.
ScriptedHidDevice::ScriptedHidDevice(std::shared_ptr<const FakeBoxModel> model)
    : model_(std::move(model)), simulating_(model_->simulationPeriod().count() > 0) {}

void ScriptedHidDevice::loadScript(std::string_view text) {
  // Parsed before the lock is taken and before any state changes, so a script that throws leaves
  // the current one playing.
  std::vector<FakeStep> steps = parseFakeScript(text, model_->scriptVerbs());
  std::lock_guard<std::mutex> guard(lock_);
  script_ = std::move(steps);
  replayed_ = 0;
  steps_.clear();
  simulating_ = false;
  changed_.notify_all();
}

// An unreadable file and a script refused with invalid_argument end in the same handler: a message
// on stderr and no simulation, rather than an exception for the caller.
void ScriptedHidDevice::playScriptFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  try {
    if (!in) throw std::invalid_argument("fake HID script " + path + " cannot be read");
    loadScript(text.str());
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << "; the simulated box stays quiet\n";
    setSimulating(false);
  }
}

void ScriptedHidDevice::setWriteLog(std::string path) {
  std::lock_guard<std::mutex> guard(lock_);
  writeLogPath_ = std::move(path);
}

void ScriptedHidDevice::pushReport(std::vector<std::uint8_t> report) {
  std::lock_guard<std::mutex> guard(lock_);
  // Pushed steps play after the loaded script has run out, as takeStep prefers the script.
  steps_.push_back({FakeStep::Report, std::move(report), 0});
  simulating_ = false;
  changed_.notify_all();
}

void ScriptedHidDevice::pushTimeout() {
  std::lock_guard<std::mutex> guard(lock_);
  steps_.push_back({FakeStep::Timeout, {}, 0});
  simulating_ = false;
  changed_.notify_all();
}

// The caller must hold lock_. Coming back does not restore the old generation, so a handle from
// before the unplug has to be reopened.
void ScriptedHidDevice::unplugLocked(Clock::time_point now, std::chrono::milliseconds duration) {
  present_ = false;
  ++generation_;
  replugAt_ = now + duration;
  changed_.notify_all();
}

void ScriptedHidDevice::unplugFor(std::chrono::milliseconds duration) {
  std::lock_guard<std::mutex> guard(lock_);
  unplugLocked(Clock::now(), duration);
}

void ScriptedHidDevice::replug() {
  std::lock_guard<std::mutex> guard(lock_);
  // Moves the return to now; present_ itself changes at the next refreshPresence.
  replugAt_ = Clock::now();
  changed_.notify_all();
}

void ScriptedHidDevice::failNextWrites(int count) {
  std::lock_guard<std::mutex> guard(lock_);
  failWrites_ = count;
}

void ScriptedHidDevice::stallNextWrite(std::chrono::milliseconds duration) {
  std::lock_guard<std::mutex> guard(lock_);
  stallNextWrite_ = duration;
}

void ScriptedHidDevice::setSimulating(bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  // A model with a period of zero has nothing to simulate and stays off whatever is asked.
  simulating_ = on && model_->simulationPeriod().count() > 0;
  changed_.notify_all();
}

// No timer brings the box back: presence is brought up to date when a call looks at it. The caller
// must hold lock_.
void ScriptedHidDevice::refreshPresence(Clock::time_point now) {
  if (!present_ && now >= replugAt_) present_ = true;
}

bool ScriptedHidDevice::present() {
  std::lock_guard<std::mutex> guard(lock_);
  refreshPresence(Clock::now());
  return present_;
}

std::uint64_t ScriptedHidDevice::generation() {
  std::lock_guard<std::mutex> guard(lock_);
  return generation_;
}

std::vector<std::vector<std::uint8_t>> ScriptedHidDevice::writtenReports() const {
  std::lock_guard<std::mutex> guard(lock_);
  return written_;
}

std::uint64_t ScriptedHidDevice::readsServed() const {
  std::lock_guard<std::mutex> guard(lock_);
  return readsServed_;
}

int ScriptedHidDevice::copyOut(const std::vector<std::uint8_t>& report, std::uint8_t* buffer,
                               std::size_t length) {
  // A report longer than the buffer is cut to `length`, and the shortened count is returned.
  std::size_t n = std::min(report.size(), length);
  std::copy(report.begin(), report.begin() + static_cast<long>(n), buffer);
  ++readsServed_;  // polled: no waiter waits for a report taken
  return static_cast<int>(n);
}

void ScriptedHidDevice::applyStep(const FakeStep& step, ReadMoment& moment) {
  switch (step.kind) {
    case FakeStep::Unplug:
      unplugLocked(moment.now(), std::chrono::milliseconds(step.amount));
      break;
    case FakeStep::WriteFail:
      failWrites_ = step.amount;
      break;
    case FakeStep::StallWrite:
      stallNextWrite_ = std::chrono::milliseconds(step.amount);
      break;
    case FakeStep::Wait:
      waitUntil_ = moment.now() + std::chrono::milliseconds(step.amount);
      break;
    case FakeStep::Simulate:
      simulating_ = model_->simulationPeriod().count() > 0;
      break;
    case FakeStep::Loop:
      // Starts the script again from its first step, so script steps after a loop are not reached.
      // Pushed steps still queued are dropped.
      replayed_ = 0;
      if (!steps_.empty()) steps_.clear();  // a loop of reports comes here every round
      break;
    case FakeStep::Report:
    case FakeStep::Timeout:
      break;
  }
}

int ScriptedHidDevice::playSimulated(Clock::time_point now, std::uint8_t* buffer, std::size_t length) {
  // Keeps the beat without making up for missed reports. With a period of 10 ms and a report due
  // at 100, a read at 104 sets the next to 110, but one at 150 sets it to 150, not 110.
  nextSimulatedAt_ = std::max(nextSimulatedAt_ + model_->simulationPeriod(), now);
  return copyOut(model_->simulatedReport(simulatedCount_++), buffer, length);
}

// A looping script replays its own steps in place: no step is copied.
const FakeStep& ScriptedHidDevice::takeStep() {
  // The caller must have checked that a step is left, since front() on an empty queue is
  // undefined. A pushed step is moved to taken_ so that the returned reference outlives pop_front.
  if (replayed_ < script_.size()) return script_[replayed_++];
  taken_ = std::move(steps_.front());
  steps_.pop_front();
  return taken_;
}

// Returns true when the step ends the read with `result`, and false when it merely changed state
// and the read should go on to the next step.
bool ScriptedHidDevice::playNext(Lock& guard, std::uint64_t generation, std::uint8_t* buffer,
                                 std::size_t length, ReadMoment& moment, int& result) {
  const FakeStep& step = takeStep();
  if (step.kind == FakeStep::Report) {
    result = copyOut(step.bytes, buffer, length);
    return true;
  }
  if (step.kind == FakeStep::Timeout) {
    ++readsServed_;
    changed_.notify_all();
    // Plays silence for the rest of the timeout; newly pushed reports do not cut it short, an
    // unplug does. The wait releases the lock and loadScript may then replace script_, so `step`
    // must not be used after it.
    changed_.wait_until(guard, moment.deadline(), [&] { return generation != generation_; });
    result = generation != generation_ ? -1 : 0;
    return true;
  }
  applyStep(step, moment);
  result = -1;
  return step.kind == FakeStep::Unplug;
}

int ScriptedHidDevice::read(std::uint64_t generation, std::uint8_t* buffer, std::size_t length,
                            int timeoutMs) {
  Lock guard(lock_);
  // A negative timeout counts as zero.
  ReadMoment moment(std::chrono::milliseconds(std::max(timeoutMs, 0)));
  for (;;) {
    if (!present_) refreshPresence(moment.now());
    // Checked again in every round, because each wait releases the lock and an unplug can come in
    // between.
    if (generation != generation_) return -1;  // unplugged since this handle was opened
    // The default time point means no pause. A pause outlives the read that met it: with 250 ms
    // and reads of 100 ms, two reads return 0 and the third goes on after about 50 ms.
    if (waitUntil_ != Clock::time_point{}) {
      if (moment.now() < waitUntil_) {
        // The wait may end at the pause's end, at the deadline or by a notification. Just the
        // deadline gives 0; otherwise the loop looks at everything anew.
        if (changed_.wait_until(guard, std::min(waitUntil_, moment.deadline())) == std::cv_status::timeout &&
            Clock::now() >= moment.deadline()) {
          return 0;
        }
        moment.waited();
        continue;
      }
      waitUntil_ = {};
    }
    if (replayed_ < script_.size() || !steps_.empty()) {
      int result = 0;
      if (playNext(guard, generation, buffer, length, moment, result)) return result;
      continue;
    }
    if (!simulating_) {
      // Any notification leads to another round, since it may have brought a step, the simulation
      // or an unplug.
      if (changed_.wait_until(guard, moment.deadline()) == std::cv_status::timeout) return 0;
      moment.waited();
      continue;
    }
    if (moment.now() < nextSimulatedAt_) {
      // Uses the pause above to wait for the next simulated report, so the deadline and unplugs
      // are handled there.
      waitUntil_ = nextSimulatedAt_;
      continue;
    }
    return playSimulated(moment.now(), buffer, length);
  }
}

bool ScriptedHidDevice::waitOutStall(Lock& guard, std::uint64_t generation, Clock::time_point deadline) {
  const Clock::time_point takenAt = Clock::now() + stallNextWrite_;
  // Cleared before the wait releases the lock, so the stall hits one write and not another that
  // comes in meanwhile.
  stallNextWrite_ = std::chrono::milliseconds(0);
  changed_.wait_until(guard, std::min(takenAt, deadline), [&] { return generation != generation_; });
  if (generation != generation_) return false;
  // A stall of 500 ms with a timeout of 200 ms waits 200 and fails with ETIMEDOUT; a stall of 100
  // ms waits 100 and the write goes on.
  if (takenAt > deadline) {
    errno = ETIMEDOUT;
    return false;
  }
  return true;
}

int ScriptedHidDevice::write(std::uint64_t generation, const std::uint8_t* data, std::size_t length,
                             int timeoutMs) {
  Lock guard(lock_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  refreshPresence(Clock::now());
  if (generation != generation_ || !present_) return -1;
  // Comes before the stall, so a write made to fail returns at once and leaves the stall for a
  // later one. Neither a failed nor a timed-out write is recorded or reaches the model.
  if (failWrites_ > 0) {
    --failWrites_;
    return -1;
  }
  if (stallNextWrite_.count() > 0 && !waitOutStall(guard, generation, deadline)) return -1;
  written_.emplace_back(data, data + length);
  model_->acceptOutput(written_.back());
  if (!writeLogPath_.empty()) {
    // Opened for appending and closed again at each write, so the line is in the file by the time
    // write returns.
    std::ofstream log(writeLogPath_, std::ios::app);
    log << "write " << hexBytes(written_.back()) << "\n";
  }
  return static_cast<int>(length);
}

}  // namespace platform::hid

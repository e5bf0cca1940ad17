/*
 * Parses a small script language into steps and plays them as a device would. Time moves the
 * script only inside reads: each read runs the control steps at the front of the queue until bytes
 * are ready, a wait is pending or the queue is empty. One mutex guards the changing state, and the
 * condition variable wakes a blocked read when steps or an unplug arrive. Each handle carries the
 * generation it was opened under, and an unplug raises the unit's number, which is how older
 * handles are told from newer ones.
 */
#include "platform/ftdi/FakeFtdiUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace platform::ftdi {
namespace {

using namespace std::chrono_literals;

constexpr auto kSimulatedReadingPeriod = 200ms;

std::invalid_argument lineError(int lineNumber, const std::string& what) {
  return std::invalid_argument("fake FTDI script line " + std::to_string(lineNumber) + ": " + what);
}

std::uint32_t scriptNumber(const std::string& word, int lineNumber) {
  std::size_t used = 0;
  unsigned long value = 0;
  try {
    // Base 0 lets the prefix choose: 0x1F is hexadecimal, 010 is octal 8, 31 is decimal.
    value = std::stoul(word, &used, 0);
  } catch (const std::exception&) {
    used = 0;
  }
  // Comparing the length refuses trailing characters: "12ms" uses 2 of its 4. A failed conversion
  // left `used` at 0, which no word from the parser matches.
  if (used != word.size() || value > 0xFFFFFFFFul) throw lineError(lineNumber, "bad number \"" + word + "\"");
  return static_cast<std::uint32_t>(value);
}

FakeFtdiStep parseStep(const std::string& verb, const std::vector<std::uint32_t>& args, int lineNumber) {
  auto need = [&](std::size_t n) {
    if (args.size() != n)
      throw lineError(lineNumber, "\"" + verb + "\" takes " + std::to_string(n) + " numbers");
  };
  if (verb == "bytes") {
    // With no arguments this throws. An empty chunk would make a read return 0, which callers take
    // for a time-out.
    if (args.empty()) need(1);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a : args) {
      if (a > 0xFF) throw lineError(lineNumber, "a byte above 0xFF");
      bytes.push_back(static_cast<std::uint8_t>(a));
    }
    return {FakeFtdiStep::Bytes, bytes};
  }
  const std::pair<const char*, FakeFtdiStep::Kind> amounts[] = {{"wait", FakeFtdiStep::Wait},
                                                                {"unplug", FakeFtdiStep::Unplug},
                                                                {"write-fail", FakeFtdiStep::WriteFail}};
  for (const auto& [name, kind] : amounts) {
    if (verb != name) continue;
    need(1);
    // Capped at 2^30 so that the cast to int keeps the value; as milliseconds that is about twelve
    // days.
    return {kind, {}, static_cast<int>(std::min<std::uint32_t>(args[0], 1u << 30))};
  }
  // What is left takes no numbers, so an unknown verb followed by numbers is reported for the
  // numbers first.
  need(0);
  if (verb == "simulate") return {FakeFtdiStep::Simulate};
  if (verb == "loop") return {FakeFtdiStep::Loop};
  throw lineError(lineNumber, "unknown \"" + verb + "\"");
}

// A reading reply of the simulated unit: millimetres, most significant byte first.
std::vector<std::uint8_t> simulatedReadingFrame(float millimetres) {
  std::uint32_t raw = 0;
  // Copies the bit pattern, which a cast would not do: 11.5f is 0x41380000, sent as 41 38 00 00.
  std::memcpy(&raw, &millimetres, sizeof raw);
  return {0x55,
          0xAA,
          0x55,
          0xAA,
          8,
          0x00,
          0x01,
          0x01,
          static_cast<std::uint8_t>(raw >> 24),
          static_cast<std::uint8_t>(raw >> 16),
          static_cast<std::uint8_t>(raw >> 8),
          static_cast<std::uint8_t>(raw),
          0x00};
}

// Passes reads and writes on with the generation seen at opening. The shared pointer keeps the
// unit alive for as long as a handle exists.
class FakeFtdiHandle : public Device {
 public:
  FakeFtdiHandle(std::shared_ptr<FakeFtdiUnit> unit, int generation)
      : unit_(std::move(unit)), generation_(generation) {}
  ~FakeFtdiHandle() override { close(); }
  int read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
    return unit_->read(generation_, buffer, length, timeoutMs);
  }
  int write(const std::uint8_t* data, std::size_t length) override {
    return unit_->write(generation_, data, length);
  }
  bool setBaudRate(int baud) override { return baud > 0; }
  bool setLatencyTimer(int milliseconds) override { return milliseconds >= 1 && milliseconds <= 255; }
  bool purge() override {
    unit_->purge();
    return true;
  }
  bool close() override {
    // The destructor closes again after an explicit close; without the flag the unit would count
    // one handle as released twice.
    if (!closed_) unit_->released();
    closed_ = true;
    return true;
  }

 private:
  std::shared_ptr<FakeFtdiUnit> unit_;
  const int generation_;
  bool closed_ = false;
};

}  // namespace

std::vector<FakeFtdiStep> parseFakeFtdiScript(std::string_view text) {
  std::vector<FakeFtdiStep> steps;
  std::istringstream lines{std::string(text)};
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string verb;
    // Blank and comment-only lines give no step but were counted above, so error messages keep the
    // line numbers of the text.
    if (!(words >> verb)) continue;
    std::vector<std::uint32_t> args;
    for (std::string w; words >> w;) args.push_back(scriptNumber(w, lineNumber));
    steps.push_back(parseStep(verb, args, lineNumber));
  }
  return steps;
}

FakeFtdiUnit::FakeFtdiUnit(std::string description, std::string serialNumber)
    : description_(std::move(description)), serialNumber_(std::move(serialNumber)) {}

void FakeFtdiUnit::loadScript(std::string_view text) {
  // Parsed before the lock and before any change, so a bad script throws and leaves the old queue
  // as it was.
  std::vector<FakeFtdiStep> steps = parseFakeFtdiScript(text);
  std::lock_guard<std::mutex> guard(lock_);
  script_ = steps;
  queue_.assign(steps.begin(), steps.end());
  // A deadline left over from the old script would otherwise be taken for that of the new script's
  // first wait.
  waitUntil_ = {};
  fed_.notify_all();
}

void FakeFtdiUnit::feed(std::vector<std::uint8_t> bytes) {
  std::lock_guard<std::mutex> guard(lock_);
  queue_.push_back({FakeFtdiStep::Bytes, std::move(bytes)});
  fed_.notify_all();
}

void FakeFtdiUnit::unplug(int milliseconds) {
  std::lock_guard<std::mutex> guard(lock_);
  goneUntil_ = Clock::now() + std::chrono::milliseconds(milliseconds);
  // Even with 0 milliseconds, when the unit is present again at once, handles opened before this
  // call fail. The wake-up lets a blocked read return -1 now and not at its deadline.
  ++generation_;
  fed_.notify_all();
}

bool FakeFtdiUnit::present() const {
  std::lock_guard<std::mutex> guard(lock_);
  return presentLocked();
}

// The caller holds lock_. The initial goneUntil_ is the clock's epoch, so a new unit counts as
// present.
bool FakeFtdiUnit::presentLocked() const { return Clock::now() >= goneUntil_; }

std::vector<std::vector<std::uint8_t>> FakeFtdiUnit::writes() const {
  std::lock_guard<std::mutex> guard(lock_);
  return writes_;
}

int FakeFtdiUnit::openHandles() const {
  std::lock_guard<std::mutex> guard(lock_);
  return openHandles_;
}

int FakeFtdiUnit::purges() const {
  std::lock_guard<std::mutex> guard(lock_);
  return purges_;
}

std::unique_ptr<Device> FakeFtdiUnit::open() {
  std::lock_guard<std::mutex> guard(lock_);
  if (!presentLocked()) return nullptr;
  ++openHandles_;
  // Needs the unit to be owned by a shared_ptr; otherwise shared_from_this throws.
  return std::make_unique<FakeFtdiHandle>(shared_from_this(), generation_);
}

void FakeFtdiUnit::released() {
  std::lock_guard<std::mutex> guard(lock_);
  --openHandles_;
}

void FakeFtdiUnit::purge() {
  std::lock_guard<std::mutex> guard(lock_);
  // Only counts the call: scripted bytes queued before a purge are still read after it.
  ++purges_;
}

int FakeFtdiUnit::write(int generation, const std::uint8_t* data, std::size_t length) {
  std::lock_guard<std::mutex> guard(lock_);
  // Comes before the failure count, so a write on a dead handle does not use up a scripted
  // failure.
  if (generation != generation_ || !presentLocked()) return -1;
  if (failWrites_ > 0) {
    --failWrites_;
    return -1;
  }
  writes_.emplace_back(data, data + length);
  return static_cast<int>(length);
}

void FakeFtdiUnit::simulateLocked(Clock::time_point now) {
  if (now < nextReading_) return;
  // Counted from now and not from the last due time, so a reader that paused gets one reading, not
  // a burst of missed ones.
  nextReading_ = now + kSimulatedReadingPeriod;
  // Starts at 11.5 and swings between 11 and 12; a full swing takes about 126 readings, some 25
  // seconds at the simulated period.
  const float millimetres = 11.5f + 0.5f * static_cast<float>(std::sin(0.05 * simulatedCount_++));
  queue_.push_back({FakeFtdiStep::Bytes, simulatedReadingFrame(millimetres)});
}

// The caller holds lock_. `wakeAt` is changed only when there is a known time to look again;
// otherwise the caller's value stands.
bool FakeFtdiUnit::advanceLocked(Clock::time_point now, Clock::time_point& wakeAt) {
  while (!queue_.empty()) {
    FakeFtdiStep& step = queue_.front();
    switch (step.kind) {
      case FakeFtdiStep::Bytes:
        return true;
      case FakeFtdiStep::Wait:
        // The epoch value means "not started": a wait counts from the read that first reaches it,
        // not from loading. A wait of 100 ms first met at 40 ms ends at 140 ms.
        if (waitUntil_ == Clock::time_point{}) waitUntil_ = now + std::chrono::milliseconds(step.amount);
        if (now < waitUntil_) {
          wakeAt = waitUntil_;
          return false;
        }
        waitUntil_ = {};
        break;
      case FakeFtdiStep::Unplug:
        goneUntil_ = now + std::chrono::milliseconds(step.amount);
        ++generation_;
        break;
      case FakeFtdiStep::WriteFail:
        failWrites_ += step.amount;
        break;
      case FakeFtdiStep::Simulate:
        simulating_ = true;
        break;
      case FakeFtdiStep::Loop: {
        // A script without bytes or waits would loop without end.
        const bool paced = std::any_of(script_.begin(), script_.end(), [](const FakeFtdiStep& s) {
          return s.kind == FakeFtdiStep::Bytes || s.kind == FakeFtdiStep::Wait;
        });
        // script_ contains the loop step too, so each pass queues the next one. Reads consume the
        // queue's copies, leaving script_ whole. The `continue` skips the pop below, which would
        // drop the first step of the new pass.
        queue_.pop_front();
        if (paced) queue_.insert(queue_.end(), script_.begin(), script_.end());
        continue;
      }
    }
    queue_.pop_front();
  }
  // Simulated readings are made only once the queue is empty, so scripted steps and fed bytes come
  // first.
  if (!simulating_) return false;
  simulateLocked(now);
  wakeAt = nextReading_;
  return !queue_.empty();
}

int FakeFtdiUnit::read(int generation, std::uint8_t* buffer, std::size_t length, int timeoutMs) {
  std::unique_lock<std::mutex> guard(lock_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    const Clock::time_point now = Clock::now();
    Clock::time_point wakeAt = Clock::time_point::max();
    const bool ready = advanceLocked(now, wakeAt);
    // Checked after the steps have run, since one of them may have been an unplug. Bytes that are
    // ready stay queued for a handle opened later.
    if (generation != generation_ || !presentLocked()) return -1;
    if (ready) {
      std::vector<std::uint8_t>& chunk = queue_.front().bytes;
      const std::size_t n = std::min(length, chunk.size());
      std::copy_n(chunk.begin(), n, buffer);
      // A 13-byte chunk read with a length of 5 gives 5 bytes and leaves 8 at the front for the
      // next call.
      chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
      if (chunk.empty()) queue_.pop_front();
      return static_cast<int>(n);
    }
    // Tested after the steps ran, so a zero or negative time-out still gets bytes that are ready.
    if (now >= deadline) return 0;
    // Waiting releases the lock, so other threads can feed, write or unplug meanwhile. A wake-up
    // of any cause just runs the loop again.
    fed_.wait_until(guard, std::min(deadline, wakeAt));
  }
}

}  // namespace platform::ftdi

#include "platform/hid/FakeHidBox.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace platform::hid {
namespace {

constexpr auto kHalfPeriod = std::chrono::microseconds(25088);  // half of 0.050176 s
constexpr const char* kOtherPath = "fake:other-device";

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

std::uint32_t parseNumber(const std::string& word, int lineNumber) {
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(word.c_str(), &end, 0);
  if (word.empty() || *end != '\0' || errno != 0 || v > 0xFFFFFFFFull) {
    throw std::invalid_argument("fake HID script line " + std::to_string(lineNumber) + ": bad number \"" +
                                word + "\"");
  }
  return static_cast<std::uint32_t>(v);
}

class FakeDevice : public Device {
 public:
  FakeDevice(std::shared_ptr<FakeHidBox> box, std::uint64_t generation)
      : box_(std::move(box)), generation_(generation) {}
  int read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
    return box_->read(generation_, buffer, length, timeoutMs);
  }
  int write(const std::uint8_t* data, std::size_t length) override {
    return box_->write(generation_, data, length);
  }
  std::vector<std::uint8_t> reportDescriptor() override { return FakeHidBox::descriptor(); }
  DeviceInfo info() const override {
    return {FakeHidBox::kPath, FakeHidBox::kVendorId, FakeHidBox::kProductId, 0x0100,
            "Korvane", "Korvane acquisition box (simulated)", "SIM0001"};
  }

 private:
  std::shared_ptr<FakeHidBox> box_;
  std::uint64_t generation_;
};

// A device that is not the box: it never reports and has a keyboard-like descriptor.
class OtherDevice : public Device {
 public:
  int read(std::uint8_t*, std::size_t, int timeoutMs) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 50)));
    return 0;
  }
  int write(const std::uint8_t*, std::size_t) override { return -1; }
  std::vector<std::uint8_t> reportDescriptor() override {
    return {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x01, 0xC0};
  }
  DeviceInfo info() const override { return {kOtherPath, 0x1234, 0x5678, 0x0100, "Other", "Keyboard", ""}; }
};

}  // namespace

std::vector<std::uint8_t> FakeHidBox::descriptor() {
  return {
      0x06, 0x00, 0xFF,  // usage page (vendor 0xFF00)
      0x09, 0x01,        // usage 1
      0xA1, 0x01,        // collection (application)
      0x85, 0x40,        //   report id 64
      0x09, 0x40, 0x09, 0x41, 0x09, 0x42, 0x09, 0x43, 0x09, 0x50,  // usages 64-67, 80
      0x15, 0x00, 0x27, 0xFF, 0xFF, 0x00, 0x00,  // logical 0..65535
      0x75, 0x10, 0x95, 0x05,  // 5 x 16 bits
      0x81, 0x02,              // input (data, variable, absolute)
      0x85, 0x60,              //   report id 96
      0x09, 0x60, 0x09, 0x61, 0x09, 0x62, 0x09, 0x63, 0x09, 0x70,  // usages 96-99, 112
      0x15, 0x00, 0x27, 0xFF, 0xFF, 0xFF, 0x7F,  // logical 0..0x7FFFFFFF
      0x75, 0x20, 0x95, 0x05,  // 5 x 32 bits
      0x81, 0x02,              // input
      0x85, 0x40,              //   report id 64
      0x09, 0x40,              //   usage 64
      0x15, 0x00, 0x26, 0xFF, 0x00,  // logical 0..255
      0x75, 0x08, 0x95, 0x01,  // 1 x 8 bits
      0x91, 0x02,              // output (data, variable, absolute)
      0xC0,                    // end collection
  };
}

std::vector<std::uint8_t> FakeHidBox::analogReport(const std::array<std::uint32_t, 4>& raw) {
  std::vector<std::uint8_t> out{0x40};
  for (std::uint32_t v : raw) putLe(out, v, 2);
  putLe(out, 0, 2);
  putLe(out, 0, 10);  // padding to the longest input report
  return out;
}

std::vector<std::uint8_t> FakeHidBox::counterReport(const std::array<std::uint32_t, 4>& counts) {
  std::vector<std::uint8_t> out{0x60};
  for (std::uint32_t v : counts) putLe(out, v, 4);
  putLe(out, 0, 4);
  return out;
}

FakeHidBox::FakeHidBox(bool fromEnvironment) {
  if (!fromEnvironment) return;
  if (const char* log = std::getenv("KORVANE_HID_FAKE_LOG")) writeLogPath_ = log;
  const char* path = std::getenv("KORVANE_HID_FAKE_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  try {
    if (!in) throw std::invalid_argument(std::string("fake HID script ") + path + " cannot be read");
    loadScript(text.str());
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << "; the simulated box stays quiet\n";
    simulating_ = false;
  }
}

FakeHidBox::Step FakeHidBox::parseLine(std::string_view line, int lineNumber) {
  std::istringstream words{std::string(line)};
  std::string verb;
  words >> verb;
  std::vector<std::uint32_t> args;
  for (std::string w; words >> w;) args.push_back(parseNumber(w, lineNumber));
  auto need = [&](std::size_t n) {
    if (args.size() != n) {
      throw std::invalid_argument("fake HID script line " + std::to_string(lineNumber) + ": \"" + verb +
                                  "\" takes " + std::to_string(n) + " numbers");
    }
  };
  if (verb == "analog" || verb == "counter") {
    need(4);
    std::array<std::uint32_t, 4> v{args[0], args[1], args[2], args[3]};
    return {Step::Report, verb == "analog" ? analogReport(v) : counterReport(v)};
  }
  if (verb == "report") {
    if (args.empty()) need(1);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a : args) bytes.push_back(static_cast<std::uint8_t>(a & 0xFF));
    return {Step::Report, bytes};
  }
  if (verb == "timeout") return {Step::Timeout, {}, 0};
  if (verb == "unplug") { need(1); return {Step::Unplug, {}, static_cast<int>(args[0])}; }
  if (verb == "write-fail") { need(1); return {Step::WriteFail, {}, static_cast<int>(args[0])}; }
  if (verb == "wait") { need(1); return {Step::Wait, {}, static_cast<int>(args[0])}; }
  if (verb == "simulate") return {Step::Simulate, {}, 0};
  if (verb == "loop") return {Step::Loop, {}, 0};
  throw std::invalid_argument("fake HID script line " + std::to_string(lineNumber) + ": unknown \"" + verb + "\"");
}

void FakeHidBox::loadScript(std::string_view text) {
  std::vector<Step> steps;
  int lineNumber = 0;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    steps.push_back(parseLine(line, lineNumber));
  }
  std::lock_guard<std::mutex> guard(lock_);
  script_ = steps;
  steps_.assign(steps.begin(), steps.end());
  simulating_ = false;
  changed_.notify_all();
}

void FakeHidBox::pushReport(std::vector<std::uint8_t> report) {
  std::lock_guard<std::mutex> guard(lock_);
  steps_.push_back({Step::Report, std::move(report), 0});
  simulating_ = false;
  changed_.notify_all();
}

void FakeHidBox::pushTimeout() {
  std::lock_guard<std::mutex> guard(lock_);
  steps_.push_back({Step::Timeout, {}, 0});
  simulating_ = false;
  changed_.notify_all();
}

void FakeHidBox::unplugFor(std::chrono::milliseconds duration) {
  std::lock_guard<std::mutex> guard(lock_);
  present_ = false;
  ++generation_;
  replugAt_ = Clock::now() + duration;
  changed_.notify_all();
}

void FakeHidBox::failNextWrites(int count) {
  std::lock_guard<std::mutex> guard(lock_);
  failWrites_ = count;
}

void FakeHidBox::setSimulating(bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  simulating_ = on;
  changed_.notify_all();
}

void FakeHidBox::refreshPresence(Clock::time_point now) {
  if (!present_ && now >= replugAt_) present_ = true;
}

bool FakeHidBox::present() {
  std::lock_guard<std::mutex> guard(lock_);
  refreshPresence(Clock::now());
  return present_;
}

std::uint64_t FakeHidBox::generation() {
  std::lock_guard<std::mutex> guard(lock_);
  return generation_;
}

std::vector<std::vector<std::uint8_t>> FakeHidBox::writtenReports() const {
  std::lock_guard<std::mutex> guard(lock_);
  return written_;
}

std::uint64_t FakeHidBox::readsServed() const {
  std::lock_guard<std::mutex> guard(lock_);
  return readsServed_;
}

std::vector<std::uint8_t> FakeHidBox::nextSimulated() {
  std::uint64_t n = simulatedCount_++;
  double t = static_cast<double>(n / 2) * 0.050176;
  if (n % 2 == 0) {
    std::array<std::uint32_t, 4> raw{};
    for (int c = 0; c < 4; ++c) {
      raw[c] = static_cast<std::uint32_t>(2048 + 1500 * std::sin(t * (0.2 + 0.1 * c) + c));
    }
    return analogReport(raw);
  }
  std::array<std::uint32_t, 4> counts{};
  for (int c = 0; c < 4; ++c) {
    counts[c] = static_cast<std::uint32_t>(10 * (c + 1) + 5 * std::sin(t * 0.5 + c));
  }
  return counterReport(counts);
}

int FakeHidBox::copyOut(const std::vector<std::uint8_t>& report, std::uint8_t* buffer, std::size_t length) {
  std::size_t n = std::min(report.size(), length);
  std::copy(report.begin(), report.begin() + static_cast<long>(n), buffer);
  ++readsServed_;
  changed_.notify_all();
  return static_cast<int>(n);
}

int FakeHidBox::read(std::uint64_t generation, std::uint8_t* buffer, std::size_t length, int timeoutMs) {
  std::unique_lock<std::mutex> guard(lock_);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    Clock::time_point now = Clock::now();
    refreshPresence(now);
    if (generation != generation_) return -1;  // unplugged since this handle was opened
    if (now < waitUntil_) {
      if (changed_.wait_until(guard, std::min(waitUntil_, deadline)) == std::cv_status::timeout &&
          Clock::now() >= deadline) {
        return 0;
      }
      continue;
    }
    if (steps_.empty()) {
      if (simulating_) {
        if (now < nextSimulatedAt_) {
          waitUntil_ = nextSimulatedAt_;
          continue;
        }
        nextSimulatedAt_ = std::max(nextSimulatedAt_ + kHalfPeriod, now);
        return copyOut(nextSimulated(), buffer, length);
      }
      if (changed_.wait_until(guard, deadline) == std::cv_status::timeout) return 0;
      continue;
    }
    Step step = steps_.front();
    steps_.pop_front();
    switch (step.kind) {
      case Step::Report: return copyOut(step.bytes, buffer, length);
      case Step::Timeout:
        ++readsServed_;
        changed_.notify_all();
        changed_.wait_until(guard, deadline, [&] { return generation != generation_; });
        return generation != generation_ ? -1 : 0;
      case Step::Unplug:
        present_ = false;
        ++generation_;
        replugAt_ = now + std::chrono::milliseconds(step.amount);
        changed_.notify_all();
        return -1;
      case Step::WriteFail: failWrites_ = step.amount; break;
      case Step::Wait: waitUntil_ = now + std::chrono::milliseconds(step.amount); break;
      case Step::Simulate: simulating_ = true; break;
      case Step::Loop: steps_.assign(script_.begin(), script_.end()); break;
    }
  }
}

int FakeHidBox::write(std::uint64_t generation, const std::uint8_t* data, std::size_t length) {
  std::lock_guard<std::mutex> guard(lock_);
  refreshPresence(Clock::now());
  if (generation != generation_ || !present_) return -1;
  if (failWrites_ > 0) {
    --failWrites_;
    return -1;
  }
  written_.emplace_back(data, data + length);
  if (!writeLogPath_.empty()) {
    std::ofstream log(writeLogPath_, std::ios::app);
    log << "write " << hex(written_.back()) << "\n";
  }
  return static_cast<int>(length);
}

FakeBackend::FakeBackend(std::shared_ptr<FakeHidBox> box) : box_(std::move(box)) {}

std::vector<DeviceInfo> FakeBackend::enumerate() {
  std::vector<DeviceInfo> out{OtherDevice().info()};
  if (box_->present()) out.push_back(FakeDevice(box_, 0).info());
  return out;
}

std::unique_ptr<Device> FakeBackend::open(const std::string& path) {
  if (path == kOtherPath) return std::make_unique<OtherDevice>();
  if (path == FakeHidBox::kPath && box_->present()) {
    return std::make_unique<FakeDevice>(box_, box_->generation());
  }
  errno = ENODEV;
  return nullptr;
}

}  // namespace platform::hid

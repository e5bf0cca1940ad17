/*
 * Reads two counters from an encoder box, or from a simulation in its place, and sends queued
 * presets to it. ReadChannel takes in one report per call, files it under its counter and answers
 * from the newest report of the counter asked for. Presets pass through a locked queue, so they
 * can be queued on one thread and sent on another, while m_aryNewest has no lock and belongs to
 * the reading thread.
 */
#include "Fathomel/acquisition/OEncoder.h"

#include <chrono>
#include <thread>

namespace fathomel {
namespace {

constexpr std::uint32_t kVendorId = 0xF0F0;

// A counter usage's report: the usage with its low four bits cleared.
std::uint16_t ReportOf(std::uint16_t usage) { return static_cast<std::uint16_t>(usage & ~0x0Fu); }

}  // namespace

OEncoder::OEncoder(platform::hid::Backend* backend, EncoderSimulation::Sleep simulationSleep)
    : OHIDDevice(korvane::EncoderBox(), {}, backend), m_simulation(simulationSleep) {}

bool OEncoder::OpenBox() {
  std::uint32_t productId = 0;
  return Open(kVendorId, productId);
}

// Forgets the kept reports, so a later open cannot answer with counts from before the close.
void OEncoder::CloseBox() {
  Close();
  m_aryNewest = {};
}

std::uint32_t OEncoder::ProductId() const {
  return m_simulation.IsOn() ? m_simulation.ProductId() : OHIDDevice::ProductId();
}

int OEncoder::IndexOf(std::uint16_t reportId) {
  if (reportId == kPrimaryUsage) return 0;
  if (reportId == kSecondaryUsage) return 1;
  return -1;
}

// Keeps the counter and sequence of a report just read: the newest of each id.
void OEncoder::KeepReport(std::uint16_t reportId) {
  const int index = IndexOf(reportId);
  if (index < 0) return;
  std::uint32_t value = 0;
  std::uint32_t sequence = 0;
  Counter& newest = m_aryNewest[index];
  // A report whose values cannot be extracted marks its counter invalid, and ReadChannel then
  // fails for it until a good one arrives.
  newest.valid = GetUsageValues(&value, &sequence, reportId, 1);
  newest.value = value;
  newest.sequence = static_cast<std::uint8_t>(sequence);
}

bool OEncoder::ReadChannel(std::uint16_t usage, std::uint32_t& value, std::uint8_t* sequence) {
  if (StopRequested()) return false;
  if (m_simulation.IsOn()) {
    if (!m_simulation.Read(usage, value, sequence)) return false;
    m_nLastValue = value;
    return true;
  }
  const bool wasOpen = IsOpen();
  std::uint16_t reportId = 0;
  if (!ReadInputReport(reportId)) {
    // Only a link that was open counts as lost. Repeated failures while it stays closed leave
    // m_nConnection alone, so one loss is counted once.
    if (wasOpen) {
      m_aryNewest = {};
      ++m_nConnection;
    }
    return false;
  }
  KeepReport(reportId);
  // The report just read may belong to the other counter; the caller then gets the earlier value
  // again with an unchanged sequence number.
  const int index = IndexOf(ReportOf(usage));
  if (index < 0 || !m_aryNewest[index].valid) return false;
  value = m_aryNewest[index].value;
  if (sequence != nullptr) *sequence = m_aryNewest[index].sequence;
  m_nLastValue = value;
  return true;
}

bool OEncoder::SetPendingCommand(std::uint16_t usage, std::uint32_t value) {
  std::lock_guard<std::mutex> guard(m_pendingLock);
  // A newer preset of the same counter replaces the queued one.
  for (auto& command : m_pending) {
    // Replacing in place keeps the queue order and at most one entry per usage: 0x20, 0x80, then
    // 0x20 again leaves two entries, with 0x20 still first.
    if (command.first == usage) {
      command.second = value;
      return true;
    }
  }
  m_pending.emplace_back(usage, value);
  return true;
}

bool OEncoder::HasPendingCommand() const {
  std::lock_guard<std::mutex> guard(m_pendingLock);
  return !m_pending.empty();
}

void OEncoder::ClearPendingCommand() {
  std::lock_guard<std::mutex> guard(m_pendingLock);
  m_pending.clear();
}

bool OEncoder::SendPendingCommand() {
  std::pair<std::uint16_t, std::uint32_t> command;
  {
    // The lock covers only the removal, so queuing a preset never waits for the write or the 100
    // ms pause below.
    std::lock_guard<std::mutex> guard(m_pendingLock);
    if (m_pending.empty()) return true;
    command = m_pending.front();
    m_pending.pop_front();
  }
  if (m_simulation.IsOn()) {
    m_simulation.Write(command.first, command.second);
  } else {
    WriteUsageValue(command.second, command.first);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return true;
}

void OEncoder::RepeatLastValue() { SetPendingCommand(kPrimaryUsage, m_nLastValue.load()); }

}  // namespace fathomel

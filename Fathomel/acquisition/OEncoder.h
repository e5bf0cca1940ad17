#pragma once
// The depth panel's link to its encoder box: the suite's box link with the
// encoder box's description, the counters' usages, one queued output
// command (a counter preset) and the simulated box. Input reports 0x20 and
// 0x80 carry a counter and its 8-bit sequence number (usage + 0x10); each
// read consumes one report and answers from the newest report of the wanted
// counter.

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "Fathomel/simulation/EncoderSimulation.h"
#include "shared/devices/OHIDDevice.h"

namespace fathomel {

inline constexpr std::uint16_t kPrimaryUsage = 0x20;
inline constexpr std::uint16_t kSecondaryUsage = 0x80;

class OEncoder : public korvane::OHIDDevice {
 public:
  explicit OEncoder(platform::hid::Backend* backend = nullptr,
                    EncoderSimulation::Sleep simulationSleep = nullptr);

  // Opens the first box of vendor 0xF0F0; its product id is its number of encoders.
  bool OpenBox();
  void CloseBox();

  bool ReadChannel(std::uint16_t usage, std::uint32_t& value, std::uint8_t* sequence);
  // Queues a preset. A second preset queued before the first was sent waits
  // behind it, so both reach the box (primary and secondary in one step).
  bool SetPendingCommand(std::uint16_t usage, std::uint32_t value);
  bool SendPendingCommand();
  bool HasPendingCommand() const;
  void ClearPendingCommand();
  // Queues the last value read as a preset of the primary counter.
  void RepeatLastValue();

  // The box's encoder count, as the last open (the reconnect's too) found
  // it; the simulated one's while simulating.
  std::uint32_t ProductId() const;
  bool IsTwoEncoderBox() const { return ProductId() == 2; }
  std::uint32_t LastValue() const { return m_nLastValue.load(); }
  // Counts the times the link was lost: a reader that sees it change knows
  // the box came back since (its stamps and counts start afresh).
  std::uint32_t Connection() const { return m_nConnection.load(); }

  EncoderSimulation& Simulation() { return m_simulation; }

 private:
  struct Counter {
    bool valid = false;
    std::uint32_t value = 0;
    std::uint8_t sequence = 0;
  };
  static int IndexOf(std::uint16_t reportId);
  void KeepReport(std::uint16_t reportId);

  EncoderSimulation m_simulation;
  std::atomic<std::uint32_t> m_nLastValue{0};
  std::atomic<std::uint32_t> m_nConnection{0};
  std::array<Counter, 2> m_aryNewest{};  // the acquisition thread's alone

  mutable std::mutex m_pendingLock;
  std::deque<std::pair<std::uint16_t, std::uint32_t>> m_pending;
};

}  // namespace fathomel

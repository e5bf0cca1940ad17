/*
 * Reads the device on a thread of its own, stores each finite weight for the window and writes it
 * with its stamp to the shared block. Start and Stop must come from one controlling thread; Stop
 * joins, so the thread never outlives the members it uses.
 */
#include "Weight/WeightThread.h"

#include "Weight/OWeightDevice.h"
#include "platform/time/Clock.h"

namespace heftor {

namespace {

constexpr auto kPass = std::chrono::milliseconds(100);
constexpr auto kStopCheck = std::chrono::milliseconds(20);

int BlockInstance(int instance) { return instance > 1 ? instance : 0; }

}  // namespace

WeightThread::WeightThread(OWeightDevice& device, LatestWeight& latest, int instance)
    : m_device(device), m_latest(latest), m_block(BlockInstance(instance)) {}

WeightThread::~WeightThread() { Stop(); }

void WeightThread::Start() {
  if (m_thread.joinable()) {
    return;
  }
  // Cleared before the thread starts, or a start after Stop would end its loop at once.
  m_bStopRequested = false;
  m_thread = std::thread([this] { WeightThreadProc(); });
}

void WeightThread::Stop() {
  m_bStopRequested = true;
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

bool WeightThread::OpenBlock() { return m_block.Create(); }

void WeightThread::WeightThreadProc() {
  OpenBlock();
  while (!m_bStopRequested) {
    Step();
    // The pass's pause, cut short when the window stops the thread.
    const auto wake = std::chrono::steady_clock::now() + kPass;
    while (!m_bStopRequested && std::chrono::steady_clock::now() < wake) {
      // Sleeping about 20 ms at a time bounds how long Stop waits for the pause.
      std::this_thread::sleep_for(
          std::min<std::chrono::steady_clock::duration>(kStopCheck, wake - std::chrono::steady_clock::now()));
    }
  }
  CloseBlock();
}

bool WeightThread::Step() {
  double weight = 0.0;
  if (!m_device.ReadWeight(weight)) {
    return false;
  }
  const std::uint64_t stamp = Stamp();
  m_latest.Store(weight);
  m_block.Write({weight, stamp}, &m_bStopRequested);
  return true;
}

std::uint64_t WeightThread::Stamp() {
  const auto now = std::chrono::steady_clock::now();
  if (!m_bStamped) {
    m_bStamped = true;
    m_firstStamp = platform::clock().systemTimeAsFileTime();
    m_firstTick = now;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_firstTick).count();
  // Stamps count 100 ns units, so a sample 100 ms after the first adds 1,000,000.
  return m_firstStamp + static_cast<std::uint64_t>(elapsed / 100);
}

}  // namespace heftor

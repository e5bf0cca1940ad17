/*
 * Runs the loop that reads the device, stamps the value and hands it to the display and the shared
 * block. Start creates the block before the thread exists, and Stop joins the thread before
 * closing it, so the loop does not write to a block that Stop has closed.
 */
#include "Pressure/PressureAcquisition.h"

namespace baromix {

platform::FileTime PressureStamp::Next(platform::FileTime now) {
  // After 100, a time of 100 or 90 gives 101, while 150 gives 150.
  m_last = now > m_last ? now : m_last + 1;
  return m_last;
}

PressureAcquisition::PressureAcquisition(OPressureDevice& device, int blockInstance)
    : m_device(device), m_block(blockInstance) {}

PressureAcquisition::~PressureAcquisition() { Stop(); }

void PressureAcquisition::Start() {
  if (m_thread.joinable()) {
    return;
  }
  m_block.Create();
  m_bStopRequested = false;
  m_bRunning = true;
  m_thread = std::thread([this] { Run(); });
}

void PressureAcquisition::Stop() {
  {
    // The waiting thread tests m_bRunning under this lock; changing it here keeps the wake-up from
    // being lost between that test and the wait.
    std::lock_guard lock(m_wakeLock);
    m_bRunning = false;
    m_bStopRequested = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
  m_block.Close();
}

bool PressureAcquisition::Acquire() {
  double psi = 0.0;
  if (!m_device.Read(psi)) {
    return false;
  }
  const platform::FileTime stamp = m_stamp.Next(platform::clock().systemTimeAsFileTime());
  {
    std::lock_guard lock(m_valueLock);
    m_dLatestPressure = psi;
  }
  m_block.Write({psi, stamp}, &m_bStopRequested);
  return true;
}

double PressureAcquisition::LatestPressure() const {
  std::lock_guard lock(m_valueLock);
  return m_dLatestPressure;
}

void PressureAcquisition::Run() {
  while (m_bRunning) {
    Acquire();
    std::unique_lock lock(m_wakeLock);
    m_wake.wait_for(lock, kPeriod, [this] { return !m_bRunning; });
  }
}

}  // namespace baromix

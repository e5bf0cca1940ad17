/*
 * Keeps a thickness unit opened and set up through repeated Tick calls, which open it when closed,
 * repeat the set-up after a reconnection, and otherwise return the stored reading. Configure has
 * to come first, because the detect flag starts false and Start and Tick then do nothing.
 */
#include "Fathomel/thickness/LineThicknessPoll.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace fathomel {
namespace {

constexpr std::int32_t kHighestSpeed = 3;  // "High"

void RealSleep(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

LineThicknessPoll::LineThicknessPoll(CMatTool* unit, Sleep sleep)
    : m_pUnit(unit != nullptr ? unit : &theMatTool), m_sleep(sleep != nullptr ? sleep : RealSleep) {}

void LineThicknessPoll::Configure(bool autoDetect, std::int32_t speed) {
  m_bAutoDetect = autoDetect;
  m_nSpeed = speed;
}

bool LineThicknessPoll::Start() {
  if (!m_bAutoDetect) return false;
  m_bOpened = m_pUnit->Open(true);
  if (m_bOpened) SendSetUp();
  return m_bOpened;
}

// A speed of -1 (none chosen on the page) is not a speed the unit knows: it is not sent.
void LineThicknessPoll::SendSetUp() {
  // Taken before sending, so a reconnection during the one-second pause still differs at the next
  // Tick and triggers another set-up.
  m_nReconnections = m_pUnit->Reconnections();
  m_pUnit->SendCommand1();
  m_sleep(kSetUpPauseMs);
  if (m_nSpeed >= 0 && m_nSpeed <= kHighestSpeed)
    m_pUnit->SetSampleSpeed(static_cast<std::uint8_t>(m_nSpeed));
}

std::optional<float> LineThicknessPoll::Tick() {
  if (!m_bAutoDetect) return std::nullopt;
  if (!m_pUnit->IsOpen()) {
    Start();
    return std::nullopt;
  }
  if (m_pUnit->Reconnections() != m_nReconnections) SendSetUp();
  float reading = 0;
  bool inch = false;
  m_pUnit->GetReading(reading, inch);
  // A reading of 0.5 with the inch flag becomes 12.7.
  const float millimetres = inch ? reading * kMillimetresPerInch : reading;
  // A reply can carry any bit pattern: nothing non-finite reaches the block.
  if (!std::isfinite(millimetres)) return std::nullopt;
  return millimetres;
}

void LineThicknessPoll::OnSettingsAccepted(bool autoDetect, std::int32_t speed) {
  // Compared before Configure overwrites the old speed.
  const bool speedChanged = speed != m_nSpeed;
  Configure(autoDetect, speed);
  if (speedChanged && m_bAutoDetect && m_pUnit->IsOpen()) SendSetUp();
}

void LineThicknessPoll::Close() {
  m_pUnit->Open(false);
  m_bOpened = false;
}

}  // namespace fathomel

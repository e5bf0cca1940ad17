// The document's commands that work on its members: depth presets, the
// odometer log and the encoder simulation.
#include <cmath>

#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/document/DepthText.h"

namespace fathomel {

void CKorvaneDoc::OnSetPrimaryDepth(const std::string& text) {
  const double wanted = ParseDepthText(text, m_settings.m_units.GetDepthLabel()).value_or(0.0);
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Without tracking the secondary depth must stay where it is, so the offset absorbs the
    // change: secondary 105 and wanted 100 give 5, and the acquisition thread's primary plus
    // offset is 105 again.
    if (m_session.m_bTracking == 0) m_session.m_dSecondaryOffset = m_secondary.m_dDepth - wanted;
    const std::uint32_t counts = m_primary.CountsForDepth(wanted);
    // The command only waits here; AcquisitionThread sends it at the top of a pass.
    m_encoder.SetPendingCommand(kPrimaryUsage, counts);
    m_nLastPresetCount = static_cast<std::int32_t>(counts);
    // AfterCycle takes one off the hold per cycle, so a ring of 8 samples starts it at 9. Until it
    // is back at 0, the acquisition thread does not derive the secondary depth from the primary.
    m_aryHold[0] = m_primary.m_nRingSize + 1;
    m_depthAlarms.ResetIndex();
    if (m_session.m_bTracking != 0 && UsesSecondaryEncoder()) {
      // With tracking the offset is kept and the second counter moves along: wanted 100 with
      // offset 5 presets it to 105.
      m_encoder.SetPendingCommand(kSecondaryUsage,
                                  m_secondary.CountsForDepth(wanted + m_session.m_dSecondaryOffset));
    }
  }
  Log("Set Primary Depth: " + text);
  UpdateViews(kHintNewValues);
}

void CKorvaneDoc::OnSetSecondaryDepth(const std::string& text) {
  const double wanted = ParseDepthText(text, m_settings.m_units.GetDepthLabel()).value_or(0.0);
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The offset is set with one encoder or two. With a single encoder it is the whole preset, as
    // the acquisition thread adds it to the primary depth: wanted 105 at primary 100 gives 5.
    m_session.m_dSecondaryOffset = wanted - m_primary.m_dDepth;
    if (UsesSecondaryEncoder()) {
      m_encoder.SetPendingCommand(kSecondaryUsage, m_secondary.CountsForDepth(wanted));
      m_aryHold[1] = m_secondary.m_nRingSize + 1;
    }
  }
  Log("Set Secondary Depth: " + text);
  UpdateViews(kHintNewValues);
}

void CKorvaneDoc::OnStartOdometerLog() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_odometerLog.Start(platform::clock().systemTimeAsFileTime(), m_primary.m_dOdometer,
                      m_secondary.m_dOdometer);
}

void CKorvaneDoc::OnStopOdometerLog(const std::string& path) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_odometerLog.Stop(platform::clock().systemTimeAsFileTime(), m_primary.m_dOdometer, m_secondary.m_dOdometer,
                     m_primary.m_dSpeed, m_encoder.IsTwoEncoderBox(), path);
}

void CKorvaneDoc::SimulateSingleEncoder() {
  EncoderSimulation& simulation = m_encoder.Simulation();
  // A toggle on any running simulation: called during a dual simulation, it switches off instead
  // of changing to single.
  const bool on = !simulation.IsOn();
  simulation.Switch(on, 1);
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_primary.m_bOdometerFrozen = on;
    // Out of simulation (from dual simulation too) the secondary odometer counts again.
    if (!on) m_secondary.m_bOdometerFrozen = false;
  }
  UpdateViews(kHintNewValues);
}

void CKorvaneDoc::SimulateDualEncoder() {
  EncoderSimulation& simulation = m_encoder.Simulation();
  // Switches off only when the dual simulation already runs; from a single simulation it goes
  // straight to dual.
  const bool on = !(simulation.IsOn() && simulation.ProductId() == 2);
  simulation.Switch(on, 2);
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_primary.m_bOdometerFrozen = on;
    m_secondary.m_bOdometerFrozen = on;
  }
  UpdateViews(kHintNewValues);
}

void CKorvaneDoc::EnsureSimulating() {
  // The check is needed because SimulateSingleEncoder toggles: called while simulating, it would
  // switch the simulation off.
  if (!m_encoder.Simulation().IsOn()) SimulateSingleEncoder();
}

// The entered speed (display unit) into metres per minute, kept for the next
// dialog, and the counts per minute it makes on the primary channel.
std::int32_t CKorvaneDoc::SimulationCountsPerMinute(double enteredSpeed) {
  double scale = 0;
  double factor = 0;
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    scale = m_primary.m_dScale;
    factor = m_primary.m_dSpeedFactor;
  }
  // Entered 10 with factor 2 is 5 metres per minute, and a scale of 0.25 metres per count makes
  // that 20 counts per minute. A zero factor or a scale not above 0 gives 0 instead of a division.
  const double lineSpeed = factor != 0 ? enteredSpeed / factor : 0.0;
  m_encoder.Simulation().SetLineSpeed(lineSpeed);
  const double n = scale > 0 ? std::trunc(lineSpeed / scale) : 0.0;
  if (!std::isfinite(n)) return 0;
  // The low 32 bits of the whole count (its value modulo 2^32).
  double low = std::fmod(n, 4294967296.0);
  // fmod keeps the sign, and a negative double may not be converted to an unsigned type: -3
  // becomes 4294967293, which the casts turn back into -3.
  if (low < 0) low += 4294967296.0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
}

void CKorvaneDoc::SimUp(double enteredSpeed) {
  EnsureSimulating();
  const std::int32_t n = SimulationCountsPerMinute(enteredSpeed);
  // Up means falling depth, hence a negative count rate unless the channel is reversed: 20 counts
  // per minute are set as -20, or as 20 with m_bReverse.
  m_encoder.Simulation().SetSpeed(Primary().m_bReverse ? n : -n);
}

void CKorvaneDoc::SimDown(double enteredSpeed) {
  EnsureSimulating();
  const std::int32_t n = SimulationCountsPerMinute(enteredSpeed);
  m_encoder.Simulation().SetSpeed(Primary().m_bReverse ? -n : n);
}

void CKorvaneDoc::SimStationary() {
  EnsureSimulating();
  // Starts the simulation too when it was off, so the counter is simulated but standing still.
  m_encoder.Simulation().SetSpeed(0);
}

void CKorvaneDoc::SetSimulationSpeed(double enteredSpeed, int direction) {
  const std::int32_t n = SimulationCountsPerMinute(enteredSpeed);
  // Direction 0 negates the rate, 2 keeps it and every other value stops the count; the simulation
  // itself is not switched on here.
  m_encoder.Simulation().SetSpeed(direction == 0 ? -n : direction == 2 ? n : 0);
}

}  // namespace fathomel

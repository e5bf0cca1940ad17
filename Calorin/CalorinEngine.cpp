/*
 * Turns raw acquisition records into a damped temperature on a timer. ApplyCalibration sets the
 * conversion, Start opens the shared blocks and the timer, and each Tick reads, computes,
 * averages, publishes and emits the text. The stored temperature stays in degC; the display unit
 * is applied only when text is made.
 */
#include "Calorin/CalorinEngine.h"

#include <algorithm>
#include <numeric>

#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"
#include "shared/blocks/SharedBlockRecords.h"
#include "shared/units/CTemperature.h"

namespace calorin {
namespace {

constexpr int kMaxDecimals = 4;

// The temperature block carries no number for the first instance.
int BlockInstance(int instance) { return instance > 1 ? instance : 0; }

}  // namespace

CalorinEngine::CalorinEngine(int instance, QObject* parent) : QObject(parent), m_nInstance(instance) {
  m_timer.setInterval(kTickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &CalorinEngine::Tick);
}

CalorinEngine::~CalorinEngine() { Stop(); }

RtdCurve::ReadResult CalorinEngine::ApplyCalibration(const korvane::CCalibCalorin& calibration) {
  m_nType = calibration.m_nSignalType;
  m_nChannel = calibration.m_nChannel;
  SetDamping(calibration.m_nDamping);
  // Equal voltages other than 0 give no line, so the earlier line stays although type, channel and
  // damping have already changed.
  if (auto line = ComputeTwoPointLine(calibration.m_dLowInput, calibration.m_dHighInput,
                                      calibration.m_dLowTemperature, calibration.m_dHighTemperature,
                                      static_cast<std::uint32_t>(calibration.m_nTemperatureUnit))) {
    m_line = *line;
  }
  if (calibration.m_strCurveFile.empty()) {
    m_curve.Clear();
    return RtdCurve::ReadResult::Read;
  }
  return m_curve.ReadFile(calibration.m_strCurveFile);
}

float CalorinEngine::ChannelVolts(int channel, const korvane::RawAcquisitionRecord& first,
                                  const korvane::RawAcquisitionRecord& second) {
  return korvane::RawChannelVolts(channel, first, second);
}

double CalorinEngine::ChannelFrequency(int channel, const korvane::RawAcquisitionRecord& first,
                                       const korvane::RawAcquisitionRecord& second) {
  return korvane::RawChannelRate(channel, first, second);
}

double CalorinEngine::Compute(const korvane::RawAcquisitionRecord& first,
                              const korvane::RawAcquisitionRecord& second) {
  // A type of 0 or below counts as voltage: 2.5 V with slope 20 and offset 0 gives 50 degC.
  if (m_nType <= kVoltageInput) {
    return ChannelVolts(m_nChannel, first, second) * m_line.slope + m_line.offset;
  }
  const double frequency = ChannelFrequency(m_nChannel, first, second);
  if (!m_curve.HasCurve()) {
    return RtdCurve::CubicTemperature(frequency);
  }
  // The segment in use also stands as the voltage line, as the program always kept it.
  const SegmentLine segment = m_curve.SegmentFor(frequency);
  // After a frequency reading Line() therefore returns this segment, no longer the two-point line
  // of the calibration.
  m_line = {segment.slope, segment.intercept};
  return frequency * segment.slope + segment.intercept;
}

void CalorinEngine::SetDamping(int count) {
  // At least one value may stay, so Damp, which pushes before it trims, never divides by 0.
  m_nDamping = std::max(count, 1);
  while (m_aryDamping.size() > static_cast<std::size_t>(m_nDamping)) {
    m_aryDamping.pop_front();
  }
}

double CalorinEngine::Damp(double temperature) {
  m_aryDamping.push_back(temperature);
  // Trims after the push: with a count of 3, pushing 12 after 3, 6 and 9 drops the 3 and gives 9.
  SetDamping(m_nDamping);
  return std::accumulate(m_aryDamping.begin(), m_aryDamping.end(), 0.0) /
         static_cast<double>(m_aryDamping.size());
}

void CalorinEngine::Start() {
  m_pTemperature = std::make_unique<CSharedTemp>(BlockInstance(m_nInstance));
  m_pTemperature->Create();
  m_pRaw = std::make_unique<korvane::RawReaders>();
  m_timer.start();
}

void CalorinEngine::Stop() {
  // Stopping a stopped timer and resetting empty pointers do nothing, so the destructor can call
  // Stop after an explicit Stop.
  m_timer.stop();
  m_pRaw.reset();
  m_pTemperature.reset();
}

void CalorinEngine::Tick() {
  korvane::RawAcquisitionRecord first;
  korvane::RawAcquisitionRecord second;
  // Before Start and after Stop the records keep their initial values; the tick still computes and
  // emits but publishes nothing.
  if (m_pRaw) {
    m_pRaw->Read(first, second);
  }
  m_dTemperature = Damp(Compute(first, second));
  if (m_pTemperature) {
    korvane::SharedTemperatureBlock block;
    // Published in degC whatever the display unit is, so readers need not know that setting.
    block.value = m_dTemperature;
    block.stamp = platform::clock().systemTimeAsFileTime();
    m_pTemperature->Write(block);
  }
  emit temperatureShown(QString::fromStdString(TemperatureText()));
}

std::string CalorinEngine::TemperatureText() const {
  const korvane::CTemperature temperature;
  // Clamped only here, so Decimals() still returns the number as it was set: 7 prints four
  // decimals, -1 prints none.
  const int decimals = std::clamp(m_nDecimals, 0, kMaxDecimals);
  return platform::formatC("%.*f", decimals, temperature.FromBase(m_nDisplayUnit, m_dTemperature));
}

std::uint32_t NextTemperatureUnit(std::uint32_t unit) {
  const korvane::CTemperature temperature;
  // The remainder wraps the last unit to the first: in a set of two, index 1 gives (1 + 1) % 2 =
  // 0.
  const int next = (temperature.FindUnitIndex(unit) + 1) % temperature.GetUnitCount();
  return temperature.GetUnitId(next);
}

std::string TemperatureUnitName(std::uint32_t unit) {
  const korvane::CTemperature temperature;
  return temperature.GetUnitName(temperature.FindUnitIndex(unit));
}

}  // namespace calorin

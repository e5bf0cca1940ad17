/*
 * Measures flow on a timer: each tick reads the raw records, computes rate and volume, publishes
 * them in the flow block and emits the display texts. ResetVolume and Compute share the base
 * count, from which the volume is measured. Rate and volume stay in m3/s and m3 throughout;
 * display units come in only when text is made. After a calibration change, ComputeCoefficients
 * has to run before the new values take effect.
 */
#include "Flow/FlowEngine.h"

#include <algorithm>

#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace rivulon {
namespace {

constexpr int kMaxDecimals = 4;

std::string Fixed(double value, int decimals) {
  // The clamp turns 9 into 4 and -1 into 0; printf would treat a negative precision as missing and
  // print six decimals.
  return platform::formatC("%.*f", std::clamp(decimals, 0, kMaxDecimals), value);
}

std::string UnitName(const korvane::CDataAttribute& units, std::uint32_t unit) {
  const int index = units.FindUnitIndex(unit);
  return index >= 0 ? units.GetUnitName(index) : std::string();
}

}  // namespace

FlowEngine::FlowEngine(int blockInstance, QObject* parent)
    : QObject(parent), m_nBlockInstance(blockInstance) {
  m_timer.setInterval(kTickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &FlowEngine::Tick);
}

FlowEngine::~FlowEngine() { Stop(); }

void FlowEngine::ComputeCoefficients() {
  switch (m_calibration.m_nSignalMode) {
    case kRateAnalog:
      m_calibration.ComputeAnalogCoefficients();
      break;
    case kRatePulse:
      m_calibration.ComputePulseIncrement();
      break;
    default:
      break;
  }
}

void FlowEngine::Compute(const korvane::RawAcquisitionRecord& first,
                         const korvane::RawAcquisitionRecord& second) {
  const int volumeChannel = m_calibration.m_nVolumeChannel;
  // Unsigned 32-bit difference: a counter that wrapped past 2^32 still counts forward.
  const std::uint32_t pulses = korvane::RawChannelTotal(volumeChannel, first, second) - m_nBaseCount;
  // With a base of 4294967290 and a total of 10, the difference is 16 pulses, so the volume is 16
  // increments.
  m_dVolume = pulses * m_calibration.m_dVolumeIncrementM3;
  switch (m_calibration.m_nSignalMode) {
    case kRateAnalog:
      // A straight line through the calibration: 2 V with slope 0.5 and offset 0.1 gives 1.1 m3/s.
      m_dRate =
          korvane::RawChannelVolts(m_calibration.m_nRateChannel, first, second) * m_calibration.m_dSlope +
          m_calibration.m_dOffset;
      break;
    case kRatePulse:
      m_dRate = korvane::RawChannelRate(volumeChannel, first, second) * m_calibration.m_dVolumeIncrementM3;
      break;
    default:
      break;  // the rate keeps its last value
  }
}

void FlowEngine::ResetVolume(const korvane::RawAcquisitionRecord& first,
                             const korvane::RawAcquisitionRecord& second) {
  // Only the base moves here; m_dVolume keeps its old value until the next Compute.
  m_nBaseCount = korvane::RawChannelTotal(m_calibration.m_nVolumeChannel, first, second);
}

void FlowEngine::ResetVolume() {
  korvane::RawAcquisitionRecord first;
  korvane::RawAcquisitionRecord second;
  // The readers are open only between Start and Stop; at other times a temporary set serves this
  // one read.
  if (m_pRaw) {
    m_pRaw->Read(first, second);
  } else {
    korvane::RawReaders().Read(first, second);
  }
  ResetVolume(first, second);
}

void FlowEngine::Start() {
  m_pFlow = std::make_unique<korvane::CSharedFlow>(m_nBlockInstance);
  m_pFlow->Create();
  m_pRaw = std::make_unique<korvane::RawReaders>();
  // The timer starts last, so the first tick finds the flow block and readers in place.
  m_timer.start();
}

void FlowEngine::Stop() {
  // Ticks end before the objects they use are released. A second Stop, as from the destructor,
  // does nothing more.
  m_timer.stop();
  m_pRaw.reset();
  m_pFlow.reset();
}

void FlowEngine::Tick() {
  korvane::RawAcquisitionRecord first;
  korvane::RawAcquisitionRecord second;
  if (m_pRaw) {
    m_pRaw->Read(first, second);
  }
  Compute(first, second);
  if (m_pFlow) {
    korvane::SharedFlowBlock block;
    block.rate = m_dRate;
    block.volume = m_dVolume;
    block.stamp = platform::clock().systemTimeAsFileTime();
    m_pFlow->Write(block);
  }
  emit valuesShown(QString::fromStdString(RateText()), QString::fromStdString(VolumeText()));
}

std::string FlowEngine::RateText() const {
  // The rate is per second, so converting the time unit to its base multiplies by the seconds in
  // it: 0.01 m3/s shown per minute becomes 0.6.
  const double perTimeUnit = korvane::CElapsedTime().ToBase(m_display.timeUnit, m_dRate);
  return Fixed(korvane::CVolume().FromBase(m_display.rateVolumeUnit, perTimeUnit), m_display.flowDecimals);
}

std::string FlowEngine::VolumeText() const {
  return Fixed(korvane::CVolume().FromBase(m_display.volumeUnit, m_dVolume), m_display.volumeDecimals);
}

std::string FlowEngine::RateUnitText() const {
  return VolumeUnitName(m_display.rateVolumeUnit) + "/" + TimeUnitName(m_display.timeUnit);
}

std::string FlowEngine::VolumeUnitText() const { return VolumeUnitName(m_display.volumeUnit); }

std::string VolumeUnitName(std::uint32_t unit) { return UnitName(korvane::CVolume(), unit); }

std::string TimeUnitName(std::uint32_t unit) { return UnitName(korvane::CElapsedTime(), unit); }

}  // namespace rivulon

#pragma once
// The flow meter's measurement: every 250 ms the raw acquisition records
// become a flow rate (m3/s) and a totalised volume (m3), published with
// their time in the flow block and shown in the display units.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>

#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/RawReaders.h"
#include "shared/calibration/CCalibFlow.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace rivulon {

// How the read-outs show the values.
struct FlowDisplay {
  std::uint32_t volumeUnit = korvane::CVolume::kCubicMetre;
  std::uint32_t timeUnit = korvane::CElapsedTime::kSec;  // of the rate
  std::uint32_t rateVolumeUnit = korvane::CVolume::kCubicMetre;
  int flowDecimals = 3;
  int volumeDecimals = 3;
};

class FlowEngine : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 250;
  static constexpr int kRateAnalog = 0;  // volume from pulses, rate from a voltage
  static constexpr int kRatePulse = 1;   // both from the pulses

  explicit FlowEngine(int blockInstance = 0, QObject* parent = nullptr);
  ~FlowEngine() override;

  // The calibration in use; Calibration() may be changed and then
  // ComputeCoefficients called.
  korvane::CCalibFlow& Calibration() { return m_calibration; }
  const korvane::CCalibFlow& Calibration() const { return m_calibration; }
  // Slope, offset and volume per pulse for the signal type; a degenerate
  // calibration (equal volts or rates, no pulses) keeps the previous ones.
  void ComputeCoefficients();

  // Rate and volume from two raw records (block 0 and block 2).
  void Compute(const korvane::RawAcquisitionRecord& first, const korvane::RawAcquisitionRecord& second);
  // The volume channel's count becomes the base: the volume restarts at 0.
  void ResetVolume(const korvane::RawAcquisitionRecord& first, const korvane::RawAcquisitionRecord& second);
  // Reads the raw blocks and resets from them.
  void ResetVolume();

  // Opens the raw blocks, creates the flow block and ticks every 250 ms.
  void Start();
  void Stop();
  // One measurement: read, compute, publish, show.
  void Tick();

  void SetDisplay(const FlowDisplay& display) { m_display = display; }
  const FlowDisplay& Display() const { return m_display; }
  std::string RateText() const;
  std::string VolumeText() const;
  // "m3/sec", "m3" ...: the units of the two read-outs.
  std::string RateUnitText() const;
  std::string VolumeUnitText() const;

  double Rate() const { return m_dRate; }
  double Volume() const { return m_dVolume; }
  std::uint32_t BaseCount() const { return m_nBaseCount; }

 signals:
  void valuesShown(const QString& rateText, const QString& volumeText);

 private:
  int m_nBlockInstance;
  korvane::CCalibFlow m_calibration{korvane::CCalibFlow::kFlowMeterForm};
  FlowDisplay m_display;
  std::uint32_t m_nBaseCount = 0;
  double m_dRate = 0.0;
  double m_dVolume = 0.0;
  QTimer m_timer;
  std::unique_ptr<korvane::RawReaders> m_pRaw;
  std::unique_ptr<korvane::CSharedFlow> m_pFlow;
};

// The name of a volume or time unit ("m3", "min"); empty for an unknown id.
std::string VolumeUnitName(std::uint32_t unit);
std::string TimeUnitName(std::uint32_t unit);

}  // namespace rivulon

#pragma once
// The temperature program's measurement: every 500 ms one channel of the raw
// acquisition record becomes a temperature in degC (through the two-point
// line for a voltage input, the RTD curve or the cubic for a frequency
// input), is published with its time in the temperature block and is shown
// in the display unit.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "Calorin/TwoPointLine.h"
#include "shared/blocks/OSharedTemperature.h"
#include "shared/blocks/RawReaders.h"
#include "shared/calibration/CCalibCalorin.h"
#include "shared/calibration/RtdCurve.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace calorin {

// The RTD curve is the suite's; the logger's temperature device reads the same files.
using korvane::LINEARSPLINEPOINT_T;
using korvane::RtdCurve;
using korvane::SegmentLine;

// The writer of this instance's temperature block.
using CSharedTemp = korvane::OSharedTemperature;

class CalorinEngine : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 500;
  static constexpr int kVoltageInput = 0;

  explicit CalorinEngine(int instance = 1, QObject* parent = nullptr);
  ~CalorinEngine() override;

  // Takes type, channel, damping and the two-point line from a calibration;
  // reads the named RTD curve, or forgets the curve when none is named.
  // Returns what reading the curve gave (Read when no file is named).
  RtdCurve::ReadResult ApplyCalibration(const korvane::CCalibCalorin& calibration);

  // The temperature of the channel in degC (no damping).
  double Compute(const korvane::RawAcquisitionRecord& first, const korvane::RawAcquisitionRecord& second);
  // Averages over the last damping-count temperatures.
  double Damp(double temperature);

  // Opens the raw blocks and creates the temperature block, then ticks every 500 ms.
  void Start();
  void Stop();
  // One measurement: read, compute, publish, show.
  void Tick();

  // The temperature in the display unit with the decimals, e.g. "212".
  std::string TemperatureText() const;
  double Temperature() const { return m_dTemperature; }

  void SetDisplayUnit(std::uint32_t unit) { m_nDisplayUnit = unit; }
  std::uint32_t DisplayUnit() const { return m_nDisplayUnit; }
  void SetDecimals(int decimals) { m_nDecimals = decimals; }
  int Decimals() const { return m_nDecimals; }
  void SetDamping(int count);
  int Damping() const { return m_nDamping; }

  // The channel's voltage and frequency; 0 for a channel outside 1 to 8.
  static float ChannelVolts(int channel, const korvane::RawAcquisitionRecord& first,
                            const korvane::RawAcquisitionRecord& second);
  static double ChannelFrequency(int channel, const korvane::RawAcquisitionRecord& first,
                                 const korvane::RawAcquisitionRecord& second);

  int Type() const { return m_nType; }
  int Channel() const { return m_nChannel; }
  TwoPointLine Line() const { return m_line; }
  const RtdCurve& Curve() const { return m_curve; }

 signals:
  void temperatureShown(const QString& text);

 private:
  int m_nInstance;
  int m_nType = 1;
  int m_nChannel = 2;
  int m_nDamping = 1;
  TwoPointLine m_line;
  RtdCurve m_curve;
  double m_dTemperature = 0.0;
  std::deque<double> m_aryDamping;
  std::uint32_t m_nDisplayUnit = korvane::CTemperature::kCelsius;
  int m_nDecimals = 2;
  QTimer m_timer;
  std::unique_ptr<korvane::RawReaders> m_pRaw;
  std::unique_ptr<CSharedTemp> m_pTemperature;
};

// The next unit of the temperature set, after the last the first.
std::uint32_t NextTemperatureUnit(std::uint32_t unit);
// The unit's name ("°C" in Windows-1252 as the unit lists hold it).
std::string TemperatureUnitName(std::uint32_t unit);

}  // namespace calorin

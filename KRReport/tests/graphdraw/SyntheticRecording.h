#pragma once
// A recording of the regular data type made in memory: depth, tension,
// pressure and temperature curves at a fixed rate, as the graph tests and the
// redraw benchmark draw them.

#include <cmath>
#include <memory>

#include "KRReport/data/CReportData.h"
#include "KRReport/data/DataKind.h"

namespace krreport::test {

// 2026-12-17 08:00:00 UTC as a FILETIME.
constexpr FileTime64 kRecordingStart = 134419680000000000ULL;

struct CurveValues {
  double depth, tension, pressure, temperature;
};

// Smooth curves with some wiggle, as a logging run looks.
inline CurveValues SyntheticValues(double seconds) {
  return {seconds * 0.25, 1500.0 + 600.0 * std::sin(seconds / 900.0) + 40.0 * std::sin(seconds / 7.0),
          2000.0 + 1500.0 * std::sin(seconds / 2400.0) + 100.0 * std::sin(seconds * 1.3),
          60.0 + 0.002 * seconds + 2.0 * std::sin(seconds / 60.0)};
}

// Appends `samples` samples, continuing every `intervalTicks` (100 ns) from
// kRecordingStart, the values given by `valuesAt` (seconds from the start).
template <class ValuesAt>
void AppendSyntheticSamples(CReportData& data, int samples, FileTime64 intervalTicks, ValuesAt valuesAt) {
  CKorvaneData& set = *data.Set(kAdvance);
  for (int k = 0; k < samples; ++k) {
    const FileTime64 time = kRecordingStart + static_cast<FileTime64>(set.GetSampleCount()) * intervalTicks;
    const CurveValues v = valuesAt(static_cast<double>(time - kRecordingStart) / 1e7);
    set.SetCurrentTime(time);
    set.SetCurrentValue(kDepth, 0, v.depth);
    set.SetCurrentValue(kTension, 0, v.tension);
    set.SetCurrentValue(kPressure, 0, v.pressure);
    set.SetCurrentValue(kTemperature, 0, v.temperature);
    set.AppendCurrentSample();
  }
  data.UpdateLastTime();
}

inline void AppendSyntheticSamples(CReportData& data, int samples, FileTime64 intervalTicks) {
  AppendSyntheticSamples(data, samples, intervalTicks, SyntheticValues);
}

// `samples` samples every `intervalTicks` (100 ns) from kRecordingStart, the
// values given by `valuesAt` (seconds from the start).
template <class ValuesAt>
std::unique_ptr<CReportData> SyntheticRecording(int samples, FileTime64 intervalTicks, ValuesAt valuesAt) {
  auto data = std::make_unique<CReportData>();
  data->m_nDataKind = kAdvance;
  data->Set(kAdvance)->ResetMinMax();
  AppendSyntheticSamples(*data, samples, intervalTicks, valuesAt);
  data->UpdateFirstTime();
  return data;
}

inline std::unique_ptr<CReportData> SyntheticRecording(int samples, FileTime64 intervalTicks) {
  return SyntheticRecording(samples, intervalTicks, SyntheticValues);
}

}  // namespace krreport::test

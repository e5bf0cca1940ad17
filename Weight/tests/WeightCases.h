#pragma once
// Transducers of every kind and unit, the raw record fed to them and the
// weight worked out by hand from the weight program's formulas; written as
// the program's calibration file for the device and process tests.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shared/calibration/CalFile.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace heftor::test {

struct WeightCase {
  std::string label;
  korvane::LOADCELL_T settings;
  std::vector<korvane::MULTIPOINTS_T> points;
  korvane::RawAcquisitionRecord record;
  double expectedLbf;
};

inline korvane::LOADCELL_T Settings(std::uint32_t kind, std::uint32_t unit, double fullScale,
                                    double fullScaleReading, double zeroReading, bool linear = false) {
  korvane::LOADCELL_T s;
  s.nKind = kind;
  s.nTensionUnit = unit;
  s.dFullScaleTension = fullScale;
  s.dFullScaleVoltage = fullScaleReading;
  s.dZeroVoltage = zeroReading;
  s.nLinear = linear ? 1 : 0;
  s.nInline = 1;
  s.nDamping = 1;
  s.nChannel = 1;
  std::strcpy(s.szName, "Case");
  return s;
}

inline korvane::RawAcquisitionRecord Analog(float volts, int channel = 1) {
  korvane::RawAcquisitionRecord r;
  r.kind = 21;
  r.analog[channel - 1] = volts;
  return r;
}

// The slickline entry the slickline case uses: 100·y² + 1000·y, full scale at 0.5 in.
inline std::unique_ptr<korvane::OSlickCoeff> CaseSlickEntry() {
  return std::make_unique<korvane::OSlickCoeff>("0.108", 0.0, 0.0, 0.0, 100.0, 1000.0, 0.5);
}

inline std::vector<WeightCase> WeightCases() {
  using namespace korvane;
  std::vector<WeightCase> cases;
  // lbf table: 0 at 0.5 V, 10000 at 4.5 V; 2.5 V is half way.
  cases.push_back({"analog lbf",
                   Settings(kTransducerAnalog, kTensionLbf, 10000, 4.5, 0.5),
                   {{0, 0.5, 0, ""}, {10000, 4.5, 0, ""}},
                   Analog(2.5F),
                   5000.0});
  // N table of one lbf per volt: both points of the segment converted.
  cases.push_back({"analog N",
                   Settings(kTransducerAnalog, kTensionN, 8.8964432305, 2.0, 0.0),
                   {{0, 0, 0, ""}, {4.44822161525, 1, 0, ""}, {8.8964432305, 2, 0, ""}},
                   Analog(1.5F),
                   1.5});
  // daN straight line: 1 daN at 2.0 -> 2.248089431 / 2 lbf per volt.
  cases.push_back({"analog daN linear",
                   Settings(kTransducerAnalog, kTensionDaN, 1, 2.0, 0.0, true),
                   {{0, 0, 0, ""}, {1, 2, 0, ""}},
                   Analog(1.0F),
                   1.1240447155});
  // kN table at a 90 degree sheave: 0.5 kN = 112.40447155 lbf times 0.7071067811865476.
  WeightCase sheave{"analog kN sheave 90",
                    Settings(kTransducerAnalog, kTensionKN, 1, 1.0, 0.0),
                    {{0, 0, 0, ""}, {1, 1, 0, ""}},
                    Analog(0.5F),
                    79.48196406869536};
  sheave.settings.nInline = 0;
  sheave.settings.dSheaveAngle = 90.0;
  cases.push_back(sheave);
  // Counter: 5 counts in a 0.050173782015 s period, 10 lbf per count per second.
  WeightCase digital{"digital lbf linear",
                     Settings(kTransducerDigital, kTensionLbf, 1000, 100, 0, true),
                     {{0, 0, 0, ""}, {1000, 100, 0, ""}},
                     {},
                     996.5363979349205};
  digital.record.kind = 21;
  digital.record.count[0] = 5;
  cases.push_back(digital);
  // MN load pin: 0.0005 MN at 1.0 V = 112.40447155 lbf.
  cases.push_back({"load pin MN",
                   Settings(kTransducerLoadPin, kTensionMN, 0.001, 2.0, 0.0),
                   {{0, 0, 0, ""}, {0.001, 2, 0, ""}},
                   Analog(1.0F),
                   112.40447155});
  // Slickline in N: gain 0.5 in / 2 V, 2.25 V -> y = 0.5 -> 25 + 500 = 525 N.
  WeightCase slick{"slickline N",
                   Settings(kTransducerSlickLine, kTensionN, 100, 2.25, 0.25),
                   {{0, 0.25, 0, ""}, {100, 2.25, 0, ""}},
                   Analog(2.25F),
                   118.02469512762661};
  slick.settings.nLineEntry = 0;
  cases.push_back(slick);
  return cases;
}

// The case as the program's calibration file: its transducer current, the
// slickline list holding the case's entry.
inline bool WriteCaseFile(const std::string& storedPath, const WeightCase& c) {
  korvane::CalFile file;
  auto cell = std::make_unique<korvane::OLoadCell>();
  cell->m_settings = c.settings;
  cell->m_aryPoints = c.points;
  file.List(c.settings.nKind).push_back(std::move(cell));
  file.m_nCurrentKind = c.settings.nKind;
  file.m_nCurrentIndex = 0;
  file.m_arySlickCoeff.push_back(CaseSlickEntry());
  file.CompleteWithDefaults();
  return file.WriteCalFile(storedPath, false);
}

}  // namespace heftor::test

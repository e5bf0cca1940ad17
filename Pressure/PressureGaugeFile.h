#pragma once
// The pressure program's gauge file: the framework's format with the
// pressure variant (style records led by the word 1, PSI kPa Bar MPa, the
// built-in "Baromix Layout", "1000 PSI" and "100 PSI"), one file per
// instance at its stored path ("...\Baromix\Baromix2.gauge").

#include <string>

#include "gauges/framework/records/GaugeFile.h"

namespace baromix {

class PressureGaugeFile {
 public:
  static const gauges::GaugeVariant& Variant() { return gauges::GaugeVariant::Baromix(); }
  // A missing file gives the built-in records without a word; a foreign or
  // damaged one the framework's message and what could be kept.
  static gauges::GaugeFile::Result Load(const std::string& storedPath);
  // The window mode the layout entry keeps in its word 5: 0 round, 1 digital.
  enum WindowMode { kRound = 0, kDigital = 1 };
  static WindowMode ModeOf(const gauges::OLayoutEntry& entry) {
    return entry.words[5] == kDigital ? kDigital : kRound;
  }
  // Atomically, creating the program's folder (one level) when missing; a
  // failure is shown and the previous file stays.
  static bool Save(const std::string& storedPath, gauges::GaugeFileContents& contents);
};

}  // namespace baromix

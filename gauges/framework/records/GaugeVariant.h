#pragma once
// What differs between the programs built on the round-gauge framework (the
// weight program and the pressure program): units, built-in record names,
// the style record's leading word, captions, the built-in logo, command ids
// and the sound thread's habits. Each program passes its variant in; the
// framework never asks which program it runs in.

#include <cstdint>
#include <string>

#include "gauges/framework/records/GaugeUnits.h"

namespace gauges {
inline namespace records {

struct GaugeCommandIds {
  int stopTimer = 32787;
  int startTimer = 32788;
  int gaugeListClosed = 33410;
  int gaugeListApply = 33411;
  int applyMainStyle = 33412;
  int applySubStyle = 33414;
};

// Captions and control ids of the gauge dialogs that differ between the programs.
struct GaugeDialogTexts {
  std::string showSubGauge = "Show Sub Gauge";
  std::string showUnitScale = "Show Unit Scale";
  std::string userLabel = "User Label:";
  std::string subFontGroup = "Font";                    // the sub dialog's number scale and font
  std::string subPlacementGroup = "Scale && Position";  // the sub dialog's sub dial fields
  int gaugeListDeleteId = 1003;
};

struct GaugeVariant {
  std::string programName;             // "Heftor"
  const GaugeUnits* units = nullptr;   // never null
  std::string layoutName;              // "Heftor Layout"
  std::string configurationName;       // "Heftor Configuration"
  int noFileUpperLimit = 1000;         // the gauge of a start without a gauge file
  int emptyFileUpperLimit = 20000;     // the gauge added when a file holds none
  int subGaugeUpperLimit = 100;        // the sub gauge without a gauge file
  std::uint32_t styleLeadingWord = 0;  // first word of every style record
  std::string maxCaption;              // over the maximum read-out
  std::string diffCaption;             // over the difference read-out
  double captionDivisor = 2.1;         // caption font = base x maximum scale / this
  std::string builtInLogo;             // resource path of the built-in logo (SVG)
  bool beepAfterSound = true;          // the sound thread beeps after each sound
  GaugeCommandIds commands;
  GaugeDialogTexts dialogs;

  const GaugeUnits& Units() const { return *units; }

  static const GaugeVariant& Heftor();
  static const GaugeVariant& Baromix();
};

}  // namespace records
}  // namespace gauges

#pragma once
// What the Preferences dialog shows and edits: taken from the application's
// settings and the current graph format, and written back on OK.

#include <string>

namespace krreport {

class ReportSettings;

struct PreferenceValues {
  // Positions in the trace list of `traceListKind` (the default data kind
  // when the values were taken); the codes are written back from that list
  // even when the data source was changed meanwhile.
  int traceListKind = 1;
  int leftTrace = 0;
  int leftTrace2 = 0;
  int rightTrace = 0;
  int rightTrace2 = 0;
  int leftIncludeUnits = 0;
  int rightIncludeUnits = 0;
  int showLegend = 0;
  int commaSeparation = 0;
  int dataSource = 0;
  int includeJobSummary = 0;
  int timeScale = 0;       // 0 real time, 1 elapsed
  int realTimeFormat = 0;  // 0 "Jan 31, 13:00", 1 "Jan 31, 12:00 PM"
  int fileVersion = 0;     // 0 new format, 1 original, -1 none
  int leftAutoIntervals = 0;
  int leftContinuousUpdate = 0;
  int leftMinMax = 0;
  int rightAutoIntervals = 0;
  int rightContinuousUpdate = 0;
  int rightMinMax = 0;
  int xIntervals = 10;
  int yIntervals = 10;
  int useGraphFolder = 0;
  std::u16string graphFolder;
  int rememberRawFolder = 0;
  int setRawFolder = 0;
  std::u16string rawFolder;
};

// The interval fields take whole numbers in this range.
inline constexpr int kMinIntervals = 1;
inline constexpr int kMaxIntervals = 50;

PreferenceValues TakePreferences(const ReportSettings& settings);
void ApplyPreferences(const PreferenceValues& values, ReportSettings& settings);

}  // namespace krreport

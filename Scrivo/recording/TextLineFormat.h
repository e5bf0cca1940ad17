#pragma once
// One sample as a line of the logger's text file, and the file's header: the
// column heads and units lines, the time column (real time with the date
// format, or elapsed seconds; fractions of a second at two to ten lines a
// second) and each column's value in the operator's units ("%.2f", or
// "%12.2f" at fixed width). Numbers and dates are formatted in the C locale;
// lines end in "\n" here (the file gets CR LF).

#include <cstdint>
#include <string>
#include <vector>

#include "Scrivo/channels/UnitSelections.h"
#include "Scrivo/units/LoggerUnits.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

struct TextFormatOptions {
  std::vector<std::uint32_t> columns;  // channel kinds, in line order
  int separatorIndex = 0;              // 0 tab, 1 comma, 2 semicolon, 3 blank; others tab
  int dateFormat = 0;                  // 0 to 5; others as 0
  bool fixedWidth = false;
  bool elapsedTime = false;
  UnitSelections units;
  UnitFactors factors;
};

char TextSeparator(int index);
// The strftime format of a date format index, and its name in the header and units line.
const char* DateFormatString(int index);
const char* DateFormatName(int index);

// How often the text thread writes a line for a save interval: the period
// in ms and the time column's step between lines.
struct TextPeriod {
  int milliseconds;
  float step;
};
TextPeriod TextPeriodFor(double saveInterval);

class TextLineFormatter {
 public:
  TextLineFormatter(TextFormatOptions options, float timeStep);

  char Separator() const { return m_cTextSeparator; }
  // The heads line and the units line, each ending in "\n".
  std::string FormatColumnHeads() const;
  // Parts 1 to 5 of the file for the first sample's time stamp.
  std::string FormatHeader(std::uint64_t firstStamp) const;
  // Fixes the time base from the first sample's stamp (it falls on its rounded second).
  void FixTimeBase(std::uint64_t firstStamp);
  // The time column; sets the date text and may round the record's stamp.
  std::string FormatTimeColumn(korvane::SampleRecord& record);
  // The data line of the record's data type, without the CCL column and line end.
  std::string FormatTextLine(korvane::SampleRecord& record);
  // The data types' formatters differ only in the fields they find (the record's layout).
  std::string FormatTextLineRegular(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLineFourTemp(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLineDepthFlowPressTensionTemp(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLinePressTemp(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLineDepthPressTensionTemp(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLinePressTempFlow(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLineDepthPressTensionLineThick(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLineTempPressTach(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLineThreePress(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLineDepthTension(korvane::SampleRecord& r) { return FormatTextLine(r); }
  std::string FormatTextLinePressTempTach(korvane::SampleRecord& r) { return FormatTextLine(r); }
  // After each buffered line: the fraction moves on by the step, back to 0 past 0.95.
  void AdvanceFraction();

 private:
  std::string TimeText(korvane::SampleRecord& record, std::uint64_t second, bool replaceStamp);
  std::string ValueField(const korvane::SampleRecord& record, std::uint32_t kind) const;

  TextFormatOptions m_options;
  char m_cTextSeparator;
  float m_fTimeStep;
  float m_fTimeFraction = 0.0f;
  std::int64_t m_nTimeOffset = 0;
  std::uint64_t m_nFirstSecond = 0;
  std::uint64_t m_nCurrentSecond = 0;
  std::string m_strTimeText;
  std::string m_strDateText;
};

}  // namespace scrivo

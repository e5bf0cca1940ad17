#pragma once
// The report program's own defaults (held by the application object). Only a
// few survive between runs, in the settings file (ReportSettingsFile.h); the
// rest start from these values on every run.

#include <array>
#include <string>
#include <string_view>

#include "KRReport/data/DataKind.h"
#include "KRReport/settings/GraphFormat.h"

namespace krreport {

class ReportSettings {
 public:
  // Kept in the settings file.
  std::u16string m_strDefaultTemplate;
  std::u16string m_strLogoFile;
  double m_dLogoScale = 1.0;
  double m_dSampleInterval = 1.0;  // seconds, a whole multiple of 5 ms
  int m_nAppYDivisions = 10;
  std::array<std::u16string, 3> m_strPressureNames{u"Pressure", u"Seconday Pressure", u"Auxilary Pressure"};
  std::u16string m_strLastTransducer;
  std::u16string m_strLastCalibrationDate;

  // Read from files of the older layouts only.
  std::u16string m_strRawDataFolder;
  std::u16string m_strGraphFolder;
  int m_nAppAutoScale = 2;

  // This run only.
  int m_nRawDataFolderMode = 0;  // 0 none, 1 remember the previous folder, 2 use the raw-data folder
  int m_bUseGraphFolder = 0;
  int m_bIncludeJobSummary = 0;
  int m_nDefaultDataKind = kAdvance;
  int m_bSeparateDateTimeByComma = 0;
  std::array<std::u16string, 4> m_strTemperatureNames{u"Temperature 1", u"Temperature 2", u"Temperature 3",
                                                      u"Temperature 4"};
  int m_bShowLiveValues = 0;
  GraphFormat m_graphFormat;
};

// Numbers typed or stored as text. Anything that is no finite number reads as
// 0; values are clamped to what the program can use before any integer step.
// The sample interval becomes a whole multiple of 5 ms, truncated (1.237 gives
// 1.235, 0.004 gives 0).
double ParseSettingNumber(std::u16string_view text);
// A sample interval within 0 and a day.
double ClampedSampleInterval(double seconds);
double SampleIntervalFromText(std::u16string_view text);
double LogoScaleFromText(std::u16string_view text);
// How the Sample Interval and logo-scale dialogs show their numbers ("%.2f", "%.3f").
std::u16string SampleIntervalText(double seconds);
std::u16string LogoScaleText(double scale);

}  // namespace krreport

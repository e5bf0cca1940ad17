/*
 * Defines the command ids as compile-time integers, usable as case labels and, being inline, safe
 * to include in several sources without duplicate definitions. No two share a value, which matters
 * wherever the number alone selects a command.
 */
#pragma once
// The report program's command numbers (menus, toolbar and accelerators).

namespace krreport::cmd {

inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
// The values from here on follow no order, so a new number has to be compared with the whole list.
inline constexpr int kCreateFromFile = 32830;
inline constexpr int kRecordNewGraph = 32782;
inline constexpr int kRecordNewGraphButton = 32810;
inline constexpr int kSelectLogo = 32784;
inline constexpr int kLogoScale = 32785;
inline constexpr int kSampleInterval = 32790;
inline constexpr int kShowLiveValues = 32899;
inline constexpr int kDefaultDataSource = 32797;
inline constexpr int kJobSummaryTemplate = 32803;
inline constexpr int kPreferences = 32791;
inline constexpr int kCopyPreferences = 32798;
inline constexpr int kSelectReportTemplate = 32778;
inline constexpr int kImport = 32776;
inline constexpr int kRefresh = 32780;
inline constexpr int kRecord = 32787;
inline constexpr int kStop = 32788;
inline constexpr int kEvents = 32889;

}  // namespace krreport::cmd

#pragma once
// The report program's own command numbers (menus, toolbar and accelerators);
// the framework's standard ones are in shared/commands/CommandIds.h.

namespace krreport::cmd {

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
inline constexpr int kExportCsv = 32783;
inline constexpr int kExportText = 32894;
inline constexpr int kExportDepth = 32775;
inline constexpr int kExportWithDialog = 32864;

}  // namespace krreport::cmd

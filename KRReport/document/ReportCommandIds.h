/*
 * Gives each command a compile-time number that menus, toolbars and handlers can share. The values
 * are in no order, so a new one must be checked against the whole list. Apart from
 * kToggleEmptyScales, which repeats kImport, no two names here have the same number.
 */
#pragma once
// The report program's own command numbers (menus, toolbar and accelerators);
// the framework's standard ones are in shared/commands/CommandIds.h.

namespace krreport::cmd {

inline constexpr int kCreateFromFile = 32830;
inline constexpr int kRecordNewGraph = 32782;
// Differs from kRecordNewGraph, so a handler tied to one number does not receive the other.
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
inline constexpr int kSaveKeepingOriginal = 32800;
inline constexpr int kLoadReportTemplate = 32868;
inline constexpr int kSaveReportTemplate = 32869;

// The graph window's own commands (its menu, toolbar and context menu).
inline constexpr int kShowCursorData = 32829;
inline constexpr int kUndoZoom = 32827;
inline constexpr int kRedoZoom = 32815;
inline constexpr int kResetZoom = 32853;
inline constexpr int kZoomBoth = 32816;
inline constexpr int kZoomX = 32814;
inline constexpr int kZoomY = 32813;
inline constexpr int kAxisProperties = 32773;
// A separate number from kAxisProperties; both need connecting if both entries are to work.
inline constexpr int kAxisPropertiesContext = 32811;
inline constexpr int kTitleComments = 32802;
inline constexpr int kTitleCommentsHidden = 32777;
inline constexpr int kTemplateComments = 32863;
inline constexpr int kGraphFont = 32774;
inline constexpr int kDataType = 32801;
inline constexpr int kCalibrationInfo = 32866;
inline constexpr int kGainShift = 32865;
inline constexpr int kSetEvent = 32852;
inline constexpr int kAutoRefresh = 32838;
// Equal to kImport, 32776, so the two names cannot be separate cases of one switch, and whoever
// receives the number decides which is meant.
inline constexpr int kToggleEmptyScales = kImport;
inline constexpr int kHideRemarks = 32828;
inline constexpr int kIncludeLeaseNumber = 32835;
// One above kShowLiveValues, 32899, and a different command number; the two are easily confused.
inline constexpr int kShowLiveValuesView = 32900;
inline constexpr int kFormatData = 32833;
// Far below the other numbers, which run from 32773 to 32900, so a range test over those would
// miss it.
inline constexpr int kFormatTime = 228;
// The View menu's and the toolbar's zoom entries (the context menu has its own ids).
inline constexpr int kViewZoomX = 32819;
inline constexpr int kViewZoomY = 32820;
inline constexpr int kViewZoomBoth = 32821;
inline constexpr int kViewUndoZoom = 32826;
inline constexpr int kViewRedoZoom = 32824;
// Zoom in and zoom out have only these View numbers, unlike the entries above, which have a second
// number in the graph window's group.
inline constexpr int kViewZoomIn = 32817;
inline constexpr int kViewZoomOut = 32818;
inline constexpr int kViewResetZoom = 32859;

}  // namespace krreport::cmd

// The graph window's commands: menu, toolbar and context menu (the zoom and
// cursor-data commands are answered by its mouse controller).
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/ui/CKRReportView.h"
#include "shared/commands/CommandUpdate.h"

namespace krreport {

void CKRReportView::MapViewCommands() {
  Map(cmd::kAxisProperties, [this] { OnAxisProperties(); });
  Map(cmd::kAxisPropertiesContext, [this] { OnAxisProperties(); });
  Map(cmd::kTitleComments, [this] { OnTitleComments(); });
  Map(cmd::kTitleCommentsHidden, [this] { OnTitleComments(); });
  Map(cmd::kTemplateComments, [this] { OnTemplateComments(); });
  Map(cmd::kDataType, [this] { OnDataType(); });
  Map(cmd::kCalibrationInfo, [this] { OnCalibrationInfo(); });
  Map(cmd::kGainShift, [this] { OnGainShift(); });
  Map(cmd::kSetEvent, [this] { OnSetEvent(); });
  Map(cmd::kGraphFont, [this] { OnGraphFont(); });
  Map(cmd::kAutoRefresh, [this] { OnAutoRefresh(); });
  Map(cmd::kToggleEmptyScales, [this] { OnToggleEmptyScales(); });
  Map(cmd::kHideRemarks, [this] { OnHideRemarks(); });
  Map(cmd::kShowLiveValuesView, [this] { OnShowLiveValues(); });
  MapDisplayCommands();
}

}  // namespace krreport

/*
 * Copies the settings into the flat values the dialog edits and back again. Three things change
 * form on the way: trace codes become positions in the trace list of one data kind, the per-side
 * bits of a format word become a box for each side, and the raw-folder mode becomes two boxes.
 * ApplyPreferences must undo each conversion as TakePreferences made it, so the two change
 * together.
 */
#include "KRReport/settings/Preferences.h"

#include "KRReport/datatypes/TraceCodeAt.h"
#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/settings/DataSource.h"
#include "KRReport/settings/ReportSettings.h"

namespace krreport {
namespace {

// With bits 2 the left side gives 0 and the right side 1.
int Bit(int bits, int side) { return (bits & GraphFormat::SideBit(side)) != 0 ? 1 : 0; }

// The bits of both sides from the two boxes; other bits kept.
int WithSides(int bits, int left, int right) {
  // Both side bits are cleared before the boxes set them again, so an unticked box really turns
  // its side off: 6 with left on and right off becomes 5, bit 4 being kept.
  bits &= ~(GraphFormat::SideBit(GraphFormat::kLeft) | GraphFormat::SideBit(GraphFormat::kRight));
  if (left != 0) bits |= GraphFormat::SideBit(GraphFormat::kLeft);
  if (right != 0) bits |= GraphFormat::SideBit(GraphFormat::kRight);
  return bits;
}

}  // namespace

PreferenceValues TakePreferences(const ReportSettings& settings) {
  const GraphFormat& format = settings.m_graphFormat;
  PreferenceValues v;
  v.traceListKind = settings.m_nDefaultDataKind;
  // A position means something only within this list, which is why the kind travels with the
  // values.
  const CUserDataTypeCollect& list = TraceDataTypeLists().GetDataTypes(v.traceListKind);
  v.leftTrace = list.FindIndex(format.m_dwLeftTraceType);
  v.rightTrace = list.FindIndex(format.m_dwRightTraceType);
  v.leftTrace2 = list.FindIndex(format.m_dwLeftTraceType2);
  v.rightTrace2 = list.FindIndex(format.m_dwRightTraceType2);
  v.xIntervals = format.m_nXDivisions;
  v.yIntervals = format.m_nYDivisions;
  v.leftAutoIntervals = Bit(format.m_nYAutoScale, GraphFormat::kLeft);
  v.rightAutoIntervals = Bit(format.m_nYAutoScale, GraphFormat::kRight);
  v.leftMinMax = Bit(format.m_nYUseMinMax, GraphFormat::kLeft);
  v.rightMinMax = Bit(format.m_nYUseMinMax, GraphFormat::kRight);
  v.leftContinuousUpdate = Bit(format.m_nYContinuousUpdate, GraphFormat::kLeft);
  v.rightContinuousUpdate = Bit(format.m_nYContinuousUpdate, GraphFormat::kRight);
  v.leftIncludeUnits = format.m_bLeftIncludeUnits;
  v.rightIncludeUnits = format.m_bRightIncludeUnits;
  v.showLegend = format.m_bShowLegend;
  v.realTimeFormat = format.m_nRealTimeFormat;
  v.fileVersion = format.m_nFileVersionToSave;
  v.timeScale = format.m_bElapsedTime != 0 ? 1 : 0;
  // A kind the list lacks shows as position 0, which ApplyPreferences turns into kAdvance.
  v.dataSource = SourceIndexFromDataKind(settings.m_nDefaultDataKind);
  v.includeJobSummary = settings.m_bIncludeJobSummary;
  v.commaSeparation = settings.m_bSeparateDateTimeByComma;
  // At most one of the two boxes is on; mode 0 leaves both off.
  v.setRawFolder = settings.m_nRawDataFolderMode == 2 ? 1 : 0;
  v.rememberRawFolder = settings.m_nRawDataFolderMode == 1 ? 1 : 0;
  v.useGraphFolder = settings.m_bUseGraphFolder;
  v.rawFolder = settings.m_strRawDataFolder;
  v.graphFolder = settings.m_strGraphFolder;
  return v;
}

void ApplyPreferences(const PreferenceValues& v, ReportSettings& settings) {
  // Remembering the previous folder wins over a set folder, whose text is then not kept.
  settings.m_nRawDataFolderMode = 0;
  if (v.rememberRawFolder != 0) {
    settings.m_nRawDataFolderMode = 1;
  } else if (v.setRawFolder != 0) {
    settings.m_nRawDataFolderMode = 2;
    // The folder text is stored in this mode only; otherwise the earlier text stays in the
    // settings. The graph folder below is stored whether or not its box is on.
    settings.m_strRawDataFolder = v.rawFolder;
  }
  settings.m_bSeparateDateTimeByComma = v.commaSeparation;
  settings.m_bUseGraphFolder = v.useGraphFolder;
  settings.m_strGraphFolder = v.graphFolder;
  settings.m_bIncludeJobSummary = v.includeJobSummary;
  settings.m_nDefaultDataKind = DataKindFromSourceIndex(v.dataSource);

  GraphFormat& format = settings.m_graphFormat;
  // The counts are stored unchecked, so they must already lie within kMinIntervals and
  // kMaxIntervals.
  format.m_nYDivisions = v.yIntervals;
  format.m_nXDivisions = v.xIntervals;
  format.m_bElapsedTime = v.timeScale == 1 ? 1 : 0;
  format.m_nYAutoScale = WithSides(format.m_nYAutoScale, v.leftAutoIntervals, v.rightAutoIntervals);
  format.m_nYUseMinMax = WithSides(format.m_nYUseMinMax, v.leftMinMax, v.rightMinMax);
  format.m_nYContinuousUpdate =
      WithSides(format.m_nYContinuousUpdate, v.leftContinuousUpdate, v.rightContinuousUpdate);
  // Looked up by the kind the positions came from, not by m_nDefaultDataKind, which has just been
  // set and may now name another list.
  const CUserDataTypeCollect& list = TraceDataTypeLists().GetDataTypes(v.traceListKind);
  format.m_dwLeftTraceType = TraceCodeAt(list, v.leftTrace);
  format.m_dwRightTraceType = TraceCodeAt(list, v.rightTrace);
  format.m_dwLeftTraceType2 = TraceCodeAt(list, v.leftTrace2);
  format.m_dwRightTraceType2 = TraceCodeAt(list, v.rightTrace2);
  format.m_bLeftIncludeUnits = v.leftIncludeUnits;
  format.m_bRightIncludeUnits = v.rightIncludeUnits;
  format.m_bShowLegend = v.showLegend;
  format.m_nRealTimeFormat = v.realTimeFormat;
  format.m_nFileVersionToSave = v.fileVersion;
}

}  // namespace krreport

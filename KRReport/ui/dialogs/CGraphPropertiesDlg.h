#pragma once
// "Graph Axis Properties": one graph's time axis, its two vertical axes and
// the four traces drawn against them, on three tabs (the X-axis page and a
// Y-axis page per side). The view copies the graph's settings in, runs the
// dialog and copies the results back after OK; OK checks every page before
// anything is written, so Cancel, or a page that refuses its data, leaves the
// graph untouched.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "KRReport/data/ValueKind.h"
#include "shared/widgets/DialogRunner.h"

class QCheckBox;
class QComboBox;
class QTabWidget;

namespace krreport {

class CAxisPage;
class CGraph;
class CXAxisPage;
class GraphFormat;

// One trace of the dialog: its position in the data-type list and how it is drawn.
struct AxisTraceEntry {
  std::int32_t nPosition = 0;
  std::uint32_t LineType = 0;
  std::uint32_t Units = 0;
  std::uint32_t Color = 0;
};

class CGraphPropertiesDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxDivisions = 1000;  // as many as a graph file holds

  // `format` holds the trace presets the Y pages read and save (may be null);
  // `run` runs the pages' preset choosers.
  explicit CGraphPropertiesDlg(GraphFormat* format = nullptr,
                               korvane::DialogRunner run = korvane::ModalRunner(), QWidget* parent = nullptr);
  ~CGraphPropertiesDlg() override;

  // Slot 2 x trace + axis (axis 0 left, 1 right; trace 0 the outer scale's).
  void SetAxisScale(int axis, int trace, const AxisTraceEntry& entry);
  void GetAxisScale(int axis, int trace, AxisTraceEntry& entry) const;
  void SetDataTimeRange(FileTime64 first, FileTime64 last);
  void SetTimeRange(FileTime64 from, FileTime64 to);
  void GetTimeRange(FileTime64& from, FileTime64& to) const;
  void SetTimeAxis(std::int32_t elapsed, std::int32_t startSet, std::int32_t unit, double startSeconds,
                   double stopSeconds, std::uint64_t startTicks, std::uint64_t stopTicks);
  void GetTimeAxis(std::int32_t& elapsed, std::int32_t& startSet, std::int32_t& unit, double& startSeconds,
                   double& stopSeconds, std::uint64_t& startTicks, std::uint64_t& stopTicks);

  // Creates the pages from the members; the caller fills them first.
  void OnInitDialog();
  // OK: every page checked, then their values taken back.
  void accept() override;

  CGraph* Graph() const { return m_pGraph; }
  GraphFormat* Format() const { return m_pFormat; }
  const korvane::DialogRunner& Runner() const { return m_run; }
  int CurrentTab() const;
  CXAxisPage* XPage() const { return m_pXPage; }
  CAxisPage* YPage(int axis) const { return m_pYPage[axis]; }

  std::int32_t m_bShowLegend = 0;
  std::int32_t m_bStartSet = 0;
  std::int32_t m_bElapsed = 0;
  std::int32_t m_nTimeUnit = 0;
  std::int32_t m_nIntervalUnit = 0;
  double m_dStart = 0.0;
  double m_dStop = 0.0;
  std::uint64_t m_nStartTicks = 0;
  std::uint64_t m_nStopTicks = 0;
  FileTime64 m_ftFrom = 0;
  FileTime64 m_ftTo = 0;
  FileTime64 m_ftDataFirst = 0;
  FileTime64 m_ftDataLast = 0;
  std::int32_t m_bXFlag2 = 0;
  std::int32_t m_bXFlag3 = 0;
  std::int32_t m_bXFlag4 = 0;
  std::array<AxisTraceEntry, 4> m_Trace{};
  std::array<double, 2> m_dMax{};
  std::array<double, 2> m_dMin{};
  std::array<double, 2> m_dStep{};
  std::int32_t m_bFixedInterval = 1;
  std::int32_t m_bAutoYDivisions = 1;
  std::int32_t m_nYDivisions = 10;
  std::int32_t m_nXDivisions = 10;
  std::array<std::u16string, 2> m_strLabel;
  std::array<std::int32_t, 2> m_bUnitsInLabel{};
  std::array<std::int32_t, 2> m_bShowLabel{};
  std::int32_t m_bOffset = 0;
  CGraph* m_pGraph = nullptr;
  std::int32_t m_nDivSource = 0;
  std::int32_t m_nActiveTab = 1;

 private:
  void BuildControls();
  void CreateXPage();
  void CreateYPage(int axis);
  void OnReset();
  void TakeXPage();
  void TakeYPage(int axis);
  void CorrectDivisions();
  // The values handed in, so an unedited start or stop keeps its exact ticks.
  double m_dStartGiven = 0.0;
  double m_dStopGiven = 0.0;
  std::uint64_t m_nStartTicksGiven = 0;
  std::uint64_t m_nStopTicksGiven = 0;

  GraphFormat* m_pFormat;
  korvane::DialogRunner m_run;
  QComboBox* m_cbDivSource;
  QTabWidget* m_tab;
  QCheckBox* m_chkShowLegend;
  CXAxisPage* m_pXPage = nullptr;
  std::array<CAxisPage*, 2> m_pYPage{};
};

}  // namespace krreport

#pragma once
// What the report document asks of each of its views. The views live in the
// window layer; the document only walks them, so it stays free of widgets.

#include <string_view>

namespace krreport {

class CGraph;
class CReportData;

class ReportDocView {
 public:
  virtual ~ReportDocView() = default;

  // Binds the view's graph to the document's report data under a graph-file tag.
  virtual void SetGraphData(CReportData* data, std::string_view tag) = 0;
  // The current graph format's title, remark, headings and job entries into the graph.
  virtual void LoadJobDefaults() = 0;
  virtual bool HasGraph() const = 0;
  // The graph the view draws (owned by the view).
  virtual CGraph* GetGraph() = 0;
  // Moves the time window to the data (or follows its end) and rescales the automatic vertical scales.
  virtual void FitOrFollowTime() = 0;
  virtual void UpdateAutoScale() = 0;
  virtual void StartLiveTimer() = 0;
  virtual void StopLiveTimer() = 0;
  virtual bool IsLiveTimerRunning() const = 0;
  virtual void SetFollowLive(int follow) = 0;
  virtual void ClearJobDateEntered() = 0;
  virtual void SetJobDate(int flag) = 0;
  // Redraw (with erasing) after the data or the scales changed.
  virtual void Invalidate() = 0;
};

}  // namespace krreport

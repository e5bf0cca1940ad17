#pragma once
// The graph window of a report document. Until the graph drawing lands it
// draws a plain sheet naming the report and its data; while the document
// records, its live timer takes the samples at the sample interval.

#include <QWidget>
#include <functional>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/LiveTimer.h"

namespace krreport {

class CKRReportView : public QWidget, public ReportDocView {
  Q_OBJECT

 public:
  // `sampleInterval` gives the application's sample interval in seconds.
  CKRReportView(CKRReportDoc& doc, std::function<double()> sampleInterval, QWidget* parent = nullptr);
  ~CKRReportView() override;

  CKRReportDoc& GetDocument() { return m_doc; }

  void SetGraphData(CReportData* data, std::string_view tag) override;
  void LoadJobDefaults() override {}
  bool HasGraph() const override { return true; }
  CGraph* GetGraph() override { return &m_graph; }
  void FitOrFollowTime() override {}
  void UpdateAutoScale() override {}
  void StartLiveTimer() override { m_liveTimer.Start(m_sampleInterval()); }
  void StopLiveTimer() override { m_liveTimer.Stop(); }
  void SetFollowLive(int follow) override { m_graph.m_bFollowLive = follow; }
  void ClearJobDateEntered() override { m_bJobDateEntered = false; }
  void SetJobDate(int) override { m_bJobDateEntered = true; }
  void Invalidate() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CKRReportDoc& m_doc;
  std::function<double()> m_sampleInterval;
  CGraph m_graph;
  LiveTimer m_liveTimer;
  bool m_bJobDateEntered = false;
};

}  // namespace krreport

#pragma once
// The graph window of a report document. Until the graph drawing lands it
// draws a plain sheet naming the report and its data; while the document
// records, its 50 ms timer takes the live samples at the sample interval.

#include <QTimer>
#include <QWidget>
#include <functional>

#include "KRReport/document/CKRReportDoc.h"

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
  void StartLiveTimer() override;
  void StopLiveTimer() override;
  void SetFollowLive(int follow) override { m_nFollowLive = follow; }
  void ClearJobDateEntered() override { m_bJobDateEntered = false; }
  void SetJobDate(int flag) override;
  void Invalidate() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnLiveTimer();

  CKRReportDoc& m_doc;
  std::function<double()> m_sampleInterval;
  CGraph m_graph;
  CReportData* m_pData = nullptr;
  QTimer m_liveTimer;
  int m_nTicks = 0;
  int m_nFollowLive = 0;
  bool m_bJobDateEntered = false;
};

}  // namespace krreport

#include "KRReport/ui/CKRReportView.h"

#include <QPainter>
#include <algorithm>

#include "KRReport/data/DataKind.h"
#include "KRReport/graph/GraphTags.h"

namespace krreport {

namespace {
constexpr int kLiveTimerMs = 50;
constexpr int kRedrawTicks = 4;
}  // namespace

CKRReportView::CKRReportView(CKRReportDoc& doc, std::function<double()> sampleInterval, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_sampleInterval(std::move(sampleInterval)) {
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  m_graph.m_pJobComments = &doc.m_jobSummary;
  m_graph.m_pEvents = &doc.m_events;
  m_liveTimer.setInterval(kLiveTimerMs);
  connect(&m_liveTimer, &QTimer::timeout, this, &CKRReportView::OnLiveTimer);
  m_doc.AddView(this);
}

CKRReportView::~CKRReportView() {
  m_doc.OnViewClosing();
  m_doc.RemoveView(this);
}

void CKRReportView::SetGraphData(CReportData* data, std::string_view tag) {
  m_pData = data;
  m_graph.m_pReportData = data;
  m_graph.m_nDocTag = FileTag(tag);
}

void CKRReportView::StartLiveTimer() {
  m_nTicks = 0;
  m_liveTimer.start();
}

void CKRReportView::StopLiveTimer() { m_liveTimer.stop(); }

void CKRReportView::SetJobDate(int) { m_bJobDateEntered = true; }

// One sample every max(1, trunc(interval x 20)) ticks; a redraw every fourth tick.
void CKRReportView::OnLiveTimer() {
  ++m_nTicks;
  const int ticksPerSample = std::max(1, static_cast<int>(std::clamp(m_sampleInterval() * 20.0, 0.0, 1e9)));
  if (m_nTicks % ticksPerSample == 0) m_doc.TakeLiveSample();
  if (m_nTicks % kRedrawTicks == 0) update();
}

void CKRReportView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect sheet = rect().adjusted(16, 16, -16, -16);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.drawRect(sheet);
  QString text = QString::fromStdString(m_doc.FormatReportTitle());
  if (m_pData != nullptr) {
    const char* source = DataSourceName(m_pData->m_nDataKind);
    text += QStringLiteral("\n%1\n%2 samples")
                .arg(source != nullptr ? QString::fromLatin1(source) : tr("No data"))
                .arg(m_pData->GetSampleCount());
  }
  painter.drawText(sheet, Qt::AlignCenter, text);
}

}  // namespace krreport

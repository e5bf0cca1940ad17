#include "KRReport/ui/CKRReportView.h"

#include <QPainter>

#include "KRReport/data/DataKind.h"
#include "KRReport/graph/GraphTags.h"

namespace krreport {

CKRReportView::CKRReportView(CKRReportDoc& doc, std::function<double()> sampleInterval, QWidget* parent)
    : QWidget(parent),
      m_doc(doc),
      m_sampleInterval(std::move(sampleInterval)),
      m_liveTimer([this] { m_doc.TakeLiveSample(); }, [this] { update(); }) {
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  m_graph.m_pJobComments = &doc.m_jobSummary;
  m_graph.m_pEvents = &doc.m_events;
  m_doc.AddView(this);
}

CKRReportView::~CKRReportView() {
  m_doc.OnViewClosing();
  m_doc.RemoveView(this);
}

void CKRReportView::SetGraphData(CReportData* data, std::string_view tag) {
  m_graph.m_pReportData = data;
  m_graph.m_nDocTag = FileTag(tag);
}

void CKRReportView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect sheet = rect().adjusted(16, 16, -16, -16);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.drawRect(sheet);
  QString text = m_doc.FormatReportTitle();
  if (const CReportData* data = m_graph.m_pReportData) {
    const char* source = DataSourceName(data->m_nDataKind);
    text += QStringLiteral("\n%1\n%2 samples")
                .arg(source != nullptr ? QString::fromLatin1(source) : tr("No data"))
                .arg(data->GetSampleCount());
  }
  painter.drawText(sheet, Qt::AlignCenter, text);
}

}  // namespace krreport

#include "KRReport/ui/CKRReportView.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

#include "KRReport/graph/GraphTags.h"
#include "KRReport/settings/ReportSettings.h"
#include "KRReport/ui/ReportLogo.h"
#include "KRReport/ui/ViewGraphDefaults.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphRender.h"
#include "KRReport/ui/graphdraw/LiveRedraw.h"
#include "KRReport/ui/graphdraw/LiveValuesStrip.h"
#include "KRReport/ui/graphdraw/PrintedPage.h"
#include "shared/commands/CommandIds.h"
#include "shared/widgets/CommandFrame.h"

namespace krreport {

namespace {

// The graph starts this far below the window's top.
constexpr int kGraphTop = 10;

int DotsPerMeter(int dpi) { return RoundHalfUp(dpi / 0.0254); }

}  // namespace

CKRReportView::CKRReportView(CKRReportDoc& doc, std::function<double()> sampleInterval, QWidget* parent)
    : QWidget(parent),
      m_doc(doc),
      m_docAlive(&doc),
      m_sampleInterval(std::move(sampleInterval)),
      m_liveTimer([this] { m_doc.TakeLiveSample(); }, [this] { OnLiveRefresh(); }) {
  // Every pixel comes from the back buffer: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_doc.AddView(this);
  ShowImportedData();
  Map(korvane::kCmdFilePrint, [this] { OnFilePrint(); });
  Map(korvane::kCmdFilePrintDirect, [this] { OnFilePrintDirect(); });
  Map(korvane::kCmdFilePrintPreview, [this] { OnFilePrintPreview(); });
  MapViewCommands();
}

CKRReportView::~CKRReportView() {
  m_liveTimer.Stop();
  if (!m_docAlive.isNull()) m_doc.OnViewClosing(*this);
}

bool CKRReportView::Answers(int id) const { return m_mouse.Answers(id) || CommandTarget::Answers(id); }

void CKRReportView::Update(korvane::CommandUpdate& update) const {
  if (m_mouse.Answers(update.id))
    m_mouse.Update(update);
  else
    CommandTarget::Update(update);
}

void CKRReportView::Run(int id) {
  if (m_mouse.Answers(id))
    m_mouse.Run(id);
  else
    CommandTarget::Run(id);
}

// The frame's runner, so tests answer the view's dialogs as they answer the frame's.
korvane::DialogRunner CKRReportView::Runner() {
  if (m_dialogRunner) return m_dialogRunner;
  if (auto* frame = qobject_cast<korvane::CommandFrame*>(window())) return frame->Runner();
  return korvane::ModalRunner();
}

const GraphFormat& CKRReportView::Format() { return m_doc.Host().Settings().m_graphFormat; }

// The format can change between draws (dialogs, templates): it is handed to
// the graph before every scaling and drawing.
void CKRReportView::ApplyGraphFormat() {
  SetCurrentGraphFormat(MakeGraphFormatSettings(m_doc.Host().Settings()));
}

void CKRReportView::SetGraphData(CReportData* data, std::string_view tag) {
  m_graph.m_pReportData = data;
  m_graph.m_nDocTag = FileTag(tag);
}

void CKRReportView::LoadJobDefaults() {
  LoadJobTexts(m_graph, Format());
  AssignDefaultTraces(m_graph, Format());
}

// The document reads a file before its tab exists, so an import's job texts,
// traces and fit happen when the view attaches. A graph file's own graph
// (handed over by the document) keeps its traces and window.
void CKRReportView::ShowImportedData() {
  if (m_doc.m_nRawImport == 0 || m_doc.m_strRawDataPath.empty()) return;
  if (m_doc.ReportData().GetSampleCount() == 0) return;
  if (!HasAnyTrace(m_graph)) LoadJobDefaults();
  FitOrFollowTime();
  UpdateAutoScale();
}

void CKRReportView::FitOrFollowTime() {
  if (Format().m_bXAutoScale != 0)
    m_graph.FollowLiveData();
  else
    m_graph.SetTimeRangeFromData();
}

void CKRReportView::UpdateAutoScale() {
  ApplyGraphFormat();
  m_graph.UpdateAutoScale();
}

void CKRReportView::OnLiveRefresh() {
  UpdateAutoScale();
  if (m_graph.m_bFollowLive == 1) m_graph.FollowLiveData();
  m_bLiveTick = true;
  update();
}

bool CKRReportView::LiveValuesShown() { return m_doc.Host().Settings().m_bShowLiveValues != 0; }

RECT CKRReportView::GraphRect(const QImage& image) {
  return {0, kGraphTop + (LiveValuesShown() ? kLiveValuesHeight : 0), image.width(), image.height()};
}

void CKRReportView::OnDraw(QImage& image) {
  image.fill(Qt::white);
  AttachComments();
  if (LiveValuesShown()) DrawLiveValues(m_graph, image);
  const RECT rect = GraphRect(image);
  if (m_bRemarksHidden)
    RenderChartOnly(m_graph, image, rect);
  else
    RenderGraph(m_graph, image, rect);
  m_mouse.DrawOverGraph(image);
}

// The graph draws the document's job summary and events only when they hold any.
void CKRReportView::AttachComments() {
  ApplyGraphFormat();
  m_graph.m_pJobComments = m_doc.m_jobSummary.GetCount() > 0 ? &m_doc.m_jobSummary : nullptr;
  m_graph.m_pEvents = m_doc.m_events.GetCount() > 0 ? &m_doc.m_events : nullptr;
}

void CKRReportView::OnPrint(QPagedPaintDevice& device) {
  AttachComments();
  const ReportSettings& settings = m_doc.Host().Settings();
  const std::optional<platform::LogoPicture> logo = LoadReportLogo(settings.m_strLogoFile);
  PrintGraph(m_graph, device, {0, 0, device.width(), device.height()}, logo ? &*logo : nullptr,
             settings.m_dLogoScale);
}

bool CKRReportView::SavePdf(const QString& path) {
  QPdfWriter writer(path);
  writer.setResolution(600);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  OnPrint(writer);
  return QFileInfo(path).size() > 0;
}

void CKRReportView::OnFilePrint() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) OnPrint(printer);
}

void CKRReportView::OnFilePrintDirect() {
  QPrinter printer(QPrinter::HighResolution);
  if (QPrinterInfo::defaultPrinter().isNull()) return;
  OnPrint(printer);
}

void CKRReportView::OnFilePrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* page) { OnPrint(*page); });
  preview.exec();
}

void CKRReportView::resizeEvent(QResizeEvent* event) {
  // A resize abandons an in-place edit (its text is already in the graph).
  m_mouse.CloseEditor();
  QWidget::resizeEvent(event);
  // A minimised window keeps its last buffer.
  if (width() > 0 && height() > 0) MakeBackBuffer();
}

// The buffer carries the screen's resolution, so the graph's sizes follow it.
void CKRReportView::MakeBackBuffer() {
  m_liveRedraw.Forget();
  m_backBuffer = QImage(size(), QImage::Format_RGB32);
  m_backBuffer.setDotsPerMeterX(DotsPerMeter(logicalDpiX()));
  m_backBuffer.setDotsPerMeterY(DotsPerMeter(logicalDpiY()));
}

void CKRReportView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_mouse.OnLButtonDown(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void CKRReportView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_mouse.OnLButtonUp(event->position().toPoint());
  QWidget::mouseReleaseEvent(event);
}

void CKRReportView::mouseMoveEvent(QMouseEvent* event) {
  m_mouse.OnMouseMove(event->position().toPoint());
  QWidget::mouseMoveEvent(event);
}

// The first click of a double click has already done what a press does.
void CKRReportView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnAxisProperties();
  QWidget::mouseDoubleClickEvent(event);
}

void CKRReportView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) m_mouse.OnChar(27);
  QWidget::keyPressEvent(event);
}

void CKRReportView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (m_backBuffer.isNull()) MakeBackBuffer();
  if (!std::exchange(m_bLiveTick, false) || !DrawLiveChanges()) {
    OnDraw(m_backBuffer);
    m_liveRedraw.NoteWholeDraw(m_graph, LivePageKey());
  }
  painter.drawImage(event->rect(), m_backBuffer, event->rect());
}

// What the view draws besides the graph enters the key, so a change of it draws the page whole.
std::vector<std::uint8_t> CKRReportView::LivePageKey() {
  const std::uint32_t switches = (m_bRemarksHidden ? 1u : 0u) | (LiveValuesShown() ? 2u : 0u);
  return LiveRedraw::PageKey(m_graph, GraphRect(m_backBuffer), switches);
}

// A live tick: the traces' new stretch and the live values, on the last picture.
bool CKRReportView::DrawLiveChanges() {
  AttachComments();
  if (!m_liveRedraw.DrawNewSamples(m_graph, m_backBuffer, LivePageKey())) return false;
  if (LiveValuesShown()) {
    QPainter strip(&m_backBuffer);
    strip.fillRect(0, 0, m_backBuffer.width(), kGraphTop + kLiveValuesHeight, Qt::white);
    strip.end();
    DrawLiveValues(m_graph, m_backBuffer);
  }
  return true;
}

}  // namespace krreport

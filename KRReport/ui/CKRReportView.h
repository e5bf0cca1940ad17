#pragma once
// The graph window of a report document. It draws its graph through a back
// buffer the size of the window (so live redraws do not flicker); while the
// document records, its live timer takes the samples at the sample interval
// and every fourth tick rescales, follows the data and redraws. What the
// mouse does over the graph is its ViewMouseController's, which also answers
// the zoom and cursor-data commands ahead of the view's own table.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/LiveTimer.h"
#include "KRReport/ui/ViewMouseController.h"
#include "KRReport/ui/graphdraw/LiveRedraw.h"
#include "shared/commands/CommandTarget.h"
#include "shared/widgets/DialogRunner.h"

class QAction;
class QContextMenuEvent;
class QMenu;
class QPagedPaintDevice;
class QPainter;

namespace krreport {

class GraphFormat;

class CKRReportView : public QWidget, public ReportDocView, public korvane::CommandTarget {
  Q_OBJECT

 public:
  // `sampleInterval` gives the application's sample interval in seconds.
  CKRReportView(CKRReportDoc& doc, std::function<double()> sampleInterval, QWidget* parent = nullptr);
  ~CKRReportView() override;

  CKRReportDoc& GetDocument() { return m_doc; }

  void SetGraphData(CReportData* data, std::string_view tag) override;
  void LoadJobDefaults() override;
  bool HasGraph() const override { return true; }
  CGraph* GetGraph() override { return &m_graph; }
  void FitOrFollowTime() override;
  void UpdateAutoScale() override;
  void StartLiveTimer() override { m_liveTimer.Start(m_sampleInterval()); }
  void StopLiveTimer() override { m_liveTimer.Stop(); }
  bool IsLiveTimerRunning() const override { return m_liveTimer.IsRunning(); }
  void SetFollowLive(int follow) override { m_graph.m_bFollowLive = follow; }
  void ClearJobDateEntered() override { m_bJobDateEntered = false; }
  // The job date once, then (with `flag`) Title & Comments (ViewCommentCommands.cpp).
  void SetJobDate(int flag) override;
  void Invalidate() override { update(); }

  // The view's own commands, and before them those of its mouse controller.
  bool Answers(int id) const override;
  void Update(korvane::CommandUpdate& update) const override;
  void Run(int id) override;

  // Draws the graph as the window shows it onto `image` (white first).
  void OnDraw(QImage& image);
  // The printed page (logo, graph) on each page of a printer, preview or PDF.
  void OnPrint(QPagedPaintDevice& device);
  // A Letter page at 600 dpi; false when the file cannot be written.
  bool SavePdf(const QString& path);
  // The picture last drawn for the screen (null before the first paint).
  const QImage& BackBuffer() const { return m_backBuffer; }

  // Print (with the print dialog), print on the default printer, Print Preview.
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();

  // The graph window's commands (ViewCommandTable.cpp maps them).
  // The axis properties dialog (ViewAxisCommands.cpp).
  void OnAxisProperties();
  // Title, comments and their template (ViewCommentCommands.cpp).
  void OnTitleComments();
  void OnTemplateComments();
  // Data kind, calibration texts, gain and shift, events (ViewSettingsCommands.cpp).
  void OnDataType();
  void OnCalibrationInfo();
  void OnGainShift();
  void OnSetEvent();
  // Font, refresh, scales, remarks, live values (ViewCommands.cpp).
  void OnGraphFont();
  void OnAutoRefresh();
  void OnToggleEmptyScales();
  void OnHideRemarks();
  void OnShowLiveValues();

  // The graph's context menu (menu 162) at a point in client coordinates;
  // none over the title band. Each item takes the state its update handler gives.
  void OnContextMenu(QPoint client);
  // How the popup is tracked (tests choose an item): the chosen action or null.
  using PopupTracker = std::function<QAction*(QMenu& menu, const QPoint& global)>;
  void SetPopupTracker(PopupTracker track) { m_trackPopup = std::move(track); }
  bool RemarksHidden() const { return m_bRemarksHidden; }
  void SetRemarksHidden(bool hidden) { m_bRemarksHidden = hidden; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The mouse and keys over the graph, handed to the mouse controller.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const GraphFormat& Format();
  void ApplyGraphFormat();
  void AttachComments();
  // A freshly imported recording: its job texts and traces, fitted to the data.
  void ShowImportedData();
  void OnLiveRefresh();
  void MakeBackBuffer();
  void MapViewCommands();
  // Update handlers of the display commands.
  void MapDisplayCommands();
  bool LiveValuesShown();
  RECT GraphRect(const QImage& image);
  std::vector<std::uint8_t> LivePageKey();
  bool DrawLiveChanges();
  bool InTitleBand(QPoint client);

  CKRReportDoc& m_doc;
  // The frame may delete the document before this window's deferred deletion.
  QPointer<CKRReportDoc> m_docAlive;
  std::function<double()> m_sampleInterval;
  CGraph m_graph;
  LiveTimer m_liveTimer;
  QImage m_backBuffer;
  // 0 while the date job entry is still to be taken from the data.
  bool m_bJobDateEntered = true;
  // Command 32776: 0 shows every scale slot next, 1 hides the empty ones next.
  std::uint32_t m_nEmptyScales = 0;
  bool m_bRemarksHidden = false;
  PopupTracker m_trackPopup;
  // Live ticks draw only the traces' new stretch while the page stays as it was.
  LiveRedraw m_liveRedraw;
  bool m_bLiveTick = false;

 public:
  // How the graph window runs its modal dialogs when set (tests answer them);
  // otherwise the frame's runner.
  korvane::DialogRunner m_dialogRunner;
  korvane::DialogRunner Runner();

 private:
  ViewMouseController m_mouse{*this};
  // The tab the axis properties dialog opens on (the one current at its last OK).
  int m_nPropertiesTab = 1;
};

}  // namespace krreport

#pragma once
// What the mouse does over a graph window: the zoom band, its mode and the
// stack of earlier ranges, the time under the pointer, the read-out cursor
// and its crosshair, and clicks on the graph's texts (the in-place editor),
// scale columns and time axis (their dialogs). It answers the zoom and
// cursor-data commands; the view asks it before its own table, so it stands
// in the frame's chain as a part of the view.

#include <QPoint>

#include "KRReport/graph/GraphZoom.h"
#include "KRReport/ui/inplace/CFormControlBox.h"
#include "shared/commands/CommandTarget.h"

class QImage;
class QPainter;

namespace krreport {

class CGraph;
class CKRReportDoc;
class CKRReportView;

class ViewMouseController : public korvane::CommandTarget {
 public:
  // Lives inside `view` (a member of it) and works on its graph and document.
  explicit ViewMouseController(CKRReportView& view);

  // The view's mouse and key events, in client coordinates.
  void OnLButtonDown(QPoint point);
  void OnLButtonUp(QPoint point);
  void OnMouseMove(QPoint point);
  void OnChar(int key);

  // After each draw of the graph: the editor follows its text when a line
  // break moved it, then the crosshair and the band go on top.
  void DrawOverGraph(QImage& image);
  // Abandons an in-place edit (its text is already in the graph).
  void CloseEditor();

  bool CursorDataShown() const { return m_bCursorData; }
  // Where the pointer last was over the window; x < 0 before the first move.
  QPoint LastMouse() const { return m_lastMouse; }

  // Zoom and cursor read-out commands (ViewZoomCommands.cpp).
  void OnShowCursorData();
  void OnUndoZoom();
  void OnRedoZoom();
  void OnResetZoom();
  void OnZoomBoth();
  void OnZoomX();
  void OnZoomY();

 private:
  void MapZoomCommands();
  // A second choice of the same mode turns zooming off.
  void SetZoomMode(int mode);
  void TrackReadout(QPoint point);
  void ShowStatusText(const QString& text);
  bool OpenTextEditor(QPoint point);
  void OnEditorNotify(quintptr wParam, qintptr lParam);
  void OnEditorSetFocus();
  void OpenScaleDialog(int slot);
  void OpenTimeDialog();
  void OpenEventAtReadout(QPoint press);
  void RepaintEdited();
  void DrawMouseFigures(QImage& image) const;
  void DrawZoomBand(QPainter& painter) const;

  CKRReportView& m_view;
  CGraph& m_graph;
  CKRReportDoc& m_doc;
  CFormControlBox m_editor;
  int m_nEditItem = -1;
  bool m_bReplaceEditor = false;
  CZoomStack m_zoom;
  int m_nZoomMode = kZoomNone;
  bool m_bBandActive = false;
  bool m_bBandMoved = false;
  POINT m_ptBandStart{0, 0};
  POINT m_ptBandEnd{0, 0};
  bool m_bCursorData = false;
  bool m_bTracking = false;
  QPoint m_ptCrosshair{-1, -1};
  bool m_bReadoutDrag = false;
  bool m_bReadoutClick = false;
  QPoint m_ptReadoutPress{-1, -1};
  // Set Event takes its time from it.
  QPoint m_lastMouse{-1, -1};
};

}  // namespace krreport

#pragma once
// The odometer view: up to six big numbers (primary and secondary depth,
// speed, both odometers, line thickness) under small captions, as plain text
// or as seven digit cells with the decimals inverted. The font is fitted to
// the view; every frame is drawn into an image and copied in one go.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>

#include "Fathomel/ui/OdometerLayout.h"
#include "platform/files/LogFont.h"
#include "platform/gui/GdiPainter.h"

class QMenu;

namespace fathomel {

class CKorvaneApp;
class CKorvaneDoc;

class CKorvaneView : public QWidget {
  Q_OBJECT

 public:
  CKorvaneView(CKorvaneDoc& doc, CKorvaneApp& app, QWidget* parent = nullptr);

  bool SetDebug(bool on);
  bool SetHex(bool on);
  bool IsDebug() const { return m_bDebug; }
  bool IsHex() const { return m_bHex; }
  void Relayout();
  // Back into the application's display settings.
  void GetFontSettings() const;
  void OnUpdate(int hint);
  // The colours and font the dialogs change.
  void SetOdometerColors(const std::array<std::uint32_t, 4>& colors);
  void SetFontSettings(const platform::LogFont& font, std::uint32_t textColor, bool odometerStyle);
  const std::array<std::uint32_t, 4>& OdometerColors() const { return m_aryColors; }
  const platform::LogFont& ChosenFont() const { return m_lfChosen; }
  std::uint32_t TextColor() const { return m_crText; }
  // The reconnect banner: redrawn at the first 200 ms tick, gone after ten,
  // when the document's reconnecting flag is cleared.
  void StartReconnectBanner();
  void OnReconnectTimer();
  // The right-button menu: "Primary Depth: ..." in the other depth unit and
  // the secondary depth's show or hide.
  QMenu* ContextMenu();
  bool IsOdometerStyle() const { return m_bOdometerStyle; }
  const OdometerRows& Rows() const { return m_rows; }
  // The frame as last drawn (tests).
  const QImage& Frame() const { return m_bitmap; }
  void DrawFrame();

  // The cells of one number into `box` (client pixels).
  static void DrawOdometer(platform::GdiPainter& dc, const platform::GdiRect& box, const std::string& text,
                           int decimals, int cellWidth, platform::COLORREF fore, platform::COLORREF back);

 signals:
  // A click on the primary or secondary depth row.
  void depthChangeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::array<bool, kOdometerRows> ShownRows() const;
  int RowAt(QPoint point) const;
  void FitFonts();
  void DrawRows(platform::GdiPainter& dc);
  void DrawDebug(platform::GdiPainter& dc);
  void DrawCaptions(platform::GdiPainter& dc);
  void HandOverOdometers();
  void OnAnotherDepth();
  void OnToggleSecondaryDepth();

  CKorvaneDoc& m_doc;
  CKorvaneApp& m_app;
  QImage m_bitmap;
  QFont m_bigFont;
  QFont m_smallFont;
  bool m_bHasFont = false;
  platform::LogFont m_lfChosen;
  std::uint32_t m_crText = 0;
  std::array<std::uint32_t, 4> m_aryColors{};
  bool m_bOdometerStyle = true;
  bool m_bDebug = false;
  bool m_bHex = true;
  bool m_bFullRedraw = true;
  OdometerRows m_rows;
  double m_dPersistedOdometer = 0;
  QTimer m_reconnectTimer;
  int m_nReconnectCount = 0;
  QMenu* m_pContextMenu = nullptr;
};

}  // namespace fathomel

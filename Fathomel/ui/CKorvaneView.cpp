/*
 * Turns the document's formatted values into rows of plain text or digit cells. Size and font
 * changes go through Relayout, which fits both fonts and the row rectangles; drawing and mouse
 * hits then rely on the same m_rows and ShownRows. Setters raise m_bFullRedraw and schedule a
 * paint, and DrawFrame lowers it once background and captions are renewed. A unit change runs
 * through the settings, then ApplyUnits, then OnUpdate with kHintUnitsChanged. Painting also
 * passes odometer readings on to the document's session.
 */
#include "Fathomel/ui/CKorvaneView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cctype>
#include <cmath>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/settings/DepthUnits.h"
#include "Fathomel/ui/CommandIds.h"
#include "platform/gui/GdiLogFont.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/ControlId.h"

namespace fathomel {

namespace {

using platform::rgb;
constexpr platform::COLORREF kWhite = rgb(255, 255, 255);
constexpr platform::COLORREF kBlack = rgb(0, 0, 0);
constexpr double kHandOverDistance = 30.0;

// Takes the chosen face and style at another height, in tenths of a point. A width of 0 lets the
// font use its natural proportions instead of a width chosen for the old height.
QFont FontAt(const platform::LogFont& chosen, int tenths) {
  platform::LogFont font = chosen;
  font.lfHeight = tenths;
  font.lfWidth = 0;
  return platform::fontFromPointLogFont(font);
}

// Measures the widest of the digits, the minus sign and the question mark, so a cell sized from it
// holds whichever of them appears.
OdometerMetrics Measure(const QFont& font) {
  const QFontMetrics metrics(font);
  OdometerMetrics m;
  for (const char c : std::string("0123456789-?")) {
    m.maxCharWidth = std::max(m.maxCharWidth, metrics.horizontalAdvance(QChar(c)));
  }
  m.height = metrics.height();
  m.leading = metrics.leading();
  return m;
}

}  // namespace

CKorvaneView::CKorvaneView(CKorvaneDoc& doc, CKorvaneApp& app, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_app(app) {
  setObjectName("CKorvaneView");
  // Qt no longer clears the background, so paintEvent has to cover the whole widget, even before
  // an image exists.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const DepthGaugeFile& display = m_app.Display();
  m_lfChosen = display.m_lfOdometer;
  m_crText = display.m_crText;
  m_bOdometerStyle = display.m_bOdometerStyle != 0;
  m_aryColors = display.m_aryColors;
  // Without a face name DrawFrame draws nothing until SetFontSettings supplies a font.
  m_bHasFont = !m_lfChosen.faceName().empty();
  m_reconnectTimer.setInterval(200);
  connect(&m_reconnectTimer, &QTimer::timeout, this, &CKorvaneView::OnReconnectTimer);
}

void CKorvaneView::StartReconnectBanner() {
  m_nReconnectCount = 1;
  m_reconnectTimer.start();
}

// The count runs from 1 to 11, so the tenth tick ends the banner, two seconds after the start. The
// full redraw then wipes the banner text and brings the captions back.
void CKorvaneView::OnReconnectTimer() {
  if (m_nReconnectCount == 1) update();
  ++m_nReconnectCount;
  if (m_nReconnectCount > 10) {
    m_reconnectTimer.stop();
    m_doc.ClearReconnecting();
    m_bFullRedraw = true;
    update();
  }
}

QMenu* CKorvaneView::ContextMenu() {
  // The menu is built once and its texts are renewed at each call. They are set by position, so
  // the order of the two addAction calls must match the indexes below.
  if (m_pContextMenu == nullptr) {
    m_pContextMenu = new QMenu("ChangeUnit", this);
    korvane::WithControlId(m_pContextMenu->addAction("", this, &CKorvaneView::OnAnotherDepth),
                           kCmdAnotherDepth);
    korvane::WithControlId(m_pContextMenu->addAction("", this, &CKorvaneView::OnToggleSecondaryDepth),
                           kCmdToggleSecondaryDepth);
  }
  const double shown = platform::atofC(m_doc.FormatPrimaryDepth());
  const bool feet = m_doc.DepthUnit() == 1;
  // The shown text is converted to the other unit: 100 m is offered as about 328.08ft, and 328.08
  // ft as about 100.00m.
  const std::string other = feet ? platform::formatC("Primary Depth: %.2fm", shown / kFeetPerMetre)
                                 : platform::formatC("Primary Depth: %.2fft", shown * kFeetPerMetre);
  const QList<QAction*> items = m_pContextMenu->actions();
  items[0]->setText(QString::fromStdString(other));
  items[1]->setText(m_doc.Settings().m_primary.m_bDisplaySecondaryDepth != 0 ? "Hide Secondary Depth"
                                                                             : "Display Secondary Depth");
  return m_pContextMenu;
}

void CKorvaneView::contextMenuEvent(QContextMenuEvent* event) { ContextMenu()->popup(event->globalPos()); }

void CKorvaneView::OnAnotherDepth() {
  m_doc.Settings().m_units.CycleDepthUnit();
  // The document has to take over the new unit before OnUpdate refits the fonts and repaints with
  // it.
  m_doc.ApplyUnits();
  OnUpdate(kHintUnitsChanged);
}

void CKorvaneView::OnToggleSecondaryDepth() {
  std::uint32_t& shown = m_doc.Settings().m_primary.m_bDisplaySecondaryDepth;
  shown = shown != 0 ? 0 : 1;
  Relayout();
  m_bFullRedraw = true;
  update();
}

// Returns the previous state, so a caller can put it back.
bool CKorvaneView::SetDebug(bool on) {
  const bool previous = m_bDebug;
  m_bDebug = on;
  m_bFullRedraw = true;
  update();
  return previous;
}

bool CKorvaneView::SetHex(bool on) {
  const bool previous = m_bHex;
  m_bHex = on;
  m_bFullRedraw = true;
  update();
  return previous;
}

void CKorvaneView::GetFontSettings() const {
  DepthGaugeFile& display = m_app.Display();
  display.m_lfOdometer = m_lfChosen;
  display.m_crText = m_crText;
  display.m_bOdometerStyle = m_bOdometerStyle ? 1 : 0;
  display.m_aryColors = m_aryColors;
}

void CKorvaneView::SetOdometerColors(const std::array<std::uint32_t, 4>& colors) {
  m_aryColors = colors;
  m_bFullRedraw = true;
  update();
}

void CKorvaneView::SetFontSettings(const platform::LogFont& font, std::uint32_t textColor,
                                   bool odometerStyle) {
  m_lfChosen = font;
  m_crText = textColor;
  m_bOdometerStyle = odometerStyle;
  m_bHasFont = true;
  Relayout();
}

// The entries follow the same order as the texts in DrawRows and the captions in DrawCaptions, and
// all three must change together. Primary depth and speed are shown in every case; the secondary
// odometer needs both its setting and a two-encoder box.
std::array<bool, kOdometerRows> CKorvaneView::ShownRows() const {
  EncoderSettings& s = m_doc.Settings();
  return {true,
          s.m_primary.m_bDisplaySecondaryDepth != 0,
          true,
          s.m_primary.m_bDisplayOdometer != 0,
          s.m_secondary.m_bDisplayOdometer != 0 && m_doc.Encoder().IsTwoEncoderBox(),
          s.m_primary.m_bAutoDetectLTU != 0};
}

void CKorvaneView::FitFonts() {
  const auto shown = ShownRows();
  // FitFontHeight measures candidate heights through the callback, so the fit uses real font
  // metrics. The captions get a third of the result by integer division: 100 gives 33.
  const int h = FitFontHeight(width(), height(), shown,
                              [this](int tenths) { return Measure(FontAt(m_lfChosen, tenths)); });
  m_bigFont = FontAt(m_lfChosen, h);
  m_smallFont = FontAt(m_lfChosen, h / 3);
  m_rows = LayOutRows(width(), height(), Measure(m_bigFont), shown);
}

void CKorvaneView::Relayout() {
  if (m_bHasFont && width() > 0 && height() > 0) FitFonts();
  m_bFullRedraw = true;
  update();
}

void CKorvaneView::OnUpdate(int hint) {
  if (hint == kHintUnitsChanged) FitFonts();
  // Hint 1 redraws the values over the existing picture; other hints also renew the background and
  // captions.
  if (hint != 1) m_bFullRedraw = true;
  update();
}

void CKorvaneView::resizeEvent(QResizeEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // The new image starts out blank, so Relayout must follow to refit the rows and request a full
  // redraw.
  m_bitmap = QImage(size(), QImage::Format_RGB32);
  m_bitmap.fill(Qt::white);
  Relayout();
}

void CKorvaneView::HandOverOdometers() {
  const ODepthSpeed primary = m_doc.Primary();
  // The session is updated after the primary odometer has moved more than 30 either way since the
  // last hand-over: a move of 30 is ignored, 30.5 stores both readings. The secondary has no
  // threshold of its own and goes along with the primary.
  if (std::fabs(primary.m_dOdometer - m_dPersistedOdometer) <= kHandOverDistance) return;
  const ODepthSpeed secondary = m_doc.Secondary();
  m_doc.Session().m_aryOdometers = {primary.m_dOdometer, secondary.m_dOdometer};
  m_dPersistedOdometer = primary.m_dOdometer;
}

void CKorvaneView::DrawFrame() {
  if (m_bitmap.isNull() || !m_bHasFont) return;
  HandOverOdometers();
  platform::GdiPainter dc(m_bitmap);
  // Debug mode clears every frame, so a shorter count leaves no remains of a longer one.
  if (m_bFullRedraw || m_bDebug) dc.fillRect({0, 0, m_bitmap.width(), m_bitmap.height()}, kWhite);
  // Returning here leaves m_bFullRedraw as it was, so a pending full redraw survives the banner.
  if (m_doc.IsReconnecting()) {
    dc.selectFont(font());
    dc.setTextColor(kBlack);
    dc.textOut(0, 0, "Reconnecting." + std::string(static_cast<std::size_t>(m_nReconnectCount), '.'));
  }
  dc.selectFont(m_bigFont);
  dc.setTextColor(m_crText);
  if (m_bDebug) {
    DrawDebug(dc);
  } else {
    DrawRows(dc);
  }
  // Captions come last because they select the small font and change the colours the rows depend
  // on.
  if (m_bFullRedraw) DrawCaptions(dc);
  m_bFullRedraw = false;
}

void CKorvaneView::DrawDebug(platform::GdiPainter& dc) {
  const auto text = [this](int channel) {
    const std::int32_t counts = m_doc.GetCounts(channel);
    // Hex counts are padded to six digits: 255 reads 0000FFh. A negative count shows its full
    // 32-bit pattern, so -1 reads FFFFFFFFh.
    return m_bHex ? platform::formatC("%06Xh", static_cast<unsigned>(counts))
                  : platform::formatC("%ld", static_cast<long>(counts));
  };
  dc.setTextColor(kBlack);
  dc.setBkColor(kWhite);
  const int h = dc.textHeight();
  const int left = m_rows.rows[0].left;
  if (m_doc.Encoder().IsTwoEncoderBox()) {
    // Centres the two lines as one block: in a view 300 high with lines of 40, they start at 110
    // and 150.
    const int y = (height() - 2 * h) / 2;
    dc.textOut(left, y, text(0));
    dc.textOut(left, y + h, text(1));
  } else {
    dc.textOut(left, (height() - h) / 2, text(0));
  }
}

void CKorvaneView::DrawRows(platform::GdiPainter& dc) {
  const auto shown = ShownRows();
  const UnitsPageData& units = m_doc.Settings().m_units;
  const std::array<std::string, kOdometerRows> texts = {
      m_doc.FormatPrimaryDepth(),    m_doc.FormatSecondaryDepth(),    m_doc.FormatPrimarySpeed(),
      m_doc.FormatPrimaryOdometer(), m_doc.FormatSecondaryOdometer(), m_doc.FormatLineThickness()};
  const int w = m_rows.cellWidth;
  for (int k = 0; k < kOdometerRows; ++k) {
    if (!shown[k]) continue;
    const platform::GdiRect& row = m_rows.rows[k];
    if (!m_bOdometerStyle) {
      dc.setBkColor(kWhite);
      dc.setTextColor(m_crText);
      dc.textOut(row.left, row.top + m_rows.third, texts[k]);
      continue;
    }
    // Depth rows take colour 0 when the value is negative and colour 1 otherwise, speed takes
    // colour 2, and the odometers and thickness keep colour 3. The comparison relies on the depth
    // rows coming first in the row order.
    platform::COLORREF back = m_aryColors[3];
    if (k <= kRowSecondary) back = platform::atofC(texts[k]) < 0 ? m_aryColors[0] : m_aryColors[1];
    if (k == kRowSpeed) back = m_aryColors[2];
    // Speed and the odometers share the depth's number of decimals, which must match their text
    // for the inverted cells to fall on the decimals.
    const int decimals = k == kRowThickness ? units.m_nThicknessDecimals : units.m_nDepthDecimals;
    DrawOdometer(dc, {row.left, row.top + m_rows.third + 3, row.right - w, row.bottom - 3}, texts[k],
                 decimals, w, kWhite, back);
  }
}

void CKorvaneView::DrawCaptions(platform::GdiPainter& dc) {
  const auto shown = ShownRows();
  const UnitsPageData& units = m_doc.Settings().m_units;
  const std::string depth = units.GetDepthLabel();
  const std::string odo = units.GetDistanceLabel();
  const std::string speed = units.GetSpeedLabel();
  const std::string thickness = units.GetThicknessLabel();
  const std::array<std::string, kOdometerRows> captions = {
      platform::formatC("Primary Depth (%s)", depth.c_str()),
      platform::formatC("Secondary Depth (%s)", depth.c_str()),
      platform::formatC("Speed (%s)", speed.c_str()),
      platform::formatC("Primary Odo (%s)", odo.c_str()),
      platform::formatC("Secondary Odo (%s)", odo.c_str()),
      platform::formatC("Line Thickness (%s)", thickness.c_str())};
  dc.selectFont(m_smallFont);
  dc.setTextColor(kBlack);
  dc.setBkColor(kWhite);
  for (int k = 0; k < kOdometerRows; ++k) {
    if (shown[k]) dc.textOut(m_rows.rows[k].left, m_rows.rows[k].top, captions[k]);
  }
}

void CKorvaneView::DrawOdometer(platform::GdiPainter& dc, const platform::GdiRect& box,
                                const std::string& text, int decimals, int cellWidth, platform::COLORREF fore,
                                platform::COLORREF back) {
  dc.fillRect(box, rgb(80, 80, 80));
  const auto cells = OdometerCellTexts(text, decimals);
  // The integer cells take the text and background colours, the decimal cells the two swapped.
  const int zeroWidth = dc.charWidth('0');
  for (int k = 0; k < kOdometerCells; ++k) {
    // With seven cells and two decimals, cells 5 and 6 are inverted.
    const bool decimal = k >= kOdometerCells - decimals;
    const int x = box.left + k * cellWidth;
    const char c = cells[k];
    dc.setTextColor(decimal ? back : fore);
    dc.setBkColor(decimal ? fore : back);
    // A character that is no digit may be narrower than one, so a strip as wide as a zero is
    // filled first to cover what the cell showed before.
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      dc.fillRect({x + 2, box.top, x + 2 + zeroWidth, box.bottom}, decimal ? fore : back);
    }
    // Centres the character in its cell: one 20 wide in a cell of 40 starts 10 in.
    dc.textOut(x + (cellWidth - dc.charWidth(c)) / 2, box.top, std::string(1, c));
  }
  const platform::GdiPen previous = dc.selectPen({platform::GdiPen::Style::Solid, 3, kBlack});
  // The frame is drawn over finished cells, so this brush must leave the inside unpainted. The
  // earlier pen and brush are put back for the caller.
  const platform::GdiBrush brush = dc.selectBrush({true, 0});
  dc.polygon({{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}});
  dc.selectBrush(brush);
  dc.selectPen(previous);
}

void CKorvaneView::paintEvent(QPaintEvent*) {
  DrawFrame();
  QPainter painter(this);
  if (m_bitmap.isNull()) {
    painter.fillRect(rect(), Qt::white);
  } else {
    painter.drawImage(0, 0, m_bitmap);
  }
}

// Hidden rows are passed over, so a point on one gives -1, as does a point outside the rows.
int CKorvaneView::RowAt(QPoint point) const {
  const auto shown = ShownRows();
  for (int k = 0; k < kOdometerRows; ++k) {
    if (shown[k] && m_rows.rows[k].contains({point.x(), point.y()})) return k;
  }
  return -1;
}

void CKorvaneView::mousePressEvent(QMouseEvent* event) {
  const int row = RowAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && (row == kRowPrimary || row == kRowSecondary)) {
    emit depthChangeRequested();
    return;
  }
  QWidget::mousePressEvent(event);
}

// Both odometer rows change one shared unit. The secondary depth row has no case of its own and
// goes to the base class with the rest of the view, without a refit.
void CKorvaneView::mouseDoubleClickEvent(QMouseEvent* event) {
  UnitsPageData& units = m_doc.Settings().m_units;
  switch (RowAt(event->position().toPoint())) {
    case kRowPrimary:
      units.CycleDepthUnit();
      break;
    case kRowSpeed:
      units.CycleSpeedUnit();
      break;
    case kRowPrimaryOdo:
    case kRowSecondaryOdo:
      units.CycleOdometerUnit();
      break;
    case kRowThickness:
      units.CycleThicknessUnit();
      break;
    default:
      QWidget::mouseDoubleClickEvent(event);
      return;
  }
  m_doc.ApplyUnits();
  OnUpdate(kHintUnitsChanged);
}

}  // namespace fathomel

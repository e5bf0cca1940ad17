#include "KRReport/ui/graphdraw/GraphDC.h"

#include "platform/gui/GdiLogFont.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace krreport {

namespace {

// The font a device context holds before the graph selects one: a bold sans
// serif of 12 points at the device's resolution, as the system font stands
// on a screen (16 pixels at 96 dpi). Line heights measured in it keep their
// proportion to the graph's fonts on a printer page.
QFont deviceFont(int dpiY) {
  platform::LogFontW font;
  font.lfWeight = 700;
  font.setFaceName(u"Arial");
  return platform::fontFromPixelHeight(font, platform::mulDiv(12, dpiY, 72));
}

}  // namespace

GraphDC::GraphDC(platform::GdiPainter& painter, int dpiX, int dpiY)
    : painter_(painter),
      dpiX_(dpiX > 0 ? dpiX : painter.qPainter().device()->logicalDpiX()),
      dpiY_(dpiY > 0 ? dpiY : painter.qPainter().device()->logicalDpiY()) {
  painter_.selectFont(deviceFont(dpiY_));
}

QFont GraphDC::SelectFont(const QFont& font, int escapement) {
  escapement_ = escapement;
  return painter_.selectFont(font);
}

std::uint32_t GraphDC::SetTextAlign(std::uint32_t align) {
  const std::uint32_t old = align_;
  align_ = align;
  return old;
}

platform::COLORREF GraphDC::SetTextColor(platform::COLORREF color) {
  const platform::COLORREF old = textColor_;
  textColor_ = color;
  painter_.setTextColor(color);
  return old;
}

QSize GraphDC::TextExtent(const QString& text) const {
  const QFontMetrics metrics(painter_.font());
  return {metrics.horizontalAdvance(text), metrics.height()};
}

void GraphDC::TextOut(int x, int y, const QString& text) {
  QPainter& p = painter_.qPainter();
  const QFontMetrics metrics(painter_.font());
  const int width = metrics.horizontalAdvance(text);
  // The reference point in the text's own frame: left, centre or right along
  // it, top or bottom across it.
  int along = 0;
  if ((align_ & TA_CENTER) == TA_CENTER)
    along = -width / 2;
  else if ((align_ & TA_RIGHT) != 0)
    along = -width;
  const int across = (align_ & TA_BOTTOM) != 0 ? -metrics.height() : 0;
  p.save();
  p.translate(x, y);
  if (escapement_ != 0) p.rotate(-escapement_ / 10.0);
  p.setBackgroundMode(Qt::TransparentMode);
  p.setFont(painter_.font());
  p.setPen(platform::colorFromColorRef(textColor_));
  p.drawText(QPoint(along, across + metrics.ascent()), text);
  p.restore();
}

void GraphDC::TextOutClipped(int x, int y, const platform::GdiRect& clip, const QString& text) {
  QPainter& p = painter_.qPainter();
  p.save();
  p.setClipRect(clip.toQRect(), Qt::IntersectClip);
  TextOut(x, y, text);
  p.restore();
}

void GraphDC::FrameRect(const platform::GdiRect& rect, platform::COLORREF color) {
  if (rect.isEmpty()) return;
  const platform::GdiRect r = rect.normalized();
  painter_.fillRect({r.left, r.top, r.right, r.top + 1}, color);
  painter_.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
  painter_.fillRect({r.left, r.top, r.left + 1, r.bottom}, color);
  painter_.fillRect({r.right - 1, r.top, r.right, r.bottom}, color);
}

QString toQString(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace krreport

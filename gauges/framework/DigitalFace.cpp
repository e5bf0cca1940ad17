/*
 * Lays out and paints a title above a large number. SetClient derives both areas and both fonts
 * from the client rectangle and must run before Draw, which only reads them.
 */
#include "gauges/framework/DigitalFace.h"

#include <cmath>

#include "gauges/framework/FaceFonts.h"
#include "gauges/framework/reading/GaugeReading.h"

namespace gauges {

std::string DigitalFace::ValueText(double value) { return GaugeReading::FormatRounded(value); }

void DigitalFace::SetClient(const platform::GdiRect& client) {
  client_ = client;
  // Integer division: a client 102 high gives the title 25 rows and the number the other 77, with
  // no gap between them.
  const int titleBottom = client.top + client.height() / 4;
  titleArea_ = {client.left, client.top, client.right, titleBottom};
  numberArea_ = {client.left, titleBottom, client.right, client.bottom};
  // Heights in tenths of a point at 96 dpi: the number 4.93 x the client
  // height, the title the client height.
  numberFont_ = PointFont(Arial(), client.height() * 4.93);
  // At a client height of 200 this is 20 points, about 27 pixels, in an area 50 high; the number
  // gets about 131 pixels in 150.
  titleFont_ = PointFont(Tahoma600(), client.height());
}

void DigitalFace::Draw(platform::GdiPainter& dc, const std::string& title, double value,
                       platform::COLORREF faceColour) const {
  // The fills erase the previous text, so the new one can be drawn with a transparent background.
  dc.fillRect(titleArea_, faceColour);
  dc.fillRect(numberArea_, kNumberBackground);
  dc.setBkOpaque(false);
  dc.setTextColor(0x000000);
  dc.selectFont(titleFont_);
  DrawCentred(dc, titleArea_, title);
  dc.selectFont(numberFont_);
  DrawCentred(dc, numberArea_, ValueText(value));
}

void DigitalFace::DrawCentred(platform::GdiPainter& dc, const platform::GdiRect& area,
                              const std::string& text) {
  // Measures with the selected font, so the font must be chosen before the call. Text larger than
  // the area overhangs it about equally on both sides.
  const QSize extent = dc.textExtent(text);
  dc.textOut(area.left + (area.width() - extent.width()) / 2,
             area.top + (area.height() - extent.height()) / 2, text);
}

}  // namespace gauges

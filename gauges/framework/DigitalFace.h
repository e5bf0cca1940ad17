#pragma once
// The digital gauge: the title (user label or transducer name) centred in
// the upper quarter of the client area on the face colour, and the value as
// "%05d" of trunc(value + 0.5) in a large number below it. The fonts follow
// the client height only.

#include <QFont>
#include <string>

#include "platform/gui/GdiPainter.h"

namespace gauges {

class DigitalFace {
 public:
  static constexpr platform::COLORREF kNumberBackground = 0xFFFFFF;

  // "%05d" of trunc(value + 0.5); dashes for a value that is not a number.
  static std::string ValueText(double value);

  void SetClient(const platform::GdiRect& client);
  void Draw(platform::GdiPainter& dc, const std::string& title, double value,
            platform::COLORREF faceColour) const;

  const platform::GdiRect& TitleArea() const { return titleArea_; }
  const platform::GdiRect& NumberArea() const { return numberArea_; }
  const QFont& NumberFont() const { return numberFont_; }
  const QFont& TitleFont() const { return titleFont_; }

 private:
  static void DrawCentred(platform::GdiPainter& dc, const platform::GdiRect& area, const std::string& text);

  platform::GdiRect client_;
  platform::GdiRect titleArea_;
  platform::GdiRect numberArea_;
  QFont titleFont_;
  QFont numberFont_;
};

}  // namespace gauges

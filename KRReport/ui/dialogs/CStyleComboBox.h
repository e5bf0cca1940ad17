#pragma once
// A list of the three trace line styles shown as line samples; the selected
// index is the trace's LineType (0 solid, 1 dotted, 2 dashed).

#include <QComboBox>
#include <QImage>

namespace krreport {

class CStyleComboBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kStyles = 3;
  static constexpr int kImageWidth = 52;
  static constexpr int kImageHeight = 12;

  explicit CStyleComboBox(QWidget* parent = nullptr);

  // The 52 x 12 sample of a style on white; `framed` adds the frame the
  // selected item shows.
  static QImage StyleImage(int style, bool framed);
};

}  // namespace krreport

#include "shared/widgets/CBigText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace korvane {
inline namespace widgets {
namespace {

constexpr int kSmallestPixelSize = 4;
constexpr int kFitMargin = 4;  // kept free at the right of a text made smaller

}  // namespace

CBigText::CBigText(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 20);
}

void CBigText::SetText(const QString& text) {
  m_strText = text;
  update();
}

void CBigText::SetTextColor(const QColor& color) {
  m_textColor = color;
  update();
}

void CBigText::SetBackgroundColor(const QColor& color) {
  m_backgroundColor = color;
  update();
}

int CBigText::CharacterHeight(int clientHeight) { return (4 * clientHeight) / 5; }

QFont CBigText::CurrentFont() const {
  QFont font(QStringLiteral("Arial"));
  const int height = std::max(CharacterHeight(this->height()), kSmallestPixelSize);
  font.setPixelSize(height);
  // A number cut off at the right would be misread; shrink it to fit instead.
  const int room = width() - kFitMargin;
  const int textWidth = QFontMetrics(font).horizontalAdvance(m_strText);
  if (textWidth > room && textWidth > 0) {
    font.setPixelSize(std::max(height * room / textWidth, kSmallestPixelSize));
  }
  return font;
}

void CBigText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_backgroundColor);
  const QFont font = CurrentFont();
  painter.setFont(font);
  painter.setPen(m_textColor);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setClipRect(rect());
  // A text made smaller stands in the middle of the height it does not fill.
  const bool smaller = font.pixelSize() < CharacterHeight(height());
  painter.drawText(rect(), Qt::AlignLeft | (smaller ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextSingleLine,
                   m_strText);
}

}  // namespace widgets
}  // namespace korvane

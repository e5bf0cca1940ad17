/*
 * Keeps the text and its two colours and repaints from them. The setters only store a value and
 * ask for an update; paintEvent works out the font size anew each time, so a resize needs no code
 * of its own.
 */
#include "Calorin/ui/CBigText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace calorin {
namespace {

constexpr double kMargin = 4.0;
constexpr double kLargestPointSize = 400.0;

// The largest font whose rendering of `text` fits `box`; digits are measured
// with a spare character so the size does not jump as the value changes.
QFont FittingFont(QFont font, const QString& text, const QRectF& box) {
  font.setPointSizeF(100.0);
  const QFontMetricsF metrics(font);
  const QRectF measured = metrics.boundingRect(text + QLatin1Char('0'));
  if (measured.width() <= 0 || measured.height() <= 0) {
    return font;
  }
  // The text is measured at 100 points and scaled in proportion: 400 wide in a box of 200 gives
  // 0.5, thus 50 points, unless the height allows less.
  const double scale = std::min(box.width() / measured.width(), box.height() / metrics.height());
  font.setPointSizeF(std::clamp(100.0 * scale, 1.0, kLargestPointSize));
  return font;
}

}  // namespace

CBigText::CBigText(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the widget before painting, so paintEvent has to fill the whole rectangle
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 20);
}

void CBigText::SetText(const QString& text) {
  if (text != m_strText) {
    m_strText = text;
    update();
  }
}

void CBigText::SetTextColor(const QColor& color) {
  m_textColor = color;
  update();
}

void CBigText::SetBackgroundColor(const QColor& color) {
  m_backgroundColor = color;
  update();
}

void CBigText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_backgroundColor);
  painter.setPen(QColor(m_textColor).darker(140));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRectF box = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  QFont font = FittingFont(this->font(), m_strText, box);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(m_textColor);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, m_strText);
}

}  // namespace calorin

#include "shared/widgets/ProgramIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace korvane {
namespace {

QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return QIcon(pixmap);
}

// A round dial of face colour `face` with its needle from the centre to (x2, y2).
void Dial(QPainter& p, const QColor& face, const QColor& needle, double x2, double y2) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(face);
  p.drawEllipse(QRectF(3, 3, 26, 26));
  p.setPen(QPen(needle, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 16), QPointF(x2, y2));
}

void Depth(QPainter& p) {
  p.fillRect(QRectF(6, 2, 8, 28), QColor(230, 200, 120));
  p.setPen(QPen(QColor(90, 60, 20), 1));
  for (int y = 5; y < 30; y += 5) p.drawLine(QPointF(6, y), QPointF(11, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 90, 200));
  p.drawPolygon(QPolygonF({QPointF(18, 4), QPointF(26, 4), QPointF(26, 18), QPointF(30, 18), QPointF(22, 29),
                           QPointF(14, 18), QPointF(18, 18)}));
}

void Weight(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(12, 2, 8, 8));
  p.setBrush(QColor(70, 70, 80));
  p.drawPolygon(QPolygonF({QPointF(9, 10), QPointF(23, 10), QPointF(29, 30), QPointF(3, 30)}));
  p.setPen(QPen(Qt::white, 2));
  p.drawText(QRectF(3, 12, 26, 18), Qt::AlignCenter, "W");
}

void Temperature(QPainter& p) {
  p.setPen(QPen(Qt::darkGray, 2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(12, 2, 8, 22), 4, 4);
  p.setBrush(QColor(200, 30, 30));
  p.drawEllipse(QRectF(9, 19, 14, 12));
  p.fillRect(QRectF(14.5, 10, 3, 12), QColor(200, 30, 30));
}

void Tach(QPainter& p) {
  Dial(p, QColor(40, 40, 40), QColor(255, 160, 0), 24, 9);
  p.setPen(QPen(Qt::white, 1));
  QFont font = p.font();
  font.setPixelSize(7);
  p.setFont(font);
  p.drawText(QRectF(3, 17, 26, 10), Qt::AlignCenter, "RPM");
}

void Pressure(QPainter& p) {
  Dial(p, QColor(250, 250, 240), QColor(200, 30, 30), 25, 11);
  p.setPen(QPen(QColor(40, 140, 40), 3));
  p.drawArc(QRectF(7, 7, 18, 18), 200 * 16, -220 * 16);
}

void LineThickness(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 40), 3));
  p.drawLine(QPointF(4, 8), QPointF(28, 8));
  p.drawLine(QPointF(4, 24), QPointF(28, 24));
  p.setPen(QPen(QColor(30, 90, 200), 2));
  p.drawLine(QPointF(16, 10), QPointF(16, 22));
  p.drawLine(QPointF(13, 13), QPointF(16, 10));
  p.drawLine(QPointF(19, 13), QPointF(16, 10));
  p.drawLine(QPointF(13, 19), QPointF(16, 22));
  p.drawLine(QPointF(19, 19), QPointF(16, 22));
}

void Flow(QPainter& p) {
  p.setPen(QPen(QColor(20, 60, 140), 2));
  p.setBrush(QColor(60, 140, 230));
  QPainterPath drop;
  drop.moveTo(16, 2);
  drop.cubicTo(24, 14, 26, 18, 26, 21);
  drop.arcTo(QRectF(6, 11, 20, 20), 0, -180);
  drop.cubicTo(6, 18, 8, 14, 16, 2);
  p.drawPath(drop);
}

}  // namespace

QIcon ProgramIcon(int icon) {
  switch (icon) {
    case kDepthPanelIcon:
      return Drawn(Depth);
    case kWeightIcon:
      return Drawn(Weight);
    case kTemperatureIcon:
      return Drawn(Temperature);
    case kTachIcon:
      return Drawn(Tach);
    case kPressureIcon:
      return Drawn(Pressure);
    case kLineThicknessIcon:
      return Drawn(LineThickness);
    case kFlowIcon:
      return Drawn(Flow);
    default:
      return {};
  }
}

}  // namespace korvane

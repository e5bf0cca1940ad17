#pragma once
// A pair of arrow buttons standing alone beside a field, reporting each press
// as a position change: a horizontal pair gives +1 for the left arrow and -1
// for the right, a vertical pair -1 for the upper arrow and +1 for the lower
// (the directions of an up-down control over its default range). Each press
// is one step: no acceleration.

#include <QWidget>

class QToolButton;

namespace krreport {

class SpinArrows : public QWidget {
  Q_OBJECT

 public:
  SpinArrows(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The arrow that gives +1 and the one that gives -1.
  QToolButton* PlusButton() const { return m_pPlus; }
  QToolButton* MinusButton() const { return m_pMinus; }

 signals:
  void Spun(int delta);

 private:
  QToolButton* m_pPlus;
  QToolButton* m_pMinus;
};

}  // namespace krreport

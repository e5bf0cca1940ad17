/*
 * Lays out two arrow buttons without margin or gap and turns their clicks into Spun(1) and
 * Spun(-1). The orientation picks both the arrows and the order of the buttons.
 */
#include "KRReport/ui/dialogs/SpinArrows.h"

#include <QBoxLayout>
#include <QToolButton>

namespace krreport {

SpinArrows::SpinArrows(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_pPlus(new QToolButton(this)), m_pMinus(new QToolButton(this)) {
  const bool horizontal = orientation == Qt::Horizontal;
  m_pPlus->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  m_pMinus->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  m_pPlus->setObjectName(QStringLiteral("plus"));
  m_pMinus->setObjectName(QStringLiteral("minus"));
  auto* layout = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The first widget goes left or on top, so a vertical pair starts with the minus button, which
  // carries the up arrow.
  layout->addWidget(horizontal ? m_pPlus : m_pMinus);
  layout->addWidget(horizontal ? m_pMinus : m_pPlus);
  connect(m_pPlus, &QToolButton::clicked, this, [this] { emit Spun(1); });
  connect(m_pMinus, &QToolButton::clicked, this, [this] { emit Spun(-1); });
}

}  // namespace krreport

/*
 * Edits a speed and a direction, and hands them back through members that change only on a valid
 * OK. The constructor fills the controls from those values; accept reads the controls back, so
 * after Cancel the getters still return what was passed in.
 */
#include "Fathomel/ui/OSimDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <cmath>

#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/DialogFields.h"

namespace fathomel {

OSimDlg::OSimDlg(double speed, int direction, const std::string& unitLabel, QWidget* parent)
    : QDialog(parent), m_dSpeed(speed), m_nDirection(direction) {
  setWindowTitle("Simulation");
  auto* layout = new QFormLayout(this);
  m_pSpeed = new QLineEdit(korvane::NumberText(speed), this);
  m_pSpeed->setObjectName("speed");
  m_pDirection = new QComboBox(this);
  m_pDirection->setObjectName("direction");
  m_pDirection->addItems({"Up", "Time", "Down"});
  // A direction outside kUp to kDown leaves the list with nothing chosen, and OK then stores -1.
  m_pDirection->setCurrentIndex(direction >= kUp && direction <= kDown ? direction : -1);
  layout->addRow(QString::fromStdString("Speed" + unitLabel), m_pSpeed);
  layout->addRow("&Direction", m_pDirection);
  layout->addRow(korvane::OkCancelButtons(this));
  m_pSpeed->setFocus();
}

void OSimDlg::accept() {
  const std::optional<double> speed = korvane::ReadNumber(m_pSpeed);
  // Unreadable text, infinity or NaN keeps the dialog open with the stored values untouched.
  if (!speed || !std::isfinite(*speed)) return;
  m_dSpeed = *speed;
  m_nDirection = m_pDirection->currentIndex();
  QDialog::accept();
}

}  // namespace fathomel

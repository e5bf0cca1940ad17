/*
 * Shows three numbers from a Values and gives them back only when all three can be read. The order
 * of the edits links the two methods: the constructor puts maximum, minimum and slider range at 0,
 * 1 and 2, and accept() reads them back in that order. The caller takes GetValues() after an
 * accepted run.
 */
#include "Weight/ui/CSetMaxMinTensDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "Weight/ui/LoadCellText.h"

namespace heftor {

namespace {

QLineEdit* NumberEdit(double value, QWidget* parent) { return new QLineEdit(DecimalText(value), parent); }

}  // namespace

CSetMaxMinTensDlg::CSetMaxMinTensDlg(const Values& values, QWidget* parent)
    : QDialog(parent), m_values(values) {
  setObjectName("148");
  setWindowTitle("Dialog");
  auto* tensions = new QGridLayout;
  const char* labels[] = {"Maximum", "Minimum"};
  const double shown[] = {values.maximum, values.minimum};
  for (int row = 0; row < 2; ++row) {
    m_pEdits[row] = NumberEdit(shown[row], this);
    tensions->addWidget(new QLabel(labels[row], this), row, 0);
    tensions->addWidget(m_pEdits[row], row, 1);
    tensions->addWidget(new QLabel("LBF", this), row, 2);
  }
  auto* lineTension = new QGroupBox("Set Line Tension", this);
  auto* slider = new QGridLayout(lineTension);
  m_pEdits[2] = NumberEdit(values.sliderRange, this);
  slider->addWidget(new QLabel("Set Slider Range:", this), 0, 0);
  slider->addWidget(m_pEdits[2], 0, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSetMaxMinTensDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tensions);
  layout->addWidget(lineTension);
  layout->addWidget(buttons);
}

void CSetMaxMinTensDlg::accept() {
  // Read into a local first: with 500 as maximum and no number as minimum, the 500 is dropped and
  // m_values keeps the earlier set, so old and new values never mix.
  Values read;
  double* fields[] = {&read.maximum, &read.minimum, &read.sliderRange};
  for (int i = 0; i < 3; ++i) {
    if (!FieldReader{}.Number(m_pEdits[i], *fields[i])) return;
  }
  m_values = read;  // no further check: a minimum above the maximum is kept
  QDialog::accept();
}

}  // namespace heftor

/*
 * Offers two buttons that each open a line table on the same calibration file, whose path is
 * handed on to them. Only the inline table reports back to the owner, through the callback given
 * at construction.
 */
#include "Weight/ui/CAdvacedDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Weight/ui/CInlineTenCalDlg.h"
#include "Weight/ui/CSlickCoeffDlg.h"
#include "shared/widgets/DialogButtons.h"

namespace heftor {

CAdvacedDlg::CAdvacedDlg(std::string calibrationPath, OwnerCommand toOwner, QWidget* parent)
    : QDialog(parent), m_strPath(std::move(calibrationPath)), m_toOwner(std::move(toOwner)) {
  setObjectName("161");
  setWindowTitle("Advanced");
  auto* inlineButton = korvane::CommandButton("Setup Braided Inline Tension", 1245, this);
  auto* slickButton = korvane::CommandButton("Setup SlickLine Coefficients", 1246, this);
  connect(inlineButton, &QPushButton::clicked, this, &CAdvacedDlg::OnInlineTension);
  connect(slickButton, &QPushButton::clicked, this, &CAdvacedDlg::OnSlickCoefficients);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(inlineButton);
  layout->addWidget(slickButton);
  layout->addWidget(korvane::OkCancelButtons(this));
  korvane::KeepSpaceFromButtons(this);
}

void CAdvacedDlg::OnInlineTension() {
  CInlineTenCalDlg dialog(m_strPath, this);
  // The table dialog writes the file before it closes with OK, so the owner can reload as soon as
  // it is told. An empty callback is allowed and simply skipped.
  if (m_runDialog(dialog) == QDialog::Accepted && m_toOwner) m_toOwner(kInlineTensionChanged);
}

void CAdvacedDlg::OnSlickCoefficients() {
  CSlickCoeffDlg dialog(m_strPath, this);
  // The result is not used: no command goes to the owner for this table.
  m_runDialog(dialog);
}

}  // namespace heftor

/*
 * Offers two radio buttons in one button group; SetStyle checks them from a number, and accept
 * turns the checked one back into that number, so a cancelled dialog keeps the style it was given.
 */
#include "Pressure/ui/CInterFaceDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shared/widgets/DialogButtons.h"

namespace baromix {

CInterFaceDlg::CInterFaceDlg(QWidget* parent)
    : QDialog(parent),
      m_pRound(new QRadioButton("Round Gauge", this)),
      m_pDigital(new QRadioButton("Digital Gauge", this)) {
  setObjectName("152");
  setWindowTitle("Gauge Style");
  m_pRound->setObjectName("1092");
  m_pDigital->setObjectName("1093");
  auto* group = new QButtonGroup(this);
  group->addButton(m_pRound, 0);
  group->addButton(m_pDigital, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pRound);
  layout->addWidget(m_pDigital);
  layout->addWidget(korvane::OkCancelButtons(this));
  korvane::KeepSpaceFromButtons(this);
}

void CInterFaceDlg::SetStyle(int style) {
  m_nStyle = style;
  m_pRound->setChecked(style == 0);
  m_pDigital->setChecked(style == 1);
}

// The style is taken before the base accept, which closes the dialog; with neither button checked
// it becomes -1.
void CInterFaceDlg::accept() {
  m_nStyle = m_pRound->isChecked() ? 0 : m_pDigital->isChecked() ? 1 : -1;
  QDialog::accept();
}

}  // namespace baromix

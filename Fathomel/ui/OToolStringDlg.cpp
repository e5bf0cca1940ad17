/*
 * Edits two depth references, each a number with its own unit, and returns them in metres. The
 * constructor shows the starting values, accept moves the typed numbers into members, and the
 * getters convert those members by the unit chosen in the combo boxes. The numbers therefore
 * change only through accept, while the units are read from the live controls at the time of the
 * call.
 */
#include "Fathomel/ui/OToolStringDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

#include "Fathomel/settings/DepthUnits.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/DialogFields.h"

namespace fathomel {

namespace {

QComboBox* UnitCombo(std::int32_t unit, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->addItems({"meter", "feet"});
  // A stored unit other than 0 or 1 shows an empty choice instead of a wrong one.
  combo->setCurrentIndex(unit == 0 || unit == 1 ? unit : -1);
  return combo;
}

// With no unit chosen the index is -1 and the value passes through as metres.
double InMetres(double value, const QComboBox* unit) {
  return unit->currentIndex() == 1 ? value * kMetresPerFoot : value;
}

}  // namespace

OToolStringDlg::OToolStringDlg(double top, std::int32_t topUnit, double bottom, std::int32_t bottomUnit,
                               QWidget* parent)
    : QDialog(parent),
      m_dTop(top),
      m_dBottom(bottom),
      m_pTop(new QLineEdit(korvane::NumberText(top), this)),
      m_pTopUnit(UnitCombo(topUnit, this)),
      m_pBottom(new QLineEdit(korvane::NumberText(bottom), this)),
      m_pBottomUnit(UnitCombo(bottomUnit, this)) {
  setObjectName("155");
  setWindowTitle("Tool String");
  setWindowIcon(QApplication::windowIcon());
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Zero reference to Top of Tool", this), 0, 0);
  fields->addWidget(m_pTop, 0, 1);
  fields->addWidget(m_pTopUnit, 0, 2);
  fields->addWidget(new QLabel("Zero reference to Bottom of Tool", this), 1, 0);
  fields->addWidget(m_pBottom, 1, 1);
  fields->addWidget(m_pBottomUnit, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(korvane::OkCancelButtons(this));
}

double OToolStringDlg::GetTopMetres() const { return InMetres(m_dTop, m_pTopUnit); }

double OToolStringDlg::GetBottomMetres() const { return InMetres(m_dBottom, m_pBottomUnit); }

void OToolStringDlg::accept() {
  // Each pair ties an edit box to the member it fills, so both fields share one check, top first.
  for (auto [edit, value] : {std::pair{m_pTop, &m_dTop}, std::pair{m_pBottom, &m_dBottom}}) {
    const std::optional<double> number = korvane::ReadNumber(edit);
    if (!number) {
      platform::messageBox("Please enter a number.");
      // Focus and selection go to the refused field, so the operator's next typing replaces the
      // bad text. Returning without QDialog::accept keeps the dialog open.
      edit->setFocus();
      edit->selectAll();
      return;
    }
    *value = *number;
  }
  QDialog::accept();
}

}  // namespace fathomel

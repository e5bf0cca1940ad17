/*
 * Builds the export dialog from a table of quantities and moves values between its controls and
 * m_choices. Each table entry pairs two control ids with pointers to the members holding the tick
 * and the unit; m_rows keeps them, so filling and exchanging are plain loops. DoModal fills the
 * controls before showing the dialog, and accept reads them back, so a cancelled dialog leaves
 * m_choices as it was.
 */
#include "KRReport/ui/CExportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {
namespace {

// The unit names of a quantity in index order, the first selected.
void FillUnits(QComboBox* combo, const units::CGraphData& unitSet) {
  combo->clear();
  for (const std::u16string& name : unitSet.m_aryUnits) combo->addItem(QString::fromStdU16String(name));
  combo->setCurrentIndex(0);
}

}  // namespace

CExportDlg::CExportDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Export Properties"));
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Header"), this);
  m_pHeader = new QLineEdit(this);
  m_pHeader->setObjectName(QStringLiteral("1030"));
  label->setBuddy(m_pHeader);
  header->addWidget(label);
  header->addWidget(m_pHeader, 1);
  layout->addLayout(header);

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  m_pTime = AddCheck("&Time", 1031);
  m_pDate = AddCheck("&Date", 1047);
  grid->addWidget(m_pTime, 0, 0);
  grid->addWidget(m_pDate, 1, 0);
  m_elapsed = AddRow("&Elapsed", 1032, 1033);
  grid->addWidget(m_elapsed.check, 2, 0);
  grid->addWidget(m_elapsed.units, 2, 1);
  // A new quantity needs an entry here with its own pair of control ids and members; the loops
  // over m_rows then pick it up.
  const struct {
    const char* text;
    int check, combo;
    std::int32_t ExportChoices::*ticked;
    std::int32_t ExportChoices::*unit;
  } quantities[] = {
      {"Pressure ONE", 1045, 1046, &ExportChoices::m_bPressure1, &ExportChoices::m_nPressure1Unit},
      {"Temperature", 1049, 1050, &ExportChoices::m_bTemperature, &ExportChoices::m_nTemperatureUnit},
      {"Primary Depth", 1035, 1036, &ExportChoices::m_bDepth, &ExportChoices::m_nDepthUnit},
      {"Speed", 1039, 1040, &ExportChoices::m_bSpeed, &ExportChoices::m_nSpeedUnit},
      {"Tension", 1042, 1043, &ExportChoices::m_bTension, &ExportChoices::m_nTensionUnit},
      {"Pressure TWO", 1064, 1053, &ExportChoices::m_bPressure2, &ExportChoices::m_nPressure2Unit},
      {"CCL", 1051, 1054, &ExportChoices::m_bCCL, &ExportChoices::m_nCCLUnit},
      {"Rate", 1073, 1074, &ExportChoices::m_bRate, &ExportChoices::m_nRateUnit},
      {"Volume", 1076, 1077, &ExportChoices::m_bVolume, &ExportChoices::m_nVolumeUnit},
  };
  // Grid rows 0 to 2 hold time, date and elapsed time, so the nine quantities take rows 3 to 11.
  int line = 3;
  for (const auto& q : quantities) {
    Pair pair = AddRow(q.text, q.check, q.combo);
    grid->addWidget(pair.check, line, 0);
    grid->addWidget(pair.units, line++, 1);
    m_rows.push_back({pair, q.ticked, q.unit});
  }
  layout->addWidget(korvane::OkCancelButtons(this));
  korvane::KeepSpaceFromButtons(this);
}

QCheckBox* CExportDlg::AddCheck(const char* text, int id) {
  auto* check = new QCheckBox(QString::fromLatin1(text), this);
  korvane::WithControlId(check, id);
  return check;
}

QComboBox* CExportDlg::AddCombo(int id) {
  auto* combo = new QComboBox(this);
  korvane::WithControlId(combo, id);
  combo->setMinimumContentsLength(10);
  return combo;
}

// Braces evaluate from left to right, so the check box is created before its combo box, and Qt's
// default tab order follows creation.
CExportDlg::Pair CExportDlg::AddRow(const char* text, int checkId, int comboId) {
  return {AddCheck(text, checkId), AddCombo(comboId)};
}

void CExportDlg::OnInitDialog() {
  DoDataExchange(false);
  FillUnits(m_elapsed.units, units::CTimeUnits());
  for (const ExportQuantity* quantity : QuantitiesOfKind(m_nDataKind)) {
    for (const Row& row : m_rows) {
      // A row is recognised by its pointer to the unit member, not by its caption. Rows whose
      // quantity the data kind does not offer match nothing, and their combo boxes stay empty.
      if (row.unit == quantity->m_pUnit) FillUnits(row.controls.units, *quantity->m_pMakeUnits({}));
    }
  }
}

void CExportDlg::DoDataExchange(bool save) {
  auto tick = [save](QCheckBox* check, std::int32_t& member) {
    if (save) {
      member = check->isChecked() ? 1 : 0;
    } else {
      check->setChecked(member != 0);
    }
  };
  auto unit = [save](QComboBox* combo, std::int32_t& member) {
    if (save) {
      // An empty combo box reports -1, so a quantity that is not offered saves -1 as its unit.
      member = combo->currentIndex();
    } else {
      combo->setCurrentIndex(member);
    }
  };
  tick(m_pTime, m_choices.m_bTime);
  tick(m_pDate, m_choices.m_bDate);
  tick(m_elapsed.check, m_choices.m_bElapsed);
  unit(m_elapsed.units, m_choices.m_nElapsedUnit);
  for (const Row& row : m_rows) {
    tick(row.controls.check, m_choices.*(row.ticked));
    unit(row.controls.units, m_choices.*(row.unit));
  }
  if (save) {
    m_choices.m_strHeader = platform::toWindows1252(m_pHeader->text());
  } else {
    m_pHeader->setText(platform::fromWindows1252(m_choices.m_strHeader));
  }
}

// Set m_nDataKind and m_choices before this call, since the controls and unit lists are filled
// from them here.
int CExportDlg::DoModal() {
  OnInitDialog();
  return exec();
}

void CExportDlg::accept() {
  // Copied before the dialog closes, so the caller finds m_choices current as soon as DoModal
  // returns.
  DoDataExchange(true);
  QDialog::accept();
}

}  // namespace krreport

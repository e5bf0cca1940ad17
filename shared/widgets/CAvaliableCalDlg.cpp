/*
 * Lists the calibrations of up to four kinds with a check box per row and writes the ticks back
 * into the objects they came from. The setters only fill one slot per kind with names and pointers
 * to the marks; the table is built from those slots when the dialog is next shown or accepted.
 * From then on the ticks live in the table alone, and accepting copies them through the stored
 * pointers. The objects passed in must therefore outlive the dialog's use.
 */
#include "shared/widgets/CAvaliableCalDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/calibration/CTransducer.h"
#include "shared/calibration/FixedText.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/calibration/TransducerKind.h"
#include "shared/widgets/DialogButtons.h"

namespace korvane {
inline namespace widgets {

CAvaliableCalDlg::CAvaliableCalDlg(QWidget* parent)
    : QDialog(parent), m_pList(new QTableWidget(this)), m_pSelectAll(new QCheckBox("Select All", this)) {
  setObjectName("162");
  setWindowTitle("Select available calibraions");
  m_pList->setObjectName("1185");
  m_pList->setColumnCount(2);
  m_pList->setHorizontalHeaderLabels({"Calibration", "Type"});
  m_pList->setColumnWidth(0, 160);
  m_pList->setColumnWidth(1, 80);
  m_pList->verticalHeader()->hide();
  m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pSelectAll->setObjectName("1095");
  m_pSelectAll->setChecked(true);
  // Connected to clicked, which setChecked does not emit, so OnSelectAll can set the box itself
  // without being called again.
  connect(m_pSelectAll, &QCheckBox::clicked, this, &CAvaliableCalDlg::OnSelectAll);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pList);
  layout->addWidget(m_pSelectAll);
  layout->addWidget(OkCancelButtons(this));
  resize(300, 320);
  KeepSpaceFromButtons(this);
}

// Replaces what slot `kind` held, so a second call for the same kind does not add to the first.
// Slots run from 0 to 3; a kind of 4 or -1 returns before anything changes.
void CAvaliableCalDlg::SetLoadCells(const std::vector<OLoadCell*>& loadCells, int kind) {
  if (kind < 0 || kind >= static_cast<int>(m_aryChoices.size())) return;
  auto& choices = m_aryChoices[static_cast<std::size_t>(kind)];
  choices.clear();
  const QString type = QString::fromStdString(TransducerKindName(static_cast<std::uint32_t>(kind)));
  for (OLoadCell* loadCell : loadCells)
    choices.push_back(
        {platform::fromWindows1252(FixedText(loadCell->m_settings.szName)), type, &loadCell->m_bSelected});
  // Makes the next show or accept rebuild the rows from the marks; ticks not yet accepted are lost
  // then.
  m_bFilled = false;
}

// Shares the slots with SetLoadCells: whichever is called last for a kind decides its rows.
void CAvaliableCalDlg::SetTransducers(const std::vector<CTransducer*>& transducers, int kind,
                                      const QString& type) {
  if (kind < 0 || kind >= static_cast<int>(m_aryChoices.size())) return;
  auto& choices = m_aryChoices[static_cast<std::size_t>(kind)];
  choices.clear();
  for (CTransducer* transducer : transducers)
    choices.push_back({platform::fromWindows1252(transducer->GetName()), type, &transducer->m_nExportMark});
  m_bFilled = false;
}

void CAvaliableCalDlg::showEvent(QShowEvent* event) {
  if (!m_bFilled) FillList();
  QDialog::showEvent(event);
}

// Walks the slots from 0 to 3, so rows come in kind order whatever the order of the setter calls.
void CAvaliableCalDlg::FillList() {
  m_bFilled = true;
  m_pList->setRowCount(0);
  for (const auto& choices : m_aryChoices) {
    for (const Choice& choice : choices) {
      const int row = m_pList->rowCount();
      m_pList->insertRow(row);
      auto* name = new QTableWidgetItem(choice.name);
      name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      name->setCheckState(*choice.mark ? Qt::Checked : Qt::Unchecked);
      // The row carries the address of its mark, so accept needs no mapping from row to object.
      name->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(choice.mark)));
      name->setTextAlignment(Qt::AlignCenter);
      auto* type = new QTableWidgetItem(choice.type);
      type->setTextAlignment(Qt::AlignCenter);
      m_pList->setItem(row, 0, name);
      m_pList->setItem(row, 1, type);
    }
  }
}

// Flips its own flag instead of reading the box: the flag starts at 1, so the first click makes it
// 0 and unticks every row. Ticks changed row by row do not touch the flag.
void CAvaliableCalDlg::OnSelectAll() {
  m_bSelectAll = m_bSelectAll ? 0 : 1;
  m_pSelectAll->setChecked(m_bSelectAll != 0);
  for (int row = 0; row < m_pList->rowCount(); ++row)
    m_pList->item(row, 0)->setCheckState(m_bSelectAll ? Qt::Checked : Qt::Unchecked);
}

void CAvaliableCalDlg::accept() {
  // A dialog accepted without having been shown has no rows yet; filling them here takes the ticks
  // from the current marks.
  if (!m_bFilled) FillList();
  bool any = false;
  for (int row = 0; row < m_pList->rowCount(); ++row) {
    const QTableWidgetItem* name = m_pList->item(row, 0);
    // The stored void* was made from a std::int32_t*, so it must be cast back to exactly that
    // type.
    const bool ticked = name->checkState() == Qt::Checked;
    *static_cast<std::int32_t*>(name->data(Qt::UserRole).value<void*>()) = ticked ? 1 : 0;
    any = any || ticked;
  }
  if (!any) {
    platform::messageBox("You must select at least one Calibration!",
                         platform::mb::OK | platform::mb::ICONEXCLAMATION);
    // Returning without the base call keeps the dialog open; an empty list ends here too.
    return;
  }
  QDialog::accept();
}

}  // namespace widgets
}  // namespace korvane

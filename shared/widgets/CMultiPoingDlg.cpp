/*
 * Edits a table of calibration points in a two-column grid. The points live in m_aryPoints and are
 * shown by FillList; ReadListIntoPoints goes the other way and rebuilds them from the cells' text.
 * Adding a point reads the grid first, inserts the point and fills the grid again. Accepting reads
 * the grid a last time and passes the points to the store function, which is the only way out to
 * the caller's data.
 */
#include "shared/widgets/CMultiPoingDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>

#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/calibration/PointTable.h"
#include "shared/widgets/CMultiPointCtrl.h"
#include "shared/widgets/CPointDlg.h"
#include "shared/widgets/DialogButtons.h"

namespace korvane {
inline namespace widgets {

namespace {
constexpr int kColumnWidth = 120;

// The format fixes six decimals: 1.5 is shown as 1.500000.
QTableWidgetItem* NumberCell(double value) {
  return new QTableWidgetItem(QString::fromStdString(platform::formatC("%f", value)));
}
}  // namespace

// The store function keeps a reference to the load cell, which must therefore outlive the dialog.
// The points themselves are copied.
CMultiPoingDlg::CMultiPoingDlg(OLoadCell& loadCell, const QString& unitName, QWidget* parent)
    : CMultiPoingDlg(
          loadCell.m_aryPoints,
          {"175", QString::fromStdString(platform::formatC("Tension ( %s )", unitName.toStdString().c_str())),
           1240},
          [&loadCell](const std::vector<MULTIPOINTS_T>& points) {
            loadCell.m_aryPoints = points;
            // Needs the new points in place, so it follows the assignment.
            loadCell.UpdateFromPoints();
          },
          parent) {}

CMultiPoingDlg::CMultiPoingDlg(std::vector<MULTIPOINTS_T> points, const Form& form, StorePoints store,
                               QWidget* parent)
    : QDialog(parent),
      m_store(std::move(store)),
      m_strPointLabel(form.pointLabel),
      m_pList(new CMultiPointCtrl({0, 1}, this)) {
  setObjectName(form.templateId);
  setWindowTitle("Multi Points");
  m_runPointDialog = [](CPointDlg& dialog) { return dialog.exec(); };
  m_pList->setObjectName("1098");
  // The columns must exist before their headings and widths are set.
  m_pList->setColumnCount(2);
  m_pList->setHorizontalHeaderLabels({form.valueHeading, "Voltage ( V )"});
  for (int column = 0; column < 2; ++column) m_pList->setColumnWidth(column, kColumnWidth);
  m_aryPoints = std::move(points);
  FillList();

  QPushButton* add = CommandButton("Add Point", 1005, this);
  QPushButton* del = CommandButton("Del Point", form.delPointId, this);
  connect(add, &QPushButton::clicked, this, &CMultiPoingDlg::OnAddPoint);
  connect(del, &QPushButton::clicked, this, &CMultiPoingDlg::OnDelPoint);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pList, 0, 0, 3, 1);
  grid->addWidget(add, 0, 1);
  grid->addWidget(del, 1, 1);
  grid->addWidget(OkCancelButtons(this), 3, 0, 1, 2);
  resize(380, 300);
  KeepSpaceFromButtons(this);
}

void CMultiPoingDlg::FillList() {
  // Dropping all rows first also discards the old cells and their selection.
  m_pList->setRowCount(0);
  m_pList->setRowCount(static_cast<int>(m_aryPoints.size()));
  for (int row = 0; row < m_pList->rowCount(); ++row) {
    const MULTIPOINTS_T& point = m_aryPoints[static_cast<std::size_t>(row)];
    m_pList->setItem(row, 0, NumberCell(point.dTension));
    m_pList->setItem(row, 1, NumberCell(point.dVoltage));
  }
}

void CMultiPoingDlg::ReadListIntoPoints() {
  // An empty grid leaves the points as they are.
  if (m_pList->rowCount() == 0) return;
  m_aryPoints.clear();
  for (int row = 0; row < m_pList->rowCount(); ++row) {
    auto cell = [&](int column) {
      const QTableWidgetItem* item = m_pList->item(row, column);
      // A cell without an item counts as 0.
      return item ? platform::atofC(item->text().toStdString()) : 0.0;
    };
    MULTIPOINTS_T point;
    point.dTension = point.dEnteredTension = cell(0);
    point.dVoltage = cell(1);
    // Inserted one at a time, so a voltage changed in the grid puts its point in the right place:
    // rows of 1, 5 and 3 V come out as 1, 3 and 5.
    InsertPointByVoltage(m_aryPoints, point);
  }
}

void CMultiPoingDlg::OnAddPoint() {
  CPointDlg dialog(this, m_strPointLabel);
  if (m_runPointDialog(dialog) != QDialog::Accepted) return;
  // FillList below replaces every cell, so values typed into the grid have to be taken over first.
  // A cancelled point dialog returns before this and changes nothing.
  ReadListIntoPoints();
  InsertPointByVoltage(m_aryPoints, {dialog.m_dTension, dialog.m_dVoltage, dialog.m_dTension,
                                     platform::toWindows1252(dialog.m_strComment)});
  FillList();
}

void CMultiPoingDlg::OnDelPoint() {
  const int row = m_pList->currentRow();
  // Two points must remain: a table of three can lose one, a table of two none. The selection is
  // checked as well because a row can be current without being selected.
  if (m_pList->rowCount() <= 2 || row < 0 || row >= static_cast<int>(m_aryPoints.size()) ||
      !m_pList->item(row, 0) || !m_pList->item(row, 0)->isSelected())
    return;
  m_aryPoints.erase(m_aryPoints.begin() + row);
  FillList();
}

void CMultiPoingDlg::accept() {
  ReadListIntoPoints();
  // Reached on OK only, so cancelling leaves the caller's points untouched.
  m_store(m_aryPoints);
  QDialog::accept();
}

}  // namespace widgets
}  // namespace korvane

/*
 * Polls two callbacks on a timer and writes what they return into a fixed table and a status
 * label. The constructor creates every cell once, and Refresh afterwards only changes texts,
 * relying on the row positions that AddGroup laid out.
 */
#include "Scrivo/ui/RawRecordMonitor.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/text/CLocaleText.h"

namespace scrivo {
namespace {

// Groups start at rows 0, 5 and 10, so their channels begin at rows 1, 6 and 11. Refresh has these
// numbers written out and must change along with this one.
constexpr int kRowsPerGroup = 5;  // the title row and four channels

}  // namespace

RawRecordMonitor::RawRecordMonitor(RecordSource record, ConnectedSource connected, QWidget* parent)
    : QWidget(parent), m_record(std::move(record)), m_connected(std::move(connected)) {
  setWindowTitle("Scrivo");
  m_table = new QTableWidget(0, 2, this);
  m_table->setObjectName("1074");
  m_table->horizontalHeader()->setVisible(false);
  m_table->verticalHeader()->setVisible(false);
  m_table->verticalHeader()->setDefaultSectionSize(22);
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The order of the groups decides which rows Refresh fills with volts, rates and counts.
  AddGroup("Analog");
  AddGroup("Digital");
  AddGroup("Accumulator");
  m_status = new QLabel(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_table);
  layout->addWidget(m_status);
  resize(320, 410);  // every row visible
  connect(&m_timer, &QTimer::timeout, this, &RawRecordMonitor::Refresh);
  m_timer.start(250);
  // Shows values at once instead of after the first 250 ms. It needs the table cells and the
  // status label, so it comes last.
  Refresh();
}

void RawRecordMonitor::AddGroup(const QString& title) {
  int row = m_table->rowCount();
  m_table->setRowCount(row + kRowsPerGroup);
  m_table->setItem(row, 0, new QTableWidgetItem(title));
  for (int c = 1; c <= 4; ++c) {
    m_table->setItem(row + c, 0,
                     new QTableWidgetItem(QString::fromStdString(platform::formatC("  Chn %d", c))));
    // The empty value cell lets Refresh set its text without a null test. The title row gets none,
    // which is why CellText returns an empty string there.
    m_table->setItem(row + c, 1, new QTableWidgetItem());
  }
}

void RawRecordMonitor::Refresh() {
  korvane::RawAcquisitionRecord r;
  m_record(r);
  for (int c = 0; c < 4; ++c) {
    // For the third channel, c is 2 and the rows are 3, 8 and 13.
    m_table->item(1 + c, 1)->setText(QString::fromStdString(platform::formatC("%.3f", r.analog[c])));
    m_table->item(6 + c, 1)->setText(QString::fromStdString(platform::formatC("%.1f", r.rate[c])));
    m_table->item(11 + c, 1)->setText(
        QString::fromStdString(platform::formatC("%ld", static_cast<long>(r.total[c]))));
  }
  m_status->setText(m_connected() ? "Acquisition box connected" : "Acquisition box not connected");
}

QString RawRecordMonitor::CellText(int row) const {
  const QTableWidgetItem* item = m_table->item(row, 1);
  return item != nullptr ? item->text() : QString();
}

}  // namespace scrivo

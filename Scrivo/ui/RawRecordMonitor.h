#pragma once
// A plain window that shows the acquisition box's channels as the engine last
// read them: the analog volts, the counter rates and the accumulated counts,
// refreshed every 250 ms. It stands in for the logger's main window, which
// comes later.

#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "shared/records/RawAcquisitionRecord.h"

namespace scrivo {

class RawRecordMonitor : public QWidget {
  Q_OBJECT

 public:
  using RecordSource = std::function<void(korvane::RawAcquisitionRecord&)>;
  using ConnectedSource = std::function<bool()>;

  RawRecordMonitor(RecordSource record, ConnectedSource connected, QWidget* parent = nullptr);

  // One refresh from the sources (the timer calls it every 250 ms).
  void Refresh();
  QString CellText(int row) const;

 private:
  void AddGroup(const QString& title);

  RecordSource m_record;
  ConnectedSource m_connected;
  QTableWidget* m_table = nullptr;
  QLabel* m_status = nullptr;
  QTimer m_timer;
};

}  // namespace scrivo

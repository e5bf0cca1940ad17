#pragma once
// The list box of the gauge list dialog: the Delete key performs the
// dialog's Delete command. The command itself works on the dialog's gauges:
// the last gauge is never deleted, and a deletion is confirmed first.

#include <QListWidget>
#include <functional>
#include <vector>

#include "gauges/framework/records/OGauge.h"

namespace gauges {

// Deletes gauges[selection] after the operator's Yes and selects the line
// before it; one gauge alone gives "There must be at least one gauge!".
// Returns whether a gauge went.
bool DeleteSelectedGauge(std::vector<OGauge>& gauges, int& selection);

class OGaugeList : public QListWidget {
 public:
  explicit OGaugeList(QWidget* parent = nullptr) : QListWidget(parent) {}

  // The dialog's Delete command.
  std::function<void()> onDelete;

  // -2 (handled) for the Delete key, -1 (default handling) for the others.
  int VKeyToItem(int key, int caretIndex);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace gauges

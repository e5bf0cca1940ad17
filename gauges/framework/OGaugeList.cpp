/*
 * Turns the Delete key into the dialog's delete callback, and does the confirmed removal of a
 * gauge from the vector. keyPressEvent asks VKeyToItem first and passes a key on to QListWidget
 * only when it was not handled.
 */
#include "gauges/framework/OGaugeList.h"

#include <QKeyEvent>

#include "platform/messagebox/Prompter.h"

namespace gauges {

bool DeleteSelectedGauge(std::vector<OGauge>& gauges, int& selection) {
  if (gauges.size() <= 1) {
    platform::messageBox("There must be at least one gauge!",
                         platform::mb::OK | platform::mb::ICONEXCLAMATION);
    return false;
  }
  if (selection < 0 || selection >= static_cast<int>(gauges.size())) {
    return false;
  }
  std::string question =
      "Are you sure you want to delete " + gauges[static_cast<std::size_t>(selection)].name + "?";
  if (platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) !=
      platform::mb::IDYES) {
    return false;
  }
  gauges.erase(gauges.begin() + selection);
  // Index 3 gives 2; index 0 stays 0, still valid because at least one gauge remains.
  selection = selection > 0 ? selection - 1 : 0;
  return true;
}

int OGaugeList::VKeyToItem(int key, int) {
  if (key != Qt::Key_Delete) {
    return -1;
  }
  if (onDelete) {
    onDelete();
  }
  return -2;
}

void OGaugeList::keyPressEvent(QKeyEvent* event) {
  if (VKeyToItem(event->key(), currentRow()) == -2) {
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace gauges

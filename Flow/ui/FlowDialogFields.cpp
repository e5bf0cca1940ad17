/*
 * Builds the input fields for the flow dialogs from stored values and gives them one way to turn
 * down bad input. Each new widget belongs to the parent passed in, and both refusals return false,
 * so a check can show its message and fail in one return statement.
 */
#include "Flow/ui/FlowDialogFields.h"

#include <QLineEdit>
#include <QSpinBox>

#include "platform/text/Windows1252.h"
#include "shared/widgets/DialogFields.h"

namespace rivulon {
namespace {

constexpr int kLastChannel = 8;

}  // namespace

// QSpinBox pulls the value into its range, so a stored channel 0 shows as 1 and 12 as 8.
QSpinBox* NewChannelSpin(QWidget* parent, int channel, const char* objectName) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(objectName);
  spin->setRange(1, kLastChannel);
  spin->setValue(channel);
  return spin;
}

QLineEdit* NewTitleEdit(QWidget* parent, const std::string& title) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName("1032");
  edit->setMaxLength(kTitleLength);
  edit->setText(platform::fromWindows1252(title));
  return edit;
}

QLineEdit* NewNumberEdit(QWidget* parent, double value, const char* objectName) {
  auto* edit = new QLineEdit(korvane::NumberText(value), parent);
  edit->setObjectName(objectName);
  return edit;
}

bool RefuseNumber(QLineEdit* edit) {
  platform::messageBox("Please enter a number.", kWarning);
  edit->setFocus();
  return false;
}

bool RefuseUnits() {
  platform::messageBox("Please select units", kWarning);
  return false;
}

}  // namespace rivulon

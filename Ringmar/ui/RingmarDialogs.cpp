/*
 * Builds the meter's modal dialogs. The two Make functions configure the same one-number dialog
 * with their own title, range and start value and hand it to the caller, who runs it and reads
 * Value() after acceptance. The about box runs and ends within its own call.
 */
#include "Ringmar/ui/RingmarDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "Ringmar/CCLChannel.h"
#include "Ringmar/NeedleScale.h"

namespace ringmar {

NumberDialog::NumberDialog(QWidget* parent, const QString& title, const QString& label, const QString& id,
                           int low, int high, int value)
    : QDialog(parent), m_field(new QSpinBox(this)) {
  setWindowTitle(title);
  m_field->setObjectName(id);
  // The range must come before the value: a new spin box allows 0 to 99 and would cut a start
  // value of 100 to 99. A value outside the range is moved to the nearer limit.
  m_field->setRange(low, high);
  m_field->setValue(value);
  auto* form = new QFormLayout;
  form->addRow(label, m_field);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// The caller owns the dialog. Value() returns the field's number even after Cancel, so the result
// of exec() has to be checked first.
std::unique_ptr<NumberDialog> MakeGainDialog(QWidget* parent, int maxGain) {
  return std::make_unique<NumberDialog>(parent, "CCL Gain Settings", "Maximum Gain", "1003", kMinMaxGain,
                                        kMaxMaxGain, maxGain);
}

std::unique_ptr<NumberDialog> MakeChannelDialog(QWidget* parent, int channel) {
  return std::make_unique<NumberDialog>(parent, "Channel Selection", "Channel", "1006",
                                        CCLChannel::kMinChannel, CCLChannel::kMaxChannel, channel);
}

void ShowAboutBox(QWidget* parent) {
  // The box lives on the stack and owns its child widgets, so they go with it once exec() returns.
  QDialog box(parent);
  box.setWindowTitle("About Ringmar");
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel("Ringmar Version 1.0", &box));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.exec();
}

}  // namespace ringmar

/*
 * Keeps a working copy of the gauges in gauges_ and shows their names in a list whose rows use the
 * same indices. current_ is the gauge in force and can differ from the selected row until
 * MakeCurrent copies the row and emits a command. Selecting a row does this through
 * currentRowChanged, so code that must stay quiet blocks the list's signals. Closing by button,
 * window frame or Escape ends in closeEvent, which asks OnClose for permission.
 */
#include "gauges/framework/widgets/OGaugeListDlg.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gauges/framework/OGaugeList.h"
#include "gauges/framework/widgets/OGaugePropDlg.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace gauges {
inline namespace widgets {

OGaugeListDlg::OGaugeListDlg(const GaugeVariant& variant, QWidget* parent)
    : QDialog(parent), variant_(variant) {
  setObjectName("130");
  setWindowTitle("Available Gauges");
  // Qt deletes the dialog after an accepted close, so it must be created with new, and its results
  // read no later than the closing command.
  setAttribute(Qt::WA_DeleteOnClose);
  list_ = new OGaugeList(this);
  korvane::WithControlId(list_, kList);
  list_->onDelete = [this] { OnDelete(); };
  connect(list_, &QListWidget::currentRowChanged, this, [this] { MakeCurrent(); });
  auto* buttons = new QVBoxLayout;
  const struct {
    const char* text;
    int id;
    void (OGaugeListDlg::*handler)();
  } commands[] = {{"&Add...", kAddButton, &OGaugeListDlg::OnAdd},
                  {"&Edit...", kEditButton, &OGaugeListDlg::OnEdit},
                  {"&Delete...", variant.dialogs.gaugeListDeleteId, &OGaugeListDlg::OnDelete}};
  for (const auto& command : commands) {
    QPushButton* button = korvane::CommandButton(command.text, command.id, this);
    connect(button, &QPushButton::clicked, this, command.handler);
    buttons->addWidget(button);
  }
  QPushButton* close = korvane::CommandButton("&Close", 1, this);
  connect(close, &QPushButton::clicked, this, [this] { CloseWindow(); });
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  // The gauge is written only after Accepted, so a cancelled edit leaves the caller's object
  // untouched. runDialog is looked up at each call, so a replacement set later takes effect.
  runProperties = [this](OGauge& gauge) {
    OGaugePropDlg dialog(variant_, this);
    dialog.runDialog = runDialog;
    dialog.SetStyle(style_);
    dialog.SetGauge(gauge, true);
    if (runDialog(dialog) != QDialog::Accepted) return false;
    dialog.GetGauge(gauge);
    return true;
  };
  korvane::KeepSpaceFromButtons(this);
}

void OGaugeListDlg::SetGauges(const std::vector<OGauge>& gauges) {
  gauges_ = gauges;
  Relist();
}

// Appends to the caller's vector without clearing it; pass an empty one to get just this list.
void OGaugeListDlg::GetGauges(std::vector<OGauge>& gauges) const {
  gauges.insert(gauges.end(), gauges_.begin(), gauges_.end());
}

void OGaugeListDlg::Relist() {
  // Clearing the list can change the current row, which would run MakeCurrent and overwrite
  // current_ with -1.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const OGauge& gauge : gauges_) list_->addItem(platform::fromWindows1252(gauge.name));
}

// Sets the row without emitting a command, unlike a selection made by the user.
void OGaugeListDlg::SetCurrent(int index) {
  current_ = index;
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(index);
}

void OGaugeListDlg::MakeCurrent() {
  current_ = list_->currentRow();
  emit commandSent(variant_.commands.gaugeListApply, 1);
}

void OGaugeListDlg::OnAdd() {
  // A new gauge starts from the dialog's own defaults.
  OGauge gauge;
  gauge.lowerLimit = gauge.upperLimit = 0;
  gauge.unitIndex = -1;
  gauge.ApplyStyle(style_);
  if (!runProperties(gauge)) return;
  // The gauge must be stored before its row is selected: setCurrentRow triggers MakeCurrent, and a
  // receiver of the command may call GetGauges. With 3 gauges before, the new row is 3.
  gauges_.push_back(gauge);
  list_->addItem(platform::fromWindows1252(gauge.name));
  list_->setFocus();
  list_->setCurrentRow(static_cast<int>(gauges_.size()) - 1);
}

void OGaugeListDlg::OnEdit() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(gauges_.size())) return;
  // Works on a copy, which replaces the stored gauge only when the properties are accepted.
  OGauge gauge = gauges_[static_cast<std::size_t>(row)];
  if (!runProperties(gauge)) return;
  gauges_[static_cast<std::size_t>(row)] = gauge;
  list_->item(row)->setText(platform::fromWindows1252(gauge.name));
}

void OGaugeListDlg::OnDelete() {
  int selection = list_->currentRow();
  if (!DeleteSelectedGauge(gauges_, selection)) return;
  Relist();
  list_->setCurrentRow(selection);
  // Needed as well as the signal: if the row stays at -1 after the relist, currentRowChanged does
  // not fire and current_ would keep its old index.
  MakeCurrent();
}

// Tells whether the dialog may close. Answering no to the question keeps current_ and still allows
// the close, provided that current_ is a valid index: with 3 gauges, 0 to 2.
bool OGaugeListDlg::OnClose() {
  if (closing_) return true;
  const int selection = list_->currentRow();
  if (selection < 0) {
    platform::messageBox("Please select a gauge", platform::mb::OK | platform::mb::ICONEXCLAMATION);
    return false;
  }
  if (selection != current_) {
    const std::string question =
        platform::formatC("Do you want to make %s the current gauge ?",
                          platform::toWindows1252(list_->item(selection)->text()).c_str());
    if (platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) ==
        platform::mb::IDYES) {
      MakeCurrent();
    }
  }
  return current_ >= 0 && current_ < static_cast<int>(gauges_.size());
}

void OGaugeListDlg::CloseWindow() { close(); }

void OGaugeListDlg::closeEvent(QCloseEvent* event) {
  if (!OnClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (!closing_) {
    // Set before the emit, so that a receiver which closes the dialog again passes OnClose at once
    // and no second command is sent.
    closing_ = true;
    emit commandSent(variant_.commands.gaugeListClosed, 1);
  }
}

// QDialog's own reject hides the dialog without a close event, which would skip both OnClose and
// the closing command.
void OGaugeListDlg::reject() {
  // Escape closes as "&Close" does.
  close();
}

}  // namespace widgets
}  // namespace gauges

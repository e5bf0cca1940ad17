// The "Data Type Select" dialog and what the data type command does with it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "FakeDevice.h"
#include "Scrivo/ui/CDataTypeSelectDlg.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/EventLines.h"

namespace scrivo::test {
namespace {

// Once the dialog runs: click the radio of `dataType` (none for -1), then the button.
void AnswerDialog(int dataType, QDialogButtonBox::StandardButton button) {
  // The timer is set before the dialog opens and fires once the dialog's own event loop runs. The
  // arguments are captured by value because this function has returned by then.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<CDataTypeSelectDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // click() acts like a user's click and emits clicked; setChecked() would change the button
    // without that signal.
    if (dataType >= 0) dialog->Radios()->button(dataType)->click();
    dialog->findChild<QDialogButtonBox*>()->button(button)->click();
  });
}

// Each test starts with data type 4 running on fake devices, so 4 is also the type kept for the
// next start until a choice changes it.
class DataTypeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.SetDataType(4);
    settings_.BuildDevices();
  }

  // Declaration order matters: settings_ is built from events_ and log_, so both must exist before
  // it and outlive the devices it destroys.
  korvane::test::EventLines events_;
  DeviceLog log_;
  ChannelSettings settings_{events_.sink(), fakeDevices(log_)};
  platform::ScopedRecordingPrompter prompter_;
};

TEST(DataTypeSelectDlg, ElevenRadiosInDataTypeOrderAndTheSelectionChecksItsOwn) {
  CDataTypeSelectDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "Data Type Select");
  EXPECT_EQ(dialog.m_nSelection, -1);
  const QStringList captions = {"Regular Korvane Data",
                                "4 Temperatures",
                                "Depth | Flow | 2 Press | Tension | Temp",
                                "2 Press | 2 Temp",
                                "Depth | 2 Press | Tension | Temp",
                                "2 Press | 2 Temp | 2 Flow",
                                "Depth | 2 Press | Tension | Line Thickness",
                                "2 Temp | Press | Tach",
                                "3 Pressures",
                                "Depth | 2 Tension",
                                "2 Press | 2 Temp | Tach"};
  ASSERT_EQ(dialog.Radios()->buttons().size(), captions.size());
  // Button ids equal the data type numbers, which is what lets AnswerDialog look a radio up by
  // type.
  for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(dialog.Radios()->button(i)->text(), captions[i]);

  // Set before exec, and the matching radio is expected to be checked once the dialog is running.
  dialog.m_nSelection = 7;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(dialog.Radios()->button(7)->isChecked());
    dialog.Radios()->button(2)->click();
    EXPECT_EQ(dialog.m_nSelection, 2);  // at once, before OK
    dialog.reject();
  });
  dialog.exec();
}

TEST_F(DataTypeCommand, AnotherTypeIsKeptForTheNextStartWithTheRestartMessageAndTheEventLine) {
  // Has to be queued first, since OnDataTypeCommand blocks in the dialog until something answers
  // it.
  AnswerDialog(9, QDialogButtonBox::Ok);
  OnDataTypeCommand(nullptr, settings_);
  EXPECT_EQ(settings_.GetNextDataType(), 9);
  EXPECT_EQ(settings_.GetDataType(), 4);
  EXPECT_EQ(
      prompter_->texts(),
      std::vector<std::string>{"You need to restart the Korvane Program for the changes to take effect."});
  EXPECT_EQ(events_.lines(),
            std::vector<std::string>{
                "Korvane type has changed and will be updated the next time the program runs."});
  // Type 4 has six rows plus Date and Time, so 8; the list of type 9 would have 6.
  EXPECT_EQ(settings_.m_aryDataSettings.size(), 8u);  // the running list stays
  EXPECT_EQ(log_.closed, 0);
}

TEST_F(DataTypeCommand, ChoosingTheRunningTypeAgainUndoesAnEarlierChoice) {
  AnswerDialog(9, QDialogButtonBox::Ok);
  OnDataTypeCommand(nullptr, settings_);
  // 4 differs from the pending 9 but equals the running type, so the pending choice is dropped and
  // no second message appears.
  AnswerDialog(4, QDialogButtonBox::Ok);
  OnDataTypeCommand(nullptr, settings_);
  EXPECT_EQ(settings_.GetNextDataType(), 4);
  EXPECT_EQ(prompter_->texts().size(), 1u);  // only the real change is announced
}

TEST_F(DataTypeCommand, CancelOrTheRunningTypeChangesNothing) {
  // Three ways to change nothing: another type picked but cancelled, the running type confirmed,
  // and OK pressed without a click on a radio. They share one fixture, so an effect of an earlier
  // case would also show in the later ones.
  for (const auto& [dataType, button] :
       {std::pair{9, QDialogButtonBox::Cancel}, std::pair{4, QDialogButtonBox::Ok},
        std::pair{-1, QDialogButtonBox::Ok}}) {
    AnswerDialog(dataType, button);
    OnDataTypeCommand(nullptr, settings_);
    EXPECT_EQ(settings_.GetNextDataType(), 4) << dataType;
  }
  EXPECT_TRUE(prompter_->texts().empty());
  EXPECT_TRUE(events_.lines().empty());
}

}  // namespace
}  // namespace scrivo::test

// The serial output in the main dialog: started at the end of the start-up
// when it is on, restarted by the Serial Option command with what the
// operator chose there, and ended by the dialog's close.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "Scrivo/serial/SerialOutput.h"
#include "Scrivo/tests/maindialog/DialogFixture.h"
#include "platform/serial/SerialPortNames.h"
#include "testsupport/PseudoTerminal.h"

namespace scrivo::test {
namespace {

using namespace std::chrono_literals;

constexpr char kPort[] = "COM9";
constexpr int kSerialOptionCommand = 32784;

struct SerialOutputs : DialogFixture {
  korvane::test::PseudoTerminal pty;

  void SetUp() override { ASSERT_EQ(platform::mapSerialPort(kPort, pty.slavePath()), 0); }
  void TearDown() override { platform::mapSerialPort(kPort, {}); }

  // A settings file whose serial output sends Depth and Speed on the pseudo-terminal.
  static void SaveSerialSettings(std::uint32_t outputOn) {
    SettingsFile settings;
    settings.serial.outputOn = outputOn;
    settings.serial.portName = kPort;
    settings.serial.outputItems = {2, 3};
    ASSERT_TRUE(SaveSettings(kSettingsFilePath, settings, false));
  }
  // Reads the next line while the dialog's timer runs.
  std::string NextLine() {
    std::string line;
    Until(
        [&] {
          line += pty.read(64, 10ms);
          return line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
        },
        10000);
    return line;
  }
};

TEST_F(SerialOutputs, OnAtStartSendsUntilTheDialogCloses) {
  SaveSerialSettings(1);
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  EXPECT_EQ(NextLine(), "0.00,0.00\r\n");
  EXPECT_EQ(events.count(SerialOutput::kPortOpenedEvent), 1);
  dialog.OnClose(false);
  EXPECT_EQ(events.count(SerialOutput::kPortClosedEvent), 1) << "the close joins the thread";
}

TEST_F(SerialOutputs, OffAtStartLeavesThePortAlone) {
  SaveSerialSettings(0);
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  Until([] { return false; }, 2500);
  EXPECT_EQ(pty.read(1, 10ms), "");
  EXPECT_EQ(events.count(SerialOutput::kPortOpenedEvent), 0);
  dialog.OnClose(false);
}

TEST_F(SerialOutputs, TheSerialOptionCommandStopsRunsTheDialogSavesAndRestarts) {
  SaveSerialSettings(0);
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  ModalAnswer answer([](QDialog& options) {
    options.findChild<QCheckBox*>("1023")->setChecked(true);
    options.findChild<QPushButton*>("1")->click();
  });
  dialog.Command(kSerialOptionCommand)->trigger();
  EXPECT_EQ(answer.answered(), 1);
  EXPECT_EQ(SavedSettings().serial.outputOn, 1u);
  EXPECT_EQ(SavedSettings().serial.outputItems, (std::vector<std::uint32_t>{2, 3}));
  EXPECT_EQ(NextLine(), "0.00,0.00\r\n");

  ModalAnswer cancel;  // Cancel: the old settings run again
  dialog.Command(kSerialOptionCommand)->trigger();
  EXPECT_EQ(events.count(SerialOutput::kPortClosedEvent), 1) << "stopped while the dialog ran";
  pty.read(4096, 50ms);
  EXPECT_EQ(NextLine(), "0.00,0.00\r\n");
  dialog.OnClose(false);
  EXPECT_EQ(events.count(SerialOutput::kPortOpenedEvent), 2);
  EXPECT_EQ(events.count(SerialOutput::kPortClosedEvent), 2);
}

}  // namespace
}  // namespace scrivo::test

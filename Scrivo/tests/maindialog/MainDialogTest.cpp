// The main dialog offscreen on a simulated box: its start, the 250 ms chain,
// its commands found by their ids, the range dialogs and its orderly close.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "Scrivo/core/MainTimerChain.h"
#include "Scrivo/programs/SuiteProgramManager.h"
#include "Scrivo/tests/maindialog/DialogFixture.h"
#include "Scrivo/ui/CAnalogDlg.h"
#include "Scrivo/ui/CDigitalDlg.h"
#include "platform/time/Clock.h"
#include "shared/blocks/OSharedWeight.h"

namespace scrivo::test {
namespace {

// Runs the whole dialog, or the timer chain or a range dialog alone, and checks what comes out:
// label texts, the shared weight block, saved settings, shell calls and reports written to the
// box. The box delivers in its own time, so its results are polled with Until. A modal dialog
// blocks the command that opens it, so the ModalAnswer that replies to it is set up before the
// trigger. Labels are looked up by their decimal id, and a missing one gives a text naming that
// id.
QString ControlText(const QWidget& dialog, int id) {
  auto* label = dialog.findChild<QLabel*>(QString::number(id));
  return label != nullptr ? label->text() : QString("<missing %1>").arg(id);
}

TEST_F(DialogFixture, TheTickFillsTheRawAndValueTextsAndPublishesTheComputedValues) {
  // Counts 0x800 and 0x400 show as 2.500 and 1.250, half the count being half the value.
  box->loadScript("analog 0x800 0x400 0 0\ncounter 3 0 0 0\nwait 20\nloop\n");
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  EXPECT_EQ(dialog.windowTitle(), "Korvane Logger");
  ASSERT_TRUE(Until([&] { return ControlText(dialog, 1027) == "2.500"; }))
      << ControlText(dialog, 1027).toStdString();
  EXPECT_EQ(ControlText(dialog, 1029), "1.250");
  EXPECT_FALSE(ControlText(dialog, 1004).isEmpty());  // the record's time of day
  EXPECT_EQ(ControlText(dialog, 1001), "Depth(meter)");
  // Every placed entry of data type 0 shows its value as "%.2f".
  for (const DATASETTINGS_T& e : dialog.Core().Channels().m_aryDataSettings) {
    // A negative slot means the entry is not placed, and it would index kValueIds out of range.
    if (e.nSlot < 0) continue;
    const QString text = ControlText(dialog, CScrivo3Dlg::kValueIds[e.nSlot]);
    EXPECT_TRUE(text.contains('.')) << e.nSlot << " " << text.toStdString();
  }
  // The tension the processing step computed reaches the weight block for the other programs.
  korvane::OSharedWeight weight;
  ASSERT_TRUE(weight.Create());
  korvane::SharedWeightBlock block;
  ASSERT_TRUE(Until([&] {
    weight.Read(block);
    return block.stamp != 0;
  }));
  // Record and entries are read right after this call with no events run between, so the computed
  // tension can be compared exactly.
  const korvane::SampleRecord& record = dialog.Core().Tick();
  EXPECT_EQ(record.Code(), 6u);
  for (const DATASETTINGS_T& e : dialog.Core().Channels().m_aryDataSettings) {
    if (e.nKind == kKindTension) {
      EXPECT_EQ(record.F64(32), e.dValue.load());
    }
  }
}

// Before the box's first report the chain takes no sample: nothing is read
// or published; from that report on a data type above 10 runs data type 0.
TEST_F(DialogFixture, TheChainWaitsForTheFirstReportAndADataTypeAbove10RunsDataType0) {
  box->loadScript("wait 400\nanalog 0x800 0x400 0 0\nwait 20\nloop\n");
  OSharedData engine(OSharedData::Services{{}, {}, nullptr, &backend});
  std::vector<DATASETTINGS_T> entries;
  MainTimerChain chain(engine, entries);
  engine.Start();
  korvane::OSharedWeight weight;
  ASSERT_TRUE(weight.Create());
  korvane::SharedWeightBlock block;
  const korvane::SampleRecord& record = chain.Run(11);
  // Asserted after the run: if no report is in by now, none was in during it, so the zeros below
  // are those of an empty pass. The script's leading wait gives the time for this.
  ASSERT_FALSE(engine.Measured());
  EXPECT_EQ(record.Code(), 0u);
  EXPECT_EQ(record.Stamp(), 0u);
  weight.Read(block);
  EXPECT_EQ(block.stamp, 0u);

  ASSERT_TRUE(Until([&] { return engine.Measured(); }));
  // The result is read through record, a reference taken at the first run, since both runs with 11
  // fill the record of data type 0.
  chain.Run(11);
  EXPECT_EQ(record.DataType(), 0);
  EXPECT_EQ(record.Code(), 6u);
  EXPECT_EQ(record.Size(), 100u);
  EXPECT_NE(record.Stamp(), 0u);
  EXPECT_EQ(&chain.Record(11), &chain.Record(0));
  engine.Shutdown();
}

TEST_F(DialogFixture, CloseAfterADataTypeChangeSavesTheNewTypeWithoutAskingWhenNoProgramRuns) {
  {
    CScrivo3Dlg dialog(Services());
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.Core().Channels().ChooseNextDataType(5));
    // Set to 1 so that the 0 found in the file shows the reset to the defaults and not a value
    // that was there all along.
    dialog.Core().Settings().text.recordText = 1;
    dialog.close();
    EXPECT_TRUE(dialog.Core().IsShutDown());
    EXPECT_FALSE(dialog.Core().PipeServer().Running());
  }
  const SettingsFile saved = SavedSettings();
  EXPECT_EQ(saved.dataType, 5u);
  EXPECT_TRUE(saved.channels.empty());   // the next start builds data type 5's list
  EXPECT_EQ(saved.text.recordText, 0u);  // the default text settings
  for (const std::string& text : prompter->texts()) {
    EXPECT_NE(text, SuiteProgramManager::kCloseAllQuestion);
  }
}

TEST_F(DialogFixture, CtrlBackspaceMovesTheWindowToTheCornerAndSavesIt) {
  CScrivo3Dlg dialog(Services());
  dialog.OnInitDialog();
  dialog.move(120, 90);
  dialog.SaveSettings();
  // Compared with the dialog's actual position, as the window system may not place it exactly at
  // 120.
  EXPECT_EQ(SavedSettings().window.left, dialog.pos().x());
  QAction* reset = dialog.Command(32805);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  reset->trigger();
  EXPECT_EQ(dialog.pos(), QPoint(0, 0));
  // No SaveSettings call comes before this: the command wrote the file itself.
  const SettingsFile saved = SavedSettings();
  EXPECT_EQ(saved.window.left, 0);
  EXPECT_EQ(saved.window.top, 0);
}

TEST_F(DialogFixture, EveryControlAndCommandIsFoundByItsIdAndRuns) {
  CScrivo3Dlg dialog(Services());
  dialog.OnInitDialog();
  for (int id :
       {1004, 1005, 1006, 1007, 1024, 1011, 1012, 1013, 1053, 1055, 1001, 1002, 1003, 1023, 1008, 1009,
        1010, 1052, 1054, 1027, 1029, 1031, 1033, 1036, 1038, 1040, 1042, 1045, 1047, 1049, 1051}) {
    EXPECT_NE(dialog.findChild<QLabel*>(QString::number(id)), nullptr) << id;
  }
  for (int id = 1065; id <= 1078; ++id) {
    // Leaves 1065 to 1073, 1075, 1077 and 1078; 1074 is the table checked below.
    if (id >= 1074 && id != 1075 && id != 1077 && id != 1078) continue;
    EXPECT_NE(dialog.findChild<QPushButton*>(QString::number(id)), nullptr) << id;
  }
  EXPECT_NE(dialog.findChild<QPushButton*>("1084"), nullptr);
  EXPECT_NE(dialog.findChild<QTableWidget*>("1074"), nullptr);
  for (const auto& ids : CScrivo3Dlg::GraphPaneTable)
    EXPECT_NE(dialog.findChild<QWidget*>(QString::number(ids.pane)), nullptr);

  ModalAnswer cancelEverything;
  for (int id : {57600, 32806, 32785, 32787, 32788, 32791, 32793, 32802, 32771, 32772, 32794, 32790, 32798,
                 32799, 32774, 32773, 32792, 32776, 32779, 32780, 32784, 32804, 32797, 32796, 57664, 32805}) {
    QAction* command = dialog.Command(id);
    ASSERT_NE(command, nullptr) << id;
    command->trigger();
  }
  // The file, time sample, analog, units, data type and about dialogs, layout and time frame,
  // the recording's: text options (after the raw switch, the text switch and Text Format),
  // header, editor, save rate, folder and clean-up; the serial options.
  EXPECT_EQ(cancelEverything.answered(), 17);
  EXPECT_TRUE(dialog.MonitorShown());
  EXPECT_TRUE(dialog.GraphMode());
  ASSERT_EQ(shellCalls.size(), 2u);
  EXPECT_EQ(shellCalls[0].verb, "explore");
  EXPECT_EQ(shellCalls[1].file, "KRReport.exe");
  // These clicks make one more shell call between them; 1078 closes the monitor and 1084 after it
  // does not open it again.
  for (int id : {1075, 1078, 1084}) dialog.findChild<QPushButton*>(QString::number(id))->click();
  EXPECT_EQ(shellCalls.size(), 3u);
  EXPECT_FALSE(dialog.MonitorShown());
}

TEST_F(DialogFixture, ASetClockGivesTheEngineANewTimeBaseAndTheWindowMenuRunsAbout) {
  auto manual = std::make_shared<platform::ManualClock>();
  // Installed before the dialog is built and put back after its block has ended, so the dialog
  // lives wholly on this clock.
  platform::setClock(manual);
  {
    CScrivo3Dlg dialog(Services());
    dialog.OnInitDialog();
    constexpr platform::FileTime kHour = 3600 * platform::kFileTimeTicksPerSecond;
    manual->setSystemTime(manual->systemTimeAsFileTime() + kHour);
    // Taken after the clock was moved but before OnTimeChange, so it still counts from the old
    // base; the new stamp must be at least an hour later.
    const platform::FileTime stale = dialog.Core().Engine().Stamp();
    dialog.OnTimeChange();
    EXPECT_GE(dialog.Core().Engine().Stamp(), stale + kHour);

    QAction* about = dialog.findChild<QAction*>("16");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "&About Scrivo...");
    ModalAnswer cancel;
    about->trigger();
    EXPECT_EQ(cancel.answered(), 1);
    dialog.OnClose(false);
  }
  platform::setClock(nullptr);
}

TEST_F(DialogFixture, AnalogRangeOkWritesTheRangesToTheBoxAndSavesThem) {
  box->loadScript("analog 0 0 0 0\nwait 20\nloop\n");
  CScrivo3Dlg dialog(Services());
  dialog.OnInitDialog();
  // The engine writes its ranges at the start; counting before they are out would mix them with
  // the four reports expected from OK.
  ASSERT_TRUE(Until([&] { return dialog.Core().Engine().RangesWritten(); }));
  const std::size_t before = box->writtenReports().size();
  ModalAnswer answer([](QDialog& range) {
    const int indexes[4] = {1, 2, 3, 0};
    for (int channel = 0; channel < 4; ++channel) {
      range.findChild<QComboBox*>(QString::number(CAnalogDlg::kFirstCombo + channel))
          ->setCurrentIndex(indexes[channel]);
    }
    range.accept();
  });
  dialog.Command(32773)->trigger();
  ASSERT_TRUE(Until([&] { return box->writtenReports().size() == before + 4; }));
  std::vector<std::vector<std::uint8_t>> written = box->writtenReports();
  written.erase(written.begin(), written.begin() + static_cast<long>(before));
  // One report per channel, its second byte being index * 8 + channel: channel 0 with index 1
  // gives 8, channel 2 with index 3 gives 26, channel 3 with index 0 gives 3.
  EXPECT_EQ(written, (std::vector<std::vector<std::uint8_t>>{{64, 8}, {64, 17}, {64, 26}, {64, 3}}));
  EXPECT_EQ(SavedSettings().engine.ranges, (std::array<std::uint32_t, 4>{1, 2, 3, 0}));
}

TEST(CAnalogDlg, ARangeRequestSetsAndDisablesItsChannelOnlyWhenWellFormed) {
  CAnalogDlg dialog(nullptr);
  struct Case {
    std::vector<std::uint32_t> words;
    std::size_t bytes;
  };
  // Each breaks one rule: 11 bytes in place of 12, channel 4, range 4, and a first word other than
  // 0. Refused requests return true as well, so the refusal shows in the combos staying enabled.
  for (const Case& refused :
       {Case{{0, 1, 1}, 11}, Case{{0, 4, 1}, 12}, Case{{0, 1, 4}, 12}, Case{{1, 1, 1}, 12}}) {
    EXPECT_TRUE(dialog.OnCopyData(refused.words.data(), refused.bytes));
  }
  for (int channel = 0; channel < 4; ++channel) EXPECT_TRUE(dialog.Combo(channel)->isEnabled());
  // The words are 0, channel and range, so this sets channel 2 to range 3.
  const std::uint32_t request[3] = {0, 2, 3};
  EXPECT_TRUE(dialog.OnCopyData(request, sizeof request));
  EXPECT_FALSE(dialog.Combo(2)->isEnabled());
  EXPECT_EQ(dialog.Combo(2)->currentText(), "+/-10V");
  EXPECT_EQ(dialog.m_range[2], 3u);
  EXPECT_TRUE(dialog.Combo(1)->isEnabled());
}

TEST_F(DialogFixture, TimeSampleOkTakesTheTimesAndRefusesAText) {
  CScrivo3Dlg dialog(Services());
  dialog.OnInitDialog();
  int round = 0;
  ModalAnswer answer([&](QDialog& times) {
    auto* first = times.findChild<QLineEdit*>(QString::number(CDigitalDlg::kEditIds[0]));
    // The first accept is refused with a prompt and leaves the dialog open, so the answer runs
    // again and types 0.5.
    first->setText(round++ == 0 ? "abc" : "0.5");
    times.accept();
  });
  dialog.Command(32774)->trigger();
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{CDigitalDlg::kNotANumber});
  EXPECT_EQ(dialog.Core().Engine().AveragingTimes()[0], 0.5);
  EXPECT_EQ(SavedSettings().engine.averagingTimes[0], 0.5);
}

}  // namespace
}  // namespace scrivo::test

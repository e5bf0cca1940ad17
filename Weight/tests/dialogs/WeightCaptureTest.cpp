/*
 * Exercises the helper that reads live values into a calibration dialog's edit fields, either as a
 * timed capture of one limit or as an open-ended verify. The fixture supplies the raw block, a
 * factory for the device and a callback that logs the commands sent to the gauge window. Ticks are
 * called by hand, so no test waits for a timer. A capture must stop the window's display timer
 * when it starts and restart it once, however it ends.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <filesystem>
#include <vector>

#include "Weight/OWeightDevice.h"
#include "Weight/tests/NoRawBlockDevice.h"
#include "Weight/tests/WeightCases.h"
#include "Weight/ui/OCircularDlg.h"
#include "Weight/ui/WeightCapture.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/widgets/CProgressDlg.h"

namespace heftor {
namespace {

constexpr char kCalPath[] = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal";

class WeightCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(platform::nativePath(kCalPath).parent_path());
    ASSERT_TRUE(raw.Create());
    raw.Write(test::Analog(1.5F));
    cell.m_settings = test::Settings(korvane::kTransducerAnalog, korvane::kTensionLbf, 2000, 2.5, 0.5);
    // Without table points the weight follows from the settings: zero at 0.5 V and 2000 lbf at 2.5
    // V.
    cell.m_aryPoints.clear();
  }
  // The device is built only when the factory is called, so a test can set noRawBlock after SetUp
  // and still get the device that has no raw block.
  WeightCapture::DeviceFactory Factory() {
    return [this]() -> std::unique_ptr<OWeightDevice> {
      if (noRawBlock) return std::make_unique<test::NoRawBlockDevice>(kCalPath);
      return std::make_unique<OWeightDevice>([] { return std::string(kCalPath); });
    };
  }
  // The callbacks write to `gauge` and `finished`. Each test holds the capture in a local
  // variable, so it is destroyed before the fixture and its last callback still finds them.
  std::unique_ptr<WeightCapture> MakeCapture() {
    auto capture =
        std::make_unique<WeightCapture>(&dialog, Factory(), [this](int id) { gauge.push_back(id); });
    QObject::connect(capture.get(), &WeightCapture::captureFinished, [this] { ++finished; });
    return capture;
  }

  platform::ScopedRecordingPrompter prompter;
  korvane::CSharedUnprocessedKorvane raw{0};
  korvane::OLoadCell cell;
  QDialog dialog;
  QLineEdit zero, full, liveRaw, liveWeight;
  std::vector<int> gauge;
  int finished = 0;
  bool noRawBlock = false;
};

TEST_F(WeightCaptureTest, ACaptureShowsTheReadingAndASecondPressStartsNothing) {
  auto capture = MakeCapture();
  ASSERT_TRUE(capture->StartCapture(WeightCapture::Point::Upper, cell, &full));
  // One capture runs at a time: a second start is refused for the same limit and for the other
  // one, and the check of `zero` below shows that its field stays empty.
  EXPECT_FALSE(capture->StartCapture(WeightCapture::Point::Upper, cell, &full));
  EXPECT_FALSE(capture->StartCapture(WeightCapture::Point::Lower, cell, &zero));
  ASSERT_NE(capture->Progress(), nullptr);
  EXPECT_EQ(capture->Progress()->windowTitle(), "Calibrating Upper Limit");
  capture->TickCapture();
  EXPECT_EQ(full.text(), "1.500");
  EXPECT_EQ(zero.text(), "");
  EXPECT_EQ(gauge, std::vector<int>{OCircularDlg::kStopTimer});
  // Twenty ticks is an upper limit. The progress dialog goes away when the capture ends, so the
  // pointer is tested again before each tick.
  for (int tick = 0; tick < 20; ++tick)
    if (capture->Progress()) capture->Progress()->Tick();
  EXPECT_FALSE(capture->Capturing());
  EXPECT_EQ(finished, 1);
  // Exactly one stop and one start: the two refused presses sent nothing to the window.
  EXPECT_EQ(gauge, (std::vector<int>{OCircularDlg::kStopTimer, OCircularDlg::kStartTimer}));
  EXPECT_EQ(full.text(), "1.500");  // the last reading stays
  raw.Write(test::Analog(2.0F));
  // A finished capture leaves the object ready for another one, here for the lower limit.
  ASSERT_TRUE(capture->StartCapture(WeightCapture::Point::Lower, cell, &zero));
  EXPECT_EQ(capture->Progress()->windowTitle(), "Calibrating Lower Limit");
  capture->Progress()->reject();  // Cancel ends it as well
  EXPECT_FALSE(capture->Capturing());
  EXPECT_EQ(gauge.back(), OCircularDlg::kStartTimer);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST_F(WeightCaptureTest, ACaptureRunningWhenTheDialogGoesStillRestartsTheDisplayTimer) {
  auto capture = MakeCapture();
  ASSERT_TRUE(capture->StartCapture(WeightCapture::Point::Lower, cell, &zero));
  // Destroying the object in mid-capture has to send the start command; otherwise the window's
  // display would stay stopped.
  capture.reset();
  EXPECT_EQ(gauge, (std::vector<int>{OCircularDlg::kStopTimer, OCircularDlg::kStartTimer}));
}

TEST_F(WeightCaptureTest, WithoutARawBlockNothingStarts) {
  noRawBlock = true;
  auto capture = MakeCapture();
  EXPECT_FALSE(capture->StartCapture(WeightCapture::Point::Upper, cell, &full));
  EXPECT_FALSE(capture->StartVerify(cell, &liveRaw, &liveWeight));
  EXPECT_FALSE(capture->Capturing());
  EXPECT_FALSE(capture->Verifying());
  EXPECT_EQ(capture->Progress(), nullptr);
  // The timer is not stopped when the device cannot start, so there is nothing to restart.
  EXPECT_TRUE(gauge.empty());
  EXPECT_EQ(prompter->texts(),
            (std::vector<std::string>{"Unable to start calibration", "Unable to start calibration"}));
}

TEST_F(WeightCaptureTest, VerifyShowsTheLiveReadingAndWeightUntilStopped) {
  auto capture = MakeCapture();
  ASSERT_TRUE(capture->StartVerify(cell, &liveRaw, &liveWeight));
  capture->TickVerify();
  EXPECT_EQ(liveRaw.text(), "1.500");
  // (1.5 - 0.5) / (2.5 - 0.5) * 2000 = 1000 lbf, while the raw field shows the voltage itself.
  EXPECT_EQ(liveWeight.text(), "1000.000");
  capture->StopVerify();
  EXPECT_FALSE(capture->Verifying());
  // Stopping also lets go of the device, so nothing keeps reading the raw block for this dialog.
  EXPECT_EQ(capture->VerifyDevice(), nullptr);
}

}  // namespace
}  // namespace heftor

// A person calibrates a transducer from the gauge window against the fake
// raw block: Select Loadcell, Calibrate..., New, Zero, Full Scale, Apply,
// OK; the gauge then weighs with the new calibration. Also saves a picture
// of each dialog when KORVANE_DIALOG_SHOTS names a folder.
#include <QDir>
#include <QImage>
#include <QListWidget>

#include "Weight/CHeftorApp.h"
#include "Weight/WeightThread.h"
#include "Weight/tests/calibration/CalibrationFixture.h"
#include "Weight/tests/calibration/DialogDriver.h"
#include "Weight/ui/CAdvacedDlg.h"
#include "Weight/ui/CInlineTenCalDlg.h"
#include "Weight/ui/CSelectTypeDlg.h"
#include "Weight/ui/CSelectionDlg.h"
#include "Weight/ui/CSlickCoeffDlg.h"
#include "Weight/ui/OCircularDlg.h"
#include "platform/sound/SoundSink.h"
#include "shared/files/SuiteFolders.h"
#include "shared/widgets/CProgressDlg.h"
#include "testsupport/WorldTest.h"

namespace heftor::test {
namespace {

CLoadCellSelectionDlg& Calibration(QWidget* modal) { return *qobject_cast<CLoadCellSelectionDlg*>(modal); }

// False for no dialog or another dialog, so a step waiting on this runs only with the calibration
// dialog on top and no capture under way.
bool NoCaptureRuns(QWidget* modal) {
  auto* dialog = qobject_cast<CLoadCellSelectionDlg*>(modal);
  return dialog && !dialog->Capture().Capturing();
}

// Each test in a world of its own: the transducer a test selects is stored,
// and the next test starts from the first start's choice.
class CalibrateEndToEndTest : public korvane::test::WorldTest {};

TEST_F(CalibrateEndToEndTest, ANewTransducerCalibratedFromTheWindowDrivesTheGauge) {
  platform::ScopedRecordingPrompter prompter;
  korvane::CreateSuiteFolders();
  korvane::CSharedUnprocessedKorvane raw{0};
  ASSERT_TRUE(raw.Create());
  // The block must exist and hold the zero load's 0.5 V before the dialogs start their first
  // capture.
  raw.Write(Analog(0.5F));
  CHeftorApp app{1};
  platform::RecordingSoundSink sounds;
  OCircularDlg window(app, sounds);
  window.LoadGaugeFile();
  window.InitFace();
  window.OnCommand(OCircularDlg::kTransducerChanged);  // the factory transducer
  // Pins the starting transducer, so the later change to the name Crane hook can only come from
  // the dialogs.
  ASSERT_EQ(window.Device().Name(), "Analog");

  // The steps are registered before the command further down opens the first dialog, so each
  // dialog finds its answer waiting.
  DialogDriver driver;
  driver.OnDialog("159", [](QWidget* d) { DialogDriver::Click(d, "1130"); });  // Calibrate...
  driver.OnDialog("153", [](QWidget* d) { DialogDriver::Click(d, "1111"); });  // New
  driver.OnDialog("157", [](QWidget* d) {
    auto* types = qobject_cast<CSelectTypeDlg*>(d);
    // Row 0 must be the analog type: the next step waits for New Analog, and the file is checked
    // for kind 0 at the end.
    types->TypeList()->setCurrentRow(0);
    DialogDriver::Click(d, "1");
  });
  // Zero may be clicked only once the new entry is the current one, or the capture would go to the
  // transducer selected before.
  driver.When(
      [] {
        auto* d = qobject_cast<CLoadCellSelectionDlg*>(QApplication::activeModalWidget());
        return d && d->List()->currentItem() && d->List()->currentItem()->text() == "New Analog";
      },
      [](QWidget* d) { DialogDriver::Click(d, "1125"); });  // Zero at 0.5 V
  driver.When([&] { return NoCaptureRuns(QApplication::activeModalWidget()); },
              [&](QWidget* d) {
                EXPECT_EQ(d->findChild<QLineEdit*>("2134")->text(), "0.500");
                // The reading changes only after the zero capture has ended; a 2.5 V sample during
                // it would spoil the zero.
                raw.Write(Analog(2.5F));
                DialogDriver::Click(d, "1126");  // Full Scale at 2.5 V
              });
  driver.When([] { return NoCaptureRuns(QApplication::activeModalWidget()); },
              [](QWidget* d) {
                EXPECT_EQ(d->findChild<QLineEdit*>("2136")->text(), "2.500");
                EXPECT_EQ(Calibration(d).EditingState(), CLoadCellSelectionDlg::kEditNew);
                DialogDriver::Type(d, "2132", "Crane hook");
                // 2000 over the span from 0.5 V to 2.5 V makes 1000 per volt, so 1.5 V must weigh
                // 1000 further down.
                DialogDriver::Type(d, "2138", "2000");
                d->findChild<QCheckBox*>("1095")->click();  // in line: no sheave correction
                DialogDriver::Click(d, "1162");             // Apply
                DialogDriver::Click(d, "1");                // OK
              });
  window.OnCommand(OCircularDlg::kSelectLoadcell);
  // Both conditions are needed: the dialogs have closed and the gauge's own device has taken the
  // new calibration.
  ASSERT_TRUE(driver.RunUntil([&] {
    return QApplication::activeModalWidget() == nullptr && window.Device().Name() == "Crane hook";
  }));
  EXPECT_TRUE(window.TimerRunning());  // restarted after each capture
  EXPECT_TRUE(prompter->texts().empty());

  raw.Write(Analog(1.5F));
  WeightThread thread(window.Device(), window.Latest(), app.Instance());
  thread.Start();
  // The threshold lies just under the expected 1000, so the wait ends on a weight from the new
  // reading and not on the initial 0.
  ASSERT_TRUE(DialogDriver().RunUntil([&] { return window.Latest().Load() > 999.0; }));
  thread.Stop();
  // With the thread stopped the latest weight no longer changes, and one tick by hand brings it to
  // the face.
  window.OnTimerTick();
  EXPECT_NEAR(window.Face().Reading().CurrentDisplayValue(), 1000.0, 1e-6);
  // Reading the file back shows that the calibration was stored, not just held by the running
  // device.
  const korvane::CalFile file = ReadBack(app.GetCalibrationPath());
  EXPECT_EQ(file.m_nCurrentKind, 0u);
  EXPECT_STREQ(file.List(0)[static_cast<std::size_t>(file.m_nCurrentIndex)]->m_settings.szName, "Crane hook");
}

TEST_F(CalibrateEndToEndTest, EveryDialogDrawsItsControls) {
  platform::ScopedRecordingPrompter prompter;
  WriteCalFile(kCalPath, {{0, "Hook 5T"}, {0, "Hook 10T"}, {2, "Pin"}, {3, "Slick"}}, 0, 1);
  korvane::CSharedUnprocessedKorvane raw{0};
  ASSERT_TRUE(raw.Create());
  CalibrationContext context;
  context.calibrationPath = [] { return std::string(kCalPath); };
  context.toGauge = [](int) {};
  context.makeDevice = [] { return std::make_unique<OWeightDevice>([] { return std::string(kCalPath); }); };
  CLoadCellSelectionDlg calibration(context);
  calibration.LoadCalibration();
  CSelectionDlg selection(kCalPath);
  CAdvacedDlg advanced(kCalPath, {});
  CInlineTenCalDlg lineSizes(kCalPath);
  CSlickCoeffDlg slick(kCalPath);
  // Without the variable the pictures are only measured, and none is saved.
  const QString folder = qEnvironmentVariable("KORVANE_DIALOG_SHOTS");
  for (QDialog* dialog :
       std::initializer_list<QDialog*>{&calibration, &selection, &advanced, &lineSizes, &slick}) {
    dialog->show();
    const QImage picture = dialog->grab().toImage();
    EXPECT_GT(picture.width(), 100) << dialog->objectName().toStdString();
    if (!folder.isEmpty()) picture.save(QDir(folder).filePath(dialog->objectName() + ".png"));
    dialog->hide();
  }
  calibration.show();
  // The progress window is grabbed only after this click has started the capture it belongs to.
  calibration.findChild<QPushButton*>("1125")->click();  // the progress window over the dialog
  const QImage capture = calibration.Capture().Progress()->grab().toImage();
  if (!folder.isEmpty()) capture.save(QDir(folder).filePath("145.png"));
  EXPECT_GT(capture.width(), 50);
}

}  // namespace
}  // namespace heftor::test

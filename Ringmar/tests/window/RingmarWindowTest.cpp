/*
 * Drives the meter's dialog without a user: tests publish volts into the shared block, trigger a
 * read and a frame by hand, and then inspect pixels, geometry or settings. Stopping the dialog's
 * poller first keeps its thread from reading between these steps. Modal dialogs are answered by a
 * zero timer queued before the call that opens them, and mouse input is sent as synthetic events.
 * The fixture clears both settings scopes so that saved values do not leak from one test into the
 * next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "Ringmar/CRingmarApp.h"
#include "Ringmar/NeedleScale.h"
#include "Ringmar/ui/CRingmarDlg.h"
#include "Ringmar/ui/MeterFace.h"
#include "platform/registry/RegistryStore.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"

namespace ringmar {
namespace {

// Channel 3 is entry 2 of the record, and it is the channel a meter without stored settings reads.
void publishChannel3(korvane::CSharedUnprocessedKorvane& block, float volts) {
  korvane::RawAcquisitionRecord record;
  record.kind = korvane::kRawAcquisitionRecordKind;
  record.analog[2] = volts;
  block.Write(record);
}

// The pixel half way along the needle for a value.
QColor needleMiddle(const CRingmarDlg& dlg, double value) {
  const double a = NeedleAngle(value) * std::numbers::pi / 180.0;
  const double r = 0.5 * dlg.Disc().Radius();
  const QPoint c(dlg.Disc().Centre().x, dlg.Disc().Centre().y);
  // Pixel rows count downward, so the sine is subtracted to go up from the base.
  return dlg.Frame().pixelColor(c.x() + static_cast<int>(r * std::cos(a)),
                                c.y() - static_cast<int>(r * std::sin(a)));
}

// Pixels are compared for exact equality, so these must match the colours the face is painted
// with.
const QColor kNeedle(0xA0, 0x40, 0x00);
const QColor kFace(0xD0, 0xE0, 0xE0);

class RingmarWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts as a first installation: closing a window saves its settings.
    platform::regDeleteKey(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey());
    platform::regDeleteKey(platform::HKEY_CURRENT_USER, CRingmarApp::SettingsKey());
    ASSERT_TRUE(block.Create());
  }
  korvane::CSharedUnprocessedKorvane block;
};

TEST_F(RingmarWindow, NeedleFollowsTheChannel) {
  CRingmarDlg dlg;
  dlg.resize(400, 200);
  dlg.Poller().Stop();  // the test drives the reads
  struct Case {
    float volts;
    double shown;
  };
  // -7 V is beyond the scale and rests at -5; 0.004 V is inside the dead band and shows as 0.
  for (const Case c : {Case{0.0f, 0.0}, Case{5.0f, 5.0}, Case{-7.0f, -5.0}, Case{0.004f, 0.0}}) {
    publishChannel3(block, c.volts);
    dlg.Poller().PollOnce();
    dlg.RenderFrame();
    EXPECT_EQ(needleMiddle(dlg, c.shown), kNeedle) << c.volts;
    // Straight up stays clear unless the needle is there.
    EXPECT_EQ(needleMiddle(dlg, 0.0) == kNeedle, c.shown == 0.0) << c.volts;
  }
  // This point is inside the disc, 160 pixels from the centre, and left of the slider, which
  // starts at x = 100.
  EXPECT_EQ(dlg.Frame().pixelColor(40, 190), kFace);
}

// A frame is drawn only where the needle was and is: the result matches a
// face drawn whole for the same value, and a still needle changes nothing.
TEST_F(RingmarWindow, MovedNeedleRedrawsOnlyItsAreasAndAStillOneNothing) {
  CRingmarDlg dlg;
  dlg.resize(400, 200);
  dlg.Poller().Stop();
  EXPECT_EQ(dlg.RenderFrame(), QRect(0, 0, 400, 200));  // the first frame is whole
  // Successive values differ and lie outside the dead band, so every pass has a needle to move,
  // across the middle as well as within one half.
  for (float volts : {3.0f, -4.5f, 0.2f, 5.0f, -1.0f}) {
    publishChannel3(block, volts);
    dlg.Poller().PollOnce();
    const QRect changed = dlg.RenderFrame();
    EXPECT_FALSE(changed.isEmpty()) << volts;
    EXPECT_LT(changed.width() * changed.height(), 400 * 200) << volts;
    EXPECT_TRUE(dlg.RenderFrame().isEmpty()) << volts;  // nothing moved since

    // A new dialog's first frame is drawn whole, which makes it the reference: leftovers of an old
    // needle position in the partly redrawn frame would show as a difference.
    CRingmarDlg whole;
    whole.resize(400, 200);
    whole.Poller().Stop();
    whole.Poller().PollOnce();
    whole.RenderFrame();
    EXPECT_EQ(dlg.Frame(), whole.Frame()) << volts;
  }
}

TEST_F(RingmarWindow, SliderSetsTheGainAndTheGainDialogRescalesIt) {
  CRingmarDlg dlg;
  dlg.resize(400, 200);
  QSlider* slider = dlg.findChild<QSlider*>("1000");
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->value(), 50);  // gain 1 of 2
  slider->setValue(0);
  EXPECT_DOUBLE_EQ(dlg.Gain(), 0.1);
  slider->setValue(100);
  EXPECT_DOUBLE_EQ(dlg.Gain(), 2.0);

  // OnGain does not return until its dialog is closed, so the answer is queued beforehand and runs
  // inside the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* field = QApplication::activeModalWidget()->findChild<QSpinBox*>("1003");
    field->setValue(10);
    QMetaObject::invokeMethod(QApplication::activeModalWidget(), "accept");
  });
  dlg.OnGain();
  EXPECT_EQ(dlg.MaxGain(), 10);
  EXPECT_DOUBLE_EQ(dlg.Gain(), 2.0);  // the gain stays; its slider position moves
  // 2.0 * 100 / 10 = 20.
  EXPECT_EQ(slider->value(), 20);
}

TEST_F(RingmarWindow, SettingsSurviveARestart) {
  publishChannel3(block, 1.5f);
  {
    CRingmarDlg dlg;
    dlg.setGeometry(30, 40, 320, 160);
    // 75 of 100 with the default maximum of 2 is a gain of 1.5.
    dlg.Slider()->setValue(75);
    dlg.Poller().Stop();
    // This read has to come before OnZero, which takes the published 1.5 V as the new zero.
    dlg.Poller().PollOnce();
    dlg.OnZero();
    QTimer::singleShot(0, [] {
      QApplication::activeModalWidget()->findChild<QSpinBox*>("1006")->setValue(1);
      QMetaObject::invokeMethod(QApplication::activeModalWidget(), "accept");
    });
    dlg.OnChannel();
    dlg.close();
  }
  // A second dialog starts from what the first one saved on closing.
  CRingmarDlg again;
  EXPECT_DOUBLE_EQ(again.Gain(), 1.5);
  EXPECT_DOUBLE_EQ(again.Zero(), 1.5);
  EXPECT_EQ(again.Channel(), 1);
  EXPECT_EQ(again.Slider()->value(), 75);
  EXPECT_EQ(again.geometry(), QRect(30, 40, 320, 160));
}

// A right click on the slider opens the gain dialog rather than the menu.
TEST_F(RingmarWindow, RightClickOnTheSliderOpensTheGainDialog) {
  CRingmarDlg dlg;
  dlg.resize(400, 200);
  dlg.RenderFrame();
  QString shown;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // The title is copied before the reject, because the dialog may be gone once sendEvent
    // returns.
    shown = modal->windowTitle();
    QMetaObject::invokeMethod(modal, "reject");
  });
  const QPoint at = dlg.Slider()->geometry().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, dlg.mapToGlobal(at));
  // The event goes to the dialog itself, at a point under the slider in the dialog's coordinates.
  QCoreApplication::sendEvent(&dlg, &event);
  EXPECT_EQ(shown, "CCL Gain Settings");
  EXPECT_EQ(dlg.MaxGain(), 2);  // cancelled
}

void sendMouse(QWidget& w, QEvent::Type type, QPoint at) {
  // Qt reports the buttons still down after the event, so a release carries none while a press or
  // move carries the left one.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &event);
}

TEST_F(RingmarWindow, InteriorDragMovesInStepsOfEightAndTheEdgeResizes) {
  CRingmarDlg dlg;
  dlg.setGeometry(100, 100, 400, 200);
  dlg.RenderFrame();
  sendMouse(dlg, QEvent::MouseButtonPress, {200, 100});  // interior
  sendMouse(dlg, QEvent::MouseMove, {213, 103});
  sendMouse(dlg, QEvent::MouseButtonRelease, {213, 103});
  // The 13 pixels across round down to 8; the 3 down are kept as they are.
  EXPECT_EQ(dlg.geometry().topLeft(), QPoint(108, 103));

  sendMouse(dlg, QEvent::MouseButtonPress, {200, 2});  // top edge
  sendMouse(dlg, QEvent::MouseMove, {200, -28});       // 228 from the base's centre
  sendMouse(dlg, QEvent::MouseButtonRelease, {200, -28});
  // The distance of 228 is 28 more than the radius, and each side moves out by that: 108 - 28 =
  // 80, 103 - 28 = 75, 400 + 56 = 456 and 200 + 56 = 256.
  EXPECT_EQ(dlg.geometry(), QRect(80, 75, 456, 256));
}

}  // namespace
}  // namespace ringmar

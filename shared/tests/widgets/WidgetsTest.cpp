/*
 * Checks the shared widgets and dialog helpers on real widgets, without waiting for timers or user
 * input. The big text is judged by its chosen font and by counting pixels in a grabbed image. The
 * progress window is moved on by calling Tick directly, and its self-deletion is carried out by
 * flushing posted events. The remaining cases cover number fields, unit combos and looking up
 * controls by number.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <vector>

#include "shared/units/CVolume.h"
#include "shared/widgets/CBigText.h"
#include "shared/widgets/CProgressDlg.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogFields.h"

namespace korvane {
namespace {

// The fraction is cut off, not rounded: 51 * 4 / 5 is 40.8 and gives 40, and 24 gives 19.2 and so
// 19. The width of 400 leaves room for the short text, so the height alone decides.
TEST(CBigText, TheCharacterHeightIsFourFifthsOfTheControlsHeight) {
  const struct {
    int height;
    int characters;
  } cases[] = {{50, 40}, {51, 40}, {100, 80}, {24, 19}};
  for (const auto& c : cases) {
    EXPECT_EQ(CBigText::CharacterHeight(c.height), c.characters);
    CBigText text;
    text.resize(400, c.height);
    text.SetText("12.5");
    EXPECT_EQ(text.CurrentFont().pixelSize(), c.characters) << c.height;
    EXPECT_EQ(text.CurrentFont().family(), "Arial");
  }
}

TEST(CBigText, ATextWiderThanTheControlIsMadeSmallerToFit) {
  CBigText text;
  text.resize(60, 50);
  text.SetText("123456789.000");
  // The height of 50 would allow 40 pixels, but these thirteen characters are then too wide. The
  // fitted text may take at most 56 of the 60 pixels.
  EXPECT_LT(text.CurrentFont().pixelSize(), 40);
  EXPECT_LE(QFontMetrics(text.CurrentFont()).horizontalAdvance(text.Text()), 56);
}

// Counts exact matches only, so blended pixels at smoothed glyph edges are left out. That is why
// the text colour is checked against a lower bound.
int CountOf(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
  return count;
}

TEST(CBigText, PaintsTheTextFromTheTopLeftOverItsBackground) {
  CBigText text;
  text.resize(200, 50);
  text.SetBackgroundColor(QColor(0, 0, 255));
  text.SetTextColor(QColor(255, 255, 0));
  // RGB32 pixels read back as opaque, which lets them compare equal to qRgb values.
  const QImage empty = text.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(CountOf(empty, qRgb(0, 0, 255)), 200 * 50);  // only the background
  text.SetText("88");
  const QImage shown = text.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(CountOf(shown, qRgb(255, 255, 0)), 100);
  // The text starts at the left: the right half stays background.
  EXPECT_EQ(CountOf(shown.copy(120, 0, 80, 50), qRgb(0, 0, 255)), 80 * 50);
}

// Holds the window through a QPointer because the window deletes itself; the pointer then turns
// null, which the tests check. The command handler writes into this object, so it must stay in
// place while the window can still send.
struct ProgressRun {
  QPointer<CProgressDlg> window;
  std::vector<int> commands;
  explicit ProgressRun(const CProgressDlg::Form& form) {
    window = new CProgressDlg(form, "Calibrating Upper Limit", nullptr);
    QObject::connect(window, &CProgressDlg::command, [this](int id) { commands.push_back(id); });
  }
};

TEST(CProgressDlg, RunsItsDurationInFiftyMillisecondStepsThenSendsItsCommandOnce) {
  const struct {
    CProgressDlg::Form form;
    int ticks;
  } cases[] = {{CProgressDlg::kCaptureForm, 200}, {CProgressDlg::kWeightForm, 20}};
  for (const auto& c : cases) {
    ProgressRun run(c.form);
    ASSERT_TRUE(run.window->isVisible());
    EXPECT_EQ(run.window->windowTitle(), "Calibrating Upper Limit");
    EXPECT_EQ(run.window->Bar()->maximum(), c.form.durationMilliseconds);
    // Stops one step short of the end: after 199 ticks the capture form's bar stands at 199 * 50 =
    // 9950 and no command has been sent.
    for (int i = 1; i < c.ticks; ++i) run.window->Tick();
    EXPECT_EQ(run.window->Bar()->value(), (c.ticks - 1) * 50);
    EXPECT_TRUE(run.commands.empty());
    run.window->Tick();
    // One tick past the end must not send the command again. The window still exists here because
    // its deletion waits for the event loop.
    run.window->Tick();
    EXPECT_EQ(run.commands, std::vector<int>{c.form.command});
    // No event loop runs in the test, so the pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(run.window.isNull());  // it deleted itself
  }
}

TEST(CProgressDlg, CancelEndsItAtOnceWithTheSameCommand) {
  ProgressRun run(CProgressDlg::kCaptureForm);
  run.window->Tick();
  run.window->reject();
  // The second cancel must add no command, as the single entry below shows.
  run.window->reject();
  EXPECT_EQ(run.commands, std::vector<int>{32773});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(run.window.isNull());
}

TEST(DialogFields, NumbersAndUnitCombos) {
  QLineEdit edit;
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"2.5", 2.5}, {" -1e3 ", -1000.0}, {"", std::nullopt}, {"2,5", std::nullopt}, {"4V", std::nullopt}};
  // Spaces around the number and an exponent are accepted. An empty field, a decimal comma or a
  // trailing letter gives no value, which keeps "nothing entered" apart from 0.
  for (const auto& c : cases) {
    edit.setText(c.text);
    EXPECT_EQ(ReadNumber(&edit), c.value) << c.text;
  }
  QComboBox combo;
  FillUnitCombo(&combo, CVolume(), CVolume::kBarrel);
  EXPECT_EQ(combo.count(), 6);
  EXPECT_EQ(combo.currentText(), "bbl");
  EXPECT_EQ(SelectedUnit(&combo), CVolume::kBarrel);
  // An id the quantity does not list leaves no unit selected, unlike
  // CDataAttribute::FindUnitIndex, which falls back to index 0.
  FillUnitCombo(&combo, CVolume(), 999);
  EXPECT_EQ(SelectedUnit(&combo), std::nullopt);
}

TEST(ControlId, AControlNamedByItsIdIsFoundByItAndGivesItBack) {
  QWidget dialog;
  auto* edit = WithControlId(new QLineEdit(&dialog), 1150);
  WithControlId(new QComboBox(&dialog), 1151);
  EXPECT_EQ(FindControl<QLineEdit>(dialog, 1150), edit);
  // The lookup needs both the type and the id to match: 1151 exists, but as a combo box.
  EXPECT_EQ(FindControl<QLineEdit>(dialog, 1151), nullptr);
  EXPECT_NE(FindControl<QComboBox>(dialog, 1151), nullptr);
  EXPECT_EQ(ControlIdOf(*edit), 1150);
  // A widget that was given no id reports 0.
  EXPECT_EQ(ControlIdOf(dialog), 0);
}

}  // namespace
}  // namespace korvane

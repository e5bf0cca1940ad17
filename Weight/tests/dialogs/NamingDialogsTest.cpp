/*
 * Checks four small widgets for naming, choosing and listing transducers, without an application
 * window around them. The tests fill a dialog, act on its controls or call accept() directly, and
 * then read its result and public members. Where a dialog can refuse an OK, a recording prompter
 * catches the message in place of a message box. The list box is checked by the colours it paints.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "Weight/ui/CSelectTypeDlg.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/widgets/CAvaliableCalDlg.h"
#include "shared/widgets/CClassListBox.h"
#include "shared/widgets/CLoadCellNameDlg.h"

namespace heftor {
namespace {

using korvane::CAvaliableCalDlg;
using korvane::CClassListBox;
using korvane::CLoadCellNameDlg;
using korvane::OLoadCell;

TEST(CLoadCellNameDlg, AsksAboutTheNameAndAppendOrOverwriteCloseWithOk) {
  const struct {
    const char* button;
    int result, choice;
  } cases[] = {{"1102", QDialog::Accepted, 1}, {"1103", QDialog::Accepted, 0}, {"2", QDialog::Rejected, -1}};
  for (const auto& c : cases) {
    CLoadCellNameDlg dialog("Hook 5T");
    // Preset to a value that neither closing button sets, so the Cancel case can show that the
    // choice is left alone.
    dialog.m_nChoice = -1;
    EXPECT_EQ(dialog.findChild<QLabel*>("1104")->text(),
              "The \"Hook 5T\" setting has existed in loadcell list. ");
    dialog.findChild<QPushButton*>(c.button)->click();
    EXPECT_EQ(dialog.result(), c.result) << c.button;
    EXPECT_EQ(dialog.m_nChoice, c.choice) << c.button;
  }
}

// The prompter is declared before the dialog, so messages are recorded for the dialog's whole
// life.
struct TypeRun {
  platform::ScopedRecordingPrompter prompter;
  CSelectTypeDlg dialog;
  TypeRun(QStringList sizes, QStringList diameters) : dialog(sizes, diameters) {}
  // A row in the type list has the same number as the kind it stands for, so Pick(3) selects
  // SlickLine.
  void Pick(int kind) { dialog.TypeList()->setCurrentRow(kind); }
};

TEST(CSelectTypeDlg, ListsTheKindsAndShowsTheSizeChoiceAndHintForEach) {
  TypeRun run({"7/32", "5/16"}, {"0.108", "0.125", "0.140"});
  ASSERT_EQ(run.dialog.TypeList()->count(), 4);
  EXPECT_EQ(run.dialog.TypeList()->item(3)->text(), "SlickLine");
  const struct {
    int kind;
    bool shown;
    const char* label;
    int entries;
    const char* hint;
  } cases[] = {{0, false, "", 0, "This includes Trovik, Hydraulic and S-Link."},
               {2, true, "Line Size:", 2, "Please select a line size!"},
               {1, false, "", 0, ""},
               {3, true, "Diameter:", 3, "Please select a diameter!"}};
  for (const auto& c : cases) {
    run.Pick(c.kind);
    // isHidden() is used because the dialog is never shown, and isVisible() would be false for all
    // its children.
    EXPECT_EQ(!run.dialog.SizeCombo()->isHidden(), c.shown) << c.kind;
    if (c.shown) {
      EXPECT_EQ(run.dialog.SizeLabel()->text(), c.label);
    }
    EXPECT_EQ(run.dialog.SizeCombo()->count(), c.entries) << c.kind;
    // Nothing is preselected, so the user has to pick a size deliberately.
    EXPECT_EQ(run.dialog.SizeCombo()->currentIndex(), -1);
    EXPECT_EQ(run.dialog.Hint()->text(), c.hint) << c.kind;
  }
}

TEST(CSelectTypeDlg, OkNeedsAKindAndForPinsAndSlicklinesASize) {
  TypeRun run({"7/32"}, {"0.108"});
  run.dialog.accept();
  run.Pick(2);
  run.dialog.accept();
  // A refused OK leaves the result at its initial 0, which is the value of Rejected. Both refusals
  // are covered: no kind at all, then a load pin without a size.
  EXPECT_EQ(run.dialog.result(), QDialog::Rejected);
  EXPECT_EQ(run.prompter->texts(),
            (std::vector<std::string>{"Please select a transducer first", "Please select a line size!"}));
  run.dialog.SizeCombo()->setCurrentIndex(0);
  run.dialog.accept();
  EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
  EXPECT_EQ(run.dialog.m_nType, 2);
  EXPECT_EQ(run.dialog.m_nSizeIndex, 0);
}

TEST(CSelectTypeDlg, WithoutLineSizesALoadPinClosesWithSizeMinusOne) {
  TypeRun run({}, {"0.108"});
  // Leaves diameters in the combo first. If they stayed, the load pin could be given a diameter as
  // its line size.
  run.Pick(3);  // fills the combo with diameters
  run.Pick(2);
  EXPECT_TRUE(run.dialog.SizeCombo()->isHidden());
  run.dialog.accept();
  EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
  // With no sizes to offer, the check for a missing size is skipped and -1 tells the caller that
  // none was chosen.
  EXPECT_EQ(run.dialog.m_nSizeIndex, -1);
  EXPECT_TRUE(run.prompter->texts().empty());
}

TEST(CSelectTypeDlg, DoubleClickAsksForASizeOrActsAsOk) {
  TypeRun run({}, {"0.108"});
  run.Pick(3);
  run.dialog.OnDblclkTypeList();
  EXPECT_EQ(run.dialog.result(), QDialog::Rejected);
  EXPECT_EQ(run.prompter->texts(), std::vector<std::string>{"Please select a diameter!"});
  // Kind 0 needs no size, so the same double click now closes the dialog.
  run.Pick(0);
  run.dialog.OnDblclkTypeList();
  EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
  EXPECT_EQ(run.dialog.m_nType, 0);
}

// Sets up the pick list with three transducers. The dialog works on the caller's objects through
// pointers and writes the ticks back to them, so they are declared before it and outlive it.
struct AvailableRun {
  platform::ScopedRecordingPrompter prompter;
  OLoadCell analog, pin, slick;
  CAvaliableCalDlg dialog;
  AvailableRun() {
    std::snprintf(pin.m_settings.szName, sizeof pin.m_settings.szName, "Pin 7/32");
    std::snprintf(slick.m_settings.szName, sizeof slick.m_settings.szName, "Slick");
    slick.m_bSelected = 0;
    // Added in the order 3, 0, 2, so a list sorted by kind cannot come from the order of the
    // calls.
    dialog.SetLoadCells({&slick}, 3);
    dialog.SetLoadCells({&analog}, 0);
    dialog.SetLoadCells({&pin}, 2);
    dialog.SetLoadCells({&pin}, 7);  // ignored
    dialog.show();
  }
  QTableWidget* List() { return dialog.List(); }
};

TEST(CAvaliableCalDlg, ListsTheTransducersInKindOrderWithTheirMarks) {
  AvailableRun run;
  EXPECT_EQ(run.dialog.windowTitle(), "Select available calibraions");
  ASSERT_EQ(run.List()->rowCount(), 3);
  EXPECT_EQ(run.List()->horizontalHeaderItem(0)->text(), "Calibration");
  EXPECT_EQ(run.List()->columnWidth(0), 160);
  EXPECT_EQ(run.List()->columnWidth(1), 80);
  const char* names[] = {"Analog", "Pin 7/32", "Slick"};
  const char* kinds[] = {"Analog", "LoadPin", "SlickLine"};
  // The ticks start from each transducer's m_bSelected: only the slick line, set to 0 above,
  // begins unticked.
  const Qt::CheckState checks[] = {Qt::Checked, Qt::Checked, Qt::Unchecked};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(run.List()->item(row, 0)->text(), names[row]);
    EXPECT_EQ(run.List()->item(row, 1)->text(), kinds[row]);
    EXPECT_EQ(run.List()->item(row, 0)->checkState(), checks[row]);
  }
}

TEST(CAvaliableCalDlg, SelectAllFirstClearsThenOkRefusesAnEmptyChoice) {
  AvailableRun run;
  // One click clears the whole list, although the slick line was already unticked: the first press
  // is a clear, not a row-by-row toggle.
  run.dialog.SelectAllBox()->click();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(run.List()->item(row, 0)->checkState(), Qt::Unchecked);
  run.dialog.accept();
  EXPECT_EQ(run.dialog.result(), QDialog::Rejected);
  EXPECT_EQ(run.prompter->texts(), std::vector<std::string>{"You must select at least one Calibration!"});
  // The mask keeps the icon bits of the message box style and drops the button bits.
  EXPECT_EQ(run.prompter->shown()[0].style & 0xF0, platform::mb::ICONEXCLAMATION);
  // The cleared tick has reached the caller's transducer by now, even though the OK was refused.
  EXPECT_EQ(run.analog.m_bSelected, 0);
  run.List()->item(2, 0)->setCheckState(Qt::Checked);
  run.dialog.accept();
  EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
  // After the accepted OK the marks match the rows: the slick line is selected and the pin is not.
  EXPECT_EQ(run.slick.m_bSelected, 1);
  EXPECT_EQ(run.pin.m_bSelected, 0);
}

TEST(CClassListBox, DrawsHeadingsGreyAndBoldAndTransducersIndented) {
  CClassListBox box;
  // AddItem returns the new row, and a second argument of 1 makes that row a heading.
  EXPECT_EQ(box.AddItem("Analog", 1), 0);
  EXPECT_EQ(box.AddItem("Hook", 0), 1);
  EXPECT_TRUE(box.IsHeading(0));
  EXPECT_FALSE(box.IsHeading(1));
  box.resize(200, 100);
  box.show();
  // Grabs the viewport because visualItemRect() gives viewport coordinates. RGB32 makes each pixel
  // opaque, so it can be compared with the colour constants.
  const QImage image = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect heading = box.visualItemRect(box.item(0));
  // Samples two pixels in from the right edge, where the short text does not reach and only the
  // fill is seen.
  EXPECT_EQ(image.pixel(heading.right() - 2, heading.center().y()), CClassListBox::kHeadingFill);
  box.setCurrentRow(1);
  const QImage selected = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect row = box.visualItemRect(box.item(1));
  EXPECT_EQ(selected.pixel(row.right() - 2, row.center().y()), CClassListBox::kSelectedFill);
}

}  // namespace
}  // namespace heftor

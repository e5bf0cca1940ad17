// The editor, its combo grid, the Tool String dialog and how the views draw
// the bands, offscreen. Set KORVANE_SHOT_DIR to keep pictures of the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "Fathomel/tests/wellschematic/WellItemFixture.h"
#include "Fathomel/ui/CComboGridCtrl.h"
#include "Fathomel/ui/OToolStringDlg.h"
#include "Fathomel/ui/OWellSchmaticDlg.h"
#include "Fathomel/ui/WellItemBands.h"
#include "Fathomel/wellschematic/OWellItem.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/CInPlaceEdit.h"
#include "shared/widgets/CInPlaceList.h"

namespace fathomel {
namespace {

// Store, the dialogs and the checks must all use this same key; otherwise the editor would open on
// a different list from the one the test wrote.
constexpr char kKey[] = "SOFTWARE\\Palstrom\\Korvane\\Fathomel\\Settings";

using test::Item;

// Replaces the whole stored list. The editor tests begin with it because the stored items outlive
// a test and would otherwise show up in the next one.
void Store(std::vector<WELLITEM_T> items) {
  WellItemList list(kKey);
  list.SetItems(std::move(items));
  list.SaveToRegistry();
}

// Does nothing unless the variable is set. The widget is shown and its events are handled first so
// that the picture has the final layout. The folder must exist already, as saving does not create
// it.
void Shoot(QWidget& widget, const char* name) {
  const QByteArray folder = qgetenv("KORVANE_SHOT_DIR");
  if (folder.isEmpty()) return;
  widget.show();
  QApplication::processEvents();
  widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Opens the editor on the stored list and fills its cells without a user. The recording prompter
// lives as long as the test, so a message raised by the dialog is recorded.
class WellEditor : public ::testing::Test {
 protected:
  std::unique_ptr<OWellSchmaticDlg> Open(std::uint32_t unit) {
    auto dialog = std::make_unique<OWellSchmaticDlg>(unit, nullptr, kKey);
    dialog->show();
    dialog->activateWindow();
    // Activation arrives through the event loop, so this waits for it, at most 100 rounds of up to
    // 10 ms, and then goes on either way. Without an active window a focus change inside the grid
    // would not reach its cell editor.
    for (int i = 0; i < 100 && !dialog->isActiveWindow(); ++i)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    return dialog;
  }
  // Writes the texts straight into the cells, past the in-place editors. The row must exist
  // already, since item() returns null for a missing one.
  static void Type(OWellSchmaticDlg& dialog, int row, const WellItemRow& texts) {
    dialog.Grid()->item(row, 0)->setText(QString::fromStdString(texts.name));
    dialog.Grid()->item(row, 1)->setText(QString::fromStdString(texts.depth));
    dialog.Grid()->item(row, 2)->setText(QString::fromStdString(texts.length));
  }
  static QString Header(const OWellSchmaticDlg& dialog, int column) {
    return dialog.Grid()->horizontalHeaderItem(column)->text();
  }
  platform::ScopedRecordingPrompter prompter;
};

// The one row on show is only a placeholder: it has no depth and no length, so OK drops it and the
// stored list stays empty.
TEST_F(WellEditor, AnEmptyListShowsOneNoneRowAndOkStoresNothing) {
  Store({});
  auto dialog = Open(0);
  EXPECT_EQ(dialog->windowTitle(), "Well Schematic");
  EXPECT_EQ(dialog->Rows(), (std::vector<WellItemRow>{{"None", " ", " "}}));
  EXPECT_EQ(Header(*dialog, 0), "Item");
  EXPECT_EQ(Header(*dialog, 1), "Depth(m)");
  EXPECT_EQ(Header(*dialog, 2), "Length(m)");
  EXPECT_EQ(dialog->Grid()->item(0, 0)->background().color(), QColor(250, 250, 250));
  // The mask removes the vertical part of the alignment, which is not under test.
  EXPECT_EQ(dialog->Grid()->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  Shoot(*dialog, "well_schematic_empty");
  dialog->accept();
  // A new list on the same key shows what was stored, not what the dialog still holds.
  EXPECT_TRUE(WellItemList(kKey).Items().empty());
}

// Sorted, the depths are 0, 9.50, 100 and 120 ft. The Packer row at 0 has no length either and is
// not stored, which leaves three items, with 100 ft stored as 30.48 m.
TEST_F(WellEditor, OkSortsTheRowsDropsZeroRowsAndStoresFeetAsMetres) {
  Store({});
  auto dialog = Open(1);
  EXPECT_EQ(Header(*dialog, 1), "Depth(f)");
  // The empty list already shows one row; three more give the rows 0 to 3 filled below.
  dialog->OnAddRow();
  dialog->OnAddRow();
  dialog->OnAddRow();
  Type(*dialog, 0, {"Casing", "120.00", "10"});
  Type(*dialog, 1, {"Packer", "0", " "});
  Type(*dialog, 2, {"Perf", "9.50", "2"});
  Type(*dialog, 3, {"None", "100.00", " "});
  dialog->accept();
  EXPECT_EQ(dialog->Rows()[0].depth, "0") << "the grid itself is sorted";
  const std::vector<WELLITEM_T> items = WellItemList(kKey).CopyItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].type, kItemPerf);
  EXPECT_EQ(items[1].type, kItemNone);
  EXPECT_EQ(double{items[1].depth}, 30.48);
  EXPECT_EQ(items[2].type, kItemCasing);
  EXPECT_EQ(double{items[2].depth}, 120 * 0.3048);

  auto again = Open(1);
  // The blank length was stored as zero, so it comes back as "0.00" and not as a blank.
  EXPECT_EQ(again->Rows()[1], (WellItemRow{"None", "100.00", "0.00"}));
  Shoot(*again, "well_schematic_items");
}

// The steps build on each other: each command works on the rows the one before it left, so their
// order matters.
TEST_F(WellEditor, RowCommands) {
  Store({Item(1, 1, kItemCasing), Item(2, 1, kItemLiner), Item(3, 1, kItemTubing)});
  auto dialog = Open(0);
  QTableWidget& grid = *dialog->Grid();
  grid.setCurrentCell(1, 0);
  // The new row goes in before the current one: the fresh row takes index 1 and Liner moves from 1
  // to 2.
  dialog->OnInsertRow();
  EXPECT_EQ(dialog->Rows()[1], WellItemRow{});
  EXPECT_EQ(dialog->Rows()[2].name, "Liner");

  // Clears what the step before left selected, so that Liner's row is the only one deleted.
  // Casing, the fresh row and Tubing remain.
  grid.clearSelection();
  grid.selectRow(2);
  dialog->OnDeleteRow();
  ASSERT_EQ(dialog->Rows().size(), 3u);
  EXPECT_EQ(dialog->Rows()[2].name, "Tubing");

  grid.selectAll();
  dialog->OnDeleteRow();
  // The double braces stand for a list with one default row, not for an empty list. The grid is
  // never left without a row.
  EXPECT_EQ(dialog->Rows(), (std::vector<WellItemRow>{{}})) << "all rows go and one fresh row comes";

  Type(*dialog, 0, {"Plug", "5", "1"});
  grid.selectRow(0);
  dialog->OnDeleteRow();
  EXPECT_EQ(dialog->Rows(), (std::vector<WellItemRow>{{}})) << "a single row is reset";

  dialog->OnAddRow();
  dialog->OnAddRow();
  dialog->OnClearRows();
  EXPECT_EQ(dialog->Rows(), (std::vector<WellItemRow>{{}}));

  // This leaves no current cell. Insert goes by the current cell and has no place for a row
  // without one.
  grid.setCurrentCell(-1, -1);
  dialog->OnInsertRow();
  EXPECT_EQ(dialog->Rows().size(), 1u) << "no focused cell, no insert";
}

TEST_F(WellEditor, TheItemColumnIsEditedWithTheListOfTypeNames) {
  Store({Item(1, 1, kItemCasing)});
  auto dialog = Open(0);
  CComboGridCtrl& grid = *dialog->Grid();
  // The cast gives null for any other kind of editor, and the assertion then stops the test before
  // the pointer is used.
  auto* list = qobject_cast<korvane::CInPlaceList*>(grid.EditCell(0, 0));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 15);
  EXPECT_EQ(list->itemText(14), "TbPerf");
  EXPECT_EQ(list->currentText(), "Casing");
  Shoot(*dialog, "well_schematic_combo");
  list->setCurrentIndex(list->findText("Packer"));
  // Taking the focus away from the list ends the edit and puts the choice into the cell. It relies
  // on the window being active, which Open waits for.
  grid.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(grid.item(0, 0)->text(), "Packer");

  auto* dropped = qobject_cast<korvane::CInPlaceList*>(grid.EditCell(0, 0));
  ASSERT_NE(dropped, nullptr);
  dropped->setCurrentIndex(dropped->findText("Plug"));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes directly to the list, so the focus does not matter here. The cell must keep
  // "Packer", the value committed above, and not take "Plug".
  QApplication::sendEvent(dropped, &escape);
  QApplication::processEvents();
  EXPECT_EQ(grid.item(0, 0)->text(), "Packer") << "Escape drops the choice";
  EXPECT_NE(qobject_cast<korvane::CInPlaceEdit*>(grid.EditCell(0, 1)), nullptr)
      << "numbers take the text editor";
}

// The arguments are the top offset with its unit, then the bottom offset with its unit; 1 is feet
// and 0 is metres. The 10 ft come back as 3.048 m, while the bottom value passes through
// unchanged.
TEST(ToolStringDlg, GivesBothOffsetsInMetresAndRefusesAText) {
  platform::ScopedRecordingPrompter prompter;
  OToolStringDlg dialog(10, 1, 2.5, 0);
  EXPECT_EQ(dialog.windowTitle(), "Tool String");
  EXPECT_EQ(dialog.TopEdit()->text(), "10");
  EXPECT_EQ(dialog.TopUnit()->currentText(), "feet");
  EXPECT_EQ(dialog.BottomUnit()->currentText(), "meter");
  Shoot(dialog, "tool_string");
  dialog.BottomEdit()->setText("x");
  dialog.accept();
  // A dialog that has not finished reports Rejected from the start, so this shows that accept()
  // did not go through. The same dialog can then be corrected and accepted.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please enter a number."});
  dialog.BottomEdit()->setText("1.5");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dialog.GetTopMetres(), 3.048);
  EXPECT_EQ(dialog.GetBottomMetres(), 1.5);

  // Unit -1 selects nothing in the combo box, and accept() must cope with that index.
  OToolStringDlg unset(1, -1, 1, -1);
  EXPECT_EQ(unset.TopUnit()->currentIndex(), -1);
  unset.accept();
  EXPECT_EQ(unset.GetTopMetres(), 1.0) << "no unit chosen counts as metres";
}

// The schematic's drawing on a 100 x 200 image of a 20 m window from 10 m.
class BandDrawing : public ::testing::Test {
 protected:
  // A new QImage has undefined contents, so it is made white before anything is drawn or compared.
  BandDrawing() { image.fill(Qt::white); }
  void Draw(const std::vector<WELLITEM_T>& items) {
    platform::GdiPainter dc(image);
    dc.setMapping(WellMapping(kExtent, image.width(), image.height()));
    DrawBands(dc, WellItemBands(items), kTop, kExtent);
  }
  // Ten pixels make a metre: depth 13.5 is row (13.5 - 10) * 10 = 35. Only depths from 10 up to,
  // but not including, 30 fall on the image.
  QColor At(int x, double depth) const { return image.pixelColor(x, static_cast<int>((depth - kTop) * 10)); }

  // The top is in metres but the extent is in centimetres: 2000 is the 20 m window.
  static constexpr double kTop = 10;
  static constexpr int kExtent = 2000;
  QImage image{100, 200, QImage::Format_RGB32};
};

// The packer covers 0 to 5 m and the window starts at 10 m. The nipple covers 5 to 15 m, so its
// visible part is rows 0 to 50, and row 55 is white again.
TEST_F(BandDrawing, ItemsAboveTheWindowAreNotDrawnAndOnesStartingAboveItFromItsTop) {
  Draw({Item(0, 5, kItemPacker), Item(5, 10, kItemNipple)});
  EXPECT_EQ(image.pixelColor(20, 0), QColor(255, 255, 255)) << "the packer ends above the window";
  EXPECT_EQ(image.pixelColor(40, 0), QColor(255, 0, 0));
  EXPECT_EQ(At(40, 14.9), QColor(255, 0, 0));
  EXPECT_EQ(At(40, 15.5), QColor(255, 255, 255));
}

TEST_F(BandDrawing, ABottomFillsToTheFootAndCasingIsHatchedWithAnOutline) {
  Draw({Item(12, 6, kItemCasing), Item(20, 1, kItemBottom)});
  EXPECT_EQ(At(50, 29.9), QColor(140, 131, 150));
  EXPECT_EQ(At(50, 19.9), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(0, 50), QColor(0, 0, 0)) << "the outline's left edge";
  int blue = 0;
  int white = 0;
  // Column 3 is inside the casing's left wall, 0 to 7, and these rows are well within its 20 to
  // 80, clear of the outline. Counting over a stretch finds both hatch lines and gaps wherever the
  // pattern happens to start.
  for (int y = 25; y < 55; ++y) {
    blue += image.pixelColor(3, y) == QColor(0, 0, 255);
    white += image.pixelColor(3, y) == QColor(255, 255, 255);
  }
  EXPECT_GT(blue, 0);
  EXPECT_GT(white, 0);
}

// With the top at -25 m and ten pixels to the metre, the bottom at 10 m starts at row (10 + 25) *
// 10 = 350. Its band has no finite end, so the fill has to be cut at the foot of the view.
TEST(BandDrawingAboveTheSurface, ABottomStillFillsToTheFoot) {
  // At depth 0 the track runs from -25 m to 25 m.
  QImage image(100, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::GdiPainter dc(image);
  dc.setMapping(WellMapping(5000, image.width(), image.height()));
  DrawBands(dc, WellItemBands({Item(10, 1, kItemBottom)}), -25, 5000);
  EXPECT_EQ(image.pixelColor(50, 340), QColor(255, 255, 255)) << "9 m";
  EXPECT_EQ(image.pixelColor(50, 360), QColor(140, 131, 150)) << "11 m";
  EXPECT_EQ(image.pixelColor(50, 499), QColor(140, 131, 150)) << "the foot";
}

// The first shot is at the item's top, 12 m, and the next one 30 pixels or 3 m further down, at 15
// m. Row 35, at 13.5 m, lies midway between them.
TEST_F(BandDrawing, PerforationsAreShotsFromBothWalls) {
  Draw({Item(12, 4, kItemPerf)});
  EXPECT_EQ(At(1, 12), QColor(0, 240, 0));
  EXPECT_EQ(At(98, 12), QColor(0, 240, 0));
  EXPECT_EQ(At(50, 12), QColor(255, 255, 255));
  EXPECT_EQ(At(1, 13.5), QColor(255, 255, 255)) << "between two shots (30 pixels apart)";
  EXPECT_EQ(At(1, 15), QColor(0, 240, 0));
}

// Checks nothing by itself. The list order matters: tubing stands before the plug, liner before
// the perforations and open hole before the bottom, so the picture shows the forms that depend on
// an earlier item.
TEST(WellPicture, AWholeWellDrawsWithItsLabels) {
  if (qEnvironmentVariableIsEmpty("KORVANE_SHOT_DIR")) GTEST_SKIP() << "only a picture";
  const std::vector<WellItemBand> bands = WellItemBands(
      {Item(0, 40, kItemCasing), Item(20, 25, kItemLiner), Item(0, 30, kItemTubing), Item(8, 1, kItemNipple),
       Item(14, 2, kItemPacker), Item(22, 3, kItemPerf), Item(28, 1, kItemPlug), Item(33, 3, kItemSqzPerf),
       Item(40, 5, kItemOpenHole), Item(45, 1, kItemBottom)});
  QImage image(200, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::GdiPainter dc(image);
  dc.setMapping(WellMapping(5000, image.width(), image.height()));
  DrawBands(dc, bands, 0, 5000);
  QFont font("Arial");
  font.setPixelSize(12);
  dc.selectFont(font);
  // Without a background the text leaves the shapes behind it visible; the labels are drawn after
  // the bands so that they lie on top.
  dc.setBkOpaque(false);
  DrawLabels(dc, bands, 0, 5000);
  image.save(QString::fromUtf8(qgetenv("KORVANE_SHOT_DIR")) + "/well_bands.png");
}

TEST_F(BandDrawing, LabelsAreWrittenAtTheItemsMiddleInTheirColour) {
  const std::vector<WellItemBand> bands = WellItemBands({Item(14, 2, kItemNipple), Item(0, 2, kItemPacker)});
  platform::GdiPainter dc(image);
  dc.setMapping(WellMapping(kExtent, image.width(), image.height()));
  QFont font("Arial");
  font.setPixelSize(12);
  dc.selectFont(font);
  dc.setBkOpaque(false);
  // Only the labels are drawn, not the bands, so each pixel that is not white belongs to a text.
  DrawLabels(dc, bands, kTop, kExtent);
  int inBand = 0;
  int outside = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel == QColor(255, 255, 255)) continue;
      // The nipple's middle is 14 + 2 / 2 = 15 m, which is row 50; the limits leave 15 rows on
      // either side for the 12-pixel font.
      if (y < 35 || y >= 65)
        ++outside;
      else if (pixel.red() > 200 && pixel.green() < 100)
        ++inBand;
    }
  }
  EXPECT_GT(inBand, 0) << "\"Nipple\" in red around 15 m";
  EXPECT_EQ(outside, 0) << "the packer above the window has no label";
}

}  // namespace
}  // namespace fathomel

/*
 * Drives a cell grid and its in-place text editor with mouse and key events sent straight to the
 * widgets. GridWindow shows a three-by-three grid above a plain line edit, which gives the focus
 * somewhere else to go. OpenBy selects a cell, clicks it and runs the click timer's handler at
 * once, so most tests need not wait; Type and Key then act on the editor. Settle must run before a
 * test looks at the outcome of closing an editor, because editors are deleted later.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "shared/widgets/CGridCtrl.h"
#include "shared/widgets/CInPlaceEdit.h"

namespace korvane {
namespace {

// A grid like the logger's item list: only the columns in `editable` may be
// edited, with the text cell editor.
class TextGrid : public CGridCtrl {
 public:
  std::vector<int> editable;
  QWidget* EditCell(int row, int column) override { return EditTextCell(row, column); }
  // The row plays no part: a column can be edited in each row or in none.
  bool CanEditCell(int, int column) override {
    return std::find(editable.begin(), editable.end(), column) != editable.end();
  }
};

bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // Asks once more, so a condition met in the last round of events counts even when the time is
  // up. A false result is useful too: it shows that nothing happened within the time.
  return done();
}

struct GridWindow {
  QWidget window;
  TextGrid* grid = new TextGrid;
  QLineEdit* elsewhere = new QLineEdit;
  std::vector<std::pair<int, int>> cancelled;

  explicit GridWindow(std::vector<int> editable = {0, 1, 2}) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(elsewhere);
    grid->editable = std::move(editable);
    grid->SetEditLabels(true);
    grid->setColumnCount(3);
    grid->setRowCount(3);
    grid->setHorizontalHeaderLabels({"Name", "Value", "Unit"});
    // Cell and Mouse dereference a cell's item, so each cell gets one. Its text names its place:
    // r1c2 is row 1, column 2.
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        grid->setItem(row, column, new QTableWidgetItem(QString("r%1c%2").arg(row).arg(column)));
    QObject::connect(grid, &CGridCtrl::labelEditEnded, [this](int row, int column, bool wasCancelled) {
      if (wasCancelled) cancelled.emplace_back(row, column);
    });
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // A widget gains the keyboard focus only while its window is active, so this wait comes before
    // setFocus.
    WaitFor([this] { return window.isActiveWindow(); });
    grid->setFocus();
    grid->setCurrentCell(0, 0);
  }

  QString Cell(int row, int column) const { return grid->item(row, column)->text(); }

  // The open editor (one being deleted is hidden).
  CInPlaceEdit* Editor() const {
    for (CInPlaceEdit* editor : grid->findChildren<CInPlaceEdit*>())
      if (editor->isVisible()) return editor;
    return nullptr;
  }

  void Mouse(QEvent::Type type, int row, int column) {
    const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
    // The event goes to the viewport, in its coordinates, because a scroll area takes its mouse
    // input there. The last button argument is the state after the event, hence no button on
    // release.
    QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &event);
  }
  void Click(int row, int column) {
    Mouse(QEvent::MouseButtonPress, row, column);
    Mouse(QEvent::MouseButtonRelease, row, column);
  }
  // Making the cell current first matters: a click on a row without the focus would just select
  // that row. Returns null when the grid refuses to edit the cell.
  CInPlaceEdit* OpenBy(int row, int column) {
    grid->setCurrentCell(row, column);
    Click(row, column);
    grid->OnClickTimer();
    return Editor();
  }
  static void Key(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
  }
  // A line edit inserts the text an event carries, even for an unknown key. The editor opens with
  // its text selected, so the first character replaces the old content.
  static void Type(QWidget* to, const QString& text) {
    for (QChar c : text) Key(to, Qt::Key_unknown, Qt::NoModifier, QString(c));
  }
  void Settle() {
    QApplication::processEvents();
    // Without a running event loop, processEvents leaves objects marked by deleteLater in place,
    // so their deletion is forced here. Pointers to closed editors are invalid afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST(CGridCtrl, ASingleClickOnTheFocusedRowOpensAnEditorOnlyAfterTheDoubleClickTime) {
  QApplication::setDoubleClickInterval(150);
  GridWindow w;
  QElapsedTimer clock;
  clock.start();
  w.Click(0, 1);
  EXPECT_TRUE(w.grid->ClickPending());
  EXPECT_EQ(w.Editor(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return w.Editor() != nullptr; }));
  // The limit is 10 ms below the interval of 150 to allow for a timer that fires slightly early.
  EXPECT_GE(clock.elapsed(), 140);
  CInPlaceEdit* editor = w.Editor();
  EXPECT_EQ(editor->objectName(), "1065");
  EXPECT_EQ(editor->text(), "r0c1");
  EXPECT_EQ(editor->selectedText(), "r0c1");
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_FALSE(w.grid->ClickPending());
}

TEST(CGridCtrl, ADoubleClickNeverOpensAnEditor) {
  QApplication::setDoubleClickInterval(100);
  GridWindow w;
  w.Click(0, 1);
  // Events sent directly are not combined into a double click by Qt, so the full sequence is
  // spelled out: press, release, double click, release.
  w.Mouse(QEvent::MouseButtonDblClick, 0, 1);
  w.Mouse(QEvent::MouseButtonRelease, 0, 1);
  EXPECT_FALSE(w.grid->ClickPending());
  EXPECT_FALSE(WaitFor([&] { return w.Editor() != nullptr; }, 300));
}

TEST(CGridCtrl, OpensNoEditorOnARefusedCellOrWithoutTheLabelEditingStyle) {
  GridWindow w({1});
  EXPECT_EQ(w.OpenBy(0, 0), nullptr);
  w.grid->SetEditLabels(false);
  EXPECT_EQ(w.OpenBy(0, 1), nullptr);
  w.grid->SetEditLabels(true);
  EXPECT_NE(w.OpenBy(0, 1), nullptr);
}

TEST(CGridCtrl, AClickOnARowWithoutTheFocusOnlyFocusesAndSelectsIt) {
  GridWindow w;
  w.Click(2, 1);
  w.grid->setCurrentCell(0, 0);  // the focus moved away before the timer ran out
  w.grid->OnClickTimer();
  EXPECT_EQ(w.Editor(), nullptr);
  // The clicked row becomes current again, not the row the focus had moved to.
  EXPECT_EQ(w.grid->currentRow(), 2);
  EXPECT_TRUE(w.grid->item(2, 0)->isSelected());
}

TEST(CInPlaceEdit, EnterKeepsTheTextAndEscapeDropsIt) {
  GridWindow w;
  CInPlaceEdit* editor = w.OpenBy(1, 1);
  ASSERT_NE(editor, nullptr);
  GridWindow::Type(editor, "42.5");
  GridWindow::Key(editor, Qt::Key_Return);
  w.Settle();
  EXPECT_EQ(w.Cell(1, 1), "42.5");
  EXPECT_EQ(w.Editor(), nullptr);
  EXPECT_TRUE(w.grid->hasFocus());

  editor = w.OpenBy(1, 1);
  ASSERT_NE(editor, nullptr);
  GridWindow::Type(editor, "99");
  GridWindow::Key(editor, Qt::Key_Escape);
  w.Settle();
  EXPECT_EQ(w.Cell(1, 1), "42.5");
  // The one entry comes from Escape; the edit ended with Enter was not reported as cancelled.
  EXPECT_EQ(w.cancelled, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(w.Editor(), nullptr);
}

TEST(CInPlaceEdit, ClickingElsewhereCommitsAndScrollingCommitsFirst) {
  GridWindow w;
  CInPlaceEdit* editor = w.OpenBy(0, 2);
  GridWindow::Type(editor, "kN");
  w.elsewhere->setFocus();
  w.Settle();
  EXPECT_EQ(w.Cell(0, 2), "kN");

  editor = w.OpenBy(0, 0);
  GridWindow::Type(editor, "Hook");
  w.grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  w.Settle();
  EXPECT_EQ(w.Cell(0, 0), "Hook");
  EXPECT_EQ(w.Editor(), nullptr);
}

TEST(CInPlaceEdit, TabMovesToTheNextEditableCellAndStopsAfterTheLastRow) {
  const struct {
    std::vector<int> editable;
    int row, column;
    Qt::KeyboardModifiers modifiers;
    int toRow, toColumn;  // -1: the editor stays where it is
  } cases[] = {
      {{0, 1, 2}, 0, 0, Qt::NoModifier, 0, 1},    {{0, 1, 2}, 0, 2, Qt::NoModifier, 1, 0},
      {{1, 2}, 0, 2, Qt::NoModifier, 1, 1},       {{0, 1, 2}, 2, 2, Qt::NoModifier, -1, -1},
      {{0, 1, 2}, 1, 1, Qt::ShiftModifier, 1, 0}, {{0, 1, 2}, 1, 0, Qt::ShiftModifier, -1, -1},
  };
  // Tab goes from the last editable column to the first one of the next row: with columns 1 and 2,
  // cell 0,2 leads to 1,1. It stays put at the end of the last row, and Shift+Tab stays in the
  // first column instead of going up a row.
  for (const auto& c : cases) {
    GridWindow w(c.editable);
    CInPlaceEdit* editor = w.OpenBy(c.row, c.column);
    ASSERT_NE(editor, nullptr);
    GridWindow::Type(editor, "x");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    GridWindow::Key(editor, c.modifiers == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers);
    w.Settle();
    CInPlaceEdit* now = w.Editor();
    ASSERT_NE(now, nullptr) << c.row << "," << c.column;
    if (c.toRow < 0) {
      EXPECT_EQ(now, editor);
      continue;
    }
    EXPECT_EQ(now->Row(), c.toRow);
    EXPECT_EQ(now->Column(), c.toColumn);
    EXPECT_TRUE(now->hasFocus());
    EXPECT_EQ(w.Cell(c.row, c.column), "x");  // the old editor committed
  }
}

TEST(CInPlaceEdit, UpDownCtrlHomeAndCtrlEndMoveWithinTheColumn) {
  const struct {
    int row, key;
    Qt::KeyboardModifiers modifiers;
    int toRow;
  } cases[] = {{1, Qt::Key_Up, Qt::NoModifier, 0},        {1, Qt::Key_Down, Qt::NoModifier, 2},
               {0, Qt::Key_Up, Qt::NoModifier, 0},        {2, Qt::Key_Down, Qt::NoModifier, 2},
               {1, Qt::Key_Home, Qt::ControlModifier, 0}, {0, Qt::Key_End, Qt::ControlModifier, 2}};
  // Up in the top row and Down in the bottom row leave an editor open on the same row. Ctrl+End
  // goes from row 0 straight to row 2.
  for (const auto& c : cases) {
    GridWindow w;
    ASSERT_NE(w.OpenBy(c.row, 1), nullptr);
    GridWindow::Key(w.Editor(), c.key, c.modifiers);
    w.Settle();
    ASSERT_NE(w.Editor(), nullptr);
    EXPECT_EQ(w.Editor()->Row(), c.toRow);
    EXPECT_EQ(w.Editor()->Column(), 1);
  }
}

TEST(CInPlaceEdit, TypingBeyondTheCellWidensTheEditorUpToTheListsRightEdge) {
  GridWindow w;
  w.grid->setColumnWidth(0, 40);
  CInPlaceEdit* editor = w.OpenBy(0, 0);
  const int before = editor->width();
  GridWindow::Type(editor, "a much longer text than the cell");
  EXPECT_GT(editor->width(), before);
  GridWindow::Type(editor, QString(200, 'w'));
  // QRect::right() is the last pixel inside, one less than left plus width, hence the added 1.
  EXPECT_EQ(editor->geometry().right() + 1, w.grid->viewport()->width());
}

TEST(CGridCtrl, TheEndLabelEditNoticeStoresItsTextAndACancelledOneNothing) {
  GridWindow w;
  w.grid->OnEndLabelEdit(2, 1, QString("1250"));
  EXPECT_EQ(w.Cell(2, 1), "1250");
  // An empty optional stands for a cancelled edit, so the cell keeps 1250.
  w.grid->OnEndLabelEdit(2, 1, std::nullopt);
  EXPECT_EQ(w.Cell(2, 1), "1250");
  w.grid->OnEndLabelEdit(7, 1, QString("out of range"));  // ignored, no crash
}

TEST(CGridCtrl, GetCellRectScrollsAPartlyHiddenColumnIntoViewAndRefusesNarrowOnes) {
  GridWindow w;
  for (int column = 0; column < 3; ++column) w.grid->setColumnWidth(column, 300);
  QRect rect;
  // Columns of 300 put column 2 at 600 in a window 400 wide, out of view until this call scrolls.
  // The positions below are therefore read after it.
  ASSERT_TRUE(w.grid->GetCellRect(1, 2, rect));
  EXPECT_GT(w.grid->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(rect.left(), w.grid->columnViewportPosition(2) + 4);
  EXPECT_LE(rect.right(), w.grid->viewport()->width());
  EXPECT_EQ(rect.top(), w.grid->rowViewportPosition(1));
  // The rectangle starts 4 pixels into the cell, so a column 4 wide leaves it no width.
  w.grid->setColumnWidth(1, 4);
  EXPECT_FALSE(w.grid->GetCellRect(1, 1, rect));
  EXPECT_FALSE(w.grid->GetCellRect(1, 3, rect));
  EXPECT_FALSE(w.grid->GetCellRect(5, 0, rect));
}

}  // namespace
}  // namespace korvane

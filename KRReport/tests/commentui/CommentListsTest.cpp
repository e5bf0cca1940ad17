// The two comment lists driven with the mouse and the keyboard as the
// operator works them: column widths, click-to-edit, double-click editing,
// the Delete key, drag reordering and dragging out of the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "KRReport/tests/commentui/CommentTestSupport.h"
#include "KRReport/ui/dialogs/CCommentsListCtrl.h"
#include "KRReport/ui/dialogs/CCustomizeCommentsListCtrl.h"
#include "shared/widgets/CInPlaceEdit.h"

namespace krreport {
namespace {

using test::WaitFor;

// A list in a window beside a button (something to drop on that is no list).
template <class List>
struct ListWindow {
  QWidget window;
  List* list = new List;
  QPushButton* elsewhere = new QPushButton(QStringLiteral("Elsewhere"));
  int changes = 0;

  explicit ListWindow(std::initializer_list<std::pair<const char16_t*, const char16_t*>> comments) {
    QApplication::setDoubleClickInterval(150);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(elsewhere);
    list->setFixedSize(480, 200);
    list->setObjectName(QStringLiteral("1106"));
    for (const auto& [label, text] : comments) list->Comments().Add(label, text);
    list->FillFromComments();
    QObject::connect(list, &CCommentsListBase::commentsChanged, [this] { ++changes; });
    window.show();
    window.activateWindow();
    WaitFor([this] { return window.isActiveWindow(); });
    list->setFocus();
  }

  QWidget* Viewport() const { return list->viewport(); }
  QPoint At(int row, int column) const { return list->visualItemRect(list->item(row, column)).center(); }
  QString Cell(int row, int column) const { return list->item(row, column)->text(); }
  QString Label(int i) const { return QString::fromStdU16String(list->Comments().GetAt(i)->m_strLabel); }
  QString Text(int i) const { return QString::fromStdU16String(list->Comments().GetAt(i)->m_strText); }
  QStringList Labels() const {
    QStringList labels;
    for (int i = 0; i < list->Comments().GetCount(); ++i) {
      labels << Label(i);
      EXPECT_EQ(Cell(i, 1), Label(i)) << "row " << i << " out of step";
    }
    return labels;
  }

  korvane::CInPlaceEdit* Editor() const {
    for (auto* editor : list->template findChildren<korvane::CInPlaceEdit*>())
      if (editor->isVisible()) return editor;
    return nullptr;
  }
  void Click(int row, int column) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(row, column)); }
  // A click on a row, then one on its cell once the double-click time has passed.
  korvane::CInPlaceEdit* ClickToEdit(int row, int column) {
    Click(row, column);
    WaitFor([this] { return !list->ClickPending(); });
    Click(row, column);
    WaitFor([this] { return Editor() != nullptr || !list->ClickPending(); });
    return Editor();
  }
  void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Presses on a row, moves in steps and lets go at `to` (viewport coordinates).
  void Drag(int row, const QPoint& to) {
    const QPoint from = At(row, 1);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(Viewport(), from + (to - from) * step / 4);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
    Settle();
  }
  QPoint BelowLastRow() const {
    const QRect last = list->visualItemRect(list->item(list->rowCount() - 1, 1));
    return QPoint(last.center().x(), last.bottom() + 20);
  }
};

TEST(CommentLists, ColumnsShareTheListsWidth) {
  ListWindow<CCommentsListCtrl> comments({});
  ListWindow<CCustomizeCommentsListCtrl> entries({});
  for (korvane::CGridCtrl* list :
       {static_cast<korvane::CGridCtrl*>(comments.list), static_cast<korvane::CGridCtrl*>(entries.list)}) {
    const int width = list->viewport()->width();
    ASSERT_GT(width, 400);
    EXPECT_EQ(list->columnWidth(0), width / 24);
    EXPECT_EQ(list->columnWidth(1), width / 5);
    EXPECT_EQ(list->columnWidth(2), width - width / 5 - width / 24);
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Label");
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), "Comment");
  }
}

// A first click on a row only selects it; a click on the focused row opens
// the edit box (id 101) on its text once the double-click time has passed.
// Enter keeps the text (a change of letter case too), Escape drops it.
TEST(CommentLists, AClickOnTheFocusedRowEditsTheTextOfItsComment) {
  ListWindow<CCommentsListCtrl> w({{u"Date:", u"today"}, {u"Well:", u"abc"}});
  w.Click(1, 2);
  EXPECT_TRUE(WaitFor([&] { return !w.list->ClickPending(); }));
  EXPECT_EQ(w.Editor(), nullptr);
  EXPECT_EQ(w.list->currentRow(), 1);
  EXPECT_TRUE(w.list->item(1, 2)->isSelected());

  korvane::CInPlaceEdit* editor = w.ClickToEdit(1, 2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName(), "101");
  EXPECT_EQ(editor->selectedText(), "abc");
  QTest::keyClicks(editor, "ABC");
  QTest::keyClick(editor, Qt::Key_Return);
  w.Settle();
  EXPECT_EQ(w.Cell(1, 2), "ABC");
  EXPECT_EQ(w.Text(1), "ABC");
  EXPECT_EQ(w.changes, 1);

  editor = w.ClickToEdit(1, 2);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "dropped");
  QTest::keyClick(editor, Qt::Key_Escape);
  w.Settle();
  EXPECT_EQ(w.Cell(1, 2), "ABC");
  EXPECT_EQ(w.Text(1), "ABC");

  // Moving the focus elsewhere commits.
  editor = w.ClickToEdit(0, 2);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "Dec 17");
  w.elsewhere->setFocus();
  w.Settle();
  EXPECT_EQ(w.Text(0), "Dec 17");
}

// The label of a graph comment is edited by double click only; Tab and
// Shift+Tab never leave the text's edit box for another cell.
TEST(CommentLists, TheGraphCommentsLabelIsEditedByDoubleClick) {
  ListWindow<CCommentsListCtrl> w({{u"Date:", u"today"}, {u"Well:", u"7"}});
  EXPECT_EQ(w.ClickToEdit(1, 1), nullptr);  // a click on the label opens nothing

  QTest::mouseDClick(w.Viewport(), Qt::LeftButton, {}, w.At(1, 1));
  ASSERT_TRUE(WaitFor([&] { return w.Editor() != nullptr; }));
  korvane::CInPlaceEdit* editor = w.Editor();
  EXPECT_EQ(editor->Column(), 1);
  QTest::keyClicks(editor, "Lease:");
  QTest::keyClick(editor, Qt::Key_Return);
  w.Settle();
  EXPECT_EQ(w.Label(1), "Lease:");
  EXPECT_FALSE(w.list->ClickPending());

  editor = w.ClickToEdit(1, 2);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(editor, Qt::Key_Tab);
  w.Settle();
  EXPECT_EQ(w.Editor(), editor);
  EXPECT_EQ(editor->Column(), 2);
  QTest::keyClick(editor, Qt::Key_Escape);
  w.Settle();

  // Below the last row a double click adds nothing here.
  QTest::mouseDClick(w.Viewport(), Qt::LeftButton, {}, w.BelowLastRow());
  w.Settle();
  EXPECT_EQ(w.list->Comments().GetCount(), 2);
}

// Holding Delete deletes one row (and its comment); the next press deletes the next.
TEST(CommentLists, HoldingDeleteDeletesOneRow) {
  ListWindow<CCommentsListCtrl> w({{u"A", u""}, {u"B", u""}, {u"C", u""}, {u"D", u""}});
  w.Click(1, 1);
  WaitFor([&] { return !w.list->ClickPending(); });
  QTest::keyPress(w.list, Qt::Key_Delete);
  for (int i = 0; i < 3; ++i) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w.list, &repeat);
  }
  EXPECT_EQ(w.Labels(), QStringList({"A", "C", "D"}));
  EXPECT_EQ(w.list->GetCurItem(), 1);
  QTest::keyRelease(w.list, Qt::Key_Delete);
  QTest::keyClick(w.list, Qt::Key_Delete);
  EXPECT_EQ(w.Labels(), QStringList({"A", "D"}));
  w.list->SetCurCell(1, -1);
  QTest::keyClick(w.list, Qt::Key_Delete);  // the last row: the one before becomes current
  EXPECT_EQ(w.Labels(), QStringList({"A"}));
  EXPECT_EQ(w.list->GetCurItem(), 0);
  EXPECT_EQ(w.list->currentRow(), 0);
}

// In the job-summary list a row dropped on another row goes in front of it
// (on the next row: the two swap); below the last row it goes to the end.
TEST(CommentLists, DraggingAJobSummaryRowReordersTheEntries) {
  ListWindow<CCustomizeCommentsListCtrl> w({{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}, {u"D", u"4"}});
  w.Drag(0, w.At(2, 2));
  EXPECT_EQ(w.Labels(), QStringList({"B", "A", "C", "D"}));
  EXPECT_EQ(w.Text(1), "1");
  EXPECT_EQ(w.list->currentRow(), 1);
  EXPECT_FALSE(w.list->IsDragging());
  EXPECT_EQ(w.list->DropHilited(), -1);

  w.Drag(1, w.At(2, 1));
  EXPECT_EQ(w.Labels(), QStringList({"B", "C", "A", "D"}));
  w.Drag(3, w.At(0, 1));
  EXPECT_EQ(w.Labels(), QStringList({"D", "B", "C", "A"}));
  w.Drag(0, w.BelowLastRow());
  EXPECT_EQ(w.Labels(), QStringList({"B", "C", "A", "D"}));
  w.Drag(3, w.BelowLastRow());  // the last row below the last row stays
  EXPECT_EQ(w.Labels(), QStringList({"B", "C", "A", "D"}));
}

// A job-summary row dropped on anything that is no list is deleted with its
// entry; graph comments cannot be dragged at all.
TEST(CommentLists, ARowDraggedOutOfTheJobSummaryIsDeleted) {
  ListWindow<CCustomizeCommentsListCtrl> w({{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}});
  const QPoint button = w.Viewport()->mapFromGlobal(w.elsewhere->mapToGlobal(w.elsewhere->rect().center()));
  w.Drag(1, button);
  EXPECT_EQ(w.Labels(), QStringList({"A", "C"}));
  EXPECT_FALSE(w.list->IsDragging());

  ListWindow<CCommentsListCtrl> fixed({{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}});
  fixed.Drag(0,
             fixed.Viewport()->mapFromGlobal(fixed.elsewhere->mapToGlobal(fixed.elsewhere->rect().center())));
  fixed.Drag(0, fixed.At(2, 1));
  EXPECT_EQ(fixed.Labels(), QStringList({"A", "B", "C"}));
  EXPECT_FALSE(fixed.list->IsDragging());
}

// Below the last row a double click adds an entry; label and text edit by click.
TEST(CommentLists, TheJobSummaryListAddsAnEntryOnADoubleClickBelowItsRows) {
  ListWindow<CCustomizeCommentsListCtrl> w({{u"Company:", u"Vessikon"}});
  QTest::mouseDClick(w.Viewport(), Qt::LeftButton, {}, w.BelowLastRow());
  w.Settle();
  ASSERT_EQ(w.list->Comments().GetCount(), 2);
  EXPECT_EQ(w.Label(1), "<Insert Label Here>");
  EXPECT_EQ(w.Text(1), "");
  EXPECT_EQ(w.list->currentRow(), 1);

  korvane::CInPlaceEdit* editor = w.ClickToEdit(1, 1);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "Rig:");
  QTest::keyClick(editor, Qt::Key_Tab);  // on to the text of the same row
  w.Settle();
  editor = w.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Column(), 2);
  QTest::keyClicks(editor, "R-12");
  QTest::keyClick(editor, Qt::Key_Tab);  // the last column: nothing
  w.Settle();
  EXPECT_EQ(w.Editor(), editor);
  QTest::keyClick(editor, Qt::Key_Return);
  w.Settle();
  EXPECT_EQ(w.Label(1), "Rig:");
  EXPECT_EQ(w.Text(1), "R-12");
}

// The context menu: Delete only over a row; Sort by the column clicked.
TEST(CommentLists, TheContextMenuDeletesInsertsAndSorts) {
  ListWindow<CCommentsListCtrl> w({{u"Date:", u"today"}, {u"b", u"Y"}, {u"C", u"x"}, {u"a", u"z"}});
  std::unique_ptr<QMenu> menu(w.list->MakeContextMenu(w.BelowLastRow()));
  EXPECT_EQ(menu->title(), "Graph Comments");
  EXPECT_FALSE(menu->findChild<QAction*>("32804")->isEnabled());
  menu.reset(w.list->MakeContextMenu(w.At(1, 2)));
  EXPECT_TRUE(menu->findChild<QAction*>("32804")->isEnabled());
  EXPECT_EQ(menu->findChild<QAction*>("32805")->statusTip(), "Insert comment at cursor position.");
  menu->findChild<QAction*>("32806")->trigger();  // by text, the first entry staying first
  EXPECT_EQ(w.Labels(), QStringList({"Date:", "C", "b", "a"}));
  menu.reset(w.list->MakeContextMenu(w.At(2, 1)));
  menu->findChild<QAction*>("32806")->trigger();  // by label
  EXPECT_EQ(w.Labels(), QStringList({"Date:", "a", "b", "C"}));
  menu.reset(w.list->MakeContextMenu(w.At(1, 1)));
  menu->findChild<QAction*>("32805")->trigger();
  EXPECT_EQ(w.Text(1), "<Insert your Description here>");
  menu.reset(w.list->MakeContextMenu(w.At(1, 1)));
  menu->findChild<QAction*>("32804")->trigger();
  EXPECT_EQ(w.Labels(), QStringList({"Date:", "a", "b", "C"}));
}

}  // namespace
}  // namespace krreport

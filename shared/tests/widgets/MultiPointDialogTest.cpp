/*
 * Drives the multi-point calibration dialog through its child widgets, found by object name, and
 * checks what reaches the table, the point list and the load cell. MultiPointRun builds the cell
 * first and the dialog on top of it, then stands in for the user in the nested point dialog. Edits
 * stay in the dialog until accept, which sorts them and writes them to the cell; reject drops
 * them. Keeping points in order of voltage is the rule behind several of the cases.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/messagebox/Prompter.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/calibration/PointTable.h"
#include "shared/widgets/CInPlaceEdit.h"
#include "shared/widgets/CMultiPoingDlg.h"
#include "shared/widgets/CMultiPointCtrl.h"
#include "shared/widgets/CPointDlg.h"

namespace korvane {
namespace {

// Takes out the voltages in stored order, so one expectation checks both the order and the number
// of points.
std::vector<double> Voltages(const std::vector<MULTIPOINTS_T>& points) {
  std::vector<double> voltages;
  for (const auto& p : points) voltages.push_back(p.dVoltage);
  return voltages;
}

TEST(PointTable, ANewPointGoesAfterEveryPointOfEqualOrSmallerVoltage) {
  const struct {
    double voltage;
    std::size_t at;
  } cases[] = {{2.0, 1}, {3.0, 2}, {0.5, 0}, {4.0, 2}, {1.0, 1}};
  // The table is built anew for each case because the insert changes it. With voltages 1.0 and 3.0
  // present, a new 3.0 lands at index 2, behind its equal, and 0.5 lands at index 0.
  for (const auto& c : cases) {
    std::vector<MULTIPOINTS_T> points{{0, 1.0, 0, "a"}, {100, 3.0, 100, "b"}};
    InsertPointByVoltage(points, {7, c.voltage, 7, "new"});
    EXPECT_EQ(points[c.at].strComment, "new") << c.voltage;
  }
}

// The cell is declared before the dialog, so it is built first and destroyed last; accept writes
// into it.
struct MultiPointRun {
  OLoadCell cell;
  std::unique_ptr<CMultiPoingDlg> dialog;
  MultiPointRun(std::vector<MULTIPOINTS_T> points, const QString& unit = "kN") {
    cell.m_aryPoints = std::move(points);
    dialog = std::make_unique<CMultiPoingDlg>(cell, unit);
  }
  QString Cell(int row, int column) const { return dialog->List()->item(row, column)->text(); }
  void AddPoint(double tension, double voltage, const char* comment = "") {
    // Replaces the step that would show the point dialog and wait for a user. The lambda fills
    // tension (1241), voltage (1242) and comment (1243), then returns the dialog's result. It
    // copies the numbers because the hook stays stored after AddPoint returns.
    dialog->m_runPointDialog = [=](CPointDlg& point) {
      point.findChild<QLineEdit*>("1241")->setText(QString::number(tension));
      point.findChild<QLineEdit*>("1242")->setText(QString::number(voltage));
      point.findChild<QLineEdit*>("1243")->setText(comment);
      point.accept();
      return point.result();
    };
    // The click goes through the dialog's own button handling, which calls the hook set above.
    dialog->findChild<QPushButton*>("1005")->click();
  }
};

const std::vector<MULTIPOINTS_T> kThreePoints{{0, 1.0, 0, ""}, {50, 2.0, 50, ""}, {100, 3.0, 100, ""}};

TEST(CMultiPoingDlg, ShowsTheUnitInTheHeadingAndEveryPointAsPercentF) {
  MultiPointRun run(kThreePoints, "daN");
  CMultiPointCtrl* list = run.dialog->List();
  EXPECT_EQ(run.dialog->windowTitle(), "Multi Points");
  EXPECT_EQ(list->objectName(), "1098");
  EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Tension ( daN )");
  EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Voltage ( V )");
  EXPECT_EQ(list->columnWidth(0), 120);
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(run.Cell(1, 0), "50.000000");
  EXPECT_EQ(run.Cell(2, 1), "3.000000");
  EXPECT_TRUE(list->CanEditCell(0, 0));
  EXPECT_TRUE(list->CanEditCell(0, 1));
  // Only the tension and voltage columns can be edited; column 2 refuses.
  EXPECT_FALSE(list->CanEditCell(0, 2));
  auto* editor = dynamic_cast<CInPlaceEdit*>(list->EditCell(0, 1));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName(), "1117");
}

TEST(CMultiPoingDlg, AddPointSortsByVoltageAndItsCommentLastsUntilTheNextRebuild) {
  MultiPointRun run({{0, 1.0, 0, ""}, {100, 3.0, 100, ""}});
  run.AddPoint(40, 2.0, "mid");
  EXPECT_EQ(Voltages(run.dialog->Points()), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(run.dialog->Points()[1].strComment, "mid");
  EXPECT_EQ(run.dialog->Points()[1].dEnteredTension, 40);
  // The voltage equals that of the last point, so the new point goes behind it to index 3. This
  // second add also rebuilds the points, which drops the comment "mid".
  run.AddPoint(120, 3.0);
  EXPECT_EQ(Voltages(run.dialog->Points()), (std::vector<double>{1.0, 2.0, 3.0, 3.0}));
  EXPECT_EQ(run.dialog->Points()[3].dTension, 120);
  EXPECT_EQ(run.dialog->Points()[1].strComment, "");  // rebuilt from the list
}

TEST(CMultiPoingDlg, APointDialogWithTextThatIsNoNumberStaysOpen) {
  platform::ScopedRecordingPrompter prompter;
  CPointDlg point;
  EXPECT_EQ(point.windowTitle(), "Add New Point");
  point.findChild<QLineEdit*>("1242")->setText("abc");
  point.accept();
  // Rejected is also the result a fresh QDialog starts with, so this shows that accept stopped
  // before closing the dialog.
  EXPECT_EQ(point.result(), QDialog::Rejected);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please enter a number."});
}

// Each condition is tried alone: two rows with one selected, then three rows with none selected.
// The last part meets both, and the middle point goes.
TEST(CMultiPoingDlg, DelPointNeedsMoreThanTwoRowsAndASelectedRow) {
  MultiPointRun two({{0, 1.0, 0, ""}, {100, 3.0, 100, ""}});
  two.dialog->List()->selectRow(0);
  two.dialog->OnDelPoint();
  EXPECT_EQ(two.dialog->List()->rowCount(), 2);

  MultiPointRun three(kThreePoints);
  three.dialog->List()->clearSelection();
  three.dialog->OnDelPoint();
  EXPECT_EQ(three.dialog->List()->rowCount(), 3);
  three.dialog->List()->selectRow(1);
  three.dialog->OnDelPoint();
  EXPECT_EQ(Voltages(three.dialog->Points()), (std::vector<double>{1.0, 3.0}));
  EXPECT_EQ(three.dialog->List()->rowCount(), 2);
}

TEST(CMultiPoingDlg, OkSortsAnEditedRowAndTakesZeroAndFullScaleFromTheEnds) {
  MultiPointRun run(kThreePoints);
  // Row 0 becomes 5 V and the text in row 2 reads as a tension of 0. Sorted by voltage, the rows
  // are 2 V with 50, 3 V with 0 and 5 V with 0, so zero comes from the 2 V row and full scale from
  // the 5 V row.
  run.dialog->List()->OnEndLabelEdit(0, 1, QString("5"));
  run.dialog->List()->OnEndLabelEdit(2, 0, QString("not a number"));
  run.dialog->accept();
  EXPECT_EQ(Voltages(run.cell.m_aryPoints), (std::vector<double>{2.0, 3.0, 5.0}));
  EXPECT_EQ(run.cell.m_aryPoints[1].dTension, 0.0);
  EXPECT_EQ(run.cell.m_settings.dZeroVoltage, 2.0);
  EXPECT_EQ(run.cell.m_settings.dFullScaleVoltage, 5.0);
  EXPECT_EQ(run.cell.m_settings.dFullScaleTension, 0.0);
}

TEST(CMultiPoingDlg, CancelLeavesTheTransducerUnchanged) {
  MultiPointRun run(kThreePoints);
  run.AddPoint(10, 0.5);
  run.dialog->reject();
  // The added point lived only in the dialog, so the cell still equals the constant its points
  // were copied from.
  EXPECT_EQ(run.cell.m_aryPoints, kThreePoints);
}

TEST(DialogButtons, SpaceNeverPressesAButton) {
  MultiPointRun run(kThreePoints);
  auto* del = run.dialog->findChild<QPushButton*>("1240");
  int clicks = 0;
  QObject::connect(del, &QPushButton::clicked, [&] { ++clicks; });
  // A Qt button normally goes down on the Space press and clicks on the release, so both events
  // are sent.
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(del, &key);
  }
  EXPECT_EQ(clicks, 0);
  // Shows that the button and the counter do work, so the zero above comes from the key being
  // ignored.
  del->click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace korvane

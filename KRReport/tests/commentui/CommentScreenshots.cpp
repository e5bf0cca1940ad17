// Pictures of the comment dialogs over a drawn graph, for looking at them:
// written only when KORVANE_COMMENT_SHOTS names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>

#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/tests/graphdraw/SyntheticRecording.h"
#include "KRReport/ui/dialogs/CCommentsListCtrl.h"
#include "KRReport/ui/dialogs/CCustomizeCommentsListCtrl.h"
#include "KRReport/ui/dialogs/CDlgCompanyComments.h"
#include "KRReport/ui/dialogs/CDlgCustomizeGraphComments.h"
#include "KRReport/ui/dialogs/CDlgGraphComments.h"
#include "shared/widgets/CInPlaceEdit.h"

namespace krreport {
namespace {

// Draws a graph page as an image, pastes a grabbed dialog over its centre and saves the result as
// a PNG in the folder that KORVANE_COMMENT_SHOTS names. The one test builds a synthetic recording
// and a four-trace graph, fills three dialogs in turn, shows each and hands it to Shoot. The
// graph's texts go to the first dialog, while the other two share one summary list. The folder
// variable has to be checked before Shoot runs, because Shoot builds the file path from it.
void Shoot(QWidget& dialog, const CGraph& graph, const char* name) {
  QImage page = test::DrawnPage(const_cast<CGraph&>(graph), 1100, 800, 96);
  const QPixmap picture = dialog.grab();
  QPainter painter(&page);
  painter.drawPixmap((page.width() - picture.width()) / 2, (page.height() - picture.height()) / 2, picture);
  // The painter must let go of the image before the image is saved.
  painter.end();
  // ASSERT_TRUE returns from Shoot only: a failed save marks the test as failed, but the remaining
  // dialogs are still drawn.
  ASSERT_TRUE(page.save(QString::fromLocal8Bit(std::getenv("KORVANE_COMMENT_SHOTS")) + "/" + name));
}

TEST(CommentScreenshots, EachDialogOverAGraph) {
  if (std::getenv("KORVANE_COMMENT_SHOTS") == nullptr) GTEST_SKIP() << "KORVANE_COMMENT_SHOTS not set";
  std::unique_ptr<CReportData> data = test::SyntheticRecording(600, CGraph::kTicksPerSecond);
  std::unique_ptr<CGraph> graph = test::FourTraceGraph(*data);

  CDlgCompanyComments company;
  company.m_strTitle = QString::fromStdU16String(graph->m_strTitle);
  company.m_strRemarks = QString::fromStdU16String(graph->m_strRemark);
  company.SetDetails(graph->m_aryDetails);
  company.SetDate(data->m_ftFirst);
  company.show();
  Shoot(company, *graph, "graph-comments.png");

  CDlgGraphComments comments;
  CGraphCommentsCollect summary;
  for (const char16_t* label : {u"Date:", u"Company:", u"Lease:", u"Well:"}) summary.Add(label, u"");
  // Rows are counted from 0, so this fills the value beside "Company:".
  summary.GetAt(1)->m_strText = u"Korvane Services";
  comments.SetComments(summary);
  comments.SetDate(data->m_ftFirst);
  comments.m_strTitle = "Well 7 logging run";
  comments.m_strAdditional = "Synthetic recording";
  comments.show();
  CCommentsListCtrl& list = comments.List();
  list.setCurrentCell(2, 2);
  list.SetCurCell(2, 2);
  // The click goes to the viewport because visualItemRect answers in viewport coordinates.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2, 2)).center());
  // Calling the timer's handler directly opens the editor without waiting for the timer; if there
  // is no editor, the picture is taken without the typed text.
  list.OnClickTimer();
  if (auto* editor = list.findChild<korvane::CInPlaceEdit*>()) QTest::keyClicks(editor, "Lease 12-B");
  Shoot(comments, *graph, "graph-title-comments.png");

  std::string defaultPath;
  CGraphCommentsCollect defaultTemplate;
  CDlgCustomizeGraphComments customize(defaultPath, defaultTemplate, "C:\\Korvane Data\\Frac job.krc");
  customize.SetComments(summary);
  customize.show();
  customize.List().setCurrentCell(1, 1);
  Shoot(customize, *graph, "edit-job-summary-template.png");
}

}  // namespace
}  // namespace krreport

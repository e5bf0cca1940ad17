// Tab walks each graph dialog in the order its controls are laid out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QStringList>
#include <functional>
#include <memory>

#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/ui/AxisDialogExchange.h"
#include "KRReport/ui/dialogs/CAxisPage.h"
#include "KRReport/ui/dialogs/CDlgAddScale.h"
#include "KRReport/ui/dialogs/CDlgCompanyComments.h"
#include "KRReport/ui/dialogs/CDlgGraphComments.h"
#include "KRReport/ui/dialogs/CGraphPropertiesDlg.h"

namespace krreport {
namespace {

// A dialog made and shown, and the part of it whose order is checked.
struct Opened {
  // Owns the dialog; area points at it or at a widget inside it, so it must not be used once the
  // dialog is gone.
  std::unique_ptr<QDialog> dialog;
  QWidget* area = nullptr;
};

struct TabCase {
  const char* name;
  std::function<Opened(CGraph&)> open;
  QStringList reading;  // the controls' ids as they are laid out, row by row
};

// The raw pointer is taken before the move, because the unique_ptr is null afterwards.
Opened Whole(std::unique_ptr<QDialog> dialog) {
  QWidget* area = dialog.get();
  return {std::move(dialog), area};
}

const TabCase kCases[] = {
    {"Y-axis page",
     [](CGraph& graph) {
       auto dialog = std::make_unique<CGraphPropertiesDlg>();
       // The graph and the active tab are set and the fields filled before OnInitDialog runs.
       dialog->m_pGraph = &graph;
       dialog->m_nActiveTab = 1;
       FillAxisDialog(*dialog, graph);
       dialog->OnInitDialog();
       // Fetched before the return, as the braces are evaluated left to right and dialog would
       // already be empty when page was read.
       QWidget* page = dialog->YPage(0);
       return Opened{std::move(dialog), page};
     },
     {"1008", "1197", "1169", "1009", "1196", "1168", "1024", "1201", "1160", "1199", "1241",
      "1206", "1209", "1001", "1007", "1011", "1005", "1002", "1013", "1012", "1010", "1207"}},
    {"Vertical Scale(s)",
     [](CGraph& graph) {
       return Whole(std::make_unique<CDlgAddScale>(graph, CGraph::kLeftOuter, true, [] {}));
     },
     {"1002", "1001", "1206", "1007", "1005", "1160", "1203", "1264", "1207", "1269", "1263", "1265", "1199",
      "1024"}},
    {"Graph Comments",
     [](CGraph&) { return Whole(std::make_unique<CDlgCompanyComments>()); },
     {"1079", "1086", "1085", "1084", "1083", "1082", "1081", "1283", "1080", "1087"}},
    {"Graph Title & Comments",
     [](CGraph&) { return Whole(std::make_unique<CDlgGraphComments>()); },
     {"1029", "1107", "1028", "1", "2", "1108", "4", "1109", "1110", "1114", "1111"}},
};

// The checked control that holds `widget` (itself or the control it is part of).
QString ControlOf(QWidget* widget, const TabCase& row, const QWidget* area) {
  // Focus may rest on an inner part of a control, so the search climbs the parents until one has a
  // listed id. The isAncestorOf test drops a widget outside the area that happens to carry the
  // same id; then the result is empty.
  for (QWidget* at = widget; at != nullptr && at != area; at = at->parentWidget())
    if (row.reading.contains(at->objectName()) && area->isAncestorOf(at)) return at->objectName();
  return {};
}

void PressTab() {
  QWidget* focus = QApplication::focusWidget();
  // A failed ASSERT leaves this helper alone, not the test that called it; ControlOf accepts the
  // null focus and returns an empty id.
  ASSERT_NE(focus, nullptr);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(focus, &tab);
}

TEST(TabOrder, TabFollowsTheLayoutOfEachDialog) {
  auto data = test::SyntheticRecording(600, CGraph::kTicksPerSecond);
  for (const TabCase& row : kCases) {
    auto graph = test::FourTraceGraph(*data);
    Opened opened = row.open(*graph);
    QDialog& dialog = *opened.dialog;
    dialog.show();
    // Keyboard focus belongs to the active window, and PressTab needs a focus widget to send its
    // key to.
    QApplication::setActiveWindow(&dialog);
    // Tab passes over what is hidden or disabled.
    QStringList expected;
    for (const QString& id : row.reading) {
      auto* control = opened.area->findChild<QWidget*>(id);
      ASSERT_NE(control, nullptr) << row.name << " " << id.toStdString();
      if (control->isVisible() && control->isEnabled()) expected << id;
    }
    opened.area->findChild<QWidget*>(expected.front())->setFocus(Qt::TabFocusReason);
    // Once round the dialog, noting each checked control reached.
    QStringList walked{expected.front()};
    // Reaching the first control again ends the walk. The bound stops a focus chain that does not
    // come back: the 22 ids of the Y-axis page allow 4 * 22 + 40 = 128 presses, which leaves room
    // for controls with several tab stops and for those not listed.
    for (int press = 0; press < 4 * row.reading.size() + 40; ++press) {
      PressTab();
      const QString id = ControlOf(QApplication::focusWidget(), row, opened.area);
      if (id == expected.front()) break;
      // Several stops inside one control count once, and stops on unlisted widgets are passed
      // over.
      if (!id.isEmpty() && id != walked.back()) walked << id;
    }
    EXPECT_EQ(walked.join(u' ').toStdString(), expected.join(u' ').toStdString()) << row.name;
  }
}

}  // namespace
}  // namespace krreport

// "Select Tool" lists the serial numbers in order and gives the selected one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "Fathomel/ui/CSelectSerialNumberDlg.h"

namespace fathomel {
namespace {

TEST(SelectSerialNumberDlg, ListsTheSerialsAndGivesTheSelectedOne) {
  CSelectSerialNumberDlg dialog({"CX1", "CX2"});
  EXPECT_EQ(dialog.windowTitle(), "Select Tool");
  ASSERT_EQ(dialog.List()->count(), 2);
  EXPECT_EQ(dialog.List()->item(0)->text(), "CX1");
  EXPECT_EQ(dialog.List()->item(1)->text(), "CX2");
  // Nothing is preselected, so OK without a click yields an empty string, which CMatTool::Open
  // declines.
  EXPECT_EQ(dialog.GetSelected(), "");
  dialog.List()->setCurrentRow(1);
  EXPECT_EQ(dialog.GetSelected(), "CX2");
}

TEST(SelectSerialNumberDlg, OkGivesTheSelectionAndCancelNothing) {
  for (const bool ok : {true, false}) {
    // Choose blocks in its own event loop, so the answer must be queued first; the timer fires
    // once the dialog is up and modal.
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QListWidget*>()->setCurrentRow(0);
      ok ? dialog->accept() : dialog->reject();
    });
    // The serials are not in sorted order: row 0 giving "CX9" shows that the list keeps the order
    // it was given.
    const std::optional<std::string> chosen = CSelectSerialNumberDlg::Choose({"CX9", "CX8"});
    EXPECT_EQ(chosen, ok ? std::optional<std::string>("CX9") : std::nullopt);
  }
}

}  // namespace
}  // namespace fathomel

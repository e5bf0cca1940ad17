// Pictures of the graph window's dialogs over a drawn graph in the program's
// frame, for looking at them: written only when KORVANE_DIALOG_SHOTS names a
// folder. Each dialog opens through the command that opens it for the
// operator (the time and scale dialogs as the view's clicks build them).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPainter>
#include <cstdlib>
#include <string>
#include <utility>

#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/view/ViewFixtures.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/dialogs/CDlgAddScale.h"
#include "KRReport/ui/dialogs/CDlgTimeScale.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/CommandActions.h"

namespace krreport {
namespace {

// One capture routine serves two paths: the frame calls it as its dialog runner when a command
// opens a dialog, and the test calls it directly for the two dialogs it builds itself. Both paths
// share the file name, which has to be set before each dialog is run.
TEST(ViewDialogShots, EachDialogOverTheGraphWindow) {
  const char* folder = std::getenv("KORVANE_DIALOG_SHOTS");
  if (folder == nullptr) GTEST_SKIP() << "KORVANE_DIALOG_SHOTS not set";
  auto prompter = std::make_shared<platform::RecordingPrompter>();
  platform::setPrompter(prompter);
  CKRReportApp app;
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_NE(app.OpenDocumentFile(platform::storedPath(test::WavyRecording(600))), nullptr);
  QWidget& frame = *app.MainFrame();
  frame.resize(1280, 860);
  frame.show();
  auto* view = dynamic_cast<CKRReportView*>(app.MainFrame()->GetActiveView());
  ASSERT_NE(view, nullptr);

  std::string name;
  // Shows the dialog without a modal loop, since exec() would wait for someone to close it.
  auto shoot = [&](QDialog& dialog) {
    dialog.show();
    QCoreApplication::processEvents();
    // Grabbing the frame leaves out the dialog, which is a window of its own, so its picture is
    // painted on afterwards, centred: a 400 pixel wide dialog on a 1280 pixel page starts at x =
    // 440.
    QImage page = frame.grab().toImage();
    const QPixmap picture = dialog.grab();
    QPainter painter(&page);
    painter.drawPixmap((page.width() - picture.width()) / 2, (page.height() - picture.height()) / 2, picture);
    painter.end();
    EXPECT_TRUE(page.save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name)));
    // Closes the dialog and reports it as cancelled to whoever ran it.
    dialog.reject();
    return static_cast<int>(QDialog::Rejected);
  };
  app.MainFrame()->SetDialogRunner(shoot);
  const std::pair<int, const char*> commands[] = {
      {cmd::kAxisProperties, "axis-properties.png"}, {cmd::kSetEvent, "event.png"},
      {cmd::kGainShift, "data-scale.png"},           {cmd::kPreferences, "preferences.png"},
      {cmd::kSampleInterval, "sample-interval.png"}, {cmd::kLogoScale, "logo-scale.png"},
      {cmd::kDataType, "data-settings.png"},         {cmd::kCalibrationInfo, "calibration-information.png"},
  };
  for (const auto& [id, file] : commands) {
    name = file;
    EXPECT_TRUE(app.MainFrame()->Actions().Execute(id)) << file;
  }
  {
    // The inner block destroys both dialogs before the application exits. They are stack objects
    // with the frame as parent, and a frame destroyed first would try to delete them.
    name = "time.png";
    CDlgTimeScale time(
        *view->GetGraph(), [] {}, &frame);
    shoot(time);
    name = "vertical-scales.png";
    CDlgAddScale scales(
        *view->GetGraph(), 0, false, [] {}, &frame);
    shoot(scales);
  }
  app.ExitInstance();
  // Cleared only after the exit, so the recording prompter is still installed during shutdown.
  platform::setPrompter(nullptr);
}

}  // namespace
}  // namespace krreport

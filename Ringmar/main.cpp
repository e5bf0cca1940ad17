// The collar-locator meter: the half-disc window over the first box's raw
// block. It registers its window under its title so the logger finds it.
#include <QApplication>

#include "Ringmar/CRingmarApp.h"
#include "Ringmar/ui/CRingmarDlg.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/TerminationSignals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  platform::NoticeReceiver receiver;
  ringmar::CRingmarDlg dialog;
  // The logger's empty WM_COPYDATA gets the default answer (no handler). A
  // WM_CLOSE closes this window only: the meter never closes another meter.
  auto* notices = new platform::NoticeWindow(receiver, &dialog);
  QObject::connect(notices, &platform::NoticeWindow::closeRequested, &dialog, &QWidget::close);
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &dialog, &ringmar::CRingmarDlg::Shutdown);
  dialog.show();
  return app.exec();
}

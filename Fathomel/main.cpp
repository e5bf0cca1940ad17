// The depth panel: one copy through slot 2, its message log and display
// file, the document on the encoder box, and the frame with its three views
// run until it closes; the document's close saves the display file, tells the
// logger and gives the slot back.
#include <unistd.h>

#include <cstdlib>

#include <QApplication>
#include <QMetaObject>
#include <filesystem>
#include <memory>
#include <string>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/document/DepthPanelSlot.h"
#include "Fathomel/ui/CMainFrame.h"
#include "Fathomel/ui/CSettingsSheet.h"
#include "Fathomel/ui/OSpeedAlarmDlg.h"
#include "Fathomel/ui/PanelCommands.h"
#include "Fathomel/ui/WellSchematicDialogs.h"
#include "Fathomel/wellschematic/WellSchematicCommands.h"
#include "platform/files/WindowsPath.h"
#include "platform/gui/ModalDialogs.h"
#include "platform/gui/QtPrompter.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/TerminationSignals.h"
#include "platform/sound/CanberraSoundSink.h"

int main(int argc, char** argv) {
  // On the simulated hardware the depth panel's box is the simulated encoder
  // box (the default simulated box is the logger's); a chosen box stays.
  ::setenv("KORVANE_HID_FAKE_BOX", "encoder1", 0);
  QApplication application(argc, argv);
  platform::quitOnTerminationSignals(application, platform::closeModalDialogs);
  std::error_code ec;
  fathomel::CKorvaneApp app(platform::storedPath(std::filesystem::current_path(ec)));
  app.OpenMessageLog(platform::clock().systemTimeAsFileTime());
  fathomel::DepthPanelSlot slot;
  if (!slot.Claim(static_cast<std::uint32_t>(getpid()))) return 0;  // another depth panel runs
  platform::setApplicationName("Fathomel");
  auto prompter = std::make_shared<platform::QtPrompter>();
  platform::setPrompter(prompter);
  // A box asked for while a termination signal ends the panel goes to its log.
  platform::setUnshownBoxLog([&app](const std::string& line) { app.WriteLog(line); });
  fathomel::CKorvaneApp::CreateFolders();
  app.LoadGaugeFile();
  {
    fathomel::CMainFrame* frame = nullptr;
    fathomel::CKorvaneDoc* document = nullptr;
    platform::CanberraSoundSink sound("Fathomel");
    fathomel::OSpeedAlarmDlg overspeed(sound);
    fathomel::DocumentServices services;
    services.sound = &sound;
    services.overspeedWindow = &overspeed;
    services.runSettingsSheet = [&document, &frame] {
      return fathomel::RunSettingsSheet(*document, -1, korvane::ModalRunner(), frame);
    };
    services.workingFolder = app.WorkingFolder();
    services.log = [&app](const std::string& line) { app.WriteLog(line); };
    services.updateViews = [&frame](int hint) {
      if (frame == nullptr) return;
      QMetaObject::invokeMethod(
          frame,
          [&frame, hint] {
            if (frame != nullptr) frame->UpdateAllViews(hint);
          },
          Qt::AutoConnection);
    };
    services.saveDisplayFile = [&app, &frame] {
      if (frame != nullptr) frame->CollectDisplaySettings();
      app.SaveGaugeFile();
    };
    fathomel::CKorvaneDoc doc(services, app.Display().m_session);
    document = &doc;
    fathomel::CMainFrame window(app, doc, fathomel::StoredWellItems());
    frame = &window;
    // The well schematic's editor, tool string dialog and .wsm files.
    fathomel::WellSchematicHooks& wells = window.Commands()->Services().wells;
    wells.editItems = [](QWidget* parent, int unit) {
      return fathomel::RunWellSchematicEditor(static_cast<std::uint32_t>(unit), parent);
    };
    wells.editToolString = [&doc](QWidget* parent) {
      return fathomel::RunToolStringDialog(doc.Session(), parent);
    };
    wells.openFile = [&doc](const std::string& path) {
      return fathomel::OpenWellSchematic(path, doc.Session());
    };
    wells.saveFile = [&doc](const std::string& path) {
      return fathomel::SaveWellSchematic(path, doc.Session());
    };
    window.SetModifiedFlag(fathomel::WellSchematicModifiedAtStart(doc.Session()));
    platform::NoticeReceiver receiver;
    // The boxes are listed among the windows, so that other programs find them.
    prompter->listBoxesWith(&receiver);
    auto* notices = new platform::NoticeWindow(receiver, &window);  // follows the title
    notices->setCopyDataHandler(
        [&window](const platform::CopyDataBlock& block) { return window.OnCopyData(block); });
    QObject::connect(notices, &platform::NoticeWindow::closeRequested, &window, &QWidget::close);
    window.OnCreate();
    window.show();
    // A termination signal during the start's boxes ends the program here.
    if (doc.OnNewDocument() && !platform::terminationRequested()) application.exec();
    doc.OnCloseDocument();
    prompter->listBoxesWith(nullptr);  // the receiver goes
    frame = nullptr;
  }
  prompter->cancelPending();
  platform::setUnshownBoxLog(nullptr);
  return 0;
}

#pragma once
// The main dialog in this process on a simulated box of its own, with the
// event lines, message boxes and shell calls recorded, and a closer for the
// modal dialogs a command opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/settings/SettingsFile.h"
#include "Scrivo/ui/CScrivo3Dlg.h"
#include "platform/files/WindowsPath.h"
#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeReceiver.h"
#include "testsupport/EventLines.h"

namespace scrivo::test {

using korvane::test::EventLines;
using korvane::test::eventually;

struct ShellCall {
  std::string verb;
  std::string file;
  std::vector<std::string> parameters;
};

// Answers the next modal dialog (and every one after it while it lives):
// `answer` gets the dialog; without one it is cancelled.
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QDialog&)> answer = {}) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      ++answered_;
      if (answer_) {
        answer_(*dialog);
      } else {
        dialog->reject();
      }
    });
    timer_.start(20);
  }
  int answered() const { return answered_; }

 private:
  std::function<void(QDialog&)> answer_;
  QTimer timer_;
  int answered_ = 0;
};

struct DialogFixture : ::testing::Test {
  // The folders the logger's start makes before its dialog (the recording folder among them).
  // Each test starts from a fresh installation's settings, whatever ran before it.
  DialogFixture() {
    std::filesystem::remove(platform::nativePath(kSettingsFilePath));
    CScrivo3App::CreateDataFolders();
  }

  std::shared_ptr<platform::hid::FakeHidBox> box = std::make_shared<platform::hid::FakeHidBox>();
  platform::hid::FakeBackend backend{box};
  EventLines events;
  platform::ScopedRecordingPrompter prompter;
  platform::NoticeReceiver receiver;
  std::vector<ShellCall> shellCalls;

  CScrivo3Dlg::Services Services() {
    CScrivo3Dlg::Services s;
    s.receiver = &receiver;
    s.core.eventLog = events.sink();
    s.core.engine.backend = &backend;
    s.shellOpen = [this](const std::string& verb, const std::string& file,
                         const std::vector<std::string>& p) {
      shellCalls.push_back({verb, file, p});
    };
    return s;
  }

  static SettingsFile SavedSettings() {
    SettingsFile settings;
    EXPECT_EQ(LoadSettings(kSettingsFilePath, settings), SettingsLoad::Read);
    return settings;
  }

  // Runs the event loop (and the dialog's timer) until `done`.
  static bool Until(const std::function<bool()>& done, int ms = 5000) {
    return eventually(
        [&] {
          QApplication::processEvents(QEventLoop::AllEvents, 20);
          return done();
        },
        ms);
  }
};

}  // namespace scrivo::test

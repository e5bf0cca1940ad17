#pragma once
// The depth panel's frame offscreen over a document on an empty fake box,
// with one well item, for the window tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <memory>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/ui/CMainFrame.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"

namespace fathomel {
namespace test {

inline void Settle(int ms = 50) {
  for (int k = 0; k < ms / 5; ++k) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
}

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    app.Display().m_bPanes = 1;
    app.Display().m_rcWindow = {0, 0, 800, 500};
    doc.Settings().m_primary.m_nPulsesPerRev = 1000;
    doc.ApplySettings();
    doc.RestoreSession();
    doc.OnTrackSpan("100m");  // the track from -50 m to 50 m
    frame = std::make_unique<CMainFrame>(app, doc, items);
    frame->OnCreate();
    frame->show();
    Settle();
  }

  platform::ScopedRecordingPrompter prompter;
  platform::hid::FakeBackend backend{std::vector<std::shared_ptr<platform::hid::ScriptedHidDevice>>{}};
  DocumentServices services = [this] {
    DocumentServices made;
    made.backend = &backend;
    made.logger.loggerExists = [] { return false; };
    return made;
  }();
  CKorvaneApp app{"C:\\work"};
  CKorvaneDoc doc{services};
  WellItemSource items = [] {
    return std::vector<WellItemBand>{{10.0, 30.0, 20, 80, platform::rgb(0, 0, 255), "Casing"}};
  };
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace test
}  // namespace fathomel

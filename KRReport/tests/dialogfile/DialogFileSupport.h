#pragma once
// The program with a graph file opened as the operator opens it, its dialogs
// answered by script, and the saved bytes of the graph and settings files.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/settings/ReportSettingsFile.h"
#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/tests/graphdraw/SyntheticRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/SuiteFolders.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport::test {

using korvane::test::Bytes;
using korvane::test::readBytes;

// Whether `bytes` hold `part` somewhere.
inline bool Holds(const Bytes& bytes, const Bytes& part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// Empty when the two are equal, else where they first differ and the bytes
// from there (printable ASCII as is, others as hex), so a failure names the field.
inline std::string Difference(const Bytes& got, const Bytes& want) {
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  if (at == got.size() && at == want.size()) return {};
  const auto from = [at](const Bytes& bytes) {
    std::string text;
    for (std::size_t i = at; i < bytes.size() && i < at + 48; ++i) {
      const unsigned char c = bytes[i];
      if (c == 0) continue;
      text += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
    }
    return text;
  };
  return "at " + std::to_string(at) + " of " + std::to_string(want.size()) + ": got \"" + from(got) +
         "\" want \"" + from(want) + "\"";
}

// Ends a dialog as the operator does: its OK (or Close, id 1) when it has
// one, else the window's close box.
inline int PressOk(QDialog& dialog) {
  if (auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("1"))) {
    ok->click();
  } else {
    dialog.close();
  }
  return dialog.result();
}

struct DialogFileFixture : ::testing::Test {
  void SetUp() override {
    platform::setPrompter(prompter);
    korvane::CreateSuiteFolders();
    std::filesystem::remove(ReportSettingsFile::DefaultPath());
  }
  void TearDown() override {
    Stop();
    platform::setPrompter(nullptr);
  }

  // Starts the program; every dialog it or a graph window opens is handed to
  // `answer` (none: Cancel).
  void Start() {
    program = std::make_unique<CKRReportApp>();
    ASSERT_TRUE(app().InitInstance({}));
    app().MainFrame()->SetDialogRunner([this](QDialog& dialog) {
      shown.push_back(dialog.windowTitle());
      dialog.show();
      return answer ? answer(dialog) : int(QDialog::Rejected);
    });
  }

  // Writes a graph file of ten minutes of samples, `fill` giving the graph,
  // the job summary and the events their values, and opens it.
  CKRReportView& OpenGraphFile(const std::function<void(CKRReportDoc&, CGraph&)>& fill) {
    CKRReportDoc* made = app().NewDocument();
    auto data = SyntheticRecording(600, 10'000'000);
    made->ReportData().SwapContents(*data);
    CGraph& graph = *ViewOf(*made).GetGraph();
    graph.m_pReportData = &made->ReportData();
    graph.SetTimeRange(kRecordingStart, kRecordingStart + 600'0000000ULL);
    fill(*made, graph);
    path = platform::storedPath(korvane::test::makeTempDir("dialogfile") / "Graph.krg");
    EXPECT_TRUE(made->OnSaveDocument(path));
    QMdiSubWindow* window = app().OpenDocumentFile(path);
    EXPECT_NE(window, nullptr);
    view = window->findChild<CKRReportView*>();
    if (view == nullptr) view = qobject_cast<CKRReportView*>(window->widget());
    EXPECT_NE(view, nullptr);
    doc = &view->GetDocument();
    Repaint();
    return *view;
  }
  // Ends the program as at exit (the settings file is written).
  void Stop() {
    if (program) program->ExitInstance();
    program.reset();
  }
  CKRReportApp& app() { return *program; }

  CKRReportView& ViewOf(CKRReportDoc& of) {
    for (CKRReportView* each : app().MainFrame()->findChildren<CKRReportView*>())
      if (&each->GetDocument() == &of) return *each;
    ADD_FAILURE() << "no view";
    return *app().MainFrame()->findChild<CKRReportView*>();
  }

  // The opened graph saved where it was read from; its bytes.
  Bytes Saved() {
    EXPECT_TRUE(doc->OnSaveDocument(path));
    return readBytes(platform::nativePath(path));
  }

  CGraph& Graph() { return *view->GetGraph(); }
  // The window paints now, so the graph's areas are where they are shown.
  void Repaint() {
    QApplication::processEvents();
    view->repaint();
  }
  // A click at the middle of one of the graph's areas (0 to 3 the scales,
  // 6 the time axis).
  void ClickArea(int area) {
    const RECT r = Graph().m_aryAreaRects.at(static_cast<std::size_t>(area));
    const QPoint at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
  }

  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  std::unique_ptr<CKRReportApp> program;
  std::function<int(QDialog&)> answer;
  std::vector<QString> shown;
  std::string path;
  CKRReportView* view = nullptr;
  CKRReportDoc* doc = nullptr;
};

}  // namespace krreport::test

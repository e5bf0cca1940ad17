// Axis Properties from the graph window of the program: a value typed on a
// page goes through OK into the graph and from there into the graph file.
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/axis/AxisTestSupport.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using test::Control;

// Writes 30 records one second apart, since 10000000 ticks of 100 ns make a second. The largest
// low half is 290000000, which fits 32 bits, so the high half can stay constant.
std::string Recording() {
  ByteBuilder file;
  file.raw({'K', 'R', 'N', '2'});
  for (int i = 0; i < 30; ++i) {
    ByteBuilder record;
    record.u32(korvane::DataTypeLayoutOf(0).code)
        .u32(static_cast<std::uint32_t>(i * 10000000))
        .u32(0x01D8B000);
    // Zeros fill the record up to the size its layout gives, so the next record starts where a
    // reader expects it.
    record.bytes.resize(korvane::DataTypeLayoutOf(0).size, 0);
    file.raw(record);
  }
  const std::string path = (korvane::test::makeTempDir("axis") / "Run.krr").string();
  korvane::test::writeBytes(path, file);
  return path;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The prompter is declared before the app, so it is built first and destroyed last. TearDown ends
// the app while both still exist.
struct AxisCommandTest : ::testing::Test {
  void TearDown() override { app.ExitInstance(); }
  CKRReportView* View() { return app.MainFrame()->findChild<CKRReportView*>(); }

  platform::ScopedRecordingPrompter prompter;
  CKRReportApp app;
};

TEST_F(AxisCommandTest, ATypedMaximumReachesTheGraphFileAndTheTabIsRemembered) {
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(Recording())}));
  CKRReportView* view = View();
  ASSERT_NE(view, nullptr);
  CKRReportDoc& doc = view->GetDocument();
  // Cleared first, so that the modified flag checked below can only come from the dialog's OK.
  doc.SetModifiedFlag(false);
  std::vector<int> openedOn;
  // The runner captures this by reference, so each step assigns its own work before it runs a
  // command; calling it empty would throw.
  std::function<void(CGraphPropertiesDlg&)> work;
  app.MainFrame()->SetDialogRunner([&](QDialog& dialog) {
    auto& properties = dynamic_cast<CGraphPropertiesDlg&>(dialog);
    // Recorded before the work runs, because the work itself switches tabs.
    openedOn.push_back(Control<QTabWidget>(properties, "1000")->currentIndex());
    work(properties);
    return dialog.result();
  });

  work = [](CGraphPropertiesDlg& dialog) {
    Control<QTabWidget>(dialog, "1000")->setCurrentIndex(2);
    // The right page carries traces 1 and 3, so one typed maximum has to reach both slots.
    test::TypeInto(Control<QLineEdit>(*dialog.YPage(1), "1008"), QStringLiteral("750"));
    Control<QPushButton>(dialog, "1")->click();
  };
  view->Run(cmd::kAxisPropertiesContext);
  const CGraph& graph = *view->GetGraph();
  EXPECT_EQ(graph.m_axis[1].UpperLimit, 750.0);
  EXPECT_EQ(graph.m_axis[3].UpperLimit, 750.0);
  EXPECT_TRUE(doc.IsModified());

  // The graph file holds the slot's 32-byte record with the typed maximum.
  const std::string saved = (korvane::test::makeTempDir("axis") / "Run.krg").string();
  ASSERT_TRUE(doc.OnSaveDocument(saved));
  platform::Archive record = platform::Archive::forStoring();
  // The slot writes its own record here, and the search then finds those bytes in the file without
  // needing to know their offset.
  graph.m_axis[1].Write(record);
  const auto bytes = FileBytes(saved);
  const auto& wanted = record.bytes();
  ASSERT_EQ(wanted.size(), GRAPHAXIS_T::kBytes);
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end()), bytes.end());

  // The tab of the last OK opens next; a Cancel keeps it.
  work = [](CGraphPropertiesDlg& dialog) {
    Control<QTabWidget>(dialog, "1000")->setCurrentIndex(0);
    dialog.reject();
  };
  view->Run(cmd::kAxisProperties);
  view->Run(cmd::kAxisProperties);
  // The first opening is on 1 and its OK leaves 2. The second opens on 2 and is cancelled on 0, so
  // the third still opens on 2.
  EXPECT_EQ(openedOn, (std::vector<int>{1, 2, 2}));
}

}  // namespace
}  // namespace krreport

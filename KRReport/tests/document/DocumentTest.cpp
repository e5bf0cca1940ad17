// The report document: raw import and its title, Save / Save As and the save
// on closing, refresh, recording start and stop, with a scripted program
// around it and raw files spelled by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/RawImport.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/files/ReportTemplate.h"
#include "KRReport/settings/ReportSettings.h"
#include "KRReport/tests/graph/GraphFixtures.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/commands/CommandUpdate.h"
#include "shared/commands/RecentFileList.h"
#include "shared/files/FileSizeLimits.h"
#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/EventLines.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;

struct ScriptedHost : ReportDocHost {
  ReportSettings& Settings() override { return settings; }
  std::string ChooseSavePath() override {
    ++choosers;
    return savePath;
  }
  void RefreshTabs() override {}
  void RunEventsDialog(CKRReportDoc&, FileTime64 first) override { eventsFirstTime = first; }
  void RunEventDialog(CKRReportDoc&, int, FileTime64) override {}
  std::string ChooseExportPath(const std::string& proposed, const char* extension, const char*) override {
    exportProposals.push_back(proposed + "|" + extension);
    return exportPath;
  }
  bool RunExportDialog(std::int32_t, ExportChoices& choices) override {
    choices = exportChoices;
    return exportAccepted;
  }

  std::vector<std::string> exportProposals;
  std::string exportPath;
  ExportChoices exportChoices;
  bool exportAccepted = true;
  ReportSettings settings;
  std::string savePath;
  int choosers = 0;
  FileTime64 eventsFirstTime = 0;
};

struct CountingView : ReportDocView {
  void SetGraphData(CReportData* bound, std::string_view) override { data = bound; }
  void LoadJobDefaults() override {}
  bool HasGraph() const override { return true; }
  CGraph* GetGraph() override { return &graph; }
  void FitOrFollowTime() override { ++refits; }
  void UpdateAutoScale() override {}
  void StartLiveTimer() override { live = true; }
  void StopLiveTimer() override { live = false; }
  void SetFollowLive(int) override {}
  void ClearJobDateEntered() override {}
  void SetJobDate(int) override {}
  void Invalidate() override {}
  CGraph graph;
  CReportData* data = nullptr;
  int refits = 0;
  bool live = false;
};

// A logger recording of data type 0 ("KRN2") with `count` records one second apart.
void WriteRecordingTo(const std::string& path, int count) {
  const std::size_t size = korvane::DataTypeLayoutOf(0).size;
  ByteBuilder file;
  file.raw({'K', 'R', 'N', '2'});
  for (int i = 0; i < count; ++i) {
    ByteBuilder record;
    record.u32(6).u32(static_cast<std::uint32_t>(133000000000000000ULL + i * 10000000ULL));
    record.u32(static_cast<std::uint32_t>((133000000000000000ULL + i * 10000000ULL) >> 32));
    record.bytes.resize(size, 0);
    file.raw(record);
  }
  korvane::test::writeBytes(path, file);
}

std::string WriteRecording(const std::string& name, int count) {
  const std::string path = (korvane::test::makeTempDir("raw") / name).string();
  WriteRecordingTo(path, count);
  return path;
}

bool Enabled(const CKRReportDoc& doc, int id) {
  korvane::CommandUpdate update(id);
  doc.Update(update);
  return update.enabled;
}

struct DocumentTest : ::testing::Test {
  void SetUp() override {
    prompter = std::make_shared<platform::RecordingPrompter>();
    platform::setPrompter(prompter);
    doc.AddView(&view);
    doc.SetRecentFileList(&recent);
  }
  void TearDown() override { platform::setPrompter(nullptr); }

  ScriptedHost host;
  CKRReportDoc doc{host};
  CountingView view;
  korvane::RecentFileList recent{"Software\\Test\\Recent File List"};
  std::shared_ptr<platform::RecordingPrompter> prompter;
};

TEST_F(DocumentTest, AnImportKeepsNoPathAndItsTitleNamesTheRawFileWithOneStar) {
  const std::string path = WriteRecording("KRData-0001.KRR", 5);
  ASSERT_TRUE(doc.OnOpenDocument(path));
  doc.SetPathName(path);  // as the document template does after an open
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled - " + path + "*");
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_EQ(doc.m_nRawImport, 1);
  EXPECT_EQ(doc.m_strRawDataPath, path);
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 5);
  EXPECT_EQ(view.data, &doc.ReportData());
  EXPECT_GE(view.refits, 1);
  doc.SetModifiedFlag(true);
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled - " + path + "*");
  EXPECT_EQ(recent.GetSize(), 0);
}

TEST_F(DocumentTest, OnlyTheFiveRawExtensionsImportInAnyCase) {
  for (const char* raw : {"a.krr", "a.KRS", "b.Krf", "c.krt", "d.krm", "e.f.krr"})
    EXPECT_TRUE(IsRawDataPath(raw)) << raw;
  for (const char* other : {"a.krr.bak", "krr", "a.krg", "a."}) EXPECT_FALSE(IsRawDataPath(other)) << other;
}

TEST_F(DocumentTest, AForeignFileIsAnInvalidGraphFile) {
  const std::string path = (korvane::test::makeTempDir("foreign") / "Note.krg").string();
  korvane::test::writeBytes(path, ByteBuilder().raw({'K', 'R', 'N', '2', 0, 0, 0, 0}));
  EXPECT_FALSE(doc.OnOpenDocument(path));
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{path + "\ninvalid file"});
}

// With several files on the command line the operator must tell which one
// failed, and why.
TEST_F(DocumentTest, AFileThatCannotBeOpenedIsNamedWithTheReason) {
  const std::filesystem::path folder = NativeOf("C:\\Failures");
  std::filesystem::create_directories(folder / "Folder.krg");
  korvane::test::writeBytes(folder / "Cut.krg", ByteBuilder().raw({'P', 'R', 'N', 'G', 7, 0, 0, 0, 0, 0}));
  const std::uintmax_t large = std::uintmax_t{korvane::kRecordingFileLimit} + 1;
  korvane::test::writeBytes(folder / "Large.krg", ByteBuilder().raw({'P', 'R', 'N', 'G'}));
  std::filesystem::resize_file(folder / "Large.krg", large);  // sparse: nothing is written
  struct Case {
    const char* stored;
    std::string reason;
  };
  const Case cases[] = {
      {"C:\\Failures\\Gone.krg", "The file does not exist."},
      {"C:\\Failures\\Gone.krr", "The file does not exist."},
      {"C:\\Failures\\Folder.krg", "It is not a regular file."},
      {"C:\\Failures\\Cut.krg", "It is damaged at byte 8."},
      {"C:\\Failures\\Large.krg", "It is too large: " + std::to_string(large) + " bytes, at most " +
                                      std::to_string(korvane::kRecordingFileLimit) + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    prompter->clear();
    EXPECT_FALSE(doc.OnOpenDocument(c.stored));
    EXPECT_EQ(prompter->texts(),
              std::vector<std::string>{std::string(c.stored) + "\nFailed to open document.\n" + c.reason});
  }
}

// The report program kept its names as wide strings: a Windows graph file
// whose raw-data path lies outside Windows-1252 reads and saves unchanged.
TEST_F(DocumentTest, AWideRawDataPathSurvivesOpenAndSaveByteForByte) {
  const korvane::test::Bytes file = graphfixtures::CurrentFile(u"C:\\Данные\\x.krr");
  const std::filesystem::path folder = korvane::test::makeTempDir("wide");
  korvane::test::writeBytes(folder / "Windows.krg", file);
  CKRReportDoc windows{host};  // without a view: the document keeps the file's graph
  ASSERT_TRUE(windows.OnOpenDocument((folder / "Windows.krg").string()));
  EXPECT_EQ(windows.m_strRawDataPath, "C:\\Данные\\x.krr");
  ASSERT_TRUE(windows.OnSaveDocument((folder / "Saved.krg").string()));
  EXPECT_EQ(korvane::test::readBytes(folder / "Saved.krg"), file);
}

// A recording in a folder named outside Windows-1252 opens from its stored
// path, and its title keeps every letter.
TEST_F(DocumentTest, ARecordingBelowAFolderOutsideWindows1252Imports) {
  std::filesystem::create_directories(NativeOf("C:\\Данные"));
  WriteRecordingTo(NativeOf("C:\\Данные\\Проба.krr").string(), 3);
  ASSERT_TRUE(doc.OnOpenDocument("C:\\данные\\Проба.krr"));
  doc.SetPathName("C:\\данные\\Проба.krr");
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled - C:\\данные\\Проба.krr*"));
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 3);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST_F(DocumentTest, AFailedRefreshKeepsTheDataShown) {
  const std::string path = WriteRecording("KRData-0002.krr", 4);
  ASSERT_TRUE(doc.ImportRawFile(path));
  korvane::test::writeBytes(path, ByteBuilder().raw({'X', 'X', 'X', 'X', 0}));
  EXPECT_FALSE(doc.RefreshFromRawFile());
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 4);
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text, "Data could not be refreshed.");

  WriteRecordingTo(path, 7);
  doc.OnRefresh();
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 7);
  EXPECT_EQ(view.data, &doc.ReportData());
}

TEST_F(DocumentTest, RefreshWithoutARawFileSaysSo) {
  EXPECT_FALSE(Enabled(doc, cmd::kRefresh));
  doc.OnRefresh();
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text, "Raw data does not exist.");
}

TEST_F(DocumentTest, SavingAnImportAsksForAGraphFileAndACancelLeavesItUnsaved) {
  const std::string path = WriteRecording("KRData-0003.krr", 2);
  ASSERT_TRUE(doc.ImportRawFile(path));
  doc.SetPathName(path);
  EXPECT_FALSE(doc.OnFileSave());
  EXPECT_EQ(host.choosers, 1);
  EXPECT_EQ(doc.m_nRawImport, 1);
  EXPECT_TRUE(doc.IsModified());

  host.savePath = (korvane::test::makeTempDir("graphs") / "Report.krg").string();
  EXPECT_TRUE(doc.OnFileSave());
  EXPECT_EQ(korvane::test::readBytes(host.savePath).at(0), 'P');
  EXPECT_EQ(doc.m_nRawImport, 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), host.savePath);
  EXPECT_EQ(doc.GetTitle().toStdString(), "Report.krg");
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{host.savePath});
  EXPECT_EQ(doc.m_strRawDataPath, path);  // Refresh still reads the raw file

  // The graph file opens into another document with the data and the raw file.
  CKRReportDoc reopened{host};
  ASSERT_TRUE(reopened.OnOpenDocument(host.savePath));
  EXPECT_EQ(reopened.ReportData().GetSampleCount(), 2);
  EXPECT_EQ(reopened.m_strRawDataPath, path);
  EXPECT_FALSE(reopened.IsModified());
}

// Closing a modified document: Cancel, or Yes with a cancelled Save As, keeps it
// open and unchanged; No closes without saving.
TEST_F(DocumentTest, ClosingAsksToSaveAndACancelledSaveAsKeepsTheDocument) {
  const std::string path = WriteRecording("KRData-0004.krr", 3);
  ASSERT_TRUE(doc.ImportRawFile(path));
  doc.SetPathName(path);
  prompter->queueAnswer(platform::mb::IDCANCEL);
  prompter->queueAnswer(platform::mb::IDYES);
  prompter->queueAnswer(platform::mb::IDNO);
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_EQ(prompter->shown()[0].text, "Save changes to Untitled - " + path + "*?");
  EXPECT_EQ(platform::mb::buttonsOf(prompter->shown()[0].style), platform::mb::YESNOCANCEL);
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_EQ(host.choosers, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled - " + path + "*");
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_EQ(host.choosers, 1);
}

TEST_F(DocumentTest, AReadOnlyGraphFileIsSavedThroughSaveAs) {
  const std::filesystem::path folder = korvane::test::makeTempDir("readonly");
  const std::filesystem::path file = folder / "Old.krg";
  korvane::test::writeBytes(file, ByteBuilder().raw({'P', 'R', 'N', 'G'}));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  doc.SetPathName(file.string());
  doc.SetModifiedFlag(true);
  host.savePath = (folder / "New.krg").string();
  prompter->queueAnswer(platform::mb::IDYES);
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_EQ(host.choosers, 1);
  EXPECT_TRUE(std::filesystem::exists(host.savePath));
  EXPECT_EQ(doc.GetPathName(), host.savePath);
}

TEST_F(DocumentTest, RecordingStartsOnceAndStopClearsTheLiveValues) {
  const std::string templatePath = (korvane::test::makeTempDir("template") / "Default.kpt").string();
  CGraph graph;
  CGraphCommentsCollect summary;
  ReportTemplateParts parts{&graph, summary};
  ASSERT_TRUE(CReportTemplate::SaveReportTemplate(templatePath, parts, k3Press, u""));
  host.settings.m_strDefaultTemplate = platform::windows1252ToUtf16(templatePath);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(Enabled(doc, cmd::kStop));
  host.settings.m_bShowLiveValues = 1;
  doc.RecordNewGraph();
  EXPECT_TRUE(doc.IsRecording());
  EXPECT_FALSE(Enabled(doc, cmd::kRecord));
  EXPECT_TRUE(Enabled(doc, cmd::kStop));
  EXPECT_TRUE(view.live);
  EXPECT_EQ(doc.ReportData().m_nDataKind, k3Press);
  EXPECT_EQ(host.settings.m_nDefaultDataKind, k3Press);
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled*");
  EXPECT_FALSE(doc.StartRecording());
  EXPECT_TRUE(prompter->shown().empty());
  doc.OnStop();
  EXPECT_FALSE(doc.IsRecording());
  EXPECT_FALSE(view.live);
  EXPECT_EQ(host.settings.m_bShowLiveValues, 0);
}

// The overwrite question: No changes nothing; Yes empties every data set.
TEST_F(DocumentTest, RecordingOverImportedDataAsksFirst) {
  ASSERT_TRUE(doc.ImportRawFile(WriteRecording("KRData-0005.krr", 3)));
  prompter->queueAnswer(platform::mb::IDNO);
  prompter->queueAnswer(platform::mb::IDYES);
  EXPECT_FALSE(doc.StartRecording());
  EXPECT_EQ(prompter->shown()[0].text,
            "This operation will overwrite the existing data in the graph.\nContinue ?");
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 3);
  host.settings.m_nDefaultDataKind = kFlow;
  EXPECT_TRUE(doc.StartRecording());
  EXPECT_EQ(doc.ReportData().Set(kAdvance)->GetSampleCount(), 0);
  EXPECT_EQ(doc.ReportData().m_nDataKind, kFlow);
  doc.OnStop();
}

TEST_F(DocumentTest, EventsReceiveTheFirstSampleTime) {
  doc.OnEvents();
  EXPECT_EQ(host.eventsFirstTime, 0u);
  ASSERT_TRUE(doc.ImportRawFile(WriteRecording("KRData-0006.krr", 2)));
  doc.OnEvents();
  EXPECT_EQ(host.eventsFirstTime, 133000000000000000ULL);
}

TEST_F(DocumentTest, TheReportTitleNamesTheFile) {
  EXPECT_EQ(doc.FormatReportTitle(), "KRReport: Untitled");
  doc.SetPathName("C:\\Korvane Data\\Job.krg", false);
  EXPECT_EQ(doc.FormatReportTitle(), "KRReport: Job.krg");
}

// The export commands: the file the program chooses gets the export, a
// cancelled choice writes nothing, a failed write says so, and the prompted
// export without data says there is none.
TEST_F(DocumentTest, ExportCommandsWriteTheChosenFileOrSayWhyNot) {
  doc.Run(cmd::kExportWithDialog);
  ASSERT_EQ(prompter->texts().size(), 1u);
  EXPECT_EQ(prompter->texts().back(), "No Data exists in this file.");

  ASSERT_TRUE(doc.OnOpenDocument(WriteRecording("KRData-0002.krr", 3)));
  const std::filesystem::path folder = korvane::test::makeTempDir("exports");
  host.exportPath = (folder / "depth.txt").string();
  doc.Run(cmd::kExportDepth);
  ASSERT_TRUE(std::filesystem::exists(host.exportPath));
  EXPECT_EQ(korvane::test::eventFileLines(host.exportPath).size(), 4u);  // header and three rows

  host.exportPath.clear();  // cancelled
  doc.Run(cmd::kExportCsv);
  EXPECT_EQ(host.exportProposals.back(), "|csv");
  EXPECT_EQ(prompter->texts().size(), 1u);

  host.exportPath = (folder / "missing" / "graph.csv").string();
  doc.Run(cmd::kExportCsv);
  EXPECT_FALSE(std::filesystem::exists(host.exportPath));
  ASSERT_EQ(prompter->texts().size(), 2u);
}

}  // namespace
}  // namespace krreport

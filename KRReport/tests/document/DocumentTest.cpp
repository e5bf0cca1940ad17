// The report document: raw import and its title, Save / Save As and the save
// on closing, refresh, recording start and stop, with a scripted program
// around it and raw files spelled by hand.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QProcess>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "KRReport/data/RecordDataSet.h"
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/RawImport.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/document/ReportTemplate.h"
#include "KRReport/files/ReportPaths.h"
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

// Drives the report document through its whole life: import, open, refresh, save, record, export
// and close. The host answers the document's choosers from preset fields and notes what was
// proposed, the view notes what it is told, and the recording prompter keeps the messages and
// hands out queued answers. Files are spelled as bytes in test folders, so the tests can compare
// titles, messages and file contents exactly. Answers must be set or queued before the call that
// asks for them. The out-of-memory case runs in a child process, so its address-space limit does
// not touch the other tests.
struct ScriptedHost : ReportDocHost {
  ReportSettings& Settings() override { return settings; }
  // An empty savePath, the default, plays the operator cancelling the chooser. The proposal is
  // noted in either case.
  std::string ChooseSavePath(const std::string& proposed) override {
    ++choosers;
    saveProposals.push_back(proposed);
    return savePath;
  }
  void RefreshTabs() override {}
  void RunEventsDialog(CKRReportDoc&, FileTime64 first) override { eventsFirstTime = first; }
  void RunEventDialog(CKRReportDoc&, int, FileTime64) override {}
  std::string ChooseExportPath(const std::string& proposed, const char* extension,
                               const char* filter) override {
    // Path and extension are joined so that one comparison checks both, as in "C:\Jobs\Well
    // 7|csv".
    exportProposals.push_back(proposed + "|" + extension);
    exportFilters.emplace_back(filter);
    return exportPath;
  }
  bool RunExportDialog(std::int32_t, ExportChoices& choices) override {
    choices = exportChoices;
    return exportAccepted;
  }

  std::vector<std::string> exportProposals;
  std::vector<std::string> exportFilters;
  std::string exportPath;
  ExportChoices exportChoices;
  bool exportAccepted = true;
  ReportSettings settings;
  std::string savePath;
  std::vector<std::string> saveProposals;
  int choosers = 0;
  FileTime64 eventsFirstTime = 0;
};

// Stands in for the window: it keeps the pointer to the bound data without owning it, lends its
// own graph to the document, and reduces the live timer to a flag. No timer fires here, so a live
// sample has to be asked for directly.
struct CountingView : ReportDocView {
  void SetGraphData(CReportData* bound, std::string_view) override { data = bound; }
  void LoadJobDefaults() override {}
  bool HasGraph() const override { return true; }
  CGraph* GetGraph() override { return &graph; }
  void FitOrFollowTime() override { ++refits; }
  void UpdateAutoScale() override {}
  void StartLiveTimer() override { live = true; }
  void StopLiveTimer() override { live = false; }
  bool IsLiveTimerRunning() const override { return live; }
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
  // The layout table gives the full record size, so the file matches what the importer expects of
  // type 0.
  const std::size_t size = korvane::DataTypeLayoutOf(0).size;
  ByteBuilder file;
  file.raw({'K', 'R', 'N', '2'});
  for (int i = 0; i < count; ++i) {
    ByteBuilder record;
    // The time is a 64-bit count of 100 ns ticks written as two halves, low one first. One second
    // is 10,000,000 ticks, so the record with i = 4 carries 133000000040000000.
    record.u32(6).u32(static_cast<std::uint32_t>(133000000000000000ULL + i * 10000000ULL));
    record.u32(static_cast<std::uint32_t>((133000000000000000ULL + i * 10000000ULL) >> 32));
    // Fills the rest of the record with zeros up to the layout size; without it the next record
    // would start too early.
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

// Asks the document for a command's state the way a menu or toolbar would, without running the
// command.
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
  // The prompter is set for the whole program, so it is taken out again before the next test.
  void TearDown() override { platform::setPrompter(nullptr); }

  ScriptedHost host;
  // The document is built from the host, which therefore has to be declared before it.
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
  // An import is not a graph file yet, so the path just set is dropped. A later Save then has to
  // ask for a name and cannot write over the recording.
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_EQ(doc.m_nRawImport, 1);
  EXPECT_EQ(doc.m_strRawDataPath, path);
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 5);
  EXPECT_EQ(view.data, &doc.ReportData());
  EXPECT_GE(view.refits, 1);
  doc.SetModifiedFlag(true);
  // Setting the flag again must not add a second star.
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled - " + path + "*");
  EXPECT_EQ(recent.GetSize(), 0);
}

TEST_F(DocumentTest, OnlyTheFiveRawExtensionsImportInAnyCase) {
  for (const char* raw : {"a.krr", "a.KRS", "b.Krf", "c.krt", "d.krm", "e.f.krr"})
    EXPECT_TRUE(IsRawDataPath(raw)) << raw;
  // Only what follows the last dot counts: "a.krr.bak" ends in bak, "krr" has no dot at all, and
  // "a." has nothing after it.
  for (const char* other : {"a.krr.bak", "krr", "a.krg", "a."}) EXPECT_FALSE(IsRawDataPath(other)) << other;
}

TEST_F(DocumentTest, AForeignFileIsAnInvalidGraphFile) {
  const std::string path = (korvane::test::makeTempDir("foreign") / "Note.krg").string();
  // The signature of a recording under the extension of a graph file: the file goes to the graph
  // reader, which does not know it.
  korvane::test::writeBytes(path, ByteBuilder().raw({'K', 'R', 'N', '2', 0, 0, 0, 0}));
  EXPECT_FALSE(doc.OnOpenDocument(path));
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{path + "\ninvalid file"});
}

// With several files on the command line the operator must tell which one
// failed, and why.
TEST_F(DocumentTest, AFileThatCannotBeOpenedIsNamedWithTheReason) {
  // The document is given the stored Windows path while the files are made at its native place;
  // the messages have to show the stored form.
  const std::filesystem::path folder = NativeOf("C:\\Failures");
  std::filesystem::create_directories(folder / "Folder.krg");
  // Ten bytes: the signature fills 0 to 3 and the next four-byte value fills 4 to 7. Two bytes
  // remain for what follows, too few, so the damage is reported at byte 8.
  korvane::test::writeBytes(folder / "Cut.krg", ByteBuilder().raw({'P', 'R', 'N', 'G', 7, 0, 0, 0, 0, 0}));
  // One byte over the limit, the smallest size that must be refused.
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
    // Drops the message of the case before, so that the comparison below sees exactly one.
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
  // Comparing the whole file also catches a change to any other part of the record, not just to
  // the path.
  EXPECT_EQ(korvane::test::readBytes(folder / "Saved.krg"), file);
}

// A recording in a folder named outside Windows-1252 opens from its stored
// path, and its title keeps every letter.
TEST_F(DocumentTest, ARecordingBelowAFolderOutsideWindows1252Imports) {
  std::filesystem::create_directories(NativeOf("C:\\Данные"));
  WriteRecordingTo(NativeOf("C:\\Данные\\Проба.krr").string(), 3);
  // The folder is spelled here with a small first letter but was created with a capital, so the
  // lookup has to ignore case beyond ASCII too. The title below keeps the spelling used for
  // opening.
  ASSERT_TRUE(doc.OnOpenDocument("C:\\данные\\Проба.krr"));
  doc.SetPathName("C:\\данные\\Проба.krr");
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled - C:\\данные\\Проба.krr*"));
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 3);
  EXPECT_TRUE(prompter->texts().empty());
}

// Opens the write end of `pipe` once `limit` has passed, so that a reader
// stuck in open() is let go and the test fails instead of hanging.
class PipeWatchdog {
 public:
  PipeWatchdog(std::filesystem::path pipe, std::chrono::milliseconds limit)
      : m_thread([this, pipe = std::move(pipe), limit] {
          std::unique_lock<std::mutex> lock(m_lock);
          // Returns true once the destructor has set the flag, and the pipe is then left alone.
          // The predicate also covers a destructor that ran before this thread began to wait,
          // whose notification would otherwise be lost.
          if (m_done.wait_for(lock, limit, [this] { return m_finished; })) return;
          // With O_NONBLOCK this open fails at once if nobody is reading the pipe, so the watchdog
          // cannot hang itself. If a reader is stuck in open(), it succeeds and lets the reader go
          // on; the close then gives it end of file.
          const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) ::close(fd);
        }) {}
  ~PipeWatchdog() {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_finished = true;
    }
    m_done.notify_all();
    // The thread uses the lock, the condition and the flag, so it must have ended before they are
    // destroyed.
    m_thread.join();
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_done;
  bool m_finished = false;
  // Declared last because members are built in order of declaration: the thread starts running at
  // once and needs the three above it.
  std::thread m_thread;
};

// A pipe named like a recording is refused at once with a message: opening it
// never waits for a writer, and nothing of the open document changes.
TEST_F(DocumentTest, APipeNamedLikeARecordingIsRefusedAtOnce) {
  const std::filesystem::path dir = korvane::test::makeTempDir("pipes");
  for (const char* name : {"x.krr", "x.krs", "x.krf", "x.krt", "x.krm"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path pipe = dir / name;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    prompter->clear();
    const auto start = std::chrono::steady_clock::now();
    // Starts as true so that the check below passes only if the call really returned false.
    bool opened = true;
    {
      // The inner scope ends the watchdog before the checks run, so no thread is left behind if
      // one fails.
      PipeWatchdog watchdog(pipe, std::chrono::seconds(5));
      opened = doc.OnOpenDocument(pipe.string());
    }
    // Two seconds lie well below the watchdog's five, so an open that had to be freed by it fails
    // here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompter->shown().size(), 1u);
    EXPECT_EQ(doc.ReportData().GetSampleCount(), 0);
  }
}

TEST_F(DocumentTest, AFailedRefreshKeepsTheDataShown) {
  const std::string path = WriteRecording("KRData-0002.krr", 4);
  ASSERT_TRUE(doc.ImportRawFile(path));
  // The file is still there and readable but has an unknown signature. This gives no third line in
  // the message, unlike the two failures that follow.
  korvane::test::writeBytes(path, ByteBuilder().raw({'X', 'X', 'X', 'X', 0}));
  EXPECT_FALSE(doc.RefreshFromRawFile());
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 4);
  ASSERT_EQ(prompter->shown().size(), 1u);
  // Told as every open failure is: the file, the message, and why when the read knows it.
  EXPECT_EQ(prompter->shown()[0].text, path + "\nData could not be refreshed.");
  std::filesystem::rename(path, path + ".moved");
  EXPECT_FALSE(doc.RefreshFromRawFile());
  // Two bytes cannot hold the four-byte signature, so the damage is reported at byte 0.
  korvane::test::writeBytes(path, ByteBuilder().raw({'K', 'R'}));
  EXPECT_FALSE(doc.RefreshFromRawFile());
  EXPECT_EQ(prompter->texts(),
            (std::vector<std::string>{path + "\nData could not be refreshed.",
                                      path + "\nData could not be refreshed.\nThe file does not exist.",
                                      path + "\nData could not be refreshed.\nIt is damaged at byte 0."}));
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 4);

  // A good file at the same path is picked up after three failures, so these have not made the
  // document forget its raw file. Seven samples replace the four.
  WriteRecordingTo(path, 7);
  doc.OnRefresh();
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 7);
  EXPECT_EQ(view.data, &doc.ReportData());
}

TEST_F(DocumentTest, RefreshWithoutARawFileSaysSo) {
  // The command is greyed, yet a direct call must still answer with a message.
  EXPECT_FALSE(Enabled(doc, cmd::kRefresh));
  doc.OnRefresh();
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text, "Raw data does not exist.");
}

TEST_F(DocumentTest, SavingAnImportAsksForAGraphFileAndACancelLeavesItUnsaved) {
  const std::string path = WriteRecording("KRData-0003.krr", 2);
  ASSERT_TRUE(doc.ImportRawFile(path));
  doc.SetPathName(path);
  // The host's savePath is still empty, so this save is cancelled: the document stays an import
  // and stays modified.
  EXPECT_FALSE(doc.OnFileSave());
  EXPECT_EQ(host.choosers, 1);
  EXPECT_EQ(doc.m_nRawImport, 1);
  EXPECT_TRUE(doc.IsModified());

  host.savePath = (korvane::test::makeTempDir("graphs") / "Report.krg").string();
  EXPECT_TRUE(doc.OnFileSave());
  // The first letter of the graph signature PRNG; a mere copy of the recording would begin with K.
  EXPECT_EQ(korvane::test::readBytes(host.savePath).at(0), 'P');
  EXPECT_EQ(doc.m_nRawImport, 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), host.savePath);
  EXPECT_EQ(doc.GetTitle().toStdString(), "Report.krg");
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{host.savePath});
  EXPECT_EQ(doc.m_strRawDataPath, path);  // Refresh still reads the raw file

  // The graph file opens into another document with the data and the raw file.
  CKRReportDoc reopened{host};
  // The raw file is not needed for the samples: they come from the graph file, which also carries
  // the path for a later refresh.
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
  // The answers are used up in this order, one by each SaveModified below.
  prompter->queueAnswer(platform::mb::IDCANCEL);
  prompter->queueAnswer(platform::mb::IDYES);
  prompter->queueAnswer(platform::mb::IDNO);
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_EQ(prompter->shown()[0].text, "Save changes to Untitled - " + path + "?");
  EXPECT_EQ(platform::mb::buttonsOf(prompter->shown()[0].style), platform::mb::YESNOCANCEL);
  // Yes leads to Save As because an import has no path, and the empty savePath cancels it. Closing
  // must then be refused, or the data would be lost.
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_EQ(host.choosers, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled - " + path + "*");
  EXPECT_TRUE(doc.SaveModified());
  // Still one: answering No opened no chooser.
  EXPECT_EQ(host.choosers, 1);
}

TEST_F(DocumentTest, AReadOnlyGraphFileIsSavedThroughSaveAs) {
  const std::filesystem::path folder = korvane::test::makeTempDir("readonly");
  const std::filesystem::path file = folder / "Old.krg";
  korvane::test::writeBytes(file, ByteBuilder().raw({'P', 'R', 'N', 'G'}));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  // This only names the file, without reading it, so the four bytes written above are enough.
  doc.SetPathName(file.string());
  doc.SetModifiedFlag(true);
  host.savePath = (folder / "New.krg").string();
  prompter->queueAnswer(platform::mb::IDYES);
  EXPECT_TRUE(doc.SaveModified());
  // The document has a path, but as the file cannot be written the save goes through the chooser
  // instead of failing.
  EXPECT_EQ(host.choosers, 1);
  EXPECT_TRUE(std::filesystem::exists(host.savePath));
  EXPECT_EQ(doc.GetPathName(), host.savePath);
}

TEST_F(DocumentTest, RecordingStartsOnceAndStopClearsTheLiveValues) {
  const std::string templatePath = (korvane::test::makeTempDir("template") / "Default.kpt").string();
  CGraph graph;
  CGraphCommentsCollect summary;
  // The parts hold a pointer to the graph, so graph must live until the template is saved.
  ReportTemplateParts parts{&graph, summary};
  ASSERT_TRUE(CReportTemplate::SaveReportTemplate(templatePath, parts, k3Press, u""));
  // The settings keep the template path as UTF-16, while the file functions here take narrow
  // strings.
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
  // The kind saved in the template reaches both the new data and the default in the settings.
  EXPECT_EQ(host.settings.m_nDefaultDataKind, k3Press);
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled*");
  // A second start during a recording is refused without a message, which the next line checks.
  EXPECT_FALSE(doc.StartRecording());
  EXPECT_TRUE(prompter->shown().empty());
  doc.OnStop();
  EXPECT_FALSE(doc.IsRecording());
  EXPECT_FALSE(view.live);
  // Stopping resets the setting that was switched on before the recording.
  EXPECT_EQ(host.settings.m_bShowLiveValues, 0);
}

// The overwrite question: No changes nothing; Yes empties every data set.
TEST_F(DocumentTest, RecordingOverImportedDataAsksFirst) {
  ASSERT_TRUE(doc.ImportRawFile(WriteRecording("KRData-0005.krr", 3)));
  // The first StartRecording gets the No, the second the Yes.
  prompter->queueAnswer(platform::mb::IDNO);
  prompter->queueAnswer(platform::mb::IDYES);
  EXPECT_FALSE(doc.StartRecording());
  EXPECT_EQ(prompter->shown()[0].text,
            "This operation will overwrite the existing data in the graph.\nContinue ?");
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 3);
  // The kind for the new recording is taken from the settings, as the check of m_nDataKind below
  // shows.
  host.settings.m_nDefaultDataKind = kFlow;
  EXPECT_TRUE(doc.StartRecording());
  // The recording is of kFlow, but the kAdvance set has to be empty as well: old samples must not
  // remain beside the new ones.
  EXPECT_EQ(doc.ReportData().Set(kAdvance)->GetSampleCount(), 0);
  EXPECT_EQ(doc.ReportData().m_nDataKind, kFlow);
  doc.OnStop();
}

TEST_F(DocumentTest, EventsReceiveTheFirstSampleTime) {
  doc.OnEvents();
  // Without samples there is no first time, and the dialog receives 0.
  EXPECT_EQ(host.eventsFirstTime, 0u);
  ASSERT_TRUE(doc.ImportRawFile(WriteRecording("KRData-0006.krr", 2)));
  doc.OnEvents();
  // The time that WriteRecordingTo gives to its record 0.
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
  // Nothing has been opened yet, so the command ends with its message before any file is chosen.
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
  // The count has not moved from the first message: a cancelled export is silent.
  EXPECT_EQ(prompter->texts().size(), 1u);

  // The folder "missing" is not created, so the file cannot be either and the write fails.
  host.exportPath = (folder / "missing" / "graph.csv").string();
  doc.Run(cmd::kExportCsv);
  EXPECT_FALSE(std::filesystem::exists(host.exportPath));
  ASSERT_EQ(prompter->texts().size(), 2u);
}

// Each export proposes the file the graph comes from (an import, which keeps
// no path, its recording) under its own extension and filter.
TEST_F(DocumentTest, ExportsProposeTheFileTheGraphComesFromWithTheirOwnFilters) {
  const std::string raw = WriteRecording("KRData-0008.krr", 3);
  ASSERT_TRUE(doc.OnOpenDocument(raw));
  doc.SetPathName(raw);
  ASSERT_EQ(doc.GetPathName(), "");
  // Cuts the four characters of ".krr", since the proposal leaves the extension to its own
  // argument.
  const std::string stem = raw.substr(0, raw.size() - 4);
  const std::string csv = "Comma Delimited Text File (*.csv)|*.csv|All Files (*.*)|*.*||";
  const std::string ascii = "Ascii Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  struct Case {
    int command;
    std::string proposal;
    std::string filter;
  };
  const Case cases[] = {
      {cmd::kExportCsv, stem + "|csv", csv},
      {cmd::kExportText, stem + "|txt", "Palstrom Text File (*.txt)|*.txt|All Files (*.*)|*.*||"},
      {cmd::kExportDepth, stem + "|txt", ascii},
  };
  for (const Case& c : cases) {
    doc.Run(c.command);
    EXPECT_EQ(host.exportProposals.back(), c.proposal) << c.command;
    EXPECT_EQ(host.exportFilters.back(), c.filter) << c.command;
  }
  // With the import flag cleared the document keeps the path set next. The raw-data path is still
  // filled at this point, so the proposal shows that the graph file's own path goes first.
  doc.m_nRawImport = 0;
  doc.SetPathName("C:\\Jobs\\Well 7.krg", false);
  doc.Run(cmd::kExportCsv);
  EXPECT_EQ(host.exportProposals.back(), "C:\\Jobs\\Well 7|csv");

  CountingView liveView;
  CKRReportDoc live{host};
  live.AddView(&liveView);
  // This document has neither a graph file nor a recording, so the proposed name is empty and the
  // extension stands alone. The host's exportPath is empty throughout this test, so every export
  // here is cancelled and writes nothing.
  live.Run(cmd::kExportText);
  EXPECT_EQ(host.exportProposals.back(), "|txt");
  EXPECT_TRUE(prompter->shown().empty());
}

// Save Keeping Original is a Save As that proposes "New <name>" beside the
// graph file; the file the graph came from stays byte for byte.
TEST_F(DocumentTest, SaveKeepingOriginalWritesANewFileAndLeavesTheOriginal) {
  const std::filesystem::path folder = korvane::test::makeTempDir("keeping");
  ASSERT_TRUE(doc.ImportRawFile(WriteRecording("KRData-0009.krr", 3)));
  const std::filesystem::path original = folder / "Job.krg";
  host.savePath = original.string();
  ASSERT_TRUE(doc.OnFileSaveAs());
  // Read after the first save and before the title changes, so it is the state the original must
  // keep.
  const auto originalBytes = korvane::test::readBytes(original);

  view.graph.m_strTitle = u"Second run";
  doc.SetModifiedFlag(true);
  EXPECT_TRUE(Enabled(doc, cmd::kSaveKeepingOriginal));
  const std::filesystem::path copy = folder / "Job copy.krg";
  host.savePath = copy.string();
  doc.Run(cmd::kSaveKeepingOriginal);
  // The proposal is built from the current name, "Job.krg" giving "New Job.krg". The operator's
  // choice still decides: the host answers "Job copy.krg", and that becomes the document's path.
  EXPECT_EQ(host.saveProposals.back(), (folder / "New Job.krg").string());
  EXPECT_EQ(korvane::test::readBytes(original), originalBytes);
  EXPECT_EQ(doc.GetPathName(), copy.string());
  EXPECT_FALSE(doc.IsModified());
  CKRReportDoc reopened{host};
  ASSERT_TRUE(reopened.OnOpenDocument(copy.string()));
  EXPECT_EQ(reopened.FirstGraph().m_strTitle, u"Second run");

  host.savePath.clear();  // a cancel changes nothing
  doc.Run(cmd::kSaveKeepingOriginal);
  EXPECT_EQ(doc.GetPathName(), copy.string());
}

// A raw file above the recordings' cap is refused by name and size before a
// byte is read (the file is sparse: 64 GiB on paper), both when opened and
// when the graph's own raw file has grown to it; the open graph keeps its data.
TEST_F(DocumentTest, ARecordingTooLargeToHoldIsRefusedByNameAndTheGraphStays) {
  const std::string path = WriteRecording("KRData-0007.krr", 3);
  ASSERT_TRUE(doc.OnOpenDocument(path));
  const std::string huge = WriteRecording("Huge.krr", 2);
  // 64 * 2^30 = 68719476736 bytes, the number the message must show.
  std::filesystem::resize_file(huge, std::uint64_t{64} << 30);
  const std::string tooLarge = "\nIt is too large: 68719476736 bytes, at most 2147483648.";

  CKRReportDoc other{host};
  EXPECT_FALSE(other.OnOpenDocument(huge));
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{huge + "\nFailed to open document." + tooLarge});

  // Points the open graph at the oversized file, which has the same effect as its own recording
  // having grown.
  doc.m_strRawDataPath = huge;
  EXPECT_FALSE(doc.RefreshFromRawFile());
  EXPECT_EQ(prompter->texts().back(), huge + "\nData could not be refreshed." + tooLarge);
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 3);
  EXPECT_EQ(view.data, &doc.ReportData());
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang tells of its sanitizers through __has_feature and GCC through the __SANITIZE_ macros. The
// test for __has_feature is nested because a compiler without it could not parse the inner line.
#define KORVANE_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(KORVANE_TEST_SANITIZED)
constexpr bool kSanitized = true;  // the sanitizers reserve far more address space than any limit allows
#else
constexpr bool kSanitized = false;
#endif

// Caps this process's address space at what it uses now and `headroom` more.
bool LimitAddressSpace(std::uint64_t headroom) {
  // The first number in statm is the total size of the address space, counted in pages.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages)) return false;
  // With pages of 4096 bytes, 50000 pages and 16 MiB of headroom make 204800000 + 16777216 =
  // 221577216 bytes. The hard limit stays unlimited so that a later call can raise the soft one
  // again.
  const rlimit limit{pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + headroom, RLIM_INFINITY};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Under an address-space limit: a live sample whose storage must double, then
// an open and a refresh of a 1.5 GiB recording (below the cap). Prints what
// each left and then the messages.
KORVANE_CHILD_ROLE(report_without_memory) {
  // argv[1] is the small recording and argv[2] the big one. The exit codes 2, 3 and 4 tell the
  // parent which preparation failed: the arguments, the first open or the limit.
  if (argc < 3) return 2;
  auto prompter = std::make_shared<platform::RecordingPrompter>();
  platform::setPrompter(prompter);
  ScriptedHost host;
  CountingView view, recordingView;
  CKRReportDoc doc{host};
  doc.AddView(&view);
  if (!doc.OnOpenDocument(argv[1])) return 3;

  CKRReportDoc recording{host};
  recording.AddView(&recordingView);
  recording.RecordNewGraph();
  // Casting to a reference throws if the active set is of another type, so the loop below cannot
  // run on the wrong one.
  auto& set = dynamic_cast<CRecordDataSet&>(recording.ReportData().GetActiveSet());
  // Appends until the storage is at least 32 MiB and exactly full, that is, its bytes equal
  // samples times record size. The next sample then has to enlarge it, and a doubled block of 64
  // MiB or more does not fit into the 16 MiB of headroom set below.
  while (set.SampleMemoryBytes() < (std::size_t{32} << 20) ||
         set.SampleMemoryBytes() > static_cast<std::size_t>(set.GetSampleCount()) * set.RecordSize())
    set.AppendCurrentSample();
  const int held = set.GetSampleCount();
  if (!LimitAddressSpace(std::uint64_t{16} << 20)) return 4;
  // Called directly, as the view's timer is just a flag. The failed allocation must end the
  // recording and stop the live timer, and the sample must not be counted.
  recording.TakeLiveSample();
  std::cout << "live " << recording.IsRecording() << " " << recordingView.live << " "
            << (set.GetSampleCount() - held) << "\n";

  // Measured anew from the present size: 256 MiB leaves room for ordinary work but not for a file
  // of 1.5 GiB.
  if (!LimitAddressSpace(std::uint64_t{256} << 20)) return 4;
  CKRReportDoc other{host};
  // From C++17 on the operands of << are evaluated left to right, so the sample count is read
  // after the open has failed. The refresh line below relies on the same order.
  std::cout << "open " << other.OnOpenDocument(argv[2]) << " " << doc.ReportData().GetSampleCount() << "\n";
  doc.m_strRawDataPath = argv[2];
  std::cout << "refresh " << doc.RefreshFromRawFile() << " " << doc.ReportData().GetSampleCount() << "\n";
  for (const std::string& text : prompter->texts()) std::cout << text << "\n";
  return 0;
}

TEST_F(DocumentTest, AllocationFailuresEndAsMessagesAndTheGraphsStay) {
  if (kSanitized) GTEST_SKIP() << "an address-space limit cannot be set under a sanitizer";
  const std::string path = WriteRecording("KRData-0008.krr", 3);
  const std::string big = WriteRecording("Big.krr", 2);
  // 3 * 2^29 = 1610612736 bytes, below the cap of 2147483648, so the size check lets it pass and
  // the failure comes from the allocation.
  std::filesystem::resize_file(big, std::uint64_t{3} << 29);
  QProcess child;
  // Starts this test program again in the role report_without_memory, with the two paths as its
  // arguments.
  child.start(QString::fromStdString(korvane::test::selfExecutable().string()),
              {"--child=report_without_memory", QString::fromStdString(path), QString::fromStdString(big)});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  const std::string noMemory = "\nThere is not enough memory to read its 1610612736 bytes.";
  // Each line gives the result and then what is left: recording off, timer off and no sample
  // added, then twice a refusal with the three samples still held. The messages follow in the
  // order in which they were shown.
  EXPECT_EQ(child.readAllStandardOutput().toStdString(),
            "live 0 0 0\nopen 0 3\nrefresh 0 3\n"
            "Not enough memory to hold more samples: the recording has stopped.\n" +
                big + "\nFailed to open document." + noMemory + "\n" + big +
                "\nData could not be refreshed." + noMemory + "\n");
}

}  // namespace
}  // namespace krreport

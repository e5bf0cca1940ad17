/*
 * Provides the logger's shared services: an event file, a line to the message sink, the data
 * folders and the system-error box. OpenEventFile must succeed before LogEvent writes anything,
 * and OpenMessageSink before WriteToSink sends. An installed error reporter leads back into this
 * object, which passes the text to the sink and then to a message box.
 */
#include "Scrivo/CScrivo3App.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>

#include "platform/files/WindowsPath.h"
#include "platform/files/WriteAll.h"
#include "platform/messagebox/Prompter.h"
#include "platform/process/TextEditor.h"
#include "platform/time/Clock.h"
#include "shared/errors/ErrorBox.h"

namespace scrivo {
namespace {

// O_APPEND puts each write at the file's current end, and O_CLOEXEC keeps the descriptor out of
// programs started meanwhile.
int openForAppend(const std::string& nativePath) {
  return ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
}

// The event file is a text file of the suite: every line end is CR LF, also
// one inside an event's text.
std::string textFileLine(const std::string& line) {
  std::string text;
  text.reserve(line.size() + 2);
  for (char c : line) {
    // "a", line feed, "b" becomes "a" CR LF "b", and the return adds the closing CR LF.
    if (c == '\n') text += '\r';
    text += c;
  }
  return text + "\r\n";
}

}  // namespace

CScrivo3App::~CScrivo3App() {
  // The installed reporter holds a pointer to this object, so it must be removed before the object
  // goes.
  if (m_bReporterInstalled) korvane::SetSystemErrorReporter(nullptr);
  CloseMessageSink();
}

std::string CScrivo3App::EventFilePathFor(const std::string& recordingPath) {
  // "C:\Data\Run.1.rec" gives "C:\Data\Run Event.Evt". Without a dot, find returns npos and the
  // whole path is kept.
  return recordingPath.substr(0, recordingPath.find('.')) + kEventFileSuffix;
}

void CScrivo3App::OpenEventFile(const std::string& recordingPath) {
  m_strEventFile = EventFilePathFor(recordingPath);
  m_eventFileNative = platform::nativePath(m_strEventFile).string();
  // A trial opening that also creates the file; LogEvent opens it again for each line.
  int fd = openForAppend(m_eventFileNative);
  if (fd < 0) return;  // the event log stays off for the run
  ::close(fd);
  // Set last, so a thread that sees the log on also finds the finished path.
  m_bEventLog = true;
}

void CScrivo3App::LogEvent(const std::string& text) {
  if (!m_bEventLog) return;
  std::string line = textFileLine(
      platform::formatLocalTime(platform::clock().systemTimeAsFileTime(), kEventTimeFormat) + "  " + text);
  // Opening, writing and closing all happen under the lock, so no thread
  // finds the file held by another and loses its line.
  std::lock_guard<std::mutex> guard(m_eventLock);
  int fd = openForAppend(m_eventFileNative);
  // A failed opening loses this line only; the log stays on and the next event tries again.
  if (fd < 0) return;
  platform::writeAll(fd, line.data(), line.size());
  ::close(fd);
}

void CScrivo3App::OpenMessageSink() { m_sink.open(kMessageSinkPipe); }

void CScrivo3App::CloseMessageSink() { m_sink.close(); }

void CScrivo3App::WriteToSink(const std::string& text) {
  if (!m_sink.isOpen()) return;
  std::string line = std::string(kAppName) + ": " + text;
  // For the text "hi" the line "Scrivo: hi" has 10 characters, so 11 bytes are sent.
  m_sink.write(line.c_str(), line.size() + 1);  // with its terminating NUL
}

void CScrivo3App::CreateDataFolders() {
  // Parents stand before their subfolders, because create_directory makes one level only. The
  // error code keeps a failure from throwing, and the loop goes on.
  for (const char* folder :
       {"C:\\Vessikon", "C:\\Vessikon\\Korvane", "C:\\Vessikon\\Korvane\\Calibration", "C:\\Korvane Data"}) {
    std::error_code ec;
    std::filesystem::path path = platform::nativePath(folder);
    if (!std::filesystem::exists(path, ec)) std::filesystem::create_directory(path, ec);
  }
}

void CScrivo3App::OnViewEvents() const {
  platform::openInTextEditor({}, platform::nativePath(m_strEventFile));
}

int CScrivo3App::ReportSystemError(int error, const char* sourceFile, int line, const std::string& context) {
  std::string text =
      korvane::ErrorBoxText(korvane::ErrorBoxForm::TextAlone, error, sourceFile, line, context);
  // The sink gets the text first, so it does not wait for the box to be answered.
  WriteToSink(text);
  return platform::messageBox(text, korvane::kErrorBoxStyle);
}

void CScrivo3App::InstallSystemErrorReporter() {
  korvane::SetSystemErrorReporter(
      [this](int error, const char* sourceFile, int line, const std::string& context) {
        return ReportSystemError(error, sourceFile, line, context);
      });
  // Tells the destructor that there is a reporter to remove.
  m_bReporterInstalled = true;
}

}  // namespace scrivo

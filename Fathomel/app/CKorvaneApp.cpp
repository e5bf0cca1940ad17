/*
 * Finds, loads and saves the program's gauge settings and keeps its message log. Files are looked
 * for below the working folder first and below the suite root second, and saving uses the same
 * search, so settings go back to where they were found. Messages are dropped until OpenMessageLog
 * has succeeded.
 */
#include "Fathomel/app/CKorvaneApp.h"

#include <filesystem>
#include <fstream>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/FileSizeLimits.h"
#include "shared/files/SuiteFolders.h"

namespace fathomel {

namespace {

constexpr char kLogFolder[] = "C:\\FathomelMSG\\";
constexpr char kGaugeFilePiece[] = "Fathomel\\Fathomel.Gauge";
constexpr char kEncoderFilePiece[] = "Fathomel\\Fathomel.Encoder";

bool Exists(const std::string& stored) {
  // The error_code overload makes a failed query count as not there instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(platform::nativePath(stored), ec);
}

}  // namespace

CKorvaneApp::CKorvaneApp(std::string workingFolder) : m_strWorkingFolder(std::move(workingFolder)) {}

bool CKorvaneApp::OpenMessageLog(platform::FileTime now) {
  std::error_code ec;
  std::filesystem::create_directories(platform::nativePath(kLogFolder), ec);
  // The name resolves to the minute, so two starts within one minute append to the same file.
  m_strLogPath = std::string(kLogFolder) + "Fathomel" + platform::formatLocalTime(now, "-%Y%m%d") +
                 platform::formatLocalTime(now, "-%H%M") + ".txt";
  std::ofstream file(platform::nativePath(m_strLogPath), std::ios::app);
  m_bLogging = file.good();
  return m_bLogging;
}

void CKorvaneApp::WriteLog(const std::string& text) const {
  if (!m_bLogging) return;
  const std::string time =
      platform::formatLocalTime(platform::clock().systemTimeAsFileTime(), "%Y/%m/%d %H:%M:%S");
  // Opening and closing the file for each message means earlier lines do not sit in a buffer if
  // the program ends abruptly.
  std::ofstream file(platform::nativePath(m_strLogPath), std::ios::app | std::ios::binary);
  file << time << "  " << text << '\n';
}

std::string CKorvaneApp::SettingsKey() { return "SOFTWARE\\Palstrom\\Korvane\\Fathomel\\Settings"; }

void CKorvaneApp::CreateFolders() {
  std::error_code ec;
  // Parents come first because create_directory makes one level at a time.
  for (const char* folder : {"C:\\Vessikon", "C:\\Vessikon\\Korvane", "C:\\Vessikon\\Korvane\\Calibration"}) {
    std::filesystem::create_directory(platform::nativePath(folder), ec);
  }
}

// On false, path is left at the suite-root candidate; SaveGaugeFile relies on this to know where a
// new file goes.
bool CKorvaneApp::FindBelowRoots(const std::string& piece, std::string& path) const {
  path = m_strWorkingFolder + piece;
  if (Exists(path)) return true;
  path = std::string(korvane::kSuiteRoot) + piece;
  return Exists(path);
}

bool CKorvaneApp::FindGaugeFile(std::string& path) const {
  return FindBelowRoots(std::string(korvane::kCalibrationFolderPiece) + kGaugeFilePiece, path);
}

bool CKorvaneApp::FindEncoderFile(std::string& path) const {
  return FindBelowRoots(std::string(korvane::kCalibrationFolderPiece) + kEncoderFilePiece, path);
}

bool CKorvaneApp::FindLoggerExe(std::string& path) const { return FindBelowRoots("\\Scrivo.exe", path); }

void CKorvaneApp::LoadGaugeFile() {
  std::string path;
  bool bodyRead = false;
  if (FindGaugeFile(path)) {
    try {
      platform::Archive ar =
          platform::Archive::loadFile(platform::nativePath(path), korvane::kDepthPanelFileLimit);
      DepthGaugeFile file;
      switch (file.Read(ar)) {
        case DepthGaugeFile::ReadResult::WrongMagic:
          platform::messageBox("Could not read the Fathomel gauge file!");
          break;
        case DepthGaugeFile::ReadResult::NoBody:
          m_display = DepthGaugeFile{};
          // A file without a body still supplies its name, which outlasts the reset to defaults
          // below.
          m_display.m_strFileName = file.m_strFileName;
          break;
        case DepthGaugeFile::ReadResult::Body:
          m_display = file;
          bodyRead = true;
          break;
      }
    } catch (const platform::ArchiveError&) {
    }
  }
  m_display.m_bToolbar = 0;
  if (bodyRead) {
    WriteLog("Load Gauge File: " + path);
  } else {
    // The name is copied out first, since the next line replaces the whole object that holds it. A
    // missing or unreadable file ends here too.
    const std::string name = m_display.m_strFileName;
    m_display = DepthGaugeFile{};
    m_display.m_strFileName = name;
    WriteLog("Create Default Gauge Settings");
  }
}

bool CKorvaneApp::SaveGaugeFile() {
  std::string path;
  std::error_code ec;
  if (!FindGaugeFile(path)) {
    // Makes only the last folder level, so the folders above it must already exist.
    std::filesystem::create_directory(platform::nativePath(path).parent_path(), ec);
  }
  platform::Archive ar = platform::Archive::forStoring(path);
  m_display.Write(ar);
  try {
    ar.saveFile(platform::nativePath(path));
  } catch (const platform::ArchiveError&) {
    platform::messageBox("Cannot Write Gauge File");
    WriteLog("Cannot Write Gauge File");
    return false;
  }
  m_display.m_strFileName = kGaugeFileName;
  WriteLog("Write Gauge File: " + path);
  return true;
}

}  // namespace fathomel

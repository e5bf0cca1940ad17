#pragma once
// The depth panel's application object without its windows: the working
// folder, the dated message log every part writes to, the display file and
// the paths the program finds its files and the logger by.

#include <string>

#include "Fathomel/app/DepthGaugeFile.h"
#include "platform/time/Clock.h"

namespace fathomel {

class CKorvaneApp {
 public:
  // `workingFolder` is a stored path (the current directory at start).
  explicit CKorvaneApp(std::string workingFolder);

  // Creates "C:\FathomelMSG\" when missing and the log of this start
  // ("Fathomel-%Y%m%d-%H%M.txt", appended to when it exists). Logging stays
  // off when that fails.
  bool OpenMessageLog(platform::FileTime now);
  void WriteLog(const std::string& text) const;
  bool IsLogging() const { return m_bLogging; }
  const std::string& MessageLogPath() const { return m_strLogPath; }

  static std::string SettingsKey();
  // "C:\Vessikon", "C:\Vessikon\Korvane", "C:\Vessikon\Korvane\Calibration".
  static void CreateFolders();

  // Below the working folder when there, else below "C:\Vessikon"; true when the file exists.
  bool FindGaugeFile(std::string& path) const;
  bool FindEncoderFile(std::string& path) const;
  bool FindLoggerExe(std::string& path) const;

  // Reads the display file or takes the defaults; the toolbar flag is 0 afterwards.
  void LoadGaugeFile();
  // Writes Display() as it stands (the callers collect into it first).
  bool SaveGaugeFile();

  DepthGaugeFile& Display() { return m_display; }
  const DepthGaugeFile& Display() const { return m_display; }
  const std::string& WorkingFolder() const { return m_strWorkingFolder; }

 private:
  bool FindBelowRoots(const std::string& piece, std::string& path) const;

  std::string m_strWorkingFolder;
  std::string m_strGaugeFileName;
  DepthGaugeFile m_display;
  bool m_bLogging = false;
  std::string m_strLogPath;
};

}  // namespace fathomel

/*
 * Collects the texts of one logging run and appends them to a file as a single line. Start fixes
 * the opening values, Stop adds the closing ones and writes, and Line joins the stored texts, so
 * it gives a full line only after both have run.
 */
#include "Fathomel/document/OdometerLog.h"

#include <filesystem>
#include <fstream>

#include "platform/files/WindowsPath.h"
#include "platform/text/CLocaleText.h"

namespace fathomel {

void OdometerLog::Start(platform::FileTime now, double primaryOdometer, double secondaryOdometer) {
  m_bLogging = true;
  m_strStartTime = platform::formatLocalTime(now, "%Y/%m/%d %H:%M:%S");
  m_strPrimaryStart = platform::formatC("%.2fm", primaryOdometer);
  m_strSecondaryStart = platform::formatC("%.2fm", secondaryOdometer);
}

bool OdometerLog::Stop(platform::FileTime now, double primaryOdometer, double secondaryOdometer,
                       double primarySpeed, bool twoEncoders, const std::string& path) {
  m_bLogging = false;
  // The end texts carry their own "--", so Line can simply join them: odometers 10 and 25.5 become
  // "Od:10.00m--25.50m".
  m_strEndTime = platform::formatLocalTime(now, "--%Y/%m/%d %H:%M:%S");
  m_strPrimaryEnd = platform::formatC("--%.2fm", primaryOdometer);
  m_strSecondaryEnd = platform::formatC("--%.2fm", secondaryOdometer);
  m_strEndSpeed = platform::formatC("%.2fm/min", primarySpeed);
  // The program's own folder may not be there yet: the line must not be lost.
  const std::filesystem::path native = platform::nativePath(path);
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, opening the file fails and Stop
  // returns false.
  std::filesystem::create_directories(native.parent_path(), ec);
  // Append mode keeps the lines of earlier runs.
  std::ofstream file(native, std::ios::app | std::ios::binary);
  if (!file) return false;
  file << Line(twoEncoders) << "\n";
  return static_cast<bool>(file);
}

std::string OdometerLog::Line(bool twoEncoders) const {
  std::string line = "Time:" + m_strStartTime + m_strEndTime + "  Od:" + m_strPrimaryStart + m_strPrimaryEnd;
  if (twoEncoders) line += "  Od2:" + m_strSecondaryStart + m_strSecondaryEnd;
  return line + "  Speed:" + m_strEndSpeed;
}

}  // namespace fathomel

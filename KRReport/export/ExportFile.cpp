/*
 * Proposes an export's file name and runs a writer against an atomic file, which takes its final
 * place only when all of the text was accepted.
 */
#include "KRReport/export/ExportFile.h"

#include "KRReport/files/ReportPaths.h"
#include "platform/files/WindowsPath.h"

namespace krreport {

std::string ProposeExportName(std::string_view documentPath) {
  const std::string name = platform::storedFileName(documentPath, "\\/");
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  // For "C:\a.b\job.kr" the name has 6 characters and its dot is at 3, so 13 - 6 + 3 = 10
  // characters remain: "C:\a.b\job".
  return std::string(documentPath.substr(0, documentPath.size() - name.size() + dot));
}

bool SaveExport(const std::string& path, const std::function<void(ExportOutput&)>& write) {
  if (path.empty()) return false;
  platform::AtomicFileWriter file(NativeOf(path));
  ExportOutput out(file);
  write(out);
  // Finish must come first, as it hands over the text still buffered; after a failed write, commit
  // is not reached.
  return out.Finish() && file.commit();
}

bool SaveExport(const std::string& path, std::string_view text) {
  return SaveExport(path, [text](ExportOutput& out) { out.Text() += text; });
}

std::string ExportFailedMessage(const std::string& path) {
  return "The export could not be written to\n" + PathInMessage(path);
}

}  // namespace krreport

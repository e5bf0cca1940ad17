#include "KRReport/export/ExportFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"

namespace krreport {

std::string ProposeExportName(std::string_view documentPath) {
  const std::size_t nameStart = documentPath.find_last_of("\\/") + 1;  // npos + 1 == 0
  const std::size_t dot = documentPath.rfind('.');
  if (dot == std::string_view::npos || dot < nameStart) return {};
  return std::string(documentPath.substr(0, dot));
}

bool SaveExport(const std::string& path, std::string_view text) {
  return !path.empty() && platform::writeFileAtomically(platform::nativePath(path), text);
}

std::string ExportFailedMessage(const std::string& path) {
  return "The export could not be written to\n" + path;
}

}  // namespace krreport

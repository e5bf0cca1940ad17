#pragma once
// Where an export goes: the file name proposed from the document's path, and
// the save itself, which is atomic (a failed write leaves no half file and
// keeps any file that was there).

#include <functional>
#include <string>
#include <string_view>

#include "KRReport/export/ExportOutput.h"

namespace krreport {

// The document's path without the extension of its file name: cut at the
// last "." of the file name (a "." in a folder name stays); empty when the
// path is empty or the file name holds no ".".
std::string ProposeExportName(std::string_view documentPath);

// Writes the export to a stored or native path; false when it could not be written.
bool SaveExport(const std::string& path, const std::function<void(ExportOutput&)>& write);
bool SaveExport(const std::string& path, std::string_view text);
// The message shown when SaveExport fails (8-bit).
std::string ExportFailedMessage(const std::string& path);

}  // namespace krreport

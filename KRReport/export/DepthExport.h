#pragma once
// The depth export: time, date, primary depth and line speed of every sample
// of the active data set, tab-separated, in the depth unit that the depth
// panel's settings name.

#include <string>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/export/ExportOutput.h"

namespace krreport {

// The depth panel's "DepthUnit" (1 feet, anything else metres). Its settings
// key is opened writable, so it is created when missing, as the depth panel
// expects to find it; a missing value means metres.
bool DepthExportInFeet();
std::string BuildDepthExportHeader(bool feet);
void WriteDepthExport(ExportOutput& output, const CKorvaneData& set, bool feet);
std::string BuildDepthExport(const CKorvaneData& set, bool feet);

inline constexpr const char* kAsciiExtension = "txt";
inline constexpr const char* kAsciiFilter = "Ascii Files (*.txt)|*.txt|All Files (*.*)|*.*||";

}  // namespace krreport

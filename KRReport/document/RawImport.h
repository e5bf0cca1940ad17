#pragma once
// The report document's raw data import: which files are raw data, loading
// one into the document's report data, and the title an imported document
// shows. The document runs the steps in its own order (import, then its
// template and views); these are the parts that need no window.

#include <QString>
#include <filesystem>
#include <string>

#include "KRReport/data/CReportData.h"

namespace krreport {

// True when the path ends in ".krr", ".krs", ".krf", ".krt" or ".krm" in any
// letter case (the extension runs from the last ".").
bool IsRawDataPath(const QString& path);

// How the read of a raw file ended.
enum class RawLoad {
  Loaded,
  Failed,       // cannot be opened, too short for its tag, a tag without a reader, no whole record
  TooLarge,     // refused before reading: above the recordings' size cap
  OutOfMemory,  // the memory for its records could not be had
  Cancelled,    // the progress threw ReadCancelled
};

// Reads the raw file into `fresh`, a holder of the caller's that nothing else
// uses meanwhile (so the read may run on a worker thread). Never throws. A
// read that did not load leaves in `reason`, when given, why (a reason of
// KRReport/files/OpenFailure.h), or empty when that is not known.
RawLoad ReadRawData(CReportData& fresh, const std::filesystem::path& path, const ReadProgress& progress = {},
                    std::string* reason = nullptr);

// Reads the raw file into a fresh holder and, only when it holds records,
// gives them to `data` (every set is replaced; the old data stay on any
// failure). `progress` hears how far a long read has come.
bool LoadRawData(CReportData& data, const std::filesystem::path& path, const ReadProgress& progress = {});

// The title of a document whose data came from a raw file: it keeps no path.
QString RawImportTitle(const QString& untitled, const QString& rawDataPath);
// The title with the modified mark "*" added or taken off, at most one.
QString TitleWithModifiedMark(const QString& title, bool modified);

}  // namespace krreport

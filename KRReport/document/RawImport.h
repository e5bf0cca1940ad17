#pragma once
// The report document's raw data import: which files are raw data, loading
// one into the document's report data, and the title an imported document
// shows. The document runs the steps in its own order (import, then its
// template and views); these are the parts that need no window.

#include <QString>
#include <filesystem>

#include "KRReport/data/CReportData.h"

namespace krreport {

// True when the path ends in ".krr", ".krs", ".krf", ".krt" or ".krm" in any
// letter case (the extension runs from the last ".").
bool IsRawDataPath(const QString& path);

// Reads the raw file into a fresh holder and, only when it holds records,
// gives them to `data` (every set is replaced; the old data stays on any
// failure). False when the file cannot be opened, is too short for its tag,
// has a tag without a reader, or holds no whole record. `progress` hears how
// far a long read has come.
bool LoadRawData(CReportData& data, const std::filesystem::path& path, const ReadProgress& progress = {});

// The title of a document whose data came from a raw file: it keeps no path.
QString RawImportTitle(const QString& untitled, const QString& rawDataPath);
// The title with the modified mark "*" added or taken off, at most one.
QString TitleWithModifiedMark(const QString& title, bool modified);

}  // namespace krreport

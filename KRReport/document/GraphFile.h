#pragma once
// The graph file (.krg): a report document's recorded data, raw-data path,
// graph, job summary and events. The document passes its pieces in; a load
// reads into fresh objects and hands them over only when the whole file read.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/Archive.h"

namespace krreport {

class CGraph;
class CGraphCommentsCollect;
class CReportData;

// The document's members the file stores (references to the document's own).
struct GraphFileParts {
  std::int32_t& versionToWrite;  // 7 in a new document
  std::int32_t& dataVersion;     // of the file last read or written
  double& reservedFactor;        // 1.0 in a new document; carried
  std::u16string& rawDataPath;
  CReportData& reportData;
  // The views' graphs in view order: all are stored; a load reads into the first.
  std::vector<CGraph*> graphs;
  CGraphCommentsCollect& jobSummary;
  double& fluidDepth;  // bottom-hole parameters, stored as 0.0
  double& specificGravity;
  CGraphCommentsCollect& events;
  // The stored path of the file, named with "invalid file" (OpenFailure.h).
  std::string pathName;
};

// The Preferences' file version: "New Format (Events)" writes Current (7),
// "Original Format" writes Original (5).
enum class GraphFileFormat { Current, Original };

class CGraphFile {
 public:
  static constexpr std::int32_t kCurrentVersion = 7;
  static constexpr std::int32_t kOriginalVersion = 5;
  static constexpr const char* kInvalidFileText = "invalid file";

  // Writes the file; the Original format (version 5) ends after the job summary.
  static void Store(platform::Archive& ar, GraphFileParts& parts, GraphFileFormat format);
  // Reads a file. A foreign tag shows "invalid file" (stop icon) and answers
  // false with nothing applied; the caller shows no second message. A damaged
  // file throws platform::ArchiveError with nothing applied.
  static bool Load(platform::Archive& ar, GraphFileParts& parts);

 private:
  struct Staged;
  static void ReadGraphs(platform::Archive& ar, std::uint32_t tag, Staged& staged);
  static void Adopt(GraphFileParts& parts, Staged& staged);
};

}  // namespace krreport

#pragma once
// What the document does with well schematic files. Paths are stored paths
// (the display file's row 16, `DocumentSession::m_strWellSchematicPath`).

#include <string>

#include "Fathomel/document/DocumentSession.h"

namespace fathomel {

inline constexpr const char* kWellSchematicReadFailed = "Could not read the well schematic file!";

// "&Open Well Schematic ...": a complete file's items become the list (saved
// to the store) and `path` the session's path; the caller then updates the
// views. A file that cannot be opened, has no count or holds fewer records
// than its count is reported and changes neither the list nor the path: false.
bool OpenWellSchematic(const std::string& path, DocumentSession& session,
                       const std::string& settingsKey = {});

// "Save &Well Schematic ..." and the document's save: writes the list to
// `path`, which becomes the session's path. False when the file cannot be
// written (the document then stays modified).
bool SaveWellSchematic(const std::string& path, DocumentSession& session,
                       const std::string& settingsKey = {});

// At start: true (mark the document modified) when the session's path names
// a file (text after its last backslash) and the store's list differs from
// that file or the file cannot be read. The file is not loaded.
bool WellSchematicModifiedAtStart(const DocumentSession& session, const std::string& settingsKey = {});

}  // namespace fathomel

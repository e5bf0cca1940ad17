/*
 * Runs the caller's edit between a read and a write, and returns false without writing after an
 * unusable read.
 */
#include "Weight/ui/LineTables.h"

namespace heftor {

bool RewriteCalFile(const std::string& path, const std::function<void(korvane::CalFile&)>& edit) {
  korvane::CalFile file;
  if (file.ReadCalFile(path) == korvane::CalFile::ReadResult::Unusable) return false;
  edit(file);
  return file.WriteCalFile(path, false);
}

}  // namespace heftor

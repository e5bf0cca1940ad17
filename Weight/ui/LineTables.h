#pragma once
// The line setup dialogs save their table into the calibration file: read
// it, let the dialog replace its table, write it back. A file that could not
// be read (damaged, held by another program) has been reported and is left
// as it is, so its transducers are never replaced by defaults.

#include <functional>
#include <string>

#include "shared/calibration/CalFile.h"

namespace heftor {

bool RewriteCalFile(const std::string& path, const std::function<void(korvane::CalFile&)>& edit);

}  // namespace heftor

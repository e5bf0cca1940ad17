/*
 * Keeps one settings object, created on first use; a change assigns into it, so references handed
 * out earlier see the new values.
 */
#include "KRReport/graph/GraphFormat.h"

#include <utility>

namespace krreport {

namespace {
GraphFormatSettings& current() {
  static GraphFormatSettings settings;
  return settings;
}
}  // namespace

const GraphFormatSettings& CurrentGraphFormat() { return current(); }

void SetCurrentGraphFormat(GraphFormatSettings settings) { current() = std::move(settings); }

}  // namespace krreport

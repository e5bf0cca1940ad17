/*
 * Copies a request out of raw bytes and checks its ranges; bytes past the first 12 are ignored,
 * and nCommand is returned as it came.
 */
#include "Scrivo/acquisition/RangeRequest.h"

#include <cstring>

namespace scrivo {

std::optional<RangeRequest> ParseRangeRequest(const void* data, std::size_t length) {
  if (data == nullptr || length < sizeof(RangeRequest)) return std::nullopt;
  RangeRequest r;
  std::memcpy(&r, data, sizeof r);
  if (r.nChannel > 3 || r.nRange > 3) return std::nullopt;
  return r;
}

}  // namespace scrivo

// Any bytes as the line-thickness unit's reply stream: the hunt never reads
// past the stream, every frame it gives holds the payload its length byte
// announces, and storing the replies never reads past a payload.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Fathomel/thickness/CMatTool.h"
#include "Fathomel/thickness/ThicknessFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  bool ended = false;
  fathomel::ThicknessFrameReader reader([&](std::uint8_t* buffer, std::size_t length) {
    if (size - at < length) {
      ended = true;
      return false;
    }
    std::memcpy(buffer, data + at, length);
    at += length;
    return true;
  });
  static fathomel::CMatTool tool;
  while (!ended) {
    const std::optional<fathomel::ThicknessFrame> frame = reader.ReadFrame();
    if (!frame) continue;
    if (frame->m_payload.size() + 3 != frame->m_nLength) std::abort();
    tool.ProcessReply(*frame);
    if (tool.GetName().size() > 127) std::abort();
  }
  return 0;
}

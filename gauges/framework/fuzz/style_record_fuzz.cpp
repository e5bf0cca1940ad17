// The style record on any bytes, then its logo through the picture
// decoders: no crash, and a record that loads stores and loads back to the
// same bytes.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "gauges/framework/records/OGaugeStyle.h"
#include "platform/gui/LogoPicture.h"

namespace {

// The picture decoders need a Qt application; no display is used.
void StartHeadlessQt() {
  static bool done = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gauges::fuzz::Setup();
  StartHeadlessQt();
  platform::Archive in = platform::Archive::forLoading(platform::Archive::Bytes(data, data + size));
  gauges::OGaugeStyle style;
  try {
    style.Serialize(in);
  } catch (const platform::ArchiveError&) {
    return 0;
  }
  platform::Archive out = platform::Archive::forStoring();
  style.Serialize(out);
  platform::Archive back = platform::Archive::forLoading(out.bytes());
  gauges::OGaugeStyle reloaded;
  reloaded.Serialize(back);
  platform::Archive again = platform::Archive::forStoring();
  reloaded.Serialize(again);
  if (again.bytes() != out.bytes() || back.remaining() != 0) {
    std::abort();
  }
  if (style.style.logoData) {
    auto picture = platform::LogoPicture::fromBytes(*style.style.logoData);
    if (picture && (picture->size().width() <= 0 || picture->size().height() <= 0)) {
      std::abort();
    }
  }
  return 0;
}

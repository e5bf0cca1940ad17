/*
 * Decoding is put off until Picture() is called and is repeated only when the bytes have changed,
 * with failures remembered too, so Undecodable() speaks for the last Picture() call.
 */
#include "gauges/framework/LogoCache.h"

#include <QFile>

#include "gauges/framework/LogoMetafile.h"

namespace gauges {

// The pointer leads into picture_, so it must not be kept across a later decode.
const platform::LogoPicture* LogoCache::Picture() {
  if (!decoded_ || decodedBytes_ != bytes_) {
    Decode();
  }
  return picture_ ? &*picture_ : nullptr;
}

void LogoCache::Decode() {
  decoded_ = true;
  decodedBytes_ = bytes_;
  picture_.reset();
  undecodable_ = false;
  if (bytes_) {
    picture_ = GlobalToMetafile(bytes_);
  } else {
    QFile resource(QString::fromStdString(builtInResource_));
    if (!resource.open(QIODevice::ReadOnly)) {
      return;  // no built-in logo: nothing to draw, nothing to tell
    }
    QByteArray builtIn = resource.readAll();
    picture_ = platform::LogoPicture::fromBytes(reinterpret_cast<const std::uint8_t*>(builtIn.constData()),
                                                static_cast<std::size_t>(builtIn.size()));
  }
  undecodable_ = !picture_;
}

}  // namespace gauges

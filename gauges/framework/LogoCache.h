#pragma once
// The face's logo picture, decoded once per change of bytes: the style's own
// picture, or the program's built-in one (a resource) when the style has none.

#include <optional>
#include <string>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "platform/gui/LogoPicture.h"

namespace gauges {

class LogoCache {
 public:
  explicit LogoCache(std::string builtInResource) : builtInResource_(std::move(builtInResource)) {}

  // The style's logo bytes; null for the built-in logo.
  void SetBytes(LogoBytes bytes) { bytes_ = std::move(bytes); }
  // The picture to draw; null when there is none to draw or the bytes are
  // no picture (then Undecodable() tells).
  const platform::LogoPicture* Picture();
  bool Undecodable() const { return undecodable_; }

 private:
  void Decode();

  std::string builtInResource_;
  LogoBytes bytes_;
  LogoBytes decodedBytes_;
  bool decoded_ = false;
  bool undecodable_ = false;
  std::optional<platform::LogoPicture> picture_;
};

}  // namespace gauges

/*
 * Generates a sine tone as WAV bytes and keeps it in a file for as long as the object lives. The
 * constructor picks a name and writes the output of toneWav; path_ is set only after a successful
 * write, so the destructor removes only a file this object made.
 */
#include "platform/sound/ToneFile.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/ipc/IpcNames.h"

namespace platform {
inline namespace sound {
namespace {

// WAV numbers are stored low byte first: 22050 (0x5622) becomes 22 56.
void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

ToneFile::ToneFile(unsigned frequency, unsigned durationMs) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path path;
  try {
    // The process id separates programs and the atomic counter separates tones, so beeps on
    // several threads never share a file.
    path = runtimeFile("tone-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".wav");
  } catch (const std::runtime_error&) {
    return;  // the runtime folder is not ours: no tone
  }
  if (writeFileAtomically(path, toneWav(frequency, durationMs), kPrivateFileMode)) path_ = std::move(path);
}

ToneFile::~ToneFile() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove(path_, ignored);
}

std::string ToneFile::toneWav(unsigned frequency, unsigned durationMs, unsigned sampleRate) {
  std::uint32_t samples =
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(sampleRate) * durationMs / 1000);
  std::uint32_t dataBytes = samples * 2;
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: 44 header bytes less 8 is 36.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, sampleRate);
  put32(out, sampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    double v = std::sin(2 * std::numbers::pi * frequency * i / sampleRate) * 12000.0;
    // The cast through int16_t keeps the two's complement bits, so -1 is written as FF FF.
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
  }
  return out;
}

}  // namespace sound
}  // namespace platform

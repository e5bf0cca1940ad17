/*
 * Reads and writes a gauge file's frame around fields that the caller's callback handles. Reading
 * checks the path, then the magic, then the stored end, and turns archive errors into a message
 * and a result. Writing builds the whole file in memory, patches the end word after the callback,
 * and only then goes to disk.
 */
#include "shared/files/GaugeFileFrame.h"

#include <filesystem>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/CArchivePos.h"
#include "shared/files/FileSizeLimits.h"

namespace korvane {
inline namespace files {
namespace {

namespace fs = std::filesystem;
using platform::Archive;

constexpr unsigned kMessageStyle = platform::mb::OK | platform::mb::ICONEXCLAMATION;

}  // namespace

GaugeFileFrame::ReadResult GaugeFileFrame::Read(const std::string& path, const Kind& kind, std::string& name,
                                                const Fields& readFields) {
  const fs::path native = platform::nativePath(path);
  std::error_code error;
  // With the error code this call does not throw; a folder or an unreachable path also counts as
  // Missing.
  if (!fs::is_regular_file(native, error)) {
    return ReadResult::Missing;
  }
  try {
    Archive ar = Archive::loadFile(native, kGaugeFileLimit);
    if (ar.readString() != kind.magic) {
      platform::messageBox(kind.wrongMagicMessage, kMessageStyle);
      return ReadResult::WrongMagic;
    }
    // Held locally until the section has been read, so a damaged file leaves the caller's name
    // unchanged.
    std::string readName = ar.readString();
    const std::uint32_t version = ar.read<std::uint32_t>();
    const std::uint32_t end = ar.read<std::uint32_t>();
    if (version != 0) {
      readFields(ar);
      // The lower bound is where readFields stopped: if that is 60, an end of 72 skips 12 bytes,
      // while 56 makes the file Damaged.
      seekSectionEnd(ar, end, ar.position());
    }
    name = std::move(readName);
    return ReadResult::Read;
  } catch (const platform::ArchiveError&) {
    platform::messageBox("The gauge file " + path + " is damaged; its values were not loaded.",
                         kMessageStyle);
    return ReadResult::Damaged;
  }
}

bool GaugeFileFrame::Write(const std::string& path, const Kind& kind, const Fields& writeFields) {
  Archive ar = Archive::forStoring(path);
  // Set before the first string, so the magic and name are written in the kind's width too.
  ar.setStringWidth(kind.strings);
  ar.writeString(kind.magic);
  ar.writeString(kName);
  ar.write<std::uint32_t>(kVersion);
  const std::uint32_t endWord = writeEndPlaceholder(ar, EndPlaceholder::StartPosition);
  writeFields(ar);
  patchSectionEnd(ar, endWord);
  const fs::path native = platform::nativePath(path);
  std::error_code error;
  fs::create_directories(native.parent_path(), error);  // a failure shows in the write
  return platform::writeFileAtomically(native, ar.bytes());
}

}  // namespace files
}  // namespace korvane

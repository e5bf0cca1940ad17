/*
 * Opens and saves calibration files for callers that supply only the body, as callbacks. Read goes
 * from path to bytes, magic, name and body, and turns an archive error into a message and Refused.
 * ReadOrCreate joins Read to a callback that creates the file, and reads again when that callback
 * reports that one appeared meanwhile. Store builds the whole archive in memory before it touches
 * the disk, so an archive error while writing the body leaves an existing file as it was. The
 * section helpers and CheckedCount serve the body callbacks, and their errors surface in Read.
 */
#include "shared/calibration/CalibrationFileFrame.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/files/CreateFileExclusively.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/FileSizeLimits.h"

namespace korvane {
inline namespace calibration {
namespace {

namespace fs = std::filesystem;
using platform::Archive;
using platform::ArchiveError;

constexpr unsigned kMessageStyle = platform::mb::OK | platform::mb::ICONEXCLAMATION;

// Only a definite "not found" counts as absent. A path that cannot be queried reports another type
// and goes on to the unreadable message, so no factory file is tried for it. Links are not
// followed, so a dangling link counts as present.
bool nothingAt(const fs::path& native) {
  std::error_code error;
  return fs::symlink_status(native, error).type() == fs::file_type::not_found;
}

// The whole file, or nothing when it is not a regular file or cannot be read.
bool loadBytes(const fs::path& native, Archive& out) {
  std::error_code error;
  // This test does follow links, so a dangling one fails here, as a folder does.
  if (!fs::is_regular_file(native, error)) {
    return false;
  }
  try {
    out = Archive::loadFile(native, kCalibrationFileLimit);
    return true;
  } catch (const ArchiveError&) {
    return false;
  }
}

void createLastFolderLevel(const fs::path& native) {
  fs::path folder = native.parent_path();
  std::error_code error;
  // A bare file name has an empty parent and needs no folder. For a/b/c.cal with "a" missing, "b"
  // cannot be created and the later write fails.
  if (!folder.empty() && !fs::exists(folder, error)) {
    fs::create_directory(folder, error);  // a failure shows when the file is written
  }
}

}  // namespace

CalibrationFileFrame::ReadResult CalibrationFileFrame::Read(const std::string& path, const Kind& kind,
                                                            const BodyReader& readBody) {
  const fs::path native = platform::nativePath(path);
  if (nothingAt(native)) {
    return ReadResult::Missing;
  }
  Archive ar = Archive::forLoading({});
  if (!loadBytes(native, ar)) {
    platform::messageBox(UnreadableText(path), kMessageStyle);
    return ReadResult::Refused;
  }
  try {
    // A file too short to hold this string throws and is reported as damaged, not as another kind.
    // Exceptions other than ArchiveError pass through to the caller.
    if (ar.readString() != kind.magic) {
      platform::messageBox(kind.wrongMagicText(path), kMessageStyle);
      return ReadResult::Refused;
    }
    std::string name = ar.readString();
    readBody(ar, name);
  } catch (const ArchiveError&) {
    ShowDamaged(path);
    return ReadResult::Refused;
  }
  return ReadResult::Read;
}

CalibrationFileFrame::ReadResult CalibrationFileFrame::ReadOrCreate(const std::string& path, const Kind& kind,
                                                                    const BodyReader& readBody,
                                                                    const FactoryCreator& createFactory) {
  // Another program may save and remove the file between our attempts; a
  // few rounds settle any real race.
  constexpr int kAttempts = 4;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const ReadResult result = Read(path, kind, readBody);
    // The factory callback runs only when the file is missing. Written and Failed both end the
    // loop with Missing; Existed alone leads to another read.
    if (result != ReadResult::Missing || createFactory() != WriteResult::Existed) {
      return result;
    }
  }
  // Reached when every round found no file and then met one while creating it. The caller keeps
  // its factory values.
  return ReadResult::Missing;
}

CalibrationFileFrame::WriteResult CalibrationFileFrame::Store(const std::string& path, std::string_view magic,
                                                              const CalibrationWriterForm& form,
                                                              Placement placement,
                                                              const BodyWriter& writeBody) {
  Archive ar = Archive::forStoring(path);
  // Set before the first string, so that the magic and the name take the writer's width too.
  ar.setStringWidth(form.strings);
  try {
    ar.writeString(magic);
    ar.writeString(kFactoryName);
    writeBody(ar);
  } catch (const ArchiveError&) {
    return WriteResult::Failed;
  }
  const fs::path native = platform::nativePath(path);
  createLastFolderLevel(native);
  if (placement == Placement::Replace) {
    return platform::writeFileAtomically(native, ar.bytes()) ? WriteResult::Written : WriteResult::Failed;
  }
  // Existed is kept apart from Failed because it tells ReadOrCreate to read again.
  switch (platform::createFileExclusively(native, ar.bytes())) {
    case platform::CreateResult::Created:
      return WriteResult::Written;
    case platform::CreateResult::Exists:
      return WriteResult::Existed;
    default:
      return WriteResult::Failed;
  }
}

bool CalibrationFileFrame::Write(const std::string& path, std::string_view magic, const BodyWriter& writeBody,
                                 const CalibrationWriterForm& form) {
  return Store(path, magic, form, Placement::Replace, writeBody) == WriteResult::Written;
}

void CalibrationFileFrame::WriteSection(Archive& ar, std::uint32_t version,
                                        const std::function<void()>& writeFields) {
  std::uint32_t start = beginSection(ar, version);
  writeFields();
  endSection(ar, start);
}

std::uint32_t CalibrationFileFrame::ReadSection(
    Archive& ar, const std::function<void(std::uint32_t version)>& readFields) {
  SectionHeader header = readSectionHeader(ar);
  if (header.version != 0) {
    readFields(header.version);
    // With the fields read up to 180, an end of 200 skips 20 bytes that a newer writer added,
    // while an end of 170 throws instead of moving the reader back.
    seekSectionEnd(ar, header.end, ar.position());
  }
  return header.version;
}

std::uint32_t CalibrationFileFrame::CheckedCount(const Archive& ar, std::int64_t count,
                                                 std::size_t minBytesEach) {
  // The 64-bit parameter takes signed and unsigned counts alike: a signed -1 stays negative and is
  // refused here, while an unsigned 4294967295 passes and is left to the byte test below.
  if (count < 0 || count > std::numeric_limits<std::uint32_t>::max()) {
    throw ArchiveError(ArchiveError::Cause::BadFormat, "count " + std::to_string(count) + " out of range");
  }
  // The archive already stands after the count, so only the bytes behind it are available: 1000
  // items of 25 bytes need 25000. `minBytesEach` must not exceed the smallest real record, or
  // valid files would be refused.
  ar.requireItems(static_cast<std::uint64_t>(count), minBytesEach);
  return static_cast<std::uint32_t>(count);
}

std::string CalibrationFileFrame::UnreadableText(const std::string& path) {
  return "The calibration file " + path + " cannot be opened; its values were not loaded.";
}

std::string CalibrationFileFrame::DamagedText(const std::string& path) {
  return "The calibration file " + path + " is damaged; its values were not loaded.";
}

void CalibrationFileFrame::ShowDamaged(const std::string& path) {
  platform::messageBox(DamagedText(path), kMessageStyle);
}

}  // namespace calibration
}  // namespace korvane

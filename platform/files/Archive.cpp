/*
 * Encodes and decodes records in a byte vector at a current position that reads and appending
 * writes move on. Loading starts from a size-limited file read; storing starts empty and ends in
 * saveFile. Numbers go through the read and write templates to readBytes and writeBytes, and
 * strings and counts are built on those. Writes end in writeAt, which refuses a loading archive,
 * while reads check the bytes left before they touch them. Failures inside the bytes go through
 * fail, which adds the name and the offset.
 */
#include "platform/files/Archive.h"

#include <algorithm>

#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedFile.h"
#include "platform/text/Windows1252.h"

namespace platform {
inline namespace files {
namespace {

// Reserved values that announce a wider field, or for 0xFFFE the wide marker, instead of being a
// length themselves. Each field's own range therefore ends just below its reserved value.
constexpr std::uint8_t kLongLength = 0xFF;
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kLongerLength = 0xFFFF;
constexpr std::uint32_t kLongestLength = 0xFFFFFFFF;

}  // namespace

ArchiveError::ArchiveError(Cause cause, const std::string& message, std::optional<std::size_t> offset)
    : std::runtime_error(message), cause_(cause), offset_(offset) {}

Archive::Archive(Bytes bytes, bool loading, std::string fileName)
    : bytes_(std::move(bytes)), loading_(loading), fileName_(std::move(fileName)) {}

Archive Archive::forLoading(Bytes bytes, std::string fileName) {
  return Archive(std::move(bytes), true, std::move(fileName));
}

Archive Archive::forStoring(std::string fileName) { return Archive({}, false, std::move(fileName)); }

Archive Archive::loadFile(const std::filesystem::path& path, std::size_t maxBytes) {
  Bytes bytes;
  const FileRead read = readFileBounded(path, maxBytes, bytes);
  switch (read.status) {
    case FileReadStatus::Read:
      return forLoading(std::move(bytes), path.string());
    case FileReadStatus::TooLarge:
      throw ArchiveError(ArchiveError::Cause::TooLarge,
                         path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    case FileReadStatus::NotRegularFile:
      throw ArchiveError(ArchiveError::Cause::NotRegularFile, path.string() + " is not a regular file");
    case FileReadStatus::OpenFailed:
      throw ArchiveError(ArchiveError::Cause::OpenFailed, "cannot open " + path.string());
    case FileReadStatus::ReadFailed:
      break;
  }
  // A failed read shares its cause with a failed open, so only the message tells them apart.
  // Standing after the switch, this throw also catches a status that no case lists.
  throw ArchiveError(ArchiveError::Cause::OpenFailed, "cannot read " + path.string());
}

// The offset is position_ at the time of the call, so a caller that has already moved must restore
// it first if the error is to point at the start of an item.
void Archive::fail(ArchiveError::Cause cause, const std::string& what) const {
  std::string where = fileName_.empty() ? std::string("archive") : fileName_;
  throw ArchiveError(cause, where + ": " + what + " at offset " + std::to_string(position_), position_);
}

void Archive::seek(std::size_t position) {
  // A position equal to the size is allowed: it is where appending goes on.
  if (position > bytes_.size()) {
    fail(ArchiveError::Cause::BadSeek, "seek to " + std::to_string(position) + " past the end");
  }
  position_ = position;
}

void Archive::saveFile(const std::filesystem::path& path) const {
  if (!writeFileAtomically(path, bytes_)) {
    throw ArchiveError(ArchiveError::Cause::WriteFailed, "cannot write " + path.string());
  }
}

void Archive::writeBytes(const void* data, std::size_t length) {
  // Comes before the position moves, so a refused write leaves it unchanged.
  writeAt(position_, data, length);
  position_ += length;
}

void Archive::writeAt(std::size_t position, const void* data, std::size_t length) {
  if (loading_) {
    fail(ArchiveError::Cause::WriteFailed, "write to a loading archive");
  }
  if (position > bytes_.size()) {
    fail(ArchiveError::Cause::BadSeek, "write past the end");
  }
  // Only grows: with 10 bytes held, 4 bytes at position 8 extend to 12, while 4 bytes at position
  // 2 keep the tail.
  if (position + length > bytes_.size()) {
    bytes_.resize(position + length);
  }
  // An empty source may have a null pointer, which memcpy must not get even for zero bytes.
  if (length > 0) {
    std::memcpy(bytes_.data() + position, data, length);
  }
}

void Archive::readBytes(void* data, std::size_t length) {
  if (length > remaining()) {
    fail(ArchiveError::Cause::EndOfFile, "read of " + std::to_string(length) + " bytes past the end");
  }
  if (length > 0) {
    std::memcpy(data, bytes_.data() + position_, length);
  }
  position_ += length;
}

Archive::Bytes Archive::readBytes(std::size_t length) {
  if (length > remaining()) {
    fail(ArchiveError::Cause::EndOfFile, "read of " + std::to_string(length) + " bytes past the end");
  }
  Bytes out(bytes_.begin() + static_cast<long>(position_),
            bytes_.begin() + static_cast<long>(position_ + length));
  position_ += length;
  return out;
}

// The number templates call this on big-endian hosts only, which keeps the stored form
// little-endian.
void Archive::reverse(std::uint8_t* raw, std::size_t length) { std::reverse(raw, raw + length); }

void Archive::writeLengthPrefix(std::uint64_t length) {
  if (length < kLongLength) {
    write<std::uint8_t>(static_cast<std::uint8_t>(length));
    return;
  }
  write<std::uint8_t>(kLongLength);
  // 0xFFFE itself must not go out as 16 bits, since it would read back as the wide marker. So
  // 65533 is the last length of this form, and 65534 is written as FF FF FF FE FF 00 00.
  if (length < kWideMarker) {
    write<std::uint16_t>(static_cast<std::uint16_t>(length));
    return;
  }
  write<std::uint16_t>(kLongerLength);
  if (length < kLongestLength) {
    write<std::uint32_t>(static_cast<std::uint32_t>(length));
    return;
  }
  write<std::uint32_t>(kLongestLength);
  write<std::uint64_t>(length);
}

std::uint64_t Archive::readLengthPrefix(bool& wide) {
  wide = false;
  for (;;) {
    std::uint8_t first = read<std::uint8_t>();
    if (first < kLongLength) {
      return first;
    }
    std::uint16_t second = read<std::uint16_t>();
    if (second == kWideMarker) {
      if (wide) {
        fail(ArchiveError::Cause::BadFormat, "repeated wide-string marker");
      }
      wide = true;
      // The marker carries no length; the next round reads the prefix that follows it, which
      // starts again at one byte.
      continue;
    }
    if (second < kLongerLength) {
      return second;
    }
    std::uint32_t third = read<std::uint32_t>();
    if (third < kLongestLength) {
      return third;
    }
    return read<std::uint64_t>();
  }
}

void Archive::writeString(std::string_view text) {
  if (stringWidth_ == StringWidth::Wide) {
    writeWideString(text);
    return;
  }
  writeLengthPrefix(text.size());
  writeBytes(text.data(), text.size());
}

void Archive::writeWideString(std::string_view text) { writeWideString(windows1252ToUtf16(text)); }

void Archive::writeWideString(std::u16string_view text) {
  // The marker is written even for an empty text, giving FF FE FF 00. The length after it counts
  // UTF-16 units, so a surrogate pair counts as two.
  write<std::uint8_t>(kLongLength);
  write<std::uint16_t>(kWideMarker);
  writeLengthPrefix(text.size());
  for (char16_t unit : text) {
    write<std::uint16_t>(unit);
  }
}

std::u16string Archive::readWideString() {
  std::size_t start = position_;
  bool wide = false;
  std::uint64_t length = readLengthPrefix(wide);
  std::uint64_t unitSize = wide ? 2 : 1;
  // Dividing the bytes left avoids the overflow that doubling a 64-bit length could cause: with 9
  // bytes left, 4 wide units pass and 5 fail. The check must precede reserve, or a corrupt length
  // could ask for huge memory.
  if (length > remaining() / unitSize) {
    position_ = start;
    fail(ArchiveError::Cause::EndOfFile, "string of " + std::to_string(length) + " characters past the end");
  }
  std::u16string out;
  out.reserve(length);
  if (!wide) {
    Bytes raw = readBytes(length);
    return windows1252ToUtf16(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
  }
  for (std::uint64_t i = 0; i < length; ++i) {
    out.push_back(static_cast<char16_t>(read<std::uint16_t>()));
  }
  return out;
}

std::string Archive::readString() {
  std::size_t start = position_;
  bool wide = false;
  std::uint64_t length = readLengthPrefix(wide);
  if (wide) {
    // readWideString parses the prefix itself, so the position goes back to its first byte.
    position_ = start;
    return utf16ToWindows1252(readWideString());
  }
  if (length > remaining()) {
    position_ = start;
    fail(ArchiveError::Cause::EndOfFile, "string of " + std::to_string(length) + " bytes past the end");
  }
  std::string out(reinterpret_cast<const char*>(bytes_.data() + position_), length);
  position_ += length;
  return out;
}

void Archive::writeCount(std::uint64_t count) {
  // Counts have no wide marker, so 65534 still fits in 16 bits here, unlike in a length prefix;
  // 65535 becomes FF FF FF FF 00 00.
  if (count < kLongerLength) {
    write<std::uint16_t>(static_cast<std::uint16_t>(count));
    return;
  }
  write<std::uint16_t>(kLongerLength);
  if (count < kLongestLength) {
    write<std::uint32_t>(static_cast<std::uint32_t>(count));
    return;
  }
  write<std::uint32_t>(kLongestLength);
  write<std::uint64_t>(count);
}

std::uint64_t Archive::readCount() {
  std::uint16_t shortCount = read<std::uint16_t>();
  if (shortCount != kLongerLength) {
    return shortCount;
  }
  std::uint32_t count = read<std::uint32_t>();
  if (count != kLongestLength) {
    return count;
  }
  return read<std::uint64_t>();
}

void Archive::requireItems(std::uint64_t count, std::size_t minBytesEach) const {
  // A minimum of 0 is taken as 1, which avoids a division by zero and still bounds the count. With
  // 100 bytes left and 8 bytes each, 12 items pass and 13 fail.
  std::size_t each = std::max<std::size_t>(minBytesEach, 1);
  if (count > remaining() / each) {
    fail(ArchiveError::Cause::BadFormat, "count " + std::to_string(count) + " larger than the bytes left");
  }
}

}  // namespace files
}  // namespace platform

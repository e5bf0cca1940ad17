#pragma once
// The framework's record archive with its byte layout: little-endian numbers,
// 8-bit strings with the length prefix (byte < 0xFF; else 0xFF + u16; else
// 0xFF, 0xFFFF + u32), the wide form (0xFF, 0xFFFE marker, then the same
// prefix counting UTF-16 units), and counts (u16, else 0xFFFF + u32).
//
// An archive works on bytes in memory: a loading archive holds the whole file
// and never reads past its end (ArchiveError instead); a storing archive
// collects the bytes, and its owner saves them atomically.

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {
inline namespace files {

class ArchiveError : public std::runtime_error {
 public:
  // TooLarge and NotRegularFile: refused before reading (BoundedFile.h).
  enum class Cause { EndOfFile, BadFormat, BadSeek, OpenFailed, WriteFailed, TooLarge, NotRegularFile };
  ArchiveError(Cause cause, const std::string& message, std::optional<std::size_t> offset = std::nullopt);
  Cause cause() const { return cause_; }
  // Where in the bytes a read or seek failed; none for a failure of the file itself.
  std::optional<std::size_t> offset() const { return offset_; }

 private:
  Cause cause_;
  std::optional<std::size_t> offset_;
};

class Archive {
 public:
  using Bytes = std::vector<std::uint8_t>;

  static Archive forLoading(Bytes bytes, std::string fileName = {});
  static Archive forStoring(std::string fileName = {});
  // Reads the whole file, which must be a regular file of at most `maxBytes`
  // bytes (the cap of its kind); throws ArchiveError: OpenFailed when it
  // cannot be opened or read, TooLarge or NotRegularFile.
  static Archive loadFile(const std::filesystem::path& path, std::size_t maxBytes);

  bool isLoading() const { return loading_; }
  bool isStoring() const { return !loading_; }
  const std::string& fileName() const { return fileName_; }

  // Position within the bytes. Seeking past the end throws (BadSeek).
  std::size_t position() const { return position_; }
  void seek(std::size_t position);
  std::size_t size() const { return bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - position_; }
  const Bytes& bytes() const { return bytes_; }
  // Storing: writes the bytes to `path` through a temporary file and a rename.
  void saveFile(const std::filesystem::path& path) const;

  // Raw bytes. A read shorter than asked throws (EndOfFile) and moves nothing.
  void writeBytes(const void* data, std::size_t length);
  void readBytes(void* data, std::size_t length);
  Bytes readBytes(std::size_t length);
  // Overwrites (or extends) at an absolute position; the position is kept.
  void writeAt(std::size_t position, const void* data, std::size_t length);

  template <typename T>
  void write(T value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      reverse(raw, sizeof(T));
    }
    writeBytes(raw, sizeof(T));
  }

  template <typename T>
  T read() {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    std::uint8_t raw[sizeof(T)];
    readBytes(raw, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      reverse(raw, sizeof(T));
    }
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
  }

  // How writeString spells strings: 8-bit (the default), or wide as a
  // program built for wide characters writes every string of its archives.
  enum class StringWidth { Narrow, Wide };
  void setStringWidth(StringWidth width) { stringWidth_ = width; }

  // 8-bit string (Windows-1252 bytes), no terminator; the wide form when the
  // archive's string width is Wide.
  void writeString(std::string_view text);
  // Wide string: the marker and UTF-16LE units, converted from Windows-1252.
  void writeWideString(std::string_view text);
  void writeWideString(std::u16string_view text);
  // Reads either form; a wide string is converted to Windows-1252.
  std::string readString();
  // Reads either form as UTF-16.
  std::u16string readWideString();

  void writeCount(std::uint64_t count);
  std::uint64_t readCount();
  // Throws BadFormat when `count` items of at least `minBytesEach` bytes
  // cannot fit in what is left: checked before anything is allocated.
  void requireItems(std::uint64_t count, std::size_t minBytesEach) const;

  // Object references of arrays of objects (ArchiveObjects.cpp): before each
  // object its class, written in full (0xFFFF, schema, name) the first time
  // and as 0x8000 | the class's map index after; a null object is 0. Map
  // indexes count from 1 over classes and objects in the order first written.
  void writeObjectClass(std::string_view className, std::uint16_t schema);
  void writeNullObject();
  // The class of the next object; false for a null object. A reference to an
  // object already read (a shared object) or to an unknown index throws BadFormat.
  bool readObjectClass(std::string& className, std::uint16_t* schema = nullptr);

  template <typename T>
  Archive& operator<<(T value) {
    write<T>(value);
    return *this;
  }
  template <typename T>
  Archive& operator>>(T& value) {
    value = read<T>();
    return *this;
  }
  Archive& operator<<(std::string_view text) {
    writeString(text);
    return *this;
  }
  Archive& operator<<(const std::string& text) {
    writeString(text);
    return *this;
  }
  Archive& operator<<(const char* text) {
    writeString(text);
    return *this;
  }
  Archive& operator>>(std::string& text) {
    text = readString();
    return *this;
  }

 private:
  Archive(Bytes bytes, bool loading, std::string fileName);
  static void reverse(std::uint8_t* raw, std::size_t length);
  void writeLengthPrefix(std::uint64_t length);
  // Reads the prefix; `wide` tells whether the wide marker came first.
  std::uint64_t readLengthPrefix(bool& wide);
  [[noreturn]] void fail(ArchiveError::Cause cause, const std::string& what) const;

  struct MapEntry {
    bool isClass = false;
    std::string className;
    std::uint16_t schema = 0;
  };
  std::uint32_t addToMap(MapEntry entry);
  void writeObjectTag(std::uint32_t classIndex);
  std::uint32_t readObjectTag(std::uint16_t tag);

  Bytes bytes_;
  std::size_t position_ = 0;
  std::vector<MapEntry> objectMap_;  // entry i holds map index i + 1
  bool loading_ = true;
  StringWidth stringWidth_ = StringWidth::Narrow;
  std::string fileName_;
};

}  // namespace files
}  // namespace platform

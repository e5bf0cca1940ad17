#pragma once
// The frame every per-device calibration file shares: the magic string that
// names the file kind, the calibration's name, then sections that open with
// the position of their own end (CArchivePos), so that a reader skips what a
// newer writer appended.
//
// Paths are the stored Windows paths the calibration template holds
// ("C:\Vessikon\Korvane\Calibration\..."); they are resolved here, and the
// messages name them as stored.
//
// Reading follows one rule for every kind: a file that exists is never
// replaced by factory values. A file that cannot be opened, holds another
// magic or is damaged gives a message and leaves the caller's values alone;
// only where no file exists does the caller write its factory file, and that
// file is created without replacing one that another program saved meanwhile.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/Archive.h"
#include "shared/calibration/CalibrationWriterForm.h"
#include "shared/files/CArchivePos.h"

namespace korvane {
inline namespace calibration {

class CalibrationFileFrame {
 public:
  // The name every writer puts into the file.
  static constexpr std::string_view kFactoryName = "Factory cals";

  struct Kind {
    std::string_view magic;
    // The box shown when the magic differs, given the file's stored path.
    std::function<std::string(const std::string& path)> wrongMagicText;
  };

  enum class Placement { Replace, CreateOnly };
  enum class WriteResult { Written, Existed, Failed };

  enum class ReadResult {
    Read,     // the magic matched and the body was read
    Missing,  // no file at the path: the caller takes its factory values and writes them
    Refused,  // the file exists but could not be opened, is of another kind or is damaged;
              // the message was shown and the caller keeps its values
  };

  // Reads the file at `path`. When the magic matches, `readBody` gets the
  // archive right after the name, and the name. An ArchiveError from the body
  // (a truncated file, a count or length beyond the bytes left, a section end
  // outside the file) is caught here: the result is Refused and the message
  // names the file. `readBody` should fill a scratch object that the caller
  // takes only on Read.
  using BodyReader = std::function<void(platform::Archive& ar, const std::string& name)>;
  static ReadResult Read(const std::string& path, const Kind& kind, const BodyReader& readBody);

  // Where none exists, the caller writes its factory file with Placement
  // CreateOnly and returns what Store gave. A file that appeared meanwhile
  // (Existed) is read instead. The result is Missing when the factory file
  // was created or could not be written (the caller keeps its factory values).
  using FactoryCreator = std::function<WriteResult()>;
  static ReadResult ReadOrCreate(const std::string& path, const Kind& kind, const BodyReader& readBody,
                                 const FactoryCreator& createFactory);

  // Writes the magic, the factory name and `writeBody`'s fields to `path` in
  // the writer's form (strings 8-bit or wide): creates the file's folder when
  // it is missing (one level, as the suite does) and saves atomically.
  // Replace overwrites a file that is there; CreateOnly never does (Existed).
  using BodyWriter = std::function<void(platform::Archive& ar)>;
  static WriteResult Store(const std::string& path, std::string_view magic, const CalibrationWriterForm& form,
                           Placement placement, const BodyWriter& writeBody);
  // Store with Replace; false when the file cannot be written.
  static bool Write(const std::string& path, std::string_view magic, const BodyWriter& writeBody,
                    const CalibrationWriterForm& form = {});

  // A section of the common layout: u32 end, version, fields, end patched.
  static void WriteSection(platform::Archive& ar, std::uint32_t version,
                           const std::function<void()>& writeFields);
  // Reads the end and the version. A non-zero version calls
  // `readFields(version)` and then moves to the section's end (which must lie
  // within the file and not before the fields just read). A version of 0
  // holds no fields: the reader goes on right after it. Returns the version.
  static std::uint32_t ReadSection(platform::Archive& ar,
                                   const std::function<void(std::uint32_t version)>& readFields);

  // Checks a count read from a file before anything is built from it: it must
  // not be negative, and `count` items of at least `minBytesEach` bytes must
  // fit in what is left. Throws ArchiveError(BadFormat) otherwise.
  static std::uint32_t CheckedCount(const platform::Archive& ar, std::int64_t count,
                                    std::size_t minBytesEach);

  // Messages of our own for the cases the suite did not report.
  static std::string UnreadableText(const std::string& path);
  static std::string DamagedText(const std::string& path);
  // Shows DamagedText, for a reader that finds a value it cannot use after
  // the bytes themselves were read.
  static void ShowDamaged(const std::string& path);
};

}  // namespace calibration
}  // namespace korvane

#include "Calorin/TemperatureGaugeFile.h"

#include <filesystem>
#include <system_error>

#include "platform/files/Archive.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/CArchivePos.h"

namespace calorin {
namespace {

namespace fs = std::filesystem;
using platform::Archive;
using platform::ArchiveError;

constexpr unsigned kMessageStyle = platform::mb::OK | platform::mb::ICONEXCLAMATION;

void ReadFields(Archive& ar, CalorinGauge& gauge) {
  gauge.left = ar.read<std::int32_t>();
  gauge.top = ar.read<std::int32_t>();
  gauge.width = ar.read<std::int32_t>();
  gauge.height = ar.read<std::int32_t>();
  gauge.textColor = ar.read<std::uint32_t>();
  gauge.backgroundColor = ar.read<std::uint32_t>();
  gauge.decimals = ar.read<std::int32_t>();
  gauge.displayUnit = ar.read<std::int32_t>();
}

void WriteFields(Archive& ar, const CalorinGauge& gauge) {
  ar.write<std::int32_t>(gauge.left);
  ar.write<std::int32_t>(gauge.top);
  ar.write<std::int32_t>(gauge.width);
  ar.write<std::int32_t>(gauge.height);
  ar.write<std::uint32_t>(gauge.textColor);
  ar.write<std::uint32_t>(gauge.backgroundColor);
  ar.write<std::int32_t>(gauge.decimals);
  ar.write<std::int32_t>(gauge.displayUnit);
}

}  // namespace

TemperatureGaugeFile::ReadResult TemperatureGaugeFile::Read(const std::string& path, CalorinGauge& gauge) {
  const fs::path native = platform::nativePath(path);
  std::error_code error;
  if (!fs::is_regular_file(native, error)) {
    return ReadResult::Missing;
  }
  try {
    Archive ar = Archive::loadFile(native);
    if (ar.readString() != kMagic) {
      platform::messageBox("It is not a calorin gauge file!", kMessageStyle);
      return ReadResult::WrongMagic;
    }
    CalorinGauge read = gauge;
    read.name = ar.readString();
    const std::uint32_t version = ar.read<std::uint32_t>();
    const std::uint32_t end = ar.read<std::uint32_t>();
    if (version != 0) {
      ReadFields(ar, read);
      korvane::seekSectionEnd(ar, end, ar.position());
    }
    gauge = read;
    return ReadResult::Read;
  } catch (const ArchiveError&) {
    platform::messageBox("The gauge file " + path + " is damaged; its values were not loaded.",
                         kMessageStyle);
    return ReadResult::Damaged;
  }
}

bool TemperatureGaugeFile::Write(const std::string& path, const CalorinGauge& gauge) {
  Archive ar = Archive::forStoring(path);
  ar.writeString(kMagic);
  ar.writeString(kName);
  ar.write<std::uint32_t>(kVersion);
  const std::uint32_t endWord = korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::StartPosition);
  WriteFields(ar, gauge);
  korvane::patchSectionEnd(ar, endWord);
  const fs::path native = platform::nativePath(path);
  std::error_code error;
  fs::create_directories(native.parent_path(), error);  // a failure shows in the write
  return platform::writeFileAtomically(native, ar.bytes());
}

}  // namespace calorin

/*
 * Reads and writes the encoder settings as five sections in a fixed order, and finds, loads and
 * saves the file that holds them. Each section is framed by its end position and version, so a
 * reader can step over bytes its body does not take. Loading gives usable settings in every
 * handled case: damage costs only the sections from the damaged one onwards, while a missing or
 * unloadable file gives the full defaults. The log line tells these cases apart.
 */
#include "Fathomel/settings/EncoderSettingsFile.h"

#include <filesystem>
#include <system_error>

#include "platform/files/WindowsPath.h"
#include "shared/files/CArchivePos.h"
#include "shared/files/FileSizeLimits.h"
#include "shared/files/SuiteFolders.h"

namespace fathomel {
namespace {

constexpr std::uint32_t kSectionVersion = 1;
constexpr char kEncoderFilePiece[] = "Fathomel\\Fathomel.Encoder";

template <class Body>
void WriteSection(platform::Archive& ar, std::uint32_t version, Body&& body) {
  // The start position must be kept until the body is written, because endSection needs it to fill
  // in the end position.
  const std::uint32_t start = korvane::beginSection(ar, version, korvane::EndPlaceholder::Zero);
  body();
  korvane::endSection(ar, start);
}

// Reads one section into `page`; a version-0 section leaves it and goes on
// right behind its version word.
template <class Page, class Body>
void ReadSection(platform::Archive& ar, Page& page, Body&& body) {
  const korvane::SectionHeader header = korvane::readSectionHeader(ar);
  if (header.version == 0) return;
  // The body fills a copy, so an error halfway through leaves no mix of old and new fields in the
  // page.
  Page read = page;
  body(read, header.version);
  // Skipping comes before the assignment, so a section whose end cannot be reached is not taken
  // over either.
  korvane::skipToSectionEnd(ar, header);
  page = std::move(read);
}

}  // namespace

EncoderSettings EncoderSettings::Defaults() {
  EncoderSettings d;
  d.m_primary = EncoderPageData::Defaults(0);
  d.m_secondary = EncoderPageData::Defaults(500);
  d.m_units = UnitsPageData();
  d.m_alarms = AlarmsPageData::Defaults();
  d.m_line = LinePageData::Defaults();
  return d;
}

void EncoderSettings::Write(platform::Archive& ar) const {
  WriteSection(ar, kSectionVersion, [&] { m_primary.WriteBody(ar); });
  WriteSection(ar, kSectionVersion, [&] { m_secondary.WriteBody(ar); });
  WriteSection(ar, kSectionVersion, [&] { m_units.WriteBody(ar); });
  // Only the alarms have a version of their own, and only their body is given the version when
  // read back.
  WriteSection(ar, AlarmsPageData::kVersion, [&] { m_alarms.WriteBody(ar); });
  WriteSection(ar, kSectionVersion, [&] { m_line.WriteBody(ar); });
}

bool EncoderSettings::Read(platform::Archive& ar) {
  const EncoderSettings defaults = Defaults();
  // Counts the sections fully read, to tell the handler where reading stopped. With damage in the
  // units section it is 2: both encoder pages keep what was read, and units, alarms and line get
  // defaults.
  int done = 0;
  try {
    ReadSection(ar, m_primary, [&](EncoderPageData& p, std::uint32_t) { p.ReadBody(ar); });
    ++done;
    ReadSection(ar, m_secondary, [&](EncoderPageData& p, std::uint32_t) { p.ReadBody(ar); });
    ++done;
    ReadSection(ar, m_units, [&](UnitsPageData& p, std::uint32_t) { p.ReadBody(ar); });
    ++done;
    ReadSection(ar, m_alarms, [&](AlarmsPageData& p, std::uint32_t v) { p.ReadBody(ar, v); });
    ++done;
    ReadSection(ar, m_line, [&](LinePageData& p, std::uint32_t) { p.ReadBody(ar); });
    return true;
  } catch (const platform::ArchiveError&) {
    if (done < 1) m_primary = defaults.m_primary;
    if (done < 2) m_secondary = defaults.m_secondary;
    if (done < 3) m_units = defaults.m_units;
    if (done < 4) m_alarms = defaults.m_alarms;
    // Needs no check: the line section is the last, so any error means it was not completed.
    m_line = defaults.m_line;
    return false;
  }
}

EncoderSettings LoadEncoderFile(const std::string& path, const LogLine& log) {
  const std::filesystem::path native = platform::nativePath(path);
  std::error_code ec;
  if (std::filesystem::exists(native, ec)) {
    try {
      platform::Archive ar = platform::Archive::loadFile(native, korvane::kDepthPanelFileLimit);
      // Starts from the members' initial values, not from Defaults(), and a version-0 section
      // keeps them: a primary page without a body has 1 pulse per revolution, not 0.
      EncoderSettings settings;
      if (settings.Read(ar)) {
        log("Successfully read Encoder File: " + path);
      } else {
        log("Encoder file damaged, defaults for what could not be read: " + path);
      }
      return settings;
    } catch (const platform::ArchiveError&) {
      // Falls through to the defaults below, as for a missing file.
      log("Could NOT load encoder file: " + path);
    }
  } else {
    log("Encoder file does not exist.");
  }
  log("Generate default encoder values.");
  EncoderSettings settings = EncoderSettings::Defaults();
  log("Use Default Encoder Settings");
  return settings;
}

bool SaveEncoderFile(const std::string& path, const EncoderSettings& settings, const LogLine& log) {
  const std::filesystem::path native = platform::nativePath(path);
  std::error_code ec;
  // The error code is not looked at; whether the save succeeded is decided by saveFile below.
  if (!std::filesystem::exists(native, ec)) std::filesystem::create_directory(native.parent_path(), ec);
  platform::Archive ar = platform::Archive::forStoring(path);
  settings.Write(ar);
  try {
    ar.saveFile(native);
  } catch (const platform::ArchiveError&) {
    log("Could not save Encoder File: " + path);
    return false;
  }
  log("Successfully saved Encoder File: " + path);
  return true;
}

// The path is set even when the result is false; it then names the place below the suite root.
bool FindEncoderFile(const std::string& workingFolder, std::string& path) {
  const std::string piece = std::string(korvane::kCalibrationFolderPiece) + kEncoderFilePiece;
  path = workingFolder + piece;
  std::error_code ec;
  if (std::filesystem::exists(platform::nativePath(path), ec)) return true;
  path = std::string(korvane::kSuiteRoot) + piece;
  return std::filesystem::exists(platform::nativePath(path), ec);
}

}  // namespace fathomel

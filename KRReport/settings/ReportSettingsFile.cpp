/*
 * Reads the report settings at start and writes them at exit as a sequence of words and strings
 * without field names, so the order of the reads is the format. Load takes two unused words and
 * the layout number, then hands over to the reader of that layout; Store writes what LoadLayout3
 * reads. Values go straight into the settings as they are read, so an ArchiveError midway leaves
 * the earlier ones in place. LoadReportSettings catches that error and picks the file.
 */
#include "KRReport/settings/ReportSettingsFile.h"

#include <cerrno>
#include <string>

#include "KRReport/files/ReportPaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/SetAside.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/errors/ReportSystemError.h"
#include "shared/files/FileSizeLimits.h"

namespace krreport {
namespace {

using platform::Archive;

constexpr char kReportPath[] = "C:\\Vessikon\\report.kps";
constexpr char kDefaultPath[] = "C:\\Vessikon\\default.kps";
constexpr std::uint32_t kPressureNameCount = 3;

std::uint32_t Word(Archive& ar) { return ar.read<std::uint32_t>(); }

int IntWord(Archive& ar) { return static_cast<int>(Word(ar)); }

// The count has 64 bits because an older layout stores twice a 32-bit number of strings. A count
// too large for the file ends in the ArchiveError of a short archive.
void SkipStrings(Archive& ar, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) ar.readWideString();
}

// A stored number: no number (or none finite) gives 0.
double StoredNumber(Archive& ar) { return ParseSettingNumber(ar.readWideString()); }

// Six decimals in the C locale, so that ParseSettingNumber reads the text back whatever the user's
// locale: 0.145 is stored as "0.145000".
void WriteNumber(Archive& ar, double value) { ar.writeWideString(platform::formatC("%f", value)); }

void ReadPressureNames(Archive& ar, ReportSettings& settings) {
  for (std::u16string& name : settings.m_strPressureNames) name = ar.readWideString();
}

// The run of four fields that both layouts share. StoredNumber has turned a NaN into 0 before the
// clamp, which would let it through.
void ReadTemplateToLogoScale(Archive& ar, ReportSettings& settings) {
  settings.m_strDefaultTemplate = ar.readWideString();
  settings.m_dSampleInterval = ClampedSampleInterval(StoredNumber(ar));
  settings.m_strLogoFile = ar.readWideString();
  settings.m_dLogoScale = LogoScaleFromText(ar.readWideString());
}

// " (reason)" for a system error code, or nothing when it has no text.
std::string Reason(int error) {
  const std::string text = korvane::SystemErrorText(error);
  return text.empty() ? std::string() : " (" + text + ")";
}

// The values read before the damage stay and the rest keep their defaults.
// A damaged "report.kps" is moved aside first, so that the save at exit does
// not replace what it held; "default.kps" is never written and stays.
void ReportDamagedSettings(const std::filesystem::path& path) {
  std::string kept = "It is left as it is.";
  // Only the file that the save at exit replaces needs moving; an empty result from setFileAside
  // means that it failed, with the cause in `error`.
  if (path == ReportSettingsFile::ReportPath()) {
    int error = 0;
    const std::filesystem::path aside = platform::setFileAside(path, error);
    kept = aside.empty() ? "It could not be kept aside" + Reason(error) + "."
                         : "It has been kept as\n" + StoredOf(aside);
  }
  platform::messageBox("The report settings file\n" + StoredOf(path) +
                           "\nis damaged and cannot be read to its end. " + kept +
                           "\nThe report program goes on with the settings read before the damage and the "
                           "defaults for the rest, and saves them to\n" +
                           std::string(kReportPath) +
                           "\nat exit. Check the logo, the logo scale, the sample interval and the default "
                           "report template.",
                       platform::mb::OK | platform::mb::ICONWARNING);
}

}  // namespace

std::filesystem::path ReportSettingsFile::ReportPath() { return NativeOf(kReportPath); }

std::filesystem::path ReportSettingsFile::DefaultPath() { return NativeOf(kDefaultPath); }

void ReportSettingsFile::Load(Archive& ar, ReportSettings& settings) {
  Word(ar);
  Word(ar);
  // Higher layout numbers are read as layout 3 too, so a later layout has to keep these fields
  // first and in this order.
  if (Word(ar) >= kLayout) {
    LoadLayout3(ar, settings);
  } else {
    LoadOlderLayout(ar, settings);
  }
}

void ReportSettingsFile::LoadLayout3(Archive& ar, ReportSettings& settings) {
  settings.m_nAppYDivisions = IntWord(ar);
  ReadTemplateToLogoScale(ar, settings);
  settings.m_strLastTransducer = ar.readWideString();
  settings.m_strLastCalibrationDate = ar.readWideString();
  Word(ar);  // the name count: always three names follow
  ReadPressureNames(ar, settings);
}

void ReportSettingsFile::LoadOlderLayout(Archive& ar, ReportSettings& settings) {
  Word(ar);
  SkipStrings(ar, 2);
  settings.m_nAppAutoScale = IntWord(ar);
  settings.m_nAppYDivisions = IntWord(ar);
  const std::uint32_t names = Word(ar);
  // Seven strings and one more are passed over, plus one for a count above 7 and another above 8:
  // 8 strings for 7 names, 9 for 8 and 10 for 9. The same two tests decide below whether the
  // transducer and the calibration date are present.
  SkipStrings(ar, 7 + (names > 7 ? 1 : 0) + (names > 8 ? 1 : 0) + 1);
  settings.m_strRawDataFolder = ar.readWideString();
  settings.m_strGraphFolder = ar.readWideString();
  SkipStrings(ar, 1);
  ReadTemplateToLogoScale(ar, settings);
  if (names > 7) settings.m_strLastTransducer = ar.readWideString();
  if (names > 8) settings.m_strLastCalibrationDate = ar.readWideString();
  Word(ar);
  // A count and then two strings for each entry, so 3 means 6 strings. The cast comes before the
  // doubling, which could otherwise wrap in 32 bits.
  SkipStrings(ar, 2 * static_cast<std::uint64_t>(Word(ar)));
  SkipStrings(ar, Word(ar));
  ReadPressureNames(ar, settings);
  // Nothing uses this last word, but a file cut off before it still counts as damaged.
  Word(ar);
}

// The raw-data folder, the graph folder and m_nAppAutoScale are not written, so values from an
// older layout last only until a run starts from the file saved here.
void ReportSettingsFile::Store(Archive& ar, const ReportSettings& settings) {
  ar.write<std::uint32_t>(0);
  ar.write<std::uint32_t>(0);
  ar.write<std::uint32_t>(kLayout);
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(settings.m_nAppYDivisions));
  ar.writeWideString(settings.m_strDefaultTemplate);
  WriteNumber(ar, settings.m_dSampleInterval);
  ar.writeWideString(settings.m_strLogoFile);
  WriteNumber(ar, settings.m_dLogoScale);
  ar.writeWideString(settings.m_strLastTransducer);
  ar.writeWideString(settings.m_strLastCalibrationDate);
  ar.write<std::uint32_t>(kPressureNameCount);
  for (const std::u16string& name : settings.m_strPressureNames) ar.writeWideString(name);
}

bool LoadReportSettings(ReportSettings& settings) {
  std::error_code error;
  std::filesystem::path path = ReportSettingsFile::ReportPath();
  // The error_code form makes a path that cannot be examined count as missing instead of throwing.
  // The choice is made once: a damaged "report.kps" does not lead on to "default.kps" in the same
  // run.
  if (!std::filesystem::is_regular_file(path, error)) path = ReportSettingsFile::DefaultPath();
  if (!std::filesystem::is_regular_file(path, error)) return false;
  try {
    Archive ar = Archive::loadFile(path, korvane::kReportRecordFileLimit);
    ReportSettingsFile::Load(ar, settings);
  } catch (const platform::ArchiveError& e) {
    // A file that cannot be read at all is left alone, as a missing one.
    if (e.cause() != platform::ArchiveError::Cause::OpenFailed) ReportDamagedSettings(path);
    return false;
  }
  return true;
}

bool SaveReportSettings(const ReportSettings& settings) {
  Archive ar = Archive::forStoring();
  ReportSettingsFile::Store(ar, settings);
  const std::filesystem::path path = ReportSettingsFile::ReportPath();
  // Cleared so that a failure that sets no code is not explained by an older one.
  errno = 0;
  if (platform::writeFileAtomically(path, ar.bytes(), platform::kPrivateFileMode)) return true;
  // Taken at once, because building the message may change errno.
  const int cause = errno;
  platform::messageBox("The report settings could not be saved to\n" + std::string(kReportPath) +
                           Reason(cause) +
                           ".\nThe logo, the logo scale, the sample interval and the default report "
                           "template of this run are lost.",
                       platform::mb::OK | platform::mb::ICONWARNING);
  return false;
}

}  // namespace krreport

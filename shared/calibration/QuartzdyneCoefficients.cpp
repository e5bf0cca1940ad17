/*
 * Turns a coefficient file into a QuartzdyneCoefficients record and lists the candidate files of a
 * folder. A path goes through a size-bounded read into one string, which the parser walks forward
 * through a single LineReader, so the order of the read calls is the layout of the file. Values
 * land in a local record first and move to the caller's only after the last coefficient is read. A
 * file that fails part way therefore leaves the caller's previous coefficients in force.
 */
#include "shared/calibration/QuartzdyneCoefficients.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include <QString>

#include "platform/files/BoundedFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/files/FileSizeLimits.h"

namespace korvane {
inline namespace calibration {
namespace {

// Hands out the lines of a text as a text-mode read sees them: without the
// line end (LF or CR LF); a last line without a line end still counts.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  std::optional<std::string> next() {
    // Tests the position, not the length of a line: "a\n" yields one line and then ends, while an
    // empty line in the middle comes out as an empty string and still counts toward the fixed line
    // numbers.
    if (position_ >= text_.size()) {
      return std::nullopt;
    }
    std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) {
      end = text_.size();
    }
    std::string_view line = text_.substr(position_, end - position_);
    position_ = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    return std::string(line);
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

bool readInteger(LineReader& lines, std::int32_t& out) {
  std::optional<std::string> line = lines.next();
  if (!line) {
    return false;
  }
  out = platform::atoiC(*line);
  return true;
}

bool readDecimal(LineReader& lines, double& out) {
  std::optional<std::string> line = lines.next();
  if (!line) {
    return false;
  }
  out = platform::atofC(*line);
  return std::isfinite(out);
}

bool validOrder(std::int32_t order) { return order >= 0 && order <= kMaxQuartzdyneOrder; }

}  // namespace

bool ParseQuartzdyneCoefficients(std::string_view text, QuartzdyneCoefficients& record) {
  LineReader lines(text);
  QuartzdyneCoefficients parsed;
  std::optional<std::string> title = lines.next();
  std::optional<std::string> kind = lines.next();
  if (!title || !kind || !equalsNoCase(*kind, "pressure") || !lines.next()) {
    return false;
  }
  // Each call consumes one line and || evaluates left to right, so the operands must stay in file
  // order: order, spare, scale, offset, first for temperature, then for pressure.
  if (!readInteger(lines, parsed.nTempOrder) || !readInteger(lines, parsed.nTempSpare) ||
      !readDecimal(lines, parsed.dTempScale) || !readInteger(lines, parsed.nTempOffset) ||
      !readInteger(lines, parsed.nPressOrder) || !readInteger(lines, parsed.nPressSpare) ||
      !readDecimal(lines, parsed.dPressScale) || !readInteger(lines, parsed.nPressOffset)) {
    return false;
  }
  // Has to precede the resize: a negative order could turn into a huge size_t, and the upper limit
  // keeps the table at 33 x 33 = 1089 coefficients.
  if (!validOrder(parsed.nTempOrder) || !validOrder(parsed.nPressOrder)) {
    return false;
  }
  parsed.aryCoefficients.resize((static_cast<std::size_t>(parsed.nPressOrder) + 1) *
                                parsed.TemperatureTerms());
  // The fill order matches Coefficient(): with Np = 1 and Nt = 2 six lines are read, and the
  // fourth is C[1][0]. Lines after the last coefficient are not looked at.
  for (double& coefficient : parsed.aryCoefficients) {
    if (!readDecimal(lines, coefficient)) {
      return false;
    }
  }
  record = std::move(parsed);
  return true;
}

bool ReadQuartzdyneCoefficientFile(const std::filesystem::path& file, QuartzdyneCoefficients& record) {
  std::string text;
  if (!platform::readFileBounded(file, kCalibrationFileLimit, text).ok()) {
    return false;
  }
  return ParseQuartzdyneCoefficients(text, record);
}

std::vector<std::string> ListQuartzdyneCoefficientFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (folder.empty()) {
    return files;
  }
  const std::string prefix = folder.back() == '\\' ? folder : folder + '\\';
  for (const auto& entry : platform::listDirectory(platform::nativePath(folder), "*.cff")) {
    std::error_code error;
    const std::string name = entry.path().filename().string();
    // With the error_code overload, an entry whose status cannot be read counts as not regular and
    // is skipped, where the other overload would throw and end the listing.
    if (name.empty() || name.front() == '.' || !entry.is_regular_file(error)) {
      continue;
    }
    // The name is taken as UTF-8 and converted to Windows-1252; the folder part stays as the
    // caller gave it.
    files.push_back(prefix + platform::toWindows1252(QString::fromStdString(name)));
  }
  return files;
}

}  // namespace calibration
}  // namespace korvane

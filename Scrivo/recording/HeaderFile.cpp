/*
 * Loads and stores the job fields as plain lines whose order is their only label, so the reading
 * order must match the writing order. The encoder values are only read, never written back.
 */
#include "Scrivo/recording/HeaderFile.h"

#include <filesystem>
#include <fstream>

#include "Scrivo/ORegistry.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"

namespace scrivo {
namespace {

void ReadLine(std::istream& in, std::string& field) {
  // Once a read fails, the stream stays failed, so a missing file or a short one leaves all later
  // fields empty too.
  if (!std::getline(in, field)) {
    field.clear();
    return;
  }
  // The stream is binary, so the CR of each CR LF is still there.
  if (!field.empty() && field.back() == '\r') field.pop_back();
}

}  // namespace

HeaderFields ReadHeaderFields() {
  HeaderFields fields;
  std::ifstream in(platform::nativePath(kHeaderFilePath), std::ios::binary);
  for (std::string* field : {&fields.number, &fields.client, &fields.field, &fields.well})
    ReadLine(in, *field);
  ORegistry registry(platform::HKEY_CURRENT_USER);
  if (registry.CreateKey(kDepthPanelSettingsKey)) {
    registry.QueryString("EncoderPulses", fields.pulsesPerRevolution);
    registry.QueryString("WheelSize", fields.wheelCircumference);
    registry.QueryString("WearFactor", fields.wheelCorrection);
  }
  return fields;
}

bool WriteHeaderFile(const HeaderFields& fields) {
  const std::filesystem::path path = platform::nativePath(kHeaderFilePath);
  // A folder error is not reported here; the write that follows decides the result.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return platform::writeFileAtomically(
      path, fields.number + "\r\n" + fields.client + "\r\n" + fields.field + "\r\n" + fields.well + "\r\n");
}

}  // namespace scrivo

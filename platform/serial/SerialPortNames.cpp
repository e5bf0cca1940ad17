/*
 * Turns port names into device paths and lists the ports present, with the settings store as the
 * one source of mappings. serialDevicePath and listSerialPorts read the mappings afresh through
 * mappedPorts, so nothing is cached between calls. Names from callers and from the store pass
 * through comNumber and are rebuilt as "COM" plus the number, so storing, lookup and listing agree
 * on one spelling.
 */
#include "platform/serial/SerialPortNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "platform/registry/RegistryStore.h"

namespace platform {
inline namespace serial {
namespace {

namespace fs = std::filesystem;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// n of "COMn" (n from 1), or nullopt.
std::optional<unsigned> comNumber(std::string_view name) {
  if (!startsWithNoCase(name, "COM") || name.size() == 3) return std::nullopt;
  unsigned n = 0;
  const char* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data() + 3, end, n);
  // from_chars accepts no sign or space here and reports overflow, and `at != end` refuses
  // trailing text, so "COM+1", "COM1x" and "COM0" give nullopt. Leading zeros pass: "com03" is 3,
  // the same port as "COM3".
  if (error != std::errc{} || at != end || n == 0) return std::nullopt;
  return n;
}

// The number after `prefix` in a device name ("ttyS12" -> 12), or nullopt.
std::optional<unsigned> deviceNumber(std::string_view name, std::string_view prefix) {
  // Unlike comNumber this respects case and lets 0 through, because ttyS0 is the first port.
  // "ttySAC0" with prefix "ttyS" has no digit after the prefix and gives nullopt.
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return std::nullopt;
  unsigned n = 0;
  const char* end = name.data() + name.size();
  const auto [at, error] = std::from_chars(name.data() + prefix.size(), end, n);
  if (error != std::errc{} || at != end) return std::nullopt;
  return n;
}

// "COMn" -> device, as the settings store maps them (names in upper case).
std::map<std::string, fs::path> mappedPorts() {
  std::map<std::string, fs::path> mapped;
  RegKey key;
  if (regOpenKey(HKEY_CURRENT_USER, kSerialPortsKey, KEY_READ, &key) != 0) return mapped;
  std::string name;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  for (std::uint32_t i = 0; regEnumValue(key, i, &name, &type, &data) == 0; ++i) {
    const std::optional<unsigned> n = comNumber(name);
    // A value that is no usable mapping is passed over, so one bad entry does not hide the ones
    // after it.
    if (!n || type != REG_SZ || data.empty()) continue;
    // Every stored byte becomes part of the path; mapSerialPort likewise stores the text without a
    // terminating zero.
    mapped["COM" + std::to_string(*n)] = fs::path(std::string(data.begin(), data.end()));
  }
  regCloseKey(key);
  return mapped;
}

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// A ttyS entry with a UART behind it: the serial core's port type is not 0 (unknown).
bool uartPresent(const fs::path& entry) {
  // firstLine gives an empty string for a file it cannot read, and only then does the `device`
  // entry decide.
  const std::string type = firstLine(entry / "type");
  if (!type.empty()) return type != "0";
  std::error_code ignored;
  return fs::exists(entry / "device", ignored);
}

bool isCharacterDevice(const fs::path& device) {
  struct stat info {};
  // stat follows symbolic links, so a mapping to a link counts when the link leads to a character
  // device.
  return ::stat(device.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// Gives links and plain paths to one device the same form for comparison. A path that cannot be
// resolved, such as that of an unplugged device, is kept as it is.
fs::path canonicalOrSelf(const fs::path& device) {
  std::error_code error;
  fs::path resolved = fs::canonical(device, error);
  return error ? device : resolved;
}

}  // namespace

fs::path serialDevicePath(std::string_view portName) {
  // A device path is returned unchanged and unchecked, so the paths that listSerialPorts returns
  // by default work here too.
  if (portName.substr(0, 5) == "/dev/") return fs::path(std::string(portName));
  const std::optional<unsigned> n = comNumber(portName);
  if (!n) return {};
  const std::map<std::string, fs::path> mapped = mappedPorts();
  if (auto it = mapped.find("COM" + std::to_string(*n)); it != mapped.end()) return it->second;
  // COM numbers start at 1 and ttyS numbers at 0: COM1 is /dev/ttyS0.
  return fs::path("/dev") / ("ttyS" + std::to_string(*n - 1));
}

int mapSerialPort(std::string_view portName, const fs::path& device) {
  const std::optional<unsigned> n = comNumber(portName);
  if (!n) return EINVAL;
  RegKey key;
  if (const int error = regCreateKey(HKEY_CURRENT_USER, kSerialPortsKey, KEY_ALL_ACCESS, &key); error != 0)
    return error;
  const std::string name = "COM" + std::to_string(*n);
  const std::string text = device.string();
  const int result =
      text.empty() ? regDeleteValue(key, name) : regSetValue(key, name, REG_SZ, text.data(), text.size());
  regCloseKey(key);
  return result;
}

std::vector<std::string> listSerialPorts(const fs::path& sysClassTty, const fs::path& devFolder) {
  // Mapped names go first because the sysfs loop needs their resolved devices to avoid listing a
  // port twice. They come in string order, so COM10 stands before COM2.
  const std::map<std::string, fs::path> mapped = mappedPorts();
  std::set<fs::path> mappedDevices;
  std::vector<std::string> ports;
  for (const auto& [name, device] : mapped) {
    if (!isCharacterDevice(device)) continue;
    ports.push_back(name);
    mappedDevices.insert(canonicalOrSelf(device));
  }
  std::error_code error;
  // If the folder cannot be opened, the error overload yields an empty range and the mapped ports
  // alone are returned.
  for (const fs::directory_entry& entry : fs::directory_iterator(sysClassTty, error)) {
    const std::string name = entry.path().filename().string();
    const fs::path device = devFolder / name;
    if (mappedDevices.contains(canonicalOrSelf(device))) continue;
    if (const std::optional<unsigned> k = deviceNumber(name, "ttyS")) {
      if (!uartPresent(entry.path())) continue;
      const std::string com = "COM" + std::to_string(*k + 1);
      // With COM1 mapped to /dev/ttyUSB0, a UART at ttyS0 cannot be called COM1, since that name
      // would open the USB device; it is listed as /dev/ttyS0. This holds even while the mapped
      // device is absent.
      ports.push_back(mapped.contains(com) ? device.string() : com);
    } else if (deviceNumber(name, "ttyUSB") || deviceNumber(name, "ttyACM")) {
      ports.push_back(device.string());
    }
  }
  return ports;
}

}  // namespace serial
}  // namespace platform

#pragma once
// The suite names serial ports "COM1", "COM2" ...; here each name stands for
// a device. The settings store maps a name to any device (value "COMn",
// REG_SZ, under HKEY_CURRENT_USER\SOFTWARE\Vessikon\Korvane\Serial Ports,
// e.g. COM3 = /dev/ttyUSB0); an unmapped "COMn" is /dev/ttyS<n-1>, and a
// name that is itself a device path ("/dev/ttyACM0") opens that device.
//
// The port list is read from sysfs without opening any device, so listing
// never disturbs a port that another program uses.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace serial {

inline constexpr char kSerialPortsKey[] = "SOFTWARE\\Vessikon\\Korvane\\Serial Ports";

// The device a port name opens; empty for a name that is neither "COMn"
// (n from 1, case ignored) nor a path below /dev.
std::filesystem::path serialDevicePath(std::string_view portName);

// Sets (or, with an empty device, removes) the mapping of "COMn". 0 or errno.
int mapSerialPort(std::string_view portName, const std::filesystem::path& device);

// The ports present: the mapped names whose device exists, the UARTs
// ttyS<k> as "COM<k+1>" (unless that name is mapped elsewhere), and every
// ttyUSB and ttyACM device that no name maps to, by its device path.
// `sysClassTty` and `devFolder` are the system's own unless a test gives its own.
std::vector<std::string> listSerialPorts(const std::filesystem::path& sysClassTty = "/sys/class/tty",
                                         const std::filesystem::path& devFolder = "/dev");

}  // namespace serial
}  // namespace platform

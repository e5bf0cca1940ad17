/*
 * Translates a stored DCB into termios settings in two steps. serialLineFromDcb picks the fields
 * out by offset and refuses codes out of range; applySerialLine then writes the result into a
 * termios record the caller supplies. No device is touched here, and the speed is looked up before
 * the record is first changed, so a refusal leaves it intact.
 */
#include "platform/serial/DcbTermios.h"

#include <cstring>
#include <utility>

namespace platform {
inline namespace serial {
namespace {

// Copies the bytes because the array need not be aligned for T. They are taken in the machine's
// own byte order, and the offset plus the size of T must stay within the 28 bytes.
template <typename T>
T fieldAt(const DcbRecord& dcb, std::size_t offset) {
  T value;
  std::memcpy(&value, dcb.data() + offset, sizeof value);
  return value;
}

bool flag(std::uint32_t flags, int bit) { return ((flags >> bit) & 1u) != 0; }

constexpr std::pair<std::uint32_t, speed_t> kSpeeds[] = {
    {50, B50},         {75, B75},         {110, B110},        {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},        {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},      {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},  {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}};

tcflag_t characterSize(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

tcflag_t parityBits(SerialParity parity) {
  switch (parity) {
    case SerialParity::Odd:
      return PARENB | PARODD;
    case SerialParity::Even:
      return PARENB;
    case SerialParity::Mark:
      // With CMSPAR set the parity bit is constant, and PARODD selects which: set for mark (1),
      // clear for space (0).
      return PARENB | PARODD | CMSPAR;
    case SerialParity::Space:
      return PARENB | CMSPAR;
    case SerialParity::None:
      break;
  }
  return 0;
}

}  // namespace

std::optional<SerialLine> serialLineFromDcb(const DcbRecord& dcb) {
  const auto flags = fieldAt<std::uint32_t>(dcb, 8);
  SerialLine line;
  line.baudRate = fieldAt<std::uint32_t>(dcb, 4);
  line.dataBits = dcb[18];
  // This comes before the casts below, so the enums hold only values they name.
  if (line.dataBits < 5 || line.dataBits > 8 || dcb[19] > 4 || dcb[20] > 2) return std::nullopt;
  line.parity = static_cast<SerialParity>(dcb[19]);
  line.stopBits = static_cast<SerialStopBits>(dcb[20]);
  line.checkParity = flag(flags, 1);
  // A two-bit field: the flag word 0x1011 gives 1 (Enable) here and 1 again for RTS at bit 12.
  line.dtr = static_cast<ModemLineControl>((flags >> 4) & 3u);
  line.xonOutput = flag(flags, 8);
  line.xonInput = flag(flags, 9);
  line.rts = static_cast<ModemLineControl>((flags >> 12) & 3u);
  // CRTSCTS switches RTS and CTS flow control together, so either request turns it on.
  line.ctsFlow = flag(flags, 2) || line.rts == ModemLineControl::Handshake;
  line.xonChar = dcb[21];
  line.xoffChar = dcb[22];
  if ((line.xonOutput || line.xonInput) && line.xonChar == line.xoffChar) return std::nullopt;
  return line;
}

std::optional<speed_t> termiosSpeed(std::uint32_t baudRate) {
  for (const auto& [rate, speed] : kSpeeds) {
    if (rate == baudRate) return speed;
  }
  return std::nullopt;
}

bool applySerialLine(const SerialLine& line, termios& tio) {
  const std::optional<speed_t> speed = termiosSpeed(line.baudRate);
  if (!speed) return false;
  // This must come first: cfmakeraw sets 8 data bits and clears parity, which would undo the
  // settings made below.
  cfmakeraw(&tio);
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= CREAD | CLOCAL | characterSize(line.dataBits) | parityBits(line.parity);
  // One and a half stop bits (5 data bits only on Windows) go out as two.
  if (line.stopBits != SerialStopBits::One) tio.c_cflag |= CSTOPB;
  if (line.ctsFlow) tio.c_cflag |= CRTSCTS;
  tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
  if (line.checkParity && line.parity != SerialParity::None) tio.c_iflag |= INPCK;
  if (line.xonOutput) tio.c_iflag |= IXON;
  if (line.xonInput) tio.c_iflag |= IXOFF;
  tio.c_cc[VSTART] = static_cast<cc_t>(line.xonChar);
  tio.c_cc[VSTOP] = static_cast<cc_t>(line.xoffChar);
  // With both at 0 a read returns at once with what has arrived, even if that is nothing.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, *speed);
  cfsetospeed(&tio, *speed);
  return true;
}

}  // namespace serial
}  // namespace platform

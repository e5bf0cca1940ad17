#pragma once
// The Windows DCB record (28 bytes, as the settings files store it) read
// into line settings and applied to a termios record. The record stays as
// stored everywhere else; only opening a port translates it.
//
// DCB layout: u32 DCBlength at 0, u32 BaudRate at 4, the u32 flag word at 8
// (bit 0 fBinary, 1 fParity, 2 fOutxCtsFlow, 3 fOutxDsrFlow, 4-5
// fDtrControl, 6 fDsrSensitivity, 7 fTXContinueOnXoff, 8 fOutX, 9 fInX, 10
// fErrorChar, 11 fNull, 12-13 fRtsControl, 14 fAbortOnError), u16 reserved,
// u16 XonLim, u16 XoffLim, u8 ByteSize at 18, u8 Parity at 19, u8 StopBits
// at 20, then XonChar, XoffChar, ErrorChar, EofChar, EvtChar and u16 reserved.

#include <termios.h>

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
inline namespace serial {

using DcbRecord = std::array<std::uint8_t, 28>;

enum class SerialParity : std::uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
enum class SerialStopBits : std::uint8_t { One = 0, OneAndHalf = 1, Two = 2 };
// fDtrControl and fRtsControl: 0 off, 1 on, 2 handshake (3 toggle, RTS only).
enum class ModemLineControl : std::uint8_t { Disable = 0, Enable = 1, Handshake = 2, Toggle = 3 };

struct SerialLine {
  std::uint32_t baudRate = 9600;
  int dataBits = 8;
  SerialParity parity = SerialParity::None;
  SerialStopBits stopBits = SerialStopBits::One;
  bool checkParity = false;  // fParity
  bool ctsFlow = false;      // fOutxCtsFlow, or RTS handshake
  bool xonOutput = false;    // fOutX
  bool xonInput = false;     // fInX
  std::uint8_t xonChar = 0;
  std::uint8_t xoffChar = 0;
  ModemLineControl dtr = ModemLineControl::Enable;
  ModemLineControl rts = ModemLineControl::Enable;
};

// The DCB's line settings; nullopt for what no port takes (data bits outside
// 5 to 8, an unknown parity or stop-bit code, software flow control whose
// XON and XOFF characters are equal).
std::optional<SerialLine> serialLineFromDcb(const DcbRecord& dcb);

// The termios speed constant of a rate; nullopt for a rate termios has no
// constant for (14400, 128000 ...).
std::optional<speed_t> termiosSpeed(std::uint32_t baudRate);

// Sets `tio` to a raw line of these settings (no echo, no line editing, no
// output processing: bytes go out as written). False, leaving `tio` as it
// was, when the speed has no termios constant.
bool applySerialLine(const SerialLine& line, termios& tio);

}  // namespace serial
}  // namespace platform

#pragma once
// The logger's settings file "C:\Vessikon\Korvane\Scrivo.gauge": a magic, a
// name, the data type, the save interval, then five sections (engine,
// units, window, serial, text) and one section per channel entry, each
// opening with its back-patched end position (written as 0) and version 1.
//
// Loading reads the whole file into a fresh SettingsFile and gives it back
// only when every byte was good: a missing file gives the defaults quietly,
// a foreign or damaged one "It is not the Scrivo gauge file!" and the
// defaults, and that file stays as it is until the operator saves.
// Saving writes a new file beside the old one and renames it over.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/Archive.h"

namespace scrivo {

inline constexpr char kSettingsFilePath[] = "C:\\Vessikon\\Korvane\\Scrivo.gauge";
inline constexpr char kSettingsMagic[] = "SCRIVO_GAUGE";
inline constexpr char kSettingsName[] = "Scrivo gauge";
inline constexpr char kNotSettingsFileMessage[] = "It is not the Scrivo gauge file!";

// The A/D range index and averaging time of the box's four channels.
struct EngineSettings {
  std::array<std::uint32_t, 4> ranges{0, 0, 0, 0};
  std::array<double, 4> averagingTimes{1.0, 1.0, 1.0, 1.0};
};

// One index per quantity into that quantity's unit list, in file order.
struct UnitSettings {
  std::uint32_t depth = 0;
  std::uint32_t speed = 0;
  std::uint32_t tension = 0;
  std::uint32_t pressure = 0;
  std::uint32_t lineThickness = 0;
  std::uint32_t tach = 1;
  std::uint32_t volume = 0;
  std::uint32_t flowRateTime = 3;
  std::uint32_t temperature = 0;
};

struct WindowSettings {
  std::uint32_t layoutOrientation = 0;
  std::uint32_t graphTimeFrame = 60;  // seconds
  std::uint32_t startMinimised = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
};

// The Windows DCB record of the serial port, kept as its 28 bytes.
using DcbBytes = std::array<std::uint8_t, 28>;
// 9600 baud, 8 data bits, no parity, one stop bit, binary and parity check,
// DTR and RTS on, abort on error.
DcbBytes DefaultDcb();

inline constexpr std::size_t kPasonItemCodes = 19;  // one per channel kind

struct SerialSettings {
  std::uint32_t outputOn = 0;
  std::string portName = "COM1";
  DcbBytes dcb = DefaultDcb();
  std::uint32_t separator = 1;   // 0 blank, 1 comma, 2 semicolon
  std::uint32_t dateFormat = 0;  // 0 to 4
  std::vector<std::uint32_t> outputItems;
  std::uint32_t protocol = 0;      // 0 Normal, 1 Pason
  std::uint32_t packetPeriod = 5;  // seconds
  std::array<std::uint32_t, kPasonItemCodes> pasonCodes{};
};

struct TextSettings {
  std::uint32_t recordRaw = 1;
  std::uint32_t recordText = 0;
  std::uint32_t separator = 0;   // 0 tab, 1 comma, 2 semicolon, 3 space
  std::uint32_t dateFormat = 1;  // 0 to 5
  std::uint32_t fixedWidth = 0;
  std::vector<std::uint32_t> outputKinds;  // channel kinds

  // Not stored: off when the columns hold both Date (0) and Time (1).
  bool ElapsedTime() const;
};

// The nine stored fields of a channel entry, in file order.
struct StoredChannel {
  std::uint32_t nKind = 0;
  std::uint32_t nUnit = 0;
  std::uint32_t bGaugeOpen = 0;
  std::uint32_t bHasGauge = 0;
  std::uint32_t bEnabled = 0;
  std::uint32_t bGraph = 0;
  std::uint32_t crColour = 0;
  std::uint32_t nTrace = 0;
  std::uint32_t nSlot = 0;

  bool operator==(const StoredChannel&) const = default;
};

struct SettingsFile {
  std::string name = kSettingsName;
  std::uint32_t dataType = 0;
  double saveInterval = 1.0;  // seconds
  std::uint32_t askCleanUp = 1;
  EngineSettings engine;
  UnitSettings units;
  WindowSettings window;
  SerialSettings serial;
  TextSettings text;
  // Empty: the data type's channel list is built afresh.
  std::vector<StoredChannel> channels;

  // The settings of a missing file (the dialog builds data type 0's channel list).
  void SetDefaultSettings() { *this = SettingsFile{}; }
  void SetDefaultSerialSettings() { serial = SerialSettings{}; }
  void SetDefaultTextSettings() { text = TextSettings{}; }

  void Serialize(platform::Archive& archive) const;
  // Reads a whole file; throws platform::ArchiveError for a foreign or damaged one.
  static SettingsFile Load(platform::Archive& archive);
};

enum class SettingsLoad { Read, Missing, NotSettingsFile };

// Reads the file at `storedPath` into `settings`; anything but Read leaves
// the defaults there. NotSettingsFile has shown its message.
SettingsLoad LoadSettings(const std::string& storedPath, SettingsFile& settings);
// Writes the file (creating its folder); with `dataTypeChanged` no channel
// entries go in. False, silently, when it cannot be written.
bool SaveSettings(const std::string& storedPath, const SettingsFile& settings, bool dataTypeChanged);

}  // namespace scrivo

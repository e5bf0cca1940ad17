/*
 * Turns the logger's settings into archive bytes and back, and wraps both ways in file loading and
 * saving. Fields carry no names in the file, so each writer and its reader must keep the same
 * order and widths. A section starts with a header whose end position is patched once its fields
 * are written, and reading seeks to that end whatever was consumed. LoadSettings goes through Load
 * and readBody to the section readers; SaveSettings goes through Serialize to the section writers.
 */
#include "Scrivo/settings/SettingsFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "Scrivo/acquisition/EngineSection.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/CArchivePos.h"
#include "shared/files/FileSizeLimits.h"

namespace scrivo {
namespace {

using platform::Archive;

// Readers treat version 0 as a header without fields and accept any other number, so this must
// stay above zero for the fields to be read back.
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kReserved = 1;

// The size of each quantity's unit list, in the units section's order.
constexpr std::array<std::uint32_t, 9> kUnitListSizes{2, 3, 5, 4, 5, 2, 6, 4, 2};

// Gives pointers into the caller's struct in file order, shared by writer and reader. The order
// must also match kUnitListSizes, which is indexed alongside it, and the struct must outlive the
// array.
std::array<std::uint32_t*, 9> unitFields(UnitSettings& u) {
  return {&u.depth, &u.speed,  &u.tension,      &u.pressure,   &u.lineThickness,
          &u.tach,  &u.volume, &u.flowRateTime, &u.temperature};
}

// The returned value has to reach korvane::endSection after the last field, or the end position
// stays zero.
std::uint32_t beginSection(Archive& ar) {
  return korvane::beginSection(ar, kVersion, korvane::EndPlaceholder::Zero);
}

void writeList(Archive& ar, const std::vector<std::uint32_t>& values) {
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(values.size()));
  for (std::uint32_t v : values) ar.write<std::uint32_t>(v);
}

std::vector<std::uint32_t> readList(Archive& ar) {
  const auto count = ar.read<std::uint32_t>();
  // The count comes from the file, so it is checked against the archive before it sizes the
  // vector.
  ar.requireItems(count, sizeof(std::uint32_t));
  std::vector<std::uint32_t> values(count);
  for (std::uint32_t& v : values) v = ar.read<std::uint32_t>();
  return values;
}

// Reads a section's fields when its version holds any, then seeks to its end.
template <typename ReadFields>
void readSection(Archive& ar, ReadFields readFields) {
  korvane::SectionHeader header = korvane::readSectionHeader(ar);
  // With version 0 the caller's struct is left as it was, which means the defaults during a fresh
  // load.
  if (header.version != 0) readFields();
  korvane::skipToSectionEnd(ar, header);
}

// Takes a copy because unitFields hands out non-const pointers, which a const reference could not
// supply.
void writeUnits(Archive& ar, UnitSettings units) {
  std::uint32_t start = beginSection(ar);
  for (std::uint32_t* field : unitFields(units)) ar.write<std::uint32_t>(*field);
  korvane::endSection(ar, start);
}

// An index beyond its list is taken as the list's last unit.
void readUnits(Archive& ar, UnitSettings& units) {
  readSection(ar, [&] {
    std::array<std::uint32_t*, 9> fields = unitFields(units);
    // Depth has a list of 2 units, so a stored index of 9 becomes 1; this keeps a later lookup
    // inside the list.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      *fields[i] = std::min(ar.read<std::uint32_t>(), kUnitListSizes[i] - 1);
    }
  });
}

void writeWindow(Archive& ar, const WindowSettings& w) {
  std::uint32_t start = beginSection(ar);
  ar.write<std::uint32_t>(w.layoutOrientation);
  ar.write<std::uint32_t>(w.graphTimeFrame);
  ar.write<std::uint32_t>(w.startMinimised);
  // Left and top are signed, since a window on a monitor left of or above the primary one has
  // negative coordinates.
  ar.write<std::int32_t>(w.left);
  ar.write<std::int32_t>(w.top);
  korvane::endSection(ar, start);
}

void readWindow(Archive& ar, WindowSettings& w) {
  readSection(ar, [&] {
    w.layoutOrientation = ar.read<std::uint32_t>();
    w.graphTimeFrame = ar.read<std::uint32_t>();
    w.startMinimised = ar.read<std::uint32_t>();
    w.left = ar.read<std::int32_t>();
    w.top = ar.read<std::int32_t>();
  });
}

void writeSerial(Archive& ar, const SerialSettings& s) {
  std::uint32_t start = beginSection(ar);
  ar.write<std::uint32_t>(s.outputOn);
  ar.writeString(s.portName);
  // The port record goes in without a length, so the reader depends on its size staying at 28
  // bytes.
  ar.writeBytes(s.dcb.data(), s.dcb.size());
  ar.write<std::uint32_t>(s.separator);
  ar.write<std::uint32_t>(s.dateFormat);
  writeList(ar, s.outputItems);
  ar.write<std::uint32_t>(s.protocol);
  ar.write<std::uint32_t>(s.packetPeriod);
  // The array's size is fixed, yet its count is stored too, which lets readSerial take files
  // holding more or fewer codes.
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(s.pasonCodes.size()));
  for (std::uint32_t code : s.pasonCodes) ar.write<std::uint32_t>(code);
  korvane::endSection(ar, start);
}

// Only 19 Pason codes have a place; surplus ones are skipped with the section.
void readSerial(Archive& ar, SerialSettings& s) {
  readSection(ar, [&] {
    s.outputOn = ar.read<std::uint32_t>();
    s.portName = ar.readString();
    ar.readBytes(s.dcb.data(), s.dcb.size());
    s.separator = ar.read<std::uint32_t>();
    s.dateFormat = ar.read<std::uint32_t>();
    s.outputItems = readList(ar);
    s.protocol = ar.read<std::uint32_t>();
    s.packetPeriod = ar.read<std::uint32_t>();
    // Clearing first means a file with 5 codes leaves the other 14 at zero, whatever the struct
    // held before.
    s.pasonCodes.fill(0);
    const auto count = ar.read<std::uint32_t>();
    ar.requireItems(count, sizeof(std::uint32_t));
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, kPasonItemCodes); ++i) {
      s.pasonCodes[i] = ar.read<std::uint32_t>();
    }
  });
}

void writeText(Archive& ar, const TextSettings& t) {
  std::uint32_t start = beginSection(ar);
  // These five words must stay in the order readText uses, since both lists are written out
  // separately.
  for (std::uint32_t v : {t.recordRaw, t.recordText, t.separator, t.dateFormat, t.fixedWidth}) {
    ar.write<std::uint32_t>(v);
  }
  writeList(ar, t.outputKinds);
  korvane::endSection(ar, start);
}

void readText(Archive& ar, TextSettings& t) {
  readSection(ar, [&] {
    for (std::uint32_t* v : {&t.recordRaw, &t.recordText, &t.separator, &t.dateFormat, &t.fixedWidth}) {
      *v = ar.read<std::uint32_t>();
    }
    t.outputKinds = readList(ar);
  });
}

// One field list serves writeChannel and readChannel, so the two cannot drift apart; changing its
// order changes the file format.
std::array<std::uint32_t*, 9> channelFields(StoredChannel& c) {
  return {&c.nKind,  &c.nUnit,    &c.bGaugeOpen, &c.bHasGauge, &c.bEnabled,
          &c.bGraph, &c.crColour, &c.nTrace,     &c.nSlot};
}

void writeChannel(Archive& ar, StoredChannel channel) {
  std::uint32_t start = beginSection(ar);
  for (std::uint32_t* field : channelFields(channel)) ar.write<std::uint32_t>(*field);
  korvane::endSection(ar, start);
}

StoredChannel readChannel(Archive& ar) {
  // A version 0 entry still yields a channel, with every field zero, so the number of entries
  // always matches the stored count.
  StoredChannel channel;
  readSection(ar, [&] {
    for (std::uint32_t* field : channelFields(channel)) *field = ar.read<std::uint32_t>();
  });
  return channel;
}

// Appends to the channel list and so expects it empty, as it is in the fresh object Load passes
// in.
void readBody(Archive& ar, SettingsFile& s) {
  s.dataType = ar.read<std::uint32_t>();
  s.saveInterval = ar.read<double>();
  s.askCleanUp = ar.read<std::uint32_t>();
  // The value is ignored but must be consumed, because the engine section starts right after it.
  ar.read<std::uint32_t>();  // reserved
  ReadEngineSection(ar, s.engine.ranges, s.engine.averagingTimes);
  readUnits(ar, s.units);
  readWindow(ar, s.window);
  readSerial(ar, s.serial);
  readText(ar, s.text);
  const auto count = ar.read<std::uint32_t>();
  // Even an entry without fields takes two words, its end position and version, so an impossible
  // count is caught before the loop starts.
  ar.requireItems(count, 2 * sizeof(std::uint32_t));
  for (std::uint32_t i = 0; i < count; ++i) s.channels.push_back(readChannel(ar));
}

}  // namespace

// Fills the record by the byte offsets of the Windows DCB: length at 0, baud rate at 4, the flag
// bits at 8 and the data bits at 18. The flags add up to 0x5013, and everything not set here stays
// zero.
DcbBytes DefaultDcb() {
  DcbBytes dcb{};
  const std::uint32_t length = 28, baud = 9600;
  // fBinary, fParity, DTR_CONTROL_ENABLE (bits 4-5), RTS_CONTROL_ENABLE (bits 12-13), fAbortOnError
  const std::uint32_t flags = 0x1 | 0x2 | (1u << 4) | (1u << 12) | (1u << 14);
  std::memcpy(&dcb[0], &length, 4);
  std::memcpy(&dcb[4], &baud, 4);
  std::memcpy(&dcb[8], &flags, 4);
  dcb[18] = 8;  // ByteSize; Parity (NOPARITY) and StopBits (ONESTOPBIT) stay 0
  return dcb;
}

// True unless both kinds are present: {0, 1, 5} gives false, while {0} alone or an empty list
// gives true.
bool TextSettings::ElapsedTime() const {
  auto has = [this](std::uint32_t kind) {
    return std::find(outputKinds.begin(), outputKinds.end(), kind) != outputKinds.end();
  };
  return !(has(0) && has(1));
}

void SettingsFile::Serialize(Archive& ar) const {
  ar.writeString(kSettingsMagic);
  ar.writeString(name);
  ar.write<std::uint32_t>(kVersion);
  // This end position spans the whole body, channels included, so it can only be patched after the
  // last entry is written.
  const std::uint32_t end = korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::Zero);
  ar.write<std::uint32_t>(dataType);
  ar.write<double>(saveInterval);
  ar.write<std::uint32_t>(askCleanUp);
  ar.write<std::uint32_t>(kReserved);
  WriteEngineSection(ar, engine.ranges, engine.averagingTimes);
  writeUnits(ar, units);
  writeWindow(ar, window);
  writeSerial(ar, serial);
  writeText(ar, text);
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(channels.size()));
  for (const StoredChannel& channel : channels) writeChannel(ar, channel);
  korvane::patchSectionEnd(ar, end);
}

SettingsFile SettingsFile::Load(Archive& ar) {
  SettingsFile s;
  // The magic is compared before anything else is read, so a foreign file is refused before its
  // bytes are taken for settings.
  if (ar.readString() != kSettingsMagic) {
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadFormat, "not the Scrivo gauge file");
  }
  s.name = ar.readString();
  const auto version = ar.read<std::uint32_t>();
  // The place of the end word is noted before reading it, because seekSectionEnd needs both the
  // value and where it stood.
  const std::size_t endWord = ar.position();
  const auto end = ar.read<std::uint32_t>();
  if (version != 0) readBody(ar, s);
  korvane::seekSectionEnd(ar, end, endWord);
  return s;
}

SettingsLoad LoadSettings(const std::string& storedPath, SettingsFile& settings) {
  // Defaults go in first, and the assignment below happens only after Load has returned, so an
  // error halfway through never leaves a mix of old, default and stored values.
  settings.SetDefaultSettings();
  try {
    Archive ar = Archive::loadFile(platform::nativePath(storedPath), korvane::kLoggerSettingsFileLimit);
    settings = SettingsFile::Load(ar);
    return SettingsLoad::Read;
  } catch (const platform::ArchiveError& error) {
    // Only a file that could not be opened passes quietly; every other archive error shows the
    // message.
    if (error.cause() == platform::ArchiveError::Cause::OpenFailed) return SettingsLoad::Missing;
    platform::messageBox(kNotSettingsFileMessage);
    return SettingsLoad::NotSettingsFile;
  }
}

bool SaveSettings(const std::string& storedPath, const SettingsFile& settings, bool dataTypeChanged) {
  const std::filesystem::path path = platform::nativePath(storedPath);
  std::error_code ec;
  // The error code is not examined here; a folder that could not be made shows up as a failed
  // write at the end.
  std::filesystem::create_directories(path.parent_path(), ec);
  Archive ar = Archive::forStoring(storedPath);
  // The entries belong to the previous data type's channel list. Storing none makes the next load
  // return an empty list, which has the new type's channels built afresh. The clearing is done on
  // a copy, so the caller's settings keep their entries.
  if (dataTypeChanged) {
    SettingsFile withoutChannels = settings;
    withoutChannels.channels.clear();
    withoutChannels.Serialize(ar);
  } else {
    settings.Serialize(ar);
  }
  return platform::writeFileAtomically(path, ar.bytes());
}

}  // namespace scrivo

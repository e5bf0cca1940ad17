/*
 * Turns a gauge file into a complete set of records and writes such a set back. ReadBytes checks
 * the magic string, then runs a Reader through layouts, configurations, styles, gauges and sub
 * gauge; the order matters because earlier sections supply indices into later ones. The Reader
 * starts from the built-in records, and ReadBytes rebuilds whatever sections were not finished.
 * Store writes the sections in the same order behind a table of their positions.
 */
#include "gauges/framework/records/GaugeFile.h"

#include <algorithm>
#include <stdexcept>

#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedFile.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/CArchivePos.h"
#include "shared/files/FileSizeLimits.h"

namespace gauges {
inline namespace records {

using platform::Archive;
using platform::ArchiveError;

namespace {

// Smallest records, for checking counts against the bytes left.
constexpr std::size_t kMinArrayBytes = 9;    // end, empty name, version
// These sizes must not exceed the smallest real record, or ReadCount would refuse valid files.
constexpr std::size_t kMinRecordBytes = 13;  // leading word, end, empty name, version
constexpr std::size_t kMinGaugeBytes = 9;

void SetNoFileLayout(GaugeFileContents& c, const GaugeVariant& v) {
  c.layouts.clear();
  c.layouts.emplace_back();
  c.layouts.front().Add(std::make_unique<OLayoutEntry>(OLayoutEntry::BuiltIn(v.layoutName)));
  c.windowRect = WindowRect{};
  c.alwaysOnTop = false;
  c.configIndex = 0;
}

void SetNoFileConfiguration(GaugeFileContents& c, const GaugeVariant& v) {
  c.configurations = {OGaugeConfig::BuiltIn(v.configurationName)};
  // The list now holds one entry, so an index taken from a layout no longer applies.
  c.configIndex = 0;
  c.mainStyleIndex = 0;
  c.gaugeIndex = 0;
  c.reserved3 = 0;
  // Relies on SetNoFileStyles, which follows in both callers and installs two styles.
  c.subStyleIndex = 1;
}

void SetNoFileStyles(GaugeFileContents& c) {
  GAUGESTYLE_T main = GAUGESTYLE_T::NewStyle();
  GAUGESTYLE_T sub = main;
  sub.diffPosition = 0.4;
  c.styles = {OGaugeStyle(main), OGaugeStyle(sub)};
  c.mainStyleIndex = 0;
  c.subStyleIndex = 1;
}

// The gauge takes its appearance from the main style, so the styles and mainStyleIndex must be
// settled first.
void SetNoFileGauges(GaugeFileContents& c, const GaugeVariant& v, std::int32_t upper) {
  OGauge gauge = OGauge::BuiltIn(v.Units(), upper);
  gauge.ApplyStyle(c.mainStyle());
  c.gauges = {gauge};
  c.gaugeIndex = 0;
}

// Needs valid styles and subStyleIndex, for the same reason.
void SetNoFileSubGauge(GaugeFileContents& c, const GaugeVariant& v) {
  c.subGauge = OGauge::BuiltIn(v.Units(), v.subGaugeUpperLimit, 2);
  c.subGauge.ApplyStyle(c.subStyle());
}

// Reads the sections one after the other; a section that fails leaves the
// built-in records of the no-file start in its place and in the places of
// every section after it.
class Reader {
 public:
  // Starting from the defaults lets a section with a count of zero simply keep the records already
  // there.
  Reader(Archive& ar, const GaugeVariant& v) : ar_(ar), v_(v), c_(GaugeFile::NoFileDefaults(v)) {}

  GaugeFileContents& contents() { return c_; }

  void ReadHeader() {
    c_.fileName = ar_.readString();
    auto version = ar_.read<std::uint32_t>();
    auto slot1 = ar_.read<std::uint32_t>();
    if (version != 0) {
      // Version 0 has a single slot. The further slots are read and dropped, since the sections
      // are read one after another from the first.
      for (int k = 2; k <= GaugeFile::kSlots; ++k) {
        ar_.read<std::uint32_t>();
      }
    }
    ar_.seek(slot1);
  }

  void ReadLayouts() {
    // Records are read into a local list, so one that throws halfway leaves c_.layouts as it was.
    std::vector<OLayoutEntryArray> layouts(ReadCount(kMinArrayBytes));
    for (auto& layout : layouts) {
      layout.Serialize(ar_);
    }
    if (layouts.empty()) {
      return;  // the built-in entry and the window's rectangle stay
    }
    // The first layout needs at least one entry, because the current entry is read just below.
    if (layouts.front().GetSize() == 0) {
      layouts.front().Add(std::make_unique<OLayoutEntry>(OLayoutEntry::BuiltIn(v_.layoutName)));
      Flag();
    }
    c_.layouts = std::move(layouts);
    const OLayoutEntry& entry = c_.currentEntry();
    if (entry.configIndex() < 0) {
      Flag();
    }
    // Only a negative index can be caught here; ReadConfigurations checks the upper bound once it
    // knows the count.
    c_.configIndex = static_cast<std::size_t>(std::max(entry.configIndex(), 0));
    c_.alwaysOnTop = entry.alwaysOnTop != 0;
    // Right and bottom are 32-bit sums, wrapping as the stored words add up.
    auto sum = [](std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(std::int64_t{a} + b); };
    // A left of 2147483647 with a width of 1 gives a right edge of -2147483648.
    c_.windowRect = {entry.left(), entry.top(), sum(entry.left(), entry.width()),
                     sum(entry.top(), entry.height())};
  }

  void ReadConfigurations() {
    std::vector<OGaugeConfig> configs(ReadCount(kMinRecordBytes));
    for (auto& config : configs) {
      config.Serialize(ar_);
    }
    if (configs.empty()) {
      // The built-in configuration stays, and it is the only one, so the layout's index is dropped
      // without counting as damage.
      c_.configIndex = 0;
      return;
    }
    c_.configurations = std::move(configs);
    if (c_.configIndex >= c_.configurations.size()) {
      Flag();
      c_.configIndex = 0;
    }
    const OGaugeConfig& config = c_.currentConfiguration();
    // The indices are copied unchecked; ReadStyles and ReadGauges test them against their own
    // lists.
    c_.mainStyleIndex = config.styleIndex;
    c_.gaugeIndex = config.gaugeIndex;
    c_.reserved3 = config.reserved3;
    c_.subStyleIndex = config.subStyleIndex;
  }

  void ReadStyles() {
    std::vector<OGaugeStyle> styles(ReadCount(kMinRecordBytes));
    for (auto& style : styles) {
      style.Serialize(ar_);
    }
    if (styles.empty()) {
      // Both styles are identical here, with marked font bytes and a diffPosition of 0.5, whereas
      // SetNoFileStyles gives the sub style 0.4.
      GAUGESTYLE_T style = GAUGESTYLE_T::NewStyle(true);
      c_.styles = {OGaugeStyle(style), OGaugeStyle(style)};
      c_.mainStyleIndex = 0;
      c_.subStyleIndex = 1;
      return;
    }
    c_.styles = std::move(styles);
    if (c_.mainStyleIndex >= c_.styles.size()) {
      Flag();
      c_.mainStyleIndex = 0;
    }
    if (c_.styles.size() == 1) {
      // A lone style serves both gauges: the sub gauge gets a copy without the logo, and the main
      // style keeps its bytes. The stored sub index is replaced without flagging damage.
      GAUGESTYLE_T sub = c_.mainStyle();
      sub.logoData.reset();
      c_.styles.emplace_back(sub);
      c_.subStyleIndex = 1;
    } else if (c_.subStyleIndex >= c_.styles.size()) {
      Flag();
      // Picks a style other than the main one: main 1 gives 0, main 0 or 3 gives 1. At least two
      // styles exist in this branch.
      c_.subStyleIndex = c_.mainStyleIndex == 1 ? 0 : 1;
    }
  }

  void ReadGauges() {
    std::vector<OGauge> gauges(ReadCount(kMinGaugeBytes));
    for (auto& gauge : gauges) {
      gauge.Serialize(ar_, v_.Units());
      // ReadStyles has already brought mainStyleIndex into range, so this section cannot be read
      // before it.
      gauge.ApplyStyle(c_.mainStyle());
    }
    if (gauges.empty()) {
      // A readable file without gauges gets a different upper limit from a start without a file.
      SetNoFileGauges(c_, v_, v_.emptyFileUpperLimit);
    } else {
      c_.gauges = std::move(gauges);
    }
    if (c_.gaugeIndex >= c_.gauges.size()) {
      // Unlike the style indices, this one is corrected without flagging damage.
      c_.gaugeIndex = 0;
    }
  }

  void ReadSubGauge() {
    ar_.read<std::uint32_t>();  // marker
    OGauge sub;
    sub.Serialize(ar_, v_.Units());
    sub.ApplyStyle(c_.subStyle());
    c_.subGauge = sub;
  }

  bool damaged() const { return damaged_; }
  void Flag() { damaged_ = true; }

 private:
  std::uint32_t ReadCount(std::size_t minBytesEach) {
    auto count = ar_.read<std::uint32_t>();
    // Runs before the caller sizes its vector, so a huge count in a short file does not lead to a
    // huge allocation.
    ar_.requireItems(count, minBytesEach);
    return count;
  }

  Archive& ar_;
  const GaugeVariant& v_;
  GaugeFileContents c_;
  bool damaged_ = false;
};

void ShowDamaged(const std::string& name) {
  platform::messageBox(
      "The gauge file " + name + " is damaged; built-in settings are used for what could not be read.",
      platform::mb::OK | platform::mb::ICONEXCLAMATION);
}

}  // namespace

GaugeFileContents GaugeFile::NoFileDefaults(const GaugeVariant& v) {
  GaugeFileContents c;
  SetNoFileLayout(c, v);
  SetNoFileConfiguration(c, v);
  SetNoFileStyles(c);
  SetNoFileGauges(c, v, v.noFileUpperLimit);
  SetNoFileSubGauge(c, v);
  return c;
}

GaugeFile::Result GaugeFile::Read(const std::filesystem::path& path, const GaugeVariant& v) {
  Archive::Bytes bytes;
  const platform::FileRead read = platform::readFileBounded(path, korvane::kGaugeFileLimit, bytes);
  if (read.status == platform::FileReadStatus::OpenFailed ||
      read.status == platform::FileReadStatus::ReadFailed) {
    // A file that cannot be opened or read gives the defaults without a message.
    return {NoFileDefaults(v), Outcome::Missing};
  }
  // Too large, or no regular file: foreign to the gauge file (and never read).
  if (!read.ok()) bytes.clear();
  // Bytes cleared above carry no magic string, so such a file comes back as Foreign.
  return ReadBytes(std::move(bytes), path.string(), v);
}

GaugeFile::Result GaugeFile::ReadBytes(Archive::Bytes bytes, const std::string& name, const GaugeVariant& v) {
  Archive ar = Archive::forLoading(std::move(bytes), name);
  std::string magic;
  try {
    magic = ar.readString();
  } catch (const ArchiveError&) {
  }
  if (magic != kMagic) {
    platform::messageBox(kForeignMessage, platform::mb::OK | platform::mb::ICONEXCLAMATION);
    Result result{NoFileDefaults(v), Outcome::Foreign};
    // NoFileDefaults used noFileUpperLimit; a foreign file takes the limit of an empty one
    // instead.
    SetNoFileGauges(result.contents, v, v.emptyFileUpperLimit);
    return result;
  }
  Reader reader(ar, v);
  // Counts finished sections. The header is not counted, so a failure there leaves 0 and all five
  // sections are rebuilt.
  int done = 0;
  try {
    reader.ReadHeader();
    reader.ReadLayouts();
    ++done;
    reader.ReadConfigurations();
    ++done;
    reader.ReadStyles();
    ++done;
    reader.ReadGauges();
    ++done;
    reader.ReadSubGauge();
    ++done;
  } catch (const ArchiveError&) {
    reader.Flag();
  } catch (const std::out_of_range&) {
    reader.Flag();
  }
  GaugeFileContents& c = reader.contents();
  // A failure in ReadStyles leaves done at 2: layouts and configurations stay, while styles,
  // gauges and sub gauge are rebuilt. Rebuilding also resets the indices, which may have come from
  // a configuration that does not fit the built-in lists. The order matters, as gauges take their
  // look from the styles.
  if (done < 1) SetNoFileLayout(c, v);
  if (done < 2) SetNoFileConfiguration(c, v);
  if (done < 3) SetNoFileStyles(c);
  if (done < 4) SetNoFileGauges(c, v, v.noFileUpperLimit);
  if (done < 5) SetNoFileSubGauge(c, v);
  // The current records point at what is in use, so that a save after a
  // fallback writes a file that reads back as it was shown.
  c.currentEntry().configIndex() = static_cast<std::int32_t>(c.configIndex);
  OGaugeConfig& config = c.currentConfiguration();
  config.styleIndex = static_cast<std::uint32_t>(c.mainStyleIndex);
  config.subStyleIndex = static_cast<std::uint32_t>(c.subStyleIndex);
  config.gaugeIndex = static_cast<std::uint32_t>(c.gaugeIndex);
  if (reader.damaged()) {
    ShowDamaged(name);
  }
  return {std::move(reader.contents()), reader.damaged() ? Outcome::Damaged : Outcome::Read};
}

// Changes its argument: the file name is replaced before writing.
Archive::Bytes GaugeFile::Store(GaugeFileContents& c, const GaugeVariant& v) {
  Archive ar = Archive::forStoring();
  c.fileName = kFactoryName;
  ar << kMagic << c.fileName << kVersion;
  std::array<std::uint32_t, kSlots> GaugeFileSlot{};
  for (auto& slot : GaugeFileSlot) {
    // Each slot first holds its own position, which is also remembered here so that patch can find
    // it later.
    slot = static_cast<std::uint32_t>(ar.position());
    ar << slot;
  }
  auto patch = [&](int k) { korvane::patchSectionEnd(ar, GaugeFileSlot[static_cast<std::size_t>(k - 1)]); };
  // Nothing is written between these two calls, so slots 1 and 2 both lead to the layout count,
  // where ReadHeader seeks.
  patch(1);
  patch(2);
  ar << static_cast<std::uint32_t>(c.layouts.size());
  for (auto& layout : c.layouts) layout.Serialize(ar);
  patch(3);
  ar << static_cast<std::uint32_t>(c.configurations.size());
  for (auto& config : c.configurations) config.Serialize(ar);
  patch(4);
  ar << static_cast<std::uint32_t>(c.styles.size());
  for (auto& style : c.styles) style.Serialize(ar, v.styleLeadingWord);
  patch(5);
  ar << static_cast<std::uint32_t>(c.gauges.size());
  for (auto& gauge : c.gauges) gauge.Serialize(ar, v.Units());
  patch(6);
  // ReadSubGauge reads this word but ignores its value.
  ar << std::uint32_t{1};
  c.subGauge.Serialize(ar, v.Units());
  return ar.bytes();
}

bool GaugeFile::Write(const std::filesystem::path& path, GaugeFileContents& c, const GaugeVariant& v) {
  std::error_code error;
  std::filesystem::path folder = path.parent_path();
  if (!folder.empty() && !std::filesystem::exists(folder, error)) {
    // Creates one level only; a missing parent further up is not created, and the error code is
    // not examined.
    std::filesystem::create_directory(folder, error);
  }
  // The whole file is built in memory first, so an exception while storing leaves an existing file
  // untouched.
  Archive::Bytes bytes = Store(c, v);
  return platform::writeFileAtomically(path, bytes);
}

}  // namespace records
}  // namespace gauges

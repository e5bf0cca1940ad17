/*
 * Reads and writes the weight transducer list with its two line tables, and fills the gaps with
 * defaults whether or not the file could be read. A read fills a scratch CalFile through the
 * shared frame, and Adopt appends its lists to this object's only when the whole file was read;
 * CompleteWithDefaults and Validate then run in that order. Where no file exists, a separate
 * default object is written, so entries already held here do not get into the factory file.
 * Transducers are kept in one list per kind but form a single run of records in the file.
 */
#include "shared/calibration/CalFile.h"

#include "shared/calibration/CalibrationFileFrame.h"

namespace korvane {
inline namespace calibration {
namespace {

constexpr std::uint32_t kHeaderVersion = 1;
constexpr std::uint32_t kHeaderReserved = 1;
// Smallest archive form of each record: the words before the name, an empty
// name, and the words after it up to the version.
constexpr std::size_t kMinLoadCellBytes = 5 * 4 + 1 + 4 * 4;
// Shared by the slickline and inline tension lists. At 9 bytes an entry, 90 bytes left in the file
// admit a count of at most 10.
constexpr std::size_t kMinLineEntryBytes = 1 + 4 + 4;

const CalibrationFileFrame::Kind& FileKind() {
  static const CalibrationFileFrame::Kind kind{
      CalFile::kMagic, [](const std::string& path) { return path + " file format is invalid!"; }};
  return kind;
}

std::uint32_t ReadCount(platform::Archive& ar, std::size_t minBytesEach) {
  return CalibrationFileFrame::CheckedCount(ar, ar.read<std::uint32_t>(), minBytesEach);
}

template <typename T>
void LoadList(platform::Archive& ar, std::vector<std::unique_ptr<T>>& list) {
  std::uint32_t count = ReadCount(ar, kMinLineEntryBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<T>();
    item->Serialize(ar);
    list.push_back(std::move(item));
  }
}

template <typename T>
void StoreList(platform::Archive& ar, const std::vector<std::unique_ptr<T>>& list) {
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(list.size()));
  for (const auto& item : list) {
    item->Serialize(ar);
  }
}

// Moves ownership and keeps the entries already in `to` ahead of the new ones. The clear drops the
// null pointers that moving leaves behind.
template <typename T>
void Append(std::vector<std::unique_ptr<T>>& to, std::vector<std::unique_ptr<T>>& from) {
  for (auto& item : from) {
    to.push_back(std::move(item));
  }
  from.clear();
}

// The default transducer carries its two points from the start, as storing
// would give it, so that it can be used without being written first.
std::unique_ptr<OLoadCell> MakeDefaultLoadCell() {
  auto cell = std::make_unique<OLoadCell>();
  const LOADCELL_T& s = cell->m_settings;
  cell->AddPoint(0.0, s.dZeroVoltage, 0.0);
  cell->AddPoint(s.dFullScaleTension, s.dFullScaleVoltage, s.dFullScaleTension);
  return cell;
}

}  // namespace

CalFile::ReadResult CalFile::ReadCalFile(const std::string& path, Purpose purpose) {
  CalFile loaded;
  // A header section of version 0 sets neither value. Seeding the scratch object keeps the present
  // selection in that case, because Adopt copies both back.
  loaded.m_nCurrentKind = m_nCurrentKind;
  loaded.m_nCurrentIndex = m_nCurrentIndex;
  auto readBody = [&](platform::Archive& ar, const std::string& name) {
    loaded.m_strName = name;
    loaded.LoadBody(ar);
  };
  // An import answers Failed without writing anything, which ends ReadOrCreate with Missing.
  auto frame = CalibrationFileFrame::ReadOrCreate(path, FileKind(), readBody, [&] {
    return purpose == Purpose::Use ? CreateFactoryFile(path) : CalibrationFileFrame::WriteResult::Failed;
  });
  if (frame == CalibrationFileFrame::ReadResult::Read) {
    Adopt(loaded);
  } else if (frame == CalibrationFileFrame::ReadResult::Missing && purpose == Purpose::Use) {
    m_strName = CalibrationFileFrame::kFactoryName;
  }
  // Defaults come first, since they may add the transducer and set the selection that Validate
  // checks against the lists.
  CompleteWithDefaults();
  Validate();
  switch (frame) {
    case CalibrationFileFrame::ReadResult::Read:
      return ReadResult::Read;
    // Missing covers a factory file just created, one that could not be written and an import from
    // an absent path, so Created does not prove that a file now exists.
    case CalibrationFileFrame::ReadResult::Missing:
      return ReadResult::Created;
    default:
      return ReadResult::Unusable;
  }
}

bool CalFile::WriteCalFile(const std::string& path, bool selectedOnly) {
  // The name in memory changes as well, even when the write then fails.
  m_strName = CalibrationFileFrame::kFactoryName;
  return CalibrationFileFrame::Write(path, kMagic,
                                     [&](platform::Archive& ar) { StoreBody(ar, selectedOnly); });
}

// The defaults as a fresh object holds them, created only where no file is.
CalibrationFileFrame::WriteResult CalFile::CreateFactoryFile(const std::string& path) {
  CalFile factory;
  factory.CompleteWithDefaults();
  factory.Validate();
  factory.m_strName = CalibrationFileFrame::kFactoryName;
  // If another program created the file first, this returns Existed and ReadOrCreate reads that
  // file instead.
  return CalibrationFileFrame::Store(path, kMagic, {}, CalibrationFileFrame::Placement::CreateOnly,
                                     [&](platform::Archive& ar) { factory.StoreBody(ar, false); });
}

void CalFile::LoadBody(platform::Archive& ar) {
  CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t) {
    ar.read<std::uint32_t>();  // reserved
    m_nCurrentKind = ar.read<std::uint32_t>();
    m_nCurrentIndex = ar.read<std::int32_t>();
  });
  // The lists follow in the order StoreBody writes them. They have counts but no end offset of
  // their own, so each record must leave the archive exactly at the next one.
  LoadTransducers(ar);
  LoadList(ar, m_arySlickCoeff);
  LoadList(ar, m_aryInlineTenCal);
}

void CalFile::LoadTransducers(platform::Archive& ar) {
  std::uint32_t count = ReadCount(ar, kMinLoadCellBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto cell = std::make_unique<OLoadCell>();
    cell->Serialize(ar);
    std::uint32_t kind = cell->m_settings.nKind;
    // The record is read in full before its kind is judged, which brings the archive to the next
    // record. One of an unknown kind is then dropped, so the lists may hold fewer transducers than
    // the file's count.
    if (IsTransducerKind(kind)) {
      List(kind).push_back(std::move(cell));
    }
  }
}

void CalFile::StoreBody(platform::Archive& ar, bool selectedOnly) {
  CalibrationFileFrame::WriteSection(ar, kHeaderVersion, [&] {
    ar.write<std::uint32_t>(kHeaderReserved);
    ar.write<std::uint32_t>(m_nCurrentKind);
    ar.write<std::int32_t>(m_nCurrentIndex);
  });
  StoreTransducers(ar, selectedOnly);
  StoreList(ar, m_arySlickCoeff);
  StoreList(ar, m_aryInlineTenCal);
}

void CalFile::StoreTransducers(platform::Archive& ar, bool selectedOnly) {
  // The count goes before the records, so the selection is gathered first. The pointers are
  // borrowed; the lists keep ownership.
  std::vector<OLoadCell*> chosen;
  for (LoadCellList& list : m_aryLoadCells) {
    for (auto& cell : list) {
      if (!selectedOnly || cell->m_bSelected) {
        chosen.push_back(cell.get());
      }
    }
  }
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(chosen.size()));
  for (OLoadCell* cell : chosen) {
    cell->Serialize(ar);
  }
}

// A table is filled only when it is wholly empty, so a single loaded entry keeps the built-in ones
// out. Likewise, one transducer of any kind prevents the default one.
void CalFile::CompleteWithDefaults() {
  if (m_aryInlineTenCal.empty()) {
    m_aryInlineTenCal = MakeDefaultInlineTenCals();
  }
  if (m_arySlickCoeff.empty()) {
    m_arySlickCoeff = MakeDefaultSlickCoeffs();
  }
  if (!HasTransducers()) {
    m_nCurrentKind = kTransducerAnalog;
    m_nCurrentIndex = 0;
    List(kTransducerAnalog).push_back(MakeDefaultLoadCell());
  }
}

void CalFile::Validate() {
  if (!IsTransducerKind(m_nCurrentKind)) {
    m_nCurrentKind = kTransducerAnalog;
    m_nCurrentIndex = 0;
  }
  // The kind has to be corrected before this call, because List throws for a kind outside the
  // array.
  const LoadCellList& list = List(m_nCurrentKind);
  // The sign is tested before the cast, which would turn -1 into a huge number. An empty list also
  // gives 0, so index 0 does not prove that the current kind has an entry.
  if (m_nCurrentIndex < 0 || static_cast<std::size_t>(m_nCurrentIndex) >= list.size()) {
    m_nCurrentIndex = 0;
  }
}

bool CalFile::HasTransducers() const {
  for (const LoadCellList& list : m_aryLoadCells) {
    if (!list.empty()) {
      return true;
    }
  }
  return false;
}

// The name and the selection are replaced while the lists grow. `loaded` is left with empty lists.
void CalFile::Adopt(CalFile& loaded) {
  m_strName = std::move(loaded.m_strName);
  m_nCurrentKind = loaded.m_nCurrentKind;
  m_nCurrentIndex = loaded.m_nCurrentIndex;
  for (std::uint32_t kind = 0; kind < kTransducerKindCount; ++kind) {
    Append(List(kind), loaded.List(kind));
  }
  Append(m_aryInlineTenCal, loaded.m_aryInlineTenCal);
  Append(m_arySlickCoeff, loaded.m_arySlickCoeff);
}

}  // namespace calibration
}  // namespace korvane

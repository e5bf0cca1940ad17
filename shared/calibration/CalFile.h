#pragma once
// The weight program's transducer list ("KORVANE_CAL"): every weight
// transducer, which one is current, and the inline tension and slickline
// tables. One reader and writer for the weight program and the logger.
//
// Layout: magic, name, a header section {reserved, current kind, current
// index}, then u32 count + transducer records (kinds 0..3 in order), u32
// count + slickline records, u32 count + inline tension records.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Archive.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/calibration/OInlineTenCal.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/calibration/OSlickCoeff.h"
#include "shared/calibration/TransducerKind.h"

namespace korvane {
inline namespace calibration {

using LoadCellList = std::vector<std::unique_ptr<OLoadCell>>;
using InlineTenCalList = std::vector<std::unique_ptr<OInlineTenCal>>;
using SlickCoeffList = std::vector<std::unique_ptr<OSlickCoeff>>;

class CalFile {
 public:
  static constexpr std::string_view kMagic = "KORVANE_CAL";

  // An import reads another installation's file and never writes it.
  enum class Purpose { Use, Import };

  enum class ReadResult {
    Read,      // the file was read
    Created,   // there was no file: defaults, and (unless importing) the factory file
    Unusable,  // the file exists but could not be opened, is of another kind or is
               // damaged: a message named it, it is left as it is, defaults in memory
  };

  // Reads the file at a stored path, appending to the lists, then completes
  // them with the defaults and validates the current kind and index. A file
  // that exists is never written by a read, even when it holds no transducer.
  ReadResult ReadCalFile(const std::string& path, Purpose purpose = Purpose::Use);
  // Writes the lists (only the selected transducers when `selectedOnly`);
  // atomic. False when the file cannot be written.
  bool WriteCalFile(const std::string& path, bool selectedOnly);

  // Fills empty line tables with the built-in ones and, when no transducer
  // exists at all, adds the default "Analog" transducer as current.
  void CompleteWithDefaults();
  // A current kind above 3 becomes 0 with index 0; an index outside its
  // list becomes 0.
  void Validate();
  bool HasTransducers() const;

  LoadCellList& List(std::uint32_t kind) { return m_aryLoadCells.at(kind); }
  const LoadCellList& List(std::uint32_t kind) const { return m_aryLoadCells.at(kind); }

  std::string m_strName;
  std::uint32_t m_nCurrentKind = kTransducerAnalog;
  std::int32_t m_nCurrentIndex = 0;
  std::array<LoadCellList, kTransducerKindCount> m_aryLoadCells;
  InlineTenCalList m_aryInlineTenCal;
  SlickCoeffList m_arySlickCoeff;

 private:
  // What follows the name; damage throws platform::ArchiveError.
  void LoadBody(platform::Archive& ar);
  void StoreBody(platform::Archive& ar, bool selectedOnly);
  void LoadTransducers(platform::Archive& ar);
  void StoreTransducers(platform::Archive& ar, bool selectedOnly);
  void Adopt(CalFile& loaded);
  static CalibrationFileFrame::WriteResult CreateFactoryFile(const std::string& path);
};

}  // namespace calibration
}  // namespace korvane

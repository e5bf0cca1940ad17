#pragma once
// The pressure program's calibration file, written by that program and by the
// logger: analog and frequency transducers, the mode (0 analog, 1 frequency,
// 2 quartz coefficients) and the selected index. In the quartz mode the selected index
// picks a coefficient file from the listing of the coefficient folder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/calibration/CTransducer.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/calibration/QuartzInputs.h"
#include "shared/calibration/QuartzdyneCoefficients.h"

namespace korvane {
inline namespace calibration {

using TransducerList = std::vector<std::unique_ptr<CTransducer>>;

enum PressureMode : std::int32_t {
  kPressureModeAnalog = 0,
  kPressureModeFrequency = 1,
  kPressureModeQuartz = 2,
};

class CCalibPressure {
 public:
  static constexpr const char* kMagic = "KORVANE_CAL";
  // What the device shows when ReadCoefficientFile fails.
  static constexpr const char* kCoefficientFileUnreadable =
      "Unable to read quartzdyne calibration file.\nPlease select another one";

  // The factory values: mode 0, index 0 and the default transducer "Analog"
  // (2000 psi at 4.5 V, zero at 0.3 V, with the two points of that line).
  // The logger writes section version 2, the pressure program 1.
  static constexpr CalibrationWriterForm kLoggerForm{platform::Archive::StringWidth::Narrow, 2};
  static constexpr CalibrationWriterForm kPressureProgramForm{platform::Archive::StringWidth::Narrow, 1};

  // `quartz` gives the channels and time samples of the quartz mode; files
  // are written in the form of `writer`.
  explicit CCalibPressure(const QuartzInputs& quartz = {}, const CalibrationWriterForm& writer = kLoggerForm);
  CCalibPressure(const CCalibPressure&) = delete;
  CCalibPressure& operator=(const CCalibPressure&) = delete;

  // True after a read and when no file exists (the default transducer is
  // taken and the factory file written there). A file that holds no analog
  // or frequency transducer gets the default transducer in memory; the file
  // is left as it is. False, with a message and nothing changed, when the
  // file cannot be opened, is of another kind or is damaged.
  bool ReadCalFile(const std::string& path);
  // Reads another program's or an exported file (an import): as ReadCalFile,
  // except that a missing file is refused as well and nothing is ever written.
  bool ReadForeignCalFile(const std::string& path);
  // Writes the lists (only the transducers with an export mark when
  // `markedOnly`); false when the file cannot be written.
  bool WriteCalFile(const std::string& path, bool markedOnly = false);
  // The write itself; CreateOnly never replaces a file that is there.
  CalibrationFileFrame::WriteResult StoreCalFile(const std::string& path, bool markedOnly,
                                                 CalibrationFileFrame::Placement placement);

  // The selected transducer of the mode's list; false / null in the quartz
  // mode or when the index lies outside the list.
  bool GetCurrentSettings(TransducerSettings& settings) const;
  const CTransducer* GetCurrentTransducer() const;

  // Quartz mode only: parses the selected coefficient file into `record`;
  // false (record untouched) otherwise or when the file cannot be used.
  bool ReadCoefficientFile(QuartzdyneCoefficients& record) const;
  void ListCoefficientFiles();
  static void RemoveAll(TransducerList& list) { list.clear(); }
  // Appends a copy of `transducer`, its table included, to the list of its
  // kind (an imported transducer keeps its points); false for another kind.
  bool AddTransducer(const CTransducer& transducer);

  // The default transducer of a missing or empty file.
  static std::unique_ptr<CTransducer> MakeDefaultTransducer();

  std::string m_strName;
  std::int32_t m_nPressureChannel;
  double m_dPressureTimeSample;
  std::int32_t m_nTemperatureChannel;
  double m_dTemperatureTimeSample;
  std::int32_t m_nSelectedIndex = 0;
  std::vector<std::string> m_aryCoefficientFiles;  // stored full paths, sorted
  std::string m_strCoefficientFolder{kDefaultQuartzdyneFolder};
  std::string m_strCoefficientFile;  // file name within the folder; empty: none chosen
  TransducerList m_aryAnalog;
  TransducerList m_aryFrequency;
  std::int32_t m_nMode = kPressureModeAnalog;

 private:
  bool ReadFile(const std::string& path, bool createWhenMissing);
  const TransducerList* ModeList() const;
  void SettleSelection();
  void ChooseCoefficientFile();

  QuartzInputs m_Quartz;
  CalibrationWriterForm m_Writer;
};

}  // namespace calibration
}  // namespace korvane

#pragma once
// Which copy of the temperature program this is. Up to four copies run side
// by side; the instance number picks the process-map slot, the application
// name and the file names, so each copy keeps its own calibration and window.

#include <string>
#include <vector>

namespace calorin {

class CCalorinLineInfo {
 public:
  // The first parameter that starts with a decimal digit and reads as an
  // integer above 0 is the instance number; the others are left to Qt.
  static int ParseInstance(const std::vector<std::string>& arguments, int fallback = 1);
};

class CalorinInstance {
 public:
  // The executable name a slot holder must begin with to count as a running copy.
  static constexpr const char* kProgram = "Calorin";

  explicit CalorinInstance(int instance = 1);

  int Number() const { return m_nInstance; }
  // Slots 7 to 10 for instances 1 to 4; any other instance shares slot 7.
  int Slot() const;
  // "Calorin", then "Calorin2" ... from the second instance on.
  std::string ApplicationName() const;
  // "C:\Vessikon\Korvane\Calibration\Calorin\Calorin.cal", "Calorin4.cal" ...
  std::string DefaultCalibrationPath() const;
  std::string GaugePath() const;

 private:
  std::string FilePath(const char* extension) const;

  int m_nInstance;
};

}  // namespace calorin

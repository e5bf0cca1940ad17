#pragma once
// Which copy of the pressure program this is. Up to three pressure channels
// run one copy each; the instance number picks the process-map slot (5, 6,
// 17; any other number shares 5), the application name ("Baromix3"), the
// pressure block's name and the calibration and gauge files.

#include <string>
#include <vector>

namespace baromix {

class CPresCommandLineInfo {
 public:
  // A parameter, with or without a leading "/" or "-", that begins with a
  // digit and reads as a number above 0; 1 without one.
  static int ParseInstance(const std::vector<std::string>& arguments);
};

class BaromixInstance {
 public:
  static constexpr const char* kProgramName = "Baromix";

  explicit BaromixInstance(int instance = 1);

  int Number() const { return m_nInstance; }
  int Slot() const;
  std::string ApplicationName() const;
  // "C:\Vessikon\Korvane\Calibration\Baromix\Baromix.cal", "Baromix2.cal" ...
  std::string DefaultCalibrationPath() const { return FilePath(".cal"); }
  std::string GaugePath() const { return FilePath(".gauge"); }
  // The instance of the pressure block and its mutex: the number is appended
  // from the second instance on ("KR_SharedPressure3").
  int BlockInstance() const { return m_nInstance > 1 ? m_nInstance : 0; }

 private:
  std::string FilePath(const char* extension) const;

  int m_nInstance;
};

}  // namespace baromix

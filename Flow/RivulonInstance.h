#pragma once
// Which copy of the flow meter this is: instance 2 takes slot 14, every other
// instance slot 13; the instance number also names the application
// ("Rivulon2"), its files and its flow block.

#include <string>
#include <vector>

namespace rivulon {

class CCascadixLineInfo {
 public:
  // The instance number of the command line ("2", "/2"), 1 without one.
  static int ParseInstance(const std::vector<std::string>& arguments);
};

class RivulonInstance {
 public:
  static constexpr const char* kProgram = "Rivulon";

  explicit RivulonInstance(int instance = 1) : m_nInstance(instance < 1 ? 1 : instance) {}

  int Number() const { return m_nInstance; }
  int Slot() const;
  std::string ApplicationName() const;
  // "C:\Vessikon\Korvane\Calibration\Flow Meter\Rivulon.cal", "Rivulon3.cal" ...
  std::string DefaultCalibrationPath() const;
  std::string GaugePath() const;
  // The flow block's number: none (0) for the first instance.
  int BlockInstance() const { return m_nInstance > 1 ? m_nInstance : 0; }

 private:
  int m_nInstance;
};

}  // namespace rivulon

#pragma once
// Who writes a calibration file decides two things of its bytes: how strings
// are spelled (the flow meter is built for wide characters and writes every
// string in the wide form) and the section version it writes (the logger
// writes version 2 into the pressure file, the pressure program 1). Each file
// class names the forms of its writers; readers accept all of them.

#include <cstdint>

#include "platform/files/Archive.h"

namespace korvane {
inline namespace calibration {

struct CalibrationWriterForm {
  platform::Archive::StringWidth strings = platform::Archive::StringWidth::Narrow;
  std::uint32_t sectionVersion = 1;
};

}  // namespace calibration
}  // namespace korvane

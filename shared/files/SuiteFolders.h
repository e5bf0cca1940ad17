#pragma once
// The suite's folders, as stored Windows paths. A program looks for its files
// below the root of the current drive first ("\Korvane\..."), then below the
// suite's root "C:\Vessikon"; the logger and the gauge programs use the
// second form directly.

#include <string>
#include <string_view>

#include "platform/text/JoinText.h"

namespace korvane {
inline namespace files {

inline constexpr char kSuiteRoot[] = "C:\\Vessikon";
// Below a root.
inline constexpr char kCalibrationFolderPiece[] = "\\Korvane\\Calibration\\";
inline constexpr char kCalibrationTemplatePiece[] = "\\Korvane\\KorvaneCalibration.krct";

// "C:\Vessikon\Korvane\Calibration\"
inline constexpr auto kCalibrationFolder = platform::joinText(kSuiteRoot, kCalibrationFolderPiece);
// "C:\Vessikon\Korvane\KorvaneCalibration.krct"
inline constexpr auto kCalibrationTemplatePath = platform::joinText(kSuiteRoot, kCalibrationTemplatePiece);
// Where the pressure program's quartz coefficient files lie.
inline constexpr std::string_view kQuartzdyneFolder = "C:\\Program Files\\Korvane\\Quartzdyne\\";

// "C:\Vessikon", "C:\Vessikon\Korvane", "C:\Vessikon\Korvane\Calibration", each
// made when missing; failures are left to the file operations that follow.
void CreateSuiteFolders();

// Finds a program's file: the stored path when that file exists; else the
// stored path trimmed (`defaultPiece` when it is empty or names a drive),
// with a leading backslash, below the current drive's root, then below
// kSuiteRoot. `stored` is normalised in place; `path` is the last path
// tried. True when a file was found there.
bool FindSuiteFile(std::string& stored, const std::string& defaultPiece, std::string& path);

}  // namespace files
}  // namespace korvane

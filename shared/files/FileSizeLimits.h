#pragma once
// The largest file of each kind that the suite reads whole
// (platform/files/BoundedFile.h). Each is far above what the suite writes for
// that kind, so a genuine file always reads, and a larger one is refused
// with its kind's message for a damaged file before anything is read.

#include <cstddef>

namespace korvane {
inline namespace files {

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// The logger's settings file "Scrivo.gauge" (a few kilobytes).
inline constexpr std::size_t kLoggerSettingsFileLimit = 1 * kMiB;
// Gauge files and gauge styles of the gauge programs and the depth panel.
inline constexpr std::size_t kGaugeFileLimit = 4 * kMiB;
// Calibration files (binary), the calibration template, coefficient and
// curve files (text).
inline constexpr std::size_t kCalibrationFileLimit = 4 * kMiB;
// The depth panel's settings, encoder records and well schematics.
inline constexpr std::size_t kDepthPanelFileLimit = 16 * kMiB;
// The report program's record files (comments, user data types ...).
inline constexpr std::size_t kReportRecordFileLimit = 16 * kMiB;
// Raw recordings, memory-gauge downloads and graph files, which hold
// recorded samples: years of one record a second.
inline constexpr std::size_t kRecordingFileLimit = 2048 * kMiB;

}  // namespace files
}  // namespace korvane

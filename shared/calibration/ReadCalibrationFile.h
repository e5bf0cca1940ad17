#pragma once
// The read that the flow, tach and temperature calibrations share. The file
// is read into a copy of the calibration, which takes its place only when the
// whole file was read and `settle` accepts the values (it may bring them into
// range; false: a value cannot be used, and the file counts as damaged).
// Where no file exists, `takeFactory` sets the factory values in a copy,
// which is created there as the factory file (never over a file another
// program saved meanwhile: that file is read instead) and then taken.
//
// True unless a file exists that cannot be used: its message was shown, and
// the calibration and the file are left as they are.

#include <optional>
#include <string>
#include <utility>

#include "platform/files/Archive.h"
#include "shared/calibration/CalibrationFileFrame.h"

namespace korvane {
inline namespace calibration {

template <typename Calib, typename ReadBody, typename Settle, typename TakeFactory>
bool ReadCalibrationFile(Calib& calib, const std::string& path, const CalibrationFileFrame::Kind& kind,
                         ReadBody readBody, Settle settle, TakeFactory takeFactory) {
  using Frame = CalibrationFileFrame;
  Calib next(calib);
  std::optional<Calib> factory;
  const Frame::ReadResult result = Frame::ReadOrCreate(
      path, kind,
      [&](platform::Archive& ar, const std::string& name) {
        next.m_strName = name;
        readBody(ar, next);
      },
      [&] {
        factory.emplace(calib);
        takeFactory(*factory);
        return factory->StoreCalFile(path, Frame::Placement::CreateOnly);
      });
  switch (result) {
    case Frame::ReadResult::Read:
      if (!settle(next)) {
        Frame::ShowDamaged(path);
        return false;
      }
      calib = std::move(next);
      return true;
    case Frame::ReadResult::Missing:
      calib = std::move(*factory);
      return true;
    case Frame::ReadResult::Refused:
      break;
  }
  return false;
}

}  // namespace calibration
}  // namespace korvane

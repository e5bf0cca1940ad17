#pragma once
// The read that the flow, tach and temperature calibrations share. The file
// is read into a copy of the calibration, which takes its place only when the
// whole file was read and `settle` accepts the values (it may bring them into
// range; false: a value cannot be used, and the file counts as damaged).
// Where no file exists, `takeFactory` sets the factory values and the
// calibration writes its factory file there.
//
// True unless a file exists that cannot be used: its message was shown, and
// the calibration and the file are left as they are.

#include <string>
#include <utility>

#include "platform/files/Archive.h"
#include "shared/calibration/CalibrationFileFrame.h"

namespace scrivo {

template <typename Calib, typename ReadBody, typename Settle, typename TakeFactory>
bool ReadCalibrationFile(Calib& calib, const std::string& path, const korvane::CalibrationFileFrame::Kind& kind,
                         ReadBody readBody, Settle settle, TakeFactory takeFactory) {
  using Frame = korvane::CalibrationFileFrame;
  Calib next(calib);
  const Frame::ReadResult result = Frame::Read(path, kind, [&](platform::Archive& ar, const std::string& name) {
    next.m_strName = name;
    readBody(ar, next);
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
      takeFactory();
      calib.WriteFactoryCalFile(path);
      return true;
    case Frame::ReadResult::Refused:
      break;
  }
  return false;
}

}  // namespace scrivo

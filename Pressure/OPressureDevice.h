#pragma once
// The pressure program's measuring object: the pressure input (and, for a
// quartz transducer, the temperature input) of the raw acquisition records,
// turned into psi by the current transducer: the straight line, the
// multipoint table or the quartz polynomial. The acquisition thread reads it
// every 100 ms while the window's thread applies transducers; one re-entrant
// lock keeps a reading from seeing half a transducer.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Pressure/TransducerList.h"
#include "shared/blocks/RawReaders.h"
#include "shared/calibration/CCalibPressure.h"
#include "shared/calibration/PressureValue.h"
#include "shared/channels/OBasicData.h"
#include "shared/channels/ODigitalData.h"

namespace baromix {

class OPressureDevice {
 public:
  enum Mode { kModeNone = 0, kModeLine = 1, kModeQuartz = 2 };

  // `calibrationPath` is the program's transducer list; `notifyDeviceChanged`
  // posts GN_DEVICE_CHANGED with the program's slot.
  OPressureDevice(std::string applicationName, std::string calibrationPath,
                  std::function<void()> notifyDeviceChanged = {});
  virtual ~OPressureDevice();
  OPressureDevice(const OPressureDevice&) = delete;
  OPressureDevice& operator=(const OPressureDevice&) = delete;

  // Applies the transducer (or the list's current one), then opens the raw
  // blocks; true when the first box's block is mapped.
  virtual bool Open(const korvane::CTransducer& record, bool notify);
  virtual bool Open(bool notify);
  virtual void Close();

  // One pressure in psi (0.0 in the quartz mode while no coefficients are
  // loaded). False, with `psi` untouched, before a transducer is applied and
  // when the result is not a number.
  bool Read(double& psi);
  // The damped inputs in their own units (volts or counts per second); 0.0
  // while there is no such input.
  bool ReadPressureInput(double& value);
  bool ReadTemperatureInput(double& value);

  // Name, linear flag, unit and line of a transducer; a span of zero keeps
  // the previous line.
  void SetLinearCalibration(const korvane::CTransducer& record);
  // Reads the list file into a working copy and applies `record` (its kind,
  // input, line and table); the quartz kind takes the list's coefficient file
  // and inputs. With `notify`, the logger is told the device changed.
  void ApplyTransducer(const korvane::CTransducer& record, bool notify);
  // The same with the list's current kind and transducer.
  void LoadTransducer(bool notify);
  void SetPressureChannel(int channel);
  void SetTemperatureChannel(int channel);
  void SetMultipoints(const korvane::CTransducer* transducer);

  int Kind() const;
  int Mode() const;
  std::string Name() const;
  korvane::QuartzdyneCoefficients Coefficients() const;

 private:
  // Reads the list file; false when it was refused and the device already
  // has a transducer (it then keeps it).
  bool LoadList(korvane::CCalibPressure& list) const;
  struct RawPair {
    korvane::RawAcquisitionRecord first, second;
  };
  // False when a quartz coefficient file could not be read.
  bool Apply(const korvane::CTransducer* record, int kind, const korvane::CCalibPressure& list);
  void ApplyLineInput(const korvane::CTransducer& record, int kind);
  bool ApplyQuartz(const korvane::CCalibPressure& list);
  double ReadInput(const std::function<korvane::OBasicData*()>& which);
  // The input's damped value from the record of its box (channels 5 to 8: the second).
  static double InputValue(korvane::OBasicData* input, const RawPair& raw);
  void Finish(bool applied, bool notify) const;

  std::string m_strApplicationName;
  std::string m_strCalibrationPath;
  std::function<void()> m_notifyDeviceChanged;

  mutable std::recursive_mutex m_lock;
  int m_nKind = -1;
  std::string m_strName;
  korvane::PressureLine m_line;
  std::unique_ptr<korvane::OBasicData> m_pPressureInput;
  std::unique_ptr<korvane::ODigitalData> m_pTemperatureInput;
  int m_nMode = kModeNone;
  korvane::QuartzdyneCoefficients m_coefficients;
  korvane::RawReaders m_raw{korvane::RawReaders::OpenAt::Later};
  std::vector<korvane::PRESSMULTIPOINTS_T> m_aryPoints;
  int m_nLinear = 0;
  int m_nUnit = korvane::kPressurePsi;
};

}  // namespace baromix

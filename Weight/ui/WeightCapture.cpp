/*
 * Adapts weight devices to the shared capture. Both start methods hand the base class an opener,
 * which makes a device, sets the transducer on it and wraps it in a WeightInput. The wrapper owns
 * the device and passes the readings through.
 */
#include "Weight/ui/WeightCapture.h"

#include "Weight/OWeightDevice.h"
#include "shared/calibration/OLoadCell.h"

namespace heftor {

namespace {

class WeightInput : public korvane::CaptureDevice {
 public:
  explicit WeightInput(std::unique_ptr<OWeightDevice> device) : m_pDevice(std::move(device)) {}
  // The raw block is closed while the device still exists; the member is freed after this body.
  ~WeightInput() override { m_pDevice->CloseRawBlock(); }
  bool ReadInput(double& value) override { return m_pDevice->ReadRaw(value); }
  bool ReadValue(double& value) override { return m_pDevice->ReadWeight(value); }
  OWeightDevice* Device() const { return m_pDevice.get(); }

 private:
  std::unique_ptr<OWeightDevice> m_pDevice;
};

}  // namespace

WeightCapture::WeightCapture(QWidget* dialog, DeviceFactory makeDevice, GaugeCommand toGauge)
    : InputCapture(dialog, std::move(toGauge)), m_makeDevice(std::move(makeDevice)) {}

korvane::OpenCaptureDevice WeightCapture::Opener(const korvane::OLoadCell& loadCell) const {
  // The opener keeps references to this object and the load cell, so both must still exist when it
  // is called.
  return [this, &loadCell]() -> std::unique_ptr<korvane::CaptureDevice> {
    std::unique_ptr<OWeightDevice> device = m_makeDevice();
    if (!device->SetTransducer(loadCell, false)) {
      // A null result reports the failure, and the device just made is freed here.
      return nullptr;
    }
    return std::make_unique<WeightInput>(std::move(device));
  };
}

bool WeightCapture::StartCapture(Point point, const korvane::OLoadCell& loadCell, QLineEdit* target) {
  return InputCapture::StartCapture(point, Opener(loadCell), target);
}

bool WeightCapture::StartVerify(const korvane::OLoadCell& loadCell, QLineEdit* raw, QLineEdit* weight) {
  return InputCapture::StartVerify(Opener(loadCell), raw, weight);
}

OWeightDevice* WeightCapture::VerifyDevice() const {
  // The cast relies on every device coming from Opener, which makes only WeightInput objects; null
  // is passed on as null.
  const auto* input = static_cast<const WeightInput*>(InputCapture::VerifyDevice());
  return input ? input->Device() : nullptr;
}

}  // namespace heftor

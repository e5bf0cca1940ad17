/*
 * Turns a channel kind into a new device by way of its device class, and gives each device the
 * same event callback. The caller owns the result.
 */
#include "Scrivo/channels/ChannelDevices.h"

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/devices/OCalorinDevice.h"
#include "Scrivo/devices/OFlowDevice.h"
#include "Scrivo/devices/OLineThickDevice.h"
#include "Scrivo/devices/OPressureDevice.h"
#include "Scrivo/devices/OTachDevice.h"
#include "Scrivo/devices/OWeightDevice.h"

namespace scrivo {

std::unique_ptr<ODevice> CreateChannelDevice(int kind,
                                             const std::function<void(const std::string&)>& logEvent) {
  // Kinds of one class get separate objects of the same type: 5, 6 and 17 each make an
  // OPressureDevice, which is not told its kind.
  switch (DeviceClassOf(kind)) {
    case DeviceClass::Weight:
      return std::make_unique<OWeightDevice>(logEvent);
    case DeviceClass::Pressure:
      return std::make_unique<OPressureDevice>(logEvent);
    case DeviceClass::Calorin:
      return std::make_unique<OCalorinDevice>(logEvent);
    case DeviceClass::Flow:
      return std::make_unique<OFlowDevice>(logEvent);
    case DeviceClass::LineThick:
      return std::make_unique<OLineThickDevice>(logEvent);
    case DeviceClass::Tach:
      return std::make_unique<OTachDevice>(logEvent);
    // Date, Time, Depth, Speed, both rates and any number outside the kinds end here.
    case DeviceClass::None:
      break;
  }
  return nullptr;
}

}  // namespace scrivo

/*
 * Wraps libftdi contexts as devices. Listing uses a context that lives for one call; opening makes
 * another, finds the serial number by the same walk over the bus, and hands the context to the
 * device object, which owns it from then on. The library's negative error codes end here as false,
 * -1, nullptr or an empty result.
 */
#include "platform/ftdi/LibftdiBackend.h"

#include <ftdi.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>

namespace platform::ftdi {
namespace {

// What a D2XX handle starts with: 9600 baud, 8 data bits, no parity, one stop
// bit, a 16 ms latency timer.
constexpr int kDefaultBaud = 9600;
constexpr int kDefaultLatencyMs = 16;

// Lets each early return free its context without a separate call.
struct ContextDeleter {
  void operator()(ftdi_context* context) const { ftdi_free(context); }
};
using Context = std::unique_ptr<ftdi_context, ContextDeleter>;

DeviceInfo infoOf(ftdi_context* context, libusb_device* usb) {
  std::array<char, 64> description{}, serial{};
  if (ftdi_usb_get_strings(context, usb, nullptr, 0, description.data(), description.size(), serial.data(),
                           serial.size()) < 0) {
    return {};
  }
  return {description.data(), serial.data()};
}

// Calls `visit` for each present device until it returns true.
void forEachDevice(ftdi_context* context,
                   const std::function<bool(libusb_device*, const DeviceInfo&)>& visit) {
  ftdi_device_list* list = nullptr;
  // Zero for vendor and product asks libftdi for its own default set of FTDI ids.
  if (ftdi_usb_find_all(context, &list, 0, 0) < 0) return;
  for (ftdi_device_list* node = list; node != nullptr; node = node->next) {
    if (visit(node->dev, infoOf(context, node->dev))) break;
  }
  // The list holds the references to the USB devices, so a visitor must use or open its device
  // during the call and not keep the pointer.
  ftdi_list_free(&list);
}

class LibftdiDevice : public Device {
 public:
  explicit LibftdiDevice(Context context) : context_(std::move(context)) {}
  ~LibftdiDevice() override {
    if (open_) ftdi_usb_close(context_.get());
  }

  int read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
    // libftdi keeps the time-out in the context and not as an argument, so it is set anew before
    // each read.
    context_->usb_read_timeout = timeoutMs;
    const int got =
        ftdi_read_data(context_.get(), buffer, static_cast<int>(std::min<std::size_t>(length, INT_MAX)));
    return got < 0 ? -1 : got;
  }
  int write(const std::uint8_t* data, std::size_t length) override {
    // The library takes an int length; a longer request is cut to INT_MAX and shows up as a short
    // count.
    const int put =
        ftdi_write_data(context_.get(), data, static_cast<int>(std::min<std::size_t>(length, INT_MAX)));
    return put < 0 ? -1 : put;
  }
  bool setBaudRate(int baud) override { return ftdi_set_baudrate(context_.get(), baud) == 0; }
  bool setLatencyTimer(int milliseconds) override {
    return milliseconds >= 1 && milliseconds <= 255 &&
           ftdi_set_latency_timer(context_.get(), static_cast<unsigned char>(milliseconds)) == 0;
  }
  bool purge() override { return ftdi_tcioflush(context_.get()) == 0; }
  bool close() override {
    if (!open_) return true;
    // The flag is cleared only on success, so after a failure another call or the destructor
    // closes again.
    if (ftdi_usb_close(context_.get()) < 0) return false;
    open_ = false;
    return true;
  }

 private:
  Context context_;
  // True from the start because the object is built only after the USB device was opened.
  bool open_ = true;
};

}  // namespace

std::vector<DeviceInfo> LibftdiBackend::enumerate() {
  std::vector<DeviceInfo> devices;
  Context context(ftdi_new());
  if (!context) return devices;
  forEachDevice(context.get(), [&](libusb_device*, const DeviceInfo& info) {
    devices.push_back(info);
    return false;
  });
  return devices;
}

std::unique_ptr<Device> LibftdiBackend::open(const std::string& serialNumber) {
  Context context(ftdi_new());
  // A device whose strings cannot be read is listed with an empty serial number, so an empty
  // request would match it.
  if (!context || serialNumber.empty()) return nullptr;
  bool opened = false;
  forEachDevice(context.get(), [&](libusb_device* usb, const DeviceInfo& info) {
    if (info.serialNumber != serialNumber) return false;
    opened = ftdi_usb_open_dev(context.get(), usb) == 0;
    // Ends the walk at the first match even when opening it failed; a second device with the same
    // serial number is not tried.
    return true;
  });
  if (!opened) return nullptr;
  ftdi_set_line_property(context.get(), BITS_8, STOP_BIT_1, NONE);
  // The context moves only now, after the walk and the line setting that use it through the local
  // pointer.
  auto device = std::make_unique<LibftdiDevice>(std::move(context));
  device->setBaudRate(kDefaultBaud);
  device->setLatencyTimer(kDefaultLatencyMs);
  return device;
}

}  // namespace platform::ftdi

/*
 * Lists HID devices through hidapi and opens one by its path as a Device that reads, writes and
 * fetches its report descriptor. Reads go straight to hidapi, while each write runs on a thread of
 * its own, with one future per device holding the write in flight. That future keeps a second
 * write from starting early and delays closing the handle until the thread is done with it.
 */
#include "platform/hid/HidapiBackend.h"

#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cwchar>
#include <future>

#include "platform/text/Windows1252.h"

namespace platform::hid {
namespace {

// wchar_t has 32 bits on Linux, so a character above 0xFFFF does not fit one UTF-16 unit and
// becomes a single '?'. A null string gives an empty one.
std::string narrow(const wchar_t* text) {
  if (text == nullptr) return {};
  std::u16string units;
  for (; *text != L'\0'; ++text) {
    if (*text > 0xFFFF) {
      units.push_back(u'?');
    } else {
      units.push_back(static_cast<char16_t>(*text));
    }
  }
  return utf16ToWindows1252(units);
}

class HidapiDevice : public Device {
 public:
  HidapiDevice(hid_device* handle, DeviceInfo info) : handle_(handle), info_(std::move(info)) {}
  ~HidapiDevice() override {
    if (pending_.valid()) pending_.wait();  // the handle must outlive a write in flight
    hid_close(handle_);
  }

  int read(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
    return hid_read_timeout(handle_, buffer, length, timeoutMs);
  }

  // hid_write blocks until the box takes the report (or the kernel gives up),
  // so it runs on its own thread and the caller waits at most `timeoutMs`.
  int write(const std::uint8_t* data, std::size_t length, int timeoutMs) override {
    // A wait of zero seconds just polls. A write that finished after its caller timed out passes
    // here, and its outcome is dropped when pending_ is assigned below.
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      errno = EBUSY;  // an earlier write is still stalled
      return -1;
    }
    // The thread needs its own copy, since the caller may reuse `data` once this call has timed
    // out.
    std::vector<std::uint8_t> report(data, data + length);
    pending_ = std::async(std::launch::async, [this, report = std::move(report)] {
      int written = hid_write(handle_, report.data(), report.size());
      // errno belongs to each thread, so it is carried back with the result and set again in the
      // caller's thread.
      return WriteOutcome{written, written < 0 ? errno : 0};
    });
    if (pending_.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) {
      errno = ETIMEDOUT;
      return -1;
    }
    // get() leaves pending_ invalid, so the next write starts without polling.
    WriteOutcome outcome = pending_.get();
    errno = outcome.error;
    return outcome.written;
  }

  // Opens the node a second time, read-only, beside hidapi's handle. A failure at any step gives
  // an empty vector.
  std::vector<std::uint8_t> reportDescriptor() override {
    int fd = ::open(info_.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<std::uint8_t> out;
    int size = 0;
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
      hidraw_report_descriptor descriptor{};
      // The kernel reads this field to know how many bytes to copy, so it is set before the second
      // ioctl.
      descriptor.size = static_cast<__u32>(size);
      if (::ioctl(fd, HIDIOCGRDESC, &descriptor) == 0) {
        out.assign(descriptor.value, descriptor.value + size);
      }
    }
    ::close(fd);
    return out;
  }

  DeviceInfo info() const override { return info_; }

 private:
  struct WriteOutcome {
    int written;
    int error;
  };
  hid_device* handle_;
  DeviceInfo info_;
  std::future<WriteOutcome> pending_;
};

}  // namespace

HidapiBackend::HidapiBackend() { hid_init(); }
HidapiBackend::~HidapiBackend() { hid_exit(); }

std::vector<DeviceInfo> HidapiBackend::enumerate() {
  std::vector<DeviceInfo> out;
  // Vendor 0 and product 0 match every device. The list belongs to hidapi, so its strings are
  // copied before it is freed.
  hid_device_info* list = hid_enumerate(0, 0);
  for (hid_device_info* d = list; d != nullptr; d = d->next) {
    DeviceInfo info;
    info.path = d->path ? d->path : "";
    info.vendorId = d->vendor_id;
    info.productId = d->product_id;
    info.versionNumber = d->release_number;
    info.manufacturer = narrow(d->manufacturer_string);
    info.product = narrow(d->product_string);
    info.serialNumber = narrow(d->serial_number);
    out.push_back(std::move(info));
  }
  hid_free_enumeration(list);
  return out;
}

// Enumerates again to get the DeviceInfo that the device keeps; a path no longer listed fails with
// ENODEV without being opened.
std::unique_ptr<Device> HidapiBackend::open(const std::string& path) {
  for (const DeviceInfo& info : enumerate()) {
    if (info.path == path) {
      hid_device* handle = hid_open_path(path.c_str());
      if (handle == nullptr) {
        if (errno == 0) errno = ENODEV;
        return nullptr;
      }
      return std::make_unique<HidapiDevice>(handle, info);
    }
  }
  errno = ENODEV;
  return nullptr;
}

}  // namespace platform::hid

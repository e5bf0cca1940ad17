#pragma once
// Setting the computer's clock and time zone for a pipe client. The logger
// never runs as root: the real service asks systemd's time-date service
// (org.freedesktop.timedate1 over D-Bus, through busctl) without an
// interactive prompt; when the system does not permit it, that is logged in
// the category korvane.pipe and nothing changes. Tests pass their own.

#include <chrono>
#include <string>

namespace scrivo {

class TimeService {
 public:
  virtual ~TimeService() = default;
  virtual bool SetSystemTime(std::chrono::system_clock::time_point utc) = 0;
  // `zone` names a zone of the system's zone database ("Etc/GMT+5").
  virtual bool SetTimeZone(const std::string& zone) = 0;
};

class TimedatedTimeService : public TimeService {
 public:
  bool SetSystemTime(std::chrono::system_clock::time_point utc) override;
  bool SetTimeZone(const std::string& zone) override;
};

}  // namespace scrivo

/*
 * Plays alarm sounds through one libcanberra context, which context() opens at the first sound.
 * playAlias and beep both take lock_, ask for the context and hand it the sound, and a failure
 * that points to a missing server leads to GoSilent. From then on unavailable_ stays true and
 * context() returns null, so aliases report success and beeps only wait out their time.
 */
#include "platform/sound/CanberraSoundSink.h"

#include <canberra.h>

#include <QLoggingCategory>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/sound/ToneFile.h"

namespace platform {
inline namespace sound {

namespace {

Q_LOGGING_CATEGORY(lcSound, "korvane.sound")

// Failures that mean "no sound server here": the sink is silent then.
bool meansNoServer(int error) {
  return error == CA_ERROR_NODRIVER || error == CA_ERROR_NOTAVAILABLE || error == CA_ERROR_DISCONNECTED ||
         error == CA_ERROR_DISABLED || error == CA_ERROR_ACCESS || error == CA_ERROR_NOTSUPPORTED ||
         error == CA_ERROR_STATE || error == CA_ERROR_SYSTEM || error == CA_ERROR_IO ||
         error == CA_ERROR_FORKED || error == CA_ERROR_INTERNAL;
}

}  // namespace

CanberraSoundSink::CanberraSoundSink(std::string applicationName, std::function<bool()> outputExists)
    : applicationName_(std::move(applicationName)), outputExists_(std::move(outputExists)) {}

bool CanberraSoundSink::SoundOutputExists(const std::filesystem::path& devices, const char* runtimeFolder) {
  std::error_code error;
  // The variable alone counts as a sound server, since it may name one that has no socket in the
  // runtime folder.
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  if (runtimeFolder != nullptr && *runtimeFolder != '\0') {
    const std::filesystem::path runtime(runtimeFolder);
    if (std::filesystem::exists(runtime / "pulse" / "native", error) ||
        std::filesystem::exists(runtime / "pipewire-0", error)) {
      return true;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
    const std::string name = entry.path().filename().string();
    // ALSA ends playback devices in "p" and capture devices in "c": pcmC0D0p counts, pcmC0D0c does
    // not.
    if (name.starts_with("pcm") && name.ends_with("p")) return true;
  }
  return false;
}

// Callers hold lock_. The context is destroyed here, so a pointer got from context() earlier must
// not be used after this call.
void CanberraSoundSink::GoSilent(const char* why) {
  if (context_ != nullptr) {
    ca_context_destroy(context_);
    context_ = nullptr;
  }
  if (!unavailable_) qCWarning(lcSound, "%s: %s; alarms are silent", applicationName_.c_str(), why);
  unavailable_ = true;
}

CanberraSoundSink::~CanberraSoundSink() {
  if (context_ != nullptr) {
    ca_context_destroy(context_);
  }
}

ca_context* CanberraSoundSink::context() {
  if (context_ == nullptr && !unavailable_) {
    // outputExists_ runs with lock_ held, so it must not call back into this sink. It is asked
    // before any libcanberra call.
    if (!(outputExists_ ? outputExists_() : SoundOutputExists())) {
      GoSilent("no sound server or playback device");
      return nullptr;
    }
    if (ca_context_create(&context_) != CA_SUCCESS) {
      context_ = nullptr;
      GoSilent("no sound context");
      return nullptr;
    }
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, applicationName_.c_str(), nullptr);
    if (ca_context_open(context_) != CA_SUCCESS) {
      // GoSilent has cleared context_, so the return below gives null.
      GoSilent("no sound driver");
    }
  }
  return context_;
}

int CanberraSoundSink::playAlias(const std::string& alias) {
  std::lock_guard guard(lock_);
  ca_context* c = context();
  if (c == nullptr) {
    return 0;
  }
  int result = ca_context_play(c, 0, CA_PROP_EVENT_ID, alias.c_str(), nullptr);
  // NOTFOUND means the sound theme lacks this event. If "bell" is missing too, the alias still
  // counts as played.
  if (result == CA_ERROR_NOTFOUND) {
    result = ca_context_play(c, 0, CA_PROP_EVENT_ID, "bell", nullptr);
  }
  if (meansNoServer(result)) {
    GoSilent("the sound could not play");
    return 0;
  }
  if (result == CA_SUCCESS || result == CA_ERROR_NOTFOUND) {
    return 0;
  }
  return result == CA_ERROR_OOM ? ENOMEM : EINVAL;
}

void CanberraSoundSink::beep(unsigned frequency, unsigned durationMs) {
  // The end is fixed before taking the lock and writing the file, so that time is part of the
  // beep's duration and does not lengthen it.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs);
  // Declared outside the locked block so that the file outlives the sleep; ca_context_play returns
  // before the sound has ended.
  std::optional<ToneFile> tone;
  {
    std::lock_guard guard(lock_);
    ca_context* c = context();
    // Frequency 0 makes no tone, but the call still lasts durationMs.
    if (c != nullptr && frequency > 0) {
      tone.emplace(frequency, durationMs);
      if (!tone->path().empty() &&
          meansNoServer(ca_context_play(c, 1, CA_PROP_MEDIA_FILENAME, tone->path().c_str(), nullptr))) {
        GoSilent("the tone could not play");
      }
    }
  }
  // The lock is already free here, so another thread can start an alias while this beep sounds.
  std::this_thread::sleep_until(end);
  // The tone file goes once its whole duration has been played.
}

}  // namespace sound
}  // namespace platform

#pragma once
// The job fields of the Header dialog: Number, Client, Field and Well, kept
// as the four lines of "C:\Program Files\Korvane\ScrivoHeader.txt", and the
// depth panel's encoder values it shows read-only from that program's
// registry key. The Pason serial output sends Number and Well.

#include <string>

namespace scrivo {

inline constexpr char kHeaderFilePath[] = "C:\\Program Files\\Korvane\\ScrivoHeader.txt";
inline constexpr char kDepthPanelSettingsKey[] = "SOFTWARE\\Vessikon\\Korvane\\Fathomel\\Settings";

struct HeaderFields {
  std::string number, client, field, well;
  std::string pulsesPerRevolution, wheelCircumference, wheelCorrection;
};

// The four lines of the file (missing lines and a missing file leave their
// fields empty) and the three registry values (missing ones empty).
HeaderFields ReadHeaderFields();
// The four lines, each ending in CR LF, as the whole file (its folder is
// made); false, with the old file untouched, when it cannot be written.
bool WriteHeaderFile(const HeaderFields& fields);

}  // namespace scrivo

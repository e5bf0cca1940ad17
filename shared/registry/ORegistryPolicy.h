#pragma once
// How a program's build of the registry wrapper reports failures. The report
// program's form reports every failing call, but only while its error display
// is on (and never turns it on); the older form of the other programs reports
// a fixed set of calls always, each in that program's error box.

#include <optional>

#include "shared/errors/ErrorBox.h"

namespace korvane {
inline namespace registry {

// The calls whose failures a form may report (bits).
enum RegistryFailure : unsigned {
  kFailClose = 1u << 0,
  kFailDeleteKey = 1u << 1,
  kFailCreateKey = 1u << 2,  // CreateKey, OpenKey and OpenSubKey when writable
  kFailOpenReadOnly = 1u << 3,
  kFailQueryDWord = 1u << 4,
  kFailQueryString = 1u << 5,  // QueryString and QueryDouble
  kFailQueryExpandString = 1u << 6,
  kFailQueryBinary = 1u << 7,
  kFailSetDWord = 1u << 8,
  kFailSetString = 1u << 9,  // SetString and SetDouble
  kFailSetExpandString = 1u << 10,
  kFailSetBinary = 1u << 11,
  kFailEveryWrite = kFailSetDWord | kFailSetString | kFailSetExpandString | kFailSetBinary,
  kFailEveryCall = (1u << 12) - 1,
};

struct ORegistryPolicy {
  unsigned reported = 0;              // RegistryFailure bits
  bool onlyWithErrorDisplay = false;  // the report program's error-display switch applies
  // The box; none means the program's installed ReportSystemError.
  std::optional<ErrorBoxForm> form;
  // EnumValue succeeds for a value of any type (else only for a string).
  bool enumValueAnyType = false;
  // A failed SetBinary names its value (else it is reported without context).
  bool namedBinaryWrites = false;

  static ORegistryPolicy ReportProgram() { return {kFailEveryCall, true, ErrorBoxForm::WithSource, false}; }
  static ORegistryPolicy Logger() { return {kFailClose | kFailDeleteKey, false, std::nullopt, false}; }
  static ORegistryPolicy WeightProgram() {
    return {kFailClose | kFailDeleteKey | kFailCreateKey | kFailQueryDWord | kFailQueryBinary |
                kFailQueryExpandString | kFailEveryWrite,
            false, ErrorBoxForm::ContextIfGiven, false, true};
  }
  static ORegistryPolicy PressureProgram() {
    return {kFailClose | kFailDeleteKey | kFailCreateKey | kFailEveryWrite, false,
            ErrorBoxForm::ContextAlways, false};
  }
  static ORegistryPolicy DepthPanel() { return {0, false, std::nullopt, true}; }
  static ORegistryPolicy FlowMeter() {
    return {kFailClose | kFailDeleteKey | kFailCreateKey | kFailEveryWrite, false, std::nullopt, false};
  }
  static ORegistryPolicy TemperatureDisplay() {
    return {kFailClose | kFailDeleteKey | kFailCreateKey | kFailQueryString | kFailSetString, false,
            std::nullopt, false};
  }
};

}  // namespace registry
}  // namespace korvane

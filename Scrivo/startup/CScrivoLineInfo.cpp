/*
 * Reads the logger's arguments into a data-type digit and a list of programs to launch.
 * ParseCommandLine strips each argument's prefix, ParseParam walks its characters, and OnDigit
 * settles what a digit means. The default list is considered last, because it applies only when no
 * argument named a program. Parsing is also reported line by line to the sink, if there is one.
 */
#include "Scrivo/startup/CScrivoLineInfo.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace scrivo {
namespace {

struct ProgramLetter {
  char letter;
  const char* executable;
};

constexpr std::array<ProgramLetter, 10> kProgramLetters{{
    {'D', "Fathomel.exe"},
    {'W', "Heftor.exe"},
    {'T', "Calorin.exe"},
    {'P', "Baromix.exe"},
    {'F', "Rivulon.exe"},
    {'C', "Ringmar.exe"},
    {'S', "SerialBaromix.exe"},
    {'L', "KRSerial.exe"},
    {'G', "Filumet.exe"},
    {'R', "Rotondo.exe"},
}};

std::string dataTypeLine(int digit) {
  char line[32];
  std::snprintf(line, sizeof line, "data type: %d", digit);
  return line;
}

// Digit 5 is a valid data type but has no case here, so it starts nothing.
std::vector<COMMANDS_INFO> defaultLaunchList(int dataTypeDigit) {
  switch (dataTypeDigit) {
    case 0:
    case 2:
    case 4:
      return {{"Fathomel.exe", ""}, {"Heftor.exe", ""}};
    case 1:
      return {{"Calorin.exe", ""}, {"Calorin.exe", "2"}, {"Calorin.exe", "3"}, {"Calorin.exe", "4"}};
    case 3:
      return {{"Calorin.exe", ""}, {"Calorin.exe", "2"}, {"Baromix.exe", ""}, {"Baromix.exe", "2"}};
    default:
      return {};
  }
}

}  // namespace

CScrivoLineInfo::CScrivoLineInfo(Sink sink) : m_sink(std::move(sink)) {}

std::optional<std::string> CScrivoLineInfo::ExecutableOfLetter(char letter) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const ProgramLetter& entry : kProgramLetters) {
    if (entry.letter == upper) return std::string(entry.executable);
  }
  return std::nullopt;
}

void CScrivoLineInfo::ParseCommandLine(const std::vector<std::string>& arguments) {
  m_aryLaunch.clear();
  for (std::string_view argument : arguments) {
    // One prefix character is removed; any further one is neither letter nor digit and is passed
    // over by ParseParam.
    if (!argument.empty() && (argument.front() == '/' || argument.front() == '-')) argument.remove_prefix(1);
    ParseParam(argument);
  }
  BuildDefaultLaunchList();
}

void CScrivoLineInfo::ParseParam(std::string_view parameter) {
  std::string upper(parameter);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Report(upper);
  // Pending lives for one argument only, so "W" followed by a separate "2" starts Heftor.exe
  // without an instance. "W2T" gives Heftor.exe with "2" and then Calorin.exe with none, while
  // "WT" gives only Calorin.exe.
  std::optional<std::string> pending;
  for (char c : upper) {
    if (c >= '0' && c <= '9') {
      OnDigit(c, pending);
    } else if (std::optional<std::string> executable = ExecutableOfLetter(c)) {
      pending = std::move(executable);  // a program pending before is dropped
    }
  }
  if (pending) AddLaunch({*pending, ""});
}

void CScrivoLineInfo::OnDigit(char digit, std::optional<std::string>& pending) {
  Report(dataTypeLine(m_nDataType));
  // The first digit from 0 to 5 sticks: "7" then "3" gives type 3, and a later "1" changes
  // nothing. The same digit may also serve as the instance, so "W2" sets type 2 and starts
  // Heftor.exe with "2".
  if (m_nDataType == -1 && digit <= '5') m_nDataType = digit - '0';
  Report(dataTypeLine(m_nDataType));
  if (pending) {
    AddLaunch({*pending, std::string(1, digit)});
    pending.reset();
  }
}

int CScrivoLineInfo::AddLaunch(const COMMANDS_INFO& entry) {
  m_aryLaunch.push_back(entry);
  return static_cast<int>(m_aryLaunch.size()) - 1;
}

void CScrivoLineInfo::BuildDefaultLaunchList() {
  if (m_nDataType == -1 || !m_aryLaunch.empty()) return;
  m_aryLaunch = defaultLaunchList(m_nDataType);
}

void CScrivoLineInfo::Report(const std::string& line) const {
  if (m_sink) m_sink(line);
}

}  // namespace scrivo

#pragma once
// The logger's command line. Each argument is walked character by character:
// a program letter makes that program pending, a digit starts the pending
// program with the digit as its instance argument, and the first digit from
// 0 to 5 is the data-type digit, which picks a default launch list when no
// program letter was given. "/W2", "-w2" and "W2" are the same argument.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivo {

// One program to start after the main dialog is up.
struct COMMANDS_INFO {
  std::string executable;  // "Heftor.exe": a sibling of the logger, no folder
  std::string argument;    // the instance digit ("2"), empty for none

  bool operator==(const COMMANDS_INFO&) const = default;
};

class CScrivoLineInfo {
 public:
  using Sink = std::function<void(const std::string&)>;

  // `sink` takes the lines the parser reports (the message sink).
  explicit CScrivoLineInfo(Sink sink = {});

  // Every argument in order (a leading "/" or "-" removed), then the default list.
  void ParseCommandLine(const std::vector<std::string>& arguments);
  // One argument, its leading "/" or "-" already removed.
  void ParseParam(std::string_view parameter);
  int AddLaunch(const COMMANDS_INFO& entry);
  // Only when a data-type digit was given and no program was named.
  void BuildDefaultLaunchList();

  // The executable of a program letter (either case); nullopt for any other character.
  static std::optional<std::string> ExecutableOfLetter(char letter);

  int m_nDataType = -1;
  std::vector<COMMANDS_INFO> m_aryLaunch;

 private:
  void OnDigit(char digit, std::optional<std::string>& pending);
  void Report(const std::string& line) const;

  Sink m_sink;
};

}  // namespace scrivo

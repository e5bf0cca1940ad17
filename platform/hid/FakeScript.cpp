/*
 * Turns script text into a list of steps, one line at a time. parseFakeScript removes comments and
 * blank lines, and parseLine splits the rest into a verb and its numbers and matches the verb. The
 * first bad line throws, so a caller gets either the whole script or none of it.
 */
#include "platform/hid/FakeScript.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace platform::hid {
namespace {

std::invalid_argument lineError(int lineNumber, const std::string& what) {
  return std::invalid_argument("fake HID script line " + std::to_string(lineNumber) + ": " + what);
}

std::uint32_t parseNumber(const std::string& word, int lineNumber) {
  char* end = nullptr;
  errno = 0;
  // Base 0 lets the prefix choose: 0x10 is 16, and a leading zero means octal, so 010 is 8.
  unsigned long long v = std::strtoull(word.c_str(), &end, 0);
  // The end pointer catches trailing characters as in "12x", errno a value beyond 64 bits, and the
  // comparison one beyond 32 bits; "-1" wraps to a huge value and fails there too.
  if (word.empty() || *end != '\0' || errno != 0 || v > 0xFFFFFFFFull) {
    throw lineError(lineNumber, "bad number \"" + word + "\"");
  }
  return static_cast<std::uint32_t>(v);
}

// The common verbs that take one number.
bool amountStep(const std::string& verb, FakeStep::Kind& kind) {
  if (verb == "unplug")
    kind = FakeStep::Unplug;
  else if (verb == "write-fail")
    kind = FakeStep::WriteFail;
  else if (verb == "stall-write")
    kind = FakeStep::StallWrite;
  else if (verb == "wait")
    kind = FakeStep::Wait;
  else
    return false;
  return true;
}

FakeStep parseLine(std::string_view line, int lineNumber, const std::vector<ScriptVerb>& boxVerbs) {
  std::istringstream words{std::string(line)};
  std::string verb;
  words >> verb;
  std::vector<std::uint32_t> args;
  // Numbers are parsed before the verb is looked up, so a bad number is reported ahead of an
  // unknown verb.
  for (std::string w; words >> w;) args.push_back(parseNumber(w, lineNumber));
  auto need = [&](std::size_t n) {
    if (args.size() != n) {
      throw lineError(lineNumber, "\"" + verb + "\" takes " + std::to_string(n) + " numbers");
    }
  };
  // The box's verbs come first and would hide a common verb of the same name. The count is checked
  // before the call because a report function may index its numbers directly.
  for (const ScriptVerb& own : boxVerbs) {
    if (own.name != verb) continue;
    need(own.numbers);
    return {FakeStep::Report, own.report(args)};
  }
  if (verb == "report") {
    // With no numbers this always throws; one or more are accepted.
    if (args.empty()) need(1);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(args.size());
    for (std::uint32_t a : args) bytes.push_back(static_cast<std::uint8_t>(a & 0xFF));
    return {FakeStep::Report, bytes};
  }
  FakeStep::Kind kind{};
  if (amountStep(verb, kind)) {
    need(1);
    return {kind, {}, static_cast<int>(args[0])};
  }
  // Numbers after these three verbs must still parse but are not used.
  if (verb == "timeout") return {FakeStep::Timeout, {}, 0};
  if (verb == "simulate") return {FakeStep::Simulate, {}, 0};
  if (verb == "loop") return {FakeStep::Loop, {}, 0};
  throw lineError(lineNumber, "unknown \"" + verb + "\"");
}

}  // namespace

std::vector<FakeStep> parseFakeScript(std::string_view text, const std::vector<ScriptVerb>& boxVerbs) {
  std::vector<FakeStep> steps;
  int lineNumber = 0;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    // Counted before any line is skipped, so errors name the line as it stands in the text.
    ++lineNumber;
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    steps.push_back(parseLine(line, lineNumber, boxVerbs));
  }
  return steps;
}

}  // namespace platform::hid

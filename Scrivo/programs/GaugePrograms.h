#pragma once
// The suite program behind each channel kind, and the names that count as
// the suite's other programs when the logger closes.

#include <array>
#include <optional>
#include <string>

namespace scrivo {

struct GaugeExecutable {
  std::string executable;  // "Baromix.exe": a sibling of the logger
  std::string argument;    // the instance digit ("2"), empty for the first instance
};

// The program of a channel kind; nullopt for the kinds without one (Date,
// Time, Speed, Rate, Rate2 and anything outside 0 to 18).
std::optional<GaugeExecutable> GetGaugeExecutable(int kind);
// The program's name without ".exe" ("Fathomel"); empty for a kind without one.
std::string GetGaugeProgramName(int kind);
// The button icon resource of a channel kind (148 to 156), 0 for none.
int GetGaugeIcon(int kind);

// Running processes of these names are the suite's other programs; a name
// matches as CEnumProcess::NamesMatch says (six characters, any case).
inline constexpr std::array<const char*, 10> SuiteProgramNames{
    "Fathomel.exe",      "Heftor",       "Baromix",     "Calorin",    "Rivulon", "Ringmar",
    "SerialBaromix.exe", "KRSerial.exe", "Filumet.exe", "Rotondo.exe"};

}  // namespace scrivo

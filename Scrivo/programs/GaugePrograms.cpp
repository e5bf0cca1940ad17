/*
 * Answers which program, instance argument and icon belong to a channel kind, all from one
 * constant table searched by kind. A kind without a row gives the empty answer of each function.
 */
#include "Scrivo/programs/GaugePrograms.h"

namespace scrivo {
namespace {

struct KindProgram {
  int kind;
  const char* executable;
  const char* argument;
  int icon;
};

// Kinds that share a program differ only in the argument: 5, 6 and 17 start Baromix with none, "2"
// and "3". Keep the array size equal to the rows: a spare element would be zeroed and match kind 0
// with a null executable.
constexpr std::array<KindProgram, 14> kKindPrograms{{
    {2, "Fathomel.exe", "", 148},
    {4, "Heftor.exe", "", 149},
    {5, "Baromix.exe", "", 153},
    {6, "Baromix.exe", "2", 153},
    {7, "Calorin.exe", "", 150},
    {8, "Calorin.exe", "2", 150},
    {9, "Calorin.exe", "3", 150},
    {10, "Calorin.exe", "4", 150},
    {13, "Rivulon.exe", "", 156},
    {14, "Rivulon.exe", "2", 156},
    {15, "Filumet.exe", "", 155},
    {16, "Rotondo.exe", "", 152},
    {17, "Baromix.exe", "3", 153},
    {18, "Heftor.exe", "2", 149},
}};

const KindProgram* programOf(int kind) {
  for (const KindProgram& entry : kKindPrograms) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

}  // namespace

std::optional<GaugeExecutable> GetGaugeExecutable(int kind) {
  const KindProgram* entry = programOf(kind);
  if (entry == nullptr) return std::nullopt;
  return GaugeExecutable{entry->executable, entry->argument};
}

std::string GetGaugeProgramName(int kind) {
  const KindProgram* entry = programOf(kind);
  if (entry == nullptr) return {};
  std::string name = entry->executable;
  // "Baromix.exe" has its ".exe" at 7, which leaves "Baromix".
  const std::size_t dot = name.rfind(".exe");
  return dot == std::string::npos ? name : name.substr(0, dot);
}

int GetGaugeIcon(int kind) {
  const KindProgram* entry = programOf(kind);
  return entry == nullptr ? 0 : entry->icon;
}

}  // namespace scrivo

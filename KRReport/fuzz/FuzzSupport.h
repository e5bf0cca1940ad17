#pragma once
// Common checks of the report model's harnesses.

#include <cstdlib>
#include <memory>

#include "KRReport/data/CReportData.h"
#include "platform/messagebox/Prompter.h"

namespace krreport::fuzz {

inline void Setup() {
  static bool done = [] {
    platform::setPrompter(std::make_shared<platform::RecordingPrompter>());
    return true;
  }();
  (void)done;
}

// The bytes an object's record form stores.
template <class Object>
platform::Archive::Bytes Store(Object& object) {
  platform::Archive ar = platform::Archive::forStoring();
  object.Serialize(ar);
  return ar.bytes();
}

inline platform::Archive::Bytes StoreBlock(CReportData& holder) {
  platform::Archive ar = platform::Archive::forStoring();
  holder.SerializeByVersion(ar, "PRNG");
  return ar.bytes();
}

// What a holder stores must load again and store the same bytes.
inline void RequireStableBlock(CReportData& holder) {
  const platform::Archive::Bytes stored = StoreBlock(holder);
  CReportData again;
  platform::Archive ar = platform::Archive::forLoading(stored);
  again.SerializeByVersion(ar, "PRNG");
  if (ar.remaining() != 0 || StoreBlock(again) != stored) std::abort();
}

// Every sample of the active set answers without reading outside it.
inline void ReadEverySample(const CReportData& holder) {
  const CKorvaneData& set = holder.GetActiveSet();
  for (int i = 0; i < set.GetSampleCount(); ++i) {
    set.GetSampleTime(i);
    for (int kind = 0; kind <= 11; ++kind) {
      for (int index = 0; index < 5; ++index) set.GetValue(i, kind, index);
    }
  }
}

}  // namespace krreport::fuzz

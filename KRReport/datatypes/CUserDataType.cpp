/*
 * Keeps a list of named data types, looks them up by a packed code and stores them in archives. A
 * code carries the type id in its low byte and the index in the next; both lookups take the first
 * entry that Matches. Storing and loading must handle the same fields in the same order.
 */
#include "KRReport/datatypes/CUserDataType.h"

#include <algorithm>

#include "KRReport/files/ArchiveFile.h"

namespace krreport {
namespace {

constexpr std::uint32_t kRecordVersion = 1;

}  // namespace

void CUserDataType::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(kRecordVersion);
    ar.write<std::int32_t>(m_nIndex);
    ar.write<std::int32_t>(m_nTypeId);
    ar.writeWideString(m_strName);
    return;
  }
  // The version is read only to move past it; every version is loaded alike.
  ar.read<std::uint32_t>();
  m_nIndex = ar.read<std::int32_t>();
  m_nTypeId = ar.read<std::int32_t>();
  m_strName = ar.readWideString();
}

bool CUserDataType::Matches(std::uint32_t code) const {
  // Code 0x0207 matches type id 7 with index 2. Bits above the low 16 are ignored, and an entry
  // whose id or index is negative or above 255 matches no code.
  return static_cast<std::uint32_t>(m_nTypeId) == (code & 0xFFu) &&
         static_cast<std::uint32_t>(m_nIndex) == ((code >> 8) & 0xFFu);
}

CUserDataType* CUserDataTypeCollect::Add(std::int32_t typeId, std::u16string name) {
  return OwnedList::Add(std::make_unique<CUserDataType>(typeId, std::move(name)));
}

CUserDataType* CUserDataTypeCollect::Add(std::int32_t index, std::int32_t typeId, std::u16string name) {
  return OwnedList::Add(std::make_unique<CUserDataType>(index, typeId, std::move(name)));
}

int CUserDataTypeCollect::FindIndex(std::uint32_t code) const {
  auto found =
      std::find_if(m_items.begin(), m_items.end(), [code](const auto& e) { return e && e->Matches(code); });
  // 0 means either the first slot or no match.
  return found == m_items.end() ? 0 : static_cast<int>(found - m_items.begin());
}

std::u16string CUserDataTypeCollect::GetName(std::uint32_t code) const {
  auto found =
      std::find_if(m_items.begin(), m_items.end(), [code](const auto& e) { return e && e->Matches(code); });
  if (found != m_items.end()) return (*found)->m_strName;
  // An unmatched code takes the first entry's name, so slot 0 serves as the default, in line with
  // FindIndex.
  if (!m_items.empty() && m_items.front()) return m_items.front()->m_strName;
  return u"Unknown";
}

void CUserDataTypeCollect::Append(const CUserDataTypeCollect& other) {
  for (int i = 0; i < other.GetCount(); ++i) {
    // Empty slots are skipped, so positions can shift; m_nExtra is not taken over.
    if (const CUserDataType* entry = other.GetAt(i)) OwnedList::Add(entry->Clone());
  }
}

void CUserDataTypeCollect::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(kRecordVersion);
    ar.write<std::int32_t>(m_nExtra);
    StoreSlots(ar, [&](CUserDataType& entry) { entry.Serialize(ar); });
    return;
  }
  ar.read<std::uint32_t>();
  m_nExtra = ar.read<std::int32_t>();
  LoadSlots(ar, [&](CUserDataType& entry) { entry.Serialize(ar); });
}

bool CUserDataTypeCollect::LoadFile(const std::filesystem::path& path) {
  // Loading into a separate list leaves this one unchanged when the file fails.
  CUserDataTypeCollect loaded;
  if (!LoadArchiveFile(
          path, [&](platform::Archive& ar) { loaded.Serialize(ar); },
          "Korvane DataType File: %s\n Could not load the file.")) {
    return false;
  }
  m_nExtra = loaded.m_nExtra;
  m_items = std::move(loaded.m_items);
  return true;
}

bool CUserDataTypeCollect::SaveFile(const std::filesystem::path& path) {
  return SaveArchiveFile(
      path, [this](platform::Archive& ar) { Serialize(ar); },
      "Korvane DataType File: %s\n Could not save the file.");
}

}  // namespace krreport

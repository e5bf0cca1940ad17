#pragma once
// The trace data types of a data kind: each names one quantity (data-type id)
// and channel (index) that a trace may show. A trace code is
// (channel index << 8) | data-type id; lookups use only those sixteen bits.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "KRReport/curves/OwnedList.h"
#include "platform/files/Archive.h"

namespace krreport {

class CUserDataType {
 public:
  CUserDataType() = default;
  CUserDataType(std::int32_t typeId, std::u16string name) : m_nTypeId(typeId), m_strName(std::move(name)) {}
  CUserDataType(std::int32_t index, std::int32_t typeId, std::u16string name)
      : m_nIndex(index), m_nTypeId(typeId), m_strName(std::move(name)) {}
  CUserDataType(const CUserDataType&) = default;
  CUserDataType& operator=(const CUserDataType&) = default;
  virtual ~CUserDataType() = default;

  virtual void Serialize(platform::Archive& ar);
  virtual std::unique_ptr<CUserDataType> Clone() const { return std::make_unique<CUserDataType>(*this); }
  bool Matches(std::uint32_t code) const;
  // The trace code: (channel index << 8) | data-type id; 0 for an entry without a type.
  std::uint32_t Code() const {
    return m_nTypeId == 0
               ? 0u
               : (static_cast<std::uint32_t>(m_nIndex) << 8) | static_cast<std::uint32_t>(m_nTypeId);
  }

  std::int32_t m_nIndex = 0;
  std::int32_t m_nTypeId = 0;
  std::u16string m_strName;
};

class CUserDataTypeCollect : public OwnedList<CUserDataType> {
 public:
  CUserDataType* Add(std::int32_t typeId, std::u16string name);
  CUserDataType* Add(std::int32_t index, std::int32_t typeId, std::u16string name);
  // The position of the first entry of the code; 0 (the first entry) when none matches.
  int FindIndex(std::uint32_t code) const;
  // The matching entry's name, else the first entry's, else "Unknown".
  std::u16string GetName(std::uint32_t code) const;
  // Appends clones of the other list's entries, empty slots dropped.
  void Append(const CUserDataTypeCollect& other);

  void Serialize(platform::Archive& ar);
  bool LoadFile(const std::filesystem::path& path);
  bool SaveFile(const std::filesystem::path& path);

  std::int32_t m_nExtra = 0;  // carried in the record; nothing sets it
};

}  // namespace krreport

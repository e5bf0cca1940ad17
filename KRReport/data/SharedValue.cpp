/*
 * Opens a named block and its mutex, then copies one double and its stamp in or out while holding
 * that mutex. Constructors and SetNames only store names and access; nothing is mapped until
 * Create runs, which ends in OnMapped, where SharedValue caches its pointer into the view. Close
 * drops that pointer again through OnClosed.
 */
#include "KRReport/data/SharedValue.h"

#include <cstring>

namespace krreport {
namespace {

std::string WithIndex(std::string name, int index) {
  // Index 2 turns "Name" into "Name2"; 0 or a negative index leaves the name as it is.
  if (index > 0) name += std::to_string(index);
  return name;
}

}  // namespace

MySharedMem::MySharedMem(std::string mappingName, std::string mutexName, bool readOnly) {
  SetNames(std::move(mappingName), std::move(mutexName), readOnly);
}

void MySharedMem::SetNames(std::string mappingName, std::string mutexName, bool readOnly) {
  m_strMappingName = std::move(mappingName);
  m_strMutexName = std::move(mutexName);
  m_bWriteAccess = readOnly ? 0 : 1;
}

bool MySharedMem::Init(std::string mappingName, std::string mutexName, bool readOnly) {
  SetNames(std::move(mappingName), std::move(mutexName), readOnly);
  return Create();
}

bool MySharedMem::Create() {
  if (!m_mutex.isOpen()) m_mutex.open(m_strMutexName);
  const auto access = m_bWriteAccess != 0 ? platform::SharedMemory::Access::ReadWrite
                                          : platform::SharedMemory::Access::ReadOnly;
  // Mapped afresh before the old view goes, so the block never loses its last user on the way.
  platform::SharedMemory mapping;
  // On failure the earlier mapping, and any pointer cached into it, stays in use.
  if (!mapping.open(m_strMappingName, kBlockSize, access)) return false;
  m_mapping = std::move(mapping);
  return OnMapped();
}

void MySharedMem::Close() {
  m_mapping.close();
  m_mutex.close();
  OnClosed();
}

SharedValue::SharedValue(int index, std::string mappingName, std::string mutexName, bool readOnly) {
  Init(index, std::move(mappingName), std::move(mutexName), readOnly);
}

void SharedValue::Init(int index, std::string mappingName, std::string mutexName, bool readOnly) {
  m_nIndex = index;
  SetNames(WithIndex(std::move(mappingName), index), WithIndex(std::move(mutexName), index), readOnly);
}

bool SharedValue::OnMapped() {
  // Runs after each successful Create, since a new mapping can lie at another address.
  m_pValue = static_cast<Record*>(View());
  return true;
}

void SharedValue::OnClosed() {
  m_pValue = nullptr;
  m_nIndex = 0;
}

double SharedValue::GetValue() {
  if (m_pValue == nullptr || !Mutex().isOpen()) return 0.0;
  platform::NamedMutexLock lock(Mutex());
  // Without the lock the answer is 0.0, which a caller cannot tell from a stored zero.
  if (!lock.owns()) return 0.0;
  double value;
  std::memcpy(&value, &m_pValue->value, sizeof value);
  return value;
}

void SharedValue::SetValue(double value, std::uint64_t stamp) {
  if (m_pValue == nullptr || !Mutex().isOpen() || !IsWritable()) return;
  platform::NamedMutexLock lock(Mutex());
  if (!lock.owns()) return;
  // Value and stamp are written under one lock, so they change together for those who take the
  // mutex.
  std::memcpy(&m_pValue->value, &value, sizeof value);
  std::memcpy(&m_pValue->stamp, &stamp, sizeof stamp);
}

}  // namespace krreport

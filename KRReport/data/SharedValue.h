#pragma once
// The report program's own shared-memory family: MySharedMem, a named
// 4096-byte block with a named mutex, and SharedValue, a block holding one
// value and its FILETIME as the suite's single-value blocks do. The torque set
// reads the pressure blocks through SharedValue readers.
//
// Unlike the suite's block classes these fail silently: Create answers false
// and shows nothing.

#include <cstdint>
#include <string>

#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/SharedMemory.h"

namespace krreport {

class MySharedMem {
 public:
  static constexpr std::size_t kBlockSize = 4096;

  MySharedMem() = default;
  MySharedMem(std::string mappingName, std::string mutexName, bool readOnly);
  virtual ~MySharedMem() = default;  // the members close the block
  MySharedMem(const MySharedMem&) = delete;
  MySharedMem& operator=(const MySharedMem&) = delete;

  // Stores the names and the access, then Create.
  virtual bool Init(std::string mappingName, std::string mutexName, bool readOnly);
  // Creates or opens the mutex and the block and maps it; false when the block
  // cannot be mapped, else OnMapped.
  virtual bool Create();
  virtual bool OnMapped() { return m_mapping.isOpen(); }
  virtual void Close();
  virtual void OnClosed() {}
  virtual void SetValue(double /*value*/) {}
  virtual void SetValue(double /*value*/, std::uint64_t /*stamp*/) {}
  virtual double GetValue() { return 0.0; }

  bool IsMapped() const { return m_mapping.isOpen(); }
  const std::string& MappingName() const { return m_strMappingName; }
  const std::string& MutexName() const { return m_strMutexName; }

 protected:
  void* View() const { return m_mapping.data(); }
  bool IsWritable() const { return m_mapping.isWritable(); }
  platform::NamedMutex& Mutex() { return m_mutex; }
  void SetNames(std::string mappingName, std::string mutexName, bool readOnly);

 private:
  platform::SharedMemory m_mapping;
  platform::NamedMutex m_mutex;
  std::string m_strMappingName;
  std::string m_strMutexName;
  int m_bWriteAccess = 0;
};

class SharedValue : public MySharedMem {
 public:
  SharedValue() = default;
  // An index above 0 is appended to both names ("KR_SharedPressure2").
  SharedValue(int index, std::string mappingName, std::string mutexName, bool readOnly);
  ~SharedValue() override { SharedValue::Close(); }

  // Sets the access, the index and the names without opening; Create follows.
  void Init(int index, std::string mappingName, std::string mutexName, bool readOnly);
  using MySharedMem::Init;
  bool OnMapped() override;
  void OnClosed() override;
  // 0.0 when not mapped.
  double GetValue() override;
  // Only a block opened for writing is written.
  void SetValue(double value, std::uint64_t stamp) override;
  using MySharedMem::SetValue;
  int Index() const { return m_nIndex; }

 private:
  struct Record {
    double value;
    std::uint64_t stamp;
  };
  Record* m_pValue = nullptr;
  int m_nIndex = 0;
};

}  // namespace krreport

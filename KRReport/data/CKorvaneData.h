#pragma once
// The data set interface: one recorded data kind's time-ordered samples, each
// laid out as a record of the raw data file. Sets never convert units; every
// value is answered as a double in the unit the records carry.
//
// Every operation has the answer of a set that lacks it (0, 0.0, -1 or
// nothing), so a subclass overrides only what its kind supports.

#include <memory>

#include "KRReport/data/ValueKind.h"
#include "KRReport/files/RecordSource.h"
#include "platform/files/Archive.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace krreport {

class CKorvaneData {
 public:
  CKorvaneData() = default;
  virtual ~CKorvaneData() = default;
  CKorvaneData(const CKorvaneData&) = delete;
  CKorvaneData& operator=(const CKorvaneData&) = delete;

  // An empty set of the same kind, and the move of another set's data (not its
  // gain members) into this one: loads fill a fresh set and are adopted only
  // when they succeed, so a failed load keeps what was there.
  virtual std::unique_ptr<CKorvaneData> CreateEmpty() const = 0;
  virtual void AdoptData(CKorvaneData&& loaded) = 0;

  // The set's samples in the framework's array form (count, then records).
  virtual void Serialize(platform::Archive& /*ar*/) {}

  virtual int GetSampleCount() const { return 0; }
  // An index outside the samples throws std::out_of_range.
  virtual FileTime64 GetSampleTime(int /*i*/, FileTime64& /*out*/) const { return 0; }
  virtual FileTime64 GetSampleTime(int /*i*/) const { return 0; }
  virtual double GetValue(int /*i*/, int /*kind*/, int /*index*/) const { return 0.0; }
  virtual double GetMinimum(int /*kind*/, int /*index*/) const { return 0.0; }
  virtual double GetMaximum(int /*kind*/, int /*index*/) const { return 0.0; }
  virtual FileTime64 GetFirstTime(FileTime64& /*out*/) const { return 0; }
  virtual FileTime64 GetLastTime(FileTime64& /*out*/) const { return 0; }
  virtual int GetColumn(int /*kind*/, int /*index*/) const { return 0; }
  int SelectChannel(int kind, int index);
  virtual double GetChannelValue(int /*i*/, int /*channel*/) const { return 0.0; }
  virtual double GetChannelMinimum(int /*channel*/) const { return 0.0; }
  virtual double GetChannelMaximum(int /*channel*/) const { return 0.0; }
  virtual void ResetMinMax() {}
  virtual void SetDefaultMinMax() {}
  virtual void ScanMinMax() {}
  // The archive stands at the first record; appends the whole records.
  virtual bool ReadRawFile(platform::Archive& /*ar*/) { return false; }
  // The same from any source of whole records (a file read in chunks).
  virtual bool ReadRawRecords(RecordSource& /*source*/) { return false; }
  virtual bool OpenLive() { return false; }
  virtual void CloseLive() {}
  virtual void TakeLiveSample(FileTime64 /*time*/) {}
  virtual void RemoveAll() {}
  virtual int FindSampleAtTime(FileTime64 /*time*/, int /*from*/, int /*to*/) const { return -1; }
  virtual void SetCurrentTime(FileTime64 /*time*/) {}
  virtual void SetCurrentRawChannels(const korvane::RawAcquisitionRecord& /*raw*/) {}
  virtual void AppendCurrentSample() {}
  virtual void SetCurrentValue(int /*kind*/, int /*index*/, double /*value*/) {}
  virtual void SetCurrentChannelValue(int /*channel*/, double /*value*/) {}
  // Byte offset of a selector's field (channel sets: of a channel number); -1 when absent.
  virtual int GetFieldOffset(int /*kind*/, int /*index*/, bool& /*isFloat*/) const { return -1; }

  // The temporary gain rule (only the Advance set applies it).
  int m_nGainKind = kFrequency;
  int m_nGainIndex = 0;
  double m_dGain = 0.870015535991712;
  double m_dShift = 0.0;
  // What SelectChannel chose last; nothing reads it back.
  int m_nColumn = -1;
  int m_nSelKind = 0;
  int m_nSelIndex = 0;
};

}  // namespace krreport

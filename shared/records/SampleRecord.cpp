#include "shared/records/SampleRecord.h"

namespace korvane {
namespace {

constexpr SampleRecordType kTypes[kDataTypeCount] = {
    {0, "KRN2", "RAW_KORVANEADVANCE_SAMPLE", 6, 100, "Regular Korvane Data"},
    {1, "KRNE", "RAW_FOURTEMPERATURE_SAMPLE", 34, 32, "4 Temperatures"},
    {2, "KRND", "RAW_KORVANEADV4_SAMPLE", 33, 52, "Depth | Flow | 2 Press | Tension | Temp"},
    {3, "KRNG", "RAW_TWOPRESSTWOTEMP_SAMPLE", 41, 28, "2 Press | 2 Temp"},
    {4, "KRN3", "RAW_KORVANEADV2_SAMPLE", 40, 108, "Depth | 2 Press | Tension | Temp"},
    {5, "EUnE", "RAW_KORVANEFLOW_VER3_SAMPLE", 20, 44, "2 Press | 2 Temp | 2 Flow"},
    {6, "KRNH", "RAW_KORVANEADV5_SAMPLE", 35, 40, "Depth | 2 Press | Tension | Line Thickness"},
    {7, "KRNI", "RAW_TWOTEMPPRESSTACH_SAMPLE", 36, 28, "2 Temp | Press | Tach"},
    {8, "@RNJ", "RAW_THREEPRESSURE_SAMPLE", 37, 24, "3 Pressures"},
    {9, "@RNK", "RAW_TWOTENSION_SAMPLE", 39, 48, "Depth | 2 Tension"},
    {10, "@RNL", "RAW_TWOPRESSTWOTEMPTACH_SAMPLE", 36, 32, "2 Press | 2 Temp | Tach"},
};

}  // namespace

int NormaliseDataType(int dataType) {
  return dataType < 0 || dataType >= kDataTypeCount ? 0 : dataType;
}

const SampleRecordType& SampleRecordTypeOf(int dataType) { return kTypes[NormaliseDataType(dataType)]; }

int DataTypeOfTag(std::string_view tag) {
  for (const SampleRecordType& t : kTypes) {
    if (tag == t.tag) return t.dataType;
  }
  return -1;
}

SampleRecord::SampleRecord(int dataType) : m_nDataType(NormaliseDataType(dataType)) {}

}  // namespace korvane

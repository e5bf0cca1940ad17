#include "shared/records/SampleRecord.h"

namespace korvane {

SampleRecord::SampleRecord(int dataType) : m_nDataType(NormaliseDataType(dataType)) {}

}  // namespace korvane

#include "shared/records/SampleRecord.h"

namespace korvane {
inline namespace records {

SampleRecord::SampleRecord(int dataType) : m_nDataType(NormaliseDataType(dataType)) {}

}  // namespace records
}  // namespace korvane

#pragma once
// The typed shared blocks the logger reads and publishes samples through, and
// the per-data-type sample readers and publishers. Both follow the data
// type's layout (shared/records/DataTypeLayout.h): a reader fills the fields
// that come from the depth block and the raw acquisition record, a publisher
// writes every field that has a block to it.

#include "Scrivo/acquisition/AcquisitionSteps.h"
#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/CSharedTach.h"
#include "shared/blocks/OSharedDepth.h"
#include "shared/blocks/OSharedLineThick.h"
#include "shared/blocks/OSharedLineThickness.h"
#include "shared/blocks/OSharedPressure.h"
#include "shared/blocks/OSharedTemperature.h"
#include "shared/blocks/OSharedWeight.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

class SampleBlocks {
 public:
  // In the engine's order: depth, weight, pressure, temperature, flow, line
  // thickness, line thick, tach.
  void Create();
  void Close();

  // The record becomes one of the data type's, and gets its record code, a
  // stamp by the steps' time base, the depth panel's values and the box's
  // channels where the data type carries them; other fields stay as they
  // were. Only data type 0 refreshes the time base's counter frequency.
  void Read(int dataType, korvane::SampleRecord& record, AcquisitionSteps& steps);
  // Each value of the record goes to its typed block with the record's
  // FILETIME; a non-finite value is not published. The record must be of the
  // data type (std::invalid_argument).
  void Publish(int dataType, const korvane::SampleRecord& record);

 private:
  void PublishField(const korvane::DataTypeLayout& layout, const korvane::FieldLayout& field,
                    const korvane::SampleRecord& record);
  korvane::SharedBlock<korvane::SharedValueBlock>& ValueBlock(korvane::SharedBlockId block);

  korvane::OSharedLineThickness m_lineThickness;
  korvane::OSharedLineThick m_lineThick;
  korvane::CSharedTach m_tach;
  korvane::OSharedDepth m_depth;
  korvane::OSharedWeight m_weight0{0}, m_weight2{2};
  korvane::OSharedPressure m_pressure0{0}, m_pressure2{2}, m_pressure3{3};
  korvane::OSharedTemperature m_temperature0{0}, m_temperature2{2}, m_temperature3{3}, m_temperature4{4};
  korvane::CSharedFlow m_flow0{0}, m_flow2{2};
};

}  // namespace scrivo

/*
 * Builds, at compile time, one field table for each data type and answers lookups in them. Small
 * helpers make single fields from a member's offset and size, and Joined strings them together in
 * record order. `kLayouts` binds each table to its tag, record code and size, and two
 * static_asserts check the tables against the packed records and pair the flow fields. At run time
 * the functions at the end only index or scan these constants, so they share no changing state.
 */
#include "shared/records/DataTypeLayout.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "shared/records/PackedSampleRecords.h"

namespace korvane {
inline namespace records {
namespace {

using enum Unit;
using B = SharedBlockId;

// A field's place and width in its packed record.
struct At {
  // Brace initialisation refuses a constant that does not fit, so a field placed past byte 65535
  // stops the build instead of being cut short.
  std::uint16_t offset;
  std::uint8_t width;
};
// Takes the width from the member itself, so changing a member between float and double changes
// its table entry too. `member` may be an array element such as `fAnalog[2]`.
#define KORVANE_AT(Record, member) \
  At { offsetof(Record, member), sizeof(Record::member) }

// The logger's channel kinds that fill record fields.
enum ChannelKind : std::uint8_t {
  // A kind is stored in the `index` of a Channel field. Related kinds are not consecutive
  // (pressure 2 is 6, pressure 3 is 17), so a kind cannot be computed from its sibling. The
  // static_asserts below do not check these numbers.
  kTension = 4,
  kPressure = 5,
  kPressure2 = 6,
  kTemperature = 7,
  kTemperature2 = 8,
  kTemperature3 = 9,
  kTemperature4 = 10,
  kVolume = 13,
  kVolume2 = 14,
  kFilumet = 15,
  kTach = 16,
  kPressure3 = 17,
  kTension2 = 18,
};

// A depth value has no input number and no shared block, hence index 0 and `B::None`.
constexpr FieldLayout Depth(const char* name, At at, FieldSource source, Unit unit) {
  return {name, at.offset, at.width, unit, source, 0, B::None};
}
// `index` counts from 0 while the names count from 1: "analog input 1" has index 0.
constexpr FieldLayout Box(const char* name, At at, FieldSource source, std::uint8_t index, Unit unit) {
  return {name, at.offset, at.width, unit, source, index, B::None};
}
// The kind travels in `index`, which means an input number for the sources that Box is given.
constexpr FieldLayout Channel(const char* name, At at, Unit unit, ChannelKind kind, SharedBlockId block) {
  return {name, at.offset, at.width, unit, FieldSource::Channel, kind, block};
}

// The fields of `first` (of a record nested at `base`), then those of `then`.
template <std::size_t N, std::size_t M>
constexpr std::array<FieldLayout, N + M> Joined(const std::array<FieldLayout, N>& first,
                                                const std::array<FieldLayout, M>& then,
                                                std::size_t base = 0) {
  std::array<FieldLayout, N + M> all{};
  // `base` shifts only the fields of `first`; those of `then` must already be measured from the
  // start of the outer record. With 14 fields in `first` and one in `then`, as for data type 4,
  // slots 0 to 13 are shifted copies and slot 14 is taken as it is.
  for (std::size_t i = 0; i < N; ++i) {
    all[i] = first[i];
    all[i].offset = static_cast<std::uint16_t>(all[i].offset + base);
  }
  for (std::size_t i = 0; i < M; ++i) all[N + i] = then[i];
  return all;
}

using FieldSource::Analog, FieldSource::CounterRate;
using FieldSource::PrimaryDepth, FieldSource::SecondaryDepth, FieldSource::PrimarySpeed;

// The depth panel's values in the records that hold them in single precision.
template <class Record>
constexpr std::array<FieldLayout, 3> SingleDepths() {
  // A template because each record has its own offsets: data types 2, 6 and 9 each instantiate it,
  // and a record lacking one of these members does not compile.
  return {Depth("primary depth", KORVANE_AT(Record, fDepth), PrimaryDepth, Metre),
          Depth("secondary depth", KORVANE_AT(Record, fDepth2), SecondaryDepth, Metre),
          Depth("primary speed", KORVANE_AT(Record, fSpeed), PrimarySpeed, MetrePerMinute)};
}

// The box's four analog inputs.
template <class Record>
constexpr std::array<FieldLayout, 4> AnalogInputs() {
  return {Box("analog input 1", KORVANE_AT(Record, fAnalog[0]), Analog, 0, Volt),
          Box("analog input 2", KORVANE_AT(Record, fAnalog[1]), Analog, 1, Volt),
          Box("analog input 3", KORVANE_AT(Record, fAnalog[2]), Analog, 2, Volt),
          Box("analog input 4", KORVANE_AT(Record, fAnalog[3]), Analog, 3, Volt)};
}

// Temperatures 1 and 2, pressures 1 and 2 of the records that name them so.
template <class Record>
constexpr std::array<FieldLayout, 2> TwoTemperatures() {
  // The second temperature goes to block `Temperature2`; there is no block numbered 1.
  return {Channel("temperature 1", KORVANE_AT(Record, fTemperature), DegreeCelsius, kTemperature,
                  B::Temperature0),
          Channel("temperature 2", KORVANE_AT(Record, fTemperature2), DegreeCelsius, kTemperature2,
                  B::Temperature2)};
}
template <class Record>
constexpr std::array<FieldLayout, 2> TwoPressures() {
  return {Channel("pressure 1", KORVANE_AT(Record, fPressure), Psi, kPressure, B::Pressure0),
          Channel("pressure 2", KORVANE_AT(Record, fPressure2), Psi, kPressure2, B::Pressure2)};
}

// Data type 0.
#define KORVANE_T RAW_KORVANEADVANCE_SAMPLE
// Six single fields, four analog inputs and four counter rates make 14 entries. Data type 4 takes
// this whole table as its beginning, so a change here changes both layouts.
constexpr std::array kRegular =
    Joined(Joined(
               std::array{
                   Depth("primary depth", KORVANE_AT(KORVANE_T, dDepth), PrimaryDepth, Metre),
                   Depth("secondary depth", KORVANE_AT(KORVANE_T, dDepth2), SecondaryDepth, Metre),
                   Depth("primary speed", KORVANE_AT(KORVANE_T, fSpeed), PrimarySpeed, MetrePerMinute),
                   Channel("tension", KORVANE_AT(KORVANE_T, dTension), PoundForce, kTension, B::Weight0),
                   Channel("pressure", KORVANE_AT(KORVANE_T, dPressure), Psi, kPressure, B::Pressure0),
                   Channel("temperature", KORVANE_AT(KORVANE_T, fTemperature), DegreeCelsius, kTemperature,
                           B::Temperature0),
               },
               AnalogInputs<KORVANE_T>()),
           std::array{
               Box("counter rate 1", KORVANE_AT(KORVANE_T, dRate[0]), CounterRate, 0, CountPerSecond),
               Box("counter rate 2", KORVANE_AT(KORVANE_T, dRate[1]), CounterRate, 1, CountPerSecond),
               Box("counter rate 3", KORVANE_AT(KORVANE_T, dRate[2]), CounterRate, 2, CountPerSecond),
               Box("counter rate 4", KORVANE_AT(KORVANE_T, dRate[3]), CounterRate, 3, CountPerSecond),
           });
#undef KORVANE_T

// Data type 1.
#define KORVANE_T RAW_FOURTEMPERATURE_SAMPLE
constexpr std::array kFourTemp = {
    Channel("temperature 1", KORVANE_AT(KORVANE_T, fTemperature[0]), DegreeCelsius, kTemperature,
            B::Temperature0),
    Channel("temperature 2", KORVANE_AT(KORVANE_T, fTemperature[1]), DegreeCelsius, kTemperature2,
            B::Temperature2),
    Channel("temperature 3", KORVANE_AT(KORVANE_T, fTemperature[2]), DegreeCelsius, kTemperature3,
            B::Temperature3),
    Channel("temperature 4", KORVANE_AT(KORVANE_T, fTemperature[3]), DegreeCelsius, kTemperature4,
            B::Temperature4),
    Channel("pressure", KORVANE_AT(KORVANE_T, fPressure), Psi, kPressure, B::Pressure0),
};
#undef KORVANE_T

// Data type 2.
#define KORVANE_T RAW_KORVANEADV4_SAMPLE
// Flow rate and volume share the kind `kVolume` and the block `Flow0`; only their unit tells them
// apart.
constexpr std::array kDepthFlowPressTensionTemp =
    Joined(SingleDepths<KORVANE_T>(),
           std::array{
               Channel("tension", KORVANE_AT(KORVANE_T, fTension), PoundForce, kTension, B::Weight0),
               Channel("pressure", KORVANE_AT(KORVANE_T, fPressure), Psi, kPressure, B::Pressure0),
               Channel("pressure 2", KORVANE_AT(KORVANE_T, fPressure2), Psi, kPressure2, B::Pressure2),
               Channel("temperature", KORVANE_AT(KORVANE_T, fTemperature), DegreeCelsius, kTemperature,
                       B::Temperature0),
               Channel("temperature 2", KORVANE_AT(KORVANE_T, fTemperature2), DegreeCelsius, kTemperature2,
                       B::Temperature2),
               Channel("flow rate", KORVANE_AT(KORVANE_T, fFlowRate), CubicMetrePerSecond, kVolume, B::Flow0),
               Channel("volume", KORVANE_AT(KORVANE_T, fVolume), CubicMetre, kVolume, B::Flow0),
           });
#undef KORVANE_T

// Data type 3.
#define KORVANE_T RAW_TWOPRESSTWOTEMP_SAMPLE
// Temperatures come first although the label names pressures first: the order must follow the
// record.
constexpr std::array kPressTemp = Joined(TwoTemperatures<KORVANE_T>(), TwoPressures<KORVANE_T>());
#undef KORVANE_T

// Data type 4: data type 0 followed by pressure 2.
constexpr std::array kDepthPressTensionTemp =
    Joined(kRegular,
           std::array{Channel("pressure 2", KORVANE_AT(RAW_KORVANEADV2_SAMPLE, dPressure2), Psi, kPressure2,
                              B::Pressure2)},
           offsetof(RAW_KORVANEADV2_SAMPLE, regular));

// Data type 5.
#define KORVANE_T RAW_KORVANEFLOW_VER3_SAMPLE
// Both rates stand before both volumes, so a rate's partner is found by block and unit, not by
// taking the next entry.
constexpr std::array kPressTempFlow = Joined(
    Joined(
        std::array{
            Channel("flow rate 1", KORVANE_AT(KORVANE_T, fFlowRate), CubicMetrePerSecond, kVolume, B::Flow0),
            Channel("flow rate 2", KORVANE_AT(KORVANE_T, fFlowRate2), CubicMetrePerSecond, kVolume2,
                    B::Flow2),
            Channel("volume 1", KORVANE_AT(KORVANE_T, fVolume), CubicMetre, kVolume, B::Flow0),
            Channel("volume 2", KORVANE_AT(KORVANE_T, fVolume2), CubicMetre, kVolume2, B::Flow2),
        },
        TwoPressures<KORVANE_T>()),
    TwoTemperatures<KORVANE_T>());
#undef KORVANE_T

// Data type 6.
#define KORVANE_T RAW_KORVANEADV5_SAMPLE
constexpr std::array kDepthPressTensionLineThick = Joined(
    SingleDepths<KORVANE_T>(),
    std::array{
        Channel("tension", KORVANE_AT(KORVANE_T, fTension), PoundForce, kTension, B::Weight0),
        Channel("pressure 1", KORVANE_AT(KORVANE_T, fPressure), Psi, kPressure, B::Pressure0),
        Channel("pressure 2", KORVANE_AT(KORVANE_T, fPressure2), Psi, kPressure2, B::Pressure2),
        Channel("line thickness", KORVANE_AT(KORVANE_T, fLineThickness), Millimetre, kFilumet, B::LineThick),
    });
#undef KORVANE_T

// Data type 7.
#define KORVANE_T RAW_TWOTEMPPRESSTACH_SAMPLE
constexpr std::array kTempPressTach =
    Joined(TwoTemperatures<KORVANE_T>(),
           std::array{
               Channel("pressure", KORVANE_AT(KORVANE_T, fPressure), Psi, kPressure, B::Pressure0),
               Channel("tach", KORVANE_AT(KORVANE_T, fTach), Unit::Tach, kTach, B::Tach),
           });
#undef KORVANE_T

// Data type 8.
#define KORVANE_T RAW_THREEPRESSURE_SAMPLE
constexpr std::array kThreePress =
    Joined(TwoPressures<KORVANE_T>(),
           std::array{
               Channel("pressure 3", KORVANE_AT(KORVANE_T, fPressure3), Psi, kPressure3, B::Pressure3),
           });
#undef KORVANE_T

// Data type 9.
#define KORVANE_T RAW_TWOTENSION_SAMPLE
constexpr std::array kDepthTension = Joined(
    Joined(SingleDepths<KORVANE_T>(),
           std::array{
               Channel("tension 1", KORVANE_AT(KORVANE_T, fTension), PoundForce, kTension, B::Weight0),
               Channel("tension 2", KORVANE_AT(KORVANE_T, fTension2), PoundForce, kTension2, B::Weight2),
           }),
    AnalogInputs<KORVANE_T>());
#undef KORVANE_T

// Data type 10.
#define KORVANE_T RAW_TWOPRESSTWOTEMPTACH_SAMPLE
constexpr std::array kPressTempTach =
    Joined(Joined(TwoTemperatures<KORVANE_T>(), TwoPressures<KORVANE_T>()),
           std::array{
               Channel("tach", KORVANE_AT(KORVANE_T, fTach), Unit::Tach, kTach, B::Tach),
           });
#undef KORVANE_T
#undef KORVANE_AT

// A row's position must equal its data type, because DataTypeLayoutOf indexes this array directly.
// The spans point into the constexpr arrays above, which live for the whole run. Data types 7 and
// 10 both carry record code 36, so the code alone does not tell the data type; the tags differ.
// Only data type 4 asks for depths in single precision, though it reuses the fields of data type
// 0.
constexpr DataTypeLayout kLayouts[] = {
    {0, "KRN2", "RAW_KORVANEADVANCE_SAMPLE", 6, sizeof(RAW_KORVANEADVANCE_SAMPLE), "Regular Korvane Data",
     false, kRegular},
    {1, "KRNE", "RAW_FOURTEMPERATURE_SAMPLE", 34, sizeof(RAW_FOURTEMPERATURE_SAMPLE), "4 Temperatures", false,
     kFourTemp},
    {2, "KRND", "RAW_KORVANEADV4_SAMPLE", 33, sizeof(RAW_KORVANEADV4_SAMPLE),
     "Depth | Flow | 2 Press | Tension | Temp", false, kDepthFlowPressTensionTemp},
    {3, "KRNG", "RAW_TWOPRESSTWOTEMP_SAMPLE", 41, sizeof(RAW_TWOPRESSTWOTEMP_SAMPLE), "2 Press | 2 Temp",
     false, kPressTemp},
    {4, "KRN3", "RAW_KORVANEADV2_SAMPLE", 40, sizeof(RAW_KORVANEADV2_SAMPLE),
     "Depth | 2 Press | Tension | Temp", true, kDepthPressTensionTemp},
    {5, "EUnE", "RAW_KORVANEFLOW_VER3_SAMPLE", 20, sizeof(RAW_KORVANEFLOW_VER3_SAMPLE),
     "2 Press | 2 Temp | 2 Flow", false, kPressTempFlow},
    {6, "KRNH", "RAW_KORVANEADV5_SAMPLE", 35, sizeof(RAW_KORVANEADV5_SAMPLE),
     "Depth | 2 Press | Tension | Line Thickness", false, kDepthPressTensionLineThick},
    {7, "KRNI", "RAW_TWOTEMPPRESSTACH_SAMPLE", 36, sizeof(RAW_TWOTEMPPRESSTACH_SAMPLE),
     "2 Temp | Press | Tach", false, kTempPressTach},
    {8, "@RNJ", "RAW_THREEPRESSURE_SAMPLE", 37, sizeof(RAW_THREEPRESSURE_SAMPLE), "3 Pressures", false,
     kThreePress},
    {9, "@RNK", "RAW_TWOTENSION_SAMPLE", 39, sizeof(RAW_TWOTENSION_SAMPLE), "Depth | 2 Tension", false,
     kDepthTension},
    {10, "@RNL", "RAW_TWOPRESSTWOTEMPTACH_SAMPLE", 36, sizeof(RAW_TWOPRESSTWOTEMPTACH_SAMPLE),
     "2 Press | 2 Temp | Tach", false, kPressTempTach},
};
// The array takes its length from its rows, so adding a row without raising `kDataTypeCount` fails
// here.
static_assert(std::size(kLayouts) == kDataTypeCount);

// Every row in its own place, and the fields of each record back to back
// from the end of the head to the end of the record.
constexpr bool FieldsTileTheirRecords() {
  // `next` is the byte where the coming field must begin. Three 4-byte fields after a 12-byte head
  // must lie at 12, 16 and 20, and the record must then measure 24 bytes.
  for (int dataType = 0; dataType < kDataTypeCount; ++dataType) {
    const DataTypeLayout& layout = kLayouts[dataType];
    if (layout.dataType != dataType) return false;
    std::size_t next = sizeof(SampleHead);
    for (const FieldLayout& field : layout.fields) {
      // A gap, an overlap or two swapped entries breaks the offset test. The width test matters
      // because LoadFrom and StoreIn treat every width other than 8 as a 4-byte float.
      if (field.offset != next || (field.width != 4 && field.width != 8)) return false;
      next += field.width;
    }
    // Catches a last field left out of the table, or padding at the record's end.
    if (next != layout.size) return false;
  }
  return true;
}
static_assert(FieldsTileTheirRecords());

// A flow block takes a rate and a volume from the same record.
constexpr bool FlowFieldsInPairs() {
  // For each flow field, counts the rates and volumes of the same block in its layout. In data
  // type 5, "flow rate 1" finds one rate and one volume in `Flow0` and skips those of `Flow2`.
  // Layouts without flow fields pass.
  for (const DataTypeLayout& layout : kLayouts) {
    for (const FieldLayout& field : layout.fields) {
      // A further flow block must be added to this condition, or its fields go unchecked.
      if (field.block != B::Flow0 && field.block != B::Flow2) continue;
      int rates = 0, volumes = 0;
      for (const FieldLayout& other : layout.fields) {
        if (other.block != field.block) continue;
        rates += other.unit == CubicMetrePerSecond;
        volumes += other.unit == CubicMetre;
      }
      if (rates != 1 || volumes != 1) return false;
    }
  }
  return true;
}
static_assert(FlowFieldsInPairs());

}  // namespace

// -1 and 11 both become 0, while 10 stays 10.
int NormaliseDataType(int dataType) { return dataType < 0 || dataType >= kDataTypeCount ? 0 : dataType; }

// The -1 of DataTypeOfTag would select data type 0 here, so a caller must test for it first. The
// reference stays valid for the whole run.
const DataTypeLayout& DataTypeLayoutOf(int dataType) { return kLayouts[NormaliseDataType(dataType)]; }

int DataTypeOfTag(std::string_view tag) {
  for (const DataTypeLayout& layout : kLayouts) {
    // Compares the whole text with case, so `tag` must be exactly the four characters, without a
    // trailing NUL or blank.
    if (tag == layout.tag) return layout.dataType;
  }
  return -1;
}

const FieldLayout* FindField(const DataTypeLayout& layout, SharedBlockId block, Unit unit) {
  for (const FieldLayout& field : layout.fields) {
    // The first match wins. In data type 2, `Flow0` with CubicMetre gives "volume" and with
    // CubicMetrePerSecond "flow rate". `B::None` is no useful key: with Metre it stops at the
    // primary depth and never reaches the secondary one.
    if (field.block == block && field.unit == unit) return &field;
  }
  return nullptr;
}

}  // namespace records
}  // namespace korvane

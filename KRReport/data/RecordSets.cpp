/*
 * Supplies the tables that turn the generic CRecordDataSet into concrete record sets. For each set
 * there are rows placing channels in the record, a list of live readers and a list of fills
 * joining the two; Layout binds them into one SetLayout, and a small constructor hands that to the
 * base class. Fills name readers by position, so the two lists must change together. The tables
 * are static because the layouts only view them, and their order matters: fields, then rows, then
 * layouts. CKRFlowVer3Data alone adds behaviour, adjusting flow rates before each live sample is
 * stored.
 */
#include "KRReport/data/RecordSets.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "KRReport/data/ReportOnlyRecords.h"
#include "shared/records/DataTypeLayout.h"

namespace krreport {
namespace {

using IR = IndexRule;
using namespace korvane::records;

// A row of a logger data type's record: its place and width are the data
// type's layout's (read once, when the tables are built), so the report
// reads the fields where the logger writes them.
class LoggerRows {
 public:
  // Keeps a reference, so the layout returned for the data type must live as long as this object,
  // which here is the whole program.
  explicit LoggerRows(int dataType) : m_layout(DataTypeLayoutOf(dataType)) {}

  // Field names are compared in full, so a spelling that differs from the logger's layout finds
  // nothing.
  ChannelRow operator()(std::string_view field, int kind, int index, int column, IndexRule rule) const {
    for (const FieldLayout& f : m_layout.fields) {
      if (field == f.name) return ChannelRow{kind, index, f.offset, f.width, column, rule};
    }
    // These tables are built during static initialisation, so a wrong field name stops the program
    // at start rather than giving false readings later.
    throw std::logic_error("no field \"" + std::string(field) + "\" in " + m_layout.typeName);
  }
  std::size_t RecordSize() const { return m_layout.size; }

 private:
  const DataTypeLayout& m_layout;
};

// The array size follows from the number of arguments, so a row can be added without keeping a
// count.
template <class... Rows>
std::array<ChannelRow, sizeof...(Rows)> RowsOf(Rows... rows) {
  return {rows...};
}

// The depth panel's three fields (depth, second depth, speed) in columns 0 to 2.
#define KR_DEPTH_ROWS(rows)                                                                       \
  rows("primary depth", kDepth, 0, 0, IR::Pair), rows("secondary depth", kDepth, 1, 1, IR::Pair), \
      rows("primary speed", kSpeed, 0, 2, IR::Single)
// The four analog voltages and four counter rates, from `column` on.
#define KR_VOLTAGE_ROWS(rows, column)                                        \
  rows("analog input 1", kVoltage, 0, (column), IR::ColumnFallback),         \
      rows("analog input 2", kVoltage, 1, (column) + 1, IR::ColumnFallback), \
      rows("analog input 3", kVoltage, 2, (column) + 2, IR::ColumnFallback), \
      rows("analog input 4", kVoltage, 3, (column) + 3, IR::ColumnFallback)
// Each rate takes the next column after the given one: starting at 10, the four rates occupy
// columns 10 to 13.
#define KR_RATE_ROWS(rows, column)                                             \
  rows("counter rate 1", kFrequency, 0, (column), IR::ColumnFallback),         \
      rows("counter rate 2", kFrequency, 1, (column) + 1, IR::ColumnFallback), \
      rows("counter rate 3", kFrequency, 2, (column) + 2, IR::ColumnFallback), \
      rows("counter rate 4", kFrequency, 3, (column) + 3, IR::ColumnFallback)
// Columns run depth 0 and 1, speed 2, tension 3, pressure 4, temperature 5, voltages 6 to 9 and
// rates 10 to 13. The pressure rule is a parameter because a set that adds a second pressure needs
// Pair where one with a single pressure uses Single.
#define KR_ADVANCE_ROWS(rows, pressureRule)                         \
  KR_DEPTH_ROWS(rows), rows("tension", kTension, 0, 3, IR::Single), \
      rows("pressure", kPressure, 0, 4, IR::pressureRule),          \
      rows("temperature", kTemperature, 0, 5, IR::Single), KR_VOLTAGE_ROWS(rows, 6), KR_RATE_ROWS(rows, 10)

// Has to stand before the rows built from it: objects in one source file are initialised from top
// to bottom, and the rows call this one.
const LoggerRows kRegularFields(0);
// With the Single rule, pressure answers any index from its one field, so index 1 reads the same
// value as index 0.
const auto kAdvanceRows = RowsOf(KR_ADVANCE_ROWS(kRegularFields, Single));

const LoggerRows kAdv2Fields(4);
// The second pressure takes column 14, after the last rate, so the columns shared with the advance
// rows keep their numbers. The first pressure's row carries Pair as well, since lookups read the
// rule from index 0.
const auto kAdv2Rows =
    RowsOf(KR_ADVANCE_ROWS(kAdv2Fields, Pair), kAdv2Fields("pressure 2", kPressure, 1, 14, IR::Pair));

const LoggerRows kAdv4Fields(2);
// Both pressures come before both temperatures, which moves temperature to column 6 where the
// advance rows have 5. Flow rate and volume close the table in columns 8 and 9; there are no
// voltage or rate rows.
const auto kAdv4Rows = RowsOf(
    KR_DEPTH_ROWS(kAdv4Fields), kAdv4Fields("tension", kTension, 0, 3, IR::Single),
    kAdv4Fields("pressure", kPressure, 0, 4, IR::Pair), kAdv4Fields("pressure 2", kPressure, 1, 5, IR::Pair),
    kAdv4Fields("temperature", kTemperature, 0, 6, IR::Pair),
    kAdv4Fields("temperature 2", kTemperature, 1, 7, IR::Pair),
    kAdv4Fields("flow rate", kFlowRate, 0, 8, IR::Single), kAdv4Fields("volume", kVolume, 0, 9, IR::Single));

// The line thickness is carried and answered by no channel.
const LoggerRows kAdv5Fields(6);
// The field names differ between record types: the first pressure is "pressure 1" here but
// "pressure" in the tables above, and the lookup needs the exact one.
const auto kAdv5Rows = RowsOf(KR_DEPTH_ROWS(kAdv5Fields), kAdv5Fields("tension", kTension, 0, 3, IR::Single),
                              kAdv5Fields("pressure 1", kPressure, 0, 4, IR::Pair),
                              kAdv5Fields("pressure 2", kPressure, 1, 5, IR::Pair));

const LoggerRows kDepthTensionFields(9);
// The second tension pushes the voltages to columns 5 to 8. There are no counter rate rows, so the
// layout asks for voltages only.
const auto kDepthTensionRows = RowsOf(
    KR_DEPTH_ROWS(kDepthTensionFields), kDepthTensionFields("tension 1", kTension, 0, 3, IR::Pair),
    kDepthTensionFields("tension 2", kTension, 1, 4, IR::Pair), KR_VOLTAGE_ROWS(kDepthTensionFields, 5));

const LoggerRows kFourTemperatureFields(1);
// Under Strict, temperature index 4 finds no row: its value reads 0.0 and its column -1, with no
// fallback to the first temperature. Pressure is Single and answers any index.
const auto kFourTemperatureRows =
    RowsOf(kFourTemperatureFields("temperature 1", kTemperature, 0, 0, IR::Strict),
           kFourTemperatureFields("temperature 2", kTemperature, 1, 1, IR::Strict),
           kFourTemperatureFields("temperature 3", kTemperature, 2, 2, IR::Strict),
           kFourTemperatureFields("temperature 4", kTemperature, 3, 3, IR::Strict),
           kFourTemperatureFields("pressure", kPressure, 0, 4, IR::Single));

const LoggerRows k3PressFields(8);
// Indexes 1 and 2 reach the second and third pressure; index 3, having no row, gives pressure 1
// for value and column alike.
const auto k3PressRows = RowsOf(k3PressFields("pressure 1", kPressure, 0, 0, IR::FirstFallback),
                                k3PressFields("pressure 2", kPressure, 1, 1, IR::FirstFallback),
                                k3PressFields("pressure 3", kPressure, 2, 2, IR::FirstFallback));

const LoggerRows k2Pres2TempFields(3);
// The zero columns are placeholders: this set's layout has no columns, so GetColumn answers before
// it looks at a row.
const auto k2Pres2TempRows = RowsOf(k2Pres2TempFields("temperature 1", kTemperature, 0, 0, IR::Pair),
                                    k2Pres2TempFields("temperature 2", kTemperature, 1, 0, IR::Pair),
                                    k2Pres2TempFields("pressure 1", kPressure, 0, 0, IR::Pair),
                                    k2Pres2TempFields("pressure 2", kPressure, 1, 0, IR::Pair));

const LoggerRows kFlowVer3Fields(5);
// Each quantity is a pair, so any nonzero index reads the second line. The columns are unused here
// too and stay zero.
const auto kFlowVer3Rows = RowsOf(kFlowVer3Fields("flow rate 1", kFlowRate, 0, 0, IR::Pair),
                                  kFlowVer3Fields("flow rate 2", kFlowRate, 1, 0, IR::Pair),
                                  kFlowVer3Fields("volume 1", kVolume, 0, 0, IR::Pair),
                                  kFlowVer3Fields("volume 2", kVolume, 1, 0, IR::Pair),
                                  kFlowVer3Fields("pressure 1", kPressure, 0, 0, IR::Pair),
                                  kFlowVer3Fields("pressure 2", kPressure, 1, 0, IR::Pair),
                                  kFlowVer3Fields("temperature 1", kTemperature, 0, 0, IR::Pair),
                                  kFlowVer3Fields("temperature 2", kTemperature, 1, 0, IR::Pair));

#undef KR_ADVANCE_ROWS
#undef KR_RATE_ROWS
#undef KR_VOLTAGE_ROWS
#undef KR_DEPTH_ROWS

// The records only the report reads: their places from the packed structs.
#define KR_ROW(Record, member, kind, index, column, rule) \
  ChannelRow { kind, index, offsetof(Record, member), sizeof(Record::member), column, IR::rule }

// Element `i` of a four-element array member, in column `column` + `i`.
#define KR_ELEMENT(Record, member, kind, i, column)                                                 \
  ChannelRow {                                                                                      \
    kind, i, offsetof(Record, member) + (i) * sizeof(Record::member[0]), sizeof(Record::member[0]), \
        (column) + (i), IR::ColumnFallback                                                          \
  }
// Passes the same base column to each element, and KR_ELEMENT adds the element number; a base of 5
// gives columns 5 to 8. Adding the number here as well would count it twice.
#define KR_FOUR(Record, member, kind, column)                                               \
  KR_ELEMENT(Record, member, kind, 0, column), KR_ELEMENT(Record, member, kind, 1, column), \
      KR_ELEMENT(Record, member, kind, 2, column), KR_ELEMENT(Record, member, kind, 3, column)

// The four analog voltages and four counter rates of a record, from `column` on.
#define KR_VOLTAGES(Record, member, column) KR_FOUR(Record, member, kVoltage, column)
#define KR_RATES(Record, member, column) KR_FOUR(Record, member, kFrequency, column)

// Offsets and widths come from the struct at compile time, so a changed member moves its row
// along. Single fields and pressures fill columns 0 to 4, voltages 5 to 8 and rates 9 to 12.
constexpr std::array kFlowRows{
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fFlowRate, kFlowRate, 0, 0, Single),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fVolume, kVolume, 0, 1, Single),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fPressure, kPressure, 0, 2, Pair),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fPressure2, kPressure, 1, 3, Pair),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fTemperature, kTemperature, 0, 4, Single),
    KR_VOLTAGES(RAW_KORVANEFLOW_SAMPLE, fAnalog, 5),
    KR_RATES(RAW_KORVANEFLOW_SAMPLE, dRate, 9),
};

// Temperature is the one quantity with a single field, so index 1 reads the same temperature while
// flow, volume and pressure switch to their second field.
constexpr std::array kFlowVer2Rows{
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fFlowRate, kFlowRate, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fFlowRate2, kFlowRate, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fVolume, kVolume, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fVolume2, kVolume, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fPressure, kPressure, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fPressure2, kPressure, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fTemperature, kTemperature, 0, 0, Single),
};

// Channel sets: the column is the channel number; the selector only answers GetColumn.
constexpr std::array kAbinstRows{
    KR_ROW(ABINST_ECM_SAMPLE, fDepth, kDepth, 0, 0, Single),
    KR_ROW(ABINST_ECM_SAMPLE, fSpeed, kSpeed, 0, 1, Single),
    KR_ROW(ABINST_ECM_SAMPLE, fTension, kTension, 0, 2, Single),
    KR_ROW(ABINST_ECM_SAMPLE, fPressure, kPressure, 0, 3, Single),
    KR_ROW(ABINST_ECM_SAMPLE, fTemperature, kTemperature, 0, 4, Single),
    KR_ROW(ABINST_ECM_SAMPLE, fFlowRate, kFlowRate, 0, 5, Single),
    KR_ROW(ABINST_ECM_SAMPLE, fVolume, kVolume, 0, 6, Single),
};

// Channels 0 to 3 are the two torques and two speeds, 4 to 7 the voltages and 8 to 11 the rates.
// Channel getters search by these numbers, so each must stay unique within the table.
constexpr std::array kTorqueRows{
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dTorque, kTorque, 0, 0, Pair),
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dTorque2, kTorque, 1, 1, Pair),
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dRpm, kRpm, 0, 2, Pair),
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dRpm2, kRpm, 1, 3, Pair),
    KR_VOLTAGES(RAW_KORVANETORQUE_SAMPLE, fAnalog, 4),
    KR_RATES(RAW_KORVANETORQUE_SAMPLE, dRate, 8),
};

#undef KR_RATES
#undef KR_VOLTAGES
#undef KR_FOUR
#undef KR_ELEMENT
#undef KR_ROW

// Groups the three column settings of a layout, so a call to Layout names one choice instead of
// two bare flags and a number.
struct Columns {
  bool has;
  bool channelSet;
  int liveChannels;
};
// Both constants leave liveChannels at 0, since live samples of selector sets go through
// SetCurrentValue, which does not use that limit.
constexpr Columns kByColumn{true, false, 0};
constexpr Columns kNoColumns{false, false, 0};

// The blocks each set reads while recording live, in order, and what fills which channel.
using B = LiveBlockKind;
using V = LiveValue;
// Readers made this way map their block for reading and writing; a read-only one is written out as
// a LiveReaderSpec.
constexpr LiveReaderSpec Reader(B block, int instance) { return {block, instance, false}; }
// The value selector has to suit the reader's block: asking a depth reader for the default Value
// gives 0.0, which is why depths and flows name theirs.
constexpr LiveFill Fill(int kind, int index, int reader, V value = V::Value) {
  return {kind, index, reader, value};
}
// Marks the fill with kChannelNumber, which sends TakeLiveSample to SetCurrentChannelValue instead
// of the selector path.
constexpr LiveFill Channel(int channel, int reader, V value = V::Value) {
  return {LiveFill::kChannelNumber, channel, reader, value};
}
// One depth reader feeds three channels, so both depths and the speed come from the same copy of
// the block.
#define KR_DEPTHS(reader)                                                               \
  Fill(kDepth, 0, reader, V::PrimaryDepth), Fill(kDepth, 1, reader, V::SecondaryDepth), \
      Fill(kSpeed, 0, reader, V::PrimarySpeed)

// Positions matter: depth is reader 0, pressure 1, weight 2, temperature 3. The raw reader appears
// in no fill, because TakeLiveSample finds it through Raw().
constexpr std::array kAdvanceReaders{Reader(B::Depth, 0), Reader(B::Pressure, 0), Reader(B::Weight, 0),
                                     Reader(B::Temperature, 0), Reader(B::Raw, 0)};
// The last number is the reader's position in the list above, so tension is taken from reader 2,
// the weight block.
constexpr std::array kAdvanceFills{KR_DEPTHS(0), Fill(kPressure, 0, 1), Fill(kTension, 0, 2),
                                   Fill(kTemperature, 0, 3)};
// The second pressure is placed after the first four readers, so the positions shared with the
// advance list stay the same.
constexpr std::array kAdv2Readers{Reader(B::Depth, 0),       Reader(B::Pressure, 0), Reader(B::Weight, 0),
                                  Reader(B::Temperature, 0), Reader(B::Pressure, 2), Reader(B::Raw, 0)};
// Channel index and block instance are separate numbers: pressure index 1 is filled from reader 4,
// which is pressure block instance 2.
constexpr std::array kAdv2Fills{KR_DEPTHS(0), Fill(kPressure, 0, 1), Fill(kTension, 0, 2),
                                Fill(kTemperature, 0, 3), Fill(kPressure, 1, 4)};
// Second temperature comes before second pressure here, at positions 4 and 5, the reverse of their
// column order.
constexpr std::array kAdv4Readers{
    Reader(B::Depth, 0),       Reader(B::Pressure, 0), Reader(B::Weight, 0), Reader(B::Temperature, 0),
    Reader(B::Temperature, 2), Reader(B::Pressure, 2), Reader(B::Flow, 0),   Reader(B::Raw, 0)};
// Reader 6 is used twice, since one flow block holds both rate and volume; its selectors tell them
// apart.
constexpr std::array kAdv4Fills{KR_DEPTHS(0),
                                Fill(kPressure, 0, 1),
                                Fill(kTension, 0, 2),
                                Fill(kTemperature, 0, 3),
                                Fill(kTemperature, 1, 4),
                                Fill(kPressure, 1, 5),
                                Fill(kFlowRate, 0, 6, V::FlowRate),
                                Fill(kVolume, 0, 6, V::FlowVolume)};
// Without a temperature reader the second pressure moves up to position 3.
constexpr std::array kAdv5Readers{Reader(B::Depth, 0), Reader(B::Pressure, 0), Reader(B::Weight, 0),
                                  Reader(B::Pressure, 2), Reader(B::Raw, 0)};
// Pressure index 1 therefore uses reader 3, not 4 as in the set with a temperature.
constexpr std::array kAdv5Fills{KR_DEPTHS(0), Fill(kPressure, 0, 1), Fill(kTension, 0, 2),
                                Fill(kPressure, 1, 3)};
constexpr std::array kDepthTensionReaders{Reader(B::Depth, 0), Reader(B::Weight, 0), Reader(B::Weight, 2),
                                          Reader(B::Raw, 0)};
// The two tensions come from readers 1 and 2, which are weight block instances 0 and 2.
constexpr std::array kDepthTensionFills{KR_DEPTHS(0), Fill(kTension, 0, 1), Fill(kTension, 1, 2)};
// The instances are 0, 2, 3 and 4, skipping 1, while the channel indexes they fill run from 0 to 3
// without a gap.
constexpr std::array kFourTemperatureReaders{Reader(B::Temperature, 0), Reader(B::Temperature, 2),
                                             Reader(B::Temperature, 3), Reader(B::Temperature, 4),
                                             Reader(B::Pressure, 0)};
// Temperature index and reader position agree here, and pressure follows as reader 4. There is no
// raw reader, and the record has no voltage or rate rows to fill.
constexpr std::array kFourTemperatureFills{Fill(kTemperature, 0, 0), Fill(kTemperature, 1, 1),
                                           Fill(kTemperature, 2, 2), Fill(kTemperature, 3, 3),
                                           Fill(kPressure, 0, 4)};
constexpr std::array k3PressReaders{Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Pressure, 3),
                                    Reader(B::Raw, 0)};
// Pressure indexes 0, 1 and 2 match reader positions, whose block instances are 0, 2 and 3.
constexpr std::array k3PressFills{Fill(kPressure, 0, 0), Fill(kPressure, 1, 1), Fill(kPressure, 2, 2)};
constexpr std::array k2Pres2TempReaders{Reader(B::Pressure, 0),    Reader(B::Pressure, 2),
                                        Reader(B::Temperature, 0), Reader(B::Temperature, 2),
                                        Reader(B::Raw, 0),         Reader(B::Raw, 2)};
// Pressures are read before temperatures although the rows list temperatures first; only the
// reader numbers tie the two together, so the order of the rows does not matter.
constexpr std::array k2Pres2TempFills{Fill(kPressure, 0, 0), Fill(kPressure, 1, 1), Fill(kTemperature, 0, 2),
                                      Fill(kTemperature, 1, 3)};
constexpr std::array kFlowReaders{Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Temperature, 0),
                                  Reader(B::Flow, 0), Reader(B::Raw, 0)};
// Reader 3 supplies both rate and volume. Voltages and rates are not listed, as they are copied
// from the raw record afterwards.
constexpr std::array kFlowFills{Fill(kPressure, 0, 0), Fill(kPressure, 1, 1), Fill(kTemperature, 0, 2),
                                Fill(kFlowRate, 0, 3, V::FlowRate), Fill(kVolume, 0, 3, V::FlowVolume)};
constexpr std::array kFlowVer2Readers{
    Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Temperature, 0), Reader(B::Flow, 0),
    Reader(B::Flow, 2),     Reader(B::Raw, 0),      Reader(B::Raw, 2)};
// Rate and volume with the same index share a reader: index 0 uses reader 3 and index 1 uses
// reader 4, so a pair belongs to one copy of its flow block.
constexpr std::array kFlowVer2Fills{Fill(kPressure, 0, 0),
                                    Fill(kPressure, 1, 1),
                                    Fill(kTemperature, 0, 2),
                                    Fill(kFlowRate, 0, 3, V::FlowRate),
                                    Fill(kFlowRate, 1, 4, V::FlowRate),
                                    Fill(kVolume, 0, 3, V::FlowVolume),
                                    Fill(kVolume, 1, 4, V::FlowVolume)};
// Must equal the position of the first flow reader in the list below; AfterLiveChannels reads the
// rate through it. Inserting a reader ahead of that one means raising this number and the affected
// fills.
constexpr int kFlowVer3Flow0 = 4;
constexpr std::array kFlowVer3Readers{
    Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Temperature, 0), Reader(B::Temperature, 2),
    Reader(B::Flow, 0),     Reader(B::Flow, 2),     Reader(B::Raw, 0),         Reader(B::Raw, 2)};
// The second temperature reader shifts the flow blocks to positions 4 and 5, one later than in the
// previous set.
constexpr std::array kFlowVer3Fills{Fill(kPressure, 0, 0),
                                    Fill(kPressure, 1, 1),
                                    Fill(kTemperature, 0, 2),
                                    Fill(kTemperature, 1, 3),
                                    Fill(kFlowRate, 0, 4, V::FlowRate),
                                    Fill(kFlowRate, 1, 5, V::FlowRate),
                                    Fill(kVolume, 0, 4, V::FlowVolume),
                                    Fill(kVolume, 1, 5, V::FlowVolume)};
constexpr std::array kAbinstReaders{Reader(B::Depth, 0), Reader(B::Pressure, 0), Reader(B::Weight, 0),
                                    Reader(B::Temperature, 0), Reader(B::Flow, 0)};
// Channels follow the order of the rows, not of the readers: channel 2, tension, comes from reader
// 2, and channel 3, pressure, from reader 1.
constexpr std::array kAbinstFills{Channel(0, 0, V::PrimaryDepth),
                                  Channel(1, 0, V::PrimarySpeed),
                                  Channel(2, 2),
                                  Channel(3, 1),
                                  Channel(4, 3),
                                  Channel(5, 4, V::FlowRate),
                                  Channel(6, 4, V::FlowVolume)};
// The torque set's four SharedValue readers: the pressure blocks numbered 1 and 2, mapped for reading.
constexpr std::array kTorqueReaders{
    LiveReaderSpec{B::PressureValue, 1, true}, LiveReaderSpec{B::PressureValue, 2, true},
    LiveReaderSpec{B::PressureValue, 1, true}, LiveReaderSpec{B::PressureValue, 2, true}, Reader(B::Raw, 0)};
// Channel n takes reader n. Channels 4 to 11, the voltages and rates, have no fill and come from
// the raw reader.
constexpr std::array kTorqueFills{Channel(0, 0), Channel(1, 1), Channel(2, 2), Channel(3, 3)};
#undef KR_DEPTHS

// The array sizes are deduced, and the result keeps only spans over the three arrays. They must
// have static lifetime, as those here do; a temporary array would leave the layout pointing at
// freed storage.
template <std::size_t N, std::size_t R, std::size_t F>
SetLayout Layout(std::size_t recordSize, const std::array<ChannelRow, N>& rows, std::uint32_t liveCode,
                 Columns columns, const std::array<LiveReaderSpec, R>& readers,
                 const std::array<LiveFill, F>& fills, RawChannels raw = RawChannels::None,
                 bool gainRule = false) {
  // The values are matched to SetLayout's members by position, so reordering that struct means
  // reordering this list.
  return {recordSize,
          liveCode,
          rows,
          columns.has,
          columns.channelSet,
          columns.liveChannels,
          gainRule,
          raw,
          LivePlan{readers, fills}};
}

// The one layout that turns on the gain rule; elsewhere GetValue returns the stored number
// unchanged.
const SetLayout kAdvanceSet = Layout(kRegularFields.RecordSize(), kAdvanceRows, 6, kByColumn, kAdvanceReaders,
                                     kAdvanceFills, RawChannels::VoltagesAndRates, true);
const SetLayout kAdv2Set = Layout(kAdv2Fields.RecordSize(), kAdv2Rows, 6, kByColumn, kAdv2Readers, kAdv2Fills,
                                  RawChannels::VoltagesAndRates);
// RawChannels stays at None because these rows have no voltage or rate field to copy into.
const SetLayout kAdv4Set =
    Layout(kAdv4Fields.RecordSize(), kAdv4Rows, 6, kByColumn, kAdv4Readers, kAdv4Fills);
const SetLayout kAdv5Set =
    Layout(kAdv5Fields.RecordSize(), kAdv5Rows, 6, kByColumn, kAdv5Readers, kAdv5Fills);
// Voltages alone are copied, matching rows that hold four voltages and no rates.
const SetLayout kDepthTensionSet = Layout(kDepthTensionFields.RecordSize(), kDepthTensionRows, 6, kByColumn,
                                          kDepthTensionReaders, kDepthTensionFills, RawChannels::Voltages);
const SetLayout kFourTemperatureSet = Layout(kFourTemperatureFields.RecordSize(), kFourTemperatureRows, 34,
                                             kByColumn, kFourTemperatureReaders, kFourTemperatureFills);
const SetLayout k3PressSet =
    Layout(k3PressFields.RecordSize(), k3PressRows, 6, kByColumn, k3PressReaders, k3PressFills);
// With kNoColumns, GetColumn answers 0 for each selector, so a column cannot tell this set's
// fields apart.
const SetLayout k2Pres2TempSet = Layout(k2Pres2TempFields.RecordSize(), k2Pres2TempRows, 20, kNoColumns,
                                        k2Pres2TempReaders, k2Pres2TempFills);
// The record size is that of the packed struct the rows take their offsets from; the two must name
// the same type or fields would be read from the wrong places.
const SetLayout kFlowSet = Layout(sizeof(RAW_KORVANEFLOW_SAMPLE), kFlowRows, 20, kByColumn, kFlowReaders,
                                  kFlowFills, RawChannels::VoltagesAndRates);
const SetLayout kFlowVer2Set = Layout(sizeof(RAW_KORVANEFLOW_VER2_SAMPLE), kFlowVer2Rows, 20, kNoColumns,
                                      kFlowVer2Readers, kFlowVer2Fills);
const SetLayout kFlowVer3Set =
    Layout(kFlowVer3Fields.RecordSize(), kFlowVer3Rows, 20, kNoColumns, kFlowVer3Readers, kFlowVer3Fills);
// The limit of 7 covers all the rows, so each channel can be set from a live reading.
const SetLayout kAbinstSet =
    Layout(sizeof(ABINST_ECM_SAMPLE), kAbinstRows, 27, Columns{true, true, 7}, kAbinstReaders, kAbinstFills);
// The limit of 4 covers torques and speeds; a live value for channel 4 or above is refused by
// SetCurrentChannelValue, leaving those fields to the raw copy.
const SetLayout kTorqueSet = Layout(sizeof(RAW_KORVANETORQUE_SAMPLE), kTorqueRows, 6, Columns{true, true, 4},
                                    kTorqueReaders, kTorqueFills, RawChannels::VoltagesAndRates);

}  // namespace

// The base constructor reads the live code from the layout at once, so no set may be created
// before this file's tables are initialised, for example by a static object in another source
// file. Objects of one class share one layout and can therefore adopt each other's data.
CKRAdvanceData::CKRAdvanceData() : CRecordDataSet(kAdvanceSet) {}
CKRAdv2Data::CKRAdv2Data() : CRecordDataSet(kAdv2Set) {}
CKRAdv4Data::CKRAdv4Data() : CRecordDataSet(kAdv4Set) {}
CKRAdv5Data::CKRAdv5Data() : CRecordDataSet(kAdv5Set) {}
CKRDepthTensionData::CKRDepthTensionData() : CRecordDataSet(kDepthTensionSet) {}
CKRFourTemperatureData::CKRFourTemperatureData() : CRecordDataSet(kFourTemperatureSet) {}
CKR3PressData::CKR3PressData() : CRecordDataSet(k3PressSet) {}
CKR2Pres2TempData::CKR2Pres2TempData() : CRecordDataSet(k2Pres2TempSet) {}
CKRFlowData::CKRFlowData() : CRecordDataSet(kFlowSet) {}
CKRFlowVer2Data::CKRFlowVer2Data() : CRecordDataSet(kFlowVer2Set) {}
CKRFlowVer3Data::CKRFlowVer3Data() : CRecordDataSet(kFlowVer3Set) {}

// Runs after the fills, so the current record already holds this pass's rates and the calls below
// overwrite them. SetCurrentValue also widens the extremes, so a substituted value counts towards
// the range.
void CKRFlowVer3Data::AfterLiveChannels(const LiveReaders& live) {
  // The reading decides, not the value stored; a run of zeros repeats the held rate once.
  const double rate = live.Value(kFlowVer3Flow0, LiveValue::FlowRate);
  // Readings 5, 0, 0, 7 on the first flow block store 5, 5, 0, 7. The second rate is stored as
  // 999.9 for both zero readings, whatever its own block gave, and keeps its own reading
  // otherwise.
  if (rate == 0.0) {
    if (m_dHeldRate != 0.0) SetCurrentValue(kFlowRate, 0, m_dHeldRate);
    SetCurrentValue(kFlowRate, 1, 999.9);
  }
  // Holds the reading and not the substitute: after the first zero this becomes 0, so the second
  // zero finds nothing to repeat and stays 0.
  m_dHeldRate = rate;
}
// Being a channel set, it answers 0.0 from GetValue and is read through GetChannelValue instead.
CKRFlowData_ABINST::CKRFlowData_ABINST() : CRecordDataSet(kAbinstSet) {}
CKRTorqueData::CKRTorqueData() : CRecordDataSet(kTorqueSet) {}

}  // namespace krreport

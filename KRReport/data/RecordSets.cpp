#include "KRReport/data/RecordSets.h"

#include <array>
#include <cstddef>

#include "KRReport/data/ReportOnlyRecords.h"
#include "shared/records/PackedSampleRecords.h"

namespace krreport {
namespace {

using IR = IndexRule;
using namespace korvane::records;

#define KR_ROW(Record, member, kind, index, column, rule) \
  ChannelRow { kind, index, offsetof(Record, member), sizeof(Record{}.member), column, IR::rule }

// The four analog voltages and four counter rates of a record, from `column` on.
#define KR_VOLTAGES(Record, member, column)                                 \
  KR_ROW(Record, member[0], kVoltage, 0, (column), ColumnFallback),         \
      KR_ROW(Record, member[1], kVoltage, 1, (column) + 1, ColumnFallback), \
      KR_ROW(Record, member[2], kVoltage, 2, (column) + 2, ColumnFallback), \
      KR_ROW(Record, member[3], kVoltage, 3, (column) + 3, ColumnFallback)
#define KR_RATES(Record, member, column)                                      \
  KR_ROW(Record, member[0], kFrequency, 0, (column), ColumnFallback),         \
      KR_ROW(Record, member[1], kFrequency, 1, (column) + 1, ColumnFallback), \
      KR_ROW(Record, member[2], kFrequency, 2, (column) + 2, ColumnFallback), \
      KR_ROW(Record, member[3], kFrequency, 3, (column) + 3, ColumnFallback)

#define KR_ADVANCE_ROWS(Record, prefix, pressureRule)                                                    \
  KR_ROW(Record, prefix dDepth, kDepth, 0, 0, Pair), KR_ROW(Record, prefix dDepth2, kDepth, 1, 1, Pair), \
      KR_ROW(Record, prefix fSpeed, kSpeed, 0, 2, Single),                                               \
      KR_ROW(Record, prefix dTension, kTension, 0, 3, Single),                                           \
      KR_ROW(Record, prefix dPressure, kPressure, 0, 4, pressureRule),                                   \
      KR_ROW(Record, prefix fTemperature, kTemperature, 0, 5, Single),                                   \
      KR_VOLTAGES(Record, prefix fAnalog, 6), KR_RATES(Record, prefix dRate, 10)

constexpr std::array kAdvanceRows{KR_ADVANCE_ROWS(RAW_KORVANEADVANCE_SAMPLE, , Single)};

constexpr std::array kAdv2Rows{KR_ADVANCE_ROWS(RAW_KORVANEADV2_SAMPLE, regular., Pair),
                               KR_ROW(RAW_KORVANEADV2_SAMPLE, dPressure2, kPressure, 1, 14, Pair)};

#define KR_SINGLE_DEPTHS(Record)                                                           \
  KR_ROW(Record, fDepth, kDepth, 0, 0, Pair), KR_ROW(Record, fDepth2, kDepth, 1, 1, Pair), \
      KR_ROW(Record, fSpeed, kSpeed, 0, 2, Single)

constexpr std::array kAdv4Rows{
    KR_SINGLE_DEPTHS(RAW_KORVANEADV4_SAMPLE),
    KR_ROW(RAW_KORVANEADV4_SAMPLE, fTension, kTension, 0, 3, Single),
    KR_ROW(RAW_KORVANEADV4_SAMPLE, fPressure, kPressure, 0, 4, Pair),
    KR_ROW(RAW_KORVANEADV4_SAMPLE, fPressure2, kPressure, 1, 5, Pair),
    KR_ROW(RAW_KORVANEADV4_SAMPLE, fTemperature, kTemperature, 0, 6, Pair),
    KR_ROW(RAW_KORVANEADV4_SAMPLE, fTemperature2, kTemperature, 1, 7, Pair),
    KR_ROW(RAW_KORVANEADV4_SAMPLE, fFlowRate, kFlowRate, 0, 8, Single),
    KR_ROW(RAW_KORVANEADV4_SAMPLE, fVolume, kVolume, 0, 9, Single),
};

// The line thickness at byte 36 is carried and answered by no channel.
constexpr std::array kAdv5Rows{
    KR_SINGLE_DEPTHS(RAW_KORVANEADV5_SAMPLE),
    KR_ROW(RAW_KORVANEADV5_SAMPLE, fTension, kTension, 0, 3, Single),
    KR_ROW(RAW_KORVANEADV5_SAMPLE, fPressure, kPressure, 0, 4, Pair),
    KR_ROW(RAW_KORVANEADV5_SAMPLE, fPressure2, kPressure, 1, 5, Pair),
};

constexpr std::array kDepthTensionRows{
    KR_SINGLE_DEPTHS(RAW_TWOTENSION_SAMPLE),
    KR_ROW(RAW_TWOTENSION_SAMPLE, fTension, kTension, 0, 3, Pair),
    KR_ROW(RAW_TWOTENSION_SAMPLE, fTension2, kTension, 1, 4, Pair),
    KR_VOLTAGES(RAW_TWOTENSION_SAMPLE, fAnalog, 5),
};

constexpr std::array kFourTemperatureRows{
    KR_ROW(RAW_FOURTEMPERATURE_SAMPLE, fTemperature[0], kTemperature, 0, 0, Strict),
    KR_ROW(RAW_FOURTEMPERATURE_SAMPLE, fTemperature[1], kTemperature, 1, 1, Strict),
    KR_ROW(RAW_FOURTEMPERATURE_SAMPLE, fTemperature[2], kTemperature, 2, 2, Strict),
    KR_ROW(RAW_FOURTEMPERATURE_SAMPLE, fTemperature[3], kTemperature, 3, 3, Strict),
    KR_ROW(RAW_FOURTEMPERATURE_SAMPLE, fPressure, kPressure, 0, 4, Single),
};

constexpr std::array k3PressRows{
    KR_ROW(RAW_THREEPRESSURE_SAMPLE, fPressure, kPressure, 0, 0, FirstFallback),
    KR_ROW(RAW_THREEPRESSURE_SAMPLE, fPressure2, kPressure, 1, 1, FirstFallback),
    KR_ROW(RAW_THREEPRESSURE_SAMPLE, fPressure3, kPressure, 2, 2, FirstFallback),
};

constexpr std::array k2Pres2TempRows{
    KR_ROW(RAW_TWOPRESSTWOTEMP_SAMPLE, fTemperature, kTemperature, 0, 0, Pair),
    KR_ROW(RAW_TWOPRESSTWOTEMP_SAMPLE, fTemperature2, kTemperature, 1, 0, Pair),
    KR_ROW(RAW_TWOPRESSTWOTEMP_SAMPLE, fPressure, kPressure, 0, 0, Pair),
    KR_ROW(RAW_TWOPRESSTWOTEMP_SAMPLE, fPressure2, kPressure, 1, 0, Pair),
};

constexpr std::array kFlowRows{
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fFlowRate, kFlowRate, 0, 0, Single),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fVolume, kVolume, 0, 1, Single),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fPressure, kPressure, 0, 2, Pair),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fPressure2, kPressure, 1, 3, Pair),
    KR_ROW(RAW_KORVANEFLOW_SAMPLE, fTemperature, kTemperature, 0, 4, Single),
    KR_VOLTAGES(RAW_KORVANEFLOW_SAMPLE, fAnalog, 5),
    KR_RATES(RAW_KORVANEFLOW_SAMPLE, dRate, 9),
};

constexpr std::array kFlowVer2Rows{
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fFlowRate, kFlowRate, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fFlowRate2, kFlowRate, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fVolume, kVolume, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fVolume2, kVolume, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fPressure, kPressure, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fPressure2, kPressure, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER2_SAMPLE, fTemperature, kTemperature, 0, 0, Single),
};

constexpr std::array kFlowVer3Rows{
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fFlowRate, kFlowRate, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fFlowRate2, kFlowRate, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fVolume, kVolume, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fVolume2, kVolume, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fPressure, kPressure, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fPressure2, kPressure, 1, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fTemperature, kTemperature, 0, 0, Pair),
    KR_ROW(RAW_KORVANEFLOW_VER3_SAMPLE, fTemperature2, kTemperature, 1, 0, Pair),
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

constexpr std::array kTorqueRows{
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dTorque, kTorque, 0, 0, Pair),
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dTorque2, kTorque, 1, 1, Pair),
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dRpm, kRpm, 0, 2, Pair),
    KR_ROW(RAW_KORVANETORQUE_SAMPLE, dRpm2, kRpm, 1, 3, Pair),
    KR_VOLTAGES(RAW_KORVANETORQUE_SAMPLE, fAnalog, 4),
    KR_RATES(RAW_KORVANETORQUE_SAMPLE, dRate, 8),
};

#undef KR_SINGLE_DEPTHS
#undef KR_ADVANCE_ROWS
#undef KR_RATES
#undef KR_VOLTAGES
#undef KR_ROW

struct Columns {
  bool has;
  bool channelSet;
  int liveChannels;
};
constexpr Columns kByColumn{true, false, 0};
constexpr Columns kNoColumns{false, false, 0};

// The blocks each set reads while recording live, in order, and what fills which channel.
using B = LiveBlockKind;
using V = LiveValue;
constexpr LiveReaderSpec Reader(B block, int instance) { return {block, instance, false}; }
constexpr LiveFill Fill(int kind, int index, int reader, V value = V::Value) {
  return {kind, index, reader, value};
}
constexpr LiveFill Channel(int channel, int reader, V value = V::Value) {
  return {LiveFill::kChannelNumber, channel, reader, value};
}
#define KR_DEPTHS(reader)                                                               \
  Fill(kDepth, 0, reader, V::PrimaryDepth), Fill(kDepth, 1, reader, V::SecondaryDepth), \
      Fill(kSpeed, 0, reader, V::PrimarySpeed)

constexpr std::array kAdvanceReaders{Reader(B::Depth, 0), Reader(B::Pressure, 0), Reader(B::Weight, 0),
                                     Reader(B::Temperature, 0), Reader(B::Raw, 0)};
constexpr std::array kAdvanceFills{KR_DEPTHS(0), Fill(kPressure, 0, 1), Fill(kTension, 0, 2),
                                   Fill(kTemperature, 0, 3)};
constexpr std::array kAdv2Readers{Reader(B::Depth, 0),       Reader(B::Pressure, 0), Reader(B::Weight, 0),
                                  Reader(B::Temperature, 0), Reader(B::Pressure, 2), Reader(B::Raw, 0)};
constexpr std::array kAdv2Fills{KR_DEPTHS(0), Fill(kPressure, 0, 1), Fill(kTension, 0, 2),
                                Fill(kTemperature, 0, 3), Fill(kPressure, 1, 4)};
constexpr std::array kAdv4Readers{
    Reader(B::Depth, 0),       Reader(B::Pressure, 0), Reader(B::Weight, 0), Reader(B::Temperature, 0),
    Reader(B::Temperature, 2), Reader(B::Pressure, 2), Reader(B::Flow, 0),   Reader(B::Raw, 0)};
constexpr std::array kAdv4Fills{KR_DEPTHS(0),
                                Fill(kPressure, 0, 1),
                                Fill(kTension, 0, 2),
                                Fill(kTemperature, 0, 3),
                                Fill(kTemperature, 1, 4),
                                Fill(kPressure, 1, 5),
                                Fill(kFlowRate, 0, 6, V::FlowRate),
                                Fill(kVolume, 0, 6, V::FlowVolume)};
constexpr std::array kAdv5Readers{Reader(B::Depth, 0), Reader(B::Pressure, 0), Reader(B::Weight, 0),
                                  Reader(B::Pressure, 2), Reader(B::Raw, 0)};
constexpr std::array kAdv5Fills{KR_DEPTHS(0), Fill(kPressure, 0, 1), Fill(kTension, 0, 2),
                                Fill(kPressure, 1, 3)};
constexpr std::array kDepthTensionReaders{Reader(B::Depth, 0), Reader(B::Weight, 0), Reader(B::Weight, 2),
                                          Reader(B::Raw, 0)};
constexpr std::array kDepthTensionFills{KR_DEPTHS(0), Fill(kTension, 0, 1), Fill(kTension, 1, 2)};
constexpr std::array kFourTemperatureReaders{Reader(B::Temperature, 0), Reader(B::Temperature, 2),
                                             Reader(B::Temperature, 3), Reader(B::Temperature, 4),
                                             Reader(B::Pressure, 0)};
constexpr std::array kFourTemperatureFills{Fill(kTemperature, 0, 0), Fill(kTemperature, 1, 1),
                                           Fill(kTemperature, 2, 2), Fill(kTemperature, 3, 3),
                                           Fill(kPressure, 0, 4)};
constexpr std::array k3PressReaders{Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Pressure, 3),
                                    Reader(B::Raw, 0)};
constexpr std::array k3PressFills{Fill(kPressure, 0, 0), Fill(kPressure, 1, 1), Fill(kPressure, 2, 2)};
constexpr std::array k2Pres2TempReaders{Reader(B::Pressure, 0),    Reader(B::Pressure, 2),
                                        Reader(B::Temperature, 0), Reader(B::Temperature, 2),
                                        Reader(B::Raw, 0),         Reader(B::Raw, 2)};
constexpr std::array k2Pres2TempFills{Fill(kPressure, 0, 0), Fill(kPressure, 1, 1), Fill(kTemperature, 0, 2),
                                      Fill(kTemperature, 1, 3)};
constexpr std::array kFlowReaders{Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Temperature, 0),
                                  Reader(B::Flow, 0), Reader(B::Raw, 0)};
constexpr std::array kFlowFills{Fill(kPressure, 0, 0), Fill(kPressure, 1, 1), Fill(kTemperature, 0, 2),
                                Fill(kFlowRate, 0, 3, V::FlowRate), Fill(kVolume, 0, 3, V::FlowVolume)};
constexpr std::array kFlowVer2Readers{
    Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Temperature, 0), Reader(B::Flow, 0),
    Reader(B::Flow, 2),     Reader(B::Raw, 0),      Reader(B::Raw, 2)};
constexpr std::array kFlowVer2Fills{Fill(kPressure, 0, 0),
                                    Fill(kPressure, 1, 1),
                                    Fill(kTemperature, 0, 2),
                                    Fill(kFlowRate, 0, 3, V::FlowRate),
                                    Fill(kFlowRate, 1, 4, V::FlowRate),
                                    Fill(kVolume, 0, 3, V::FlowVolume),
                                    Fill(kVolume, 1, 4, V::FlowVolume)};
constexpr int kFlowVer3Flow0 = 4;
constexpr std::array kFlowVer3Readers{
    Reader(B::Pressure, 0), Reader(B::Pressure, 2), Reader(B::Temperature, 0), Reader(B::Temperature, 2),
    Reader(B::Flow, 0),     Reader(B::Flow, 2),     Reader(B::Raw, 0),         Reader(B::Raw, 2)};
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
constexpr std::array kTorqueFills{Channel(0, 0), Channel(1, 1), Channel(2, 2), Channel(3, 3)};
#undef KR_DEPTHS

template <class Record, std::size_t N, std::size_t R, std::size_t F>
constexpr SetLayout Layout(const std::array<ChannelRow, N>& rows, std::uint32_t liveCode, Columns columns,
                           const std::array<LiveReaderSpec, R>& readers, const std::array<LiveFill, F>& fills,
                           RawChannels raw = RawChannels::None, bool gainRule = false) {
  return {sizeof(Record),
          liveCode,
          rows,
          columns.has,
          columns.channelSet,
          columns.liveChannels,
          gainRule,
          raw,
          LivePlan{readers, fills}};
}

const SetLayout kAdvanceSet = Layout<RAW_KORVANEADVANCE_SAMPLE>(
    kAdvanceRows, 6, kByColumn, kAdvanceReaders, kAdvanceFills, RawChannels::VoltagesAndRates, true);
const SetLayout kAdv2Set = Layout<RAW_KORVANEADV2_SAMPLE>(kAdv2Rows, 6, kByColumn, kAdv2Readers, kAdv2Fills,
                                                          RawChannels::VoltagesAndRates);
const SetLayout kAdv4Set = Layout<RAW_KORVANEADV4_SAMPLE>(kAdv4Rows, 6, kByColumn, kAdv4Readers, kAdv4Fills);
const SetLayout kAdv5Set = Layout<RAW_KORVANEADV5_SAMPLE>(kAdv5Rows, 6, kByColumn, kAdv5Readers, kAdv5Fills);
const SetLayout kDepthTensionSet = Layout<RAW_TWOTENSION_SAMPLE>(
    kDepthTensionRows, 6, kByColumn, kDepthTensionReaders, kDepthTensionFills, RawChannels::Voltages);
const SetLayout kFourTemperatureSet = Layout<RAW_FOURTEMPERATURE_SAMPLE>(
    kFourTemperatureRows, 34, kByColumn, kFourTemperatureReaders, kFourTemperatureFills);
const SetLayout k3PressSet =
    Layout<RAW_THREEPRESSURE_SAMPLE>(k3PressRows, 6, kByColumn, k3PressReaders, k3PressFills);
const SetLayout k2Pres2TempSet =
    Layout<RAW_TWOPRESSTWOTEMP_SAMPLE>(k2Pres2TempRows, 20, kNoColumns, k2Pres2TempReaders, k2Pres2TempFills);
const SetLayout kFlowSet = Layout<RAW_KORVANEFLOW_SAMPLE>(kFlowRows, 20, kByColumn, kFlowReaders, kFlowFills,
                                                          RawChannels::VoltagesAndRates);
const SetLayout kFlowVer2Set =
    Layout<RAW_KORVANEFLOW_VER2_SAMPLE>(kFlowVer2Rows, 20, kNoColumns, kFlowVer2Readers, kFlowVer2Fills);
const SetLayout kFlowVer3Set =
    Layout<RAW_KORVANEFLOW_VER3_SAMPLE>(kFlowVer3Rows, 20, kNoColumns, kFlowVer3Readers, kFlowVer3Fills);
const SetLayout kAbinstSet =
    Layout<ABINST_ECM_SAMPLE>(kAbinstRows, 27, Columns{true, true, 7}, kAbinstReaders, kAbinstFills);
const SetLayout kTorqueSet = Layout<RAW_KORVANETORQUE_SAMPLE>(
    kTorqueRows, 6, Columns{true, true, 4}, kTorqueReaders, kTorqueFills, RawChannels::VoltagesAndRates);

}  // namespace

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

void CKRFlowVer3Data::AfterLiveChannels(const LiveReaders& live) {
  // The reading decides, not the value stored; a run of zeros repeats the held rate once.
  const double rate = live.Value(kFlowVer3Flow0, LiveValue::FlowRate);
  if (rate == 0.0) {
    if (m_dHeldRate != 0.0) SetCurrentValue(kFlowRate, 0, m_dHeldRate);
    SetCurrentValue(kFlowRate, 1, 999.9);
  }
  m_dHeldRate = rate;
}
CKRFlowData_ABINST::CKRFlowData_ABINST() : CRecordDataSet(kAbinstSet) {}
CKRTorqueData::CKRTorqueData() : CRecordDataSet(kTorqueSet) {}

}  // namespace krreport

/*
 * Loads, settles and stores a pressure calibration: two transducer lists, a mode, and an index
 * into whatever the mode selects. A load is parsed into a scratch structure and moved into the
 * object only after success, so a refused file changes nothing. Then the coefficient folder is
 * listed, an empty pair of lists gets the default transducer, the selection is adjusted to the
 * lists and the coefficient file name is derived; the later steps depend on the earlier ones, so
 * the order matters. Storing writes the same sequence of fields that loading expects.
 */
#include "shared/calibration/CCalibPressure.h"

#include "platform/files/WindowsPath.h"
#include "shared/calibration/CalibrationFileFrame.h"

namespace korvane {
inline namespace calibration {
namespace {

using platform::Archive;

// Smallest transducer record: the four words, end, an empty name, words D
// and E, kind and layout (an old record of another header version stops there).
constexpr std::size_t kMinTransducerBytes = 4 * 4 + 4 + 1 + 4 * 4;

const CalibrationFileFrame::Kind& PressureKind() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const CalibrationFileFrame::Kind kind{
      CCalibPressure::kMagic, [](const std::string& path) { return path + " file format is invalid!"; }};
  return kind;
}

// Scratch target of one read. Because parsing fills this and not the object, a file that fails
// halfway leaves the calibration as it was.
struct PressureFileContent {
  std::string name;
  std::int32_t mode = kPressureModeAnalog;
  std::int32_t selectedIndex = 0;
  TransducerList analog;
  TransducerList frequency;
};

// Consumes the body in the order StoreCalFile writes it. The values carry no field names, so a
// change on one side needs the same change on the other.
void ReadContent(Archive& ar, PressureFileContent& content) {
  CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t) {
    // This word is not used, but it must be consumed to keep the next two reads aligned;
    // StoreCalFile writes a 1 here.
    ar.read<std::int32_t>();
    content.mode = ar.read<std::int32_t>();
    content.selectedIndex = ar.read<std::int32_t>();
  });
  // The count comes from the file, so it goes through CheckedCount with the smallest record size,
  // 16 + 4 + 1 + 16 = 37 bytes, before it drives the loop.
  const std::uint32_t count =
      CalibrationFileFrame::CheckedCount(ar, ar.read<std::uint32_t>(), kMinTransducerBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto transducer = std::make_unique<CTransducer>();
    transducer->Serialize(ar);
    // The kind is known only once the record has been read, so a record of another kind is still
    // consumed and then dropped. The index counts within one list, not within the file: for
    // records analog, frequency, analog, index 1 in the analog mode means the third record.
    switch (transducer->m_Settings.nKind) {
      case kTransducerAnalogInput:
        content.analog.push_back(std::move(transducer));
        break;
      case kTransducerFrequencyInput:
        content.frequency.push_back(std::move(transducer));
        break;
      default:
        break;  // no other kind is kept
    }
  }
  // The two empty lists that close the file, as in every calibration file of
  // the suite: a file cut short there is damaged too.
  ar.read<std::uint32_t>();
  ar.read<std::uint32_t>();
}

std::string FileNameOf(const std::string& storedPath) { return platform::storedFileName(storedPath); }

}  // namespace

// The initialisers take their values from the parameter because m_Quartz is declared after these
// members and is not built yet when they are set. A fresh object already has a current transducer
// at mode 0, index 0, and ReadFile stores such an object as the factory file.
CCalibPressure::CCalibPressure(const QuartzInputs& quartz, const CalibrationWriterForm& writer)
    : m_nPressureChannel(quartz.nPressureChannel),
      m_dPressureTimeSample(quartz.dPressureTimeSample),
      m_nTemperatureChannel(quartz.nTemperatureChannel),
      m_dTemperatureTimeSample(quartz.dTemperatureTimeSample),
      m_Quartz(quartz),
      m_Writer(writer) {
  m_aryAnalog.push_back(MakeDefaultTransducer());
}

std::unique_ptr<CTransducer> CCalibPressure::MakeDefaultTransducer() {
  auto transducer = std::make_unique<CTransducer>();
  TransducerSettings& s = transducer->m_Settings;
  s.nKind = kTransducerAnalogInput;
  transducer->SetName("Analog");
  // These fields must be set before the AddPoint calls below, which take their values from them.
  // The line rises 2000 psi over 4.5 - 0.3 = 4.2 V, about 476 psi per volt.
  s.dFullScalePressure = 2000.0;
  s.dFullScaleVoltage = 4.5;
  s.dZeroVoltage = 0.3;
  s.nPressureUnit = kPressurePsi;
  s.nDamping = 4;
  s.nChannel = 2;
  s.nLinear = 0;
  // The two points storing gives it, so that a default in memory evaluates
  // as the factory file does.
  transducer->AddPoint(0.0, s.dZeroVoltage, 0.0);
  transducer->AddPoint(s.dFullScalePressure, s.dFullScaleVoltage, s.dFullScalePressure);
  return transducer;
}

bool CCalibPressure::ReadCalFile(const std::string& path) { return ReadFile(path, true); }

bool CCalibPressure::ReadForeignCalFile(const std::string& path) { return ReadFile(path, false); }

bool CCalibPressure::ReadFile(const std::string& path, bool createWhenMissing) {
  PressureFileContent content;
  // Seeded with the current values, so that mode and index survive the move below if the section
  // callback does not run.
  content.mode = m_nMode;
  content.selectedIndex = m_nSelectedIndex;
  auto readBody = [&content](Archive& ar, const std::string& name) {
    content.name = name;
    ReadContent(ar, content);
  };
  auto result = createWhenMissing ? CalibrationFileFrame::ReadOrCreate(
                                        path, PressureKind(), readBody,
                                        [&] {
                                          // A separate object built from the same inputs writes
                                          // the factory file, so nothing held by this object gets
                                          // into it.
                                          CCalibPressure factory(m_Quartz, m_Writer);
                                          return factory.StoreCalFile(
                                              path, false, CalibrationFileFrame::Placement::CreateOnly);
                                        })
                                  : CalibrationFileFrame::Read(path, PressureKind(), readBody);
  // No member has been changed up to here, and no later step returns false. A missing file is a
  // failure only for an import; otherwise it goes on to the factory branch below.
  if (result == CalibrationFileFrame::ReadResult::Refused ||
      (!createWhenMissing && result == CalibrationFileFrame::ReadResult::Missing)) {
    return false;
  }
  // These four values are not part of the file. They are taken again from the construction inputs,
  // which drops changes made to the public members since.
  m_nPressureChannel = m_Quartz.nPressureChannel;
  m_dPressureTimeSample = m_Quartz.dPressureTimeSample;
  m_nTemperatureChannel = m_Quartz.nTemperatureChannel;
  m_dTemperatureTimeSample = m_Quartz.dTemperatureTimeSample;
  if (result == CalibrationFileFrame::ReadResult::Read) {
    m_strName = std::move(content.name);
    m_nMode = content.mode;
    m_nSelectedIndex = content.selectedIndex;
    m_aryAnalog = std::move(content.analog);
    m_aryFrequency = std::move(content.frequency);
  } else {
    // No content was read. Emptying both lists makes the test further down add the default
    // transducer and reset mode and index.
    m_strName = CalibrationFileFrame::kFactoryName;
    RemoveAll(m_aryAnalog);
    RemoveAll(m_aryFrequency);
  }
  // ReadCoefficientFile joins folder and file name without adding a separator, so the folder text
  // has to end with one.
  m_strCoefficientFolder =
      m_Quartz.strFolder.empty() ? std::string(kDefaultQuartzdyneFolder) : m_Quartz.strFolder;
  ListCoefficientFiles();
  // This overrides the quartz mode too: a file with mode 2 and no transducers comes out as mode 0,
  // index 0.
  if (m_aryAnalog.empty() && m_aryFrequency.empty()) {
    m_nMode = kPressureModeAnalog;
    m_nSelectedIndex = 0;
    m_aryAnalog.push_back(MakeDefaultTransducer());
  }
  // The selection is settled first, because ChooseCoefficientFile casts the index to an unsigned
  // type and relies on it not being negative.
  SettleSelection();
  ChooseCoefficientFile();
  return true;
}

bool CCalibPressure::WriteCalFile(const std::string& path, bool markedOnly) {
  return StoreCalFile(path, markedOnly, CalibrationFileFrame::Placement::Replace) ==
         CalibrationFileFrame::WriteResult::Written;
}

CalibrationFileFrame::WriteResult CCalibPressure::StoreCalFile(const std::string& path, bool markedOnly,
                                                               CalibrationFileFrame::Placement placement) {
  m_strName = CalibrationFileFrame::kFactoryName;
  // The records are picked before writing because their count precedes them in the file. Analog
  // ones come first, and ReadContent sorts them back by kind. The pointers are borrowed, so the
  // lists must not change during the Store call.
  std::vector<CTransducer*> chosen;
  for (const TransducerList* list : {&m_aryAnalog, &m_aryFrequency}) {
    for (const auto& transducer : *list) {
      if (!markedOnly || transducer->m_nExportMark != 0) {
        chosen.push_back(transducer.get());
      }
    }
  }
  return CalibrationFileFrame::Store(path, kMagic, m_Writer, placement, [&](Archive& ar) {
    // The callback in ReadContent ignores the version, so these three words need the same layout
    // under each writer form.
    CalibrationFileFrame::WriteSection(ar, m_Writer.sectionVersion, [&] {
      ar.write<std::int32_t>(1);
      ar.write<std::int32_t>(m_nMode);
      ar.write<std::int32_t>(m_nSelectedIndex);
    });
    ar.write<std::uint32_t>(static_cast<std::uint32_t>(chosen.size()));
    for (CTransducer* transducer : chosen) {
      transducer->Serialize(ar);
    }
    ar.write<std::uint32_t>(0);
    ar.write<std::uint32_t>(0);
  });
}

bool CCalibPressure::GetCurrentSettings(TransducerSettings& settings) const {
  const CTransducer* transducer = GetCurrentTransducer();
  if (transducer == nullptr) {
    return false;
  }
  settings = transducer->m_Settings;
  return true;
}

// The pointer is borrowed from the list and ends with its element, for example when a later
// successful read replaces the lists. Mode and index are public and may have been set without
// SettleSelection, so the range is checked on each call.
const CTransducer* CCalibPressure::GetCurrentTransducer() const {
  const TransducerList* list = ModeList();
  if (list == nullptr || m_nSelectedIndex < 0 || static_cast<std::size_t>(m_nSelectedIndex) >= list->size()) {
    return nullptr;
  }
  return (*list)[static_cast<std::size_t>(m_nSelectedIndex)].get();
}

// Uses the name chosen by the last successful read; setting m_nSelectedIndex afterwards does not
// pick another file.
bool CCalibPressure::ReadCoefficientFile(QuartzdyneCoefficients& record) const {
  if (m_nMode != kPressureModeQuartz || m_strCoefficientFile.empty()) {
    return false;
  }
  return ReadQuartzdyneCoefficientFile(platform::nativePath(m_strCoefficientFolder + m_strCoefficientFile),
                                       record);
}

bool CCalibPressure::AddTransducer(const CTransducer& transducer) {
  switch (transducer.m_Settings.nKind) {
    case kTransducerAnalogInput:
      m_aryAnalog.push_back(std::make_unique<CTransducer>(transducer));
      return true;
    case kTransducerFrequencyInput:
      m_aryFrequency.push_back(std::make_unique<CTransducer>(transducer));
      return true;
    default:
      return false;
  }
}

// Refreshes the listing only; m_strCoefficientFile keeps the earlier choice.
void CCalibPressure::ListCoefficientFiles() {
  m_aryCoefficientFiles = ListQuartzdyneCoefficientFiles(m_strCoefficientFolder);
}

const TransducerList* CCalibPressure::ModeList() const {
  switch (m_nMode) {
    case kPressureModeAnalog:
      return &m_aryAnalog;
    case kPressureModeFrequency:
      return &m_aryFrequency;
    default:
      return nullptr;
  }
}

// A mode above 2 falls back to mode 0, index 0. An index past the end of the mode's list becomes
// 0: with three transducers, 2 stays and 3 turns into 0. The quartz mode has no list here, so its
// upper bound is left to ChooseCoefficientFile.
void CCalibPressure::SettleSelection() {
  if (m_nMode > kPressureModeQuartz) {
    m_nMode = kPressureModeAnalog;
    m_nSelectedIndex = 0;
  }
  const TransducerList* list = ModeList();
  if (list != nullptr && m_nSelectedIndex >= 0 &&
      static_cast<std::size_t>(m_nSelectedIndex) >= list->size()) {
    m_nSelectedIndex = 0;
  }
  if (m_nSelectedIndex < 0) {
    m_nSelectedIndex = 0;
  }
}

void CCalibPressure::ChooseCoefficientFile() {
  // Cleared first, so that another mode or an index past the listing leaves the name empty, which
  // ReadCoefficientFile takes as none chosen. With three files listed, index 2 picks the last and
  // index 3 none.
  m_strCoefficientFile.clear();
  if (m_nMode == kPressureModeQuartz &&
      static_cast<std::size_t>(m_nSelectedIndex) < m_aryCoefficientFiles.size()) {
    m_strCoefficientFile = FileNameOf(m_aryCoefficientFiles[static_cast<std::size_t>(m_nSelectedIndex)]);
  }
}

}  // namespace calibration
}  // namespace korvane

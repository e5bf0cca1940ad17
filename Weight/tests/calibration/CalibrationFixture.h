/*
 * Puts a calibration file with known contents on disk, opens the selection dialog on it and
 * records what the dialog does to the outside. The file must be written before Open, which loads
 * it as it stands at that moment. Child dialogs pass through the `m_runDialog` hook: it notes
 * their object names in `opened` and takes the reply from `answers`, so replies are queued before
 * the click that needs them. Messages land in the prompter and commands in `gauge`. Controls are
 * looked up by object name, a number in text form.
 */
#pragma once
// A transducer dialog on a calibration file written by the test, with a fake
// raw block, a recording prompter, the gauge commands it posts and the small
// dialogs it opens answered from a queue.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Weight/HeftorFiles.h"
#include "Weight/OWeightDevice.h"
#include "Weight/tests/NoRawBlockDevice.h"
#include "Weight/tests/WeightCases.h"
#include "Weight/ui/CLoadCellSelectionDlg.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/calibration/CalFile.h"
#include "shared/widgets/CClassListBox.h"

namespace heftor::test {

constexpr char kCalPath[] = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal";

inline std::string FileBytes(const std::string& stored) {
  std::ifstream in(platform::nativePath(stored), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CellSpec {
  std::uint32_t kind;
  std::string name;
};

// A calibration file holding the named transducers (lbf, 2000 at 2.5 V,
// zero at 0.5 V, two points) with `current` as the current one.
inline void WriteCalFile(const std::string& path, const std::vector<CellSpec>& cells, std::uint32_t kind = 0,
                         int index = 0) {
  std::filesystem::create_directories(platform::nativePath(path).parent_path());
  korvane::CalFile file;
  for (const CellSpec& spec : cells) {
    auto cell = std::make_unique<korvane::OLoadCell>();
    cell->m_settings = Settings(spec.kind, korvane::kTensionLbf, 2000, 2.5, 0.5);
    // Cuts a long name to the fixed size of `szName` and still ends it with a null.
    std::snprintf(cell->m_settings.szName, sizeof cell->m_settings.szName, "%s", spec.name.c_str());
    cell->AddPoint(0, 0.5, 0);
    // The two points lie on a line of 1000 lbf per volt: the 1.5 V that SetUp puts in the raw
    // block gives (1.5 - 0.5) * 1000 = 1000.
    cell->AddPoint(2000, 2.5, 2000);
    // Cells are appended per kind, so an index counts within its kind: in {0, A}, {1, B}, {0, C},
    // cell C is kind 0, index 1.
    file.List(spec.kind).push_back(std::move(cell));
  }
  file.m_nCurrentKind = kind;
  file.m_nCurrentIndex = index;
  file.CompleteWithDefaults();
  // A fatal assertion returns from the function it stands in, which is why this helper returns
  // void.
  ASSERT_TRUE(file.WriteCalFile(path, false));
}

inline korvane::CalFile ReadBack(const std::string& path) {
  korvane::CalFile file;
  file.ReadCalFile(path, korvane::CalFile::Purpose::Import);
  return file;
}

class CalibrationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raw.Create());
    raw.Write(Analog(1.5F));
  }

  CalibrationContext Context() {
    CalibrationContext context;
    context.calibrationPath = [] { return std::string(kCalPath); };
    context.settingsKey = HeftorFiles(1).SettingsKey();
    context.toGauge = [this](int id) { gauge.push_back(id); };
    context.makeDevice = [this]() -> std::unique_ptr<OWeightDevice> {
      // The flag is read when a device is made, not when the context is built.
      if (noRawBlock) return std::make_unique<NoRawBlockDevice>(kCalPath);
      return std::make_unique<OWeightDevice>([] { return std::string(kCalPath); });
    };
    return context;
  }

  // The dialog on the file as it is now, shown (opened).
  CLoadCellSelectionDlg& Open() {
    dialog = std::make_unique<CLoadCellSelectionDlg>(Context());
    dialog->m_runDialog = [this](QDialog& d) {
      opened.push_back(d.objectName().toStdString());
      // An unexpected dialog counts as cancelled, so it cannot hang the run in a modal loop.
      if (answers.empty()) return static_cast<int>(QDialog::Rejected);
      auto answer = std::move(answers.front());
      // The answer leaves the queue before it runs, so a dialog opened from inside it would take
      // the next one.
      answers.pop_front();
      return answer(d);
    };
    dialog->LoadCalibration();
    dialog->show();
    return *dialog;
  }
  void Answer(std::function<int(QDialog&)> answer) { answers.push_back(std::move(answer)); }

  template <class T = QLineEdit>
  T* Control(const char* id) {
    T* control = dialog->findChild<T*>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  QString Text(const char* id) { return Control(id)->text(); }
  void Type(const char* id, const QString& text) { Control(id)->setText(text); }
  void Click(const char* id) { Control<QPushButton>(id)->click(); }
  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < dialog->List()->count(); ++i) lines << dialog->List()->item(i)->text();
    return lines;
  }
  void SelectLine(int line) { dialog->List()->setCurrentRow(line); }

  platform::ScopedRecordingPrompter prompter;
  korvane::CSharedUnprocessedKorvane raw{0};
  std::deque<std::function<int(QDialog&)>> answers;
  std::vector<std::string> opened;
  std::vector<int> gauge;
  bool noRawBlock = false;
  std::unique_ptr<CLoadCellSelectionDlg> dialog;  // last: it posts to `gauge` as it goes
};

}  // namespace heftor::test

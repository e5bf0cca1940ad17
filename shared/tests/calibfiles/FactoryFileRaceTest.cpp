/*
 * Races a reader that finds no calibration file against a save to the same path, for four kinds of
 * file. The shared template takes the two actions as callables, saves once undisturbed to get the
 * expected bytes, then lets both threads go together round after round. The save must write the
 * same bytes each time, and bytes other than the factory's, or a replaced file would go unnoticed.
 */
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibFlow.h"
#include "shared/calibration/CCalibLineThick.h"
#include "shared/calibration/CCalibPressure.h"
#include "shared/calibration/CalFile.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

// A reader that finds no file writes the factory file; the program that owns
// the file may save it at that very moment. Whichever comes first, the saved
// file must be what stays, and the reader must not report anything.
template <typename Read, typename Save>
void raceFactoryFileAgainstSave(const std::string& kind, Read read, Save save) {
  SCOPED_TRACE(kind);
  platform::ScopedRecordingPrompter prompter;
  const std::string folder = "C:\\Race" + kind + "\\";
  ASSERT_TRUE(save(folder + "saved.cal"));
  const test::Bytes saved = test::readBytes(platform::nativePath(folder + "saved.cal"));
  for (int round = 0; round < 60; ++round) {
    // A new path each round, so that the reader can start without a file.
    const std::string path = folder + std::to_string(round) + ".cal";
    // Neither thread passes the latch before both have arrived, which brings the two file accesses
    // close together.
    std::latch start(2);
    bool readOk = false;
    std::thread reader([&] {
      start.arrive_and_wait();
      readOk = read(path);
    });
    start.arrive_and_wait();
    const bool savedOk = save(path);
    // readOk is a plain bool written by the other thread, so it may be read only after the join.
    reader.join();
    ASSERT_TRUE(savedOk);
    EXPECT_TRUE(readOk);
    ASSERT_EQ(test::readBytes(platform::nativePath(path)), saved) << "round " << round;
  }
  // Covers all rounds, since the one prompter recorded throughout.
  EXPECT_TRUE(prompter->texts().empty());
}

TEST(FactoryFile, NeverReplacesAFileSavedMeanwhile) {
  raceFactoryFileAgainstSave(
      "Flow", [](const std::string& path) { return CCalibFlow().ReadCalFile(path); },
      [](const std::string& path) {
        CCalibFlow flow(CCalibFlow::kFlowMeterForm);
        // The channel and the title have to set the saved file apart from a factory one.
        flow.m_nRateChannel = 5;
        flow.m_strTitle = "Saved";
        return flow.WriteFactoryCalFile(path);
      });
  raceFactoryFileAgainstSave(
      "Pressure", [](const std::string& path) { return CCalibPressure().ReadCalFile(path); },
      [](const std::string& path) {
        CCalibPressure pressure({}, CCalibPressure::kPressureProgramForm);
        pressure.m_nSelectedIndex = 3;
        return pressure.WriteCalFile(path);
      });
  raceFactoryFileAgainstSave(
      "LineThick", [](const std::string& path) { return CCalibLineThick().ReadCalFile(path); },
      [](const std::string& path) {
        CCalibLineThick lineThick;
        lineThick.m_aryRanges.push_back(std::make_unique<CLineThickness>());
        lineThick.m_aryRanges.push_back(std::make_unique<CLineThickness>());
        return lineThick.WriteFactoryCalFile(path);
      });
  // This reader returns more than success or failure; every result but Unusable counts as a good
  // read.
  raceFactoryFileAgainstSave(
      "Weight",
      [](const std::string& path) { return CalFile().ReadCalFile(path) != CalFile::ReadResult::Unusable; },
      [](const std::string& path) {
        CalFile weight;
        weight.CompleteWithDefaults();
        weight.m_nCurrentIndex = 7;
        return weight.WriteCalFile(path, false);
      });
}

}  // namespace
}  // namespace korvane

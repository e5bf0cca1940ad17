/*
 * Checks, row by row, how CopyOf turns a program and a copy number into a slot, a name, file
 * paths, a settings key and a block instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "shared/process/ProgramCopies.h"

namespace korvane {
namespace {

// Every program's first and second copy; past its list of slots a copy
// shares the program's later slot, and a number below 1 is the first copy.
TEST(ProgramCopies, SlotsNamesAndFilesOfEachCopy) {
  // Past its list Heftor stays on 18, while Baromix 4, Calorin 5 and Rivulon 3 are back on their
  // program's first slot: 5, 7 and 13. The name keeps the real number even then, so copies that
  // share a slot still have files and settings of their own.
  const struct {
    CopiedProgram program;
    int instance;
    int slot;
    const char* name;
    const char* folder;
  } cases[] = {
      {CopiedProgram::Heftor, 1, 4, "Heftor", "Weight Indicator"},
      {CopiedProgram::Heftor, 2, 18, "Heftor2", "Weight Indicator"},
      {CopiedProgram::Heftor, 3, 18, "Heftor3", "Weight Indicator"},
      {CopiedProgram::Heftor, -1, 4, "Heftor", "Weight Indicator"},
      {CopiedProgram::Baromix, 1, 5, "Baromix", "Baromix"},
      {CopiedProgram::Baromix, 2, 6, "Baromix2", "Baromix"},
      {CopiedProgram::Baromix, 3, 17, "Baromix3", "Baromix"},
      {CopiedProgram::Baromix, 4, 5, "Baromix4", "Baromix"},
      {CopiedProgram::Calorin, 1, 7, "Calorin", "Calorin"},
      {CopiedProgram::Calorin, 2, 8, "Calorin2", "Calorin"},
      {CopiedProgram::Calorin, 4, 10, "Calorin4", "Calorin"},
      {CopiedProgram::Calorin, 5, 7, "Calorin5", "Calorin"},
      {CopiedProgram::Rivulon, 1, 13, "Rivulon", "Flow Meter"},
      {CopiedProgram::Rivulon, 2, 14, "Rivulon2", "Flow Meter"},
      {CopiedProgram::Rivulon, 3, 13, "Rivulon3", "Flow Meter"},
      {CopiedProgram::Rivulon, 0, 13, "Rivulon", "Flow Meter"},
  };
  for (const auto& c : cases) {
    const ProgramCopy copy = CopyOf(c.program, c.instance);
    // The folder belongs to the program and the file name to the copy: Heftor2 is kept in Weight
    // Indicator beside Heftor.
    const std::string piece = std::string("\\Korvane\\Calibration\\") + c.folder + "\\" + c.name;
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.instance));
    // Works out the expected number the way CopyOf must: 0 and -1 become 1.
    const int instance = c.instance > 1 ? c.instance : 1;
    EXPECT_EQ(copy.instance, instance);
    EXPECT_EQ(copy.slot, c.slot);
    EXPECT_EQ(copy.applicationName, c.name);
    EXPECT_EQ(copy.program, RowOf(c.program).program);
    EXPECT_EQ(copy.calibrationPiece, piece + ".cal");
    EXPECT_EQ(copy.gaugePiece, piece + ".gauge");
    EXPECT_EQ(copy.CalibrationPath(), "C:\\Vessikon" + piece + ".cal");
    EXPECT_EQ(copy.GaugePath(), "C:\\Vessikon" + piece + ".gauge");
    EXPECT_EQ(copy.SettingsKey(), std::string("SOFTWARE\\Vessikon\\Korvane\\") + c.name + "\\Settings");
    // The first copy has block instance 0 instead of 1; later ones use their own number, so
    // Calorin4 gives 4.
    EXPECT_EQ(copy.BlockInstance(), instance > 1 ? instance : 0);
  }
}

}  // namespace
}  // namespace korvane

// The report's own single-value block readers and writers.
#include <gtest/gtest.h>

#include "KRReport/data/SharedValue.h"
#include "shared/blocks/OSharedPressure.h"

namespace krreport {
namespace {

TEST(SharedValueBlock, AReaderFirstCreatesTheBlockAndReadsWhatAWriterStores) {
  SharedValue reader(2, "KR_SharedPressure", "KR_PressureMutex", true);
  EXPECT_EQ(reader.MappingName(), "KR_SharedPressure2");
  EXPECT_EQ(reader.MutexName(), "KR_PressureMutex2");
  EXPECT_EQ(reader.GetValue(), 0.0);  // not mapped
  ASSERT_TRUE(reader.Create());
  EXPECT_EQ(reader.GetValue(), 0.0);  // nobody wrote it yet

  SharedValue writer(2, "KR_SharedPressure", "KR_PressureMutex", false);
  ASSERT_TRUE(writer.Create());
  writer.SetValue(1234.5, 99);
  EXPECT_EQ(reader.GetValue(), 1234.5);
  reader.SetValue(7.0, 1);  // opened for reading: nothing is written
  EXPECT_EQ(writer.GetValue(), 1234.5);

  // The suite's pressure block of the same number is the same block.
  korvane::OSharedPressure pressure(2);
  ASSERT_TRUE(pressure.Create());
  pressure.Write({55.0, 3});
  EXPECT_EQ(reader.GetValue(), 55.0);
}

TEST(SharedValueBlock, CloseForgetsTheIndexButNotTheNamesAndIndexZeroAppendsNothing) {
  SharedValue value(3, "KR_SharedTemperature", "KR_TemperatureMutex", true);
  ASSERT_TRUE(value.Create());
  value.Close();
  EXPECT_EQ(value.Index(), 0);
  EXPECT_EQ(value.GetValue(), 0.0);
  ASSERT_TRUE(value.Create());  // without Init: the names are not appended again
  EXPECT_EQ(value.MappingName(), "KR_SharedTemperature3");

  SharedValue plain(0, "KR_SharedWeight", "KR_WeightMutex", true);
  EXPECT_EQ(plain.MappingName(), "KR_SharedWeight");
  MySharedMem base("KR_SharedWeight", "KR_WeightMutex", false);
  EXPECT_TRUE(base.Create());
  EXPECT_EQ(base.GetValue(), 0.0);
}

}  // namespace
}  // namespace krreport

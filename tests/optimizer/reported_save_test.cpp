// A reported save says on standard error why it failed, and only then.
#include <string>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "optimizer/reported_save.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

TEST(ReportedSaveTest, SaysWhyOnStandardErrorAndNothingOnSuccess) {
  const testing::ScratchDir dir;
  const auto b = makeStartupBuilding();
  // Nothing creates the subdirectory, so no file can be made at this path and the save has to
  // fail.
  const std::string missing = dir.file("missing/design");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(saveDesignReported(missing.c_str(), *b));
  // The whole text must match, leading newline and system error wording included.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\nERROR: Could not save " + missing +
                ": no file can be made there (No such file or directory)\n");

  // The same building is saved again, so only the path separates this success from the failure
  // above.
  const std::string there = dir.file("design");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(saveDesignReported(there.c_str(), *b));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace planwright

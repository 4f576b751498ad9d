// The tests' capture of assertion reports: it takes the reports while it
// lives, fails the test on one left over, and lets the hook go however the
// test ends.
#include "tests/support/assertcapture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/afxdebug.h"

namespace {

TEST(AssertCaptureTest, TakesReportsByFileNameAndLine) {
  AssertCapture asserts;
  const int line = __LINE__ + 1;
  ASSERT(false);
  EXPECT_EQ(asserts.TakeAsserts(), std::vector<std::string>{"assertcapture_test.cpp(" + std::to_string(line) + ")"});
  ASSERT(false);
  ASSERT(false);
  EXPECT_EQ(asserts.CountAssertsFrom("assertcapture_test"), 2);
  ASSERT(false);
  EXPECT_EQ(asserts.CountAssertsFrom("cwnd.cpp"), -1);
  EXPECT_FALSE(asserts.TookAssertsFrom("assertcapture_test"));  // none left
}

TEST(AssertCaptureTest, AReportLeftOverFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        AssertCapture asserts;
        ASSERT(false);
      },
      "unexpected assertion reports, first: assertcapture_test.cpp(");
}

// A test that fails before its reports are taken leaves no hook behind
// pointing at its captured reports: the next report goes to standard error.
void FailWhileCapturing() {
  AssertCapture asserts;
  ASSERT_TRUE(false) << "the test's own failure";
  ASSERT(false);
  EXPECT_TRUE(asserts.TookAssertsFrom("assertcapture_test"));
}

TEST(AssertCaptureTest, AFailedTestLetsTheHookGo) {
  EXPECT_FATAL_FAILURE(FailWhileCapturing(), "the test's own failure");
  testing::internal::CaptureStderr();
  const int line = __LINE__ + 1;
  ASSERT(false);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("assertcapture_test.cpp(" + std::to_string(line) + ")"),
            std::string::npos);
}

}  // namespace

/*
 * Checks the assertion macros along both routes a report can take, and the address check beside
 * them. With a hook set, the fixture gathers reports as file and line for comparison with
 * __LINE__. With none, reports reach the platform log, whose clock is swapped for one moved by
 * hand.
 */
#include "platform/mfc/afxdebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/platformlog.h"
#include "platform/mfc/manualclock.h"
#include "platform/mfc/object.h"
#include "tests/support/logcapture.h"

namespace {

struct Report {
  std::string file;
  int line;
};

class AssertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holds this fixture's address, so TearDown has to drop the hook before reports is destroyed.
    AfxSetAssertHook([this](const char* file, int line) { reports.push_back({file, line}); });
  }
  void TearDown() override { AfxSetAssertHook(nullptr); }

  std::vector<Report> reports;
};

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(AssertTest, FailedAssertReportsFileAndLineAndGoesOn) {
  // Names the line just below, so nothing may come between the two.
  const int line = __LINE__ + 1;
  ASSERT(1 + 1 == 3);
  ASSERT(true);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(EndsWith(reports[0].file, "afxdebug_test.cpp")) << reports[0].file;
  EXPECT_EQ(reports[0].line, line);
}

TEST_F(AssertTest, VerifyEvaluatesItsExpressionOnce) {
  int calls = 0;
  VERIFY(++calls == 1);
  // calls becomes 2 here, which fails against 5 and makes the one report.
  VERIFY(++calls == 5);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(AssertTest, AssertValidReportsTheCallerOnANullObject) {
  struct Thing : CObject {};
  Thing thing;
  ASSERT_VALID(&thing);
  EXPECT_TRUE(reports.empty());
  const CObject* none = nullptr;
  const int line = __LINE__ + 1;
  ASSERT_VALID(none);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(EndsWith(reports[0].file, "afxdebug_test.cpp"));
  EXPECT_EQ(reports[0].line, line);
}

// Without a hook an assertion goes to the log, one line per place and second
// however often it fails: a room that sends thousands of wrong-sized messages
// makes no more.
TEST(AssertLogTest, RepeatsOfOnePlaceAreFoldedPerSecond) {
  LogCapture capture;
  std::vector<std::string>& lines = capture.Lines();
  ManualClock clock;
  SetPlatformLogClock([&clock] { return clock.NowMs(); });
  const int line = __LINE__ + 2;
  for (int second = 0; second < 3; ++second) {
    for (int i = 0; i < 5000; ++i) ASSERT(i < 0);
    clock.Advance(1000);
  }
  SetPlatformLogClock(nullptr);
  capture.Stop();
  // Seconds 0 and 1 each give a first line and a count of the other 4999; second 2 gives its first
  // line, and no count by the time capture stops: 2 + 2 + 1.
  ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
  EXPECT_TRUE(EndsWith(lines[0], "afxdebug_test.cpp(" + std::to_string(line) + ")")) << lines[0];
  EXPECT_TRUE(EndsWith(lines[1], ": 4999 more like it left out")) << lines[1];
  EXPECT_EQ(lines[2], lines[0]);
}

TEST(AfxIsValidAddress, RefusesNullAndRangesPastTheEnd) {
  int value = 0;
  EXPECT_TRUE(AfxIsValidAddress(&value, sizeof(value)));
  EXPECT_FALSE(AfxIsValidAddress(nullptr, 1));
  // A range this long from a non-null address runs past the end of the address space.
  EXPECT_FALSE(AfxIsValidAddress(&value, SIZE_MAX));
}

}  // namespace

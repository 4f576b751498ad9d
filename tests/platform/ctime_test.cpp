/*
 * Checks that a local date and time put into a CTime comes back field by field, also across a
 * month's end, and that GetCurrentTime follows a source that can be replaced.
 */
#include "platform/mfc/ctime.h"

#include <gtest/gtest.h>

namespace {

TEST(CTime, ReadsBackTheLocalDateAndTime) {
  const CTime t(2026, 2, 28, 23, 59, 58);
  EXPECT_EQ(t.GetYear(), 2026);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 28);
  EXPECT_EQ(t.GetHour(), 23);
  EXPECT_EQ(t.GetMinute(), 59);
  EXPECT_EQ(t.GetSecond(), 58);
  const CTime later(t.GetTime() + 2);  // past midnight into March
  EXPECT_EQ(later.GetMonth(), 3);
  EXPECT_EQ(later.GetDay(), 1);
  EXPECT_EQ(later.GetHour(), 0);
}

TEST(CTime, CurrentTimeComesFromTheSourceATestSets) {
  const CTime fixed(2026, 12, 18, 16, 59, 0);
  AfxSetCurrentTimeSource([&] { return fixed.GetTime(); });
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), fixed.GetTime());
  // The lambda refers to the local fixed, so it must go before the test returns.
  AfxSetCurrentTimeSource(nullptr);
  const time_t now = time(nullptr);
  EXPECT_LE(std::abs(static_cast<long>(CTime::GetCurrentTime().GetTime() - now)), 2);
}

}  // namespace

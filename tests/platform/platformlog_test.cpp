#include "platform/log/platformlog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/manualclock.h"
#include "tests/support/logcapture.h"

namespace {

// Text from outside as a log line quotes it: one line, readable on a UTF-8
// terminal, never longer than the bound.
TEST(LogTextTest, EscapesConvertsAndCuts) {
  struct Case {
    const char* name;
    std::string gbk;
    std::string logged;
  };
  const Case cases[] = {
      {"plain", "ready", "ready"},
      {"escape sequence", "\x1b[2Jgone", "\\x1b[2Jgone"},
      {"forged line", "hi\nroom link: refused", "hi\\nroom link: refused"},
      {"tab, return, delete", "a\tb\rc\x7f", "a\\tb\\rc\\x7f"},
      {"backslash", "a\\n", "a\\\\n"},
      {"GBK", "\xc4\xe3\xba\xc3", u8"你好"},
      {"lone lead byte at the end", "ok\xc4", "ok\\xc4"},
      {"lead byte before a control", "\xc4\n", "\\xc4\\n"},
      {"no GBK at all", "\xff\xff", "\\xff\\xff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LogText(c.gbk), c.logged) << c.name;
  }
  const std::string longText(1024, 'a');
  EXPECT_EQ(LogText(longText), std::string(kLogTextMax, 'a') + "... (1024 bytes)");
  // A cut never splits a character or an escape.
  EXPECT_EQ(LogText("ab\xc4\xe3", 4), "ab... (4 bytes)");
  EXPECT_EQ(LogText("ab\n", 3), "ab... (3 bytes)");
}

// A kind repeated within a second is written once; the next line after the
// second says how many were left out.
TEST(PlatformLogFoldedTest, RepeatsOfAKindAreCountedPerSecond) {
  LogCapture capture;
  std::vector<std::string>& lines = capture.Lines();
  ManualClock clock;
  clock.SetNowMs(5000);
  SetPlatformLogClock([&clock] { return clock.NowMs(); });
  for (int i = 0; i < 10000; ++i) PlatformLogFolded("bad size", "bad size " + std::to_string(i));
  PlatformLogFolded("other", "other");
  clock.Advance(999);
  PlatformLogFolded("bad size", "bad size late");
  clock.Advance(1);
  PlatformLogFolded("bad size", "bad size next second");
  PlatformLogFolded("bad size", "bad size again");
  clock.Advance(1000);
  PlatformLogFolded("bad size", "bad size after");
  EXPECT_EQ(lines,
            (std::vector<std::string>{"bad size 0", "other", "bad size: 10000 more like it left out",
                                      "bad size next second", "bad size: 1 more like it left out", "bad size after"}));
  SetPlatformLogClock(nullptr);
}

// A test that fails while it captures leaves no hook behind pointing at its
// lines: the next line goes to standard error.
void FailWhileCapturing() {
  LogCapture capture;
  ASSERT_TRUE(false) << "the test's own failure";
}

TEST(LogCaptureTest, AFailedTestLetsTheHookGo) {
  EXPECT_FATAL_FAILURE(FailWhileCapturing(), "the test's own failure");
  testing::internal::CaptureStderr();
  PlatformLog("after the capture");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the capture\n");
}

TEST(LogCaptureTest, StopHandsLaterLinesBack) {
  LogCapture capture;
  PlatformLog("kept");
  capture.Stop();
  testing::internal::CaptureStderr();
  PlatformLog("not kept");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "not kept\n");
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"kept"});
}

}  // namespace

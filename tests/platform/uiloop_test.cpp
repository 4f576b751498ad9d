/*
 * Pins down the order and timing of the UI loop's posted messages and timers. Recording windows
 * note each delivery with the time of a manual clock, so the tests can compare exact milliseconds.
 * The loop is one shared object: SetUp hands it the test's clock and TearDown resets it. RunOnce
 * makes a single turn at the clock's present time, while RunUntil also takes the clock forward to
 * the time given.
 */
#include "platform/mfc/uiloop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/cwnd.h"
#include "tests/support/assertcapture.h"

namespace {

// Records every message with the test clock's time; a test may add work to a
// message id.
class CRecordingWnd : public CWnd {
 public:
  // lParam is not kept, so deliveries that differ only in it compare equal.
  struct Delivery {
    uint64_t at;
    UINT message;
    WPARAM wParam;
    bool operator==(const Delivery& o) const { return at == o.at && message == o.message && wParam == o.wParam; }
  };

  explicit CRecordingWnd(const ManualClock& clock) : m_clock(clock) {}

  std::vector<Delivery> deliveries;
  std::function<void(UINT message, WPARAM wParam)> onMessage;

 protected:
  // Takes the place of the base's procedure without calling it, so no message map has a part here.
  // The delivery is recorded before onMessage runs, so it is kept whatever that work posts or
  // kills.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
    deliveries.push_back({m_clock.NowMs(), message, wParam});
    if (onMessage) onMessage(message, wParam);
    return 0;
  }

 private:
  // A reference, so the clock must outlive the window.
  const ManualClock& m_clock;
};

std::ostream& operator<<(std::ostream& os, const CRecordingWnd::Delivery& d) {
  return os << "{at " << d.at << ", msg " << d.message << ", w " << d.wParam << "}";
}

class UiLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { loop.SetClock(&clock); }
  void TearDown() override { loop.Reset(); }

  // Gives the times at which one timer ticked, in order of delivery; the wParam of WM_TIMER
  // carries the timer's id.
  std::vector<uint64_t> TimerTicks(const CRecordingWnd& wnd, UINT_PTR id) {
    std::vector<uint64_t> at;
    for (const auto& d : wnd.deliveries) {
      if (d.message == WM_TIMER && d.wParam == id) at.push_back(d.at);
    }
    return at;
  }

  UiLoop& loop = UiLoop::Main();
  ManualClock clock;
};

const UINT kMsgA = WM_USER + 1;
const UINT kMsgB = WM_USER + 2;

TEST_F(UiLoopTest, PostedMessagesArriveInOrderOnTheNextTurn) {
  CRecordingWnd first(clock), second(clock);
  first.PostMessage(kMsgA, 1);
  second.PostMessage(kMsgB, 2);
  first.PostMessage(kMsgB, 3);
  EXPECT_TRUE(first.deliveries.empty());  // nothing before the loop turns

  // A message posted while handling waits for the turn after.
  first.onMessage = [&](UINT message, WPARAM wParam) {
    // Only wParam 1 posts again; the new message carries 4, so the chain ends there.
    if (wParam == 1) first.PostMessage(message, 4);
  };
  EXPECT_EQ(loop.RunOnce(), 3);
  using D = CRecordingWnd::Delivery;
  EXPECT_EQ(first.deliveries, (std::vector<D>{{0, kMsgA, 1}, {0, kMsgB, 3}}));
  EXPECT_EQ(second.deliveries, (std::vector<D>{{0, kMsgB, 2}}));
  EXPECT_TRUE(loop.HasPosted());
  EXPECT_EQ(loop.RunOnce(), 1);
  EXPECT_EQ(first.deliveries.back(), (D{0, kMsgA, 4}));
  EXPECT_EQ(loop.RunOnce(), 0);
}

TEST_F(UiLoopTest, MessagesOfAWindowThatIsGoneAreDropped) {
  CRecordingWnd survivor(clock);
  {
    CRecordingWnd gone(clock);
    gone.PostMessage(kMsgA);
    gone.SetTimer(1, 10, nullptr);
    survivor.PostMessage(kMsgB);
  }
  // The run goes well past 10 ms, when the timer of the destroyed window would have ticked.
  loop.RunUntil(clock, 100);
  ASSERT_EQ(survivor.deliveries.size(), 1u);
  EXPECT_EQ(survivor.deliveries[0].message, kMsgB);
  // -1 means that nothing is pending: the timer went with its window.
  EXPECT_EQ(loop.MsUntilNextEvent(), -1);
}

TEST_F(UiLoopTest, ATimerFiresAtItsIntervalUntilKilled) {
  CRecordingWnd wnd(clock);
  ASSERT_EQ(wnd.SetTimer(202, 100, nullptr), 202u);
  loop.RunUntil(clock, 99);
  EXPECT_TRUE(TimerTicks(wnd, 202).empty());
  // At 99 the tick due at 100 is 1 ms away.
  EXPECT_EQ(loop.MsUntilNextEvent(), 1);
  loop.RunUntil(clock, 350);
  EXPECT_EQ(TimerTicks(wnd, 202), (std::vector<uint64_t>{100, 200, 300}));
  EXPECT_TRUE(wnd.KillTimer(202));
  EXPECT_FALSE(wnd.KillTimer(202));
  loop.RunUntil(clock, 1000);
  EXPECT_EQ(TimerTicks(wnd, 202).size(), 3u);
}

TEST_F(UiLoopTest, SettingARunningTimerAgainRestartsIt) {
  CRecordingWnd wnd(clock);
  wnd.SetTimer(5, 100, nullptr);
  loop.RunUntil(clock, 50);
  // Setting it again at 50 moves the first tick from 100 to 150. The next comes at 250, and the
  // one at 350 lies past the run's end.
  wnd.SetTimer(5, 100, nullptr);
  loop.RunUntil(clock, 260);
  EXPECT_EQ(TimerTicks(wnd, 5), (std::vector<uint64_t>{150, 250}));
}

TEST_F(UiLoopTest, TimersThatKillThemselvesOrEachOtherStopAtOnce) {
  CRecordingWnd wnd(clock);
  // 205 stops itself on its first tick (a one-shot, like the dice timer);
  // 203 kills 204, which falls due in the same turn.
  wnd.onMessage = [&](UINT message, WPARAM id) {
    if (message != WM_TIMER) return;
    if (id == 205) wnd.KillTimer(205);
    if (id == 203) wnd.KillTimer(204);
  };
  wnd.SetTimer(205, 1000, nullptr);
  // 203 is set before 204 and ticks first when both fall due at 2000, so its kill comes in time to
  // stop 204's only chance to tick.
  wnd.SetTimer(203, 2000, nullptr);
  wnd.SetTimer(204, 2000, nullptr);
  loop.RunUntil(clock, 10000);
  EXPECT_EQ(TimerTicks(wnd, 205), (std::vector<uint64_t>{1000}));
  EXPECT_EQ(TimerTicks(wnd, 204), (std::vector<uint64_t>{}));
  // Ticks at 2000, 4000, 6000, 8000 and 10000: one due exactly at the end of the run still counts.
  EXPECT_EQ(TimerTicks(wnd, 203).size(), 5u);
}

TEST_F(UiLoopTest, ALateTurnFiresOnceAndDoesNotCatchUp) {
  CRecordingWnd wnd(clock);
  wnd.SetTimer(204, 1, nullptr);  // the slide-in timer's 1 ms
  clock.Advance(16);              // one frame later
  loop.RunOnce();
  // Sixteen intervals of 1 ms have passed, yet the turn gives one tick, stamped with the time of
  // the turn.
  EXPECT_EQ(TimerTicks(wnd, 204), (std::vector<uint64_t>{16}));
  clock.Advance(16);
  loop.RunOnce();
  EXPECT_EQ(TimerTicks(wnd, 204), (std::vector<uint64_t>{16, 32}));
}

TEST_F(UiLoopTest, PostedMessagesComeBeforeTheTimersOfATurn) {
  CRecordingWnd wnd(clock);
  wnd.SetTimer(1, 10, nullptr);
  // The timer is already due when the message is posted, so the message comes first by rule and
  // not by age.
  clock.Advance(10);
  wnd.PostMessage(kMsgA);
  loop.RunOnce();
  ASSERT_EQ(wnd.deliveries.size(), 2u);
  EXPECT_EQ(wnd.deliveries[0].message, kMsgA);
  EXPECT_EQ(wnd.deliveries[1].message, static_cast<UINT>(WM_TIMER));
}

TEST_F(UiLoopTest, ATimerCallbackIsRefused) {
  AssertCapture asserts;
  CRecordingWnd wnd(clock);
  EXPECT_EQ(wnd.SetTimer(9, 10, [](HWND, UINT, UINT_PTR, DWORD) {}), 0u);
  EXPECT_EQ(asserts.CountAssertsFrom("cwnd.cpp"), 1);
  EXPECT_FALSE(loop.HasTimer(&wnd, 9));
}

TEST_F(UiLoopTest, PumpUntilIdleStopsAHandlerThatPostsForever) {
  CRecordingWnd wnd(clock);
  wnd.onMessage = [&](UINT message, WPARAM) { wnd.PostMessage(message); };
  wnd.PostMessage(kMsgA);
  // Each delivery posts the next, so the queue never runs dry. The limit of 50 ends the pump, with
  // one more message still waiting.
  EXPECT_EQ(loop.PumpUntilIdle(50), 50);
  EXPECT_TRUE(loop.HasPosted());
}

}  // namespace

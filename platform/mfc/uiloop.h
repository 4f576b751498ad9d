// The UI thread's loop: the queue of posted window messages and the window
// timers, on one clock. The frame loop of the game-frame layer calls RunOnce
// between frames; tests drive it by hand on a ManualClock.
//
// A turn delivers, in order, every message posted before the turn began (a
// message posted during the turn waits for the next one), then each timer
// that is due, once, in the order of their due times. A due timer next falls
// due one interval after the turn that fired it; ticks missed by a late turn
// are not made up. Everything runs on the calling (UI) thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/mfc/clock.h"
#include "platform/mfc/manualclock.h"
#include "platform/mfc/steadyclock.h"
#include "platform/win/wintypes.h"

class CWnd;

class UiLoop {
 public:
  // The program's one loop.
  static UiLoop& Main();

  UiLoop(const UiLoop&) = delete;
  UiLoop& operator=(const UiLoop&) = delete;

  // The clock the loop reads; null goes back to the real clock. The loop does
  // not own it.
  void SetClock(Clock* clock);
  uint64_t NowMs() const { return m_pClock->NowMs(); }
  const Clock& GetClock() const { return *m_pClock; }

  void Post(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Starts the window's timer id, or restarts it when it runs already.
  void SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse);
  // False when the window has no such timer.
  bool KillTimer(CWnd* pWnd, UINT_PTR nIDEvent);
  bool HasTimer(const CWnd* pWnd, UINT_PTR nIDEvent) const;
  // Drops the window's posted messages and timers (it is going away).
  void Forget(const CWnd* pWnd);

  // One turn; returns the number of messages and timer ticks delivered.
  int RunOnce();
  // Turns until no posted message is left, at most maxTurns (a handler that
  // posts on every turn would never end); returns what was delivered.
  int PumpUntilIdle(int maxTurns = 1000);
  // A timeline on the manual clock the loop reads: the clock moves to each
  // due time up to targetMs in turn, with a turn at each, and finally to
  // targetMs, with a last turn.
  void RunUntil(ManualClock& clock, uint64_t targetMs);

  bool HasPosted() const { return !m_posted.empty(); }
  // Milliseconds until there is something to deliver: 0 when a message waits
  // or a timer is overdue, -1 when nothing waits and no timer runs.
  int64_t MsUntilNextEvent() const;

  // Told of every timer tick just before it is delivered; null for none.
  void SetTimerHook(std::function<void(const CWnd* pWnd, UINT_PTR nIDEvent)> hook) { m_timerHook = std::move(hook); }

  // Set when the main window is destroyed: the program should end.
  void RequestQuit() { m_bQuit = true; }
  bool IsQuitRequested() const { return m_bQuit; }

  // Back to a fresh loop: no messages, no timers, no quit, the real clock,
  // no timer hook.
  void Reset();

 private:
  struct Posted {
    uint64_t seq;
    CWnd* pWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  struct Timer {
    CWnd* pWnd;
    UINT_PTR nIDEvent;
    UINT nElapse;
    uint64_t due;
    uint64_t seq;  // order of setting, among timers due at the same time
  };

  UiLoop() = default;
  Timer* FindTimer(const CWnd* pWnd, UINT_PTR nIDEvent);

  SteadyClock m_steady;
  Clock* m_pClock = &m_steady;
  std::deque<Posted> m_posted;
  std::vector<Timer> m_timers;
  uint64_t m_nextSeq = 1;
  bool m_bQuit = false;
  std::function<void(const CWnd*, UINT_PTR)> m_timerHook;
};

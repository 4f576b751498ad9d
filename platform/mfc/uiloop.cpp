/*
 * Delivers posted messages and timer ticks to windows through SendMessage, on the stack of whoever
 * calls RunOnce. Posts and timer settings draw numbers from one counter, m_nextSeq, which bounds a
 * turn and tells a restarted timer from its earlier setting. Windows are held as raw pointers, so
 * Forget has to run before one is freed.
 */
#include "platform/mfc/uiloop.h"

#include <algorithm>

#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwnd.h"

UiLoop& UiLoop::Main() {
  // Never destroyed: windows that outlive the statics (or are statics
  // themselves) still leave it cleanly.
  static UiLoop* const loop = new UiLoop();
  return *loop;
}

void UiLoop::SetClock(Clock* clock) { m_pClock = clock ? clock : &m_steady; }

void UiLoop::Post(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  m_posted.push_back(Posted{m_nextSeq++, pWnd, message, wParam, lParam});
}

UiLoop::Timer* UiLoop::FindTimer(const CWnd* pWnd, UINT_PTR nIDEvent) {
  for (Timer& timer : m_timers) {
    if (timer.pWnd == pWnd && timer.nIDEvent == nIDEvent) return &timer;
  }
  return nullptr;
}

void UiLoop::SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse) {
  const uint64_t due = NowMs() + nElapse;
  if (Timer* timer = FindTimer(pWnd, nIDEvent)) {
    timer->nElapse = nElapse;
    timer->due = due;
    // The new number makes RunOnce drop a tick it has already collected for the earlier setting.
    timer->seq = m_nextSeq++;
    return;
  }
  m_timers.push_back(Timer{pWnd, nIDEvent, nElapse, due, m_nextSeq++});
}

bool UiLoop::KillTimer(CWnd* pWnd, UINT_PTR nIDEvent) {
  const auto it = std::find_if(m_timers.begin(), m_timers.end(),
                               [&](const Timer& timer) { return timer.pWnd == pWnd && timer.nIDEvent == nIDEvent; });
  if (it == m_timers.end()) return false;
  m_timers.erase(it);
  return true;
}

bool UiLoop::HasTimer(const CWnd* pWnd, UINT_PTR nIDEvent) const {
  return std::any_of(m_timers.begin(), m_timers.end(),
                     [&](const Timer& timer) { return timer.pWnd == pWnd && timer.nIDEvent == nIDEvent; });
}

void UiLoop::Forget(const CWnd* pWnd) {
  m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(), [&](const Posted& p) { return p.pWnd == pWnd; }),
                 m_posted.end());
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.pWnd == pWnd; }),
                 m_timers.end());
}

int UiLoop::RunOnce() {
  int delivered = 0;

  // Messages that were waiting when the turn began. Handlers may post more
  // (they wait) or destroy windows (their messages leave the queue).
  const uint64_t lastSeq = m_nextSeq - 1;
  // With m_nextSeq at 8 on entry, lastSeq is 7; a message posted by a handler gets 8 or more and
  // stays queued.
  while (!m_posted.empty() && m_posted.front().seq <= lastSeq) {
    // Copied and popped before the call, because the handler may change the deque.
    const Posted message = m_posted.front();
    m_posted.pop_front();
    message.pWnd->SendMessage(message.message, message.wParam, message.lParam);
    ++delivered;
  }

  // Timers due now, earliest first. A handler may kill or restart any timer,
  // so each is looked up again before it fires.
  const uint64_t now = NowMs();
  // Holds copies, since a handler that sets or kills timers can invalidate references into
  // m_timers.
  std::vector<Timer> due;
  for (const Timer& timer : m_timers) {
    if (timer.due <= now) due.push_back(timer);
  }
  std::sort(due.begin(), due.end(),
            [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (const Timer& snapshot : due) {
    Timer* timer = FindTimer(snapshot.pWnd, snapshot.nIDEvent);
    if (timer == nullptr || timer->seq != snapshot.seq) continue;  // killed or restarted meanwhile
    // Rescheduled before the handler runs, as the pointer may dangle afterwards. A 100 ms timer
    // due at 1000 but served at 1250 is next due at 1350. The minimum of 1 keeps a zero interval
    // from holding RunUntil at one instant for ever.
    timer->due = now + std::max<UINT>(timer->nElapse, 1);
    CWnd* pWnd = timer->pWnd;
    if (m_timerHook) m_timerHook(pWnd, snapshot.nIDEvent);
    pWnd->SendMessage(WM_TIMER, snapshot.nIDEvent, 0);
    ++delivered;
  }
  return delivered;
}

int UiLoop::PumpUntilIdle(int maxTurns) {
  int delivered = 0;
  for (int turn = 0; turn < maxTurns && HasPosted(); ++turn) delivered += RunOnce();
  return delivered;
}

void UiLoop::RunUntil(ManualClock& clock, uint64_t targetMs) {
  ASSERT(&clock == m_pClock);
  for (;;) {
    uint64_t next = targetMs;
    // An overdue timer counts as due now, so it does not pull the clock back. From 0, with a 40 ms
    // timer and a target of 100, the turns come at 40, 80 and 100.
    for (const Timer& timer : m_timers) next = std::min(next, std::max(timer.due, clock.NowMs()));
    clock.SetNowMs(next);
    RunOnce();
    if (next >= targetMs) break;
  }
}

int64_t UiLoop::MsUntilNextEvent() const {
  if (!m_posted.empty()) return 0;
  if (m_timers.empty()) return -1;
  const uint64_t now = NowMs();
  uint64_t first = UINT64_MAX;
  for (const Timer& timer : m_timers) first = std::min(first, timer.due);
  // Compared first, because the unsigned difference would wrap for an overdue timer.
  return first <= now ? 0 : static_cast<int64_t>(first - now);
}

void UiLoop::Reset() {
  m_timerHook = nullptr;
  m_posted.clear();
  m_timers.clear();
  m_bQuit = false;
  m_pClock = &m_steady;
}

/*
 * Dispatches messages through the maps and hands posting, timers and quitting to the main UiLoop.
 * SendMessage runs the handler before it returns, whereas PostMessage only queues. WindowProc
 * tries the maps first and falls back to DefWindowProc.
 */
#include "platform/mfc/cwnd.h"

#include "platform/mfc/afxdebug.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/uiloop.h"

CWnd::~CWnd() {
  UiLoop::Main().Forget(this);
  if (CWinApp* app = AfxGetApp()) {
    // Otherwise AfxGetMainWnd would go on returning a destroyed window.
    if (app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  }
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  // The root map has only the end marker and no base, which is where the search in OnWndMsg stops.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  UiLoop::Main().Post(this, message, wParam, lParam);
  return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  ASSERT(lpfnTimer == nullptr);
  // ASSERT only reports and execution goes on, so the refusal needs its own test.
  if (lpfnTimer != nullptr) return 0;
  UiLoop::Main().SetTimer(this, nIDEvent, nElapse);
  return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return UiLoop::Main().KillTimer(this, nIDEvent) ? TRUE : FALSE; }

BOOL CWnd::ShowWindow(int nCmdShow) {
  const BOOL wasVisible = m_bVisible ? TRUE : FALSE;
  m_bVisible = nCmdShow != SW_HIDE;
  return wasVisible;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  HICON& slot = bBigIcon ? m_hIconBig : m_hIconSmall;
  const HICON previous = slot;
  slot = hIcon;
  return previous;
}

BOOL CWnd::DestroyWindow() {
  UiLoop::Main().Forget(this);
  m_bVisible = false;
  // AfxGetMainWnd is null without an application object, so then no quit is requested.
  if (AfxGetMainWnd() == this) UiLoop::Main().RequestQuit();
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// Walks from the most derived map to the root, and the first matching entry wins. A list ends at a
// null pfn, not at message number 0. *pResult is written only on a match.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
      if (entry->nMessage == message) {
        *pResult = entry->pfn(this, wParam, lParam);
        return TRUE;
      }
    }
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (message == WM_CLOSE) DestroyWindow();
  return 0;
}

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) {}

// Does the same as the default WM_CLOSE handling, for classes that list ON_WM_CLOSE without their
// own OnClose.
void CWnd::OnClose() { DestroyWindow(); }

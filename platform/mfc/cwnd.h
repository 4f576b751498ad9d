// A window of the class library: message dispatch through the message maps,
// sent and posted messages, window timers, visibility and icons. The window
// itself on screen is the window layer's; this class keeps what the game
// code asks of it and routes its messages on the UI loop (uiloop.h).
#pragma once

#include "platform/mfc/msgmap.h"
#include "platform/mfc/object.h"
#include "platform/win/wintypes.h"

class CWnd : public CObject {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  // Its posted messages and timers go with it.
  ~CWnd() override;

  // Handles the message now, through the message maps, and returns the
  // handler's result.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message for the next turn of the UI loop.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Starts (or restarts) timer nIDEvent: every nElapse milliseconds a WM_TIMER
  // with the id reaches the window until KillTimer. Only the message form is
  // supported: lpfnTimer must be null (else 0, nothing started). Returns the
  // id.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // SW_HIDE hides, any other command shows; returns whether it was visible.
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const { return m_bVisible; }

  // Sets the big (TRUE) or small icon; returns the previous one.
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const { return bBigIcon ? m_hIconBig : m_hIconSmall; }

  // Ends the window: its timers stop and its posted messages are dropped;
  // when it is the application's main window the UI loop is asked to quit.
  virtual BOOL DestroyWindow();

  virtual const AFX_MSGMAP* GetMessageMap() const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();

  // The message maps, then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Finds the message in the maps, most derived first; FALSE when none has it.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Default handling: WM_CLOSE destroys the window; everything else 0.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // The default handlers behind ON_WM_TIMER and ON_WM_CLOSE.
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnClose();

 private:
  bool m_bVisible = false;
  HICON m_hIconBig = nullptr;
  HICON m_hIconSmall = nullptr;
};

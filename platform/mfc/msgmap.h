// Message maps: each window class lists the messages it handles; a message
// that a class does not list goes to its base class's map, and one that no
// map lists gets the window's default handling (CWnd::DefWindowProc).
//
//   class CMyDlg : public CDialog {
//     afx_msg void OnTimer(UINT_PTR nIDEvent);
//     afx_msg LRESULT OnStart(WPARAM wParam, LPARAM lParam);
//     DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//     ON_WM_TIMER()
//     ON_MESSAGE(IDM_START, OnStart)
//   END_MESSAGE_MAP()
//
// Handlers are named bare, as above; each entry is a small function that
// calls the handler on the window.
#pragma once

#include "platform/win/wintypes.h"

class CWnd;

#define afx_msg

typedef LRESULT (*AFX_PMSG)(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // 0 ends the list
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                         \
      {0, nullptr}};                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
  }
// clang-format on

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                  \
  {(message), [](CWnd* pWnd, WPARAM wParam, LPARAM lParam) -> LRESULT { \
     return static_cast<ThisClass*>(pWnd)->memberFxn(wParam, lParam);   \
   }},

// void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER()                                                       \
  {WM_TIMER, [](CWnd* pWnd, WPARAM wParam, LPARAM) -> LRESULT {             \
     static_cast<ThisClass*>(pWnd)->OnTimer(static_cast<UINT_PTR>(wParam)); \
     return 0;                                                              \
   }},

// void OnClose()
#define ON_WM_CLOSE()                                    \
  {WM_CLOSE, [](CWnd* pWnd, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(pWnd)->OnClose();           \
     return 0;                                           \
   }},

// The application object: one per program, reachable through AfxGetApp. It
// keeps the main window; the game-frame layer runs the program around it.
#pragma once

#include "platform/mfc/cwnd.h"
#include "platform/mfc/object.h"
#include "platform/win/wintypes.h"

class CWinApp : public CObject {
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  ~CWinApp() override;

  // Start-up of the program; FALSE ends it.
  virtual BOOL InitInstance();
  // End of the program; the result is its exit code.
  virtual int ExitInstance();

  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

  LPCTSTR m_pszAppName;
  CWnd* m_pMainWnd = nullptr;
};

// The application object, or null before it is built and after it is gone.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
// The program's own module, for loading its resources.
HINSTANCE AfxGetInstanceHandle();

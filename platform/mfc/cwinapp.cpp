/*
 * Registers the application object in one static pointer as it is built, and answers the global
 * lookups from it.
 */
#include "platform/mfc/cwinapp.h"

#include "platform/mfc/afxdebug.h"
#include "platform/win/winwindow.h"

namespace {
CWinApp*& TheApp() {
  static CWinApp* app = nullptr;
  return app;
}
}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {
  ASSERT(TheApp() == nullptr);  // one application object per program
  TheApp() = this;
}

CWinApp::~CWinApp() {
  // Only the registered object clears the pointer, so destroying another one leaves the lookup
  // working.
  if (TheApp() == this) TheApp() = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return TheApp(); }

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleA(nullptr); }

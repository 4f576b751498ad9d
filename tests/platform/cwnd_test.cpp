/*
 * Checks how messages, closing and visibility work for dialogs built on CWnd. Two dialog classes,
 * one derived from the other, add a line to one log in their handlers, so the log and the result
 * together show which map entry was chosen. A sent message has run its handler on return, while a
 * posted one waits for a turn of UiLoop::Main(). That loop is shared by the tests, so the fixture
 * resets it after each one.
 */
#include "platform/mfc/cwnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/cdialog.h"
#include "platform/mfc/cwinapp.h"
#include "platform/mfc/uiloop.h"

namespace {

const UINT kBaseOnly = WM_USER + 1;
const UINT kBoth = WM_USER + 2;
const UINT kDerivedOnly = WM_USER + 3;

class CBaseDlg : public CDialog {
 public:
  std::vector<std::string> log;

 protected:
  afx_msg LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
    log.push_back("base-only");
    return 10 + static_cast<LRESULT>(wParam);
  }
  afx_msg LRESULT OnBoth(WPARAM, LPARAM) {
    log.push_back("base-both");
    return 1;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) { log.push_back("base-timer " + std::to_string(nIDEvent)); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseDlg, CDialog)
ON_MESSAGE(kBaseOnly, OnBaseOnly)
ON_MESSAGE(kBoth, OnBoth)
ON_WM_TIMER()
END_MESSAGE_MAP()

// Like the game dialog: its own map over the base's, its timer handler
// passing every id on to the base.
class CDerivedDlg : public CBaseDlg {
 protected:
  afx_msg LRESULT OnBoth(WPARAM, LPARAM) {
    log.push_back("derived-both");
    return 2;
  }
  afx_msg LRESULT OnDerivedOnly(WPARAM wParam, LPARAM lParam) {
    log.push_back("derived-only");
    // Both parameters enter the product, so 6 and 7 give 42 only if neither was lost or changed on
    // the way.
    return static_cast<LRESULT>(wParam) * lParam;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    log.push_back("derived-timer " + std::to_string(nIDEvent));
    // The base's timer line appears only through this call: dispatch runs one handler, the most
    // derived.
    CBaseDlg::OnTimer(nIDEvent);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedDlg, CBaseDlg)
ON_WM_TIMER()
ON_MESSAGE(kBoth, OnBoth)
ON_MESSAGE(kDerivedOnly, OnDerivedOnly)
END_MESSAGE_MAP()

class CWndTest : public ::testing::Test {
 protected:
  void TearDown() override { UiLoop::Main().Reset(); }
};

TEST_F(CWndTest, DispatchFindsTheMostDerivedHandlerThenTheBaseMap) {
  CDerivedDlg dlg;
  CWnd* wnd = &dlg;  // dispatch goes by the object's own map
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {kDerivedOnly, 6, 7, 42, {"derived-only"}},
      {kBoth, 0, 0, 2, {"derived-both"}},    // the derived entry hides the base's
      {kBaseOnly, 5, 0, 15, {"base-only"}},  // not in the derived map: the base's
      {WM_USER + 99, 1, 1, 0, {}},           // in no map: default handling
      {WM_TIMER, 204, 0, 0, {"derived-timer 204", "base-timer 204"}},
  };
  for (const Case& c : cases) {
    // Each case compares the whole log, so the lines of the case before must go.
    dlg.log.clear();
    EXPECT_EQ(wnd->SendMessage(c.message, c.wParam, c.lParam), c.result) << c.message;
    EXPECT_EQ(dlg.log, c.log) << c.message;
  }

  CBaseDlg base;
  EXPECT_EQ(base.SendMessage(kBoth), 1);
  // A plain base object knows nothing of the derived map, so the result is the default 0 and not
  // 42.
  EXPECT_EQ(base.SendMessage(kDerivedOnly, 6, 7), 0);
  EXPECT_TRUE(base.log == std::vector<std::string>{"base-both"});
}

TEST_F(CWndTest, SendMessageHasRunTheHandlerWhenItReturns) {
  CDerivedDlg dlg;
  const LRESULT result = dlg.SendMessage(kDerivedOnly, 3, 4);
  ASSERT_EQ(dlg.log.size(), 1u);  // no loop turn needed
  EXPECT_EQ(result, 12);
  EXPECT_FALSE(UiLoop::Main().HasPosted());
}

TEST_F(CWndTest, CloseOfTheMainWindowEndsTheProgram) {
  CWinApp app;
  CDerivedDlg dlg;
  app.m_pMainWnd = &dlg;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxGetMainWnd(), &dlg);
  dlg.SetTimer(205, 1000, nullptr);
  EXPECT_FALSE(UiLoop::Main().IsQuitRequested());

  // Posting only queues the close; the quit request is there once RunOnce has delivered it. Timer
  // 205 is gone by then too, though nothing here killed it.
  dlg.PostMessage(WM_CLOSE);
  UiLoop::Main().RunOnce();
  EXPECT_TRUE(UiLoop::Main().IsQuitRequested());
  EXPECT_FALSE(UiLoop::Main().HasTimer(&dlg, 205));

  CDerivedDlg other;  // not the main window: closing it ends nothing
  // Clears the quit request left by closing dlg, which the last check would otherwise see.
  UiLoop::Main().Reset();
  other.SendMessage(WM_CLOSE);
  EXPECT_FALSE(UiLoop::Main().IsQuitRequested());
}

TEST_F(CWndTest, MainWindowGoneLeavesNoDanglingPointer) {
  CWinApp app;
  {
    CDerivedDlg dlg;
    app.m_pMainWnd = &dlg;
  }
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(CWndTest, ShowWindowKeepsTheVisibility) {
  CDerivedDlg dlg;
  // The result is the visibility before the call: false for a new dialog, then true when a shown
  // one is hidden.
  EXPECT_FALSE(dlg.ShowWindow(SW_SHOWNORMAL));
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_TRUE(dlg.ShowWindow(SW_HIDE));
  EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace

/*
 * Drives a frame around a recording dialog and checks what the view sends and draws. StartFrame
 * installs the tile images and has the app build the dialog through the test's own factory; after
 * that the input helpers run frames, messages land in m_Sent through the message map, and
 * ExpectGolden compares a screenshot with a stored picture. The app, its loop and the dialog are
 * shared by all the helpers, so StartFrame comes first.
 */
#include "tests/view/viewtestframe.h"

#include <cstdlib>
#include <ostream>

#include "platform/mfc/cwinapp.h"
#include "platform/mfc/uiloop.h"
#include "protocol/windowmessages.h"
#include "tests/support/frameinput.h"
#include "tests/support/golden.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"
#include "view/controlwnd.h"
#include "widgets/gameimageres.h"

bool operator==(const SentMessage& a, const SentMessage& b) {
  return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// Switches the stream back to decimal, or numbers printed after the message would come out in hex.
void PrintTo(const SentMessage& m, std::ostream* os) {
  *os << "{0x" << std::hex << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << std::dec << "}";
}

SentMessage Msg(UINT message, WPARAM wParam, LPARAM lParam) { return SentMessage{message, wParam, lParam}; }

// Each ON_MESSAGE entry stores the message and returns 0 without calling the base class. WM_CLOSE
// is among them, so a close request is noted and does not close the dialog.
BEGIN_MESSAGE_MAP(RecordingDlg, CGameFrameDlg)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnRecord<IDM_START>)
ON_MESSAGE(IDM_OUT_CARD, OnRecord<IDM_OUT_CARD>)
ON_MESSAGE(IDM_TRUSTEE, OnRecord<IDM_TRUSTEE>)
ON_MESSAGE(IDM_DIAOYU, OnRecord<IDM_DIAOYU>)
ON_MESSAGE(IDM_LISTEN_CARD, OnRecord<IDM_LISTEN_CARD>)
ON_MESSAGE(IDM_CARD_OPERATE, OnRecord<IDM_CARD_OPERATE>)
ON_MESSAGE(IDM_DICE_FINISH, OnRecord<IDM_DICE_FINISH>)
ON_MESSAGE(IDM_DEAL_FINISH, OnRecord<IDM_DEAL_FINISH>)
ON_MESSAGE(IDM_QUERY_TING, OnRecord<IDM_QUERY_TING>)
ON_MESSAGE(IDM_GUESS_BAOPAI, OnRecord<IDM_GUESS_BAOPAI>)
ON_MESSAGE(WM_CLOSE, OnRecord<WM_CLOSE>)
ON_MESSAGE(202, OnRecord<202>)
ON_MESSAGE(204, OnRecord<204>)
END_MESSAGE_MAP()

RecordingDlg::RecordingDlg() : CGameFrameDlg(&m_FrameView), m_FrameView(true, 24) { SetFrameDlgSizeType(0); }

// Several ticks may arrive in one frame, so the frame number is compared with that of the last
// step and the window moves once per frame. The stored number starts at -1, which lets a tick in
// frame 0 count. The timer stops when there is no window or SlideStep returns false; the base
// class sees the tick either way.
void RecordingDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kSlideControlTimer) {
    const long frame = static_cast<CGameFrameApp*>(AfxGetApp())->GetFrameLoop().FrameCount();
    if (m_pControlWnd == nullptr) {
      KillTimer(kSlideControlTimer);
    } else if (frame != m_nLastSlideFrame) {
      m_nLastSlideFrame = frame;
      if (!m_pControlWnd->SlideStep()) KillTimer(kSlideControlTimer);
    }
  }
  CGameFrameDlg::OnTimer(nIDEvent);
}

void ViewFrameTest::StartFrame(std::function<RecordingDlg*()> create, std::unique_ptr<RoomChannel> room) {
  SetAppGameImageRes(&AssetImageRes());
  // The factory is captured by value because the app keeps the lambda after this call returns.
  // m_dlg is filled when the app asks for its dialog.
  m_app.m_Create = [this, create]() -> CGameFrameDlg* {
    m_dlg = create();
    return m_dlg;
  };
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(m_app.StartGameFrame(options, std::move(room)));
}

void ViewFrameTest::TearDown() {
  m_app.EndGameFrame();
  // The images are withdrawn only once the frame has ended, so nothing is left to draw with them.
  SetAppGameImageRes(nullptr);
}

long ViewFrameTest::FrameCount() { return m_app.GetFrameLoop().FrameCount(); }

void ViewFrameTest::Frames(int count) {
  for (int i = 0; i < count; ++i) m_app.GetFrameLoop().RunFrame(true);
}

uint64_t ViewFrameTest::NowMs() { return UiLoop::Main().NowMs(); }

void ViewFrameTest::RunUntilMs(uint64_t ms) {
  // Also stops when RunFrame returns false, so the clock may still be short of the time asked for.
  while (NowMs() < ms && m_app.GetFrameLoop().RunFrame(false)) {
  }
}

void ViewFrameTest::PressAndRelease(int x, int y) { FrameMousePressRelease(m_app.GetFrameLoop(), x, y, true); }

void ViewFrameTest::Move(int x, int y) { FrameMouseMove(m_app.GetFrameLoop(), x, y, true); }

void ViewFrameTest::Click(int x, int y) { FrameMouseClick(m_app.GetFrameLoop(), x, y, true); }

void ViewFrameTest::ExpectGolden(const std::string& name, int x0, int y0, int w, int h, const char* docsCopy) {
  const std::string shot = ScratchDir() + "/" + name;
  // A failed screenshot ends the check here, before a picture that was not written is read.
  ASSERT_TRUE(m_run.Screenshot(shot));
  EXPECT_GOLDEN_CROP(ReadPicture(shot), (GoldenCrop{x0, y0, w, h}), std::string(VARN_VIEW_GOLDEN_DIR) + "/" + name,
                     docsCopy != nullptr ? std::string(docsCopy) : std::string());
}

// The table view on frames that are not drawn. A window draws every frame; a
// headless run draws only the frames it looks at. Whatever drawing changes
// besides pixels (where buttons stand and whether they show, animations,
// flags, timers, the match overlay's countdown and notices) must come out the
// same frame by frame, and so must the picture when a frame is drawn at last.
// Each case plays twice on the headless frame, every frame drawn and none but
// the last, and compares the two.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gameframe/varnhgeanimation.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/mfc/ctime.h"
#include "protocol/matchrecords.h"
#include "tests/support/scratch.h"
#include "tests/support/screen.h"
#include "tests/view/viewsession.h"

namespace {

class FramesNotDrawn : public ViewSession {
 protected:
  struct Run {
    std::vector<std::string> states;  // after each frame
    Pixels last;                      // the last frame, drawn
  };

  // Starts the session, runs `setup`, then `frames` frames with `step(i)`
  // before frame i, each drawn or not; the last one is drawn either way.
  Run Play(bool bDrawn, const std::function<void()>& setup, const std::function<void(int)>& step, int frames) {
    Run run;
    Start();
    if (HasFatalFailure()) return run;
    m_nStartMs = Loop().GetClock()->NowMs();
    setup();
    for (int i = 0; i < frames; ++i) {
      step(i);
      if (i + 1 < frames) {
        Loop().RunFrame(bDrawn);
      } else {
        const std::string shot = ScratchDir() + "/framesnotdrawn.png";
        EXPECT_TRUE(m_Run.Screenshot(shot));
        run.last = ReadPicture(shot);
      }
      run.states.push_back(State());
    }
    m_App.EndGameFrame();
    m_pPeer.reset();
    return run;
  }

  // Both runs, compared frame by frame; `seen` are lines that some state of
  // the runs holds (what the case is about).
  void ExpectSameRuns(const std::function<void()>& setup, const std::function<void(int)>& step, int frames,
                      const std::vector<std::string>& seen) {
    const Run drawn = Play(true, setup, step, frames);
    const Run undrawn = Play(false, setup, step, frames);
    ASSERT_EQ(drawn.states.size(), static_cast<size_t>(frames));
    ASSERT_EQ(undrawn.states.size(), static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      ASSERT_EQ(undrawn.states[static_cast<size_t>(i)], drawn.states[static_cast<size_t>(i)]) << "after frame " << i;
    }
    for (const std::string& line : seen) {
      bool found = false;
      for (const std::string& state : drawn.states) found = found || state.find(line + "\n") != std::string::npos;
      EXPECT_TRUE(found) << line << " in no state; the last:\n" << drawn.states.back();
    }
    ASSERT_EQ(drawn.last.width, 1280);
    EXPECT_TRUE(undrawn.last.argb == drawn.last.argb) << "the last frame differs";
  }

  // What drawing may change besides pixels, as one comparable text.
  std::string State() {
    std::ostringstream out;
    for (const VarnHgeButton* button : VarnHgeButton::GetAll()) {
      bool inFrame = false;
      bool shown = true;
      for (const gcn::Widget* w = button; w != nullptr; w = w->getParent()) {
        inFrame = inFrame || w == &Loop().GetRoot();
        shown = shown && w->isVisible();
      }
      if (!inFrame) continue;
      out << "button " << button->GetID() << (shown ? " shown" : " hidden") << (button->isEnabled() ? "" : " disabled")
          << " at " << button->getX() << "," << button->getY() << "\n";
    }
    CVarnGameClientView& v = View();
    for (const VarnHgeAnimation* a : {v.m_pAniCrazy, v.m_pAniGlow, v.m_pAniBaoPaiDice, v.m_pAniDice}) {
      out << "animation frame " << a->GetCurrentFrame() << " at " << a->getX() << "," << a->getY() << "\n";
    }
    out << "treasure row " << v.m_bBaoPaiBackRunning << " " << v.m_nBaoPaiBackCount << " rolled "
        << v.m_bBaoPaiDiceRolled << " die " << v.m_bShowBaoPaiDice << " dice " << v.m_bShowDice << " timers "
        << v.HasTimer(IDT_BAOPAI_DICE_SHOW) << v.HasTimer(IDT_BAOPAI_DICE_FINISH) << "\n";
    const CClientMatch& m = v.m_ClientMatch;
    out << "match state " << m.GetMatchState() << " countdown " << m.GetCountdown() << " waiting "
        << int(m.IsShowWaiting()) << "\n";
    for (const tagNotice& n : m.GetNoticeList())
      out << "notice " << int(n.cbState) << " " << n.nDelay << " " << n.fY << "\n";
    for (const SentMessage& s : Dlg().m_Messages) out << "message " << s.message << "\n";
    return out.str();
  }

  uint64_t m_nStartMs = 0;
};

// An offer of a triplet and a win slides in (the dialog's timer steps it once
// a frame): the two buttons and the give-up button move with it and show.
TEST_F(FramesNotDrawn, TheActionWindowsButtons) {
  ExpectSameRuns([this] { View().ShowOperateControl(0x27, ACT_PENG | ACT_CHI_HU, nullptr); },
                 [this](int) { View().m_ControlWnd.SlideStep(); }, 90,
                 {"button 181 shown at 641,25", "button 166 shown at 698,25", "button 172 shown at 755,25"});
}

// The own turn clock of 3 s after the deal: its animation plays on while it
// runs, and the score panel keeps its last second after it has stopped.
TEST_F(FramesNotDrawn, TheTurnClockAndTheScorePanelsSeconds) {
  ExpectSameRuns(
      [this] {
        View().m_bTableInPlay = true;
        View().m_bDealFinish = true;
        Dlg().SetGameTimer(Dlg().GetMeChairID(), 1, 3);
        View().m_ScoreControl.ShowScoreControl(true);
      },
      [](int) {}, 300, {"animation frame 10 at 616,329", "button 101 shown at 770,600"});
}

// The treasure tile's draw: the row grows, the die is rolled once it is long
// enough, the glow marks the drawn back, and the row ends with its message.
TEST_F(FramesNotDrawn, TheTreasureTileDraw) {
  ExpectSameRuns([this] { View().m_bBaoPaiBackRunning = true; }, [](int) {}, 300,
                 {"treasure row 1 12 rolled 1 die 1 dice 0 timers 01", "animation frame 0 at 395,349", "message 1426"});
}

// In a match room of the final, round one's notice rises through its strip,
// and the rank's six seconds end in the award letter with its close button.
TEST_F(FramesNotDrawn, TheMatchOverlaysCountdownAndNotice) {
  const time_t kStart = 1800000000;
  ExpectSameRuns(
      [&] {
        AfxSetCurrentTimeSource(
            [this] { return kStart + static_cast<time_t>((Loop().GetClock()->NowMs() - m_nStartMs) / 1000); });
        CClientMatch& m = View().m_ClientMatch;
        m.InitMatch(35, "test");
        // The countdown's second is shared by every overlay: both runs start on the same one.
        m.Update();
        CMD_GR_Match_Info info{};
        info.nRound = 1;
        info.nCounter2 = 1;
        info.nPhase = 2;
        ASSERT_TRUE(m.OnMatchMessage(SUB_GR_MATCH_INFO, &info, sizeof info));
        const int32_t rank = 3;
        ASSERT_TRUE(m.OnMatchMessage(SUB_GR_MATCH_RANK, &rank, sizeof rank));
      },
      [](int) {}, 480, {"notice 1 0 300", "match state 4 countdown 0 waiting 0", "button 103 shown at 704,549"});
  AfxSetCurrentTimeSource(nullptr);
}

}  // namespace

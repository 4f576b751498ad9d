// A whole tournament as the player meets it: the client program's own
// application and game dialog, seated by a scripted room in a match room of
// kind 35, the match messages handed to the dialog as the room sends them,
// frames drawn headless while the wall clock moves by hand, and the overlay's
// buttons clicked on the frame's top window. In any other room the same
// messages change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controller/gameclientdlg.h"
#include "platform/gameframe/gameframetopwindow.h"
#include "platform/gameframe/globalunits.h"
#include "platform/gameframe/varnhgebutton.h"
#include "platform/log/platformlog.h"
#include "platform/mfc/ctime.h"
#include "platform/scripted/scenario.h"
#include "platform/scripted/scriptedpeer.h"
#include "tests/match/matchfixture.h"
#include "tests/support/clientapp.h"
#include "tests/support/frameinput.h"

namespace {

// The seats of a match room: the local player at chair 1 (view chair 1).
std::string Seating(const std::string& attribute) {
  return "expect hello\n" + attribute +
         "\n"
         "me chair=1\n"
         "enter chair=0 id=1 name=\"Her\" status=2\n"
         "enter chair=1 id=2 name=\"Me\" status=2\n"
         "netinit\n"
         "timeout 60000\n"
         "expect closed\n";
}

// Scenario texts are UTF-8.
const char kMatchRoom[] = u8"attribute server-type=9 match-kind=35 cell=10 name=\"新春杯\"";

// Records the ids that the top window's clicks deliver, and hands them on to
// the table view as the frame does.
class CommandSpy : public VarnHgeWindow {
 public:
  explicit CommandSpy(VarnHgeWindow* pView) : m_pView(pView) {}
  void OnCommand(int nID) override {
    m_Ids.push_back(nID);
    m_pView->OnCommand(nID);
  }
  std::vector<int> m_Ids;

 private:
  VarnHgeWindow* m_pView;
};

class TournamentTest : public ::testing::Test, public AssertCapture {
 protected:
  void SetUp() override {
    AfxSetCurrentTimeSource([this] { return m_Now; });
    SetPlatformLogHook([](const std::string&) {});
  }
  void TearDown() override {
    CGlobalUnits::GetTopWindow()->SetCommandTarget(nullptr);
    m_App.EndGameFrame();
    if (m_pPeer != nullptr) m_pPeer->Wait(5000);
    AfxSetCurrentTimeSource(nullptr);
    SetPlatformLogHook(nullptr);
  }

  // Starts the client in the room and runs frames until the room has seated it.
  void Enter(const std::string& attribute) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(ParseScenario(Seating(attribute), scenario, error)) << error;
    m_pPeer = std::make_unique<ScriptedPeer>(scenario);
    GameFrameOptions options;
    options.headless = true;
    ASSERT_TRUE(m_App.StartGameFrame(options, m_pPeer->StartInProcess()));
    m_pDlg = dynamic_cast<CGameClientDlg*>(m_App.GetGameFrameDlg());
    ASSERT_NE(m_pDlg, nullptr);
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The room has sent the seating, net init last, and the client's end has
    // taken all of it; one more frame hands it on to the dialog.
    const RoomLink& link = m_pDlg->GetRoomLink();
    while (!m_pPeer->IsSettled(link.FramesSent(), link.FramesReceived(), 0)) {
      ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the room did not seat the client";
      m_App.GetFrameLoop().RunFrame(false);
      std::this_thread::yield();
    }
    m_App.GetFrameLoop().RunFrame(false);
    ASSERT_NE(m_pDlg->GetServerAttribute(), nullptr);
    m_Spy = std::make_unique<CommandSpy>(&m_pDlg->m_GameClientView);
    CGlobalUnits::GetTopWindow()->SetCommandTarget(m_Spy.get());
  }

  CClientMatch& Match() { return m_pDlg->m_GameClientView.m_ClientMatch; }
  bool Send(WORD wSubCmdID, const Bytes& record) {
    return m_pDlg->OnGameCommand(wSubCmdID, record.data(), record.size());
  }
  bool SendEmpty(WORD wSubCmdID) { return m_pDlg->OnGameCommand(wSubCmdID, nullptr, 0); }
  // A drawn frame.
  void Frame() { m_App.GetFrameLoop().RunFrame(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The wall clock moves on by whole seconds, with a drawn frame in each.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      ++m_Now;
      Frame();
    }
  }
  // A left click at (x, y): press in one frame, release in the next.
  void Click(int x, int y) { FrameMouseClick(m_App.GetFrameLoop(), x, y); }
  // The visible overlay button at (x, y) on the top window, or null.
  const VarnHgeButton* ButtonAt(int x, int y) {
    const VarnHgeButton* button = dynamic_cast<const VarnHgeButton*>(CGlobalUnits::GetTopWindow()->getWidgetAt(x, y));
    return button != nullptr && button->isVisible() ? button : nullptr;
  }

  time_t m_Now = 1800000000;
  ClientApp m_App;
  std::unique_ptr<ScriptedPeer> m_pPeer;
  CGameClientDlg* m_pDlg = nullptr;
  std::unique_ptr<CommandSpy> m_Spy;
};

TEST_F(TournamentTest, AFinalFromTheWaitingCountdownToTheAwardLetter) {
  Enter(kMatchRoom);
  // Switched on by the room's net init, with the room's name.
  ASSERT_TRUE(Match().IsMatchMode());
  EXPECT_EQ(Match().GetMatchName(), "新春杯");
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_WAITING);
  Frame();
  const int waitingFrom = Match().GetCountdown();
  // The waiting panel's last ten seconds, then it is gone for good.
  Seconds(waitingFrom - 10);
  EXPECT_EQ(Match().GetCountdown(), 10);
  EXPECT_TRUE(Match().IsShowWaiting());
  Seconds(10);
  EXPECT_EQ(Match().GetCountdown(), 0);
  EXPECT_FALSE(Match().IsShowWaiting());

  // The first hand: the game start goes on to the dialog, which starts a hand.
  m_pDlg->m_GameClientView.m_bTableInPlay = false;
  // clang-format off
  EXPECT_TRUE(Send(SUB_S_GAME_START, Bytes().raw({0x04, 0x03, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x11,
                                                  0x12, 0x13, 0x14, 0x15, 0, 0})));
  // clang-format on
  EXPECT_TRUE(m_pDlg->m_GameClientView.m_bTableInPlay);
  EXPECT_EQ(Match().GetCountdown(), 0);
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_PLAYING);
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(20, 900, 1100)));
  EXPECT_EQ(Match().GetCellScore(), 20);
  EXPECT_EQ(Match().GetUserScore(1), 1100);  // server chair 1 is the own
  EXPECT_EQ(Match().GetUserScore(0), 900);

  // Round 1 of the final starts with its notice, which rises and goes.
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 4, 1, 8, 9, 16, 2, "决赛第1轮", "祝您好运")));
  ASSERT_EQ(Match().GetNoticeList().size(), 1u);
  Frames(2);
  EXPECT_EQ(Match().GetNoticeList().front().fY, 409.0f);
  Frames(180);
  EXPECT_TRUE(Match().GetNoticeList().empty());

  // A ranking in two pieces, shown at its end over three pages.
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(1, 13)));
  EXPECT_EQ(Match().GetPageCount(), 0);
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(14, 12)));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  EXPECT_EQ(Match().GetPageCount(), 3);
  // The page buttons sit under the list on the top window; their clicks
  // reach the table view, which passes them on to the overlay.
  const VarnHgeButton* pLeft = ButtonAt(1099, 473);
  const VarnHgeButton* pRight = ButtonAt(1209, 473);
  ASSERT_NE(pLeft, nullptr);
  ASSERT_NE(pRight, nullptr);
  EXPECT_EQ(pLeft->GetID(), IDC_MATCH_PAGE_LEFT);
  EXPECT_EQ(pRight->GetID(), IDC_MATCH_PAGE_RIGHT);
  Click(1209, 473);
  EXPECT_EQ(Match().GetCurPage(), 2);
  Click(1099, 473);
  Click(1099, 473);
  EXPECT_EQ(Match().GetCurPage(), 3);
  EXPECT_EQ(m_Spy->m_Ids, (std::vector<int>{IDC_MATCH_PAGE_RIGHT, IDC_MATCH_PAGE_LEFT, IDC_MATCH_PAGE_LEFT}));
  Frame();

  // The round ends: the dialog resets the table; other tables still play.
  m_pDlg->m_GameClientView.m_bTableInPlay = false;
  EXPECT_TRUE(Send(SUB_GR_MATCH_ROUND_OVER, Value(3)));
  EXPECT_TRUE(m_pDlg->m_GameClientView.m_bTableInPlay);
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_ROUND_OVER);
  EXPECT_EQ(Match().GetTablesLeft(), 3);
  Seconds(2);
  EXPECT_TRUE(Send(SUB_GR_MATCH_WAIT_TABLES, Value(1)));
  EXPECT_EQ(Match().GetTablesLeft(), 1);
  // Promoted to round 2; the next hand starts back at waiting, with no panel.
  EXPECT_TRUE(Send(SUB_GR_MATCH_PROMOTE, Value(0)));
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_PROMOTED);
  Seconds(3);
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 2, 1, 4, 3, 8, 2)));
  EXPECT_TRUE(Match().GetNoticeList().empty());
  // clang-format off
  EXPECT_TRUE(Send(SUB_S_GAME_START, Bytes().raw({0x04, 0x03, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x11,
                                                  0x12, 0x13, 0x14, 0x15, 0, 0})));
  // clang-format on
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_WAITING);
  EXPECT_EQ(Match().GetCountdown(), 15);
  EXPECT_FALSE(Match().IsShowWaiting());
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));

  // The award ends the final: the letter with its close button, for good.
  EXPECT_EQ(ButtonAt(705, 550), nullptr);
  EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, AwardRecord(2, 3000, 31, 0, 1, 0, 0)));
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_AWARD);
  Seconds(10);
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_AWARD);
  const VarnHgeButton* pClose = ButtonAt(705, 550);
  ASSERT_NE(pClose, nullptr);
  EXPECT_EQ(pClose->GetID(), IDC_MATCH_CLOSE);
  // Its click closes the main window: the frame loop ends.
  m_App.GetFrameLoop().RunFrame(false);
  Click(705, 550);
  EXPECT_EQ(m_Spy->m_Ids.back(), IDC_MATCH_CLOSE);
  EXPECT_FALSE(m_App.GetFrameLoop().RunFrame(false));
}

TEST_F(TournamentTest, AnEliminationInThePreliminaryShowsTheRankThenTheLetter) {
  Enter(kMatchRoom);
  ASSERT_TRUE(Match().IsMatchMode());
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  EXPECT_TRUE(Send(SUB_S_MATCH_OUT_SCORE, Value(500)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(3, 0, 0, 0, 50, 64, 1, "初赛", "")));
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(20, 900, 450)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_ROUND_OVER, Value(5)));
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_ROUND_OVER);
  Seconds(2);
  // The final rank: the ranked-out result for six wall-clock seconds.
  EXPECT_TRUE(Send(SUB_GR_MATCH_RANK, Value(50)));
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_RANKED);
  EXPECT_EQ(ButtonAt(705, 550), nullptr);
  Seconds(5);
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_RANKED);
  Seconds(1);
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_AWARD);
  EXPECT_EQ(Match().GetMatchAward().nRank, 50);
  ASSERT_NE(ButtonAt(705, 550), nullptr);
  // No frames, no countdown: the clock alone changes nothing.
  m_Now += 100;
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_AWARD);
}

// The same messages in rooms where the overlay stays off.
class OtherRoomTest : public TournamentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtherRoomTest, MatchMessagesChangeNothing) {
  Enter(GetParam());
  ASSERT_FALSE(Match().IsMatchMode());
  const Bytes info = InfoRecord(1, 0, 1, 0, 1, 8, 1);
  EXPECT_FALSE(Send(SUB_S_MATCH_SCORE, ScoreRecord(20, 900, 1100)));
  EXPECT_FALSE(Send(SUB_S_MATCH_OUT_SCORE, Value(5)));
  EXPECT_FALSE(Send(SUB_GR_MATCH_INFO, info));
  EXPECT_FALSE(Send(SUB_GR_MATCH_AWARD, AwardRecord(1, 1, 0, 0, 0, 0, 0)));
  for (WORD sub : {654, 684, 686, 689, 690}) EXPECT_FALSE(SendEmpty(sub)) << sub;
  for (WORD sub : {680, 681, 687, 688}) EXPECT_FALSE(Send(sub, Value(1))) << sub;
  EXPECT_FALSE(Send(SUB_GR_MATCH_LIST, ListRows(1, 3)));
  Seconds(20);
  EXPECT_EQ(Match().GetMatchState(), MATCH_STATE_WAITING);
  EXPECT_EQ(Match().GetCountdown(), 0);
  EXPECT_EQ(Match().GetCellScore(), 0);
  EXPECT_EQ(Match().GetUserScore(1), 0);
  EXPECT_EQ(Match().GetPageCount(), 0);
  EXPECT_TRUE(Match().GetNoticeList().empty());
  EXPECT_EQ(Match().GetMatchName(), " ");
  // No overlay button was made.
  EXPECT_EQ(ButtonAt(1209, 473), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rooms, OtherRoomTest,
                         ::testing::Values(u8"attribute cell=10 name=\"普通房\"",
                                           u8"attribute server-type=9 match-kind=34 name=\"别的比赛\"",
                                           u8"attribute server-type=3 match-kind=0 name=\"比赛\""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Ordinary" : info.index == 1 ? "Kind34" : "Kind0");
                         });

}  // namespace

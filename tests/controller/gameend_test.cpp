// The end of a hand on the scripted room: by a win on a discard, by a
// self-drawn win and drawn; what the table shows, the sounds and the timers
// that bring the score panel and the drawn-game banner.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/scripted/scenario.h"
#include "platform/scripted/scriptedpeer.h"
#include "protocol/matchrecords.h"
#include "tests/controller/handsession.h"
#include "tests/support/clientapp.h"
#include "tests/support/recordinggraphics.h"

namespace {

using Strings = std::vector<std::string>;

const std::vector<BYTE> kMyHand = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35};
const std::vector<BYTE> kHerHand = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x31, 0x31, 0x32, 0x33};

std::vector<BYTE> With(std::vector<BYTE> hand, BYTE tile) {
  hand.push_back(tile);
  return hand;
}

// The table after any end: the game is free, nobody is in trusteeship, the
// marker is gone and the turn clock stopped.
void ExpectTheTableAtRest(RecordingDlg& dlg) {
  EXPECT_EQ(dlg.GetGameStatus(), GS_FREE);
  EXPECT_FALSE(dlg.m_GameClientView.IsUserTrustee(0));
  EXPECT_FALSE(dlg.m_GameClientView.IsUserTrustee(1));
  EXPECT_FALSE(dlg.m_GameClientView.m_bDealFinish);
  EXPECT_EQ(dlg.m_GameClientView.m_GameStatusData.GetShowCardViewChair(), INVALID_CHAIR);
  EXPECT_EQ(dlg.m_GameClientView.m_GameStatusData.GetShowCardData(), 0);
  EXPECT_EQ(dlg.GetUserTimerByView(0), 0u);
  EXPECT_EQ(dlg.GetUserTimerByView(1), 0u);
  EXPECT_FALSE(dlg.m_GameClientView.m_ControlWnd.isVisible());
}

TEST_F(TableSession, AWinOnHerDiscard) {
  At(3, [this] {
    ExpectTheTableAtRest(*m_dlg);
    EXPECT_EQ(NewSounds(), (Strings{"vask/Sounds/give.mp3", "vask/Sounds/girl/F_5.mp3", "vask/Sounds/GAME_WIN.mp3",
                                    "vask/Sounds/boy/CHI_HU.mp3"}));
    EXPECT_TRUE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_SCORE));
    EXPECT_FALSE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_HUANGZHUANG));
    EXPECT_EQ(Status().GetOutCardData(), 0x35) << "the winning discard stays off the discard rows";
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kMyHand) + GameLine(SUB_S_TRUSTEE, "u8:1 u8:0 u16:1") + kSyncLine +
             OutCardLine(1, 0x35) +
             GameEndLine({1, 0x35, {1, 0}, {0x80, 0}, {8, -8}, {14, 13}, {With(kMyHand, 0x35), kHerHand}, {0, 0}}) +
             kSyncLine);
  Finish();
}

TEST_F(TableSession, HerSelfDrawnWin) {
  At(3, [this] {
    ExpectTheTableAtRest(*m_dlg);
    EXPECT_EQ(NewSounds(), (Strings{"vask/Sounds/GAME_LOST.mp3", "vask/Sounds/girl/zimo.mp3"}));
    EXPECT_TRUE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_SCORE));
    EXPECT_FALSE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_HUANGZHUANG));
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kMyHand) + kSyncLine + SendCardLine(0x33, 0, 1) +
             GameEndLine({1, 0x33, {0, 1}, {0, 0x100}, {-8, 8}, {13, 14}, {kMyHand, With(kHerHand, 0x33)}, {0, 0}}) +
             kSyncLine);
  Finish();
}

// Her self-drawn win of more kinds than the self-drawn one: her voice says
// the win, not the self-drawn win.
TEST_F(TableSession, HerSelfDrawnWinOfMoreKindsSaysTheWin) {
  At(3, [this] { EXPECT_EQ(NewSounds(), (Strings{"vask/Sounds/GAME_LOST.mp3", "vask/Sounds/girl/CHI_HU.mp3"})); });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kMyHand) + kSyncLine + SendCardLine(0x33, 0, 1) +
             GameEndLine({1, 0x33, {0, 1}, {0, 0x180}, {-8, 8}, {13, 14}, {kMyHand, With(kHerHand, 0x33)}, {0, 0}}) +
             kSyncLine);
  Finish();
}

// A drawn game: no voice, the drawn-game banner two seconds before the score.
TEST_F(TableSession, ADrawnGame) {
  At(3, [this] {
    ExpectTheTableAtRest(*m_dlg);
    EXPECT_EQ(NewSounds(), Strings{"vask/Sounds/GAME_END.mp3"});
    EXPECT_TRUE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_HUANGZHUANG));
    EXPECT_TRUE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_SCORE));
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kMyHand) + kSyncLine +
             GameEndLine({0xFFFF, 0, {0, 0}, {0, 0}, {0, 0}, {13, 13}, {kMyHand, kHerHand}, {0x35, 0x11}}) + kSyncLine);
  Finish();
}

// The end of a hand whose deal has run to its end: the game, playing since
// the deal finished, is free again.
TEST_F(TableSession, TheEndAfterTheDealFreesThePlayingGame) {
  At(3, [this] { ExpectTheTableAtRest(*m_dlg); });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kMyHand) + kSyncLine + "timeout 60000\nexpect game 8\n" +
             GameEndLine({0xFFFF, 0, {0, 0}, {0, 0}, {0, 0}, {13, 13}, {kMyHand, kHerHand}, {0x35, 0x11}}) + kSyncLine);
  PumpUntilSync(2);
  DealToTheEnd();
  Finish();
}

// A spectator starts neither timer; counts beyond the record's 14 tiles are
// read as 14, with a log line; a provider that is no chair is refused.
TEST_F(TableSession, ASpectatorsEndAndRecordsBeyondTheirBounds) {
  At(3, [this] {
    EXPECT_FALSE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_SCORE));
    EXPECT_FALSE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_HUANGZHUANG));
    ASSERT_GE(m_dlg->commands.size(), 2u);
    EXPECT_FALSE(m_dlg->commands[m_dlg->commands.size() - 2].result) << "provider 7";
    EXPECT_TRUE(m_dlg->commands.back().result);
    EXPECT_EQ(DialogLogs(), (Strings{"gameclientdlg: game end: provider 7 is not a chair of the table",
                                     "gameclientdlg: game end: chair 0 holds 200 tiles; only 14 are read",
                                     "gameclientdlg: game end: chair 1 holds 255 tiles; only 14 are read"}));
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kMyHand) + kSyncLine +
                 GameEndLine({7, 0, {0, 0}, {0, 0}, {0, 0}, {13, 13}, {kMyHand, kHerHand}, {0, 0}}) +
                 GameEndLine({0, 0x01, {1, 1}, {0x100, 0x100}, {5, 5}, {200, 255}, {kMyHand, kHerHand}, {0, 0}}) +
                 kSyncLine,
             "me chair=0 lookon=1\n");
  Finish();
}

// In a match room each hand's total adds to the overlay's score of the seat.
TEST_F(TableSession, AMatchRoomAddsTheTotalsToTheMatchScores) {
  At(2, [this] {
    m_dlg->m_GameClientView.m_ClientMatch.SetUserScore(0, 100);
    m_dlg->m_GameClientView.m_ClientMatch.SetUserScore(1, 50);
  });
  At(3, [this] {
    EXPECT_EQ(m_dlg->m_GameClientView.m_ClientMatch.GetUserScore(1), 50 + 8) << "my total";
    EXPECT_EQ(m_dlg->m_GameClientView.m_ClientMatch.GetUserScore(0), 100 - 8) << "hers";
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kMyHand) + kSyncLine +
                 GameEndLine({1, 0x35, {1, 0}, {0x80, 0}, {8, -8}, {14, 13}, {With(kMyHand, 0x35), kHerHand}, {0, 0}}) +
                 kSyncLine,
             "attribute server-type=9 match-kind=7\nme chair=0\n");
  Finish();
}

// A match score at its bounds, as the player reads it on the own panel and
// in the round result after a hand: the hand's total is added without
// wrapping round to the other sign, and a score held at a bound says so in
// the log.
struct ScoreEdge {
  const char* name;
  LONG lBefore;  // my match score before the hand
  LONG lTotal;   // my total of the hand
  const char* shown;
  bool held;
};

const ScoreEdge kScoreEdges[] = {
    {"Ordinary", 1000, 8, "1008", false},
    {"OrdinaryLoss", -5, -8, "-13", false},
    {"UpToTheTop", INT32_MAX - 8, 8, "2147483647", false},
    {"OverTheTop", INT32_MAX, 8, "2147483647", true},
    {"DownToTheBottom", INT32_MIN + 8, -8, "-2147483648", false},
    {"UnderTheBottom", INT32_MIN, -8, "-2147483648", true},
    {"FarUnderTheBottom", INT32_MIN + 3, INT32_MIN, "-2147483648", true},
};

void PrintTo(const ScoreEdge& edge, std::ostream* os) { *os << edge.name; }

// The client program's own application and dialog in a match room, the
// local player at chair 0 (view chair 1); the room's messages handed to the
// dialog as the room sends them, and the table drawn onto a recording
// drawing object.
class MatchScoreOnScreen : public ::testing::TestWithParam<ScoreEdge> {
 protected:
  void SetUp() override {
    SetPlatformLogHook([this](const std::string& line) { m_logs.push_back(line); });
  }
  void TearDown() override {
    m_app.EndGameFrame();
    if (m_peer != nullptr) m_peer->Wait(5000);
    SetPlatformLogHook(nullptr);
  }

  void Enter() {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        ParseScenario("expect hello\n"
                      "attribute server-type=9 match-kind=35 cell=10\n"
                      "me chair=0\n"
                      "enter chair=0 id=1 name=\"me\" status=2\n"
                      "enter chair=1 id=2 name=\"opponent\" status=2\n"
                      "netinit\n"
                      "timeout 60000\n"
                      "expect closed\n",
                      scenario, error))
        << error;
    m_peer = std::make_unique<ScriptedPeer>(scenario);
    GameFrameOptions options;
    options.headless = true;
    ASSERT_TRUE(m_app.StartGameFrame(options, m_peer->StartInProcess()));
    m_dlg = dynamic_cast<CGameClientDlg*>(m_app.GetGameFrameDlg());
    ASSERT_NE(m_dlg, nullptr);
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const RoomLink& link = m_dlg->GetRoomLink();
    while (!m_peer->IsSettled(link.FramesSent(), link.FramesReceived(), 0)) {
      ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the room did not seat the client";
      m_app.GetFrameLoop().RunFrame(false);
      std::this_thread::yield();
    }
    m_app.GetFrameLoop().RunFrame(false);
    ASSERT_TRUE(m_dlg->m_GameClientView.m_ClientMatch.IsMatchMode());
  }

  template <typename Record>
  bool Send(WORD wSubCmdID, const Record& record) {
    return m_dlg->OnGameCommand(wSubCmdID, &record, sizeof(record));
  }

  // The texts drawn this frame: my panel's score and the round result's
  // value beside "当前积分:".
  void ReadScores(std::string& panel, std::string& result) {
    CVarnGameClientView& view = m_dlg->m_GameClientView;
    const CPlayerData* pMe = view.FindPlayer(view.GetMeViewChair());
    ASSERT_NE(pMe, nullptr);
    RecordingGraphics g;
    g.pushClipArea(view.getDimension());
    view.draw(&g);
    g.popClipArea();
    const std::vector<DrawCall> texts = g.Of(DrawCall::kFontString);
    for (size_t i = 0; i < texts.size(); ++i) {
      const DrawCall& t = texts[i];
      if (t.font == view.m_pFontScore && t.x1 == pMe->m_ptUserInfo.x && t.y1 == pMe->m_ptUserInfo.y - 2) {
        panel = t.text;
      }
      if (t.text == "当前积分:" && i + 1 < texts.size()) result = texts[i + 1].text;
    }
  }

  ClientApp m_app;
  std::unique_ptr<ScriptedPeer> m_peer;
  CGameClientDlg* m_dlg = nullptr;
  std::vector<std::string> m_logs;
};

TEST_P(MatchScoreOnScreen, TheHandsTotalAddsUpToTheScoresBounds) {
  const ScoreEdge& edge = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter());
  CMD_GR_Match_Score score{};
  score.lCellScore = 10;
  score.lScore[0] = edge.lBefore;
  ASSERT_TRUE(Send(SUB_S_MATCH_SCORE, score));
  CMD_GR_Match_Info info{};
  info.nRound = 1;
  info.nRank = 3;
  info.nPlayerCount = 64;
  info.nPhase = 1;
  ASSERT_TRUE(Send(SUB_GR_MATCH_INFO, info));

  CMD_S_GameStart start{};
  start.wDicePair = 0x0304;
  start.wBankerUser = 1;
  start.wCurrentUser = 1;
  const BYTE hand[13] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14};
  std::memcpy(start.cbCardData, hand, sizeof(hand));
  ASSERT_TRUE(Send(SUB_S_GAME_START, start));
  CMD_S_GameEnd end{};
  end.wProvideUser = 1;
  end.cbChiHuCard = 0x14;
  end.bChiHu[0] = 1;
  end.dwChiHuKind[0] = 0x80;
  end.lGameScore[0] = edge.lTotal;
  end.lGameScore[1] = -8;
  end.lZongScore[0] = edge.lTotal;
  end.lZongScore[1] = -8;
  end.cbCardCount[0] = 14;
  end.cbCardCount[1] = 13;
  std::memcpy(end.cbCardData[0], hand, sizeof(hand));
  end.cbCardData[0][13] = 0x14;
  std::memcpy(end.cbCardData[1], hand, sizeof(hand));
  m_logs.clear();
  ASSERT_TRUE(Send(SUB_S_GAME_END, end));
  const CMD_GR_Match_Value tablesLeft = 3;
  ASSERT_TRUE(Send(SUB_GR_MATCH_ROUND_OVER, tablesLeft));
  m_app.GetFrameLoop().RunFrame(false);

  std::string panel, result;
  ASSERT_NO_FATAL_FAILURE(ReadScores(panel, result));
  EXPECT_EQ(panel, edge.shown) << "my panel";
  EXPECT_EQ(result, edge.shown) << "the round result";
  std::vector<std::string> held;
  for (const std::string& line : m_logs) {
    if (line.find("is held at") != std::string::npos) held.push_back(line);
  }
  if (edge.held) {
    EXPECT_EQ(held, std::vector<std::string>{"gameclientdlg: game end: the match score of chair 0, " +
                                             std::to_string(edge.lBefore) + " and " + std::to_string(edge.lTotal) +
                                             ", is held at " + edge.shown});
  } else {
    EXPECT_TRUE(held.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, MatchScoreOnScreen, ::testing::ValuesIn(kScoreEdges),
                         [](const ::testing::TestParamInfo<ScoreEdge>& info) { return std::string(info.param.name); });

}  // namespace

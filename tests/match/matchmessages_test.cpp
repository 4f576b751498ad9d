// The overlay's messages and states: every sub-command with its size rule,
// the records read field by field from their bytes, the states with their
// countdowns on the wall clock, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gameframe/globalunits.h"
#include "platform/log/platformlog.h"
#include "protocol/cmd_game.h"
#include "tests/match/matchfixture.h"

namespace {

// Everything the messages can change, as one comparable text.
std::string StateOf(const CClientMatch& m) {
  std::string s = "mode " + std::to_string(m.IsMatchMode()) + " state " + std::to_string(m.GetMatchState()) +
                  " countdown " + std::to_string(m.GetCountdown()) + " waiting " + std::to_string(m.IsShowWaiting()) +
                  " phase " + std::to_string(m.GetPhase()) + " round " + std::to_string(m.GetRound()) + " cell " +
                  std::to_string(m.GetCellScore()) + " out " + std::to_string(m.GetOutScore()) + " scores " +
                  std::to_string(m.GetUserScore(0)) + "/" + std::to_string(m.GetUserScore(1)) + " tables " +
                  std::to_string(m.GetTablesLeft()) + " pages " + std::to_string(m.GetPageCount()) + " page " +
                  std::to_string(m.GetCurPage()) + " rows " + std::to_string(m.GetRankList(0).size()) + "/" +
                  std::to_string(m.GetRankList(1).size()) + " notices " + std::to_string(m.GetNoticeList().size()) +
                  " bytes";
  auto dump = [&s](const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) s += " " + std::to_string(static_cast<const BYTE*>(p)[i]);
  };
  dump(&m.GetMatchInfo(), sizeof(CMD_GR_Match_Info));
  dump(&m.GetMatchAward(), sizeof(CMD_GR_Match_Award));
  return s;
}

// A message with a record of the wrong size: refused with an assertion report
// naming this source file, a log line, and nothing changed.
struct SizeCase {
  WORD sub;
  WORD size;
};
const SizeCase kBadSizes[] = {
    {SUB_S_MATCH_SCORE, 11},   {SUB_S_MATCH_SCORE, 13},       {SUB_S_MATCH_OUT_SCORE, 3}, {SUB_S_MATCH_OUT_SCORE, 5},
    {SUB_GR_MATCH_PROMOTE, 0}, {SUB_GR_MATCH_ROUND_OVER, 8},  {SUB_GR_MATCH_INFO, 131},   {SUB_GR_MATCH_INFO, 133},
    {SUB_GR_MATCH_AWARD, 27},  {SUB_GR_MATCH_AWARD, 29},      {SUB_GR_MATCH_LIST, 39},    {SUB_GR_MATCH_LIST, 0},
    {SUB_GR_MATCH_RANK, 2},    {SUB_GR_MATCH_WAIT_TABLES, 6},
};

class MatchSizeTest : public MatchTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MatchSizeTest, ARecordOfTheWrongSizeIsRefusedAndChangesNothing) {
  const SizeCase c = GetParam();
  const std::string before = StateOf(m_Match);
  const std::vector<BYTE> junk(c.size, 0x5A);
  EXPECT_FALSE(m_Match.OnMatchMessage(c.sub, junk.data(), c.size));
  EXPECT_EQ(StateOf(m_Match), before);
  EXPECT_EQ(CountAssertsFrom("clientmatch.cpp"), 1);
  ASSERT_EQ(m_Logs.size(), 1u);
  EXPECT_NE(m_Logs[0].find("message " + std::to_string(c.sub) + " refused"), std::string::npos) << m_Logs[0];
  EXPECT_EQ(m_Dlg.m_nStarts, 0);
}

INSTANTIATE_TEST_SUITE_P(SizeRules, MatchSizeTest, ::testing::ValuesIn(kBadSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::to_string(info.param.sub) + "_" + std::to_string(info.param.size) + "bytes";
                         });

// A room that sends one bad record over and over: each is refused with its
// assertion report, but the log takes one line a second, and the next says
// how many it left out.
TEST_F(MatchTest, ABadRecordSentOverAndOverIsLoggedOnceASecond) {
  uint64_t nNowMs = 0;
  SetPlatformLogClock([&nNowMs] { return nNowMs; });
  const std::vector<BYTE> junk(3, 0x5A);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(m_Match.OnMatchMessage(SUB_GR_MATCH_RANK, junk.data(), 3));
  EXPECT_EQ(CountAssertsFrom("clientmatch.cpp"), 50);
  ASSERT_EQ(m_Logs.size(), 1u);
  EXPECT_NE(m_Logs[0].find("message 687 refused: 3 bytes"), std::string::npos) << m_Logs[0];
  nNowMs = 1000;
  EXPECT_FALSE(m_Match.OnMatchMessage(SUB_GR_MATCH_RANK, junk.data(), 3));
  EXPECT_EQ(CountAssertsFrom("clientmatch.cpp"), 1);
  ASSERT_EQ(m_Logs.size(), 3u);
  EXPECT_NE(m_Logs[1].find("49 more like it left out"), std::string::npos) << m_Logs[1];
}

// Each accepted message: its result, the state it leaves, and whether it ran
// the dialog's start routine. From the waiting state of the switch-on.
struct StateCase {
  WORD sub;
  bool consumed;
  int state;
  int starts;
};
const StateCase kStateCases[] = {
    {SUB_S_GAME_START, false, MATCH_STATE_WAITING, 1},
    {SUB_GR_MATCH_PLAYING, true, MATCH_STATE_PLAYING, 0},
    {SUB_GR_MATCH_PROMOTE, true, MATCH_STATE_PROMOTED, 0},
    {SUB_GR_MATCH_ROUND_OVER, true, MATCH_STATE_ROUND_OVER, 1},
    {SUB_GR_MATCH_AWARD, true, MATCH_STATE_AWARD, 1},
    {SUB_GR_MATCH_RANK, true, MATCH_STATE_RANKED, 1},
    {SUB_GR_MATCH_WAIT_TABLES, true, MATCH_STATE_ROUND_OVER, 0},
    {SUB_GR_MATCH_IGNORED_689, true, MATCH_STATE_WAITING, 0},
    {SUB_GR_MATCH_IGNORED_690, true, MATCH_STATE_WAITING, 0},
    {99, false, MATCH_STATE_WAITING, 0},
    {101, false, MATCH_STATE_WAITING, 0},
    {691, false, MATCH_STATE_WAITING, 0},
};

class MatchStateTest : public MatchTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MatchStateTest, EachMessageLeavesItsState) {
  const StateCase c = GetParam();
  Bytes record = Value(7);
  if (c.sub == SUB_GR_MATCH_AWARD) record = AwardRecord(3, 100, 0, 0, 0, 0, 0);
  if (c.sub == SUB_S_GAME_START) record = Bytes().zero(24);
  if (c.sub == SUB_GR_MATCH_PLAYING || c.sub >= SUB_GR_MATCH_IGNORED_689 || c.sub < 120) record = Bytes();
  EXPECT_EQ(Send(c.sub, record), c.consumed);
  EXPECT_EQ(m_Match.GetMatchState(), c.state);
  EXPECT_EQ(m_Dlg.m_nStarts, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Messages, MatchStateTest, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                           return "sub" + std::to_string(info.param.sub);
                         });

TEST_F(MatchTest, TheSwitchOnIsOnceAndOnlyForKind35) {
  EXPECT_TRUE(m_Match.IsMatchMode());
  EXPECT_EQ(m_Match.GetMatchName(), "测试赛");
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_WAITING);
  EXPECT_EQ(m_Match.GetCountdown(), 15);
  m_Match.InitMatch(35, "again");
  EXPECT_EQ(m_Match.GetMatchName(), "测试赛");

  for (int kind : {0, 34, 36, -35}) {
    CClientMatch other;
    other.InitMatch(kind, "x");
    EXPECT_FALSE(other.IsMatchMode()) << kind;
    for (WORD sub : {100, 120, 654, 682, 683, 685, 686, 689})
      EXPECT_FALSE(other.OnMatchMessage(sub, ScoreRecord(1, 2, 3).data(), 12)) << sub;
    other.Draw(&m_Graphics);
    EXPECT_TRUE(m_Graphics.calls.empty());
    EXPECT_EQ(other.GetMatchState(), 0);
    EXPECT_EQ(other.GetCellScore(), 0);
  }
  EXPECT_EQ(m_Dlg.m_nStarts, 0);
}

TEST_F(MatchTest, TheScoreRecordGoesUnderTheViewChairs) {
  // Server chair 0 is the own chair here: view chair 1.
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(50, 1200, -300)));
  EXPECT_EQ(m_Match.GetCellScore(), 50);
  EXPECT_EQ(m_Match.GetUserScore(1), 1200);
  EXPECT_EQ(m_Match.GetUserScore(0), -300);
  SeatMe(1);
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(60, 1200, -300)));
  EXPECT_EQ(m_Match.GetUserScore(0), 1200);
  EXPECT_EQ(m_Match.GetUserScore(1), -300);
  // The dialog adds a hand's total at its end.
  m_Match.SetUserScore(1, m_Match.GetUserScore(1) + 40);
  EXPECT_EQ(m_Match.GetUserScore(1), -260);
  m_Match.SetUserScore(2, 5);
  EXPECT_EQ(m_Match.GetUserScore(2), 0);
  ASSERT_EQ(m_Logs.size(), 1u);
  EXPECT_NE(m_Logs[0].find("view chair 2 refused"), std::string::npos);

  EXPECT_TRUE(Send(SUB_S_MATCH_OUT_SCORE, Value(-800)));
  EXPECT_EQ(m_Match.GetOutScore(), -800);
}

TEST_F(MatchTest, TheInfoRecordIsReadFieldByField) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(3, 11, 2, 13, 5, 32, 2, "第一行", "第二行")));
  const CMD_GR_Match_Info& info = m_Match.GetMatchInfo();
  EXPECT_EQ(info.nRound, 3);
  EXPECT_EQ(info.nCounter1, 11);
  EXPECT_EQ(info.nCounter2, 2);
  EXPECT_EQ(info.nCounter3, 13);
  EXPECT_EQ(info.nRank, 5);
  EXPECT_EQ(info.nPlayerCount, 32);
  EXPECT_EQ(info.nPhase, 2);
  EXPECT_STREQ(info.szLine1, "第一行");
  EXPECT_STREQ(info.szLine2, "第二行");
  EXPECT_EQ(m_Match.GetPhase(), 2);
  EXPECT_EQ(m_Match.GetRound(), 3);
  // A phase other than 0 ends the waiting panel.
  EXPECT_FALSE(m_Match.IsShowWaiting());
  EXPECT_TRUE(m_Match.GetNoticeList().empty());
}

TEST_F(MatchTest, AnInfoRecordOfPhase0LeavesTheWaitingPanel) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(4, 0, 0, 0, 0, 0, 0)));
  EXPECT_EQ(m_Match.GetRound(), 4);
  EXPECT_TRUE(m_Match.IsShowWaiting());
}

TEST_F(MatchTest, RoundOneQueuesItsNoticeOnce) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  ASSERT_EQ(m_Match.GetNoticeList().size(), 1u);
  const tagNotice& first = m_Match.GetNoticeList().front();
  EXPECT_EQ(first.nType, 0);
  EXPECT_EQ(first.cbState, 0);
  EXPECT_EQ(first.nDelay, 0);
  EXPECT_EQ(first.fX, 500.0f);
  EXPECT_EQ(first.fY, 410.0f);
  EXPECT_EQ(first.fSpeed, 1.0f);
  // The stored round is 1 now: the same record queues nothing more.
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  EXPECT_EQ(m_Match.GetNoticeList().size(), 1u);
  // Round 1 again after another round: one more, 30 frames after the last.
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 1, 0, 1, 8, 1)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 1, 0, 1, 8, 1)));
  ASSERT_EQ(m_Match.GetNoticeList().size(), 2u);
  EXPECT_EQ(m_Match.GetNoticeList().back().nDelay, 30);
  // Counter 2 other than 1 queues nothing.
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 1, 0, 1, 8, 1)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(1, 0, 2, 0, 1, 8, 1)));
  EXPECT_EQ(m_Match.GetNoticeList().size(), 2u);
}

TEST_F(MatchTest, TheAwardRecordIsReadFieldByField) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, AwardRecord(2, 5000, 31, 40, 1, 3, 20)));
  const CMD_GR_Match_Award& award = m_Match.GetMatchAward();
  EXPECT_EQ(award.nRank, 2);
  EXPECT_EQ(award.lGold, 5000);
  EXPECT_EQ(award.dwGoodsID[0], 31u);
  EXPECT_EQ(award.dwGoodsID[1], 40u);
  EXPECT_EQ(award.nGoodsCount[0], 1);
  EXPECT_EQ(award.nGoodsCount[1], 3);
  EXPECT_EQ(award.lDiamond, 20);
}

TEST_F(MatchTest, ThePreliminaryAwardShowsTheRankFor6SecondsThenTheLetter) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_INFO, InfoRecord(2, 0, 0, 0, 40, 64, 1)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, AwardRecord(40, 0, 0, 0, 0, 0, 0)));
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_RANKED);
  EXPECT_EQ(m_Match.GetCountdown(), 6);
  Seconds(5);
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_RANKED);
  // Frames within one second do not count it again.
  Frame();
  Frame();
  EXPECT_EQ(m_Match.GetCountdown(), 1);
  EXPECT_EQ(m_Dlg.m_nAwardLetters, 0);
  Seconds(1);
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_AWARD);
  // The dialog hears of the letter as it comes, to take the score panel off it.
  EXPECT_EQ(m_Dlg.m_nAwardLetters, 1);
}

TEST_F(MatchTest, TheAwardLetterIsNeverLeft) {
  EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, AwardRecord(1, 100, 0, 0, 0, 0, 0)));
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_AWARD);
  EXPECT_EQ(m_Dlg.m_nAwardLetters, 1);
  EXPECT_TRUE(Send(SUB_GR_MATCH_AWARD, AwardRecord(2, 100, 0, 0, 0, 0, 0)));
  for (WORD sub : {SUB_GR_MATCH_PLAYING, SUB_GR_MATCH_LIST_BEGIN}) EXPECT_TRUE(SendEmpty(sub));
  EXPECT_TRUE(Send(SUB_GR_MATCH_PROMOTE, Value(1)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_WAIT_TABLES, Value(1)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_RANK, Value(9)));
  EXPECT_FALSE(Send(SUB_S_GAME_START, Bytes().zero(24)));
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_AWARD);
  // The rank message still overwrites the award's rank, and the start routine runs.
  EXPECT_EQ(m_Match.GetMatchAward().nRank, 9);
  EXPECT_EQ(m_Dlg.m_nStarts, 4);
  // The dialog heard of the letter once, as it came.
  EXPECT_EQ(m_Dlg.m_nAwardLetters, 1);
}

TEST_F(MatchTest, TheWaitingCountdownRunsOutAndAReturnToWaitingShowsNoPanel) {
  Seconds(15);
  EXPECT_EQ(m_Match.GetCountdown(), 0);
  EXPECT_FALSE(m_Match.IsShowWaiting());
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_WAITING);
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_PLAYING));
  EXPECT_FALSE(Send(SUB_S_GAME_START, Bytes()));
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_WAITING);
  EXPECT_EQ(m_Match.GetCountdown(), 15);
  EXPECT_FALSE(m_Match.IsShowWaiting());
}

TEST_F(MatchTest, AStateOutside0To5IsRefused) {
  const std::string before = StateOf(m_Match);
  for (int state : {-1, 6, 100}) m_Match.SetMatchState(state);
  EXPECT_EQ(StateOf(m_Match), before);
  ASSERT_EQ(m_Logs.size(), 3u);
  EXPECT_NE(m_Logs[1].find("state 6 refused"), std::string::npos) << m_Logs[1];
}

TEST_F(MatchTest, TheSetUpHasNoFrameDialog) {
  // Without a game dialog as the main window no chair can be switched and no
  // start routine run: the scores stay, the states change.
  m_App.m_pMainWnd = nullptr;
  EXPECT_TRUE(Send(SUB_S_MATCH_SCORE, ScoreRecord(5, 1, 2)));
  EXPECT_EQ(m_Match.GetCellScore(), 5);
  EXPECT_EQ(m_Match.GetUserScore(0), 0);
  EXPECT_EQ(m_Match.GetUserScore(1), 0);
  EXPECT_TRUE(Send(SUB_GR_MATCH_ROUND_OVER, Value(3)));
  EXPECT_EQ(m_Match.GetMatchState(), MATCH_STATE_ROUND_OVER);
  EXPECT_EQ(m_Dlg.m_nStarts, 0);
}

//////////////////////////////////////////////////////////////////////////////
// The ranking list

TEST_F(MatchTest, ARankingIsShownOnlyAtItsEnd) {
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  // 85 bytes: two rows, the last 5 bytes ignored.
  Bytes rows = ListRows(1, 2);
  rows.zero(5);
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, rows));
  EXPECT_EQ(m_Match.GetRankList(1).size(), 2u);
  EXPECT_EQ(m_Match.GetRankList(0).size(), 0u);
  EXPECT_EQ(m_Match.GetPageCount(), 0);
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  ASSERT_EQ(m_Match.GetRankList(0).size(), 2u);
  EXPECT_EQ(m_Match.GetRankList(1).size(), 0u);
  const CMD_GR_Match_List& row = m_Match.GetRankList(0)[1];
  EXPECT_EQ(row.nRank, 2);
  EXPECT_EQ(row.lScore, 998);
  EXPECT_STREQ(row.szName, "P2");
  EXPECT_EQ(m_Match.GetPageCount(), 1);
}

// The shown list is emptied before the swap, so the list being received
// starts empty after an end: rows that a room sends after an end without a
// new begin make a ranking of their own.
TEST_F(MatchTest, AnEndLeavesNoOldRowsInTheListBeingReceived) {
  for (int rows : {5, 3}) {
    EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
    EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(100 * rows, rows)));
    EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
    EXPECT_EQ(m_Match.GetRankList(0).size(), static_cast<size_t>(rows));
    EXPECT_TRUE(m_Match.GetRankList(1).empty());
  }
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(7, 2)));
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  ASSERT_EQ(m_Match.GetRankList(0).size(), 2u);
  EXPECT_EQ(m_Match.GetRankList(0)[0].nRank, 7);
  EXPECT_EQ(m_Match.GetPageCount(), 1);
}

struct PageCase {
  int rows;
  int pages;
};
class MatchPageCountTest : public MatchTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MatchPageCountTest, TenRowsAPage) {
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  if (GetParam().rows > 0) {
    EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(1, GetParam().rows)));
  }
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  EXPECT_EQ(m_Match.GetPageCount(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Rows, MatchPageCountTest,
                         ::testing::Values(PageCase{0, 0}, PageCase{1, 1}, PageCase{10, 1}, PageCase{11, 2},
                                           PageCase{20, 2}, PageCase{21, 3}, PageCase{35, 4}));

class MatchPagingTest : public MatchTest {
 protected:
  void Ranking(int rows) {
    EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
    if (rows > 0) {
      EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(1, rows)));
    }
    EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  }
};

TEST_F(MatchPagingTest, PagesWrapAroundBothWays) {
  Ranking(25);
  EXPECT_TRUE(m_Match.OnCommand(IDC_MATCH_PAGE_LEFT));
  EXPECT_EQ(m_Match.GetCurPage(), 3);
  EXPECT_TRUE(m_Match.OnCommand(IDC_MATCH_PAGE_RIGHT));
  EXPECT_EQ(m_Match.GetCurPage(), 1);
  EXPECT_TRUE(m_Match.OnCommand(IDC_MATCH_PAGE_RIGHT));
  EXPECT_EQ(m_Match.GetCurPage(), 2);
  EXPECT_FALSE(m_Match.OnCommand(IDC_MATCH_CLOSE));
  EXPECT_FALSE(m_Match.OnCommand(244));
  EXPECT_EQ(m_Match.GetCurPage(), 2);
}

TEST_F(MatchPagingTest, ANewRankingKeepsThePageItStillHas) {
  Ranking(25);
  m_Match.OnCommand(IDC_MATCH_PAGE_LEFT);
  ASSERT_EQ(m_Match.GetCurPage(), 3);
  Ranking(35);
  EXPECT_EQ(m_Match.GetCurPage(), 3);
  Ranking(15);
  EXPECT_EQ(m_Match.GetCurPage(), 2);
  // An empty ranking: no pages; page right goes to 1, page left does nothing.
  Ranking(0);
  EXPECT_EQ(m_Match.GetPageCount(), 0);
  EXPECT_TRUE(m_Match.OnCommand(IDC_MATCH_PAGE_LEFT));
  EXPECT_EQ(m_Match.GetCurPage(), 2);
  EXPECT_TRUE(m_Match.OnCommand(IDC_MATCH_PAGE_RIGHT));
  EXPECT_EQ(m_Match.GetCurPage(), 1);
}

// A frame carries 409 rows: a large tournament's ranking comes in several
// list messages, and every row of them is shown.
TEST_F(MatchPagingTest, ATournamentInSeveralListMessagesIsKeptWhole) {
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  for (int first = 1; first <= 2000; first += 400) EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(first, 400)));
  EXPECT_EQ(m_Match.GetRankList(1).size(), 2000u);
  EXPECT_TRUE(m_Match.GetRankList(0).empty());
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  const std::vector<CMD_GR_Match_List>& shown = m_Match.GetRankList(0);
  ASSERT_EQ(shown.size(), 2000u);
  for (size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i].nRank, static_cast<int>(i + 1)) << "row " << i;
  EXPECT_EQ(m_Match.GetPageCount(), 200);
  EXPECT_TRUE(m_Logs.empty());
  // From the first page back to the last: ranks 1991 to 2000.
  m_Match.OnCommand(IDC_MATCH_PAGE_LEFT);
  Frame();
  const std::vector<std::string> lines = Drawn();
  EXPECT_EQ(Starting(lines, "text 12 '1991'").size(), 1u);
  EXPECT_EQ(Starting(lines, "text 12 '2000'").size(), 1u);
  EXPECT_EQ(Starting(lines, "text 12 '200 / 200'").size(), 1u);
}

// Against a room that never ends its list: every rank a 16-bit count
// numbers is kept, the rows past it are dropped and logged.
TEST_F(MatchPagingTest, ARankingStopsAtTheLastRankA16BitCountNumbers) {
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  constexpr int kFrameRows = 409;
  int first = 1;
  for (; first + kFrameRows - 1 <= 65535; first += kFrameRows) {
    ASSERT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(first, kFrameRows)));
  }
  EXPECT_TRUE(m_Logs.empty());
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(first, kFrameRows)));
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, ListRows(first + kFrameRows, 3)));
  EXPECT_EQ(m_Match.GetRankList(1).size(), 65535u);
  EXPECT_EQ(m_Match.GetRankList(1).back().nRank, 65535);
  ASSERT_EQ(m_Logs.size(), 2u);
  EXPECT_NE(m_Logs[0].find("ranking cut at 65535 rows: " + std::to_string(first + kFrameRows - 1 - 65535) + " dropped"),
            std::string::npos)
      << m_Logs[0];
  EXPECT_NE(m_Logs[1].find("ranking cut at 65535 rows: 3 dropped"), std::string::npos) << m_Logs[1];
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_END));
  EXPECT_EQ(m_Match.GetPageCount(), 6554);
}

TEST_F(MatchTest, ANameWithoutItsZeroIsKeptAndLogged) {
  const std::string name(32, 'N');
  EXPECT_TRUE(SendEmpty(SUB_GR_MATCH_LIST_BEGIN));
  EXPECT_TRUE(Send(SUB_GR_MATCH_LIST, Bytes().i32(1).i32(5).text(32, name, false)));
  ASSERT_EQ(m_Logs.size(), 1u);
  EXPECT_NE(m_Logs[0].find("name has no terminating zero"), std::string::npos) << m_Logs[0];
  EXPECT_EQ(std::memcmp(m_Match.GetRankList(1)[0].szName, name.data(), 32), 0);
}

//////////////////////////////////////////////////////////////////////////////
// Helpers of the award letter

TEST(MatchWrapTest, ALineEndsAfterTheCharacterThatFillsIt) {
  // 32 bytes of 7 pixels reach 224: 16 two-byte characters a line.
  const std::string sixteen = "一二三四五六七八九十一二三四五六";
  EXPECT_EQ(CClientMatch::WrapText((sixteen + "七").c_str(), 224, 7), sixteen + "\n七");
  EXPECT_EQ(CClientMatch::WrapText(sixteen.c_str(), 224, 7), sixteen + "\n");
  // Three spaces and 15 characters make the first line of the letter.
  const std::string letter = "   " + sixteen;
  EXPECT_EQ(CClientMatch::WrapText(letter.c_str(), 224, 7), "   " + sixteen.substr(0, 30) + "\n" + sixteen.substr(30));
  // Below the width: no line feed.
  EXPECT_EQ(CClientMatch::WrapText("abc", 224, 7), "abc");
  // A line feed of the text starts a new line for the count.
  EXPECT_EQ(CClientMatch::WrapText("ab\ncdef", 28, 7), "ab\ncdef\n");
  // A lead byte at the end is copied alone.
  EXPECT_EQ(CClientMatch::WrapText("ab\xB0", 224, 7), "ab\xB0");
  EXPECT_EQ(CClientMatch::WrapText("", 224, 7), "");
  EXPECT_EQ(CClientMatch::WrapText(nullptr, 224, 7), "");
}

// One-byte characters are the bytes 0x20 to 0x7A; any other byte, those just
// outside the range too, starts a two-byte character. Lines of two bytes:
TEST(MatchWrapTest, OneByteCharactersAreTheBytes0x20To0x7A) {
  const struct {
    const char* text;
    const char* wrapped;
  } cases[] = {
      // clang-format off
      {"a z", "a \nz"},                // 0x20 and 0x7A: one byte each
      {"a{bc", "a{b\nc"},              // 0x7B takes the byte after it
      {"a\x1F" "bc", "a\x1F" "b\nc"},  // so does 0x1F
      {"\x7F" "ab", "\x7F" "a\nb"},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(CClientMatch::WrapText(c.text, 14, 7), c.wrapped) << c.text;
}

TEST(MatchGoodsTest, ListedGoodsTakeFrame2AndOthers3) {
  for (DWORD id : {31u, 37u, 67u, 69u, 70u, 71u, 72u, 77u, 78u, 79u, 89u, 90u, 91u})
    EXPECT_EQ(CClientMatch::GetGoodsIconFrame(id), 2) << id;
  for (DWORD id : {0u, 1u, 30u, 32u, 68u, 88u, 92u, 1000u}) EXPECT_EQ(CClientMatch::GetGoodsIconFrame(id), 3) << id;
}

}  // namespace

// The end of a hand on the scripted room: by a win on a discard, by a
// self-drawn win and drawn; what the table shows, the sounds and the timers
// that bring the score panel and the drawn-game banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controller/handsession.h"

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

}  // namespace

// The game timers on the client's clock: my turn clock with its warnings and
// the answers it gives when it runs out or when the player is listening or in
// trusteeship, the switch to trusteeship after two time-outs, the 15 s first
// turn, the last-tiles give-up; the ready countdown of a later free scene,
// none in a match room, and the score panel's and drawn-game banner's timers
// stopped by the start routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controller/clientrun.h"
#include "tests/controller/handsession.h"

namespace {

using Strings = std::vector<std::string>;

const char kWarn[] = "vask/Sounds/GAME_WARN.mp3";

const std::vector<BYTE> kBankerHand = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                       0x08, 0x09, 0x11, 0x12, 0x13, 0x14, 0x15};
// A ready hand that waits on the red dragon alone: 01 01 01, 02 03 04,
// 05 06 07, 21 22 23, 35.
const std::vector<BYTE> kReadyHand = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35};

// Her discard and my draw, as the room sends them once mine has come back.
std::string MyTurnAgain(BYTE myDiscard, BYTE herDiscard, BYTE myDraw, WORD mask = 0) {
  return OutCardLine(0, myDiscard) + SendCardLine(0x33, 0, 1) + OutCardLine(1, herDiscard) +
         SendCardLine(myDraw, mask, 0);
}

// The room waits longer than any clock runs before it gives up on a frame.
const char kLongTimeout[] = "timeout 60000\n";

class TurnClock : public TableSession {
 protected:
  // Runs the clock on by ms and returns the sounds played meanwhile.
  Strings SoundsDuring(uint64_t ms) {
    RunFor(ms);
    return NewSounds();
  }
  UINT MyClock() { return m_dlg->GetUserTimerByView(1); }
};

// My first turn after the deal has 15 seconds; it runs out: the warnings at
// 3, 2 and 1 seconds left, at 0 the drawn tile goes. The second time-out in
// the hand is counted too; at the first tick of my next clock trusteeship
// takes over (SUB_C_TRUSTEE 1, the count back to 0) and answers at once.
TEST_F(TurnClock, RunsOutTwiceThenTrusteeshipTakesOver) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 0, 0, 0, kBankerHand) + kSyncLine +   // 2
             "expect game 8\nexpect game 1 u8:0x15\n" + MyTurnAgain(0x15, 0x31, 0x22) + kSyncLine +  // 3
             "expect game 1 u8:0x22\n" + MyTurnAgain(0x22, 0x32, 0x23) + kSyncLine +                 // 4
             "expect game 4 u8:1\nexpect game 1 u8:0x23\n");
  PumpUntilSync(2);
  DealToTheEnd();
  EXPECT_EQ(MyClock(), 15u);

  EXPECT_TRUE(SoundsDuring(11999).empty()) << "no warning above 3 seconds";
  EXPECT_EQ(MyClock(), 4u);
  EXPECT_EQ(SoundsDuring(2001), (Strings{kWarn, kWarn, kWarn}));
  EXPECT_EQ(MyClock(), 1u);
  EXPECT_TRUE(SoundsDuring(999).empty());
  EXPECT_EQ(Status().GetCurrentUser(), 0) << "nothing is discarded before 0";
  EXPECT_TRUE(SoundsDuring(1).empty()) << "no warning at 0";
  EXPECT_EQ(Status().GetCurrentUser(), INVALID_CHAIR);
  EXPECT_EQ(Status().GetOutCardData(), 0x15) << "the drawn tile goes, and shows at once";
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 1);

  PumpUntilSync(3);
  EXPECT_EQ(MyClock(), 12u);
  EXPECT_EQ(Counts(), "01 02 03 04 05 06 07 08 09 11 12 13 14 22");
  RunFor(12000);
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 2);
  EXPECT_FALSE(m_dlg->m_GameClientView.IsUserTrustee(1)) << "two time-outs alone switch nothing";

  PumpUntilSync(4);
  RunFor(999);
  EXPECT_FALSE(m_dlg->m_GameClientView.IsUserTrustee(1));
  EXPECT_TRUE(m_dlg->GetSystemStrings().empty());
  RunFor(1);
  EXPECT_TRUE(m_dlg->m_GameClientView.IsUserTrustee(1));
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 0);
  EXPECT_EQ(m_dlg->GetSystemStrings(), Strings{"由于您多次超时，切换为“系统托管”模式."}) << "told once, at the switch";
  EXPECT_EQ(Status().GetOutCardData(), 0x23);
  EXPECT_EQ(MyClock(), 0u) << "the discard stops the clock";
  Finish();
}

// Trusteeship already on (the room's word) while the player, listening, has
// run out twice: the clock's escalation sends the switch again but tells the
// player of no switch.
TEST_F(TurnClock, TrusteeshipAlreadyOnIsNotAnnouncedAgain) {
  At(2, [this] { m_dlg->m_wTimeOutCount = 2; });
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x28) +
             GameLine(SUB_S_TRUSTEE, "u8:1 u8:0 u16:0") + GameLine(SUB_S_LISTEN_CARD, "u16:0 zero:576") +
             SendCardLine(0x27, 0, 0) + kSyncLine + "expect game 4 u8:1\nexpect game 1 u8:0x27\n");
  PumpUntilSync(2);
  RunFor(1000);
  EXPECT_EQ(Status().GetOutCardData(), 0x27);
  EXPECT_TRUE(m_dlg->GetSystemStrings().empty());
  Finish();
}

// In trusteeship the banker offered a win at the game start: the offer shows
// when the deal ends, the room hears of the deal's end first, then of the
// win, once; the turn clock stops and nothing else is sent.
TEST_F(TurnClock, TheTrusteeshipWinAfterTheDealComesOnceAfterTheDealFinished) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 0, 0, ACT_CHI_HU, kBankerHand) + kSyncLine +
             "expect game 4 u8:1\nexpect game 8\n" + ExpectOperate(ACT_CHI_HU, 0));
  PumpUntilSync(2);
  m_dlg->SendMessage(IDM_TRUSTEE, 1);
  DealToTheEnd();
  UiLoop::Main().PumpUntilIdle();
  EXPECT_EQ(MyClock(), 0u) << "the answer stops the clock";
  RunFor(20000);
  EXPECT_EQ(Status().GetOutCardData(), 0) << "trusteeship discards nothing after the win";
  Finish();
}

// With no drawn tile (a draw message without one) the first tile of the
// hand in index order goes.
TEST_F(TurnClock, WithoutADrawnTileTheFirstTileGoes) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x28) +
             SendCardLine(0, 0, 0) + kSyncLine + "expect game 1 u8:0x01\n");
  PumpUntilSync(2);
  EXPECT_EQ(m_dlg->m_GameClientView.m_HandCardControl.GetCurrentCard(), 0);
  RunFor(12000);
  EXPECT_EQ(Status().GetOutCardData(), 0x01);
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 1);
  Finish();
}

// Her turn clock runs on this client silently and answers nothing.
TEST_F(TurnClock, HerClockPlaysNoWarningAndAnswersNothing) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + kSyncLine + "expect game 8\n");
  PumpUntilSync(2);
  DealToTheEnd();
  EXPECT_EQ(m_dlg->GetUserTimerByView(0), 15u) << "the banker's first turn";
  EXPECT_TRUE(SoundsDuring(20000).empty());
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 0);
  Finish();
}

// An offer at the game start has the first turn's 15 seconds on my clock,
// also when nobody's turn follows the deal: her discard came during my deal.
TEST_F(TurnClock, AnOfferAtTheGameStartHasTheFirstTurnsClock) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, ACT_LISTEN, kReadyHand) + OutCardLine(1, 0x28) +
             kSyncLine + "expect game 8\n");
  PumpUntilSync(2);
  DealToTheEnd();
  EXPECT_EQ(Status().GetCurrentUser(), INVALID_CHAIR);
  EXPECT_TRUE(m_dlg->m_GameClientView.m_ControlWnd.isVisible()) << "the offer";
  EXPECT_EQ(MyClock(), 15u);
  EXPECT_EQ(m_dlg->GetUserTimerByView(0), 0u);
  Finish();
}

// Listening, after the first draw that follows the declaration, the drawn
// tile goes at the first tick at or below 11 seconds; a win offer open in the
// action window waits for 0 and is then declared.
TEST_F(TurnClock, AListeningPlayerIsAnsweredEarlyAndHisWinAtZero) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x28) +
             GameLine(SUB_S_LISTEN_CARD, "u16:0 zero:576") + SendCardLine(0x27, 0, 0) + kSyncLine +  // 2
             "expect game 1 u8:0x27\n" + MyTurnAgain(0x27, 0x29, 0x35, ACT_CHI_HU) + kSyncLine +     // 3
             ExpectOperate(ACT_CHI_HU, 0));
  PumpUntilSync(2);
  EXPECT_EQ(m_dlg->m_bJustListened, 0);
  NewSounds();
  EXPECT_TRUE(SoundsDuring(999).empty());
  EXPECT_EQ(Status().GetCurrentUser(), 0);
  RunFor(1);
  EXPECT_EQ(Status().GetOutCardData(), 0x27) << "answered one second into the clock";
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 0) << "an answer for a listening player is no time-out";

  PumpUntilSync(3);
  ASSERT_TRUE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
  NewSounds();
  EXPECT_EQ(SoundsDuring(11999), (Strings{kWarn, kWarn, kWarn}));
  EXPECT_TRUE(m_dlg->m_GameClientView.m_ControlWnd.isVisible()) << "the offer waits for 0";
  RunFor(1);
  EXPECT_FALSE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 0);
  Finish();
}

// Right after declaring, the listening player is not answered early: his
// clock runs out like anyone's.
TEST_F(TurnClock, RightAfterDeclaringTheClockRunsToZero) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x28) +
             SendCardLine(0x29, ACT_LISTEN, 0) + kSyncLine + "expect game 2\n" +
             GameLine(SUB_S_LISTEN_CARD, "u16:0 zero:576") + kSyncLine + "expect game 1 u8:0x29\n");
  PumpUntilSync(2);
  m_dlg->SendMessage(IDM_LISTEN_CARD);
  PumpUntilSync(3);
  EXPECT_EQ(m_dlg->m_bJustListened, 1);
  RunFor(11000);
  EXPECT_EQ(Status().GetCurrentUser(), 0);
  RunFor(1000);
  // 29 leaves the hand waiting on the dragon: the drawn tile goes.
  EXPECT_EQ(Status().GetOutCardData(), 0x29);
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 0);
  Finish();
}

// In trusteeship a claim offer on her discard is given up when the clock
// runs out (the open offer holds the answer back until 0), and on my turn the
// drawn tile goes a second into the clock; no time-out is counted.
TEST_F(TurnClock, TrusteeshipAnswersAClaimOfferAndADiscard) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + kSyncLine +    // 2
             "expect game 4 u8:1\n" + OutCardLine(1, 0x21) + OperateNotifyLine(0, ACT_PENG, 0x21) +  // 3
             kSyncLine + ExpectOperate(ACT_NULL, 0) + SendCardLine(0x27, 0, 0) + kSyncLine +         // 4
             "expect game 1 u8:0x27\n");
  PumpUntilSync(2);
  m_dlg->SendMessage(IDM_TRUSTEE, 1);
  PumpUntilSync(3);
  ASSERT_TRUE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
  RunFor(11999);
  EXPECT_TRUE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
  RunFor(1);
  EXPECT_FALSE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
  PumpUntilSync(4);
  RunFor(1000);
  EXPECT_EQ(Status().GetOutCardData(), 0x27);
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 0);
  Finish();
}

// In the last tiles a turn that runs out gives up, never discards.
TEST_F(TurnClock, InTheLastTilesTheClockGivesUp) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x28) +
             SendCardLine(0x27, 0, 0, 1) + kSyncLine + ExpectOperate(ACT_NULL, 0));
  PumpUntilSync(2);
  RunFor(12000);
  EXPECT_EQ(Status().GetCurrentUser(), 0) << "nothing was discarded";
  EXPECT_EQ(MyClock(), 0u);
  Finish();
}

// A spectator's clock at my chair warns nothing and answers nothing.
TEST_F(TurnClock, ASpectatorHearsNoWarningAndSendsNothing) {
  StartTable(std::string(kLongTimeout) + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + OutCardLine(1, 0x28) +
                 SendCardLine(0x27, 0, 0) + kSyncLine,
             "me chair=0 lookon=1\n");
  PumpUntilSync(2);
  NewSounds();
  EXPECT_EQ(SoundsDuring(13000), Strings{"vask/Sounds/ShaiZi.mp3"}) << "only the game start's dice";
  EXPECT_EQ(Status().GetCurrentUser(), 0);
  EXPECT_EQ(m_dlg->m_wTimeOutCount, 0);
  Finish();
}

// A later free scene starts the 30 s ready countdown; its last five seconds
// warn. In a match room it starts none.
TEST_F(TurnClock, ALaterFreeSceneStartsTheReadyCountdown) {
  StartTable(std::string(kFreeScene) + kSyncLine);
  PumpUntilSync(2);
  EXPECT_EQ(MyClock(), 30u);
  NewSounds();
  EXPECT_TRUE(SoundsDuring(24999).empty());
  EXPECT_EQ(SoundsDuring(5000), (Strings{kWarn, kWarn, kWarn, kWarn, kWarn}));
  EXPECT_FALSE(UiLoop::Main().IsQuitRequested());
  RunFor(1000);
  UiLoop::Main().PumpUntilIdle();
  EXPECT_TRUE(NewSounds().empty());
  EXPECT_TRUE(UiLoop::Main().IsQuitRequested()) << "at 0 the window closes";
  Finish();
}

// Pressing start stops the countdown: no warning, no close.
TEST_F(TurnClock, StartStopsTheReadyCountdown) {
  StartTable(std::string(kFreeScene) + kSyncLine + "expect ready\n");
  PumpUntilSync(2);
  RunFor(10000);
  EXPECT_EQ(MyClock(), 20u);
  m_dlg->SendMessage(IDM_START);
  EXPECT_EQ(MyClock(), 0u);
  NewSounds();
  EXPECT_TRUE(SoundsDuring(25000).empty());
  UiLoop::Main().PumpUntilIdle();
  EXPECT_FALSE(UiLoop::Main().IsQuitRequested());
  Finish();
}

// The client program on its own clock: a later free scene at 1 s starts the
// countdown; the warnings at 26 to 30 s, and at 31 s the client closes its
// window and with it the link (the frame after).
TEST_F(ClientHand, TheReadyCountdownClosesTheClient) {
  const std::string scenario = std::string("expect hello\nme chair=0\n") +
                               "enter chair=0 id=1 name=\"me\" status=2\n"
                               "enter chair=1 id=2 name=\"opponent\" status=2\n"
                               "netinit\nexpect ready\n" +
                               kFreeScene + "expect ready\nat 1000\n" + kFreeScene +
                               "expect sound vask/Sounds/GAME_WARN.mp3 within 26000\n"
                               "expect nothing until 30999\nexpect closed within 100\n";
  ASSERT_TRUE(Run("countdown", scenario)) << m_log;
  const std::vector<long> warnings = TimesOf("sound vask/Sounds/GAME_WARN.mp3");
  EXPECT_EQ(warnings, (std::vector<long>{26000, 27000, 28000, 29000, 30000}));
}

TEST_F(DialogSession, AFreeSceneInAMatchRoomStartsNoCountdown) {
  Start(std::string("attribute server-type=9 match-kind=7\n") + kSeatTwo + kFreeScene + kFreeScene + kSyncLine);
  PumpUntilSync(1);
  EXPECT_EQ(m_dlg->GetUserTimerByView(1), 0u);
  Finish();
}

// The first free scene's trusteeship holds after the start routine's reset;
// a later one sets it again.
TEST_F(DialogSession, TheFirstFreeSceneKeepsItsTrusteeship) {
  Start(std::string(kSeatTwo) + "expect ready\nscene 0 i32:100 u16:1 zero:2 u32:0 u8:1 u8:1 zero:2\nexpect ready\n" +
        kSyncLine + "scene 0 i32:100 u16:1 zero:2 u32:0 u8:0 u8:1 zero:2\n" + kSyncLine);
  std::vector<std::string> seen;
  m_dlg->onSync = [this, &seen](int) {
    CVarnGameClientView& view = m_dlg->m_GameClientView;
    seen.push_back(std::string(view.IsUserTrustee(1) ? "me on" : "me off") +
                   (view.IsUserTrustee(0) ? ", her on" : ", her off"));
  };
  Finish();
  EXPECT_EQ(seen, (std::vector<std::string>{"me on, her on", "me off, her on", "me off, her on"}));
}

// A drawn game: two seconds later the banner, four seconds later the score
// panel and the ready countdown.
TEST_F(TurnClock, TheDrawnGameBannerThenTheScorePanelAndTheCountdown) {
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + GameLine(SUB_S_GAME_END, "zero:8 u16:0xFFFF zero:134") +
             kSyncLine);
  PumpUntilSync(2);
  CVarnGameClientView& view = m_dlg->m_GameClientView;
  RunFor(1999);
  EXPECT_FALSE(view.m_bShowHuangZhuang);
  RunFor(1);
  EXPECT_TRUE(view.m_bShowHuangZhuang);
  RunFor(1999);
  EXPECT_FALSE(view.m_ScoreControl.IsVisible());
  EXPECT_EQ(MyClock(), 0u);
  RunFor(1);
  EXPECT_TRUE(view.m_ScoreControl.IsVisible());
  EXPECT_EQ(MyClock(), 30u);
  Finish();
}

// A start within four seconds of the end stops both timers: no emptied
// panel over the next hand and no countdown that would close the client.
TEST_F(TurnClock, TheStartRoutineStopsTheScoreAndBannerTimers) {
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + GameLine(SUB_S_GAME_END, "zero:8 u16:0xFFFF zero:134") +
             kSyncLine + "expect ready\n");
  PumpUntilSync(2);
  RunFor(1000);
  m_dlg->SendMessage(IDM_START);
  RunFor(5000);
  EXPECT_FALSE(m_dlg->m_GameClientView.m_bShowHuangZhuang);
  EXPECT_FALSE(m_dlg->m_GameClientView.m_ScoreControl.IsVisible());
  EXPECT_EQ(MyClock(), 0u);
  Finish();
}

// In a match room the room's round result right after a drawn game runs the
// start routine; the banner still comes two seconds after the end and the
// score panel four, without a countdown. The next game start, within the four
// seconds, takes both away: neither shows over the new hand.
TEST_F(TurnClock, InAMatchRoomTheRoundResultLeavesTheBannerAndTheScorePanel) {
  // The overlay reaches the start routine through the main window.
  At(1, [this] { m_app->m_pMainWnd = m_dlg.get(); });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + GameLine(SUB_S_GAME_END, "zero:8 u16:0xFFFF zero:134") +
                 GameLine(681, "i32:3") + kSyncLine,
             "attribute server-type=9 match-kind=35\nme chair=0\n");
  PumpUntilSync(2);
  CVarnGameClientView& view = m_dlg->m_GameClientView;
  EXPECT_EQ(view.m_ClientMatch.GetMatchState(), MATCH_STATE_ROUND_OVER);
  EXPECT_EQ(Status().GetLeftCardCount(), 0) << "the start routine reset the table";
  RunFor(2000);
  EXPECT_TRUE(view.m_bShowHuangZhuang);
  RunFor(1999);
  EXPECT_FALSE(view.m_ScoreControl.IsVisible());
  RunFor(1);
  EXPECT_TRUE(view.m_ScoreControl.IsVisible());
  EXPECT_EQ(MyClock(), 0u);
  Finish();
}

TEST_F(TurnClock, InAMatchRoomTheNextGameStartTakesTheWaitingPanelAway) {
  At(1, [this] { m_app->m_pMainWnd = m_dlg.get(); });
  At(2, [this] {
    EXPECT_TRUE(m_dlg->m_bGameStartValid) << "the next hand has started";
    EXPECT_FALSE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_SCORE));
    EXPECT_FALSE(UiLoop::Main().HasTimer(m_dlg.get(), IDT_SHOW_HUANGZHUANG));
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, kReadyHand) + GameLine(SUB_S_GAME_END, "zero:8 u16:0xFFFF zero:134") +
                 GameLine(681, "i32:3") + GameStartLine(0x0304, 1, 1, 0, kReadyHand) + kSyncLine,
             "attribute server-type=9 match-kind=35\nme chair=0\n");
  PumpUntilSync(2);
  RunFor(5000);
  EXPECT_FALSE(m_dlg->m_GameClientView.m_bShowHuangZhuang);
  EXPECT_FALSE(m_dlg->m_GameClientView.m_ScoreControl.IsVisible());
  Finish();
}

}  // namespace

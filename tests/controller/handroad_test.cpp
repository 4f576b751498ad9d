// A hand from the game start to the last tiles on the scripted room: the
// deal, the draws from the head and the tail of the walls, the discards both
// ways, the remove message, the automatic win; after each step the own hand,
// the status record, the walls and the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/controller/handsession.h"

namespace {

using Strings = std::vector<std::string>;

const std::vector<BYTE> kBankerHand = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                       0x08, 0x09, 0x11, 0x12, 0x13, 0x14, 0x15};
const char kBankerCounts[] = "01 02 03 04 05 06 07 08 09 11 12 13 14 15";

// The banker's game start, dice 3 and 4, then the deal to its end.
TEST_F(HandSession, TheBankersGameStartDiceAndDeal) {
  StartHand(GameStartLine(0x0304, 0, 0, 0, kBankerHand) + kSyncLine + "expect game 8\n");
  PumpUntilSync(2);
  CGameClientDlg& dlg = *m_dlg;
  EXPECT_EQ(Counts(), kBankerCounts);
  EXPECT_EQ(Status().GetBankerUser(), 0);
  EXPECT_EQ(Status().GetBankerViewChair(), 1);
  EXPECT_EQ(Status().GetCurrentUser(), 0);
  EXPECT_EQ(Status().GetLeftCardCount(), 109);
  EXPECT_EQ(Status().GetDice1(), 3);
  EXPECT_EQ(Status().GetDice2(), 4);
  // s = 7, odd: the deal starts in the banker's wall (view chair 1) after 14
  // tiles, takes its 24 and 3 from the other wall's far end.
  EXPECT_EQ(Wall(1), (std::vector<int>{0, 24, 0, 0}));
  EXPECT_EQ(Wall(0), (std::vector<int>{3, 0, 0, 0}));
  EXPECT_EQ(dlg.m_wHeapHead, 1);
  EXPECT_EQ(dlg.m_wHeapTail, 0);
  EXPECT_EQ(dlg.m_bGameStartValid, 1);
  EXPECT_TRUE(NewSounds().empty());

  // One second later the dice roll.
  RunFor(999);
  EXPECT_TRUE(NewSounds().empty());
  RunFor(1);
  EXPECT_EQ(NewSounds(), Strings{"vask/Sounds/ShaiZi.mp3"});
  RunFor(3000);
  EXPECT_TRUE(NewSounds().empty()) << "the dice roll once";

  // The dice animation ends: the deal starts at stack 8 of the head wall.
  dlg.SendMessage(IDM_DICE_FINISH);
  EXPECT_EQ(Status().GetDealViewChair(), 1u);
  EXPECT_EQ(Status().GetDealWall1(), 1);
  EXPECT_EQ(Status().GetDealStack1(), 8);
  EXPECT_EQ(Status().GetDealStack2(), 9);
  EXPECT_EQ(dlg.m_GameClientView.GetUserWallCard(1)->GetExtraStack(), 0) << "the deal left the first wall: no split";
  std::vector<BYTE> shown(dlg.m_GameClientView.m_cbHandCardData, dlg.m_GameClientView.m_cbHandCardData + 14);
  EXPECT_EQ(shown[13], 0x15);
  std::vector<BYTE> first13(shown.begin(), shown.begin() + 13);
  std::sort(first13.begin(), first13.end());
  EXPECT_EQ(first13, std::vector<BYTE>(kBankerHand.begin(), kBankerHand.begin() + 13));

  // The deal animation ends: the hand shows with the 14th tile apart, the
  // turn clock gives the banker 15 seconds and the room hears of it.
  dlg.SendMessage(IDM_DEAL_FINISH);
  EXPECT_EQ(dlg.GetGameStatus(), GS_PLAYING);
  EXPECT_EQ(HandTiles(), "01 02 03 04 05 06 07 08 09 11 12 13 14 | 15");
  EXPECT_EQ(dlg.GetUserTimerByView(1), 15u);
  EXPECT_EQ(NewSounds(), Strings{"vask/Sounds/GAME_START.mp3"});
  Finish();
}

// The other player's game start, dice 1 and 2: the deal stays inside the
// banker's wall, which is split after stack 3.
TEST_F(HandSession, TheOtherPlayersGameStartSplitsTheFirstWall) {
  StartHand(GameStartLine(0x0102, 1, 1, 0, kBankerHand) + kSyncLine + "expect game 8\n");
  PumpUntilSync(2);
  CGameClientDlg& dlg = *m_dlg;
  EXPECT_EQ(Counts(), "01 02 03 04 05 06 07 08 09 11 12 13 14") << "13 tiles, the 14th byte unread";
  EXPECT_EQ(Status().GetBankerViewChair(), 0);
  EXPECT_EQ(Wall(0), (std::vector<int>{0, 0, 27, 0}));
  EXPECT_EQ(Wall(1), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(dlg.m_wHeapHead, 0);
  EXPECT_EQ(dlg.m_wHeapTail, 0);
  RunFor(1000);
  dlg.SendMessage(IDM_DICE_FINISH);
  EXPECT_EQ(dlg.m_GameClientView.GetUserWallCard(0)->GetExtraStack(), 3);
  dlg.SendMessage(IDM_DEAL_FINISH);
  EXPECT_EQ(HandTiles(), "01 02 03 04 05 06 07 08 09 11 12 13 14 |");
  EXPECT_EQ(dlg.GetUserTimerByView(0), 15u) << "the banker's clock";
  EXPECT_EQ(dlg.GetUserTimerByView(1), 0u);
  Finish();
}

// Where the deal leaves the walls, by the dice and the banker.
struct DealCase {
  WORD dice;
  WORD banker;
  std::vector<int> wall0, wall1;
  WORD head, tail;
};

TEST_F(HandSession, TheDiceDecideWhereTheDealLeavesTheWalls) {
  const DealCase cases[] = {
      // s 7, odd: the banker's wall.
      {0x0304, 0, {3, 0, 0, 0}, {0, 24, 0, 0}, 1, 0},
      {0x0304, 1, {0, 24, 0, 0}, {3, 0, 0, 0}, 0, 1},
      // s 3: everything fits in the first wall, which is split.
      {0x0102, 0, {0, 0, 0, 0}, {0, 0, 27, 0}, 1, 1},
      // s 4, even: the other player's wall; 30 tiles of room.
      {0x0202, 0, {0, 0, 27, 0}, {0, 0, 0, 0}, 0, 0},
      // s 12: room 14 in the first wall, 13 from the other.
      {0x0606, 0, {0, 14, 0, 0}, {13, 0, 0, 0}, 0, 1},
  };
  std::string lines;
  int sync = 1;
  for (const DealCase& c : cases) {
    lines += GameStartLine(c.dice, c.banker, c.banker, 0, kBankerHand) + kSyncLine;
    At(++sync, [this, &c] {
      SCOPED_TRACE("dice " + std::to_string(c.dice >> 8) + " and " + std::to_string(c.dice & 0xFF) + ", banker " +
                   std::to_string(c.banker));
      EXPECT_EQ(Wall(0), c.wall0);
      EXPECT_EQ(Wall(1), c.wall1);
      EXPECT_EQ(m_dlg->m_wHeapHead, c.head);
      EXPECT_EQ(m_dlg->m_wHeapTail, c.tail);
    });
  }
  StartHand(lines);
  Finish();
}

// A deal of exactly the first wall's room moves the tail on, unsplit.
TEST(WallBookkeeping, ADealThatFillsTheFirstWallMovesTheTailOn) {
  RecordingDlg dlg;
  dlg.m_GameClientView.CreatePlayers();
  dlg.m_GameClientView.m_GameStatusData.SetBankerViewChair(1);
  dlg.DistributeHeap(0x0203, 28);  // s 5: room 28
  EXPECT_EQ(dlg.m_cbHeapCardInfo[1][1], 28);
  EXPECT_EQ(dlg.m_cbHeapCardInfo[1][2], 0);
  EXPECT_EQ(dlg.m_wHeapHead, 1);
  EXPECT_EQ(dlg.m_wHeapTail, 0);
}

// The road of a hand after the deal: the banker's discard and the draws that
// follow, from the head and, for a kong replacement, from the tail.
TEST_F(HandSession, DiscardsAndDrawsFromTheHeadAndTheTail) {
  At(2, [this] {
    CGameClientDlg& dlg = *m_dlg;
    RunFor(1000);
    dlg.SendMessage(IDM_DICE_FINISH);
    dlg.SendMessage(IDM_DEAL_FINISH);
    NewSounds();
    // My discard: the marker shows at once, the hand waits for the room.
    dlg.SendMessage(IDM_OUT_CARD, 0x01, 0x01);
    EXPECT_EQ(Status().GetCurrentUser(), INVALID_CHAIR);
    EXPECT_EQ(Status().GetShowCardData(), 0x01);
    EXPECT_EQ(Status().GetShowCardViewChair(), 1);
    EXPECT_EQ(dlg.GetUserTimerByView(1), 0u) << "the turn clock stops";
    EXPECT_EQ(Counts(), kBankerCounts);
  });
  At(3, [this] {
    EXPECT_EQ(Counts(), "02 03 04 05 06 07 08 09 11 12 13 14 15");
    EXPECT_EQ(HandTiles(), "02 03 04 05 06 07 08 09 11 12 13 14 15 |");
    EXPECT_EQ(Status().GetOutCardUser(), 0);
    EXPECT_EQ(Status().GetOutCardData(), 0x01);
    EXPECT_EQ(NewSounds(), (Strings{"vask/Sounds/give.mp3", "vask/Sounds/boy/W_1.mp3"}));
  });
  // Her draw commits my discard and comes from the head.
  At(4, [this] {
    EXPECT_EQ(Status().GetOutCardUser(), INVALID_CHAIR);
    EXPECT_EQ(Status().GetOutCardData(), 0);
    EXPECT_EQ(Status().GetShowCardViewChair(), INVALID_CHAIR);
    EXPECT_EQ(Status().GetCurrentUser(), 1);
    EXPECT_EQ(Wall(1), (std::vector<int>{0, 25, 0, 0}));
    EXPECT_EQ(Status().GetLeftCardCount(), 108);
    EXPECT_EQ(m_dlg->GetUserTimerByView(0), 12u);
    EXPECT_EQ(Counts(), "02 03 04 05 06 07 08 09 11 12 13 14 15");
  });
  // Her discard, in her voice.
  At(5, [this] {
    EXPECT_EQ(Status().GetOutCardViewChair(), 0);
    EXPECT_EQ(Status().GetShowCardData(), 0x31);
    EXPECT_EQ(NewSounds(), (Strings{"vask/Sounds/give.mp3", "vask/Sounds/girl/F_1.mp3"}));
    EXPECT_EQ(m_dlg->GetUserTimerByView(0), 0u);
  });
  // My replacement draw comes from the tail: the far end of wall 0.
  At(6, [this] {
    EXPECT_EQ(Counts(), "02 03 04 05 06 07 08 09 11 12 13 14 15 16");
    EXPECT_EQ(HandTiles(), "02 03 04 05 06 07 08 09 11 12 13 14 15 | 16");
    EXPECT_EQ(Wall(0), (std::vector<int>{4, 0, 0, 0}));
    EXPECT_EQ(Wall(1), (std::vector<int>{0, 25, 0, 0}));
    EXPECT_EQ(Status().GetLeftCardCount(), 107);
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 12u);
  });
  // A draw of no tile: no tile leaves the wall, yet the turn passes.
  At(7, [this] {
    EXPECT_EQ(Status().GetCurrentUser(), 1);
    EXPECT_EQ(Wall(0), (std::vector<int>{4, 0, 0, 0}));
    EXPECT_EQ(Wall(1), (std::vector<int>{0, 25, 0, 0}));
    EXPECT_EQ(Status().GetLeftCardCount(), 107);
    EXPECT_EQ(Status().GetOutCardUser(), INVALID_CHAIR) << "no discard was pending";
    EXPECT_EQ(m_dlg->GetUserTimerByView(0), 12u);
  });
  StartHand(GameStartLine(0x0304, 0, 0, 0, kBankerHand) + kSyncLine + "expect game 8\n" +  // 2
            "expect game 1 u8:1\n" + OutCardLine(0, 0x01) + kSyncLine +                    // 3
            SendCardLine(0x22, 0, 1) + kSyncLine +                                         // 4: she draws
            OutCardLine(1, 0x31) + kSyncLine +                                             // 5: and discards
            SendCardLine(0x16, 0, 0, 0, 1) + kSyncLine +                                   // 6: my tail draw
            SendCardLine(0, 0, 1) + kSyncLine);                                            // 7: no tile
  Finish();
}

// Tail draws in a split wall take its extra part until it is empty, then the
// other wall's far end; head draws go on in the other wall once one is used up.
TEST(WallBookkeeping, DrawsAtTheEndsOfTheWalls) {
  RecordingDlg dlg;
  dlg.m_GameClientView.CreatePlayers();
  dlg.m_GameClientView.m_GameStatusData.SetBankerViewChair(1);
  dlg.m_GameClientView.m_GameStatusData.SetLeftCardCount(2);
  dlg.DistributeHeap(0x0102, 27);  // wall 1 (0, 0, 27, 0), split after stack 3
  dlg.m_GameClientView.GetUserWallCard(1)->SetExtraStack(3);
  // The extra part holds 38 - 6 = 32: five more tail draws fill it.
  for (int i = 0; i < 5; ++i) dlg.TakeHeapCard(true);
  EXPECT_EQ(dlg.m_cbHeapCardInfo[1][2], 32);
  EXPECT_EQ(dlg.m_wHeapTail, 1);
  dlg.TakeHeapCard(true);
  EXPECT_EQ(dlg.m_wHeapTail, 0);
  EXPECT_EQ(dlg.m_cbHeapCardInfo[0][0], 1);
  EXPECT_EQ(dlg.m_cbHeapCardInfo[1][2], 32);

  // Head: wall 1 full at first + second = 38.
  dlg.m_cbHeapCardInfo[1][0] = 20;
  dlg.m_cbHeapCardInfo[1][1] = 18;
  dlg.TakeHeapCard(false);
  EXPECT_EQ(dlg.m_wHeapHead, 0);
  EXPECT_EQ(dlg.m_cbHeapCardInfo[0][1], 1);
  // Every draw lowers the tiles left by one, and never below none.
  EXPECT_EQ(dlg.m_GameClientView.m_GameStatusData.GetLeftCardCount(), 0);
}

// Head draws on a split wall take its main part, the stacks up to the split,
// then the other wall from its far end, then the split wall's extra part from
// stack 19 down; with every tile gone they stay where they are.
TEST(WallBookkeeping, HeadDrawsOnASplitWall) {
  RecordingDlg dlg;
  dlg.m_GameClientView.CreatePlayers();
  dlg.m_GameClientView.m_GameStatusData.SetBankerViewChair(1);
  dlg.DistributeHeap(0x0102, 27);  // wall 1 (0, 0, 27, 0), split after stack 3
  dlg.m_GameClientView.GetUserWallCard(1)->SetExtraStack(3);
  auto wall = [&dlg](int chair) {
    const BYTE* c = dlg.m_cbHeapCardInfo[chair];
    return std::vector<int>{c[0], c[1], c[2], c[3]};
  };
  for (int i = 0; i < 6; ++i) dlg.TakeHeapCard(false);
  EXPECT_EQ(wall(1), (std::vector<int>{0, 6, 27, 0}));
  EXPECT_EQ(dlg.m_wHeapHead, 1);
  dlg.TakeHeapCard(false);
  EXPECT_EQ(dlg.m_wHeapHead, 0);
  EXPECT_EQ(wall(0), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(wall(1), (std::vector<int>{0, 6, 27, 0}));
  // The other wall used up from both ends: on at stack 19 of the extra part.
  dlg.m_cbHeapCardInfo[0][0] = 30;
  dlg.m_cbHeapCardInfo[0][1] = 8;
  dlg.TakeHeapCard(false);
  EXPECT_EQ(dlg.m_wHeapHead, 1);
  EXPECT_EQ(wall(1), (std::vector<int>{0, 6, 27, 1}));
  for (int i = 0; i < 4; ++i) dlg.TakeHeapCard(false);
  EXPECT_EQ(wall(1), (std::vector<int>{0, 6, 27, 5}));
  EXPECT_EQ(wall(0), (std::vector<int>{30, 8, 0, 0}));
  // Every tile gone: the draw still counts, on the head wall.
  dlg.TakeHeapCard(false);
  EXPECT_EQ(dlg.m_wHeapHead, 1);
  EXPECT_EQ(wall(1), (std::vector<int>{0, 6, 27, 6}));
  EXPECT_EQ(wall(0), (std::vector<int>{30, 8, 0, 0}));
}

// A remove message takes a tile out of my hand only.
TEST_F(HandSession, TheRemoveMessageTouchesOnlyMyHand) {
  At(3, [this] { EXPECT_EQ(Counts(), kBankerCounts); });
  At(4, [this] {
    EXPECT_EQ(Counts(), "01 02 03 04 06 07 08 09 11 12 13 14 15");
    EXPECT_EQ(HandTiles(), "01 02 03 04 06 07 08 09 11 12 13 14 15 |");
  });
  At(5, [this] { EXPECT_EQ(Counts(), "01 02 03 04 06 07 08 09 11 12 13 14 15") << "a tile the hand does not hold"; });
  StartHand(GameStartLine(0x0304, 0, 0, 0, kBankerHand) + kSyncLine + RemoveCardLine(1, 0x05) + kSyncLine +
            RemoveCardLine(0, 0x05) + kSyncLine + RemoveCardLine(0, 0x05) + kSyncLine);
  Finish();
}

// The last tiles: the marker goes, the banner shows, both walls are drawn
// empty, and my draw still counts once.
TEST_F(HandSession, TheLastTilesPhase) {
  At(3, [this] { EXPECT_EQ(Status().GetShowCardData(), 0x27); });
  At(4, [this] {
    EXPECT_NE(Status().GetFenZhang(), 0);
    EXPECT_TRUE(m_dlg->m_GameClientView.m_bShowFenZhang);
    EXPECT_EQ(Status().GetShowCardViewChair(), INVALID_CHAIR);
    // Both walls are drawn empty; my draw still counts at the head (the
    // widget shows at most 38 taken).
    EXPECT_EQ(Wall(1), (std::vector<int>{38, 38, 38, 38}));
    EXPECT_EQ(Wall(0), (std::vector<int>{38, 39, 38, 38}));
    EXPECT_EQ(Counts(), "01 02 03 04 05 06 07 08 09 11 12 13 14 21");
  });
  At(5,
     [this] { EXPECT_EQ(Counts(), "01 02 03 04 05 06 07 08 09 11 12 13 14") << "her last-tiles draw leaves my hand"; });
  StartHand(GameStartLine(0x0304, 1, 1, 0, kBankerHand) + kSyncLine + OutCardLine(1, 0x27) + kSyncLine +
            SendCardLine(0x21, 0, 0, 1) + kSyncLine + OutCardLine(0, 0x21) + SendCardLine(0x22, 0, 1, 1) + kSyncLine);
  Finish();
}

// Bad bytes and bad chairs: a draw or discard of a byte that is not a tile
// still passes the turn and touches no count and no widget; a chair other
// than 0 or 1 is refused before anything changes.
TEST_F(HandSession, BadTileBytesAndChairsChangeNoCount) {
  std::vector<int> wall1;
  std::string before;
  size_t verdicts = 0;
  At(2, [&] { wall1 = Wall(1); });
  At(3, [&] {
    EXPECT_EQ(Counts(), kBankerCounts);
    EXPECT_EQ(Wall(1), wall1);
    EXPECT_EQ(Status().GetLeftCardCount(), 109);
    EXPECT_EQ(Status().GetCurrentUser(), 0);
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 12u);
    EXPECT_TRUE(m_dlg->commands.back().result);
    NewSounds();
  });
  At(4, [&] {
    EXPECT_EQ(Counts(), kBankerCounts);
    EXPECT_EQ(Status().GetOutCardData(), 0);
    EXPECT_EQ(Status().GetShowCardData(), 0);
    EXPECT_EQ(Status().GetCurrentUser(), INVALID_CHAIR);
    EXPECT_EQ(NewSounds(), Strings{"vask/Sounds/give.mp3"}) << "no voice for a byte that is no tile";
  });
  At(5, [&] {
    EXPECT_EQ(Counts(), kBankerCounts);
    before = StateOf(*m_dlg);
    verdicts = m_dlg->commands.size();
  });
  At(6, [&] {
    EXPECT_EQ(StateOf(*m_dlg), before);
    ASSERT_EQ(m_dlg->commands.size(), verdicts + 4);
    for (size_t i = verdicts; i < verdicts + 4; ++i) {
      EXPECT_FALSE(m_dlg->commands[i].result) << m_dlg->commands[i].code;
    }
    EXPECT_EQ(Status().GetCurrentUser(), INVALID_CHAIR);
  });
  StartHand(GameStartLine(0x0304, 0, 0, 0, kBankerHand) + kSyncLine +  // 2
            SendCardLine(0x0A, 0, 0) + kSyncLine +                     // 3
            OutCardLine(0, 0x38) + kSyncLine +                         // 4
            RemoveCardLine(0, 0xFF) + kSyncLine +                      // 5
            SendCardLine(0x21, 0, 2) + OutCardLine(2, 0x01) + RemoveCardLine(2, 0x01) +
            GameStartLine(0x0304, 2, 0, 0, kBankerHand) + kSyncLine);  // 6
  Finish();
  EXPECT_EQ(DialogLogs(),
            (Strings{"gameclientdlg: draw: byte 0x0A is not a tile; no tile is drawn",
                     "gameclientdlg: discard: byte 0x38 is not a tile; nothing is discarded",
                     "gameclientdlg: remove: byte 0xFF is not a tile; nothing leaves the hand",
                     "gameclientdlg: draw: chair 2 is not a chair of the table",
                     "gameclientdlg: discard: chair 2 is not a chair of the table",
                     "gameclientdlg: remove: chair 2 is not a chair of the table",
                     "gameclientdlg: game start: banker 2 or current chair 0 is not a chair of the table"}));
}

// The automatic win on a draw: the tile shows, the client waits one second
// and sends the whole offer; no turn clock starts.
TEST_F(HandSession, TheAutomaticWinOnADraw) {
  uint64_t before = 0;
  At(2, [&] { before = m_clock.NowMs(); });
  At(3, [&] {
    EXPECT_EQ(m_sleeps, std::vector<DWORD>{1000});
    EXPECT_EQ(m_clock.NowMs(), before + 1000);
    EXPECT_EQ(m_dlg->m_GameClientView.m_HandCardControl.GetCurrentCard(), 0x19);
    EXPECT_EQ(m_dlg->GetUserTimerByView(1), 0u) << "no turn clock";
  });
  StartHand(GameStartLine(0x0304, 1, 1, 0, kBankerHand) + OutCardLine(1, 0x27) + kSyncLine +
            SendCardLine(0x19, ACT_BZB | ACT_CHI_HU, 0) + ExpectOperate(ACT_BZB | ACT_CHI_HU, 0) + kSyncLine);
  Finish();
}

// Voices by gender and tile; a byte that is no tile has none.
TEST_F(HandSession, TileVoicesFollowSuitValueAndGender) {
  struct Case {
    WORD chair;
    BYTE tile;
    const char* voice;  // empty: none
  } const cases[] = {{0, 0x13, "vask/Sounds/boy/S_3.mp3"},
                     {1, 0x29, "vask/Sounds/girl/T_9.mp3"},
                     {0, 0x09, "vask/Sounds/boy/W_9.mp3"},
                     {1, 0x37, "vask/Sounds/girl/F_7.mp3"},
                     {0, 0x00, ""},
                     {0, 0x3A, ""}};
  StartHand("");
  for (const Case& c : cases) {
    m_dlg->PlayCardSound(c.chair, c.tile);
    const Strings played = NewSounds();
    if (*c.voice) {
      EXPECT_EQ(played, Strings{c.voice}) << int(c.tile);
    } else {
      EXPECT_TRUE(played.empty()) << int(c.tile);
    }
  }
  Finish();
}

TEST_F(HandSession, ActionVoicesFollowTheExactCode) {
  struct Case {
    WORD code;
    const char* file;  // empty: none
  } const cases[] = {{ACT_LEFT, "CHI.mp3"},         {ACT_CENTER, "CHI.mp3"},
                     {ACT_RIGHT, "CHI.mp3"},        {ACT_PENG, "PENG.mp3"},
                     {ACT_GANG, "GANG.mp3"},        {ACT_ONES_GANG, "GANG.mp3"},
                     {ACT_NINES_GANG, "GANG.mp3"},  {ACT_WIND_GANG, "GANG.mp3"},
                     {ACT_DRAGON_GANG, "GANG.mp3"}, {ACT_GANG_WITH_SPECIAL, "GANG.mp3"},
                     {ACT_LISTEN, "TING.mp3"},      {ACT_CHI_HU, "CHI_HU.mp3"},
                     {ACT_LB, "CHI_HU.mp3"},        {ACT_BZB, "CHI_HU.mp3"},
                     {ACT_PENG | ACT_QIANG, ""},    {ACT_NULL, ""},
                     {ACT_PENG | ACT_GANG, ""}};
  StartHand("");
  for (const Case& c : cases) {
    m_dlg->PlayActionSound(1, c.code);
    const Strings played = NewSounds();
    if (*c.file) {
      EXPECT_EQ(played, Strings{std::string("vask/Sounds/girl/") + c.file}) << c.code;
    } else {
      EXPECT_TRUE(played.empty()) << c.code;
    }
  }
  m_dlg->PlayActionSound(4, ACT_PENG);
  EXPECT_TRUE(NewSounds().empty()) << "a chair above 3";
  Finish();
}

}  // namespace

namespace {

// The dice-finished message does nothing before a game start or after a reset.
TEST_F(HandSession, DiceFinishedBeforeAGameStartDoesNothing) {
  At(1, [this] {
    m_dlg->SendMessage(IDM_DICE_FINISH);
    EXPECT_EQ(Status().GetDealStack1(), 0);
  });
  At(2, [this] {
    m_dlg->SendMessage(IDM_START);  // the start routine resets the hand
    m_dlg->SendMessage(IDM_DICE_FINISH);
    EXPECT_EQ(Status().GetDealStack1(), 0);
    EXPECT_EQ(m_dlg->m_bGameStartValid, 0);
  });
  StartHand(GameStartLine(0x0304, 0, 0, 0, kBankerHand) + kSyncLine + "expect ready\n");
  Finish();
}

// A spectator's deal: the game status, the start sound, the current player's
// clock and the message to the room are as for a player; the discards of the
// chair watched change its counts.
TEST_F(HandSession, ASpectatorsDeal) {
  At(2, [this] {
    CGameClientDlg& dlg = *m_dlg;
    RunFor(1000);
    dlg.SendMessage(IDM_DICE_FINISH);
    NewSounds();
    dlg.SendMessage(IDM_DEAL_FINISH);
    EXPECT_EQ(dlg.GetGameStatus(), GS_PLAYING);
    EXPECT_EQ(NewSounds(), Strings{"vask/Sounds/GAME_START.mp3"});
    EXPECT_EQ(dlg.GetUserTimerByView(1), 15u);
  });
  At(3, [this] { EXPECT_EQ(Counts(), "02 03 04 05 06 07 08 09 11 12 13 14 15"); });
  StartHand(
      GameStartLine(0x0304, 0, 0, 0, kBankerHand) + kSyncLine + "expect game 8\n" + OutCardLine(0, 0x01) + kSyncLine,
      "me chair=0 lookon=1\n");
  Finish();
}

// The opponent leaves and comes back while the dice roll and again while the
// tiles are dealt: the hand started stays in play, the deal runs to its end
// and the player is not reported ready again (a stray frame fails the
// session).
TEST_F(TableSession, AnOpponentComingBackDuringTheDiceOrTheDealLeavesTheHand) {
  const std::string comesBack =
      "leave chair=1 id=2 name=\"opponent\" status=5\nenter chair=1 id=2 name=\"opponent\" status=5\n";
  auto handStands = [this](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(Counts(), kBankerCounts);
    EXPECT_EQ(m_dlg->m_bGameStartValid, 1);
    EXPECT_EQ(Status().GetLeftCardCount(), 109);
    EXPECT_EQ(Wall(1), (std::vector<int>{0, 24, 0, 0}));
    EXPECT_NE(m_dlg->GetGameStatus(), GS_PLAYING);
  };
  At(2, [&] {
    handStands("before the dice");
    RunFor(1000);
    EXPECT_EQ(NewSounds(), Strings{"vask/Sounds/ShaiZi.mp3"});
  });
  At(3, [&] {
    handStands("after the dice");
    m_dlg->SendMessage(IDM_DICE_FINISH);
    RunFor(100);
  });
  At(4, [&] { handStands("during the deal"); });
  StartTable(GameStartLine(0x0304, 0, 0, 0, kBankerHand) + comesBack + kSyncLine + comesBack + kSyncLine + comesBack +
             kSyncLine + "expect game 8\n");
  // The deal's end reaches the dialog as the program's main window.
  PumpUntilSync(4);
  for (int i = 0; i < 10000 && m_dlg->GetGameStatus() != GS_PLAYING; ++i) RunFor(1);
  EXPECT_EQ(m_dlg->GetGameStatus(), GS_PLAYING);
  EXPECT_EQ(HandTiles(), "01 02 03 04 05 06 07 08 09 11 12 13 14 | 15");
  EXPECT_EQ(m_dlg->GetUserTimerByView(1), 15u);
  Finish();
}

// The banker message opens the fishing choice; the user value is kept for
// the seat.
TEST_F(HandSession, TheBankerAndTheUserValue) {
  At(2, [this] {
    EXPECT_TRUE(m_dlg->m_GameClientView.m_bShowDiaoYu);
    EXPECT_TRUE(m_dlg->m_GameClientView.m_bTableInPlay);
    EXPECT_EQ(Status().GetBankerUser(), 1);
    EXPECT_EQ(Status().GetBankerViewChair(), 0);
    EXPECT_EQ(m_dlg->m_GameClientView.FindPlayer(0)->m_dwUserValue, 7u);
  });
  StartHand(GameLine(SUB_S_BANKER_USER, "u16:1") + GameLine(SUB_S_USER_VALUE, "u16:1 u16:7") + kSyncLine);
  Finish();
}

// After the hand's end its game start no longer holds: a dice-finished
// message that still comes starts no deal.
TEST_F(HandSession, DiceFinishedAfterTheHandsEndDoesNothing) {
  At(2, [this] {
    EXPECT_EQ(m_dlg->m_bGameStartValid, 0);
    m_dlg->SendMessage(IDM_DICE_FINISH);
    EXPECT_EQ(Status().GetDealStack1(), 0);
    EXPECT_EQ(Status().GetDealViewChair(), 0u);
  });
  StartHand(GameStartLine(0x0304, 0, 0, 0, kBankerHand) + GameLine(SUB_S_GAME_END, "zero:8 u16:0xFFFF zero:134") +
            kSyncLine);
  Finish();
}

}  // namespace

// Tables restored from play scenes, for either seat, banker or not: the own
// hand with its drawn tile apart, both players' melds and discards, the walls,
// a pending discard and a pending offer, ready hands and trusteeship, the turn
// clock; the same tables as golden pictures of the client program; and play
// scenes that describe no table, refused with a log line and no change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/controller/clientrun.h"
#include "tests/controller/handsession.h"

namespace {

using Strings = std::vector<std::string>;

// A play scene as the room sends it.
struct PlayScene {
  CMD_S_StatusPlay record{};

  PlayScene() {
    record.lCellScore = 100;
    record.wDicePair = 0x0304;
    record.wCurrentUser = INVALID_CHAIR;
    record.wOutCardUser = INVALID_CHAIR;
    record.cbLeftCardCount = 80;
  }
  PlayScene& Hand(const std::vector<BYTE>& tiles, BYTE drawn = 0) {
    record.cbCardCount = static_cast<BYTE>(tiles.size());
    std::memcpy(record.cbCardData, tiles.data(), std::min<size_t>(tiles.size(), 14));
    record.cbSendCardData = drawn;
    return *this;
  }
  PlayScene& Discards(WORD chair, const std::vector<BYTE>& tiles) {
    record.cbDiscardCount[chair] = static_cast<BYTE>(tiles.size());
    std::memcpy(record.cbDiscardCard[chair], tiles.data(), std::min<size_t>(tiles.size(), 55));
    return *this;
  }
  PlayScene& Meld(WORD chair, WORD kind, BYTE centre, BYTE open, WORD provider) {
    tagWeaveItem& item = record.WeaveItemArray[chair][record.cbWeaveCount[chair]++];
    item.wWeaveKind = kind;
    item.cbCenterCard = centre;
    item.cbPublicCard = open;
    item.wProvideUser = provider;
    return *this;
  }
  std::string Line() const {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
    return "scene 101 " + Hex(std::vector<BYTE>(bytes, bytes + sizeof(record))) + "\n";
  }
};

// Me at chair 0, the banker, on my own turn: the drawn bamboo 9 stands
// apart although the list has it in the middle; my triplet of red dragons
// and her sequence, both discard rows, her standing tiles without a drawn
// one; 80 tiles left; the opponent in trusteeship.
PlayScene MyTurnAsBanker() {
  PlayScene s;
  s.record.wBankerUser = 0;
  s.record.wCurrentUser = 0;
  s.record.bTrustee[1] = 1;
  s.Hand({0x01, 0x02, 0x03, 0x19, 0x05, 0x06, 0x07, 0x12, 0x13, 0x14, 0x27}, 0x19)
      .Discards(0, {0x31, 0x09, 0x22})
      .Discards(1, {0x33, 0x11})
      .Meld(0, ACT_PENG, 0x35, 1, 1)
      .Meld(1, ACT_LEFT, 0x23, 1, 0);
  return s;
}

// Me at chair 0, not the banker: her discard of the 1 of dots awaits claims
// and I am offered the triplet on it; I hold a concealed kong.
PlayScene HerDiscardAndMyOffer() {
  PlayScene s;
  s.record.wBankerUser = 1;
  s.record.cbActionCard = 0x21;
  s.record.wActionMask = ACT_PENG;
  s.record.wOutCardUser = 1;
  s.record.cbOutCardData = 0x21;
  s.record.cbLeftCardCount = 110;
  s.Hand({0x21, 0x21, 0x04, 0x05, 0x06, 0x15, 0x16, 0x17, 0x33, 0x34})
      .Discards(0, {0x37})
      .Discards(1, {0x31, 0x08})
      .Meld(0, ACT_GANG, 0x26, 0, 0);
  return s;
}

// Me at chair 0, listening, on her turn (she has drawn); not the banker.
PlayScene ListeningOnHerTurn() {
  PlayScene s;
  s.record.wBankerUser = 1;
  s.record.wCurrentUser = 1;
  s.record.cbListenStatus[0] = 1;
  s.record.cbLeftCardCount = 60;
  s.Hand({0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x21, 0x22, 0x23, 0x35})
      .Discards(0, {0x29, 0x19, 0x09, 0x28})
      .Discards(1, {0x11, 0x12, 0x13, 0x14, 0x15});
  return s;
}

class SceneRestore : public TableSession {
 protected:
  UINT Clock(int viewChair) { return m_dlg->GetUserTimerByView(viewChair); }
};

TEST_F(SceneRestore, MyTurnAsTheBankerWithMelds) {
  StartTable(MyTurnAsBanker().Line() + kSyncLine);
  PumpUntilSync(2);
  CVarnGameClientView& view = m_dlg->m_GameClientView;
  EXPECT_EQ(HandTiles(), "01 02 03 05 06 07 12 13 14 27 | 19");
  EXPECT_EQ(Counts(), "01 02 03 05 06 07 12 13 14 19 27");
  EXPECT_EQ(Melds(1), Strings{"[0] 0008 35 open by 1: 35 35 35 00 (0 0 0 0)"});
  EXPECT_EQ(Melds(0), Strings{"[0] 0001 23 open by 0: 25 23 24 00 (0 0 0 0)"});
  EXPECT_EQ(Status().GetBankerViewChair(), 1);
  EXPECT_EQ(Status().GetLeftCardCount(), 80);
  EXPECT_EQ(Status().GetCellScore(), 100);
  EXPECT_EQ(Status().GetShowCardData(), 0) << "no pending discard";
  EXPECT_EQ(Clock(1), 12u);
  EXPECT_FALSE(view.IsUserTrustee(1));
  EXPECT_TRUE(view.IsUserTrustee(0));
  EXPECT_TRUE(view.m_bTableInPlay);
  EXPECT_TRUE(view.m_bDealFinish);
  EXPECT_FALSE(view.m_ControlWnd.isVisible());
  // 56 tiles taken from dice 3 and 4 (7, odd): the banker's wall from its
  // 15th tile (24), all of hers (38), the rest from the first wall's far end.
  EXPECT_EQ(Wall(1), (std::vector<int>{0, 24, 0, 0}));
  EXPECT_EQ(Wall(0), (std::vector<int>{32, 0, 0, 0}));
  Finish();
}

// Her concealed kong comes without its tile: it is restored as four backs
// behind her sequence; mine keeps its tile.
TEST_F(SceneRestore, HerConcealedKongWithoutItsTile) {
  PlayScene s = MyTurnAsBanker();
  s.Meld(1, ACT_GANG, 0x00, 0, 1).Meld(0, ACT_GANG, 0x29, 0, 0);
  StartTable(s.Line() + kSyncLine);
  PumpUntilSync(2);
  EXPECT_TRUE(m_dlg->scenes.back().result);
  EXPECT_EQ(Melds(0), (Strings{"[0] 0001 23 open by 0: 25 23 24 00 (0 0 0 0)",
                               "[1] 0010 00 closed by 1: 00 00 00 00 (0 0 0 0)"}));
  EXPECT_EQ(Melds(1), (Strings{"[0] 0008 35 open by 1: 35 35 35 00 (0 0 0 0)",
                               "[1] 0010 29 closed by 0: 29 29 29 29 (0 0 0 0)"}));
  Finish();
}

// The opponent leaves mid-hand and comes back: the hand stays as it is and
// the player is not reported ready again (the session fails on a stray frame).
TEST_F(SceneRestore, TheOpponentLeavingAndComingBackLeavesTheHandInPlay) {
  StartTable(MyTurnAsBanker().Line() + "leave chair=1 id=2 name=\"opponent\" status=5\n" +
             "enter chair=1 id=2 name=\"opponent\" status=5\n" + kSyncLine);
  PumpUntilSync(2);
  EXPECT_EQ(HandTiles(), "01 02 03 05 06 07 12 13 14 27 | 19");
  EXPECT_EQ(Melds(0), Strings{"[0] 0001 23 open by 0: 25 23 24 00 (0 0 0 0)"});
  EXPECT_EQ(Status().GetLeftCardCount(), 80);
  EXPECT_TRUE(m_dlg->m_GameClientView.m_bTableInPlay);
  Finish();
}

// Her pending discard shows under the marker at once and reaches her row
// with the next draw; the offer is shown again; no clock runs while the
// discard awaits claims.
TEST_F(SceneRestore, HerPendingDiscardAndMyOffer) {
  At(2, [this] {
    CVarnGameClientView& view = m_dlg->m_GameClientView;
    EXPECT_EQ(HandTiles(), "21 21 04 05 06 15 16 17 33 34 |") << "as received";
    EXPECT_EQ(Melds(1), Strings{"[0] 0010 26 closed by 0: 26 26 26 26 (0 0 0 0)"});
    EXPECT_EQ(Status().GetShowCardViewChair(), 0);
    EXPECT_EQ(Status().GetShowCardData(), 0x21);
    EXPECT_EQ(Status().GetCurrentUser(), INVALID_CHAIR);
    EXPECT_TRUE(view.m_ControlWnd.isVisible());
    EXPECT_EQ(view.m_ControlWnd.GetActionMask(), ACT_PENG);
    EXPECT_EQ(Clock(0), 0u);
    EXPECT_EQ(Clock(1), 0u);
    // 26 taken: as after a deal of 26 tiles from the same dice.
    EXPECT_EQ(Wall(0), (std::vector<int>{0, 24, 0, 0}));
    EXPECT_EQ(Wall(1), (std::vector<int>{2, 0, 0, 0}));
  });
  At(3, [this] {
    EXPECT_EQ(Status().GetShowCardData(), 0) << "the next draw commits it to her row";
    EXPECT_EQ(Status().GetOutCardData(), 0);
  });
  StartTable(HerDiscardAndMyOffer().Line() + kSyncLine + SendCardLine(0x18, 0, 0) + kSyncLine);
  Finish();
}

TEST_F(SceneRestore, ListeningOnHerTurn) {
  StartTable(ListeningOnHerTurn().Line() + kSyncLine);
  PumpUntilSync(2);
  CVarnGameClientView& view = m_dlg->m_GameClientView;
  EXPECT_TRUE(view.IsUserListen(1));
  EXPECT_FALSE(view.IsUserListen(0));
  EXPECT_EQ(m_dlg->m_bJustListened, 0) << "declared before: only the drawn tile may go";
  EXPECT_EQ(HandTiles(), "01 01 01 02 03 04 05 06 07 21 22 23 35 |");
  EXPECT_EQ(Clock(0), 12u);
  EXPECT_EQ(Clock(1), 0u);
  Finish();
}

// The same record seen from chair 1.
TEST_F(SceneRestore, FromTheOtherChair) {
  PlayScene s = MyTurnAsBanker();
  s.record.wBankerUser = 1;
  s.record.wCurrentUser = 1;
  StartTable(s.Line() + kSyncLine, "me chair=1\n");
  PumpUntilSync(2);
  EXPECT_EQ(HandTiles(), "01 02 03 05 06 07 12 13 14 27 | 19");
  // Chair 0's melds sit at the top now.
  EXPECT_EQ(Melds(0), Strings{"[0] 0008 35 open by 1: 35 35 35 00 (0 0 0 0)"});
  EXPECT_TRUE(m_dlg->m_GameClientView.IsUserTrustee(1));
  EXPECT_EQ(Clock(1), 12u);
  Finish();
}

// A spectator's scene: the hand stays disabled and shows its faces only when
// watching is allowed; no offer is shown.
TEST_F(SceneRestore, ASpectatorsScene) {
  StartTable(HerDiscardAndMyOffer().Line() + kSyncLine, "me chair=0 lookon=1\n");
  PumpUntilSync(2);
  CSelfCard& hand = m_dlg->m_GameClientView.m_HandCardControl;
  hand.SetAnchorPos(0, 0, 0, 0);
  bool bRePaint = false;
  hand.OnMouseMove(CPoint(40, 50), bRePaint);
  EXPECT_EQ(hand.GetHoverCard(), 0) << "the hand does not react to the mouse";
  EXPECT_FALSE(m_dlg->m_GameClientView.m_ControlWnd.isVisible());
  Finish();
}

// In a match room the scene hides the match's waiting panel.
TEST_F(DialogSession, APlaySceneInAMatchRoomHidesTheWaitingPanel) {
  Start(std::string("attribute server-type=9 match-kind=35\n") + kSeatTwo + kSyncLine + MyTurnAsBanker().Line() +
        kSyncLine);
  std::vector<int> waiting;
  m_dlg->onSync = [this, &waiting](int) { waiting.push_back(m_dlg->m_GameClientView.m_ClientMatch.IsShowWaiting()); };
  Finish();
  EXPECT_EQ(waiting, (std::vector<int>{1, 0, 0}));
}

// Records that describe no table: refused with a log line; the dialog's state,
// the melds and the status record stay as they were.
struct BadScene {
  const char* name;
  void (*spoil)(CMD_S_StatusPlay&);
  const char* log;
};

void PrintTo(const BadScene& c, std::ostream* out) { *out << c.name; }

class BadPlayScene : public SceneRestore, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadPlayScene, IsRefusedWithoutAnyChange) {
  PlayScene s = MyTurnAsBanker();
  GetParam().spoil(s.record);
  std::string before;
  size_t logs = 0;
  At(2, [&] {
    before = StateOf(*m_dlg);
    logs = DialogLogs().size();
  });
  At(3, [&] {
    EXPECT_EQ(StateOf(*m_dlg), before);
    EXPECT_EQ(Status().GetCurrentUser(), 1);
    EXPECT_EQ(Status().GetLeftCardCount(), 109);
    EXPECT_TRUE(Melds(0).empty());
    EXPECT_TRUE(Melds(1).empty());
    EXPECT_FALSE(m_dlg->m_GameClientView.m_bDealFinish);
    ASSERT_FALSE(m_dlg->scenes.empty());
    EXPECT_FALSE(m_dlg->scenes.back().result);
    const Strings lines = DialogLogs();
    ASSERT_EQ(lines.size(), logs + 1);
    EXPECT_NE(lines.back().find(GetParam().log), std::string::npos) << lines.back();
  });
  StartTable(GameStartLine(0x0304, 1, 1, 0, {0x11, 0x11, 0x11}) + kSyncLine + s.Line() + kSyncLine);
  Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BadPlayScene,
    ::testing::Values(
        BadScene{"FifteenOwnTiles", [](CMD_S_StatusPlay& r) { r.cbCardCount = 15; }, "15 own tiles"},
        BadScene{"NoOwnTile", [](CMD_S_StatusPlay& r) { r.cbCardCount = 0; }, "0 own tiles"},
        BadScene{"DrawnTileNotInTheHand", [](CMD_S_StatusPlay& r) { r.cbSendCardData = 0x37; },
                 "drawn tile 0x37 is not among"},
        BadScene{"AByteThatIsNoTile", [](CMD_S_StatusPlay& r) { r.cbCardData[4] = 0x3A; }, "byte 0x3A, is not a tile"},
        BadScene{"FiftySixDiscards", [](CMD_S_StatusPlay& r) { r.cbDiscardCount[1] = 56; }, "56 discards"},
        BadScene{"ADiscardThatIsNoTile", [](CMD_S_StatusPlay& r) { r.cbDiscardCard[0][1] = 0x0A; },
                 "discard 1 of chair 0"},
        BadScene{"FiveMelds", [](CMD_S_StatusPlay& r) { r.cbWeaveCount[0] = 5; }, "5 melds"},
        BadScene{"AMeldOfNoTiles", [](CMD_S_StatusPlay& r) { r.WeaveItemArray[1][0].cbCenterCard = 0x38; },
                 "meld 0 of chair 1"},
        BadScene{"AnHonourSequence", [](CMD_S_StatusPlay& r) { r.WeaveItemArray[1][0].cbCenterCard = 0x31; },
                 "meld 0 of chair 1"},
        // clang-format off
        BadScene{"MyKongWithoutItsTile",
                 [](CMD_S_StatusPlay& r) { r.WeaveItemArray[0][0] = tagWeaveItem{ACT_GANG, 0, 0, 0, {}}; },
                 "meld 0 of chair 0"},
        BadScene{"HerExposedKongWithoutItsTile",
                 [](CMD_S_StatusPlay& r) { r.WeaveItemArray[1][0] = tagWeaveItem{ACT_GANG, 0, 1, 1, {}}; },
                 "meld 0 of chair 1"},
        // clang-format on
        BadScene{"AMeldFromNoChair", [](CMD_S_StatusPlay& r) { r.WeaveItemArray[0][0].wProvideUser = 2; },
                 "meld 0 of chair 0"},
        BadScene{"CurrentChairTwo", [](CMD_S_StatusPlay& r) { r.wCurrentUser = 2; }, "current chair 2"},
        BadScene{"NoBanker", [](CMD_S_StatusPlay& r) { r.wBankerUser = INVALID_CHAIR; }, "banker 65535"},
        BadScene{"DiscarderThree", [](CMD_S_StatusPlay& r) { r.wOutCardUser = 3; }, "discarder 3"},
        BadScene{"PendingDiscardNoTile", [](CMD_S_StatusPlay& r) { r.cbOutCardData = 0x40; }, "discard 0x40"},
        BadScene{"OfferedNoTile", [](CMD_S_StatusPlay& r) { r.cbActionCard = 0xFF; }, "offered tile 0xFF"},
        BadScene{"MoreTilesLeftThanASet", [](CMD_S_StatusPlay& r) { r.cbLeftCardCount = 137; }, "137 tiles left"},
        BadScene{"DiceOfSeven", [](CMD_S_StatusPlay& r) { r.wDicePair = 0x0107; }, "dice 0x0107"},
        BadScene{"NoDice", [](CMD_S_StatusPlay& r) { r.wDicePair = 0; }, "dice 0x0000"}),
    [](const ::testing::TestParamInfo<BadScene>& info) { return std::string(info.param.name); });

// The restored tables as the player sees them, from the client program.
class SceneGolden : public ClientHand {
 protected:
  void Shows(const std::string& name, const std::string& me, const PlayScene& scene) {
    const std::string scenario = "expect hello\n" + me +
                                 "enter chair=0 id=1 name=\"me\" status=2 gender=1\n"
                                 "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\n"
                                 "netinit\nexpect ready\nat 1000\n" +
                                 scene.Line() + "at 1500\n" + Snapshot(name);
    ASSERT_TRUE(Run(name, scenario)) << m_log;
    ExpectGolden(name);
  }
};

TEST_F(SceneGolden, MyTurnAsTheBankerWithMelds) { Shows("scene_my_turn.png", "me chair=0\n", MyTurnAsBanker()); }

TEST_F(SceneGolden, HerPendingDiscardAndMyOffer) { Shows("scene_offer.png", "me chair=0\n", HerDiscardAndMyOffer()); }

TEST_F(SceneGolden, ListeningOnHerTurnFromTheOtherChair) {
  PlayScene s = ListeningOnHerTurn();
  // Chair 1 is me now: the listening player, and she the banker at chair 0.
  s.record.wBankerUser = 0;
  s.record.wCurrentUser = 0;
  s.record.cbListenStatus[0] = 0;
  s.record.cbListenStatus[1] = 1;
  s.record.bTrustee[0] = 1;
  s.Meld(0, ACT_PENG, 0x31, 1, 1);
  Shows("scene_listening.png", "me chair=1\n", s);
}

// Back at the table on my turn with a kong in the hand, a declared special
// kong of ones with a 1 of bamboo to add and the three 9s in the hand: the
// kong chooser lists the kong, the add-on, then the special kong, each once;
// a press on an option sends it.
PlayScene MyKongOptionsOnMyTurn() {
  PlayScene s;
  s.record.wBankerUser = 0;
  s.record.wCurrentUser = 0;
  s.record.wActionMask = ACT_GANG | ACT_ONES_GANG | ACT_GANG_WITH_SPECIAL;
  s.Hand({0x05, 0x05, 0x05, 0x05, 0x09, 0x19, 0x29, 0x11, 0x12, 0x13, 0x27}, 0x27).Meld(0, ACT_ONES_GANG, 0x01, 1, 0);
  s.record.WeaveItemArray[0][0].cbCardNum[0] = s.record.WeaveItemArray[0][0].cbCardNum[1] =
      s.record.WeaveItemArray[0][0].cbCardNum[2] = 1;
  return s;
}

struct KongOptionCase {
  const char* name;
  int x;  // the option's middle on the screen, in the chooser's row
  WORD code;
  BYTE tile;
};

void PrintTo(const KongOptionCase& c, std::ostream* out) { *out << c.name; }

class KongChooserAfterReEntry : public ClientHand, public ::testing::WithParamInterface<KongOptionCase> {};

TEST_P(KongChooserAfterReEntry, SendsTheOptionPressed) {
  const KongOptionCase& c = GetParam();
  const std::string press = std::to_string(c.x) + " 468\n";
  const std::string scenario =
      "expect hello\nme chair=0\nenter chair=0 id=1 name=\"me\" status=2 gender=1\n"
      "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\nnetinit\nexpect ready\nat 1000\n" +
      MyKongOptionsOnMyTurn().Line() + "at 2000\n" + Snapshot(std::string(c.name) + ".png") +
      "wait 100\nclick 182\nwait 200\n" + "press " + press + "release " + press + "expect game 3 " + U(16, c.code) +
      " " + U(8, c.tile) + " u8:0 within 1000\n";
  ASSERT_TRUE(Run(c.name, scenario)) << m_log;
}
// (The snapshot before each click has a frame drawn: drawing places the
// offered buttons.)

// The chooser's options from the right: the wide kong, the narrow add-on,
// the wide special kong.
INSTANTIATE_TEST_SUITE_P(SceneOffer, KongChooserAfterReEntry,
                         ::testing::Values(KongOptionCase{"TheKongOfTheHand", 280 + 414 + 100, ACT_GANG, 0x05},
                                           KongOptionCase{"TheAddOn", 280 + 347 + 33, ACT_ONES_GANG, 0x11},
                                           KongOptionCase{"TheSpecialKong", 280 + 140 + 100, ACT_NINES_GANG, 0x09}),
                         [](const ::testing::TestParamInfo<KongOptionCase>& info) { return info.param.name; });

// Her discard awaits claims and I am offered its kong with the kongs with
// special kongs: the discard's kong is the one option, which the kong button
// sends.
TEST_F(ClientHand, ThePendingDiscardsKongAfterReEntry) {
  PlayScene s = HerDiscardAndMyOffer();
  s.record.wActionMask = ACT_GANG | ACT_GANG_WITH_SPECIAL;
  s.Hand({0x21, 0x21, 0x21, 0x05, 0x06, 0x15, 0x16, 0x17, 0x33, 0x34});
  const std::string scenario =
      "expect hello\nme chair=0\nenter chair=0 id=1 name=\"me\" status=2 gender=1\n"
      "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\nnetinit\nexpect ready\nat 1000\n" +
      s.Line() + "at 2000\n" + Snapshot("pending_kong.png") + "wait 100\nclick 182\n" + ExpectOperate(ACT_GANG, 0x21);
  ASSERT_TRUE(Run("pending_kong", scenario)) << m_log;
}

// A play scene that comes over an earlier game start (before the dice roll,
// while they roll, while their faces show) or over a drawn game's end (its
// panel and banner still to come): the table restored is the hand in play.
// Nothing of the earlier deal follows it: no dice, no deal step, no start
// sound, no offer sliding in (the game start offers the banker a kong), no
// deal-finished report, nothing sent; and no panel, banner or ready countdown
// of the ended hand comes over it.
struct SceneOverCase {
  const char* name;
  int msAfterStart;
  bool bEnded;  // a drawn game's end came a second before the scene
};

void PrintTo(const SceneOverCase& c, std::ostream* out) { *out << c.name; }

class SceneOverAnEarlierHand : public ClientHand, public ::testing::WithParamInterface<SceneOverCase> {};

TEST_P(SceneOverAnEarlierHand, LeavesNothingOfIt) {
  const SceneOverCase& c = GetParam();
  const std::vector<BYTE> mine = {0x01, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12};
  const std::vector<BYTE> hers = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31, 0x32, 0x33, 0x34};
  const std::string end =
      GameEndLine({0xFFFF, 0, {0, 0}, {0, 0}, {0, 0}, {14, 13}, {mine, hers}, {0x12, 0x34}}) + "wait 1000\n";
  const std::string scenario =
      "expect hello\nme chair=0\nenter chair=0 id=1 name=\"me\" status=2 gender=1\n"
      "enter chair=1 id=2 name=\"opponent\" status=2 gender=2\nnetinit\nexpect ready\nat 1000\nmark start\n" +
      GameStartLine(0x0304, 0, 0, ACT_GANG, mine) + "at " + std::to_string(c.msAfterStart) + " from start\n" +
      (c.bEnded ? end : "") + ListeningOnHerTurn().Line() + "expect nothing until 40000 from start\n";
  ASSERT_TRUE(Run(c.name, scenario)) << m_log;

  const std::vector<long> scenes = TimesOf("in main 1 sub 7");
  ASSERT_EQ(scenes.size(), 1u);
  ExpectNoDealFrom(scenes[0]);
  EXPECT_EQ(TimesFrom("timer window 203", scenes[0]), std::vector<long>{}) << "the drawn game's banner";
  EXPECT_EQ(TimesFrom("timer window 202", scenes[0]), std::vector<long>{}) << "the score panel";
  EXPECT_EQ(TimesFrom("timer game 200", scenes[0]), std::vector<long>{}) << "the ready countdown";
}

INSTANTIATE_TEST_SUITE_P(APlayScene, SceneOverAnEarlierHand,
                         ::testing::Values(SceneOverCase{"BeforeTheDice", 500, false},
                                           SceneOverCase{"WhileTheDiceRoll", 1500, false},
                                           SceneOverCase{"WhileTheDiceFacesShow", 2500, false},
                                           SceneOverCase{"AfterADrawnGamesEnd", 1500, true}),
                         [](const ::testing::TestParamInfo<SceneOverCase>& info) { return info.param.name; });

}  // namespace

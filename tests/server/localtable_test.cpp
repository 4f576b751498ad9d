// The local table as its clients meet it: the records it sends for each
// move, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

#include "platform/log/platformlog.h"
#include "tests/server/tablefixture.h"
#include "tests/support/logcapture.h"

namespace {

using hand::Tile;

// Tiles of kind `tile` a chair saw dealt.
int CountOf(const CMD_S_GameStart& start, int n, BYTE tile) {
  // Only the first n slots are counted, so the caller passes 14 for the banker and 13 for the
  // other chair.
  return static_cast<int>(std::count(start.cbCardData, start.cbCardData + n, tile));
}

// The twin opens with seed 7 and must send, message by message and byte for byte, what the
// fixture's table sent. That holds only while the fixture deals from the same seed, so a new seed
// there has to be repeated here.
TEST_F(TableTest, AFixedSeedDealsTheSameHandsAndTheBankerHoldsFourteen) {
  Deal();
  RecordingOutput twinOutput;
  LocalTable twin(twinOutput, 7);
  twin.OnUserReady(0, now);
  twin.OnUserReady(1, now);
  const CMD_S_GameStart banker = Last<CMD_S_GameStart>(0, SUB_S_GAME_START);
  const CMD_S_GameStart other = Last<CMD_S_GameStart>(1, SUB_S_GAME_START);
  // The counts are compared with a fatal check because the loop below indexes the twin's messages
  // by the fixture's count.
  ASSERT_EQ(twinOutput.sent.size(), output.sent.size());
  for (size_t i = 0; i < output.sent.size(); ++i) EXPECT_EQ(twinOutput.sent[i].data, output.sent[i].data);

  EXPECT_EQ(banker.wBankerUser, 0);
  EXPECT_EQ(banker.wCurrentUser, 0);
  EXPECT_EQ(other.wBankerUser, 0);
  EXPECT_EQ(other.wActionMask, 0);
  EXPECT_EQ(banker.wDicePair, other.wDicePair);
  // The pair packs one die in the high byte and one in the low byte, so 0x0304 would be a 3 and a
  // 4; each is checked for 1 to 6.
  EXPECT_GE(banker.wDicePair >> 8, 1);
  EXPECT_LE(banker.wDicePair >> 8, 6);
  EXPECT_GE(banker.wDicePair & 0xFF, 1);
  EXPECT_LE(banker.wDicePair & 0xFF, 6);
  CGameLogic logic;
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(logic.IsValidCard(banker.cbCardData[i])) << i;
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(logic.IsValidCard(other.cbCardData[i])) << i;
  // The record has room for 14 tiles, and the slot that the chair with 13 does not fill stays 0.
  EXPECT_EQ(other.cbCardData[13], 0);
  // The wall holds four of each of 34 kinds, 136 tiles. Counting a kind over both hands catches a
  // tile dealt twice, which neither hand shows by itself.
  for (BYTE index = 0; index < 34; ++index) {
    const BYTE tile = logic.SwitchToCardData(index);
    EXPECT_LE(CountOf(banker, 14, tile) + CountOf(other, 13, tile), 4) << int(tile);
  }
  // 14 tiles for the banker and 13 for the other chair are gone: 136 - 27 = 109.
  EXPECT_EQ(table.GetLeftCardCount(), 136 - 27);

  RecordingOutput otherSeedOutput;
  LocalTable otherSeed(otherSeedOutput, 8);
  otherSeed.OnUserReady(0, now);
  otherSeed.OnUserReady(1, now);
  // A table that ignored its seed would pass the twin comparison above; a different first message
  // under seed 8 rules that out.
  EXPECT_NE(otherSeedOutput.sent.front().data, output.sent.front().data);
}

// The deal each chair is shown when a table opened with `seed` deals its
// first hand.
std::vector<std::vector<BYTE>> FirstDeal(std::optional<uint32_t> seed, std::vector<std::string>* log = nullptr) {
  // The capture has to start before the table is built, since the line on the source of the deals
  // is expected as the first one in the log.
  LogCapture capture;
  RecordingOutput output;
  LocalTable table(output, seed);
  // The hand is dealt once both chairs have reported ready, so both calls are needed before any
  // game start can be collected.
  table.OnUserReady(0, 0);
  table.OnUserReady(1, 0);
  std::vector<std::vector<BYTE>> deal;
  // Both chairs' game starts are kept as raw bytes in the order sent, the banker's first, and the
  // other messages are passed over.
  for (const SentMessage& message : output.sent) {
    if (message.wSubCmdID == SUB_S_GAME_START) deal.push_back(message.data);
  }
  if (log != nullptr) *log = capture.Lines();
  return deal;
}

// Two tables without a seed are compared chair by chair as well as whole, because the whole deal
// would already differ if a single chair's record did.
TEST(TableDeal, WithoutAFixedSeedEveryTableShufflesAnew) {
  const std::vector<std::vector<BYTE>> first = FirstDeal(std::nullopt);
  const std::vector<std::vector<BYTE>> second = FirstDeal(std::nullopt);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(first, second);
  EXPECT_NE(first[0], second[0]) << "the banker's tiles";
  EXPECT_NE(first[1], second[1]) << "the other chair's tiles";
}

// An empty seed stands for a table that shuffles from the system's random source; a number stands
// for a fixed deal.
struct DealSourceCase {
  const char* name;
  std::optional<uint32_t> seed;
  const char* line;
};

class DealSourceTest : public ::testing::TestWithParam<DealSourceCase> {};

TEST_P(DealSourceTest, TheLogSaysWhereTheDealsComeFrom) {
  std::vector<std::string> log;
  FirstDeal(GetParam().seed, &log);
  // front() on an empty vector is undefined, so a missing log has to end the test here.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), GetParam().line);
}

// GoogleTest builds the test names from the name field, so the names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tables, DealSourceTest,
    ::testing::Values(DealSourceCase{"System", std::nullopt,
                                     "local table: the shuffles and dice come from the system's random source"},
                      DealSourceCase{"FixedSeed", 7,
                                     "local table: the deals are fixed by seed 7, for tests and pictures: every run "
                                     "deals the same hands"}),
    [](const ::testing::TestParamInfo<DealSourceCase>& info) { return std::string(info.param.name); });

// A banker with four 5万; the first kong replacement is 3z.
const char kKongHead[] = "5555m 123p 456p 78s 1z  123s 456s 234m 678m 9p  2z  1s";

// The banker lays down its four 5万 on its first turn. The two chairs must then be told different
// things: the owner sees the kong's tile and the replacement, while the opponent gets 0 for the
// one and the hidden tile for the other.
TEST_F(TableTest, AConcealedKongIsLaidDownAndReplacedFromTheTail) {
  // The second argument of BuildWall sets the tail of the wall, where a kong's replacement is
  // drawn; the head sets the deal and the draws that follow it.
  DealAndShow(BuildWall(kKongHead, "3z"));
  EXPECT_EQ(Last<CMD_S_GameStart>(0, SUB_S_GAME_START).wActionMask, ACT_GANG);
  ASSERT_EQ(Operate(0, ACT_GANG, Tile("5m")), "");
  for (WORD chair = 0; chair < 2; ++chair) {
    const CMD_S_OperateResult result = Last<CMD_S_OperateResult>(chair, SUB_S_OPERATE_RESULT);
    EXPECT_EQ(result.wOperateUser, 0);
    EXPECT_EQ(result.wProvideUser, 0);
    EXPECT_EQ(result.wOperateCode, ACT_GANG);
    EXPECT_EQ(result.cbOperateCard, chair == 0 ? Tile("5m") : 0) << "the opponent sees the kong face down";
  }
  const CMD_S_SendCard mine = Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD);
  EXPECT_EQ(mine.cbCardData, Tile("3z"));
  EXPECT_EQ(mine.bTail, 1);
  // A replacement comes from the tail like any kong draw, but it is not one of the last-tiles
  // draws that this flag marks.
  EXPECT_EQ(mine.bFenZhang, 0);
  EXPECT_EQ(mine.wCurrentUser, 0);
  const CMD_S_SendCard theirs = Last<CMD_S_SendCard>(1, SUB_S_SEND_CARD);
  EXPECT_EQ(theirs.cbCardData, TableRules::kHiddenTile) << "the opponent never learns the tile";
  EXPECT_EQ(theirs.wActionMask, 0);
  EXPECT_EQ(theirs.bTail, 1);
  EXPECT_EQ(table.GetLeftCardCount(), 136 - 27 - 1);
  const CMD_S_StatusPlay scene = PlayScene(0);
  ASSERT_EQ(scene.cbWeaveCount[0], 1);
  EXPECT_EQ(scene.WeaveItemArray[0][0].wWeaveKind, ACT_GANG);
  EXPECT_EQ(scene.WeaveItemArray[0][0].cbCenterCard, Tile("5m"));
  // A concealed kong is stored as not public, which is what makes the other viewers' scenes below
  // leave out its tile.
  EXPECT_EQ(scene.WeaveItemArray[0][0].cbPublicCard, 0);
  // 14 tiles less the four of the kong plus the replacement make 11, the count of a hand with one
  // meld that is about to discard.
  EXPECT_EQ(scene.cbCardCount, 11);
  EXPECT_EQ(scene.cbSendCardData, Tile("3z"));
  // Chair 2 does not exist at this table, so its scene stands for an onlooker's, which must hide
  // the kong just as the opponent's does.
  for (WORD other : {WORD{1}, WORD{2}}) {
    const CMD_S_StatusPlay theirScene = PlayScene(other);
    ASSERT_EQ(theirScene.cbWeaveCount[0], 1) << other;
    EXPECT_EQ(theirScene.WeaveItemArray[0][0].wWeaveKind, ACT_GANG) << other;
    EXPECT_EQ(theirScene.WeaveItemArray[0][0].cbCenterCard, 0) << other << ": face down";
    EXPECT_EQ(theirScene.WeaveItemArray[0][0].cbPublicCard, 0) << other;
    EXPECT_EQ(theirScene.WeaveItemArray[0][0].wProvideUser, 0) << other;
  }
}

// The banker's discard is accepted at once, with no refusal, but chair 1 hears of it only after
// its own deal has finished. Without the wait, chair 1 would get a move in the middle of the deal
// it is still showing.
TEST_F(TableTest, MovesSentWhileTheDealIsShownWaitForBothChairs) {
  Deal(BuildWall(kKongHead));
  ASSERT_EQ(Send(0, SUB_C_DEAL_FINISH), "");
  ASSERT_EQ(Discard(0, Tile("1z")), "");
  EXPECT_TRUE(Records<CMD_S_OutCard>(1, SUB_S_OUT_CARD).empty());
  ASSERT_EQ(Send(1, SUB_C_DEAL_FINISH), "");
  const CMD_S_OutCard out = Last<CMD_S_OutCard>(1, SUB_S_OUT_CARD);
  EXPECT_EQ(out.wOutCardUser, 0);
  EXPECT_EQ(out.cbOutCardData, Tile("1z"));
}

// Moves sent during the deal are held for each chair with a limit of its own, eight here. If both
// chairs shared one store, chair 1's flood would push out the banker's discard.
TEST_F(TableTest, OneChairsMovesWhileTheDealIsShownNeverCostTheOtherChairAMove) {
  Deal(BuildWall(kKongHead));
  // Chair 1 fills what the table holds of its moves, and more.
  for (int i = 0; i < 8; ++i) ASSERT_EQ(Discard(1, Tile("1s")), "") << i;
  EXPECT_EQ(Discard(1, Tile("1s")), "too many moves while the deal is shown");
  // The limit counts moves of any kind, so after eight discards a claim is turned away as well.
  EXPECT_EQ(Operate(1, ACT_PENG, Tile("1z")), "too many moves while the deal is shown");
  ASSERT_EQ(Discard(0, Tile("1z")), "") << "the banker's discard waits too";
  ASSERT_EQ(Send(0, SUB_C_DEAL_FINISH), "");
  ASSERT_EQ(Send(1, SUB_C_DEAL_FINISH), "");
  const CMD_S_OutCard out = Last<CMD_S_OutCard>(1, SUB_S_OUT_CARD);
  EXPECT_EQ(out.wOutCardUser, 0);
  EXPECT_EQ(out.cbOutCardData, Tile("1z"));
  EXPECT_EQ(table.Stats().nRefusals[0], 0);
  // The held moves are played in the order they came. Chair 1's eight discards are tried first,
  // while the banker still has the turn, and all are refused; then the banker's 1z goes out.
  // Played the other way round, chair 1 would have drawn 1条 by then and its first discard would
  // have counted.
  EXPECT_EQ(table.Stats().nRefusals[1], 2 + 8) << "two held back, eight out of turn";
}

// One family of the special kongs, with a wall that deals the banker the whole family and no four
// alike. wKind is both the code the banker sends and the kind the meld must carry; cbCardNum
// counts the meld's tiles per member of the family, in the family's order, with 0 in the fourth
// place for a family of three.
struct SpecialKongCase {
  const char* name;
  WORD wKind;
  const char* head;   // the banker's 13, the other's 13, the banker's 14th
  const char* first;  // the family's first tile
  BYTE cbCardNum[4];
};

class SpecialKongTest : public TableTest, public ::testing::WithParamInterface<SpecialKongCase> {};

// A hand with one meld must hold 11 tiles to discard. Three tiles laid from 14 leave 11, so the
// banker goes straight on to its discard; the four winds leave 10, so a replacement from the tail
// has to bring the hand back to 11.
TEST_P(SpecialKongTest, IsLaidFromTheHandAndOnlyTheWindsDrawAReplacement) {
  const SpecialKongCase& c = GetParam();
  DealAndShow(BuildWall(c.head, "2p"));
  const WORD offer = Last<CMD_S_GameStart>(0, SUB_S_GAME_START).wActionMask;
  // Both bits are set although the hand has no four alike, so the plain kong bit alone does not
  // promise an ordinary kong. The mask leaves out whatever else may be offered with them.
  EXPECT_EQ(offer & (ACT_GANG | ACT_GANG_WITH_SPECIAL), ACT_GANG | ACT_GANG_WITH_SPECIAL);
  ASSERT_EQ(Operate(0, c.wKind, Tile(c.first)), "");
  for (WORD chair = 0; chair < 2; ++chair) {
    const CMD_S_OperateResult result = Last<CMD_S_OperateResult>(chair, SUB_S_OPERATE_RESULT);
    EXPECT_EQ(result.wOperateUser, 0);
    EXPECT_EQ(result.wOperateCode, c.wKind);
    // A special kong has no single tile of its own, so the record names the first of its family,
    // and both chairs see it.
    EXPECT_EQ(result.cbOperateCard, Tile(c.first));
  }
  const bool winds = c.wKind == ACT_WIND_GANG;
  const std::vector<CMD_S_SendCard> draws = Records<CMD_S_SendCard>(0, SUB_S_SEND_CARD);
  ASSERT_EQ(draws.size(), winds ? 1u : 0u);
  if (winds) {
    EXPECT_EQ(draws[0].cbCardData, Tile("2p"));
    EXPECT_EQ(draws[0].bTail, 1);
  } else {
    EXPECT_EQ(Discard(0, Tile("8m")), "") << "three tiles laid down: the banker discards";
  }
  std::vector<BYTE> record;
  table.GetScene(0, record);
  CMD_S_StatusPlay scene{};
  std::memcpy(&scene, record.data(), sizeof scene);
  ASSERT_EQ(scene.cbWeaveCount[0], 1);
  EXPECT_EQ(scene.WeaveItemArray[0][0].wWeaveKind, c.wKind);
  // Unlike the concealed kong of four alike, a special kong laid from the hand is open for all to
  // see.
  EXPECT_EQ(scene.WeaveItemArray[0][0].cbPublicCard, 1);
  EXPECT_EQ(0, std::memcmp(scene.WeaveItemArray[0][0].cbCardNum, c.cbCardNum, 4));
}

INSTANTIATE_TEST_SUITE_P(
    Families, SpecialKongTest,
    ::testing::Values(
        // clang-format off
        SpecialKongCase{"ones", ACT_ONES_GANG, "1m 1s 1p 456m 456s 78p 5z 6z  123s 456s 234m 111p 9p  8m", "1m", {1, 1, 1, 0}},
        SpecialKongCase{"nines", ACT_NINES_GANG, "9m 9s 9p 456m 456s 23p 5z 6z  123s 456s 234m 111p 8p  8m", "9m", {1, 1, 1, 0}},
        SpecialKongCase{"winds", ACT_WIND_GANG, "1z 2z 3z 4z 456m 456s 23p 9s  123s 456s 234m 111p 9p  8m", "1z", {1, 1, 1, 1}},
        SpecialKongCase{"dragons", ACT_DRAGON_GANG, "5z 6z 7z 456m 456s 23p 9s 1m  123s 456s 234m 111p 9p  8m", "5z", {1, 1, 1, 0}}),
    // clang-format on
    [](const ::testing::TestParamInfo<SpecialKongCase>& info) { return std::string(info.param.name); });

// The tile added takes the hand from 11 to 10, one short of a discard, so this family of three
// draws a replacement too, which it does not do when it is first laid.
TEST_F(TableTest, ATileAddedToASpecialKongDrawsAReplacement) {
  // The banker lays the dragons, keeps a second 7z, and adds it on its next turn.
  DealAndShow(BuildWall("5z 6z 7z 7z 456m 456s 23p 9s  123s 456s 234m 111p 9p  8m  1z 3m", "2p"));
  ASSERT_EQ(Operate(0, ACT_DRAGON_GANG, Tile("5z")), "");
  ASSERT_EQ(Discard(0, Tile("8m")), "");
  // The draws are checked on the way, so that a wall laid out wrongly fails here and not in the
  // kong checks further on.
  ASSERT_EQ(Last<CMD_S_SendCard>(1, SUB_S_SEND_CARD).cbCardData, Tile("1z"));
  ASSERT_EQ(Discard(1, Tile("1z")), "");
  const CMD_S_SendCard draw = Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD);
  EXPECT_EQ(draw.cbCardData, Tile("3m"));
  EXPECT_NE(draw.wActionMask & ACT_DRAGON_GANG, 0) << "the add-on is offered";
  // For an add-on the tile is the one being added, 7z, and not the family's first tile as when the
  // meld was laid.
  ASSERT_EQ(Operate(0, ACT_DRAGON_GANG, Tile("7z")), "");
  const CMD_S_OperateResult result = Last<CMD_S_OperateResult>(1, SUB_S_OPERATE_RESULT);
  EXPECT_EQ(result.wOperateCode, ACT_DRAGON_GANG);
  EXPECT_EQ(result.cbOperateCard, Tile("7z"));
  const CMD_S_SendCard replacement = Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD);
  EXPECT_EQ(replacement.cbCardData, Tile("2p"));
  EXPECT_EQ(replacement.bTail, 1);
  const CMD_S_StatusPlay scene = PlayScene(1);
  ASSERT_EQ(scene.cbWeaveCount[0], 1);
  // 5z and 6z once and 7z twice: the added tile raises its own place in the counts, and no second
  // meld is made.
  const BYTE counts[4] = {1, 1, 2, 0};
  EXPECT_EQ(0, std::memcmp(scene.WeaveItemArray[0][0].cbCardNum, counts, 4));
}

// Chair 1 waits on 5万 (4万 6万); the banker claims chair 1's 5万 as a
// triplet and then draws the fourth.
const char kRobHead[] = "55m 89m 258s 13z 5z 77z 9s  123p 456p 789p 11s 46m  2z  5m 6z 5m";

// Brings the hand to the moment when the banker has asked to add the fourth 5万 to its triplet and
// chair 1, which waits on that tile, has not yet answered. Each test then plays one of chair 1's
// two answers.
class RobKongTest : public TableTest {
 protected:
  // The banker discards 2z, chair 1 draws 5万 and throws it instead of winning, the banker takes it
  // with its pair and discards 1z, chair 1 draws and throws 6z, and the banker draws the last 5万.
  // A fatal failure at any step keeps the test body from running on a hand that went another way.
  void SetUp() override {
    TableTest::SetUp();
    DealAndShow(BuildWall(kRobHead, "8p"));
    ASSERT_EQ(Discard(0, Tile("2z")), "");
    ASSERT_NE(Last<CMD_S_SendCard>(1, SUB_S_SEND_CARD).wActionMask & ACT_CHI_HU, 0);
    ASSERT_EQ(Discard(1, Tile("5m")), "") << "a win offered on the own turn binds nobody";
    // A pair plus the discard is three tiles, so the offer is the triplet and nothing more.
    ASSERT_EQ(Last<CMD_S_OperateNotify>(0, SUB_S_OPERATE_NOTIFY).wActionMask, ACT_PENG);
    ASSERT_EQ(Operate(0, ACT_PENG, Tile("5m")), "");
    ASSERT_EQ(Discard(0, Tile("1z")), "");
    ASSERT_EQ(Discard(1, Tile("6z")), "");
    ASSERT_NE(Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD).wActionMask & ACT_GANG, 0);
    // The request is accepted, but it is not carried out while chair 1 may still win on the tile.
    ASSERT_EQ(Operate(0, ACT_GANG, Tile("5m")), "");
  }
};

TEST_F(RobKongTest, AWinOnTheAddedTileComesBeforeTheKong) {
  const CMD_S_OperateNotify rob = Last<CMD_S_OperateNotify>(1, SUB_S_OPERATE_NOTIFY);
  EXPECT_EQ(rob.wActionMask, ACT_CHI_HU | ACT_QIANG);
  EXPECT_EQ(rob.cbActionCard, Tile("5m"));
  // The banker is notified too, with an empty offer: it has nothing to answer and waits for chair
  // 1.
  EXPECT_EQ(Last<CMD_S_OperateNotify>(0, SUB_S_OPERATE_NOTIFY).wActionMask, 0);
  ASSERT_EQ(Operate(1, ACT_CHI_HU | ACT_QIANG), "");
  EXPECT_EQ(Records<CMD_S_OperateResult>(1, SUB_S_OPERATE_RESULT).size(), 1u) << "only the triplet, never the kong";
  const CMD_S_GameEnd end = Last<CMD_S_GameEnd>(0, SUB_S_GAME_END);
  EXPECT_EQ(end.bChiHu[1], 1);
  EXPECT_EQ(end.bChiHu[0], 0);
  // The chair that tried the kong counts as the one that provided the winning tile, just as if it
  // had discarded it.
  EXPECT_EQ(end.wProvideUser, 0);
  EXPECT_EQ(end.cbChiHuCard, Tile("5m"));
  // 1 + middle wait 1 + concealed 1 + all three suits 1 = 4 fan.
  EXPECT_EQ(end.dwChiHuKind[1], CHK_MIDDLE_WAIT | CHK_CONCEALED | CHK_ALL_SUITS);
  // Between two chairs the loser pays what the winner gets, so the two scores add up to 0.
  EXPECT_EQ(end.lGameScore[1], 4);
  EXPECT_EQ(end.lGameScore[0], -4);
  // 14, a discard, the triplet's two, a discard, the draw, the robbed tile.
  EXPECT_EQ(end.cbCardCount[0], 14 - 1 - 2 - 1 + 1 - 1);
  EXPECT_FALSE(table.IsPlaying());
  EXPECT_EQ(table.GetBanker(), 1) << "the winner deals next";
}

// Once chair 1 gives up the win, the kong asked for earlier is carried out without the banker
// sending it again.
TEST_F(RobKongTest, GivingUpTheRobLetsTheKongOnTheTripletDrawFromTheTail) {
  ASSERT_EQ(Operate(1, ACT_NULL), "");
  const CMD_S_OperateResult kong = Last<CMD_S_OperateResult>(1, SUB_S_OPERATE_RESULT);
  EXPECT_EQ(kong.wOperateUser, 0);
  EXPECT_EQ(kong.wOperateCode, ACT_GANG);
  EXPECT_EQ(kong.cbOperateCard, Tile("5m"));
  const CMD_S_SendCard draw = Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD);
  EXPECT_EQ(draw.cbCardData, Tile("8p"));
  EXPECT_EQ(draw.bTail, 1);
  const CMD_S_StatusPlay scene = PlayScene(1);
  ASSERT_EQ(scene.cbWeaveCount[0], 1);
  EXPECT_EQ(scene.WeaveItemArray[0][0].wWeaveKind, ACT_GANG) << "the triplet became the kong in its place";
  EXPECT_EQ(scene.WeaveItemArray[0][0].cbPublicCard, 1);
  // The meld still names chair 1, whose discard made the triplet, although the banker drew the
  // fourth tile itself.
  EXPECT_EQ(scene.WeaveItemArray[0][0].wProvideUser, 1);
}

// Plays a whole hand in which nobody claims or wins. Each step reads the turn from the scene, so
// the loop follows the table and does not assume whose move comes next.
TEST_F(TableTest, WhenTheWallRunsOutEachPlayerDrawsALastTileAndTheHandIsDrawn) {
  DealAndShow();
  int lastTiles = 0;
  // The bound keeps a stuck table from looping for ever. The deal leaves 109 tiles, and a turn
  // takes one step and at most one more for a claim given up, about 220 steps in all.
  for (int step = 0; step < 400 && table.IsPlaying(); ++step) {
    const CMD_S_StatusPlay scene0 = PlayScene(0);
    // No chair has the turn while a claim is open, and the table moves on only after the claim is
    // answered.
    if (scene0.wCurrentUser == INVALID_CHAIR) {
      // A claim is offered: give it up.
      for (WORD chair = 0; chair < 2; ++chair) {
        if (PlayScene(chair).wActionMask != 0) {
          ASSERT_EQ(Operate(chair, ACT_NULL), "");
        }
      }
      continue;
    }
    const WORD user = scene0.wCurrentUser;
    const CMD_S_StatusPlay scene = PlayScene(user);
    const std::vector<CMD_S_SendCard> draws = Records<CMD_S_SendCard>(user, SUB_S_SEND_CARD);
    // A last-tiles draw is known by its flag in the chair's latest draw record; the turn check
    // keeps out a record that belongs to the other chair's draw.
    if (!draws.empty() && draws.back().bFenZhang != 0 && draws.back().wCurrentUser == user) {
      ++lastTiles;
      // The discard is tried on purpose to see it refused. It adds one refusal for each last tile,
      // which the total at the end of the test counts on.
      EXPECT_EQ(Discard(user, scene.cbSendCardData), "no discards in the last-tiles phase");
      ASSERT_EQ(Operate(user, ACT_NULL), "");
      continue;
    }
    // The tile just drawn is thrown when the scene names one, otherwise the first in the hand, so
    // the hand stays close to the one dealt.
    ASSERT_EQ(Discard(user, scene.cbSendCardData != 0 ? scene.cbSendCardData : scene.cbCardData[0]), "");
  }
  ASSERT_FALSE(table.IsPlaying());
  EXPECT_EQ(lastTiles, TableRules::kLastTiles);
  const CMD_S_GameEnd end = Last<CMD_S_GameEnd>(1, SUB_S_GAME_END);
  // Nobody won, so no chair provided a winning tile.
  EXPECT_EQ(end.wProvideUser, INVALID_CHAIR);
  for (WORD chair = 0; chair < 2; ++chair) {
    EXPECT_EQ(end.bChiHu[chair], 0);
    EXPECT_EQ(end.lZongScore[chair], 0);
    EXPECT_NE(end.cbLastCard[chair], 0);
    EXPECT_EQ(end.cbCardCount[chair], 14) << "each kept its last tile";
  }
  EXPECT_EQ(table.GetLeftCardCount(), 0);
  EXPECT_EQ(table.Stats().nDrawnGames, 1);
  EXPECT_EQ(table.GetBanker(), 0) << "after a drawn game the banker deals again";
  EXPECT_EQ(table.Stats().nRefusals[0] + table.Stats().nRefusals[1], TableRules::kLastTiles);
}

// The clock is the test's own number handed to Tick, so the time limit is tested to the
// millisecond without waiting.
TEST_F(TableTest, AChairThatDoesNotDiscardInTimeIsAnsweredForByTheTable) {
  DealAndShow(BuildWall(kKongHead));
  // One millisecond short of the turn's time plus the grace period, the table must still hold
  // back; one more and it discards for the chair.
  now += TableRules::kFirstTurnMs + TableRules::kGraceMs - 1;
  table.Tick(now);
  EXPECT_TRUE(Records<CMD_S_OutCard>(1, SUB_S_OUT_CARD).empty());
  now += 1;
  table.Tick(now);
  const CMD_S_OutCard out = Last<CMD_S_OutCard>(1, SUB_S_OUT_CARD);
  EXPECT_EQ(out.wOutCardUser, 0);
  EXPECT_EQ(out.cbOutCardData, Tile("2z")) << "the tile just drawn";
  // The chair that was answered for is told so in one line, and the other chair gets none.
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(output.lines[0].first, 0);
  EXPECT_EQ(table.Stats().nTimeouts[0], 1);
}

TEST_F(TableTest, ThePlaySceneShowsEachChairItsOwnHandAndTheTable) {
  DealAndShow(BuildWall(kKongHead));
  ASSERT_EQ(Discard(0, Tile("1z")), "");
  const CMD_S_StatusPlay drawer = PlayScene(1);
  EXPECT_EQ(drawer.wCurrentUser, 1);
  EXPECT_EQ(drawer.cbCardCount, 14);
  EXPECT_EQ(drawer.cbSendCardData, Tile("1s"));
  // 27 tiles dealt and chair 1's one draw: 136 - 28 = 108.
  EXPECT_EQ(drawer.cbLeftCardCount, 136 - 28);
  EXPECT_EQ(drawer.cbDiscardCount[0], 1);
  EXPECT_EQ(drawer.cbDiscardCard[0][0], Tile("1z"));
  EXPECT_EQ(drawer.wOutCardUser, INVALID_CHAIR) << "the discard is on the table, not pending";
  const CMD_S_StatusPlay banker = PlayScene(0);
  EXPECT_EQ(banker.cbCardCount, 13);
  EXPECT_EQ(banker.cbSendCardData, 0);
  EXPECT_EQ(banker.cbCardData[0], Tile("5m")) << "its own tiles, sorted";
}

// Asking for a scene with a chair number outside the table must neither show a hand nor change the
// state of the deal, which is why the request is made while the banker's deal is still open.
TEST_F(TableTest, APlaySceneForNoChairOfTheTableShowsNoHand) {
  Deal(BuildWall(kKongHead));
  // With chair 1 finished, only the banker's report is outstanding, so a scene request wrongly
  // taken for that report would start the play.
  ASSERT_EQ(Send(1, SUB_C_DEAL_FINISH), "");
  for (WORD chair : {WORD{2}, INVALID_CHAIR}) {
    const CMD_S_StatusPlay scene = PlayScene(chair);
    EXPECT_EQ(scene.cbCardCount, 0) << chair;
    EXPECT_EQ(scene.cbCardData[0], 0) << chair;
    EXPECT_EQ(scene.cbSendCardData, 0) << chair;
    EXPECT_EQ(scene.wActionMask, 0) << chair << ": the banker's offer";
    EXPECT_EQ(scene.wBankerUser, 0) << chair;
  }
  EXPECT_TRUE(Records<CMD_S_OutCard>(1, SUB_S_OUT_CARD).empty());
  // The report is refused once no deal is being shown, so its acceptance here proves that the
  // requests above did not end the deal.
  EXPECT_EQ(Send(0, SUB_C_DEAL_FINISH), "") << "the banker's deal was still being shown";
}

// One message the table must turn down. data is the raw payload as it would arrive, and reason is
// a part of the refusal's text, so the wording around it may change.
struct RefusalCase {
  const char* name;
  WORD wChairID;
  WORD wSubCmdID;
  std::vector<BYTE> data;
  const char* reason;
  const char* head = kKongHead;  // the wall's head, the banker's kong of 5万 in it
};

// The banker as in kKongHead, with three 1同 in place of 123p.
const char kThreeOnesHead[] = "5555m 111p 456p 78s 1z  123s 456s 234m 678m 9p  2z  1s";

class RefusalTest : public TableTest, public ::testing::WithParamInterface<RefusalCase> {};

// The banker (chair 0) holds 5555m 123p 456p 78s 1z and has drawn 2z; a kong
// of 5万 is offered. Where a case has its own wall, the banker holds 5555m too.
TEST_P(RefusalTest, IsLoggedAndChangesNothing) {
  const RefusalCase& c = GetParam();
  DealAndShow(BuildWall(c.head));
  // Both chairs' scenes are kept as bytes and compared whole afterwards, so a change in any field
  // of either view shows.
  std::vector<BYTE> before[2];
  table.GetScene(0, before[0]);
  table.GetScene(1, before[1]);
  const size_t sent = output.sent.size();
  const std::string reason = Send(c.wChairID, c.wSubCmdID, c.data.data(), c.data.size());
  EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  EXPECT_EQ(output.sent.size(), sent) << "nothing sent";
  // The chair indexes the two refusal counters, so a case may use chair 0 or 1 only.
  EXPECT_EQ(table.Stats().nRefusals[c.wChairID], 1);
  std::vector<BYTE> after[2];
  table.GetScene(0, after[0]);
  table.GetScene(1, after[1]);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  // The kong offered at the deal must still be open, which shows that the refused move did not use
  // up the banker's offer.
  EXPECT_EQ(Operate(0, ACT_GANG, Tile("5m")), "") << "the hand goes on";
}

const BYTE kPeng = ACT_PENG;
// An operate payload is the code in two bytes, low byte first, then the tile and a pad: {0x10, 0,
// 0x11, 0} asks for code 0x0010 on 1条, and {0x00, 0x02, 0x31, 0} for code 0x0200 on 1z. The tile's
// high digit is its suit and the low digit its number, so 0x21 is 1同 and 0x37 is 7z.
INSTANTIATE_TEST_SUITE_P(
    Moves, RefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownMessage", 0, 42, {}, "unknown message 42"},
        RefusalCase{"DiscardTooLong", 0, SUB_C_OUT_CARD, {0x05, 0}, "message 1 of 2 bytes, expected 1"},
        RefusalCase{"OperateTooShort", 0, SUB_C_OPERATE_CARD, {0x10, 0, 0x05}, "message 3 of 3 bytes, expected 4"},
        RefusalCase{"ListenWithData", 0, SUB_C_LISTEN_CARD, {1}, "message 2 of 1 bytes, expected 0"},
        RefusalCase{"DiscardOutOfTurn", 1, SUB_C_OUT_CARD, {0x11}, "discard out of turn"},
        RefusalCase{"DiscardNotHeld", 0, SUB_C_OUT_CARD, {0x37}, "which the hand does not hold"},
        RefusalCase{"DiscardNoTile", 0, SUB_C_OUT_CARD, {0x0A}, "which the hand does not hold"},
        RefusalCase{"OperateWithNothingOffered", 1, SUB_C_OPERATE_CARD, {kPeng, 0, 0x05, 0}, "with nothing offered"},
        RefusalCase{"TripletOnTheOwnTurn", 0, SUB_C_OPERATE_CARD, {kPeng, 0, 0x05, 0}, "was not offered"},
        RefusalCase{"WinNotOffered", 0, SUB_C_OPERATE_CARD, {ACT_CHI_HU, 0, 0, 0}, "was not offered"},
        RefusalCase{"KongOfATileNotHeld", 0, SUB_C_OPERATE_CARD, {0x10, 0, 0x11, 0}, "no kong of 0x11"},
        // clang-format off
        RefusalCase{"ConcealedKongOfThree", 0, SUB_C_OPERATE_CARD, {0x10, 0, 0x21, 0}, "no kong of 0x21", kThreeOnesHead},
        // clang-format on
        RefusalCase{"SpecialKongNotOffered", 0, SUB_C_OPERATE_CARD, {0x00, 0x02, 0x31, 0}, "was not offered"},
        // clang-format off
        RefusalCase{"SpecialKongOfAnotherFamily", 0, SUB_C_OPERATE_CARD, {0x00, 0x02, 0x05, 0}, "is not of special kong"},
        // clang-format on
        RefusalCase{"ListenNotOffered", 0, SUB_C_LISTEN_CARD, {}, "ready hand declared without the offer"},
        RefusalCase{"DealFinishedAfterTheDeal", 0, SUB_C_DEAL_FINISH, {}, "deal finished with no deal being shown"},
        RefusalCase{"FishingChoice", 0, SUB_C_DIAOYU, {0, 0, 5, 0}, "no fishing choice"},
        RefusalCase{"TreasureGuess", 0, SUB_C_GUESS_BAOPAI, {1, 0}, "no treasure tile"},
        RefusalCase{"TrusteeshipFlag", 0, SUB_C_TRUSTEE, {2}, "trusteeship flag 2"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The banker declares a ready hand on 5同 (discarding 9同); its next draw is 2同.
const char kListenHead[] = "123m 456m 789m 123s 5p  44z 55z 66z 77z 123z 6m 6s  9p  8s 2p";

// The same 1万 is refused for two different reasons. Straight after declaring, any discard that
// keeps the hand ready may go, and 1万 breaks a sequence; from the next turn on, the hand is frozen
// and only the drawn tile may leave it.
TEST_F(TableTest, AReadyHandKeepsReadyAndThenDiscardsOnlyItsDraw) {
  DealAndShow(BuildWall(kListenHead));
  EXPECT_NE(Last<CMD_S_GameStart>(0, SUB_S_GAME_START).wActionMask & ACT_LISTEN, 0);
  ASSERT_EQ(Send(0, SUB_C_LISTEN_CARD), "");
  EXPECT_EQ(Last<CMD_S_ListenCard>(1, SUB_S_LISTEN_CARD).wListenUser, 0);
  EXPECT_NE(Discard(0, Tile("1m")).find("breaks the ready hand"), std::string::npos);
  ASSERT_EQ(Discard(0, Tile("9p")), "") << "right after declaring, any tile that keeps the hand ready";
  ASSERT_EQ(Discard(1, Tile("8s")), "");
  // The wall gives chair 1 the 8条 and the banker the 2同; the checks below depend on the banker's
  // draw being a tile other than 1万.
  ASSERT_EQ(Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD).cbCardData, Tile("2p"));
  EXPECT_NE(Discard(0, Tile("1m")).find("only the tile just drawn"), std::string::npos);
  EXPECT_EQ(Discard(0, Tile("2p")), "");
  EXPECT_EQ(table.Stats().nRefusals[0], 2);
  ASSERT_EQ(output.lines.size(), 2u) << "the player is told both times";
}

TEST_F(TableTest, TheReadyHandListNamesEachDiscardThatLeavesAReadyHand) {
  DealAndShow(BuildWall(kListenHead));
  ASSERT_EQ(Send(0, SUB_C_QUERY_TING), "");
  const CMD_S_LookTing list = Last<CMD_S_LookTing>(0, SUB_S_LOOK_TING);
  // The 14 tiles are four sequences with 5同 and 9同 left over. Throwing either one leaves the other
  // as half of a pair, so there are two discards and each waits on a single tile.
  ASSERT_EQ(list.nCount, 2);
  // Indices run from characters to dots: 5同 comes before 9同.
  EXPECT_EQ(list.LookTing[0].cbOutCardData, Tile("5p"));
  EXPECT_EQ(list.LookTing[0].cbTingCount, 1);
  EXPECT_EQ(list.LookTing[0].cbTingCard[0], Tile("9p"));
  EXPECT_EQ(list.LookTing[0].cbLeftCount[0], 3) << "one 9同 in the own hand";
  EXPECT_EQ(list.LookTing[1].cbOutCardData, Tile("9p"));
  EXPECT_EQ(list.LookTing[1].cbTingCard[0], Tile("5p"));
  // Four of each kind less the 5同 the banker holds leave 3.
  EXPECT_EQ(list.LookTing[1].cbLeftCount[0], 3);
}

// The banker may declare a ready hand on 4同 7同 (discarding 9同). Chair 1
// then discards 6万, which the banker could take in a sequence; the banker
// draws 9条, after which it could declare; chair 1 discards 1条, which the
// banker could take as a triplet, and last 4同, which it wins on.
const char kReadyClaimsHead[] = "123m 456m 789m 11s 56p  1s 6m 4p 44z 55z 66z 77z 1z 2z  9p  8s 9s 3s 2s 9m";

struct ReadyClaimsCase {
  const char* name;
  bool bDeclare;        // the banker declares its ready hand
  WORD wSequenceOffer;  // the banker's offer on 6万
  WORD wDrawOffer;      // its offer with its next draw, 9条
  WORD wTripletOffer;   // its offer on 1条
  LONG lGameScore;      // its hand score for the win on 4同
};

// Plays the same wall with and without the declaration, so that any difference in the offers and
// in the score comes from the declaration alone.
class ReadyClaimsTest : public TableTest, public ::testing::WithParamInterface<ReadyClaimsCase> {
 protected:
  // The offer the banker gets on chair 1's discard; given up when there is one.
  WORD OfferOn(BYTE cbDiscard) {
    // The number of notices before the discard tells a new offer from an old one: if it has not
    // grown, the table offered nothing and the result is 0. The checks in this helper are EXPECT
    // because GoogleTest's ASSERT macros need a function that returns void.
    const size_t before = Records<CMD_S_OperateNotify>(0, SUB_S_OPERATE_NOTIFY).size();
    EXPECT_EQ(Discard(1, cbDiscard), "");
    const std::vector<CMD_S_OperateNotify> notes = Records<CMD_S_OperateNotify>(0, SUB_S_OPERATE_NOTIFY);
    if (notes.size() == before) return 0;
    EXPECT_EQ(notes.back().cbActionCard, cbDiscard);
    // The claim has to be answered before the banker can draw, or the hand would stop here.
    EXPECT_EQ(Operate(0, ACT_NULL), "");
    return notes.back().wActionMask;
  }
};

TEST_P(ReadyClaimsTest, AReadyHandIsOfferedOnlyWinsAndItsWinScoresAFanMore) {
  const ReadyClaimsCase& c = GetParam();
  DealAndShow(BuildWall(kReadyClaimsHead));
  if (c.bDeclare) {
    ASSERT_EQ(Send(0, SUB_C_LISTEN_CARD), "");
  }
  ASSERT_EQ(Discard(0, Tile("9p")), "");
  EXPECT_EQ(OfferOn(Tile("6m")), c.wSequenceOffer);
  const CMD_S_SendCard draw = Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD);
  ASSERT_EQ(draw.cbCardData, Tile("9s"));
  EXPECT_EQ(draw.wActionMask, c.wDrawOffer);
  ASSERT_EQ(Discard(0, Tile("9s")), "");
  EXPECT_EQ(OfferOn(Tile("1s")), c.wTripletOffer);
  ASSERT_EQ(Last<CMD_S_SendCard>(0, SUB_S_SEND_CARD).cbCardData, Tile("2s"));
  ASSERT_EQ(Discard(0, Tile("2s")), "");
  ASSERT_EQ(Discard(1, Tile("4p")), "");
  // Only the win bit is tested, since an undeclared hand can also take 4同 into a sequence with its
  // 5同 6同.
  EXPECT_NE(Last<CMD_S_OperateNotify>(0, SUB_S_OPERATE_NOTIFY).wActionMask & ACT_CHI_HU, 0);
  ASSERT_EQ(Operate(0, ACT_CHI_HU), "");
  const CMD_S_GameEnd end = Last<CMD_S_GameEnd>(1, SUB_S_GAME_END);
  EXPECT_EQ(end.bChiHu[0], 1);
  EXPECT_EQ(end.lGameScore[0], c.lGameScore);
  EXPECT_EQ(end.lGameScore[1], -c.lGameScore);
}

// With 456万 and 789万 in the hand, 6万 fits as the low, middle or high tile of a sequence (678, 567,
// 456), which gives all three bits. 1条 completes a triplet with the pair, and throwing 9条 leaves
// the hand waiting on 4同 or 7同. Once the hand is declared, these three offers are gone.
INSTANTIATE_TEST_SUITE_P(
    ReadyOrNot, ReadyClaimsTest,
    ::testing::Values(
        // 1 + concealed 1 + all three suits 1 = 3; declared ready 1 more.
        ReadyClaimsCase{"Declared", true, 0, 0, 0, 4},
        ReadyClaimsCase{"NotDeclared", false, ACT_LEFT | ACT_CENTER | ACT_RIGHT, ACT_LISTEN, ACT_PENG, 3}),
    [](const ::testing::TestParamInfo<ReadyClaimsCase>& info) { return std::string(info.param.name); });

// The banker holds three 7z; the fourth is the last tile of the wall before
// the last-tiles phase (the 134th, chair 1's draw that leaves 2 tiles).
TEST_F(TableTest, NoKongIsOfferedOnADiscardInTheLastTiles) {
  // The tail holds 6z twice, so the two tiles left for the last-tiles phase are known and the
  // fourth 7z comes up just before them.
  DealAndShow(BuildWall("777z 159m 159s 159p 1z  2468m 2468s 2468p 3z  2z", "6z 6z"));
  // Each chair discards what it draws; the other gives up any claim on it.
  for (int turn = 0; turn < 200 && table.IsPlaying() && table.GetLeftCardCount() > 2; ++turn) {
    const WORD user = PlayScene(0).wCurrentUser;
    // After every turn the claims are cleared, so one of the two chairs must have the turn here;
    // INVALID_CHAIR would fail this check.
    ASSERT_LT(user, 2);
    ASSERT_EQ(Discard(user, PlayScene(user).cbSendCardData), "");
    if (PlayScene(0).wCurrentUser == INVALID_CHAIR) {
      ASSERT_EQ(Operate(static_cast<WORD>(1 - user), ACT_NULL), "");
    }
  }
  // With no claim taken, the chairs draw in turn from chair 1 on. 27 tiles dealt and 107 draws
  // make 134, and the 107th, an odd one, falls to chair 1. These checks confirm that the wall led
  // there.
  ASSERT_EQ(table.GetLeftCardCount(), 2);
  const CMD_S_SendCard draw = Last<CMD_S_SendCard>(1, SUB_S_SEND_CARD);
  ASSERT_EQ(draw.wCurrentUser, 1);
  ASSERT_EQ(draw.cbCardData, Tile("7z"));
  ASSERT_EQ(draw.bFenZhang, 0) << "a turn of its own: it discards";
  ASSERT_EQ(Discard(1, Tile("7z")), "");
  const CMD_S_OperateNotify offer = Last<CMD_S_OperateNotify>(0, SUB_S_OPERATE_NOTIFY);
  EXPECT_EQ(offer.cbActionCard, Tile("7z"));
  // The banker's three 7z and this one would make a kong, but its replacement would have to come
  // from the two last tiles. The equality check makes sure that the kong bit is absent.
  EXPECT_EQ(offer.wActionMask, ACT_PENG) << "the triplet only";
}

// A client may report ready at a moment when the hand is already running; the table passes over it
// without counting a refusal or dealing again.
TEST_F(TableTest, AReadyReportDuringAHandIsNotARefusal) {
  DealAndShow();
  table.OnUserReady(1, now);
  EXPECT_EQ(table.Stats().nRefusals[1], 0);
  EXPECT_TRUE(table.IsPlaying());
}

}  // namespace

namespace {

// Random messages from both chairs, well-formed or not, while hands are
// played: nothing the table takes or refuses trips the rules engine's
// assertions or leaves a hand stuck.
TEST_F(TableTest, RandomMessagesNeverBreakTheTable) {
  // The fixed seed gives the same messages in every run, so a failure can be repeated.
  std::mt19937 random(99);
  // clang-format off
  const WORD subs[] = {SUB_C_OUT_CARD, SUB_C_LISTEN_CARD, SUB_C_OPERATE_CARD, SUB_C_TRUSTEE, SUB_C_DIAOYU,
                       SUB_C_DEAL_FINISH, SUB_C_QUERY_TING, SUB_C_GUESS_BAOPAI, 0, 5, 11};
  // Besides the single codes, the list has a win combined with robbing a kong, and a value with
  // every bit set.
  const WORD codes[] = {ACT_NULL, ACT_LEFT, ACT_CENTER, ACT_RIGHT, ACT_PENG, ACT_GANG, ACT_CHI_HU, ACT_ONES_GANG,
                        ACT_NINES_GANG, ACT_WIND_GANG, ACT_DRAGON_GANG, ACT_CHI_HU | ACT_QIANG, 0xFFFF};
  // clang-format on
  long hands = 0;
  LogCapture capture;
  for (int step = 0; step < 60000; ++step) {
    // When a hand has ended, both chairs report ready for the next, so the messages keep meeting a
    // hand in play.
    if (!table.IsPlaying()) {
      ++hands;
      table.OnUserReady(0, now);
      table.OnUserReady(1, now);
    }
    const WORD chair = static_cast<WORD>(random() % 2);
    const WORD sub = subs[random() % (sizeof subs / sizeof subs[0])];
    BYTE data[6];
    for (BYTE& b : data) b = static_cast<BYTE>(random());
    // From 0 to 6 bytes, which never exceeds the buffer. One message in four keeps this random
    // size and content whatever its kind.
    size_t size = random() % 7;
    if (random() % 4 != 0) {
      // Mostly the right size, with a tile the chair may well hold.
      const CMD_S_StatusPlay scene = PlayScene(chair);
      // An empty hand would make the remainder a division by zero, so it yields tile 0.
      const BYTE tile = scene.cbCardCount > 0 ? scene.cbCardData[random() % scene.cbCardCount] : 0;
      if (sub == SUB_C_OUT_CARD) {
        size = 1;
        // One discard in three keeps its random byte, so tiles that do not exist or are not held
        // are tried as well.
        data[0] = random() % 3 == 0 ? data[0] : tile;
      } else if (sub == SUB_C_OPERATE_CARD) {
        size = 4;
        CMD_C_OperateCard operate{};
        operate.wOperateCode = codes[random() % (sizeof codes / sizeof codes[0])];
        // Half the time the tile is the one on offer, so that claims on a discard are really taken
        // and not just refused.
        operate.cbOperateCard = random() % 2 == 0 ? tile : scene.cbActionCard;
        std::memcpy(data, &operate, sizeof operate);
      } else if (sub == SUB_C_LISTEN_CARD || sub == SUB_C_DEAL_FINISH || sub == SUB_C_QUERY_TING) {
        size = 0;
      }
    }
    Send(chair, sub, data, size);
    // Up to 3 s pass per step, 1.5 s on average, or about 90000 s over the run. The table's own
    // time limits can therefore end a turn that the random messages leave open.
    now += random() % 3000;
    table.Tick(now);
  }
  capture.Stop();
  EXPECT_GT(capture.Lines().size(), 0u) << "every refusal is logged";
  EXPECT_GT(hands, 5);
  EXPECT_GT(table.Stats().nHandsEnded, 5);
  // Each hand started has also ended, except for one that may still be in play when the loop
  // stops.
  EXPECT_EQ(table.Stats().nHandsEnded, table.Stats().nHandsStarted - (table.IsPlaying() ? 1 : 0));
}

}  // namespace

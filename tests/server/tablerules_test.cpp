// The table's own rules: scores of example hands, claim priority, the next
// banker. Sums are spelled out so the expected values can be checked by eye.
#include "server/tablerules.h"

#include <gtest/gtest.h>

#include "tests/rules/hand.h"
#include "tests/support/assertcapture.h"

namespace {

struct ScoreCase {
  const char* name;
  const char* winner;  // the winner's hand and melds, "+" the winning tile
  const char* loser;   // the loser's melds
  bool bSelfDrawn;
  bool bDeclaredReady;
  LONG lFan;      // expected fan
  LONG lGame[2];  // expected hand score, winner first
  LONG lGang[2];  // expected kong score, winner first
};

class ScoreTest : public ::testing::TestWithParam<ScoreCase>, protected AssertCapture {};

TEST_P(ScoreTest, TheLoserPaysTheFanAndTheKongsSettle) {
  const ScoreCase& c = GetParam();
  hand::Hand winner = hand::Parse(c.winner);
  hand::Hand loser = hand::Parse(c.loser);
  CGameLogic logic;
  tagChiHuResult result{};
  ASSERT_EQ(logic.AnalyseChiHuCard(winner.cbCardIndex, winner.vecWeave, winner.cbCurrentCard, 0, result), ACT_CHI_HU);
  const LONG fan = TableRules::WinFan(result, c.bSelfDrawn, c.bDeclaredReady);
  EXPECT_EQ(fan, c.lFan);
  const std::vector<CWeaveCard> weaves[2] = {winner.vecWeave, loser.vecWeave};
  const TableHandScore score = TableRules::ScoreHand(0, fan, weaves);
  for (int chair = 0; chair < 2; ++chair) {
    EXPECT_EQ(score.lGameScore[chair], c.lGame[chair]) << "chair " << chair;
    EXPECT_EQ(score.lGangScore[chair], c.lGang[chair]) << "chair " << chair;
    EXPECT_EQ(score.lZongScore[chair], c.lGame[chair] + c.lGang[chair]) << "chair " << chair;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hands, ScoreTest,
    ::testing::Values(
        // 1 + concealed 1 + all suits 1 + single wait 1 = 4.
        ScoreCase{"SingleWaitOnADiscard", "123m 456m 789m 111s 5p +5p", "", false, false, 4, {4, -4}, {0, 0}},
        // 4 as above + self-drawn 1 + declared ready 1 = 6.
        ScoreCase{"SelfDrawnAfterDeclaring", "123m 456m 789m 111s 5p +5p", "", true, true, 6, {6, -6}, {0, 0}},
        // Seven pairs 2 + single wait 1 = 3, no base fan.
        ScoreCase{"SevenPairs", "11m 33m 55s 77s 22p 11z 5z +5z", "", false, false, 3, {3, -3}, {0, 0}},
        // 1 + all triplets 2 + single wait 1 + all suits 1 = 5; the exposed
        // triplet takes the concealed fan away.
        // clang-format off
        ScoreCase{"AllTripletsWithAnExposedTriplet", "peng:2p 111m 999s 333z 5z +5z", "", false, false, 5, {5, -5}, {0, 0}},
        // clang-format on
        // 1 + single wait 1 + all suits 1 = 3 (an exposed kong is not concealed);
        // kongs: the winner's exposed kong 1, the loser's concealed kong 2: 1 - 2 = -1.
        ScoreCase{"KongsOnBothSides", "gang:5m 123s 456p 789p 1z +1z", "angang:9m", false, false, 3, {3, -3}, {-1, 1}},
        // 1 + single wait 1 + all suits 1 = 3; the special kong of the winds
        // earns 1.
        ScoreCase{"ASpecialKongOfTheWinds", "wind:1z 123m 456s 789p 5m +5m", "", false, false, 3, {3, -3}, {1, -1}}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(TableRules, AnAddOnRaisesASpecialKongsScore) {
  tagWeaveItem winds{ACT_WIND_GANG, 0x31, 1, 0, {1, 1, 2, 1}};
  EXPECT_EQ(TableRules::KongScore(winds), 2);
  tagWeaveItem ones{ACT_ONES_GANG, 0x01, 1, 0, {1, 1, 1, 0}};
  EXPECT_EQ(TableRules::KongScore(ones), 1);
  tagWeaveItem triplet{ACT_PENG, 0x05, 1, 1, {}};
  EXPECT_EQ(TableRules::KongScore(triplet), 0);
}

TEST(TableRules, ADrawnGameScoresNothingNotEvenTheKongs) {
  hand::Hand kongs = hand::Parse("angang:5m gang:7s");
  const std::vector<CWeaveCard> weaves[2] = {kongs.vecWeave, {}};
  const TableHandScore score = TableRules::ScoreHand(INVALID_CHAIR, 0, weaves);
  for (int chair = 0; chair < 2; ++chair) {
    EXPECT_EQ(score.lGameScore[chair], 0);
    EXPECT_EQ(score.lGangScore[chair], 0);
    EXPECT_EQ(score.lZongScore[chair], 0);
  }
}

struct ClaimCase {
  const char* name;
  WORD wCodes[3];
  WORD wChairs;
  WORD wDiscarder;
  WORD wExpected;
};

class ClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTest, TheHighestClaimIsCarriedOut) {
  const ClaimCase& c = GetParam();
  EXPECT_EQ(TableRules::ResolveClaims(c.wCodes, c.wChairs, c.wDiscarder), c.wExpected);
}

constexpr WORD kNone = INVALID_CHAIR;
INSTANTIATE_TEST_SUITE_P(
    Priority, ClaimTest,
    ::testing::Values(ClaimCase{"EveryoneGivesUp", {0, 0, 0}, 2, 0, kNone},
                      ClaimCase{"TheOneClaimOfTwoChairs", {0, ACT_LEFT, 0}, 2, 0, 1},
                      ClaimCase{"TheDiscarderNeverClaims", {ACT_PENG, 0, 0}, 2, 0, kNone},
                      ClaimCase{"AWinBeatsAKong", {ACT_GANG, 0, ACT_CHI_HU}, 3, 1, 2},
                      ClaimCase{"AKongBeatsATriplet", {ACT_PENG, 0, ACT_GANG}, 3, 1, 2},
                      ClaimCase{"ATripletBeatsASequence", {ACT_PENG, 0, ACT_CENTER}, 3, 1, 0},
                      ClaimCase{"ARobbingWinCountsAsAWin", {0, ACT_CHI_HU | ACT_QIANG, ACT_GANG}, 3, 0, 1},
                      ClaimCase{"EqualClaimsGoToTheFirstChairAfterTheDiscarder", {ACT_CHI_HU, 0, ACT_CHI_HU}, 3, 1, 2}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

TEST(TableRules, TheWinnerDealsNextAndADrawnGameKeepsTheBanker) {
  EXPECT_EQ(TableRules::NextBanker(0, 1), 1);
  EXPECT_EQ(TableRules::NextBanker(0, 0), 0);
  EXPECT_EQ(TableRules::NextBanker(1, INVALID_CHAIR), 1);
}

}  // namespace

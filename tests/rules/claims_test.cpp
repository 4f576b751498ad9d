// Claim options, ranks, ready hands and the two pattern tests.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/gamelogic.h"
#include "tests/rules/hand.h"
#include "tests/support/assertcapture.h"

namespace {

using hand::Parse;
using hand::Tile;

class ClaimsTest : public ::testing::Test, protected AssertCapture {
 protected:
  CGameLogic logic;
};

TEST_F(ClaimsTest, ActionRank) {
  struct Case {
    WORD wAction;
    BYTE cbRank;
  } cases[] = {
      {ACT_CHI_HU | ACT_PENG, 4},
      {ACT_GANG | ACT_PENG | ACT_LEFT, 3},
      {ACT_PENG, 2},
      {ACT_CENTER, 1},
      {ACT_LEFT | ACT_RIGHT, 1},
      {ACT_WIND_GANG, 0},
      {ACT_LISTEN, 0},
      {ACT_NULL, 0},
      {ACT_BZB | ACT_QIANG, 0},  // only the low eight bits count
  };
  for (const Case& c : cases) EXPECT_EQ(logic.GetActionRank(static_cast<BYTE>(c.wAction)), c.cbRank) << c.wAction;
  EXPECT_EQ(logic.GetChiHuRank(0xFFFFFFFF), 0);
}

TEST_F(ClaimsTest, SequenceClaims) {
  struct Case {
    const char* hand;
    const char* discard;
    BYTE cbAction;
  } cases[] = {
      {"1245s", "3s", ACT_LEFT | ACT_CENTER | ACT_RIGHT},
      {"78s", "9s", ACT_RIGHT},
      {"23s", "1s", ACT_LEFT},
      {"89m 1s", "7m", ACT_LEFT},  // 7 8 9; nothing wraps into the next suit
      {"9m 2s", "1s", ACT_NULL},   // 9m and 1s are not neighbours
      {"13p", "2p", ACT_CENTER},
      {"2p 4p", "3s", ACT_NULL},
      {"12z", "3z", ACT_NULL},  // honours make no sequence
      // No sequence runs over a suit's edge, neither up nor down.
      {"9m 1s", "8m", ACT_NULL},
      {"8m 1s", "9m", ACT_NULL},
      {"89m", "1s", ACT_NULL},
      {"9m 1s", "2s", ACT_NULL},
      {"9s 1p", "8s", ACT_NULL},
      {"8s 1p", "9s", ACT_NULL},
      {"89s", "1p", ACT_NULL},
      {"9s 2p", "1p", ACT_NULL},
      {"9s 1p", "2p", ACT_NULL},
      {"9p 1z", "8p", ACT_NULL},
      {"8p 1z", "9p", ACT_NULL},
      {"89p 1z", "7p", ACT_LEFT},  // one that ends at the edge stands
      {"23z", "1z", ACT_NULL},     // nor from the first honour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logic.GetEatAction(Parse(c.hand).cbCardIndex, Tile(c.discard)), c.cbAction) << c.hand << " " << c.discard;
  }
}

TEST_F(ClaimsTest, TripletAndKongClaims) {
  struct Case {
    const char* hand;
    BYTE cbPeng;
    BYTE cbGang;
  } cases[] = {
      {"5m", ACT_NULL, ACT_NULL},
      {"55m", ACT_PENG, ACT_NULL},
      {"555m", ACT_PENG, ACT_GANG},
      {"5555m", ACT_PENG, ACT_NULL},  // four held is no claim to a kong
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    EXPECT_EQ(logic.GetPengAction(h.cbCardIndex, 0x05), c.cbPeng) << c.hand;
    EXPECT_EQ(logic.GetGangAction(h.cbCardIndex, 0x05), c.cbGang) << c.hand;
  }
}

TEST_F(ClaimsTest, ClaimsOnANonTileAreReportedAndRefused) {
  BYTE counts[34];
  for (BYTE& c : counts) c = 3;
  for (BYTE bad : {0x00, 0x0A, 0x38, 0xFF}) {
    EXPECT_EQ(logic.GetEatAction(counts, bad), ACT_NULL);
    EXPECT_EQ(logic.GetPengAction(counts, bad), ACT_NULL);
    EXPECT_EQ(logic.GetGangAction(counts, bad), ACT_NULL);
    EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  }
}

TEST_F(ClaimsTest, ReadyHandAfterADiscard) {
  struct Case {
    const char* hand;
    WORD wResult;
  } cases[] = {
      // clang-format off
      {"123m 456m 789m 111s 59p", ACT_LISTEN},        // discard 9p, wait on 5p
      {"123m 456m 789m 111s 55p", ACT_LISTEN},        // a complete hand is ready after most discards
      {"11m 33m 55s 77s 22p 11z 5z 7z", ACT_LISTEN},  // seven pairs
      {"159m 159s 159p 1357z 2p", ACT_NULL},
      {"123m 456m 789m 13s 59p 7z", ACT_NULL},        // two tiles short
      {"456s 789s 11z 34p 9m left:1p", ACT_LISTEN},   // 10 tiles and a declared meld
      // clang-format on
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    EXPECT_EQ(logic.AnalyseTingCard(h.cbCardIndex, h.vecWeave, 0), c.wResult) << c.hand;
  }
}

TEST_F(ClaimsTest, WinningTileCount) {
  struct Case {
    const char* hand;
    int nCount;
  } cases[] = {
      {"1112345678999m", 9},              // waits on every value
      {"123m 456m 789m 111s 5p", 1},      // 5p
      {"123m 456m 789m 11s 55p", 2},      // 1s, 5p
      {"23m 456m 789m 111s 55p", 3},      // 1m, 4m, and 7m as 234 567 789
      {"1111m 123s 456s 789p", 1},        // a fifth 1m: kinds all held still count
      {"11m 33m 55s 77s 22p 11z 5z", 1},  // seven pairs on 5z
      {"159m 159s 159p 1357z", 0},
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    EXPECT_EQ(logic.GetTingCardCount(h.cbCardIndex, h.vecWeave), c.nCount) << c.hand;
  }
}

// Both analyses as first written: every tile tested, after every discard.
int CountByEveryTile(CGameLogic& logic, const BYTE counts[34], const std::vector<CWeaveCard>& weaves) {
  int n = 0;
  tagChiHuResult r;
  for (BYTE j = 0; j < 34; ++j) n += logic.AnalyseChiHuCard(counts, weaves, logic.SwitchToCardData(j), 0, r) != 0;
  return n;
}

WORD ReadyByEveryTile(CGameLogic& logic, const BYTE counts[34], const std::vector<CWeaveCard>& weaves) {
  BYTE temp[34];
  std::memcpy(temp, counts, 34);
  for (BYTE i = 0; i < 34; ++i) {
    if (temp[i] == 0) continue;
    --temp[i];
    const bool ready = CountByEveryTile(logic, temp, weaves) > 0;
    ++temp[i];
    if (ready) return ACT_LISTEN;
  }
  return ACT_NULL;
}

TEST_F(ClaimsTest, ReadyHandAnalysesAgreeWithTestingEveryTile) {
  // Hands from a few neighbouring kinds, so that many are ready; with 0 to 3
  // declared melds, and with one tile too many now and then.
  std::mt19937 rng(4417);
  int ready = 0, waits = 0;
  for (int round = 0; round < 6000; ++round) {
    const int declared = round % 4;
    std::vector<CWeaveCard> weaves;
    for (int w = 0; w < declared; ++w) weaves.push_back(hand::Meld(ACT_PENG, static_cast<BYTE>(0x31 + w), 1));
    const int tiles = 13 - 3 * declared + (round % 7 == 0);
    BYTE counts[34] = {};
    const int first = std::uniform_int_distribution<int>(0, 30)(rng);
    for (int t = 0; t < tiles; ++t) ++counts[hand::NearbyKind(rng, first, 6, counts)];
    const std::string text = hand::Print(counts, weaves);
    const int expected = CountByEveryTile(logic, counts, weaves);
    ASSERT_EQ(logic.GetTingCardCount(counts, weaves), expected) << text;
    // The 14-tile form: one more tile, the analysis tries every discard.
    ++counts[hand::NearbyKind(rng, first, 6, counts)];
    const WORD expectedReady = ReadyByEveryTile(logic, counts, weaves);
    ASSERT_EQ(logic.AnalyseTingCard(counts, weaves, 0), expectedReady) << hand::Print(counts, weaves);
    waits += expected > 0;
    ready += expectedReady == ACT_LISTEN;
  }
  TakeAsserts();  // the hands with one tile too many are bad totals
  EXPECT_GT(waits, 500);
  EXPECT_GT(ready, 500);
}

TEST_F(ClaimsTest, TerminalOrHonor) {
  struct Case {
    const char* hand;
    bool bResult;
  } cases[] = {
      // clang-format off
      {"345678m 1z center:3s", false},  // one single honour does not count
      {"345678m 11z center:3s", true},
      {"345678m 1s", true},
      {"345678m 9p", true},
      {"345678m left:7s", true},        // 7 8 9
      {"345678m left:6s", false},
      {"345678m center:8p", true},
      {"345678m right:3m", true},       // 1 2 3
      {"345678m right:4m", false},
      {"345678m peng:9s", true},
      {"345678m gang:5z", true},
      {"345678m peng:5s", false},
      {"345678m dragon:5z", true},
      // clang-format on
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    std::vector<tagWeaveItem> items;
    for (const CWeaveCard& w : h.vecWeave) items.push_back(w.m_WeaveItem);
    EXPECT_EQ(logic.HasTerminalOrHonor(h.cbCardIndex, items.data(), static_cast<BYTE>(items.size())), c.bResult)
        << c.hand;
  }
}

TEST_F(ClaimsTest, ThirteenOrphans) {
  struct Case {
    const char* hand;
    BYTE cbWeaveCount;
    bool bResult;
  } cases[] = {
      // clang-format off
      {"19m 19s 19p 1234567z 7z", 0, true},
      {"19m 19s 19p 1234567z 77z", 0, false},   // three of a kind is no pair
      {"19m 19s 19p 12345z 77z 1m", 0, false},  // green missing
      {"19m 19s 19p 1234567z 5m", 0, false},    // no pair
      {"19m 19s 19p 1234567z 7z", 1, false},
      // clang-format on
  };
  tagWeaveItem items[1] = {};
  for (const Case& c : cases) {
    EXPECT_EQ(logic.IsThirteenOrphans(Parse(c.hand).cbCardIndex, items, c.cbWeaveCount), c.bResult) << c.hand;
  }
}

}  // namespace

// Decomposition, the win test with its bits and fan, and the suit and pair
// tests.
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

class WinTest : public ::testing::Test, protected AssertCapture {
 protected:
  CGameLogic logic;

  // One decomposition written as "pair 4m | peng:5p* peng:1m left:2m",
  // declared melds marked with a star.
  std::vector<std::string> Decompose(const hand::Hand& h) {
    CAnalyseItemArray items;
    logic.AnalyseCard(h.cbCardIndex, h.vecWeave, items);
    std::vector<std::string> out;
    for (INT i = 0; i < items.GetCount(); ++i) out.push_back(Describe(items.ElementAt(i)));
    return out;
  }

  static std::string Describe(const tagAnalyseItem& item) {
    std::string s = "pair " + hand::TileName(item.cbPairCard) + " |";
    for (int k = 0; k < 4; ++k) {
      if (item.wWeaveKind[k] == 0) continue;
      const char* kind = item.wWeaveKind[k] == ACT_LEFT ? "left" : item.wWeaveKind[k] == ACT_PENG ? "peng" : "other";
      s += std::string(" ") + kind + ":" + hand::TileName(item.cbCenterCard[k]) + (item.bFromWeave[k] ? "*" : "");
    }
    return s;
  }

  WORD Judge(const char* text, tagChiHuResult& r, DWORD dwExtra = 0) {
    hand::Hand h = Parse(text);
    return logic.AnalyseChiHuCard(h.cbCardIndex, h.vecWeave, h.cbCurrentCard, dwExtra, r);
  }
};

// Decomposition order.

TEST_F(WinTest, DecompositionsInCandidateChoiceOrder) {
  // Candidates, in table order: 0 peng:1m, 1-3 left:1m (three equal), 4 peng:2m,
  // 5-6 left:2m (two equal), 7 peng:3m. Choices of three run 012, 013, ...;
  // the ones that leave a pair: 047, 123, 156, 256, 356.
  hand::Hand h = Parse("111m 222m 333m 44m peng:5p");
  // clang-format off
  EXPECT_EQ(Decompose(h), (std::vector<std::string>{
                              "pair 4m | peng:5p* peng:1m peng:2m peng:3m",
                              "pair 4m | peng:5p* left:1m left:1m left:1m",
                              "pair 1m | peng:5p* left:1m left:2m left:2m",  // equal candidates give
                              "pair 1m | peng:5p* left:1m left:2m left:2m",  // equal decompositions,
                              "pair 1m | peng:5p* left:1m left:2m left:2m",  // each appended
                          }));
  // clang-format on
}

TEST_F(WinTest, DecompositionsOfAFullHand) {
  // Candidates: peng:1m, left:1m x3, peng:2m, peng:3m, left:4s.
  EXPECT_EQ(Decompose(Parse("111m 222m 333m 456s 77p")),
            (std::vector<std::string>{"pair 7p | peng:1m peng:2m peng:3m left:4s",
                                      "pair 7p | left:1m left:1m left:1m left:4s"}));
  // Only a pair left besides four declared melds: the first index holding two.
  EXPECT_EQ(Decompose(Parse("55s peng:1m peng:2m left:3p gang:7z")),
            (std::vector<std::string>{"pair 5s | peng:1m* peng:2m* left:3p* other:7z*"}));
  EXPECT_EQ(Decompose(Parse("56s peng:1m peng:2m left:3p gang:7z")), std::vector<std::string>{});
}

TEST_F(WinTest, DecompositionAppendsToTheArray) {
  hand::Hand h = Parse("123m 456m 789m 111s 55p");
  CAnalyseItemArray items;
  EXPECT_TRUE(logic.AnalyseCard(h.cbCardIndex, h.vecWeave, items));
  EXPECT_TRUE(logic.AnalyseCard(h.cbCardIndex, h.vecWeave, items));
  EXPECT_EQ(items.GetCount(), 2);
  EXPECT_EQ(Describe(items.ElementAt(1)), "pair 5p | left:1m left:4m left:7m peng:1s");
}

TEST_F(WinTest, BadTotalsGiveNoDecomposition) {
  for (const char* text : {"1m", "11m 2m", "1122m", "123m 456m 789m 1111s 55p", "123m 456m 789m 111s 5p",
                           "123m 456m 789m 111s 55p 6p", "123m 456m 789m 111s 234s 5p"}) {
    hand::Hand h = Parse(text);
    CAnalyseItemArray items;
    EXPECT_FALSE(logic.AnalyseCard(h.cbCardIndex, h.vecWeave, items)) << text;
    EXPECT_EQ(items.GetCount(), 0) << text;
    EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp")) << text;
  }
}

TEST_F(WinTest, MeldCountThatDoesNotMakeFourMelds) {
  // Too few declared melds: reported, and the hand is still decomposed.
  EXPECT_EQ(Decompose(Parse("123m 55p")), (std::vector<std::string>{"pair 5p | left:1m"}));
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  // Too many for the four slots: reported, nothing appended.
  EXPECT_EQ(Decompose(Parse("123m 55p peng:1s peng:2s peng:3s peng:4s")), std::vector<std::string>{});
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  EXPECT_EQ(Decompose(Parse("55p peng:1s peng:2s peng:3s peng:4s peng:5s")), std::vector<std::string>{});
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
}

// The win test: bits of both words and the fan.

struct WinCase {
  const char* hand;
  DWORD dwKind;   // the kind word
  DWORD dwFlags;  // the flags word
  LONG lFan;
  BYTE bMiddleWait;
};

class WinCases : public WinTest {
 protected:
  void Check(const WinCase& c) {
    tagChiHuResult r;
    std::memset(&r, 0xEE, sizeof(r));
    EXPECT_EQ(Judge(c.hand, r), ACT_CHI_HU) << c.hand;
    EXPECT_EQ(r.dwChiHuKind, c.dwKind) << c.hand << std::hex << " kind 0x" << r.dwChiHuKind;
    EXPECT_EQ(r.dwWinFlags, c.dwFlags) << c.hand << std::hex << " flags 0x" << r.dwWinFlags;
    EXPECT_EQ(r.lFanCount, c.lFan) << c.hand;
    EXPECT_EQ(r.bMiddleWait, c.bMiddleWait) << c.hand;
  }
};

constexpr DWORD SEQ = CHK_HAS_SEQUENCE;
constexpr DWORD CON = CHK_CONCEALED;
constexpr DWORD MID = CHK_MIDDLE_WAIT;
constexpr DWORD EDGE = CHK_EDGE_WAIT;
constexpr DWORD SGL = CHK_SINGLE_WAIT;
constexpr DWORD PENG = CHK_ALL_PENG;
constexpr DWORD SUITS = CHK_ALL_SUITS;
constexpr DWORD ONE = CHK_ONE_SUIT;
constexpr DWORD PAIRS = CHK_SEVEN_PAIRS;

TEST_F(WinCases, WaitsAndFan) {
  const WinCase cases[] = {
      // 1 + single(1) + concealed(1) + suits(1) = 4
      {"123m 456m 789m 111s 5p +5p", SEQ | CON | SUITS | SGL, CON | SUITS | SGL, 4, 0},
      // 1 + edge(1) + concealed(1) + suits(1) = 4: the 3 of 1-2-3
      {"12m 456m 789s 111p 55z +3m", SEQ | CON | SUITS | EDGE, CON | SUITS | EDGE, 4, 0},
      // the 7 of 7-8-9
      {"89m 456m 789s 111p 55z +7m", SEQ | CON | SUITS | EDGE, CON | SUITS | EDGE, 4, 0},
      // a 3 that is the top of 1-2-3 in bamboo; a 7 of dots
      {"12s 456m 789s 111p 55z +3s", SEQ | CON | SUITS | EDGE, CON | SUITS | EDGE, 4, 0},
      {"89p 456m 789s 111p 55z +7p", SEQ | CON | SUITS | EDGE, CON | SUITS | EDGE, 4, 0},
      // 1 + middle(1) + concealed(1) + suits(1) = 4
      {"13m 456m 789s 111p 55z +2m", SEQ | CON | SUITS | MID, CON | SUITS | MID, 4, 1},
      // each sequence of a decomposition is tested: 3m is the edge of 1-2-3
      // and the middle of 2-3-4 in one decomposition; the middle wait wins
      {"12234m 456s 789p 11z +3m", SEQ | CON | SUITS | MID, CON | SUITS | MID, 4, 1},
      // an open wait (4-5 on 6) and 7-8-9 won on 9 are no wait: 1 + concealed + suits = 3
      {"45m 123s 456s 789p 11z +6m", SEQ | CON | SUITS, CON | SUITS, 3, 0},
      {"78m 123s 456s 789p 11z +9m", SEQ | CON | SUITS, CON | SUITS, 3, 0},
      // 1 + single(1) + concealed(1) + one suit(2) = 5
      {"111m 2345678m 999m +5m", SEQ | CON | SGL | ONE, CON | SGL | ONE, 5, 0},
      // a declared exposed triplet and triplets: 1 + all peng(2) = 3, not concealed
      {"111p 999s 22z 33z peng:5p +3z", PENG, PENG, 3, 0},
      // the same with characters: three suits, 1 + peng(2) + suits(1) = 4
      {"111m 999s 22z 33z peng:5p +3z", PENG | SUITS, PENG | SUITS, 4, 0},
      // concealed kongs keep the hand concealed: 1 + peng(2) + concealed(1) + single(1) = 5
      {"111p 999p 2z 333z angang:5p +2z", PENG | CON | SGL, PENG | CON | SGL, 5, 0},
      // an exposed kong does not
      {"111p 999s 2z 333z gang:5p +2z", PENG | SGL, PENG | SGL, 4, 0},
      // the declared sequence left:1p would be a middle wait on 2p; declared
      // melds take no part in the wait tests: 1 fan
      {"456s 789s 11z 34p left:1p +2p", SEQ, 0, 1, 0},
      // one suit counts declared melds: 1 + one suit(2) = 3
      {"456s 789s 11s 23s left:1s +4s", SEQ | ONE, ONE, 3, 0},
  };
  for (const WinCase& c : cases) Check(c);
}

TEST_F(WinCases, MiddleWaitIsJudgedByTheLastDecomposition) {
  // Decompositions of 11223344m: pair 4m with left:1m twice, then pair 1m
  // with left:2m twice. Won on 2m, the first marks a middle wait, the last
  // none: no wait counts. 1 + concealed(1) + suits(1) = 3.
  Check({"1123344m angang:5p angang:9s +2m", SEQ | CON | SUITS, CON | SUITS, 3, 0});
  // Won on 3m, the first marks an edge wait and the last a middle wait: the
  // middle wait wins the order. 1 + middle + concealed + suits = 4.
  Check({"1122344m angang:5p angang:9s +3m", SEQ | CON | SUITS | MID, CON | SUITS | MID, 4, 1});
  // Won on 4m, the single wait of the first decomposition stays marked:
  // 1 + single + concealed + suits = 4.
  Check({"1122334m angang:5p angang:9s +4m", SEQ | CON | SUITS | SGL, CON | SUITS | SGL, 4, 0});
}

TEST_F(WinCases, AllPengAndSequenceFromDifferentDecompositions) {
  // 111222333m 4m: one decomposition of triplets (pair 4m), others of sequences.
  // 1 + single(1) + peng(2) = 4; declared peng keeps it open.
  Check({"111222333m 4m peng:5p +4m", SEQ | PENG | SGL, PENG | SGL, 4, 0});
}

TEST_F(WinCases, SevenPairs) {
  const WinCase cases[] = {
      // no decomposition: pairs(2) + single(1) = 3, no base fan
      {"11m 33m 55s 77s 22p 11z 5z +5z", PAIRS | SGL, PAIRS | SGL, 3, 0},
      // four of a kind count as two pairs
      {"1111m 33m 55s 77s 22p 1z +1z", PAIRS | SGL, PAIRS | SGL, 3, 0},
      // seven pairs of one suit: 3 + one suit(2) = 5
      {"11m 22m 44m 55m 77m 88m 9m +9m", PAIRS | SGL | ONE, PAIRS | SGL | ONE, 5, 0},
      // pairs that also decompose are judged as the decomposition 112233m 445566s 77p:
      // 1 + single(1) + concealed(1) + suits(1) = 4
      {"112233m 445566s 7p +7p", SEQ | CON | SGL | SUITS, CON | SGL | SUITS, 4, 0},
  };
  for (const WinCase& c : cases) Check(c);
}

TEST_F(WinCases, ExtraBitsJoinBothWords) {
  tagChiHuResult r;
  EXPECT_EQ(Judge("123m 456m 789m 111s 5p +5p", r, CHK_ZI_MO | CHK_HAS_SEQUENCE), ACT_CHI_HU);
  EXPECT_EQ(r.dwChiHuKind, SEQ | CON | SUITS | SGL | CHK_ZI_MO);
  EXPECT_EQ(r.dwWinFlags, CON | SUITS | SGL | CHK_ZI_MO | CHK_HAS_SEQUENCE);
  EXPECT_EQ(r.lFanCount, 4);  // the extra bits add no fan
}

TEST_F(WinTest, NoWinLeavesTheResultCleared) {
  for (const char* text : {
           "123m 456m 789m 111s 5p +6p",       // 13 tiles and a tile that completes nothing
           "11m 33m 55s 77s 22p 11z 5z +6z",   // six pairs and two singles
           "11m 33m 55s 77s 22p 11z peng:5z",  // pairs with a declared meld
           "111m 222m 333m 4m 68p 9p +5p",
       }) {
    tagChiHuResult r;
    std::memset(&r, 0xEE, sizeof(r));
    hand::Hand h = Parse(text);
    EXPECT_EQ(logic.AnalyseChiHuCard(h.cbCardIndex, h.vecWeave, h.cbCurrentCard, CHK_ZI_MO, r), 0) << text;
    tagChiHuResult zero;
    std::memset(&zero, 0, sizeof(zero));
    EXPECT_EQ(0, std::memcmp(&r, &zero, sizeof(r))) << text;
    TakeAsserts();  // the pairs with a meld are a bad total
  }
}

TEST_F(WinTest, HandsThatCannotBeJudgedDoNotWin) {
  tagChiHuResult r;
  // A tested byte that is no tile.
  hand::Hand h = Parse("123m 456m 789m 111s 5p");
  EXPECT_EQ(logic.AnalyseChiHuCard(h.cbCardIndex, h.vecWeave, 0x38, 0, r), 0);
  EXPECT_EQ(logic.AnalyseChiHuCard(h.cbCardIndex, h.vecWeave, 0xFF, 0, r), 0);
  EXPECT_EQ(logic.AnalyseChiHuCard(h.cbCardIndex, h.vecWeave, 0x0A, 0, r), 0);
  // An empty hand is no seven pairs.
  BYTE empty[34] = {};
  EXPECT_EQ(logic.AnalyseChiHuCard(empty, {}, 0, 0, r), 0);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
}

TEST_F(WinTest, WinWithoutATestedTile) {
  // The whole hand given as counts, 0 for the tested tile: no wait can match.
  tagChiHuResult r;
  EXPECT_EQ(Judge("123m 456m 789m 111s 55p", r), ACT_CHI_HU);
  EXPECT_EQ(r.dwChiHuKind, SEQ | CON | SUITS);
  EXPECT_EQ(r.lFanCount, 3);
}

// Suits and pairs.

TEST_F(WinTest, AllThreeSuits) {
  struct Case {
    const char* hand;
    bool bAll;
  } cases[] = {
      {"1m 1s 1p", true},
      {"1m 1s 1234567z", false},
      {"1m 1s peng:5p", true},  // a meld's centre adds its suit
      {"1m peng:5z", false},
      {"5z ones:1m", true},  // the kongs of 1s and 9s span all suits
      {"5z nines:5z", true},
      {"1m 1s wind:1z dragon:5z", false},
      {"", false},
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    EXPECT_EQ(logic.HasAllThreeSuits(h.cbCardIndex, h.vecWeave), c.bAll) << c.hand;
  }
}

TEST_F(WinTest, OneSuit) {
  struct Case {
    const char* hand;
    bool bOne;
  } cases[] = {
      // clang-format off
      {"123456789m 11m", true},
      {"123m 1s", false},
      {"1234567z", true},         // the honours are a suit of their own
      {"123m 1z", false},
      {"9p 1p peng:5p left:1p", true},
      {"9p peng:5s", false},
      {"11z wind:1z dragon:5z", true},
      {"123m ones:1m", false},    // that kong holds all three suits
      {"999m nines:9m", false},
      {"peng:3s gang:5s", true},  // no tile in hand: the melds decide
      // clang-format on
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    EXPECT_EQ(logic.IsOneSuit(h.cbCardIndex, h.vecWeave), c.bOne) << c.hand;
  }
}

TEST_F(WinTest, SevenPairsTest) {
  struct Case {
    const char* hand;
    BYTE cbWeaveCount;
    bool bPairs;
  } cases[] = {
      {"11m 33m 55s 77s 22p 11z 55z", 0, true},
      {"1111m 33m 55s 77s 22p 11z", 0, true},  // four of a kind as two pairs
      {"11m 33m 55s 77s 22p 11z 55z", 1, false},
      {"111m 33m 55s 77s 22p 11z 5z", 0, false},
      {"", 0, false},  // an empty hand holds no pairs
      {"11m 33m", 0, false},
  };
  tagWeaveItem weave[1] = {};
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    EXPECT_EQ(logic.IsSevenPairs(h.cbCardIndex, weave, c.cbWeaveCount), c.bPairs) << c.hand;
  }
}

// The decomposition as first written: the candidate table, then every choice
// of k candidates in lexicographic order, each taken from a fresh copy of the
// hand. The engine must give the same list in the same order.
std::vector<tagAnalyseItem> ReferenceDecompose(const BYTE counts[34], const std::vector<CWeaveCard>& weaves) {
  CGameLogic logic;
  int total = 0;
  for (int i = 0; i < 34; ++i) total += counts[i];
  std::vector<tagAnalyseItem> out;
  if (total < 2 || total > 14 || (total - 2) % 3 != 0) return out;
  const int k = (total - 2) / 3;
  std::vector<tagKindItem> cands;
  for (int i = 0; i < 34; ++i) {
    if (counts[i] >= 3) cands.push_back({ACT_PENG, logic.SwitchToCardData(BYTE(i)), {BYTE(i), BYTE(i), BYTE(i)}});
    if (i <= 24 && i % 9 <= 6 && counts[i] > 0) {
      for (int j = 1; j <= counts[i]; ++j) {
        if (counts[i + 1] >= j && counts[i + 2] >= j) {
          cands.push_back({ACT_LEFT, logic.SwitchToCardData(BYTE(i)), {BYTE(i), BYTE(i + 1), BYTE(i + 2)}});
        }
      }
    }
  }
  const int n = static_cast<int>(cands.size());
  if (n < k) return out;
  std::vector<int> pos(k);
  for (int i = 0; i < k; ++i) pos[i] = i;
  for (;;) {
    BYTE temp[34];
    std::memcpy(temp, counts, 34);
    bool ok = true;
    for (int c : pos) {
      for (BYTE index : cands[c].cbCardIndex) {
        if (temp[index] == 0) ok = false;
        if (ok) --temp[index];
      }
    }
    for (int i = 0; ok && i < 34; ++i) {
      if (temp[i] != 2) continue;
      tagAnalyseItem item = {};
      item.cbPairCard = logic.SwitchToCardData(BYTE(i));
      size_t w = 0;
      for (; w < weaves.size(); ++w) {
        item.wWeaveKind[w] = weaves[w].m_WeaveItem.wWeaveKind;
        item.cbCenterCard[w] = weaves[w].m_WeaveItem.cbCenterCard;
        item.bFromWeave[w] = 1;
      }
      for (int c : pos) {
        item.wWeaveKind[w] = cands[c].wWeaveKind;
        item.cbCenterCard[w++] = cands[c].cbCenterCard;
      }
      out.push_back(item);
      break;
    }
    int m = k - 1;
    while (m >= 0 && pos[m] == n - k + m) --m;
    if (m < 0) break;
    ++pos[m];
    for (int i = m + 1; i < k; ++i) pos[i] = pos[i - 1] + 1;
  }
  return out;
}

TEST_F(WinTest, DecompositionMatchesTheReferenceOnDealtHands) {
  // Hands dealt from a few kinds each, so that many decompose in several ways.
  std::mt19937 rng(20261218);
  int decomposed = 0;
  for (int round = 0; round < 20000; ++round) {
    int declared = round % 4;  // 14, 11, 8 and 5 tiles in hand
    std::vector<CWeaveCard> weaves;
    for (int w = 0; w < declared; ++w) weaves.push_back(hand::Meld(ACT_PENG, 0x31 + w, 1));
    BYTE counts[34] = {};
    int first = std::uniform_int_distribution<int>(0, 30)(rng);
    for (int t = 0; t < 14 - 3 * declared; ++t) ++counts[hand::NearbyKind(rng, first, 6, counts)];
    std::vector<tagAnalyseItem> expected = ReferenceDecompose(counts, weaves);
    CAnalyseItemArray items;
    logic.AnalyseCard(counts, weaves, items);
    ASSERT_EQ(static_cast<size_t>(items.GetCount()), expected.size()) << hand::Print(counts, weaves);
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(Describe(items.ElementAt(static_cast<INT>(i))), Describe(expected[i])) << hand::Print(counts, weaves);
    }
    decomposed += !expected.empty();
  }
  EXPECT_GT(decomposed, 1000);
}

// The win test as first written: the reference decomposition, then every
// decomposition judged in array order, each mark as the rules give it.
tagChiHuResult ReferenceJudge(const BYTE counts[34], const std::vector<CWeaveCard>& weaves, BYTE t) {
  CGameLogic logic;
  tagChiHuResult r = {};
  BYTE temp[34];
  std::memcpy(temp, counts, 34);
  if (t != 0) ++temp[logic.SwitchToCardIndex(t)];
  const std::vector<tagAnalyseItem> items = ReferenceDecompose(temp, weaves);
  bool concealed = true;
  for (const CWeaveCard& w : weaves) {
    if (w.m_WeaveItem.wWeaveKind != ACT_GANG || w.m_WeaveItem.cbPublicCard == 1) concealed = false;
  }
  DWORD kind = 0, flags = 0;
  bool middle = false, edge = false, single = false;
  for (const tagAnalyseItem& item : items) {
    bool seq = false, triplet = false;
    middle = false;
    for (int k = 0; k < 4; ++k) {
      const WORD w = item.wWeaveKind[k];
      seq = seq || (w & (ACT_LEFT | ACT_CENTER | ACT_RIGHT));
      triplet =
          triplet || (w & (ACT_PENG | ACT_GANG | ACT_ONES_GANG | ACT_NINES_GANG | ACT_WIND_GANG | ACT_DRAGON_GANG));
      if (!(w & ACT_LEFT) || item.bFromWeave[k]) continue;
      const BYTE c = item.cbCenterCard[k];
      if (t == c + 1) {
        middle = true;
      } else if ((t == c + 2 && (t == 0x03 || t == 0x13 || t == 0x23)) ||
                 (t == c && (t == 0x07 || t == 0x17 || t == 0x27))) {
        edge = true;
      }
    }
    single = single || t == item.cbPairCard;
    if (concealed) kind |= CHK_CONCEALED, flags |= CHK_CONCEALED;
    if (!seq && triplet) kind |= CHK_ALL_PENG, flags |= CHK_ALL_PENG;
    if (seq) kind |= CHK_HAS_SEQUENCE;
  }
  LONG fan = 0;
  if (kind != 0) {
    fan = 1;
    const DWORD wait = middle ? CHK_MIDDLE_WAIT : edge ? CHK_EDGE_WAIT : single ? CHK_SINGLE_WAIT : 0;
    if (wait) kind |= wait, flags |= wait, ++fan;
    r.bMiddleWait = middle;
    if (kind & CHK_ALL_PENG) fan += 2;
    if (kind & CHK_CONCEALED) fan += 1;
    if (logic.HasAllThreeSuits(temp, weaves)) kind |= CHK_ALL_SUITS, flags |= CHK_ALL_SUITS, ++fan;
  } else if (weaves.empty()) {
    int total = 0;
    bool even = true;
    for (BYTE c : temp) total += c, even = even && c % 2 == 0;
    if (even && total == 14) kind |= CHK_SEVEN_PAIRS | CHK_SINGLE_WAIT, flags = kind, fan = 3;
  }
  if (kind == 0) return r;
  if (logic.IsOneSuit(temp, weaves)) kind |= CHK_ONE_SUIT, flags |= CHK_ONE_SUIT, fan += 2;
  r.dwChiHuKind = kind;
  r.dwWinFlags = flags;
  r.lFanCount = fan;
  return r;
}

TEST_F(WinTest, WinTestMatchesTheReferenceJudgeOnDealtHands) {
  // Hands dealt from a few neighbouring kinds, with declared melds of every
  // kind, so that many win through several decompositions; the tested tile
  // is one of the hand's.
  const std::vector<CWeaveCard> melds = {
      hand::Meld(ACT_PENG, 0x31, 1),       hand::Meld(ACT_LEFT, 0x23, 1),      hand::Meld(ACT_GANG, 0x15, 0),
      hand::Meld(ACT_GANG, 0x07, 1),       hand::Meld(ACT_CENTER, 0x12, 1),    hand::Meld(ACT_ONES_GANG, 0x01, 0),
      hand::Meld(ACT_NINES_GANG, 0x09, 0), hand::Meld(ACT_WIND_GANG, 0x31, 0), hand::Meld(ACT_DRAGON_GANG, 0x35, 0),
  };
  std::mt19937 rng(20261219);
  int wins = 0, middle = 0;
  for (int round = 0; round < 40000; ++round) {
    const int declared = round % 5;  // 14, 11, 8, 5 and 2 tiles in hand
    std::vector<CWeaveCard> weaves;
    for (int w = 0; w < declared; ++w) weaves.push_back(melds[rng() % melds.size()]);
    BYTE counts[34] = {};
    const int first = std::uniform_int_distribution<int>(0, 30)(rng);
    std::vector<int> dealt;
    for (int n = 0; n < 14 - 3 * declared; ++n) {
      dealt.push_back(hand::NearbyKind(rng, first, 5, counts));
      ++counts[dealt.back()];
    }
    const int tested = dealt[rng() % dealt.size()];
    --counts[tested];
    const BYTE t = logic.SwitchToCardData(static_cast<BYTE>(tested));
    const tagChiHuResult expected = ReferenceJudge(counts, weaves, t);
    tagChiHuResult r;
    const WORD action = logic.AnalyseChiHuCard(counts, weaves, t, 0, r);
    const std::string text = hand::Print(counts, weaves, t);
    ASSERT_EQ(action, expected.dwChiHuKind != 0 ? ACT_CHI_HU : ACT_NULL) << text;
    ASSERT_EQ(r.dwChiHuKind, expected.dwChiHuKind) << text;
    ASSERT_EQ(r.dwWinFlags, expected.dwWinFlags) << text;
    ASSERT_EQ(r.lFanCount, expected.lFanCount) << text;
    ASSERT_EQ(r.bMiddleWait, expected.bMiddleWait) << text;
    wins += action == ACT_CHI_HU;
    middle += r.bMiddleWait;
  }
  EXPECT_GT(wins, 2000);
  EXPECT_GT(middle, 200);
}

// Every single-suit hand of 14 tiles, at most four of each value, judged
// against a plain search. The engine's rule, no declared melds: a win is four
// melds (triplets or sequences) and a pair, or seven pairs where four of a
// kind count as two pairs (every count even). Plain "seven different pairs"
// would refuse, say, 1111 33 55 77 99 22 44; the engine takes it.

bool MeldsOnly(BYTE c[9], int melds) {
  if (melds == 0) return true;
  int i = 0;
  while (c[i] == 0) ++i;
  if (c[i] >= 3) {
    c[i] -= 3;
    bool ok = MeldsOnly(c, melds - 1);
    c[i] += 3;
    if (ok) return true;
  }
  if (i <= 6 && c[i + 1] > 0 && c[i + 2] > 0) {
    --c[i], --c[i + 1], --c[i + 2];
    bool ok = MeldsOnly(c, melds - 1);
    ++c[i], ++c[i + 1], ++c[i + 2];
    if (ok) return true;
  }
  return false;
}

bool PlainWin(BYTE c[9]) {
  bool pairs = true;
  for (int i = 0; i < 9; ++i) pairs = pairs && c[i] % 2 == 0;
  if (pairs) return true;
  for (int i = 0; i < 9; ++i) {
    if (c[i] < 2) continue;
    c[i] -= 2;
    bool ok = MeldsOnly(c, 4);
    c[i] += 2;
    if (ok) return true;
  }
  return false;
}

TEST_F(WinTest, EverySingleSuitHandAgreesWithAPlainSearch) {
  int hands = 0, wins = 0;
  for (BYTE suit : {0x00, 0x10, 0x20}) {
    BYTE c[9] = {};
    // Odometer over counts 0..4 per value; keep totals of 14.
    for (;;) {
      int total = 0;
      for (BYTE v : c) total += v;
      if (total == 14) {
        ++hands;
        BYTE counts[34] = {};
        int first = -1;
        for (int i = 0; i < 9; ++i) {
          counts[suit / 16 * 9 + i] = c[i];
          if (first < 0 && c[i] > 0) first = i;
        }
        --counts[suit / 16 * 9 + first];  // the first tile is the tested one
        tagChiHuResult r;
        bool engine = logic.AnalyseChiHuCard(counts, {}, static_cast<BYTE>(suit | (first + 1)), 0, r) == ACT_CHI_HU;
        bool plain = PlainWin(c);
        wins += plain;
        if (engine != plain) {
          ADD_FAILURE() << hand::Print(counts, {}, static_cast<BYTE>(suit | (first + 1))) << ": engine " << engine
                        << ", plain " << plain;
        }
        if (engine) {
          EXPECT_TRUE(r.dwWinFlags & CHK_ONE_SUIT);
        }
      }
      int i = 0;
      while (i < 9 && c[i] == 4) c[i++] = 0;
      if (i == 9) break;
      ++c[i];
    }
  }
  EXPECT_EQ(hands, 3 * 118800);  // multisets of 14 from 9 values, at most 4 each
  EXPECT_GT(wins, 0);
}

}  // namespace

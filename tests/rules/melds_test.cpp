// Meld tiles and the kong analyses.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/gamelogic.h"
#include "tests/rules/hand.h"
#include "tests/support/assertcapture.h"

namespace {

using hand::Parse;

class MeldsTest : public ::testing::Test, protected AssertCapture {
 protected:
  CGameLogic logic;
};

struct Option {
  WORD wKind;
  std::vector<BYTE> bytes;
  bool operator==(const Option& o) const { return wKind == o.wKind && bytes == o.bytes; }
};

std::ostream& operator<<(std::ostream& os, const Option& o) {
  os << "{kind 0x" << std::hex << o.wKind << ":";
  for (BYTE b : o.bytes) os << " " << int(b);
  return os << "}" << std::dec;
}

std::vector<Option> Options(const tagGangCardResult& r) {
  std::vector<Option> options;
  for (BYTE i = 0; i < r.cbCardCount && i < 11; ++i) {
    options.push_back({r.wGangKind[i], std::vector<BYTE>(r.cbCardData[i], r.cbCardData[i] + 4)});
  }
  return options;
}

tagGangCardResult Cleared() {
  tagGangCardResult r;
  std::memset(&r, 0, sizeof(r));
  return r;
}

TEST_F(MeldsTest, WeaveCardBytesInContractOrder) {
  struct Case {
    WORD wKind;
    BYTE cbCenter;
    std::vector<BYTE> bytes;  // the claimed tile of a sequence stands second
  } cases[] = {
      // clang-format off
      {ACT_LEFT, 0x13, {0x15, 0x13, 0x14}},
      {ACT_CENTER, 0x13, {0x12, 0x13, 0x14}},
      {ACT_RIGHT, 0x27, {0x26, 0x27, 0x25}},
      {ACT_PENG, 0x35, {0x35, 0x35, 0x35}},
      {ACT_GANG, 0x09, {0x09, 0x09, 0x09, 0x09}},
      {ACT_ONES_GANG, 0x00, {0x01, 0x11, 0x21}},
      {ACT_NINES_GANG, 0x19, {0x09, 0x19, 0x29}},
      {ACT_WIND_GANG, 0x05, {0x31, 0x32, 0x33, 0x34}},
      {ACT_DRAGON_GANG, 0x37, {0x35, 0x36, 0x37}},
      // clang-format on
  };
  for (const Case& c : cases) {
    BYTE buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    BYTE n = logic.GetWeaveCard(c.wKind, c.cbCenter, buffer);
    EXPECT_EQ(n, c.bytes.size()) << std::hex << c.wKind;
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + n), c.bytes) << std::hex << c.wKind;
    if (n == 3) {
      EXPECT_EQ(buffer[3], 0xEE) << "a three-tile meld writes three bytes";
    }
  }
}

TEST_F(MeldsTest, WeaveCardOfAnUnknownKindWritesNothing) {
  for (WORD wKind :
       {ACT_NULL, ACT_LISTEN, ACT_CHI_HU, WORD(ACT_PENG | ACT_GANG), ACT_GANG_WITH_SPECIAL, WORD(0x0800)}) {
    BYTE buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(logic.GetWeaveCard(wKind, 0x05, buffer), 0);
    EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
    for (BYTE b : buffer) EXPECT_EQ(b, 0xEE);
  }
}

TEST_F(MeldsTest, OrdinaryKongs) {
  struct Case {
    const char* hand;  // hand and declared melds
    WORD wResult;
    std::vector<Option> options;
  } cases[] = {
      // Concealed kongs first, then the declared triplets in order.
      {"5555m 2p 13s peng:2p", ACT_GANG, {{ACT_GANG, {0x05, 0x05, 0x05, 0x05}}, {ACT_GANG, {0x22, 0, 0, 0}}}},
      {"2p 7777z 1111s peng:9m peng:2p",
       ACT_GANG,
       {{ACT_GANG, {0x11, 0x11, 0x11, 0x11}}, {ACT_GANG, {0x37, 0x37, 0x37, 0x37}}, {ACT_GANG, {0x22, 0, 0, 0}}}},
      {"555m 12s peng:2p", 0, {}},    // three of a kind, the triplet's tile not held
      {"22p 5m peng:2p", 0, {}},      // the triplet's tile held twice: no add-on
      {"2p gang:2p left:1p", 0, {}},  // only a triplet takes a fourth tile
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    tagGangCardResult r = Cleared();
    EXPECT_EQ(logic.AnalyseGangCard(h.cbCardIndex, h.vecWeave, r), c.wResult) << c.hand;
    EXPECT_EQ(Options(r), c.options) << c.hand;
  }
}

TEST_F(MeldsTest, SpecialKongsFromTheHand) {
  struct Case {
    const char* hand;
    WORD wResult;
    std::vector<Option> options;
  } cases[] = {
      {"1m 1s 1p 1234z", ACT_GANG, {{ACT_ONES_GANG, {1, 1, 1, 0}}, {ACT_WIND_GANG, {1, 1, 1, 1}}}},
      {"99m 9s 9p 567z 1m", ACT_GANG, {{ACT_NINES_GANG, {1, 1, 1, 0}}, {ACT_DRAGON_GANG, {1, 1, 1, 0}}}},
      {"1m 1s 123z 56z", 0, {}},  // every family misses one tile
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    tagGangCardResult r = Cleared();
    EXPECT_EQ(logic.AnalyseSpecialGang(h.cbCardIndex, r), c.wResult) << c.hand;
    EXPECT_EQ(Options(r), c.options) << c.hand;
  }
}

TEST_F(MeldsTest, WithSpecialAppendsAfterTheOrdinaryKongs) {
  hand::Hand h = Parse("1m 1s 1p 1234z 4444p 3s peng:3s");
  tagGangCardResult r = Cleared();
  EXPECT_EQ(logic.AnalyseGangCardWithSpecial(h.cbCardIndex, h.vecWeave, r), ACT_GANG);
  EXPECT_EQ(Options(r), (std::vector<Option>{{ACT_GANG, {0x24, 0x24, 0x24, 0x24}},
                                             {ACT_GANG, {0x13, 0, 0, 0}},
                                             {ACT_ONES_GANG, {1, 1, 1, 0}},
                                             {ACT_WIND_GANG, {1, 1, 1, 1}}}));

  hand::Hand none = Parse("1m 1s 123z 5p");
  r = Cleared();
  EXPECT_EQ(logic.AnalyseGangCardWithSpecial(none.cbCardIndex, none.vecWeave, r), 0);
  EXPECT_EQ(r.cbCardCount, 0);
}

TEST_F(MeldsTest, AddOnsToDeclaredSpecialKongs) {
  struct Case {
    const char* hand;
    BYTE cbFilter;
    WORD wResult;
    std::vector<Option> options;
  } cases[] = {
      // One option per held kind (not per copy), in the family's order.
      {"5z 55z 7z dragon:5z", 0, ACT_GANG, {{ACT_DRAGON_GANG, {1, 0, 0, 0}}, {ACT_DRAGON_GANG, {0, 0, 1, 0}}}},
      {"5z 7z dragon:5z", 0x37, ACT_GANG, {{ACT_DRAGON_GANG, {0, 0, 1, 0}}}},
      // The filter lets nothing through, yet a family tile is held.
      {"5z dragon:5z", 0x37, ACT_GANG, {}},
      {"123m dragon:5z wind:1z", 0, 0, {}},
      {"4z 9p 5z 1p wind:1z nines:9m ones:1m",
       0,
       ACT_GANG,
       {{ACT_WIND_GANG, {0, 0, 0, 1}}, {ACT_NINES_GANG, {0, 0, 1, 0}}, {ACT_ONES_GANG, {0, 0, 1, 0}}}},
      // Two declared kongs of one family each get their own options.
      {"2z wind:1z wind:1z", 0, ACT_GANG, {{ACT_WIND_GANG, {0, 1, 0, 0}}, {ACT_WIND_GANG, {0, 1, 0, 0}}}},
      // Ordinary melds take no add-on.
      {"5z 1m peng:5z gang:1m", 0, 0, {}},
  };
  for (const Case& c : cases) {
    hand::Hand h = Parse(c.hand);
    tagGangCardResult r = Cleared();
    EXPECT_EQ(logic.AnalyseSpecialBuGang(h.cbCardIndex, h.vecWeave, r, c.cbFilter), c.wResult) << c.hand;
    EXPECT_EQ(Options(r), c.options) << c.hand;
  }
}

TEST_F(MeldsTest, AnalysesAppendToOneRecord) {
  // The controller's order: kongs with special ones, then the add-ons.
  hand::Hand h = Parse("3333s 1m 1s 1p 5z dragon:5z");
  tagGangCardResult r = Cleared();
  logic.AnalyseGangCardWithSpecial(h.cbCardIndex, h.vecWeave, r);
  logic.AnalyseSpecialBuGang(h.cbCardIndex, h.vecWeave, r, 0);
  EXPECT_EQ(Options(r),
            (std::vector<Option>{
                {ACT_GANG, {0x13, 0x13, 0x13, 0x13}}, {ACT_ONES_GANG, {1, 1, 1, 0}}, {ACT_DRAGON_GANG, {1, 0, 0, 0}}}));
}

TEST_F(MeldsTest, OptionsStopAtEleven) {
  // Three declared wind kongs and all four winds in hand give 12 add-ons, and
  // a winds kong from the hand a 13th: the record keeps the first 11.
  hand::Hand h = Parse("1234z wind:1z wind:1z wind:1z");
  struct Guarded {
    tagGangCardResult r;
    BYTE guard[16];
  } g;
  std::memset(&g, 0, sizeof(g));
  std::memset(g.guard, 0xEE, sizeof(g.guard));
  logic.AnalyseSpecialBuGang(h.cbCardIndex, h.vecWeave, g.r, 0);
  EXPECT_EQ(logic.AnalyseSpecialGang(h.cbCardIndex, g.r), ACT_GANG);
  EXPECT_EQ(g.r.cbCardCount, 11);
  std::vector<Option> options = Options(g.r);
  EXPECT_EQ(options[0], (Option{ACT_WIND_GANG, {1, 0, 0, 0}}));
  EXPECT_EQ(options[10], (Option{ACT_WIND_GANG, {0, 0, 1, 0}}));
  for (BYTE b : g.guard) EXPECT_EQ(b, 0xEE);

  // A full record takes nothing more.
  hand::Hand kong = Parse("5555m");
  EXPECT_EQ(logic.AnalyseGangCard(kong.cbCardIndex, kong.vecWeave, g.r), ACT_GANG);
  EXPECT_EQ(g.r.cbCardCount, 11);
  for (BYTE b : g.guard) EXPECT_EQ(b, 0xEE);
}

}  // namespace

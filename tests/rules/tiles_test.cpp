// Tiles, count arrays, conversions, removals, the full set, shuffles, names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "rules/gamelogic.h"
#include "tests/rules/hand.h"
#include "tests/support/assertcapture.h"

namespace {

using hand::Parse;
using hand::Tiles;

// Feeds CGameLogic literal tile bytes, 34-entry count arrays and short tile lists, and checks the
// exact bytes that come back. Conversions between byte and index underlie the rest: the count
// arrays are addressed by index, while lists and removals speak in bytes. Calls given bad input
// are checked twice, by what they return or leave untouched and by the assert reported from
// gamelogic.cpp, which is asked for right after the call that caused it. Shuffles are random, so
// their results are sorted before they are compared.
class TilesTest : public ::testing::Test, protected AssertCapture {
 protected:
  CGameLogic logic;
};

TEST_F(TilesTest, ValidTileBytes) {
  // The high nibble is the suit and the low nibble the value, so the bad bytes sit at the gaps:
  // low nibble 0 or above 9, above 7 for honours, and 0x41 and 0x81, whose suit is out of range.
  for (BYTE bad : {0x00, 0x0A, 0x0F, 0x10, 0x1A, 0x20, 0x2A, 0x30, 0x38, 0x39, 0x3F, 0x41, 0x81, 0xFF}) {
    EXPECT_FALSE(logic.IsValidCard(bad)) << std::hex << int(bad);
  }
  for (BYTE good : {0x01, 0x09, 0x11, 0x19, 0x21, 0x29, 0x31, 0x37}) {
    EXPECT_TRUE(logic.IsValidCard(good)) << std::hex << int(good);
  }
  // Exactly 34 valid bytes.
  int valid = 0;
  // The counter is an int because a BYTE would wrap at 255 and never end the loop. Three suits of
  // 9 and 7 honours make the 34.
  for (int b = 0; b < 256; ++b) valid += logic.IsValidCard(static_cast<BYTE>(b));
  EXPECT_EQ(valid, 34);
}

TEST_F(TilesTest, IndexAndByteConvertBothWays) {
  // The index is suit * 9 + value - 1: 0x37 gives 3 * 9 + 7 - 1 = 33, and 0x11 gives 9 + 1 - 1 =
  // 9.
  EXPECT_EQ(logic.SwitchToCardIndex(0x37), 33);
  EXPECT_EQ(logic.SwitchToCardIndex(0x11), 9);
  EXPECT_EQ(logic.SwitchToCardData(9), 0x11);
  EXPECT_EQ(logic.SwitchToCardData(26), 0x29);
  EXPECT_EQ(logic.SwitchToCardData(27), 0x31);
  for (BYTE i = 0; i < 34; ++i) {
    BYTE tile = logic.SwitchToCardData(i);
    EXPECT_TRUE(logic.IsValidCard(tile));
    EXPECT_EQ(logic.SwitchToCardIndex(tile), i);
  }
}

TEST_F(TilesTest, BadTileOrIndexReportsAndStillComputes) {
  // The same arithmetic runs on a bad byte: 27 + 8 - 1 = 34, one past a count array, so the result
  // must not be used as a subscript.
  EXPECT_EQ(logic.SwitchToCardIndex(0x38), 34);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  EXPECT_EQ(logic.SwitchToCardData(34), 0x38);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
}

TEST_F(TilesTest, CountArrayToSortedList) {
  BYTE counts[34] = {};
  counts[0] = 2;
  counts[33] = 1;
  BYTE list[14] = {};
  // This overload expands counts into a list and returns how many tiles it wrote. Index 33 is set
  // so that a walk ending one kind early would lose the 0x37.
  EXPECT_EQ(logic.SwitchToCardData(counts, list), 3);
  EXPECT_EQ(std::vector<BYTE>(list, list + 3), (std::vector<BYTE>{0x01, 0x01, 0x37}));

  // Written in any order, read back sorted by tile byte.
  hand::Hand h = Parse("7z 9p 1s 5m 1s 3z 5m");
  BYTE sorted[14] = {};
  EXPECT_EQ(logic.SwitchToCardData(h.cbCardIndex, sorted), 7);
  EXPECT_EQ(std::vector<BYTE>(sorted, sorted + 7), (std::vector<BYTE>{0x05, 0x05, 0x11, 0x11, 0x29, 0x33, 0x37}));
}

TEST_F(TilesTest, CountArrayOfMoreThan14WritesOnly14) {
  BYTE counts[34] = {};
  counts[0] = 4;
  counts[1] = 4;
  counts[2] = 4;
  counts[3] = 4;  // 16 tiles
  BYTE list[16];
  // The list has two bytes more than the 14 allowed, so an overrun changes a 0xEE marker and stays
  // inside the array.
  std::memset(list, 0xEE, sizeof(list));
  EXPECT_EQ(logic.SwitchToCardData(counts, list), 14);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  // Tiles are written in index order: four each of 0x01, 0x02 and 0x03 fill 12 places, and two of
  // the four 0x04 take the last two.
  EXPECT_EQ(list[13], 0x04);
  EXPECT_EQ(list[14], 0xEE);
  EXPECT_EQ(list[15], 0xEE);
}

TEST_F(TilesTest, ListToCountArray) {
  std::vector<BYTE> tiles = Tiles("1123m");
  BYTE counts[34];
  // With old values left in place, the two 0x01 would give 11 rather than 2.
  std::memset(counts, 9, sizeof(counts));  // cleared by the call
  EXPECT_EQ(logic.SwitchToCardIndex(tiles.data(), static_cast<BYTE>(tiles.size()), counts), 4);
  BYTE expected[34] = {2, 1, 1};
  EXPECT_EQ(0, std::memcmp(counts, expected, 34));

  // A byte that is no tile is reported and not counted; the rest still are.
  const BYTE mixed[3] = {0x01, 0x0A, 0x37};
  // The return value is the length passed in, 3, even though only two tiles were counted; the sum
  // of the counts is what tells them apart.
  EXPECT_EQ(logic.SwitchToCardIndex(mixed, 3, counts), 3);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  EXPECT_EQ(logic.GetCardCount(counts), 2);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[9], 0);  // 0x0A is not taken for 0x11
  EXPECT_EQ(counts[33], 1);
}

TEST_F(TilesTest, GetCardCountSumsAllKinds) {
  // 3 + 3 + 3 + 7 = 16: the sum is not held to the 14 tiles of a list.
  EXPECT_EQ(logic.GetCardCount(Parse("123m 456s 789p 1234567z").cbCardIndex), 16);
  BYTE none[34] = {};
  EXPECT_EQ(logic.GetCardCount(none), 0);
}

// Removals: all or nothing.

TEST_F(TilesTest, RemoveOneTileFromCounts) {
  hand::Hand h = Parse("11m 5p");
  EXPECT_TRUE(logic.RemoveCard(h.cbCardIndex, 0x01));
  EXPECT_EQ(h.cbCardIndex[0], 1);
  // The snapshot follows the successful removal, so both refusals below are measured against 1m
  // 5p.
  BYTE before[34];
  std::memcpy(before, h.cbCardIndex, 34);

  EXPECT_FALSE(logic.RemoveCard(h.cbCardIndex, 0x02));  // not held
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  EXPECT_FALSE(logic.RemoveCard(h.cbCardIndex, 0x38));  // no tile
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  EXPECT_EQ(0, std::memcmp(before, h.cbCardIndex, 34));
}

TEST_F(TilesTest, RemoveListFromCountsIsAllOrNothing) {
  struct Case {
    const char* hand;
    std::vector<BYTE> remove;
    bool ok;
    const char* after;  // the hand afterwards
  } cases[] = {
      {"1m", {0x01, 0x05}, false, "1m"},  // 0x05 missing: the 0x01 is put back
      {"1m 5m", {0x01, 0x05}, true, ""},
      {"1m 5m", {0x01, 0x01}, false, "1m 5m"},      // one 0x01 held, two asked
      {"123m", {0x01, 0x02, 0x38}, false, "123m"},  // a byte that is no tile
      {"123m", {0x0A}, false, "123m"},
      {"1123m", {0x01, 0x03, 0x01}, true, "2m"},
      {"1123m", {}, true, "1123m"},
  };
  for (const Case& c : cases) {
    // Parsed afresh for each case because RemoveCard edits the counts in place.
    hand::Hand h = Parse(c.hand);
    // Removing an empty list succeeds and changes nothing.
    bool ok = logic.RemoveCard(h.cbCardIndex, c.remove.data(), static_cast<BYTE>(c.remove.size()));
    EXPECT_EQ(ok, c.ok) << c.hand;
    if (!c.ok) {
      EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp")) << c.hand;
    }
    EXPECT_EQ(0, std::memcmp(h.cbCardIndex, Parse(c.after).cbCardIndex, 34)) << c.hand;
  }
}

TEST_F(TilesTest, RemoveFromListKeepsOrderAndOldTail) {
  BYTE list[3] = {0x01, 0x01, 0x02};
  const BYTE one[1] = {0x01};
  // The call returns only success or failure, so the caller has to lower its own count, here from
  // 3 to 2.
  EXPECT_TRUE(logic.RemoveCard(list, 3, one, 1));
  EXPECT_EQ(list[0], 0x01);
  EXPECT_EQ(list[1], 0x02);
  EXPECT_EQ(list[2], 0x02);  // past the new count: the old value stays

  // The first copy goes; later ones keep their order.
  BYTE list2[6] = {0x05, 0x11, 0x05, 0x37, 0x11, 0x05};
  // Taking 0x11 leaves 05 05 37 11 05, and taking 0x05 then leaves 05 37 11 05.
  const BYTE two[2] = {0x11, 0x05};
  EXPECT_TRUE(logic.RemoveCard(list2, 6, two, 2));
  EXPECT_EQ(std::vector<BYTE>(list2, list2 + 4), (std::vector<BYTE>{0x05, 0x37, 0x11, 0x05}));
}

TEST_F(TilesTest, RemoveFromListIsAllOrNothing) {
  struct Case {
    std::vector<BYTE> list;
    std::vector<BYTE> remove;
  } cases[] = {
      {{0x01, 0x02, 0x03}, {0x04}},        // not in the list
      {{0x01, 0x02, 0x03}, {0x01, 0x01}},  // only one copy
      {{0x01, 0x02, 0x03}, {0x02, 0x09}},  // the first would go, the second cannot
      {{0x01, 0x02}, {0x01, 0x02, 0x03}},  // more to remove than held
      {{0x01, 0x00, 0x02}, {0x00}},        // 0 is no tile and never matches
  };
  for (const Case& c : cases) {
    // The call gets a writable pointer, so it works on a copy and the case keeps the original for
    // the comparison.
    std::vector<BYTE> list = c.list;
    EXPECT_FALSE(logic.RemoveCard(list.data(), static_cast<BYTE>(list.size()), c.remove.data(),
                                  static_cast<BYTE>(c.remove.size())));
    EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
    EXPECT_EQ(list, c.list);
  }
}

TEST_F(TilesTest, RemoveFromListOfMoreThan14IsRefused) {
  // Every tile matches the one to remove, so only the length of 15 can be the reason for the
  // refusal.
  std::vector<BYTE> list(15, 0x01);
  const BYTE one[1] = {0x01};
  EXPECT_FALSE(logic.RemoveCard(list.data(), 15, one, 1));
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  EXPECT_EQ(list, std::vector<BYTE>(15, 0x01));
}

// The full set and the shuffles.

std::vector<BYTE> Sorted(const BYTE* data, size_t n) {
  // Sorting a copy turns the comparison into one of contents: the same tiles, each as many times,
  // in whatever order.
  std::vector<BYTE> v(data, data + n);
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(TilesTest, FullShuffleIsAPermutationOfTheFullSet) {
  BYTE cards[136] = {};
  logic.RandCardData(cards, 136);
  std::vector<BYTE> expected;
  // Four copies of 34 kinds make 136. Ascending indexes give ascending bytes, so the expected list
  // needs no sorting.
  for (BYTE i = 0; i < 34; ++i) expected.insert(expected.end(), 4, logic.SwitchToCardData(i));
  EXPECT_EQ(Sorted(cards, 136), expected);
}

TEST_F(TilesTest, PartialDrawTakesTheHeadOfTheFullSet) {
  // The set starts with the run 0x01..0x09 four times over.
  BYTE cards[12] = {};
  // Twelve tiles are the first run of nine and then 0x01 to 0x03 of the second. A partial draw
  // therefore has fixed contents, and only the order is left to chance.
  logic.RandCardData(cards, 12);
  EXPECT_EQ(Sorted(cards, 12),
            (std::vector<BYTE>{0x01, 0x01, 0x02, 0x02, 0x03, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}));
}

TEST_F(TilesTest, ListShuffleIsAPermutation) {
  // The lists hold 1, 5 and 14 tiles: the shortest and longest lengths accepted, and one with a
  // duplicate between them.
  for (std::vector<BYTE> list : {Tiles("1m"), Tiles("11235m"), Parse("19m 19s 19p 1234567z 5m").tiles}) {
    std::vector<BYTE> shuffled = list;
    logic.RandCardList(shuffled.data(), static_cast<BYTE>(shuffled.size()));
    EXPECT_EQ(Sorted(shuffled.data(), shuffled.size()), Sorted(list.data(), list.size()));
  }
}

TEST_F(TilesTest, ShuffleCountsOutOfRangeWriteNothing) {
  BYTE cards[16];
  std::memset(cards, 0xEE, sizeof(cards));
  // The accepted counts are 1 to 136 for the full set and 1 to 14 for a list; each call here lies
  // just outside one end.
  logic.RandCardData(cards, 0);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  logic.RandCardList(cards, 0);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  logic.RandCardList(cards, 15);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  // The buffer has 16 bytes, so the count must be refused before the first write.
  logic.RandCardData(cards, 137);
  EXPECT_TRUE(TookAssertsFrom("gamelogic.cpp"));
  for (BYTE b : cards) EXPECT_EQ(b, 0xEE);
}

// Names are GBK text.

TEST_F(TilesTest, CardNames) {
  const char* names[34] = {"一万", "二万", "三万", "四万", "五万", "六万", "七万", "八万", "九万",
                           "一索", "二索", "三索", "四索", "五索", "六索", "七索", "八索", "九索",
                           "一同", "二同", "三同", "四同", "五同", "六同", "七同", "八同", "九同",
                           "东风", "南风", "西风", "北风", "红中", "发财", "白板"};
  // The names stand in index order. EXPECT_STREQ compares bytes, so these literals must be
  // compiled to GBK, whereas the escaped bytes below do not depend on that setting.
  for (BYTE i = 0; i < 34; ++i) {
    EXPECT_STREQ(static_cast<LPCTSTR>(logic.GetCardName(logic.SwitchToCardData(i))), names[i]) << int(i);
  }
  // The bytes of "红中" in GBK.
  EXPECT_STREQ(static_cast<LPCTSTR>(logic.GetCardName(0x35)), "\xBA\xEC\xD6\xD0");
  EXPECT_STREQ(static_cast<LPCTSTR>(logic.GetCardName(0x0A)), "");
  EXPECT_STREQ(static_cast<LPCTSTR>(logic.GetCardName(0x00)), "");
  EXPECT_STREQ(static_cast<LPCTSTR>(logic.GetCardName(0x38)), "");
}

}  // namespace

// The meld widget's data side, which the rules engine reads.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/assertcapture.h"
#include "widgets/weavecard.h"

namespace {

// Fills a CWeaveCard with tiles and reads them back, by position or as the first four through the
// helper below. Whether the meld is face up decides what a read shows, so tests of the stored
// bytes turn it face up first. Refused calls must also report an assert from weavecard.cpp.
class WeaveCardDataTest : public ::testing::Test, protected AssertCapture {};

std::vector<BYTE> Tiles(const CWeaveCard& weave) {
  // Left unset, so the comparison relies on the call writing all four bytes.
  BYTE tiles[4];
  weave.GetWeaveCardData(tiles);
  return std::vector<BYTE>(tiles, tiles + 4);
}

TEST_F(WeaveCardDataTest, NewMeldIsEmptyAndFaceDown) {
  CWeaveCard weave;
  EXPECT_EQ(weave.GetWeaveIndex(), 0);
  EXPECT_EQ(Tiles(weave), (std::vector<BYTE>{0, 0, 0, 0}));
  EXPECT_EQ(weave.m_WeaveItem.wWeaveKind, 0);
  EXPECT_EQ(weave.m_WeaveItem.cbCenterCard, 0);
  EXPECT_EQ(weave.m_WeaveItem.cbPublicCard, 0);
}

TEST_F(WeaveCardDataTest, FaceDownShowsOnlyTheFourthTile) {
  CWeaveCard weave;
  const BYTE tiles[4] = {0x05, 0x05, 0x05, 0x05};
  const BYTE counts[4] = {1, 1, 1, 1};
  EXPECT_TRUE(weave.SetCardData(tiles, 4, counts));
  // Hidden tiles read as 0 but stay stored: turning the meld face up shows them without setting
  // them again.
  EXPECT_EQ(weave.GetCardData(0), 0);
  EXPECT_EQ(weave.GetCardData(3), 0x05);
  weave.SetFaceUp(true);
  EXPECT_EQ(weave.GetCardData(0), 0x05);
  EXPECT_EQ(Tiles(weave), (std::vector<BYTE>{0x05, 0x05, 0x05, 0x05}));
}

TEST_F(WeaveCardDataTest, SevenTilesAreRefused) {
  CWeaveCard weave;
  const BYTE tiles[7] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  const BYTE counts[4] = {};
  EXPECT_TRUE(weave.SetCardData(tiles, 3, counts));
  const BYTE more[7] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
  // Six tiles are the limit. The refused call must leave the first three in place, which the
  // different values make visible.
  EXPECT_FALSE(weave.SetCardData(more, 7, counts));
  EXPECT_TRUE(TookAssertsFrom("weavecard.cpp"));
  weave.SetFaceUp(true);
  EXPECT_EQ(Tiles(weave), (std::vector<BYTE>{0x01, 0x02, 0x03, 0}));
  EXPECT_TRUE(weave.SetCardData(more, 6, counts));
  EXPECT_EQ(weave.GetCardData(5), 0x16);
}

TEST_F(WeaveCardDataTest, IndexPastTheTilesReadsNothing) {
  CWeaveCard weave;
  weave.SetFaceUp(true);
  // An empty position reads 0 as well, so the assert is what shows that index 6 was refused.
  EXPECT_EQ(weave.GetCardData(6), 0);
  EXPECT_TRUE(TookAssertsFrom("weavecard.cpp"));
}

TEST_F(WeaveCardDataTest, SlotAndCopies) {
  CWeaveCard weave;
  weave.SetWeaveIndex(3);
  EXPECT_EQ(weave.GetWeaveIndex(), 3);
  weave.m_WeaveItem.wWeaveKind = 0x0200;
  // Both elements are copy-constructed from the meld, so copying must carry the slot and the
  // public item.
  std::vector<CWeaveCard> melds(2, weave);
  EXPECT_EQ(melds[1].GetWeaveIndex(), 3);
  EXPECT_EQ(melds[1].m_WeaveItem.wWeaveKind, 0x0200);
}

}  // namespace

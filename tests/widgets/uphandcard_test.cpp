// The opponent's standing backs: seat, drawn tile and the order of slots.
#include "widgets/uphandcard.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"

namespace {

// (cell, x) of every body drawn.
std::vector<std::pair<int, float>> Drawn(CUpHandCard& hand) {
  RecordingGraphics g;
  hand.Draw(&g);
  std::vector<std::pair<int, float>> out;
  for (const TileDraw& d : TileDraws(g)) {
    // Checked here for every body, so callers compare only cell and x. The 145 is the anchor y
    // from SetUp; a test that moves the anchor vertically can't use this helper unchanged.
    EXPECT_EQ(d.image, TestImageRes().m_pImageUpHandCard);
    EXPECT_EQ(d.srcW, kUpHandCell.width);
    EXPECT_EQ(d.srcH, kUpHandCell.height);
    EXPECT_FLOAT_EQ(d.y, 145);
    out.push_back({d.srcX / kUpHandCell.width, d.x});
  }
  return out;
}

class UpHandCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestImageRes();
    hand.SetAnchorPos(415, 145);
    hand.SetDirection(3);
  }
  CUpHandCard hand;
};

TEST_F(UpHandCardTest, OnlyTheTopSeatIsDrawn) {
  // The hand is full and has a drawn tile, so only the direction can leave the recording empty.
  for (int direction : {0, 1, 2, 4}) {
    hand.SetDirection(direction);
    hand.SetHandCardCount(13, true);
    EXPECT_TRUE(Drawn(hand).empty()) << direction;
  }
}

TEST_F(UpHandCardTest, SlotsInDrawingOrder) {
  using Draws = std::vector<std::pair<int, float>>;
  // Slot n stands at 415 + 32 * (n - 1), so slot 4 is at 511. The drawn tile uses cell 0, 50
  // pixels left of the anchor, and appears even with no standing tiles. Slots 1 to 6 are drawn
  // upwards, then the rest from the highest down to 7; the comparison is sensitive to that order.
  const struct {
    WORD count;
    bool current;
    Draws expected;
  } cases[] = {
      {0, true, {{0, 365}}},
      {0, false, {}},
      {4, false, {{1, 415}, {2, 447}, {3, 479}, {4, 511}}},
      {7, false, {{1, 415}, {2, 447}, {3, 479}, {4, 511}, {5, 543}, {6, 575}, {7, 607}}},
      {13,
       true,
       {{0, 365},
        {1, 415},
        {2, 447},
        {3, 479},
        {4, 511},
        {5, 543},
        {6, 575},
        {13, 415 + 384},
        {12, 767},
        {11, 735},
        {10, 703},
        {9, 671},
        {8, 639},
        {7, 607}}},
  };
  for (const auto& c : cases) {
    hand.SetHandCardCount(c.count, c.current);
    EXPECT_EQ(Drawn(hand), c.expected) << "count " << c.count;
  }
}

// The strip holds 13 standing cells: a count beyond them (more melds than a
// hand holds) draws those 13 and cuts nothing outside the strip.
TEST_F(UpHandCardTest, CountAboveThirteenDrawsThirteen) {
  hand.SetHandCardCount(13, false);
  const std::vector<std::pair<int, float>> thirteen = Drawn(hand);
  ASSERT_EQ(thirteen.size(), 13u);
  // 14 is the first count past the strip; 65534 is what -2 becomes in a 16-bit WORD, as when a
  // subtraction falls below zero.
  for (WORD count : {WORD{14}, WORD{65534}}) {
    hand.SetHandCardCount(count, false);
    EXPECT_EQ(Drawn(hand), thirteen) << count;
  }
}

// Slots run from 0 to 13; an index outside them, here -1 and 14, yields (0, 0).
TEST_F(UpHandCardTest, SidePointsOfTheSlantedRows) {
  EXPECT_EQ(hand.GetSidePointA(0), CPoint(164, 195));
  EXPECT_EQ(hand.GetSidePointA(13), CPoint(10, 0));
  EXPECT_EQ(hand.GetSidePointB(12), CPoint(164, -2));
  EXPECT_EQ(hand.GetSidePointB(13), CPoint(175, -15));
  EXPECT_EQ(hand.GetSidePointB(14), CPoint(0, 0));
  EXPECT_EQ(hand.GetSidePointA(-1), CPoint(0, 0));
}

}  // namespace

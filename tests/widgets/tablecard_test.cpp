// The open row: the top seat's perspective row with the winning tile set
// apart, and the bottom seat's centred row of lying tiles.
#include "widgets/tablecard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/assertcapture.h"
#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"

namespace {

const BYTE kTiles[14] = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31, 0x31, 0x35, 0x37};

void ExpectQuad(const float quad[8], std::vector<float> expected, const char* what) {
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(quad[i], expected[i]) << what << " corner value " << i;
}

class TableCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestImageRes();
    row.SetAnchorPos(400, 150);
    row.SetDirection(3);
  }
  CTableCard row;
};

TEST_F(TableCardTest, FaceQuadsOfTheTopRow) {
  float quad[8];
  row.GetFaceQuad(0, 400, 150, quad);
  ExpectQuad(quad, {416, 153, 445, 153, 440, 173, 410, 173}, "slot0");
  row.GetFaceQuad(13, 0, 0, quad);
  ExpectQuad(quad, {420, 3, 452, 3, 457, 23, 424, 23}, "slot13");
  // Slot 5's right edge stands upright.
  row.GetFaceQuad(5, 0, 0, quad);
  EXPECT_FLOAT_EQ(quad[2], quad[4]);

  // With a winning tile slot 0 moves 15 left; other slots stay.
  row.SetCardData(kTiles, 1, true);
  row.GetFaceQuad(0, 0, 0, quad);
  EXPECT_FLOAT_EQ(quad[0], 1);
  EXPECT_FLOAT_EQ(quad[6], -5);
  row.GetFaceQuad(1, 0, 0, quad);
  EXPECT_FLOAT_EQ(quad[0], 47);

  float untouched[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  row.GetFaceQuad(14, 0, 0, untouched);
  for (float v : untouched) EXPECT_FLOAT_EQ(v, 9);
}

TEST_F(TableCardTest, SideRowsRunFromTheirFirstToTheirLastSlot) {
  float quad[8];
  row.GetSideFaceQuadA(0, 10, 20, quad);
  ExpectQuad(quad, {27, 36, 64, 36, 58, 44, 19, 44}, "a0");
  row.GetSideFaceQuadA(13, 0, 0, quad);
  ExpectQuad(quad, {179, 208, 229, 208, 227, 224, 177, 224}, "a13");
  row.GetSideFaceQuadB(0, 0, 0, quad);
  ExpectQuad(quad, {193, -3, 232, -3, 236, 6, 198, 6}, "b0");
  row.GetSideFaceQuadB(13, 0, 0, quad);
  ExpectQuad(quad, {11, 198, 71, 198, 71, 216, 13, 216}, "b13");
  // Row A descends to the right, row B to the left.
  float next[8];
  row.GetSideFaceQuadA(6, 0, 0, quad);
  row.GetSideFaceQuadA(7, 0, 0, next);
  EXPECT_GT(next[0], quad[0]);
  EXPECT_GT(next[1], quad[1]);
  row.GetSideFaceQuadB(6, 0, 0, quad);
  row.GetSideFaceQuadB(7, 0, 0, next);
  EXPECT_LT(next[0], quad[0]);
  EXPECT_GT(next[1], quad[1]);
}

// 14 tiles with the winning tile: its body at the row start less 15, its
// face the 14th tile on slot 0; the other 13 in slots 1 to 13.
TEST_F(TableCardTest, WinningTileStandsApartAtTheStart) {
  CGameImageRes& res = TestImageRes();
  row.SetCardData(kTiles, 14, true);
  RecordingGraphics g;
  row.Draw(&g);
  const std::vector<TileDraw> bodies = TileDrawsOf(g, res.m_pImageUpSpecialCard);
  const std::vector<TileDraw> faces = TileDrawsOf(g, TileDraws(g)[1].image);
  // Bodies: cell 0 apart, slots 1 to 5, then 13 down to 5.
  std::vector<int> cells;
  for (const TileDraw& b : bodies) cells.push_back(b.srcX / kUpSpecialCell.width);
  EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 13, 12, 11, 10, 9, 8, 7, 6, 5}));
  EXPECT_FLOAT_EQ(bodies[0].x, 385);
  EXPECT_FLOAT_EQ(bodies[1].x, 432);
  EXPECT_FLOAT_EQ(bodies[6].x, 400 + 32 * 13);
  for (const TileDraw& b : bodies) EXPECT_FLOAT_EQ(b.y, 150);

  ASSERT_EQ(faces.size(), 14u);
  EXPECT_EQ(faces[0].kind, DrawCall::kImageQuad);
  EXPECT_EQ(FaceCard(faces[0]), 0x37);
  EXPECT_FLOAT_EQ(faces[0].quad[0], 400 + 16 - 15);
  for (int s = 1; s < 14; ++s) {
    EXPECT_EQ(FaceCard(faces[s]), kTiles[s - 1]) << "slot " << s;
    float quad[8];
    row.GetFaceQuad(s, 400, 150, quad);
    EXPECT_FLOAT_EQ(faces[s].quad[0], quad[0]) << "slot " << s;
  }
}

TEST_F(TableCardTest, FiveTilesDrawOnlyTheFirstPass) {
  row.SetCardData(kTiles, 5, false);
  RecordingGraphics g;
  row.Draw(&g);
  const std::vector<TileDraw> draws = TileDraws(g);
  ASSERT_EQ(draws.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(draws[i].srcX, kUpSpecialCell.width * i);
    EXPECT_FLOAT_EQ(draws[i].x, 400 + 32 * i);
    EXPECT_EQ(FaceCard(draws[5 + i]), kTiles[i]);
  }
}

TEST_F(TableCardTest, NothingWithoutTilesOrForOtherDirections) {
  row.SetCardData(kTiles, 0, true);
  RecordingGraphics g;
  row.Draw(&g);
  EXPECT_TRUE(g.calls.empty());
  row.SetCardData(kTiles, 5, false);
  for (int direction : {0, 2, 4}) {
    row.SetDirection(direction);
    row.Draw(&g);
    EXPECT_TRUE(g.calls.empty()) << direction;
  }
}

// The bottom row is centred on its anchor, without faces; the winning flag
// changes nothing.
TEST_F(TableCardTest, BottomRowCentredWithoutFaces) {
  row.SetDirection(1);
  row.SetAnchorPos(600, 590);
  for (bool hu : {false, true}) {
    row.SetCardData(kTiles, 5, hu);
    RecordingGraphics g;
    row.Draw(&g);
    const std::vector<TileDraw> draws = TileDraws(g);
    ASSERT_EQ(draws.size(), 5u);
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(draws[s].image, TestImageRes().m_pImageAnGangQian);
      EXPECT_EQ(draws[s].srcX, kAnGangQianCell.width * s);
      EXPECT_FLOAT_EQ(draws[s].x, 600 - 150 + 60 * s);
      EXPECT_FLOAT_EQ(draws[s].y, 590 - kAnGangQianCell.height / 2);
    }
  }
  row.SetCardData(kTiles, 11, false);
  RecordingGraphics g;
  row.Draw(&g);
  std::vector<int> cells;
  for (const TileDraw& d : TileDraws(g)) cells.push_back(d.srcX / kAnGangQianCell.width);
  EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 8}));
}

TEST_F(TableCardTest, FifteenTilesAreRefused) {
  AssertCapture asserts;
  row.SetCardData(kTiles, 3, false);
  BYTE fifteen[15] = {};
  EXPECT_FALSE(row.SetCardData(fifteen, 15, true));
  EXPECT_EQ(asserts.CountAssertsFrom("tablecard"), 1);
  RecordingGraphics g;
  row.Draw(&g);
  EXPECT_EQ(TileDraws(g).size(), 6u);  // the three tiles as before, no winning tile
}

}  // namespace

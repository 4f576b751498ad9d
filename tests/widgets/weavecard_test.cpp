// The meld widget's drawing: cells, positions and order per seat and slot,
// face quads, concealed kongs, the tile on top and the copy counts.
#include "widgets/weavecard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameframe/varnhgefont.h"
#include "tests/support/assertcapture.h"
#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"

namespace {

const BYTE kKong[4] = {0x05, 0x06, 0x07, 0x08};
const BYTE kOnes[4] = {1, 1, 1, 1};

CWeaveCard Meld(int direction, int slot, WORD count, bool faceUp) {
  CWeaveCard meld;
  meld.SetDirection(direction);
  meld.SetWeaveIndex(static_cast<BYTE>(slot));
  meld.SetAnchorPos(100, 500);
  meld.SetFaceUp(faceUp);
  const BYTE six[6] = {0x05, 0x06, 0x07, 0x08, 0x09, 0x09};
  meld.SetCardData(six, count, kOnes);
  return meld;
}

// A body of the recording: the strip, its cell and its point.
struct Body {
  const gcn::Image* image;
  int cell;
  float x, y;
};

class WeaveCardTest : public ::testing::Test {
 protected:
  void SetUp() override { TestImageRes(); }

  // The bodies of a recording in order, cut with the given cell width.
  static std::vector<Body> Bodies(const RecordingGraphics& g, int cellWidth) {
    std::vector<Body> out;
    for (const TileDraw& d : TileDraws(g)) {
      if (d.kind == DrawCall::kImagePart) out.push_back({d.image, d.srcX / cellWidth, d.x, d.y});
    }
    return out;
  }
};

TEST_F(WeaveCardTest, NearMeldCellsPositionsAndOrderPerSlot) {
  const CGameImageRes& res = TestImageRes();
  const struct {
    int slot;
    std::vector<int> cells;  // in drawing order
    std::vector<float> xs;
  } cases[] = {
      {0, {0, 1, 2}, {110, 170, 230}},
      {1, {3, 4, 5}, {110, 170, 230}},
      {2, {8, 7, 6}, {220, 160, 100}},
      {3, {11, 10, 9}, {220, 160, 100}},
  };
  for (const auto& c : cases) {
    CWeaveCard meld = Meld(1, c.slot, 3, true);
    RecordingGraphics g;
    meld.Draw(&g);
    const std::vector<Body> bodies = Bodies(g, kMySpecialCell.width);
    ASSERT_EQ(bodies.size(), 3u) << c.slot;
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(bodies[k].image, res.m_pImageMySpecialCard);
      EXPECT_EQ(bodies[k].cell, c.cells[k]) << "slot " << c.slot << " draw " << k;
      EXPECT_FLOAT_EQ(bodies[k].x, c.xs[k]) << "slot " << c.slot << " draw " << k;
      EXPECT_FLOAT_EQ(bodies[k].y, 500);
    }
  }
}

TEST_F(WeaveCardTest, FarMeldCellsPositionsAndOrderPerSlot) {
  const CGameImageRes& res = TestImageRes();
  const struct {
    int slot;
    std::vector<int> cells;
    std::vector<float> xs;
  } cases[] = {
      {0, {13, 12, 11}, {166, 133, 100}},
      {1, {10, 9, 8}, {166, 133, 100}},
      {2, {5, 6, 7}, {100, 133, 166}},
      {3, {2, 3, 4}, {100, 133, 166}},
  };
  for (const auto& c : cases) {
    CWeaveCard meld = Meld(3, c.slot, 3, true);
    RecordingGraphics g;
    meld.Draw(&g);
    const std::vector<Body> bodies = Bodies(g, kUpSpecialCell.width);
    ASSERT_EQ(bodies.size(), 3u) << c.slot;
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(bodies[k].image, res.m_pImageUpSpecialCard);
      EXPECT_EQ(bodies[k].cell, c.cells[k]) << "slot " << c.slot << " draw " << k;
      EXPECT_FLOAT_EQ(bodies[k].x, c.xs[k]) << "slot " << c.slot << " draw " << k;
    }
  }
}

// Far melds read from right to left: in slot 0, tile c at the left.
TEST_F(WeaveCardTest, FarMeldFacesReadRightToLeft) {
  CWeaveCard meld = Meld(3, 0, 3, true);
  RecordingGraphics g;
  meld.Draw(&g);
  const std::vector<TileDraw> faces = Faces(g);
  ASSERT_EQ(faces.size(), 3u);
  // Drawn at positions 2, 1, 0: tiles a, b, c.
  EXPECT_EQ(FaceCard(faces[0]), 0x05);
  EXPECT_FLOAT_EQ(faces[0].quad[0], 100 + 71);
  EXPECT_EQ(FaceCard(faces[2]), 0x07);
  const float left[8] = {108, 504, 137, 504, 141, 523, 110, 523};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(faces[2].quad[i], left[i]) << i;
  // The large sheet's cell.
  EXPECT_EQ(faces[0].srcW, kFaceCell.width);
}

TEST_F(WeaveCardTest, HalfPixelQuadsOfTheFarThirdSlot) {
  CWeaveCard meld = Meld(3, 2, 3, true);
  RecordingGraphics g;
  meld.Draw(&g);
  const std::vector<TileDraw> faces = Faces(g);
  ASSERT_EQ(faces.size(), 3u);
  // Position 2 is drawn last in slot 2.
  const float right[8] = {176.5f, 504, 206.5f, 504, 207, 523, 177, 523};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(faces[2].quad[i], right[i]) << i;
  EXPECT_EQ(FaceCard(faces[2]), 0x05);
}

TEST_F(WeaveCardTest, NearKongPutsTheFourthTileOnTop) {
  const CGameImageRes& res = TestImageRes();
  const struct {
    int slot;
    float x;
    float quad[8];
  } cases[] = {
      {0, 167, {204, 472, 260, 472, 250, 513, 193, 513}},
      {1, 168, {196, 472, 253, 472, 249, 513, 190, 513}},
      {2, 161, {184, 472, 241, 472, 243, 513, 184, 513}},
      {3, 162, {180, 472, 235, 472, 243, 513, 186, 513}},
  };
  for (const auto& c : cases) {
    CWeaveCard meld = Meld(1, c.slot, 4, true);
    RecordingGraphics g;
    meld.Draw(&g);
    const std::vector<Body> bodies = Bodies(g, kMySpecialCell.width);
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[3].image, res.m_pImageMySpecialCard);
    EXPECT_EQ(bodies[3].cell, c.slot * 3 + 1);
    EXPECT_FLOAT_EQ(bodies[3].x, c.x) << c.slot;
    EXPECT_FLOAT_EQ(bodies[3].y, 465);
    const std::vector<TileDraw> faces = Faces(g);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(FaceCard(faces[3]), 0x08);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(faces[3].quad[i], c.quad[i]) << c.slot << " " << i;
  }
}

// A concealed kong: the local player's shows three backs and the kong tile
// face up on top, the opponent's four backs and no face.
TEST_F(WeaveCardTest, ConcealedKongsPerSeat) {
  const CGameImageRes& res = TestImageRes();
  {
    CWeaveCard meld = Meld(1, 0, 4, false);
    RecordingGraphics g;
    meld.Draw(&g);
    const std::vector<Body> bodies = Bodies(g, kMySpecialCell.width);  // both strips cut with the face-up cell
    ASSERT_EQ(bodies.size(), 4u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bodies[k].image, res.m_pImageAnGangQian);
    EXPECT_EQ(bodies[2].cell, 2);
    EXPECT_EQ(bodies[3].image, res.m_pImageMySpecialCard);
    const std::vector<TileDraw> faces = Faces(g);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(FaceCard(faces[0]), 0x08);
  }
  {
    CWeaveCard meld = Meld(3, 1, 4, false);
    RecordingGraphics g;
    meld.Draw(&g);
    const std::vector<Body> bodies = Bodies(g, kUpSpecialCell.width);
    ASSERT_EQ(bodies.size(), 4u);
    for (const Body& b : bodies) EXPECT_EQ(b.image, res.m_pImageAnGangHou);
    EXPECT_EQ(bodies[3].cell, (3 - 1) * 3 + 3);
    EXPECT_FLOAT_EQ(bodies[3].x, 133);
    EXPECT_FLOAT_EQ(bodies[3].y, 480);
    EXPECT_TRUE(Faces(g).empty());
  }
}

TEST_F(WeaveCardTest, TileCountsDrawnOnlyTheFirstThreeOrFour) {
  const struct {
    WORD count;
    size_t bodies;
  } cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 4}, {5, 3}, {6, 3}};
  for (const auto& c : cases) {
    CWeaveCard meld = Meld(1, 0, c.count, true);
    RecordingGraphics g;
    meld.Draw(&g);
    EXPECT_EQ(Bodies(g, kMySpecialCell.width).size(), c.bodies) << c.count;
  }
}

TEST_F(WeaveCardTest, NothingForOtherDirectionsOrSlots) {
  for (const auto& dirSlot : {std::pair<int, int>{0, 0}, {2, 0}, {4, 1}, {1, 4}, {3, 7}}) {
    CWeaveCard meld = Meld(dirSlot.first, dirSlot.second, 4, true);
    RecordingGraphics g;
    meld.Draw(&g);
    EXPECT_TRUE(g.calls.empty()) << dirSlot.first << " " << dirSlot.second;
  }
}

// Counts above 1 of the record are written beside their tile, face up or
// not; counts of 0 and 1 write nothing. The tile on top has its count right
// of it, off the middle tile's face.
TEST_F(WeaveCardTest, CopyCountsBesideTheirTiles) {
  const struct {
    int direction, slot;
    bool faceUp;
    BYTE counts[4];
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> points;
  } cases[] = {
      {1, 0, true, {1, 2, 0, 1}, {"2"}, {{100 + 70 + 50, 562}}},
      {1, 2, false, {3, 0, 1, 2}, {"3", "2"}, {{100 + 0 + 50, 562}, {247, 487}}},
      {1, 1, true, {0, 0, 0, 5}, {"5"}, {{257, 487}}},
      {3, 0, true, {2, 1, 1, 0}, {"2"}, {{100 + 66 + 22, 525}}},
      {3, 3, false, {1, 1, 4, 3}, {"4", "3"}, {{100 + 22, 525}, {180, 487}}},
  };
  for (const auto& c : cases) {
    CWeaveCard meld = Meld(c.direction, c.slot, 4, c.faceUp);
    for (int i = 0; i < 4; ++i) meld.m_WeaveItem.cbCardNum[i] = c.counts[i];
    RecordingGraphics g;
    meld.Draw(&g);
    const std::vector<DrawCall> texts = g.Of(DrawCall::kFontString);
    ASSERT_EQ(texts.size(), c.texts.size()) << c.direction << " slot " << c.slot;
    for (size_t k = 0; k < texts.size(); ++k) {
      EXPECT_EQ(texts[k].text, c.texts[k]);
      EXPECT_EQ(texts[k].x1, c.points[k].first) << c.direction << " slot " << c.slot << " text " << k;
      EXPECT_EQ(texts[k].y1, c.points[k].second);
      EXPECT_EQ(texts[k].font, TestImageRes().m_pFont);
    }
  }
}

// The tile on top has its count over the table, on both seats: there it
// stands on a plate of the tiles' face colour that holds the whole text, laid
// before the text; the counts of the other tiles, over the rail or the tiles,
// have none.
TEST_F(WeaveCardTest, TheTopTilesCountStandsOnAPlate) {
  const gcn::Color kFace(246, 241, 226);
  for (int direction : {1, 3}) {
    CWeaveCard meld = Meld(direction, 1, 4, true);
    const BYTE counts[4] = {2, 0, 3, 12};
    for (int i = 0; i < 4; ++i) meld.m_WeaveItem.cbCardNum[i] = counts[i];
    RecordingGraphics g;
    meld.Draw(&g);
    std::vector<size_t> plates;
    size_t top = g.calls.size();
    for (size_t k = 0; k < g.calls.size(); ++k) {
      if (g.calls[k].kind == DrawCall::kFillRect) plates.push_back(k);
      if (g.calls[k].kind == DrawCall::kFontString && g.calls[k].text == "12") top = k;
    }
    ASSERT_LT(top, g.calls.size()) << direction;
    ASSERT_EQ(plates.size(), 1u) << direction;
    const DrawCall& plate = g.calls[plates[0]];
    const DrawCall& text = g.calls[top];
    EXPECT_LT(plates[0], top) << direction;
    EXPECT_EQ(plate.color, kFace) << direction;
    EXPECT_LE(plate.rect.x, text.x1) << direction;
    EXPECT_GE(plate.rect.x + plate.rect.width, text.x1 + TestImageRes().m_pFont->getWidth("12")) << direction;
    EXPECT_LE(plate.rect.y, text.y1) << direction;
    EXPECT_GE(plate.rect.y + plate.rect.height, text.y1 + TestImageRes().m_pFont->getHeight()) << direction;
  }
}

// The counts handed to SetCardData are kept but never drawn.
TEST_F(WeaveCardTest, DrawingReadsTheRecordsCountsOnly) {
  CWeaveCard meld = Meld(1, 0, 3, true);
  const BYTE counts[4] = {4, 4, 4, 4};
  meld.SetCardData(kKong, 3, counts);
  RecordingGraphics g;
  meld.Draw(&g);
  EXPECT_TRUE(g.Of(DrawCall::kFontString).empty());
}

// Seven tiles are refused with an assertion of the meld's source, and the
// meld keeps its tiles; a read past the six tiles asserts and gives 0.
TEST_F(WeaveCardTest, SetterRefusesSevenTilesAndKeepsTheMeld) {
  AssertCapture asserts;
  CWeaveCard meld = Meld(1, 0, 4, true);
  const BYTE seven[7] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37};
  const BYTE counts[4] = {2, 2, 2, 2};
  EXPECT_FALSE(meld.SetCardData(seven, 7, counts));
  EXPECT_EQ(asserts.CountAssertsFrom("weavecard"), 1);
  BYTE tiles[4] = {};
  meld.GetWeaveCardData(tiles);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tiles[i], kKong[i]) << i;
  RecordingGraphics g;
  meld.Draw(&g);
  EXPECT_EQ(Faces(g).size(), 4u);  // still the kong of four
  EXPECT_EQ(FaceCard(Faces(g)[3]), 0x08);

  EXPECT_EQ(meld.GetCardData(6), 0);
  EXPECT_EQ(asserts.CountAssertsFrom("weavecard"), 1);
}

TEST_F(WeaveCardTest, ScorePanelDrawsFlatTiles) {
  const CGameImageRes& res = TestImageRes();
  CWeaveCard meld = Meld(1, 3, 4, true);
  RecordingGraphics g;
  meld.DrawEnd(&g, 300, 200);
  const std::vector<TileDraw> draws = TileDraws(g);
  ASSERT_EQ(draws.size(), 8u);
  const float bodyX[4] = {300, 335, 370, 335};
  const float bodyY[4] = {200, 200, 200, 155};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(draws[2 * k].kind, DrawCall::kImage);
    EXPECT_EQ(draws[2 * k].image, res.m_pImageEndCard);
    EXPECT_FLOAT_EQ(draws[2 * k].x, bodyX[k]);
    EXPECT_FLOAT_EQ(draws[2 * k].y, bodyY[k]);
    EXPECT_EQ(FaceCard(draws[2 * k + 1]), kKong[k]);
    const float top = k == 3 ? 160 : 206;
    const float quad[8] = {bodyX[k] + 2, top, bodyX[k] + 32, top, bodyX[k] + 32, top + 40, bodyX[k] + 2, top + 40};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(draws[2 * k + 1].quad[i], quad[i]) << k << " " << i;
  }
  EXPECT_TRUE(g.Of(DrawCall::kFontString).empty());

  // Face down, all four show the back picture in the same places, no face.
  meld.SetFaceUp(false);
  RecordingGraphics down;
  meld.DrawEnd(&down, 300, 200);
  const std::vector<TileDraw> backs = TileDraws(down);
  ASSERT_EQ(backs.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(backs[k].kind, DrawCall::kImage);
    EXPECT_EQ(backs[k].image, res.m_pImageEndCardBack);
    EXPECT_FLOAT_EQ(backs[k].x, bodyX[k]);
    EXPECT_FLOAT_EQ(backs[k].y, bodyY[k]);
  }
}

}  // namespace

// The discards: what is held, which are shown, the drawing order of rows and
// columns, the body cells and the face quads per seat.
#include "widgets/outcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/assertcapture.h"
#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"

namespace {

// A discard body: its table position from the point drawn, its strip cell.
struct Body {
  // Cell indices within the strip, not pixels: Bodies divides the source corner by the cell size.
  int stripColumn, stripRow;
  float x, y;
};

// googletest builds a new fixture for each test, so no test sees discards left by another.
class OutCardTest : public ::testing::Test {
 protected:
  void SetUp() override { TestImageRes(); }

  // Only directions 1 and 3 get an anchor; another value leaves the previous one in place. Point
  // and BodyCellsPerColumn repeat these anchors as numbers, so all three places must change
  // together.
  void Place(int direction) {
    discards.SetDirection(direction);
    if (direction == 1) discards.SetAnchorPos(485, 382);
    if (direction == 3) discards.SetAnchorPos(607, 236);
  }
  // n discards: tile i is the i-th of a cycle through the valid bytes.
  void Fill(WORD n) {
    std::vector<BYTE> tiles;
    for (WORD i = 0; i < n; ++i) tiles.push_back(Tile(i));
    discards.SetCardData(tiles.data(), n);
  }
  // Turns an index from 0 to 33 into its tile byte, nine to a high nibble: 26 gives 0x29, 27 gives
  // 0x31, 33 gives 0x37, and 34 wraps round to 0x01.
  static BYTE Tile(int i) {
    const int index = i % 34;
    return static_cast<BYTE>(((index / 9) << 4) + index % 9 + 1);
  }
  // Keeps the image parts and skips the faces, which are drawn as quads. The result stays in
  // drawing order, which the order test relies on.
  std::vector<Body> Bodies(const RecordingGraphics& g, TestCell cell) const {
    std::vector<Body> out;
    for (const TileDraw& d : TileDraws(g)) {
      if (d.kind != DrawCall::kImagePart) continue;
      EXPECT_EQ(d.srcW, cell.width);
      EXPECT_EQ(d.srcH, cell.height);
      out.push_back({d.srcX / cell.width, d.srcY / cell.height, d.x, d.y});
    }
    return out;
  }
  // The point (bx, by) of discard i: the anchor plus the seat's offset.
  static std::pair<float, float> Point(int direction, int i) {
    // Valid only for i below 26, because anything past the first row of 13 uses the second
    // formula. Columns run to the right for direction 1 and to the left for direction 3. For
    // direction 1, discard 16 is row 1, column 3: x = 485 + 150 - 199 = 436, y = 382 - 16 = 366.
    const int r = i / 13, col = i % 13;
    if (direction == 1) {
      return {485.0f + (r == 0 ? 52 * col - 210 : 50 * col - (col <= 5 ? 199 : 197)), 382.0f + (r == 0 ? 20 : -16)};
    }
    return {607.0f + (r == 0 ? 234 - 41 * col : 240 - 42 * col), 236.0f + (r == 0 ? -15 : 12)};
  }

  COutCard discards;
};

TEST_F(OutCardTest, OneDiscardPerSeat) {
  const CGameImageRes& res = TestImageRes();
  Place(1);
  Fill(1);
  RecordingGraphics near;
  discards.Draw(&near);
  std::vector<Body> bodies = Bodies(near, kOutBottomCell);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(TileDraws(near)[0].image, res.m_pImageOutCardBottom);
  EXPECT_EQ(bodies[0].stripColumn, 0);
  EXPECT_EQ(bodies[0].stripRow, 1);
  // The body is drawn 9 to the right of the discard's point: 275 + 9 = 284.
  EXPECT_FLOAT_EQ(bodies[0].x, 485 - 210 + 9);
  EXPECT_FLOAT_EQ(bodies[0].y, 382 + 20);
  // The face from the small sheet: near quad of column 0, row 0.
  std::vector<TileDraw> faces = Faces(near);
  ASSERT_EQ(faces.size(), 1u);
  const float bx = 485 - 210, by = 382 + 20;
  // Corners as x, y pairs, clockwise from the top left, measured from the point itself without the
  // body's 9.
  const float quad[8] = {bx + 36, by + 5, bx + 80, by + 5, bx + 72, by + 40, bx + 27, by + 40};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(faces[0].quad[i], quad[i]) << i;

  // There is no new Fill: the same discard is drawn again, with only the seat and its anchor
  // changed.
  Place(3);
  RecordingGraphics far;
  discards.Draw(&far);
  bodies = Bodies(far, kOutTopCell);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(TileDraws(far)[0].image, res.m_pImageOutCardTop);
  EXPECT_EQ(bodies[0].stripColumn, 10);
  EXPECT_EQ(bodies[0].stripRow, 0);
  EXPECT_FLOAT_EQ(bodies[0].x, 607 + 234 + 9);
  EXPECT_FLOAT_EQ(bodies[0].y, 236 - 15);
  faces = Faces(far);
  ASSERT_EQ(faces.size(), 1u);
  const float fx = 607 + 234, fy = 236 - 15;
  const float farQuad[8] = {fx + 17, fy + 5, fx + 51, fy + 5, fx + 59, fy + 30, fx + 23, fy + 30};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(faces[0].quad[i], farQuad[i]) << i;
}

// Outer tiles before inner ones, the far row first; faces afterwards in
// discard order.
TEST_F(OutCardTest, DrawingOrderOfRowsAndColumns) {
  // In both seats the row with the smaller y goes first: row 1 for direction 1, row 0 for
  // direction 3. Within a row, direction 1 draws columns 12 down to 6 and then 0 to 5, while
  // direction 3 draws 0 to 6 and then 12 down to 7. With 8 discards at direction 1 that leaves 7,
  // 6, then 0 to 5.
  const struct {
    int direction;
    WORD count;
    std::vector<int> discardsInOrder;
  } cases[] = {
      {1, 8, {7, 6, 0, 1, 2, 3, 4, 5}},
      {3, 20, {0, 1, 2, 3, 4, 5, 6, 12, 11, 10, 9, 8, 7, 13, 14, 15, 16, 17, 18, 19}},
      {1, 20, {19, 13, 14, 15, 16, 17, 18, 12, 11, 10, 9, 8, 7, 6, 0, 1, 2, 3, 4, 5}},
      {3, 26, {0, 1, 2, 3, 4, 5, 6, 12, 11, 10, 9, 8, 7, 13, 14, 15, 16, 17, 18, 19, 25, 24, 23, 22, 21, 20}},
  };
  for (const auto& c : cases) {
    Place(c.direction);
    Fill(c.count);
    RecordingGraphics g;
    discards.Draw(&g);
    const TestCell cell = c.direction == 1 ? kOutBottomCell : kOutTopCell;
    const std::vector<Body> bodies = Bodies(g, cell);
    ASSERT_EQ(bodies.size(), c.discardsInOrder.size());
    for (size_t k = 0; k < bodies.size(); ++k) {
      // A body does not show which tile it belongs to, so it is matched to its discard by
      // position.
      const std::pair<float, float> point = Point(c.direction, c.discardsInOrder[k]);
      EXPECT_FLOAT_EQ(bodies[k].x, point.first + 9) << "direction " << c.direction << " draw " << k;
      EXPECT_FLOAT_EQ(bodies[k].y, point.second) << "direction " << c.direction << " draw " << k;
    }
    const std::vector<TileDraw> faces = Faces(g);
    ASSERT_EQ(faces.size(), c.count);
    for (WORD i = 0; i < c.count; ++i) EXPECT_EQ(FaceCard(faces[i]), Tile(i)) << i;
  }
}

TEST_F(OutCardTest, BodyCellsPerColumn) {
  // Strip columns of table columns 0 to 12, and the strip row of each table row.
  const int nearColumns[13] = {0, 1, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9, 10};
  // The mirror of the near columns, each entry being 10 minus the near one. Columns 5, 6 and 7
  // share strip column 5, which is how 13 table columns fit 11 cells.
  const int farColumns[13] = {10, 9, 8, 7, 6, 5, 5, 5, 4, 3, 2, 1, 0};
  for (int direction : {1, 3}) {
    Place(direction);
    Fill(26);
    RecordingGraphics g;
    discards.Draw(&g);
    const TestCell cell = direction == 1 ? kOutBottomCell : kOutTopCell;
    const CPoint anchor = direction == 1 ? CPoint(485, 382) : CPoint(607, 236);
    for (const Body& b : Bodies(g, cell)) {
      // Exact comparison of floats works here because the coordinates are whole numbers.
      const bool row0 = direction == 1 ? b.y == anchor.y + 20 : b.y == anchor.y - 15;
      const float dx = b.x - 9 - anchor.x;
      int col;
      if (direction == 1) {
        // Truncation absorbs the 2 pixels by which columns 6 and up are shifted in row 1: column 6
        // has dx = 300 - 197 = 103, and (103 + 199) / 50 = 6.04 gives 6.
        col = row0 ? static_cast<int>((dx + 210) / 52) : static_cast<int>((dx + 199) / 50);
      } else {
        col = row0 ? static_cast<int>((234 - dx) / 41) : static_cast<int>((240 - dx) / 42);
      }
      EXPECT_EQ(b.stripColumn, direction == 1 ? nearColumns[col] : farColumns[col]) << direction << " col " << col;
      EXPECT_EQ(b.stripRow, direction == 1 ? (row0 ? 1 : 0) : (row0 ? 0 : 1)) << direction << " col " << col;
    }
  }
}

// The top edge is shifted against the bottom edge towards the middle of the row. In the first row
// of direction 1, the left corners of column 6 are both at 27, while in column 12 the top one is
// at 17.5, 9.5 further left.
TEST_F(OutCardTest, FaceQuadsLeanWithTheColumn) {
  const struct {
    int direction;
    int index;      // discard
    float quad[8];  // relative to the discard's point (bx, by)
  } cases[] = {
      {1, 6, {27, 5, 71, 5, 72, 40, 27, 40}},
      {1, 7, {25, 5, 68, 5, 69, 40, 27, 40}},
      {1, 12, {17.5f, 5, 60.5f, 5, 69, 40, 27, 40}},
      {1, 13 + 3, {31.5f, 5, 75.5f, 5, 72, 38, 27, 38}},
      {3, 6, {24.8f, 5, 58.8f, 5, 59, 30, 23, 30}},
      {3, 9, {29.6f, 5, 63.6f, 5, 61, 30, 27, 30}},
      {3, 13 + 2, {19.6f, 6, 55.6f, 6, 61, 30, 23, 30}},
      {3, 13 + 8, {26.3f, 6, 62.3f, 6, 61, 30, 25, 30}},
  };
  for (const auto& c : cases) {
    Place(c.direction);
    Fill(26);
    RecordingGraphics g;
    discards.Draw(&g);
    // Copied by value, because Faces returns a temporary vector and a reference to its element
    // would dangle.
    const TileDraw face = Faces(g)[c.index];
    const std::pair<float, float> point = Point(c.direction, c.index);
    for (int i = 0; i < 8; ++i) {
      const float base = i % 2 == 0 ? point.first : point.second;
      // Offsets such as 24.8 have no exact float form, so the corners are compared with a
      // tolerance.
      EXPECT_NEAR(face.quad[i], base + c.quad[i], 1e-3)
          << "direction " << c.direction << " discard " << c.index << " corner " << i;
    }
  }
}

TEST_F(OutCardTest, OnlyTheFirstTwentySixShow) {
  Place(1);
  Fill(26);
  RecordingGraphics before;
  discards.Draw(&before);
  // The add succeeds although the tile will not be visible; holding and showing have separate
  // limits.
  EXPECT_TRUE(discards.AddCardItem(0x37));
  RecordingGraphics after;
  discards.Draw(&after);
  ASSERT_EQ(TileDraws(after).size(), TileDraws(before).size());
  for (size_t k = 0; k < TileDraws(after).size(); ++k) {
    EXPECT_FLOAT_EQ(TileDraws(after)[k].x, TileDraws(before)[k].x);
    EXPECT_EQ(TileDraws(after)[k].srcX, TileDraws(before)[k].srcX);
  }
  // The 27th is held: the newest point counts it (n = 26: row 2, column 4).
  EXPECT_EQ(discards.GetLastCardPos(), CPoint(485 - 24 * 4 - 5, 382 + 35 * 2 - 8));
}

// The added tile becomes entry 55, beyond the 26 drawn, so the shift is seen only through the
// older faces. The newest point counts in rows of 11, not the 13 of the drawing: 55 = 5 * 11 + 0.
TEST_F(OutCardTest, AtFiftySixTheOldestIsDropped) {
  Place(3);
  Fill(56);
  EXPECT_TRUE(discards.AddCardItem(0x37));
  RecordingGraphics g;
  discards.Draw(&g);
  const std::vector<TileDraw> faces = Faces(g);
  ASSERT_EQ(faces.size(), 26u);
  EXPECT_EQ(FaceCard(faces[0]), Tile(1));  // the former second discard is first
  EXPECT_EQ(FaceCard(faces[25]), Tile(26));
  // 56 held, the new one last: n = 55, row 5, column 0.
  EXPECT_EQ(discards.GetLastCardPos(), CPoint(607, 236 - 35 * 5 - 21));
}

TEST_F(OutCardTest, SetterRefusesFiftySevenAndEmptiesWithZero) {
  AssertCapture asserts;
  Place(1);
  Fill(3);
  BYTE many[57] = {};
  EXPECT_FALSE(discards.SetCardData(many, 57));
  EXPECT_EQ(asserts.CountAssertsFrom("outcard"), 1);
  RecordingGraphics g;
  discards.Draw(&g);
  // The refused call leaves the three earlier discards in place.
  EXPECT_EQ(Faces(g).size(), 3u);

  // A null pointer is accepted together with a count of zero.
  EXPECT_TRUE(discards.SetCardData(nullptr, 0));
  RecordingGraphics empty;
  discards.Draw(&empty);
  EXPECT_TRUE(empty.calls.empty());
}

TEST_F(OutCardTest, NothingForOtherDirections) {
  // Filled first, so that the empty drawings below are due to the direction and not to a lack of
  // tiles.
  Fill(5);
  for (int direction : {0, 2, 4}) {
    discards.SetDirection(direction);
    RecordingGraphics g;
    discards.Draw(&g);
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(discards.GetLastCardPos(), CPoint(0, 0));
  }
}

}  // namespace

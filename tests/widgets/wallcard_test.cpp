// The wall: which tiles show for the counters from both ends, split walls,
// deal marks, raised stacks, the gap stack, strip cells and drawing order.
#include "widgets/wallcard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"

namespace {

// One tile drawn: its screen position, layer, strip cell, nudge and lift.
struct WallTile {
  int pos;     // 0 to 18, left to right
  char layer;  // 'U' upper, 'L' lower
  int column;  // strip column
  int nudge;   // x nudge in pixels
  int lift;    // pixels above its layer's line (10 when raised)
};

class WallCardTest : public ::testing::Test {
 protected:
  void SetUp() override { TestImageRes(); }

  void Place(int direction) {
    wall.SetDirection(direction);
    if (direction == 1) wall.SetAnchorPos(275, 438);
    if (direction == 3) wall.SetAnchorPos(323, 180);
    direction_ = direction;
  }

  std::vector<WallTile> Tiles() {
    RecordingGraphics g;
    wall.Draw(&g);
    const bool near = direction_ == 1;
    const TestCell cell = near ? kMyBackCell : kUpBackCell;
    const int ax = near ? 275 : 323, ay = near ? 438 : 180;
    std::vector<WallTile> out;
    for (const TileDraw& d : TileDraws(g)) {
      EXPECT_EQ(d.image, near ? TestImageRes().m_pImageMyBack : TestImageRes().m_pImageUpBack);
      EXPECT_EQ(d.srcW, cell.width);
      EXPECT_EQ(d.srcH, cell.height);
      WallTile t{};
      t.layer = d.srcY == 0 ? 'U' : 'L';
      t.column = d.srcX / cell.width;
      const float rel = d.x - (near ? ax - 175 : ax - 50);
      const int step = near ? 50 : 35;
      t.pos = static_cast<int>(std::lround(rel / step));
      t.nudge = static_cast<int>(std::lround(rel - t.pos * step));
      const int line = ay + (t.layer == 'U' ? 0 : (near ? 32 : 22));
      t.lift = static_cast<int>(std::lround(line - d.y));
      out.push_back(t);
    }
    return out;
  }
  // The positions that show a tile of a layer.
  std::set<int> Shown(char layer) {
    std::set<int> out;
    for (const WallTile& t : Tiles()) {
      if (t.layer == layer) out.insert(t.pos);
    }
    return out;
  }
  static std::set<int> Range(int from, int to) {
    std::set<int> out;
    for (int i = from; i <= to; ++i) out.insert(i);
    return out;
  }
  static std::set<int> Join(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
  }

  CWallCard wall;
  int direction_ = 0;
};

TEST_F(WallCardTest, FullAndEmptyWalls) {
  for (int direction : {1, 3}) {
    Place(direction);
    wall.SetCardData(0, 0, 0, 0, 38);
    EXPECT_EQ(Shown('U'), Range(0, 18)) << direction;
    EXPECT_EQ(Shown('L'), Range(0, 18)) << direction;
    EXPECT_EQ(Tiles().size(), 38u);
    for (const auto& counters : {std::vector<WORD>{0, 0, 0, 0, 0}, std::vector<WORD>{38, 38, 38, 38, 38},
                                 std::vector<WORD>{20, 18, 0, 0, 38}, std::vector<WORD>{0, 0, 0, 0, 60}}) {
      wall.SetCardData(counters[0], counters[1], counters[2], counters[3], counters[4]);
      // A full count above 38 is kept as 38: counters of 38 then empty the wall.
      if (counters[4] == 60) {
        EXPECT_EQ(Tiles().size(), 38u);
        wall.SetCardData(38, 0, 0, 0, 60);
      }
      EXPECT_TRUE(Tiles().empty()) << direction << " " << counters[0];
    }
  }
}

// The first counter eats from stack 1: the right end of the near wall, the
// left end of the far wall; the upper tile goes before the lower one.
TEST_F(WallCardTest, TilesTakenFromHeadAndTail) {
  const struct {
    int direction;
    WORD first, second;
    std::set<int> upper, lower;
  } cases[] = {
      {1, 1, 0, Range(0, 17), Range(0, 18)},   {1, 2, 0, Range(0, 17), Range(0, 17)},
      {1, 0, 1, Range(1, 18), Range(0, 18)},   {1, 0, 3, Range(2, 18), Range(1, 18)},
      {3, 1, 0, Range(1, 18), Range(0, 18)},   {3, 2, 0, Range(1, 18), Range(1, 18)},
      {3, 0, 3, Range(0, 16), Range(0, 17)},   {3, 5, 6, Range(3, 15), Range(2, 15)},
      {1, 17, 19, Range(10, 9), Range(9, 10)},  // two lone lower tiles in the middle
  };
  for (const auto& c : cases) {
    Place(c.direction);
    wall.SetCardData(c.first, c.second, 0, 0, 38);
    EXPECT_EQ(Shown('U'), c.upper) << "direction " << c.direction << " counters " << c.first << ", " << c.second;
    EXPECT_EQ(Shown('L'), c.lower) << "direction " << c.direction << " counters " << c.first << ", " << c.second;
  }
}

// Dice 1 and 2 with 27 tiles dealt: split after stack 3, the deal eaten from
// stack 4 upward.
TEST_F(WallCardTest, SplitNearWallAfterTheDeal) {
  Place(1);
  wall.SetExtraStack(3);
  wall.SetCardData(0, 0, 27, 0, 38);
  // Stacks 1 to 3 are positions 18 to 16, stack 17 is position 2, stacks 18 and 19 positions 1 and 0.
  EXPECT_EQ(Shown('U'), Join(Range(0, 1), Range(16, 18)));
  EXPECT_EQ(Shown('L'), Join(Range(0, 2), Range(16, 18)));
  // The fourth counter eats the extra part from stack 19, the second the main part from stack 3.
  wall.SetCardData(0, 3, 27, 1, 38);
  EXPECT_EQ(Shown('U'), Join(Range(1, 1), Range(18, 18)));
  EXPECT_EQ(Shown('L'), Join(Range(0, 2), Range(17, 18)));
}

// A part whose counters together reach its tiles shows nothing: no lone
// tile past its end, none left twice on its last stack.
TEST_F(WallCardTest, APartUsedUpShowsNothing) {
  Place(1);
  wall.SetExtraStack(3);
  // Main part, stacks 1 to 3 (positions 16 to 18): its six tiles taken, then a seventh counted.
  for (WORD second : {6, 7, 13}) {
    wall.SetCardData(0, second, 27, 0, 38);
    EXPECT_EQ(Shown('U'), Range(0, 1)) << second;
    EXPECT_EQ(Shown('L'), Range(0, 2)) << second;
  }
  // Extra part, 32 tiles: 27 from stack 4 and 5 from stack 19 meet on stack 17.
  wall.SetCardData(0, 0, 27, 5, 38);
  EXPECT_EQ(Shown('U'), Range(16, 18));
  EXPECT_EQ(Shown('L'), Range(16, 18));
  Place(3);
  wall.SetExtraStack(4);
  // Far main part, positions 0 to 3, eaten at its right end past its eight tiles.
  wall.SetCardData(0, 9, 27, 0, 38);
  EXPECT_EQ(Shown('U'), Range(18, 18));
  EXPECT_EQ(Shown('L'), Range(17, 18));
}

TEST_F(WallCardTest, SplitFarWall) {
  Place(3);
  wall.SetExtraStack(5);
  wall.SetCardData(0, 0, 0, 0, 38);
  EXPECT_EQ(Shown('U'), Range(0, 18));
  EXPECT_EQ(Tiles().size(), 38u);
  // Main part stacks 1 to 5 (positions 0 to 4), extra part 6 to 19 (5 to 18).
  wall.SetCardData(1, 2, 3, 1, 38);
  EXPECT_EQ(Shown('U'), Join(Range(1, 3), Range(7, 17)));
  EXPECT_EQ(Shown('L'), Join(Range(0, 3), Range(6, 18)));
}

// The passes: lone lower tiles at the ends are drawn by passes of their own
// and never raised; the loops draw lower tiles before upper ones, towards
// the middle from both ends.
TEST_F(WallCardTest, PassOrderOfAWholeNearWall) {
  Place(1);
  wall.SetCardData(1, 3, 0, 0, 38);
  std::vector<std::string> order;
  for (const WallTile& t : Tiles()) order.push_back(std::to_string(t.pos) + t.layer);
  // The second counter 3 leaves position 1 with its lower tile (pass 1, as 1 is
  // at most 8); the first counter 1 leaves position 18 with its lower tile (pass 3).
  std::vector<std::string> expected = {"1L"};
  for (int s = 2; s <= 9; ++s) expected.push_back(std::to_string(s) + "L");
  expected.push_back("18L");
  for (int s = 17; s >= 10; --s) expected.push_back(std::to_string(s) + "L");
  for (int s = 2; s <= 9; ++s) expected.push_back(std::to_string(s) + "U");
  for (int s = 17; s >= 10; --s) expected.push_back(std::to_string(s) + "U");
  EXPECT_EQ(order, expected);
}

TEST_F(WallCardTest, LoneTileOnTheRightHalfComesAfterTheLoops) {
  Place(3);
  wall.SetCardData(21, 0, 0, 0, 38);  // far: position 10 keeps its lower tile
  const std::vector<WallTile> tiles = Tiles();
  ASSERT_FALSE(tiles.empty());
  // Pass 4 draws lower 18 down to 11, then pass 5 the lone tile at 10.
  size_t k = 0;
  while (k < tiles.size() && tiles[k].layer == 'L' && tiles[k].pos != 10) ++k;
  ASSERT_LT(k, tiles.size());
  EXPECT_EQ(tiles[k].pos, 10);
  EXPECT_EQ(tiles[k].column, 8);  // lo - 2
  EXPECT_EQ(tiles[k - 1].pos, 11);
  EXPECT_EQ(tiles[k + 1].layer, 'U');
}

TEST_F(WallCardTest, StripColumnsAndNudges) {
  // Whole walls, every stack: (position -> column) for both layers, and the
  // far wall's upper nudges.
  Place(1);
  wall.SetCardData(0, 0, 0, 0, 38);
  for (const WallTile& t : Tiles()) {
    const int expected = t.pos <= 8 ? t.pos : (t.pos == 9 ? 8 : t.pos - 2);
    EXPECT_EQ(t.column, expected) << "near " << t.pos << t.layer;
    EXPECT_EQ(t.nudge, 0);
  }
  Place(3);
  for (const WallTile& t : Tiles()) {
    int column = t.pos <= 8 ? t.pos : (t.pos == 9 ? 8 : t.pos - 2);
    int nudge = 0;
    if (t.layer == 'U' && t.pos == 9) column = 9, nudge = 1;
    if (t.layer == 'U' && (t.pos == 8 || t.pos == 10)) nudge = -1;
    EXPECT_EQ(t.column, column) << "far " << t.pos << t.layer;
    EXPECT_EQ(t.nudge, nudge) << "far " << t.pos << t.layer;
  }
  // Lone tiles at the ends.
  const struct {
    int direction;
    WORD first, second;
    int pos, column;
  } singles[] = {
      {1, 5, 0, 16, 14},   // near right end: hi 16 -> 16 - 2
      {1, 0, 19, 9, 8},    // near left end, lo 9 -> 9 - 1
      {1, 0, 35, 17, 16},  // lo 17 -> 16
      {3, 0, 7, 15, 14},   // far right end: hi - 1
      {3, 19, 0, 9, 7},    // far left end, lo 9 -> 9 - 2
  };
  for (const auto& c : singles) {
    Place(c.direction);
    wall.SetCardData(c.first, c.second, 0, 0, 38);
    bool found = false;
    for (const WallTile& t : Tiles()) {
      if (t.layer == 'L' && t.pos == c.pos) {
        found = true;
        EXPECT_EQ(t.column, c.column) << c.direction << " " << c.first << " " << c.second;
      }
    }
    EXPECT_TRUE(found) << c.direction << " " << c.first << " " << c.second;
  }
}

TEST_F(WallCardTest, DealModeHidesTakenStacksUntilItEnds) {
  Place(1);
  wall.SetCardData(0, 0, 0, 0, 38);
  wall.SetStackTaken(1);           // position 18
  EXPECT_EQ(Tiles().size(), 38u);  // marks count only in deal mode
  wall.SetDealMode(true);
  wall.SetStackTaken(1);
  wall.SetStackTaken(19);  // position 0
  EXPECT_EQ(Shown('U'), Range(1, 17));
  EXPECT_EQ(Shown('L'), Range(1, 17));
  wall.SetDealMode(false);
  EXPECT_EQ(Shown('U'), Range(0, 18));
  wall.SetDealMode(true);
  EXPECT_EQ(Tiles().size(), 38u);  // the marks were cleared
}

TEST_F(WallCardTest, MarksOutsideTheStacksAreIgnored) {
  Place(3);
  wall.SetCardData(0, 0, 0, 0, 38);
  wall.SetDealMode(true);
  wall.SetStackTaken(0);
  wall.SetStackTaken(20);
  wall.SetStackRaised(20);
  wall.SetStackRaised(-1);
  for (const WallTile& t : Tiles()) EXPECT_EQ(t.lift, 0);
  EXPECT_EQ(Tiles().size(), 38u);
}

TEST_F(WallCardTest, RaisedStacksButNeverALoneTile) {
  Place(3);
  wall.SetCardData(1, 0, 0, 0, 38);
  wall.SetStackRaised(1);  // position 0: only its lower tile, drawn by a single pass
  wall.SetStackRaised(2);  // position 1
  for (const WallTile& t : Tiles()) {
    EXPECT_EQ(t.lift, t.pos == 1 ? 10 : 0) << t.pos << t.layer;
  }
  wall.ClearStackRaised();
  for (const WallTile& t : Tiles()) EXPECT_EQ(t.lift, 0);
}

TEST_F(WallCardTest, GapStackLeavesOutAnUpperTile) {
  Place(1);
  wall.SetCardData(0, 0, 0, 0, 38);
  EXPECT_EQ(wall.SetGapStack(5), 4);
  EXPECT_EQ(Shown('U'), Join(Range(0, 3), Range(5, 18)));
  EXPECT_EQ(Shown('L'), Range(0, 18));
  Place(3);
  // Far, whole wall: position E - 1 - g = 14.
  EXPECT_EQ(Shown('U'), Join(Range(0, 13), Range(15, 18)));
  wall.ClearGapStack();
  EXPECT_EQ(Shown('U'), Range(0, 18));
}

TEST_F(WallCardTest, NothingForOtherDirections) {
  wall.SetCardData(0, 0, 0, 0, 38);
  for (int direction : {0, 2, 4}) {
    Place(direction);
    RecordingGraphics g;
    wall.Draw(&g);
    EXPECT_TRUE(g.calls.empty()) << direction;
  }
}

// An extra stack outside the wall (the dialog sets 2 to 12) reads no mark
// outside the 19 stacks and cuts no cell outside the strip.
TEST_F(WallCardTest, ExtraStackOutsideTheWallStaysInBounds) {
  for (int direction : {1, 3}) {
    Place(direction);
    wall.SetDealMode(true);
    for (int e : {-5, 19, 25, 1000}) {
      wall.SetExtraStack(e);
      wall.SetCardData(0, 0, 0, 0, 38);
      for (const WallTile& t : Tiles()) {
        EXPECT_GE(t.column, 0);
        EXPECT_LT(t.column, 17);
      }
    }
    wall.SetDealMode(false);
  }
}

}  // namespace

// The own hand: placement, hit test at the slot edges, hover, marks and the
// drawing order of its slots.
#include "widgets/selfcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/winwindow.h"
#include "tests/support/assertcapture.h"
#include "tests/support/recordinggraphics.h"
#include "tests/widgets/tilepictures.h"

namespace {

constexpr WORD kNone = CSelfCard::kNoItem;
const BYTE kThirteen[13] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14};

// The hand as the view places it: centred on x 615, bottom on y 595, which
// puts its top-left corner at (184, 506).
class SelfCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestImageRes();
    hand.SetAnchorPos(615, 595, 1, 2);
  }
  void TearDown() override {
    WinSetSystemMetricsHook(nullptr);
    WinSetCursorHook(nullptr);
  }
  // A point of the view at (dx, dy) from the hand's corner.
  static CPoint At(int dx, int dy) { return CPoint(184 + dx, 506 + dy); }

  CSelfCard hand;
};

TEST_F(SelfCardTest, AlignmentModesPlaceTheCorner) {
  const struct {
    UINT xMode, yMode;
    int x, y;  // expected corner for the point (1000, 500)
  } cases[] = {{0, 0, 1000, 500}, {1, 1, 569, 456}, {2, 2, 138, 411}, {1, 2, 569, 411}};
  for (const auto& c : cases) {
    CSelfCard h;
    h.SetAnchorPos(1000, 500, c.xMode, c.yMode);
    h.SetCardData(kThirteen, 1, 0);
    RecordingGraphics g;
    h.Draw(&g);
    const std::vector<TileDraw> bodies = TileDrawsOf(g, TestImageRes().m_pImageSendCard);
    ASSERT_EQ(bodies.size(), 1u);
    // The one item stands in slot 12, 10 pixels down.
    EXPECT_FLOAT_EQ(bodies[0].x, c.x + 61 * 12) << c.xMode;
    EXPECT_FLOAT_EQ(bodies[0].y, c.y + 10) << c.yMode;
  }
}

TEST_F(SelfCardTest, UnknownModeKeepsThatCoordinateOfTheAnchor) {
  hand.SetCardData(kThirteen, 13, 0);
  hand.SetAnchorPos(0, 0, 7, 0);  // x stays at 184, y becomes 0
  EXPECT_EQ(hand.HitTest(CPoint(184 + 10, 10)), 0);
  EXPECT_EQ(hand.HitTest(CPoint(184 + 9, 10)), kNone);
}

TEST_F(SelfCardTest, HitTestAtSlotEdges) {
  const struct {
    WORD count;
    BYTE current;
    int dx, dy;
    WORD item;
  } cases[] = {
      {13, 0, 10, 10, 0},         {13, 0, 802, 10, 12},      {13, 0, 9, 10, kNone},      {13, 0, 803, 10, kNone},
      {13, 0, 810, 10, kNone},    {13, 0, 70, 50, 0},        {13, 0, 71, 50, 1},         {10, 0, 10, 50, kNone},
      {10, 0, 192, 50, kNone},    {10, 0, 193, 50, 0},       {10, 0, 802, 50, 9},        {13, 0x21, 850, 50, 13},
      {13, 0, 850, 50, kNone},    {13, 0x21, 811, 50, 13},   {13, 0x21, 810, 50, kNone}, {13, 0x21, 877, 50, 13},
      {13, 0x21, 878, 50, kNone}, {13, 0, 100, 9, kNone},    {13, 0, 100, 104, 1},       {13, 0, 100, 105, kNone},
      {13, 0, -1, 50, kNone},     {0, 0x21, 400, 50, kNone},
  };
  for (const auto& c : cases) {
    hand.SetCardData(kThirteen, c.count, c.current);
    EXPECT_EQ(hand.HitTest(At(c.dx, c.dy)), c.item)
        << "count " << c.count << " current " << int(c.current) << " at (" << c.dx << ", " << c.dy << ")";
  }
}

// x is scaled to the view's 1280 pixels on a screen no wider than that; y
// never is.
TEST_F(SelfCardTest, HitTestScalesXByTheScreenWidth) {
  hand.SetCardData(kThirteen, 13, 0);
  const struct {
    int width;
    int x;
    WORD item;
  } cases[] = {
      {1024, 512, 7},  // 512 -> 640: dx 456, slot 7
      {1600, 512, 5},  // stays 512: dx 328, slot 5
      {1280, 512, 5},
      {0, 512, 5},  // a screen without a width is taken unscaled
  };
  for (const auto& c : cases) {
    WinSetSystemMetricsHook([&](int index) { return index == SM_CXSCREEN ? c.width : 0; });
    EXPECT_EQ(hand.HitTest(CPoint(c.x, 506 + 50)), c.item) << c.width;
  }
  WinSetSystemMetricsHook([](int index) { return index == SM_CXSCREEN ? 640 : 0; });
  EXPECT_EQ(hand.HitTest(CPoint(320, 506 + 104)), 7);
  EXPECT_EQ(hand.HitTest(CPoint(320, 506 + 105)), kNone);
}

TEST_F(SelfCardTest, HoverSetsTheHandCursorOnEveryChange) {
  std::vector<HCURSOR> cursors;
  WinSetCursorHook([&](HCURSOR c) { cursors.push_back(c); });
  hand.SetCardData(kThirteen, 13, 0x21);
  hand.SetEnabled(true);

  bool repaint = false;
  EXPECT_TRUE(hand.OnMouseMove(At(10, 50), repaint));
  EXPECT_TRUE(repaint);
  EXPECT_EQ(hand.GetHoverCard(), 0x01);
  ASSERT_EQ(cursors.size(), 1u);
  EXPECT_NE(cursors[0], nullptr);
  EXPECT_EQ(WinGetCursorImage(cursors[0])->hotX, 6);

  // The same tile again: nothing changes.
  repaint = false;
  EXPECT_TRUE(hand.OnMouseMove(At(11, 50), repaint));
  EXPECT_FALSE(repaint);
  EXPECT_EQ(cursors.size(), 1u);

  // Another tile, the drawn tile, then off the tiles.
  EXPECT_TRUE(hand.OnMouseMove(At(80, 50), repaint));
  EXPECT_EQ(hand.GetHoverCard(), 0x02);
  EXPECT_TRUE(hand.OnMouseMove(At(850, 50), repaint));
  EXPECT_EQ(hand.GetHoverCard(), 0x21);
  repaint = false;
  EXPECT_FALSE(hand.OnMouseMove(At(805, 50), repaint));
  EXPECT_TRUE(repaint);
  EXPECT_EQ(hand.GetHoverCard(), 0);
  EXPECT_EQ(cursors.size(), 4u);
}

TEST_F(SelfCardTest, DisabledHandClearsTheHoverOnce) {
  hand.SetCardData(kThirteen, 13, 0);
  hand.SetEnabled(true);
  bool repaint = false;
  hand.OnMouseMove(At(10, 50), repaint);
  hand.SetEnabled(false);

  repaint = false;
  EXPECT_TRUE(hand.OnMouseMove(At(80, 50), repaint));  // still reports the tile under the point
  EXPECT_TRUE(repaint);
  EXPECT_EQ(hand.GetHoverCard(), 0);
  repaint = false;
  hand.OnMouseMove(At(140, 50), repaint);
  EXPECT_FALSE(repaint);
  EXPECT_EQ(hand.GetHoverCard(), 0);
}

TEST_F(SelfCardTest, MoreThanThirteenTilesIsRefused) {
  AssertCapture asserts;
  hand.SetCardData(kThirteen, 4, 0x21);
  const BYTE fourteen[14] = {};
  EXPECT_FALSE(hand.SetCardData(fourteen, 14, 0));
  EXPECT_EQ(asserts.CountAssertsFrom("selfcard"), 1);
  EXPECT_EQ(hand.GetCurrentCard(), 0x21);
  EXPECT_EQ(hand.HitTest(At(10 + 61 * 9, 50)), 0);  // still 4 items in slots 9 to 12
}

// Slots 12 down to 7, then the lowest occupied slot up to 6, then the drawn
// tile; each body cell is its slot, each face sits 20 (left half), 17 (right
// half) or 16 (drawn tile) pixels in. With its faces off (a watcher not
// allowed to see them) the hand is drawn as bodies alone.
TEST_F(SelfCardTest, DrawOrderCellsAndFaces) {
  CGameImageRes& res = TestImageRes();
  hand.SetCardData(kThirteen, 13, 0x37);
  {
    RecordingGraphics g;
    hand.Draw(&g);
    const std::vector<TileDraw> draws = TileDraws(g);
    EXPECT_EQ(draws.size(), 14u) << "bodies only";
    for (const TileDraw& body : draws) EXPECT_EQ(body.image, res.m_pImageSendCard);
  }
  hand.SetShowFace(true);
  const struct {
    WORD count;
    std::vector<int> slots;
  } cases[] = {
      {13, {12, 11, 10, 9, 8, 7, 0, 1, 2, 3, 4, 5, 6}},
      {10, {12, 11, 10, 9, 8, 7, 3, 4, 5, 6}},
      {4, {12, 11, 10, 9}},
      {0, {}},
  };
  for (const auto& c : cases) {
    hand.SetCardData(kThirteen, c.count, 0x37);
    RecordingGraphics g;
    hand.Draw(&g);
    const std::vector<TileDraw> draws = TileDraws(g);
    ASSERT_EQ(draws.size(), 2 * (c.slots.size() + 1)) << c.count;
    for (size_t k = 0; k < c.slots.size(); ++k) {
      const int s = c.slots[k];
      const TileDraw& body = draws[2 * k];
      const TileDraw& face = draws[2 * k + 1];
      EXPECT_EQ(body.image, res.m_pImageSendCard);
      EXPECT_EQ(body.srcX, kSendCell.width * s) << "slot " << s;
      EXPECT_EQ(body.srcW, kSendCell.width);
      EXPECT_EQ(body.srcH, kSendCell.height);
      EXPECT_FLOAT_EQ(body.x, 184 + 61 * s);
      EXPECT_FLOAT_EQ(body.y, 516);
      // The face of item s - (13 - count) from the large sheet.
      const BYTE card = kThirteen[s - (13 - c.count)];
      EXPECT_EQ(FaceCard(face), card) << "slot " << s;
      EXPECT_FLOAT_EQ(face.x, 184 + 61 * s + (s <= 6 ? 20 : 17)) << "slot " << s;
      EXPECT_FLOAT_EQ(face.y, 516 + 17);
    }
    const TileDraw& current = draws[draws.size() - 2];
    EXPECT_EQ(current.srcX, kSendCell.width * 13);
    EXPECT_FLOAT_EQ(current.x, 184 + 804);
    EXPECT_FLOAT_EQ(current.y, 516);
    EXPECT_FLOAT_EQ(draws.back().x, 184 + 804 + 16);
    EXPECT_EQ(FaceCard(draws.back()), 0x37);
  }
}

// The hovered item stands 10 pixels higher; marked items come from the
// highlighted strip and keep their mark across hover changes until the hand
// is set again.
TEST_F(SelfCardTest, HoverRaisesAndMarksHighlight) {
  CGameImageRes& res = TestImageRes();
  const BYTE tiles[3] = {0x05, 0x06, 0x05};
  hand.SetCardData(tiles, 3, 0x05);
  hand.MarkCard(0x05);
  hand.SetEnabled(true);
  bool repaint = false;
  hand.OnMouseMove(At(10 + 61 * 11, 50), repaint);  // item 1, in slot 11
  hand.OnMouseMove(At(10 + 61 * 10, 50), repaint);  // item 0, in slot 10

  RecordingGraphics g;
  hand.Draw(&g);
  std::vector<TileDraw> bodies;
  for (const TileDraw& d : TileDraws(g)) {
    if (d.image == res.m_pImageSendCard || d.image == res.m_pImageSendCardLight) bodies.push_back(d);
  }
  ASSERT_EQ(bodies.size(), 4u);
  // Slot 12 (item 2, marked), slot 11 (item 1), slot 10 (item 0, marked and hovered), the drawn tile (marked).
  EXPECT_EQ(bodies[0].image, res.m_pImageSendCardLight);
  EXPECT_FLOAT_EQ(bodies[0].y, 516);
  EXPECT_EQ(bodies[1].image, res.m_pImageSendCard);
  EXPECT_FLOAT_EQ(bodies[1].y, 516);
  EXPECT_EQ(bodies[2].image, res.m_pImageSendCardLight);
  EXPECT_EQ(bodies[2].srcX, kSendCell.width * 10);  // the highlighted strip cut with the plain strip's cells
  EXPECT_FLOAT_EQ(bodies[2].y, 506);
  EXPECT_EQ(bodies[3].image, res.m_pImageSendCardLight);
  EXPECT_EQ(bodies[3].srcX, kSendCell.width * 13);

  hand.SetCardData(tiles, 3, 0x05);
  RecordingGraphics after;
  hand.Draw(&after);
  EXPECT_TRUE(TileDrawsOf(after, res.m_pImageSendCardLight).empty());
}

TEST_F(SelfCardTest, RaisedDrawnTileFromAPackedItem) {
  hand.SetCardData(kThirteen, 0, 0);
  EXPECT_TRUE(hand.SetCurrentCardItem(0x00290001));
  EXPECT_EQ(hand.GetCurrentCard(), 0x29);
  RecordingGraphics g;
  hand.Draw(&g);
  const std::vector<TileDraw> bodies = TileDrawsOf(g, TestImageRes().m_pImageSendCard);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_FLOAT_EQ(bodies[0].y, 506);
}

TEST_F(SelfCardTest, HoverCardIsZeroWithoutHover) {
  hand.SetCardData(kThirteen, 13, 0x33);
  EXPECT_EQ(hand.GetHoverCard(), 0);
  hand.SetEnabled(true);
  bool repaint = false;
  hand.OnMouseMove(At(860, 60), repaint);
  EXPECT_EQ(hand.GetHoverCard(), 0x33);
  // Setting the hand keeps the hover on item 13.
  hand.SetCardData(kThirteen, 13, 0x34);
  EXPECT_EQ(hand.GetHoverCard(), 0x34);
}

}  // namespace

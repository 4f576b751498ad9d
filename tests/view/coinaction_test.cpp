// A coin's flight on the table view: pushed onto the view's coin list, it
// moves one step each frame of the view's logic and is drawn by the view's
// drawing, at the start, the peak, inside its fall and on landing.
#include "view/coinaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameframe/varnhgeimage.h"
#include "tests/view/drawlist.h"
#include "tests/view/viewsession.h"

namespace {

class CoinSession : public ViewSession {
 protected:
  // The coin pictures the view draws now.
  std::vector<std::string> CoinDraws() {
    RecordingGraphics g;
    g._beginDraw();
    View().draw(&g);
    g._endDraw();
    return Starting(Describe(g), "part coin.png");
  }
  CCoinAction& Coin() { return View().m_vecCoinAction.back(); }
  void AddCoin(CPoint start, CPoint end, int height) {
    CCoinAction coin;
    coin.m_ptStart = start;
    coin.m_ptEnd = end;
    coin.SetPeak(height);
    View().m_vecCoinAction.push_back(coin);
  }
};

// The coin picture is 192 x 80; the coin drawn is its part at (7, 80 / 2 + 4),
// 192 / 6 - 4 wide and 80 / 2 - 12 high.
std::string CoinAt(int x, int y) {
  return "part coin.png src (7, 44, 28, 28) at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

struct Point {
  int frames;  // frames of the view's logic since the coin was added
  int x, y;
  int state;
};

struct Flight {
  const char* name;
  CPoint start, end;
  std::vector<Point> points;
};

// Each flight's points follow from the arc: the first update starts it at
// the start point with the speed (start.x - peak.x) / 9 and the peak x
// halfway; rising, x -= speed and y -= speed - 1 while the speed falls by one
// to 0; falling, x -= the step and y += 0, 1, 2 ... until y reaches the end's,
// where the coin is put on the end point; the next update starts it again.
const Flight kFlights[] = {
    // d = 200: speed 11, step 7. Peak after 1 + 11 updates: x 400 - 66, y 300 - 55.
    // Six falls later: x 334 - 42, y 245 + 15. Eleven falls: y 300, landed.
    {"a distance of 200",
     {400, 300},
     {200, 300},
     {{1, 400, 300, 0}, {12, 334, 245, 1}, {18, 292, 260, 1}, {23, 200, 300, 2}, {24, 400, 300, 0}}},
    // d = 300, beyond the bands: the longest band's step 7. Speed 150 / 9 = 16;
    // peak after 1 + 16 updates: x 500 - 136, y 300 - 120; 16 falls reach y 300.
    {"a distance of 300 takes the step of 7",
     {500, 300},
     {200, 300},
     {{17, 364, 180, 1}, {18, 357, 180, 1}, {19, 350, 181, 1}, {33, 200, 300, 2}}},
    // d = 40, short of the bands: the shortest band's step 3. Speed 20 / 9 = 2:
    // (238, 299), (237, 299), then falls: (234, 299), then y 300, landed.
    {"a distance of 40 takes the step of 3",
     {240, 300},
     {200, 300},
     {{2, 238, 299, 0}, {3, 237, 299, 1}, {4, 234, 299, 1}, {5, 200, 300, 2}}},
    // The end lies above the peak's y: the first fall lands it.
    {"an end above the peak", {400, 300}, {200, 240}, {{12, 334, 245, 1}, {13, 200, 240, 2}}},
};

TEST_F(CoinSession, AFlightFollowsItsArcOnTheViewsFrames) {
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const Flight& flight : kFlights) {
    SCOPED_TRACE(flight.name);
    View().m_vecCoinAction.clear();
    AddCoin(flight.start, flight.end, 80);
    EXPECT_EQ(Coin().m_nState, 2);
    int done = 0;
    for (const Point& p : flight.points) {
      Frames(p.frames - done);
      done = p.frames;
      SCOPED_TRACE("after " + std::to_string(p.frames) + " frames");
      EXPECT_EQ(Coin().m_nState, p.state);
      EXPECT_EQ(CoinDraws(), std::vector<std::string>{CoinAt(p.x, p.y)});
    }
  }
  View().m_vecCoinAction.clear();
}

TEST_F(CoinSession, StartSetsSpeedStepAndPeak) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Case {
    int startX, endX;
    int peakX, speed, step;
  };
  // Peak x = (start - end) / 2 + end, truncated toward zero; speed =
  // (start - peak) / 9; the step by the band of d = start - end.
  const Case cases[] = {
      {400, 200, 300, 11, 7}, {430, 200, 315, 12, 7}, {359, 200, 279, 8, 6}, {320, 200, 260, 6, 6},
      {319, 200, 259, 6, 5},  {300, 200, 250, 5, 5},  {299, 200, 249, 5, 4}, {270, 200, 235, 3, 4},
      {269, 200, 234, 3, 3},  {250, 200, 225, 2, 3},  {249, 200, 224, 2, 3}, {500, 200, 350, 16, 7},
      {150, 200, 175, -2, 3}, {360, 200, 280, 8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startX) + " to " + std::to_string(c.endX));
    CCoinAction coin;
    coin.m_ptStart = CPoint(c.startX, 300);
    coin.m_ptEnd = CPoint(c.endX, 300);
    coin.SetPeak(50);
    EXPECT_EQ(coin.m_ptPeak, CPoint(c.peakX, 250));
    coin.Start();
    EXPECT_EQ(coin.m_nSpeed, c.speed);
    EXPECT_EQ(coin.m_nStepX, c.step);
    EXPECT_EQ(coin.m_ptCurrent, CPoint(c.startX, 300));
    EXPECT_EQ(coin.m_nState, 0);
  }
}

// The picture is loaded for the first draw; nothing sets it before.
TEST_F(CoinSession, TheCoinPictureIsLoadedForItsFirstDraw) {
  ASSERT_NO_FATAL_FAILURE(Start());
  AddCoin({400, 300}, {200, 300}, 80);
  EXPECT_EQ(Coin().m_pImageCoin, nullptr);
  // A coin not yet started is drawn where it is.
  EXPECT_EQ(CoinDraws(), std::vector<std::string>{CoinAt(0, 0)});
  ASSERT_NE(Coin().m_pImageCoin, nullptr);
  EXPECT_TRUE(Coin().m_pImageCoin->IsLoaded());
  EXPECT_EQ(Coin().m_pImageCoin->getWidth(), 192);
  EXPECT_EQ(Coin().m_pImageCoin->getHeight(), 80);
  View().m_vecCoinAction.clear();
}

}  // namespace

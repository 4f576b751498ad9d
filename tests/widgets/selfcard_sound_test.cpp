// The own hand's hover sound goes through the dialog that the application
// keeps: once per move onto a tile, never for a move off the tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameframe/gameframesound.h"
#include "tests/support/testgame.h"
#include "tests/widgets/tilepictures.h"
#include "widgets/selfcard.h"

namespace {

TEST(SelfCardSound, EveryMoveOntoATilePlaysTheHoverSound) {
  WriteTestGamePictures();
  TestGameApp app;
  GameFrameOptions options;
  options.headless = true;
  ASSERT_TRUE(app.StartGameFrame(options, nullptr));
  const std::vector<std::string>& played = app.GetGameFrameDlg()->GetSound().GetPlayedEffects();
  const size_t before = played.size();

  const BYTE tiles[13] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14};
  CSelfCard hand;
  hand.SetAnchorPos(615, 595, 1, 2);  // corner at (184, 506)
  hand.SetCardData(tiles, 13, 0x21);
  hand.SetEnabled(true);
  bool repaint = false;
  hand.OnMouseMove(CPoint(184 + 10, 556), repaint);   // onto item 0
  hand.OnMouseMove(CPoint(184 + 20, 556), repaint);   // the same tile: no change
  hand.OnMouseMove(CPoint(184 + 80, 556), repaint);   // item 1
  hand.OnMouseMove(CPoint(184 + 805, 556), repaint);  // off the tiles
  hand.OnMouseMove(CPoint(184 + 850, 556), repaint);  // the drawn tile
  hand.SetEnabled(false);
  hand.OnMouseMove(CPoint(184 + 10, 556), repaint);  // disabled: silent

  const std::vector<std::string> sounds(played.begin() + before, played.end());
  EXPECT_EQ(sounds, std::vector<std::string>(3, "vask/Sounds/mopai.wav"));
  app.EndGameFrame();
}

}  // namespace
